// Both mermaids dressed with the game's own wardrobe, one variant of every category chosen through
// the stage's buttons and thumbnails, at the design window and a tall phone's: every piece shows,
// and what shows of it lies on the mermaid, not floating off her.

#include "tests/game/dressup/DressupFixture.h"

#include "engine/render/Image.h"
#include "game/makeup/MakeupItemList.h"
#include "game/shell/MultiRes.h"

#include <cstdio>

namespace game::testing {
namespace {

constexpr int kFullBody = 102, kFace = 101, kShine = 103, kHairShine = 127;
constexpr int kParticleTag = 800;
// The pieces, in the order of the category buttons.
constexpr std::array<int, 6> kPieces{120, 125, 126, 124, 129, 128};

std::string numbered(const char* format, int a, int b = 0) {
    char path[96];
    std::snprintf(path, sizeof path, format, a, b);
    return path;
}

// The pixels where two pictures of the same scene differ.
std::vector<bool> difference(const engine::Image& a, const engine::Image& b) {
    std::vector<bool> out(size_t(a.width) * size_t(a.height), false);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            engine::Color4B p = a.pixel(x, y), q = b.pixel(x, y);
            out[size_t(y) * size_t(a.width) + size_t(x)] =
                std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24;
        }
    return out;
}

// The mask grown by r pixels in every direction (a square brush is enough here).
std::vector<bool> grown(const std::vector<bool>& mask, int w, int h, int r) {
    std::vector<bool> rows(mask.size(), false), out(mask.size(), false);
    for (int y = 0; y < h; ++y)
        for (int x = 0, last = -1 - r; x < w + r; ++x) {
            if (x < w && mask[size_t(y) * size_t(w) + size_t(x)]) last = x;
            int at = x - r;
            if (at >= 0 && at < w && x - last <= 2 * r) rows[size_t(y) * size_t(w) + size_t(at)] = true;
        }
    for (int x = 0; x < w; ++x)
        for (int y = 0, last = -1 - r; y < h + r; ++y) {
            if (y < h && rows[size_t(y) * size_t(w) + size_t(x)]) last = y;
            int at = y - r;
            if (at >= 0 && at < h && y - last <= 2 * r) out[size_t(at) * size_t(w) + size_t(x)] = true;
        }
    return out;
}

class DressedMermaid : public DressupTest {
public:
    DressedMermaid(int character, engine::Size window)
        : DressupTest(test::GameHarness::Options().withGl().withWindow(window).withStore(
              [character](engine::KeyValueStore& s) { s.setInt(keys::kCharacter, character); })),
          character_(character) {}
    void TestBody() override {}

    // The makeup screen's items, shown as it shows them in dress-up, with the stage over them.
    void dress() {
        items_.initMakeupItems();
        ASSERT_FALSE(items_.empty());
        Ref<engine::Scene> scene = engine::Scene::create();
        Ref<Owner> theOwner = Owner::create();
        scene->addChild(theOwner);
        owner = theOwner.get();
        std::vector<engine::Node*> pages;
        for (int k = 1; k <= 8; ++k) {
            Ref<engine::Node> page = engine::Node::create();
            page->setVisible(false);
            owner->addChild(page, 10, k);
            pages.push_back(page.get());
        }
        items_.addDefaultItems(owner, pages);

        engine::Sprite* body = items_.getItem(kFullBody);
        ASSERT_NE(body, nullptr);
        body->setTexture(numbered("MakeupScene/Characters/%i/full body%i.png", character_, character_));
        body->setVisible(true);
        engine::Sprite* face = items_.getItem(kFace);
        face->setTexture(numbered("MakeupScene/Characters/%i/face.png", character_));
        face->setScale(MultiRes::getMultiResAvg(0.36f));
        face->setPosition(body->convertToWorldSpace({295, 517}));
        items_.getItem(kShine)->setVisible(true);
        for (int code : {117, 118, 119}) items_.getItem(code)->setVisible(false);
        for (int code : {124, 125, kHairShine}) {
            items_.getItem(code)->setScale(2.7777777f);
            items_.getItem(code)->setVisible(true);
        }
        items_.getItem(125)->setTexture(character_ == 1 ? "MakeupScene/Hair/Images/Dressup/1.png"
                                                        : "MakeupScene/Hair/Images/Dressup/10.png");

        Ref<DressupLayer> layer = DressupLayer::create();
        owner->addChild(layer, 5);
        stage = layer.get();
        stage->setOwner(owner);
        stage->setItems({items_.items().begin(), items_.items().end()});
        stage->initScreen();
        h.run(scene);
        stage->displaySubItems();
        h.advance(DressupLayer::kReloadDelay + kSlid);
        stage->enableDressupItems();

        // Variant 2 of every category, through its button and its second thumbnail.
        for (int tag = 1; tag <= DressupLayer::kCategoryCount; ++tag) {
            chooseCategory(tag);
            h.advance(DressupLayer::kReloadDelay + kSlid);
            tapThumbnail(1);
        }
        for (int code : kPieces) {
            ASSERT_NE(items_.getItemNode(code), nullptr) << code;
            EXPECT_EQ(items_.getItemNode(code)->getSelectedSubItemNum(), 2) << code;
            items_.getItem(code)->removeChildByTag(kParticleTag);
        }
    }

