// Every screen at the phone and tablet shapes the game is played on, from 4:3 to 20:9: what the
// player taps (menu items, the spa's tools, dialog and drop-down buttons) lies inside the window,
// and no button covers the mermaid's face: the makeup screen's tools and item lists included, the
// dress-up stage's categories and thumbnails, the final stage's buttons, and the spa's fruit bar
// leaves the face clear.

#include "engine/Engine.h"
#include "engine/core/Rect.h"
#include "engine/files/FileUtils.h"
#include "engine/render/PictureTrim.h"
#include "engine/director/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "game/dressup/DressupLayer.h"
#include "game/kit/SideBar.h"
#include "game/makeup/MakeupScene.h"
#include "game/spa/SpaScene.h"
#include "game/spa/SpaTool.h"
#include "tests/support/GameHarness.h"
#include "tests/support/FinalStage.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <map>
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using test::GameHarness;

const Size kWindows[] = {{640, 960}, {720, 1600}, {1080, 1920}, {1080, 2400}, {1536, 2048}};

// Pictures larger than this (in their own pixels) are areas rather than buttons: the selection's
// alcove that is the mermaid's own button, the ocean's full-screen tap. Their centre must be on
// the screen; they may run past its edges and over the face they frame.
constexpr float kAreaSide = 240;
// Half a pixel of rounding at the window's edges.
constexpr float kSlack = 0.5f;

enum class Then { Nothing, BackKey, OpenSettings, OpenSideBar, Dressup, DressupList, FinalStage };

struct Moment {
    const char* screen;
    double seconds; // after the screen starts
    Then then;
    const char* what;
};

const Moment kMoments[] = {
    {"MainMenuScene", 1.0, Then::Nothing, "the main menu"},
    {"MainMenuScene", 1.0, Then::BackKey, "the main menu's exit dialog"},
    {"SelectionScene", 1.0, Then::Nothing, "the character selection"},
    {"OceanCleanScene", 3.0, Then::Nothing, "the ocean with its message"},
    {"OceanCleanScene", 1.0, Then::OpenSettings, "the ocean's settings drop-down"},
    {"SpaScene", 2.0, Then::Nothing, "the spa's first page"},
    {"SpaScene", 2.0, Then::OpenSettings, "the spa's settings drop-down"},
    {"SpaScene", 2.0, Then::OpenSideBar, "the spa's fruits on page 3"},
    {"MakeupScene", 2.0, Then::Nothing, "the makeup screen's first page"},
    {"MakeupScene", 2.0, Then::OpenSideBar, "the makeup screen's list of an item"},
    {"MakeupScene", 2.0, Then::OpenSettings, "the makeup screen's settings drop-down"},
    {"MakeupScene", 2.0, Then::Dressup, "the dress-up stage as it opens"},
    {"MakeupScene", 2.0, Then::DressupList, "the dress-up stage's list of another category"},
    {"MakeupScene", 2.0, Then::FinalStage, "the final stage with its buttons"},
    {"JigsawPuzzle", 5.0, Then::Nothing, "the jigsaw with its bar"},
};

Rect worldBox(const Node* node, Rect local) { return node->nodeToWorldTransform().apply(local); }

// The part of a picture that is drawn (alpha above a tenth), from its bottom-left corner; the whole
// picture when it cannot be read. Transparent margins are part of the art: what must stay on the
// screen is what shows.
Rect drawnPart(const std::string& path, Size whole) {
    static std::map<std::string, Rect> known;
    if (auto it = known.find(path); it != known.end()) return it->second;
    Rect drawn(0, 0, whole.width, whole.height);
    std::optional<std::string> file = engine::Engine::current().files().fullPathForResource(path);
    SDL_Surface* loaded = file ? IMG_Load(file->c_str()) : nullptr;
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    // A trimmed file holds only the kept rectangle of the whole picture.
    std::string trimError;
    std::optional<engine::PictureTrim> trim = file ? engine::PictureTrim::readFromPng(*file, trimError) : std::nullopt;
    const Size stored = trim ? trim->kept.size : whole;
    const int offsetX = trim ? int(trim->kept.minX()) : 0, offsetY = trim ? int(trim->kept.minY()) : 0;
    const bool sameWhole = !trim || (trim->fullWidth == int(whole.width) && trim->fullHeight == int(whole.height));
    if (rgba && sameWhole && rgba->w == int(stored.width) && rgba->h == int(stored.height)) {
        int left = rgba->w, right = -1, top = rgba->h, bottom = -1;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                if (row[x * 4 + 3] <= 25) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        if (right >= 0)
            drawn = Rect(float(offsetX + left), whole.height - 1 - float(offsetY + bottom), float(right - left + 1),
                         float(bottom - top + 1));
    }
    if (rgba) SDL_FreeSurface(rgba);
    if (loaded) SDL_FreeSurface(loaded);
    return known[path] = drawn;
}

