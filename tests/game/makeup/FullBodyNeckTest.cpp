// The full-body mermaid of dress-up and the final stage, drawn by the whole game and read back: her
// head sits on a neck that runs from under the jaw down to her shoulders, for both full bodies and
// at both stages' scales of the face.

#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "game/makeup/MakeupItemList.h"
#include "game/makeup/MakeupScene.h"
#include "game/shell/StoreKeys.h"
#include "tests/support/GameHarness.h"
#include "tests/support/FinalStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::Node;
using engine::Vec2;
using test::GameHarness;

constexpr int kFace = 101;
// Face coordinates (origin at the face picture's bottom left, y up): the chin is at (187, 12),
// the face 334 units wide.
constexpr float kCentre = 187, kChin = 12;
// A neck's length under the chin, down to where the shoulders begin.
constexpr float kNeckBase = -36;
// Beside a neck, not on shoulders: a tenth of the face's width either side of the centre line.
constexpr float kBeside = 33;

// The skin tone of every mermaid (light to base, with the shade under the chin), not the pearls'
// paler cream, the hair's or the water's colours.
bool isSkin(engine::Color4B p) {
    return p.r >= 235 && p.g >= 175 && p.g <= 238 && p.b >= 145 && p.b <= 228 && p.r > p.g && p.g > p.b;
}

std::string describe(engine::Color4B p) {
    return "rgb(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

class FullBodyNeck : public ::testing::TestWithParam<int> {
protected:
    FullBodyNeck()
        : h(GameHarness::Options().withGl().withStore(
              [](engine::KeyValueStore& s) { s.setInt(game::keys::kCharacter, GetParam()); })) {}

    void SetUp() override {
        ASSERT_TRUE(h.runScene("MakeupScene"));
        h.advance(2);
        for (Node* n : h.findAll([](const Node& node) { return dynamic_cast<const game::MakeupScene*>(&node); }))
            screen = static_cast<game::MakeupScene*>(n);
        ASSERT_NE(screen, nullptr);
        face = screen->itemList().getItem(kFace);
        ASSERT_NE(face, nullptr);
    }

    // The captured pixel under a point of the face's coordinates (also below the face picture).
    engine::Color4B at(const engine::Image& shot, float x, float y) const {
        const Vec2 p = face->convertToWorldSpace({x, y});
        return shot.pixelFromBottom(int(std::floor(p.x)), int(std::floor(p.y)));
    }

    void expectNeck(const char* stage) {
        SCOPED_TRACE(stage);
        const engine::Image shot = h.capture();
        ASSERT_FALSE(shot.empty());
        // A step of about one window pixel at either stage's scale of the face.
        const float step = 1 / face->nodeToWorldTransform().apply(Vec2{1, 0}).x;
        float y = kChin - 6;
        while (y >= kNeckBase && isSkin(at(shot, kCentre, y)))
            y -= step;
        EXPECT_LT(y, kNeckBase) << "the centre line at face y " << y << " is " << describe(at(shot, kCentre, y));
        const float middle = kNeckBase / 2 - 6;
        for (float x : {kCentre - kBeside, kCentre + kBeside})
            EXPECT_FALSE(isSkin(at(shot, x, middle)))
                << "skin beside the neck at face (" << x << ", " << middle << "): shoulders up to the jaw";
    }

    GameHarness h;
    game::MakeupScene* screen = nullptr;
    engine::Sprite* face = nullptr;
};

TEST_P(FullBodyNeck, HerHeadSitsOnANeckInDressupAndOnTheFinalStage) {
    screen->nextButtonClicked();
    h.advance(1.1);
    ASSERT_TRUE(screen->isInDressup());
    expectNeck("dress-up");
    test::goOnToTheFinalStage(h, *screen);
    if (HasFatalFailure()) return;
    expectNeck("the final stage");
}

// The first full body (faces 1, 2 and 4) and the second (face 3).
INSTANTIATE_TEST_SUITE_P(Mermaids, FullBodyNeck, ::testing::Values(1, 3),
                         [](const auto& info) { return "mermaid" + std::to_string(info.param); });

} // namespace