    // Where the bare mermaid (full body and face) shows.
    std::vector<bool> mermaid() {
        setPiecesVisible(false);
        engine::Image with = h.capture();
        for (int code : {kFullBody, kFace}) items_.getItem(code)->setVisible(false);
        engine::Image without = h.capture();
        for (int code : {kFullBody, kFace}) items_.getItem(code)->setVisible(true);
        setPiecesVisible(true);
        return difference(with, without);
    }

    // Where a piece shows over everything else.
    std::vector<bool> piece(int code) {
        engine::Image with = h.capture();
        engine::Sprite* picture = items_.getItem(code);
        picture->setVisible(false);
        engine::Image without = h.capture();
        picture->setVisible(true);
        return difference(with, without);
    }

    void setPiecesVisible(bool on) {
        for (int code : kPieces) items_.getItem(code)->setVisible(on);
    }

private:
    int character_;
    MakeupItemList items_;
};

struct Look {
    int character;
    engine::Size window;
};

void PrintTo(const Look& look, std::ostream* out) {
    *out << "mermaid " << look.character << " at " << look.window.width << "x" << look.window.height;
}

class DressupPixels : public ::testing::TestWithParam<Look> {};

TEST_P(DressupPixels, EveryPieceShowsOnTheMermaid) {
    const Look look = GetParam();
    DressedMermaid t(look.character, look.window);
    t.dress();
    if (HasFatalFailure()) return;
    const int w = int(look.window.width), hgt = int(look.window.height);
    // A piece may reach a little past the bare mermaid's outline (a crown over hair, a skirt's
    // hem), never far off her: 25 design points, as the mermaid is scaled.
    const std::vector<bool> body = grown(t.mermaid(), w, hgt, int(MultiRes::getMultiResAvg(25)));
    const float area = (look.window.width / 640) * (look.window.height / 960);
    for (int code : kPieces) {
        SCOPED_TRACE("piece " + std::to_string(code));
        std::vector<bool> shown = t.piece(code);
        long count = 0, onBody = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i]) {
                ++count;
                if (body[i]) ++onBody;
            }
        EXPECT_GT(float(count), 150 * area);
        EXPECT_GE(float(onBody), 0.9f * float(count)) << onBody << " of " << count << " pixels on the mermaid";
    }
}

INSTANTIATE_TEST_SUITE_P(BothMermaidsTwoWindows, DressupPixels,
                         ::testing::Values(Look{1, {640, 960}}, Look{2, {640, 960}}, Look{1, {1080, 1920}},
                                           Look{2, {1080, 1920}}),
                         [](const ::testing::TestParamInfo<Look>& info) {
                             return "mermaid" + std::to_string(info.param.character) + "_" +
                                    std::to_string(int(info.param.window.width));
                         });

} // namespace
} // namespace game::testing