// A node's drawn part in window points: a sprite's picture, a button's normal picture.
Rect worldBox(const Node* node) {
    const Node* shown = node;
    if (auto* item = dynamic_cast<const engine::MenuItemSprite*>(node); item && item->normalImage())
        shown = item->normalImage();
    auto* sprite = dynamic_cast<const engine::Sprite*>(shown);
    if (!sprite || sprite->texturePath().empty())
        return worldBox(node, Rect(0, 0, node->contentSize().width, node->contentSize().height));
    return worldBox(shown, drawnPart(sprite->texturePath(), shown->contentSize()));
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

std::string describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.minX() << ", " << r.minY() << ") to (" << r.maxX() << ", " << r.maxY() << ")";
    return out.str();
}

std::string nameOf(const Node& node) {
    if (!node.name().empty()) return node.name();
    for (const auto& child : node.children()) {
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(child.get())) return sprite->texturePath();
    }
    return "a node tagged " + std::to_string(node.tag());
}

// The face of the mermaid the screen shows, in window points: from the chin to the brows and
// across the cheeks. None where the screen shows no face.
std::optional<Rect> faceBox(const GameHarness& h, const std::string& screen) {
    if (screen == "MainMenuScene") {
        // The blink frames are the 139 by 50 window round her eyes; the face reaches 65 px below
        // that window's foot (the chin) and 9 above its top (the brows).
        for (const char* frame : {"MainMenuScene/Blink/blink1.png", "MainMenuScene/Blink/blink2.png",
                                  "MainMenuScene/Blink/blink3.png"}) {
            if (const engine::Sprite* blink = h.findByTexture(frame)) return worldBox(blink, Rect(0, -65, 139, 124));
        }
        return std::nullopt;
    }
    if (screen == "SelectionScene") {
        // The mermaid's face is centred on her picture's (310, 572), drawn at 0.36 of the face.
        for (const char* girl : {"SelectionScene/girl1.png", "SelectionScene/girl2.png"}) {
            const engine::Sprite* picture = h.findByTexture(girl);
            if (picture && picture->isVisibleInTree()) return worldBox(picture, Rect(243, 494, 134, 108));
        }
        return std::nullopt;
    }
    if (screen == "SpaScene" || screen == "MakeupScene") {
        for (int c = 1; c <= 4; ++c) {
            std::string path = "MakeupScene/Characters/" + std::to_string(c) + "/face.png";
            // The face picture less its outer strips of bare cheek and crown: eyes, nose and mouth.
            if (const engine::Sprite* face = h.findByTexture(path)) return worldBox(face, Rect(40, 12, 292, 320));
        }
        return std::nullopt;
    }
    return std::nullopt;
}

struct Tappable {
    const Node* node;
    bool area;
    bool runsOnRight = false; // a piece in the jigsaw's bar: the row goes on past the right edge
};

// A tool the player lifts off one of the spa's bar pages ("page1", "page2", ...); shadows carry
// tags past the pickable ones.
bool isBarTool(const Node& n) {
    const Node* page = n.parent();
    return page && page->name().rfind("page", 0) == 0 && page->name().find_first_of("0123456789") == 4 &&
           n.tag() > 0 && n.tag() <= game::SpaTool::kMaxPickableTag;
}

std::vector<Tappable> tappables(const GameHarness& h, const Size& window) {
    std::vector<Tappable> found;
    for (Node* node : h.findAll([](const Node& n) {
             return (dynamic_cast<const engine::MenuItem*>(&n) || isBarTool(n)) && n.isVisibleInTree();
         })) {
        if (isBarTool(*node)) {
            // The bar's pages lie side by side; only the page on the screen counts.
            Rect box = worldBox(node);
            if (box.midX() < 0 || box.midX() > window.width) continue;
        }
        Size own = node->contentSize();
        found.push_back({node, own.width > kAreaSide || own.height > kAreaSide});
    }
    // The thumbnails of a side bar that is in, where its table shows them.
    for (Node* table : h.findAll([](const Node& n) { return dynamic_cast<const engine::TableView*>(&n) && n.isVisibleInTree(); })) {
        const Rect view = worldBox(table);
        for (Node* thumb : h.findAll([&](const Node& n) { return n.name() == "thumbnail" && n.isVisibleInTree(); })) {
            const Rect box = worldBox(thumb);
            bool inTable = false;
            for (const Node* up = thumb->parent(); up; up = up->parent()) inTable = inTable || up == table;
            if (inTable && view.containsPoint({box.midX(), box.midY()})) found.push_back({thumb, false});
        }
    }
    if (const Node* bar = h.findByName("bar")) {
        for (const auto& piece : bar->children()) {
            Rect box = worldBox(piece.get());
            if (box.midX() <= window.width) found.push_back({piece.get(), false, true});
        }
    }
    return found;
}

template <class Screen>
Screen* screenLayer(const GameHarness& h) {
    for (Node* n : h.findAll([](const Node& node) { return dynamic_cast<const Screen*>(&node) != nullptr; }))
        return static_cast<Screen*>(n);
    return nullptr;
}

// The spa's fruits on page 3 (its basket tapped), or the first list of the makeup screen's first
// page (the first of its tools that has one, tapped).
void openSideBar(GameHarness& h) {
    if (game::SpaScene* spa = screenLayer<game::SpaScene>(h)) {
        for (int turn = 0; turn < 2; ++turn) {
            spa->showNextPage();
            h.advance(1.0);
        }
        ASSERT_EQ(spa->pages().current(), 3);
        h.tapNode(spa->pages().currentPage()->childByTag(game::SpaTool::kFruitTool));
        h.advance(1.0);
        ASSERT_TRUE(spa->sideBar().isShown());
        return;
    }
    game::MakeupScene* makeup = screenLayer<game::MakeupScene>(h);
    ASSERT_NE(makeup, nullptr);
    const std::vector<engine::Ref<Node>> tools = makeup->pages().currentPage()->children();
    for (const engine::Ref<Node>& tool : tools) {
        if (tool->tag() < game::MakeupScene::kFirstApplierTag || tool->tag() > game::MakeupScene::kLastApplierTag) continue;
        h.tapNode(tool.get());
        h.advance(1.0);
        if (makeup->sideBar().isShown()) return;
    }
    FAIL() << "no tool of the first page opens a list";
}

// The makeup screen's stages: dress-up as its next button opens it (the first category's list
// comes in), another category's list, or the final stage once the jigsaw pushed over it is left.
void goOnStage(GameHarness& h, Then stage) {
    game::MakeupScene* makeup = screenLayer<game::MakeupScene>(h);
    ASSERT_NE(makeup, nullptr);
    makeup->nextButtonClicked();
    h.advance(2.0);
    ASSERT_TRUE(makeup->isInDressup());
    if (stage == Then::DressupList) {
        const Node* hair = h.findByName("dressupCategory2");
        ASSERT_NE(hair, nullptr);
        h.tapNode(hair);
        h.advance(2.0);
        const game::DressupLayer* dressup = screenLayer<game::DressupLayer>(h);
        ASSERT_TRUE(dressup && dressup->selectedCategoryTag() == 2 && dressup->sideBar().isShown()) << "the list is in";
    } else if (stage == Then::FinalStage) {
        test::goOnToTheFinalStage(h, *makeup);
    }
}

class Layout : public ::testing::TestWithParam<Size> {};

TEST_P(Layout, WhatThePlayerTapsIsOnTheScreenAndOffTheFace) {
    const Size window = GetParam();
    const Rect screenBox(-kSlack, -kSlack, window.width + 2 * kSlack, window.height + 2 * kSlack);
    for (const Moment& moment : kMoments) {
        SCOPED_TRACE(std::string(moment.what) + " at " + std::to_string(int(window.width)) + "x" +
                     std::to_string(int(window.height)));
        GameHarness h(GameHarness::Options().withWindow(window));
        ASSERT_TRUE(h.runScene(moment.screen));
        h.advance(moment.seconds);
        if (moment.then == Then::BackKey) {
            h.back();
            h.advance(1.0);
            ASSERT_NE(h.findByName("yes"), nullptr) << "no dialog opened";
        } else if (moment.then == Then::OpenSettings) {
            const Node* settings = h.findByName("settings");
            ASSERT_NE(settings, nullptr);
            h.tapNode(settings);
            h.advance(1.0);
            ASSERT_TRUE(h.findByName("home") && h.findByName("home")->isVisibleInTree()) << "the drop-down is closed";
        } else if (moment.then == Then::OpenSideBar) {
            ASSERT_NO_FATAL_FAILURE(openSideBar(h));
        } else if (moment.then != Then::Nothing) {
            ASSERT_NO_FATAL_FAILURE(goOnStage(h, moment.then));
        }

        std::vector<Tappable> found = tappables(h, window);
        ASSERT_FALSE(found.empty());
        std::optional<Rect> face = faceBox(h, moment.screen);
        if (std::string(moment.screen) != "JigsawPuzzle" && std::string(moment.screen) != "OceanCleanScene") {
            EXPECT_TRUE(face.has_value()) << "no face found";
        }
        for (const Tappable& t : found) {
            Rect box = worldBox(t.node);
            if (t.area) {
                EXPECT_TRUE(screenBox.containsPoint({box.midX(), box.midY()}))
                    << nameOf(*t.node) << "'s centre is off the screen: " << describe(box);
                continue;
            }
            EXPECT_TRUE(box.minX() >= screenBox.minX() && (t.runsOnRight || box.maxX() <= screenBox.maxX()) &&
                        box.minY() >= screenBox.minY() && box.maxY() <= screenBox.maxY())
                << nameOf(*t.node) << " runs off the screen: " << describe(box);
            if (face) {
                EXPECT_FALSE(overlaps(box, *face))
                    << nameOf(*t.node) << " covers the face " << describe(*face) << ": " << describe(box);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Layout, ::testing::ValuesIn(kWindows), [](const auto& info) {
    return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
});

} // namespace
