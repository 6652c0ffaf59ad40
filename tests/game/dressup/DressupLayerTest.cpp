// The dress-up stage: its pieces at their owners and depths, the first category chosen while it is
// hidden, the category buttons and the side bar's slides, the thumbnails and what a tap on one
// applies, enabling and disabling.

#include "tests/game/dressup/DressupFixture.h"

#include "engine/actions/ActionManager.h"
#include "game/kit/SideBar.h"
#include "game/shell/MultiRes.h"

namespace game::testing {
namespace {

// Tags of the category buttons, not item codes: with the full wardrobe they choose items 120, 125,
// 126 and 124.
constexpr int kTop = 1, kHair = 2, kTail = 3, kCrown = 4;

// Positions pass through float conversions, so they are compared with a small tolerance.
bool near(float a, float b) { return std::fabs(a - b) < 0.01f; }

TEST_F(DressupTest, EveryPieceIsBuiltHiddenAtItsOwnerAndDepth) {
    build(wardrobe(), false);
    struct Case {
        const char* name;
        engine::Node* parent;
        int z;
        // The node's own flag. Pieces inside the stage keep true and are hidden by their parent,
        // while those added to the owner must be switched off themselves.
        bool visible;
    };
    const Case cases[] = {
        {"dressupBackground", owner, -1, false}, {"dressupLightRays", owner, -1, false},
        {"dressupShell", owner, 1, false},       {"dressupBubbles", owner, 2, false},
        {"dressupFish", stage, 0, true},         {"dressupWeed", stage, 1, true},
        {"dressupBottomBar", stage, 3, true},    {"dressupSideBar", stage, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = h.findByName(c.name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->parent(), c.parent);
        EXPECT_EQ(node->localZOrder(), c.z);
        EXPECT_EQ(node->isVisible(), c.visible);
    }
    EXPECT_EQ(stage->shell(), h.findByName("dressupShell"));
    EXPECT_EQ(stage->bubbleLayer(), h.findByName("dressupBubbles"));
    EXPECT_EQ(h.findByName("dressupLightRays")->children().size(), 2u);
    ASSERT_EQ(stage->bubbleLayer()->children().size(), 2u);
    for (const auto& bubble : stage->bubbleLayer()->children()) {
        EXPECT_EQ(bubble->localZOrder(), 1);
        // Each fades for ever.
        EXPECT_EQ(h.engine().actionManager().numberOfRunningActionsInTarget(bubble.get()), 1u);
    }

    // The six buttons in one menu at the bar picture's own (320, 43), tags 1 to 6, in order.
    engine::Menu* menu = stage->categoryMenu();
    EXPECT_EQ(menu->parent(), h.findByName("dressupBottomBar"));
    EXPECT_EQ(menu->position(), Vec2(320, 43));
    ASSERT_EQ(menu->children().size(), 6u);
    // Tags count from 1 and children from 0, so button k is child k - 1.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(menu->children()[size_t(k - 1)]->tag(), k);
        EXPECT_EQ(stage->categoryButton(k), menu->children()[size_t(k - 1)].get());
    }
    EXPECT_LT(stage->categoryButton(1)->position().x, stage->categoryButton(2)->position().x);
    EXPECT_TRUE(near(stage->categoryButton(2)->position().x - stage->categoryButton(1)->position().x, 74 + 10));

    // The table sits on the bar picture's (25, 50) and holds the first category's variants.
    engine::Node* picture = h.findByName("dressupSideBarPicture");
    // The picture's point is taken to world space, then the bar's own position is subtracted,
    // because the table's position is relative to the bar, which may be anywhere along its slide.
    Vec2 corner = picture->convertToWorldSpace({25, 50}) - stage->sideBar().node()->position();
    EXPECT_TRUE(near(table()->position().x, corner.x) && near(table()->position().y, corner.y));
    EXPECT_EQ(table()->viewSize(), engine::Size(130, 530));
}

TEST_F(DressupTest, TheFirstCategoryIsChosenSilentlyWhileHiddenAndTheStageStaysInert) {
    build(wardrobe(), false);
    EXPECT_EQ(stage->selectedCategoryTag(), kTop);
    EXPECT_EQ(code(), 120);
    EXPECT_EQ(buttonPicture(kTop), "DressupScene/items btns/1s.png");
    EXPECT_EQ(buttonPicture(kHair), "DressupScene/items btns/2.png");
    // Choosing a category does not open the stage to touch; that waits for enableDressupItems().
    EXPECT_FALSE(stage->categoryMenu()->isEnabled());
    EXPECT_FALSE(table()->isTouchEnabled());
    EXPECT_TRUE(stage->sideBar().isMoving()); // out first, from where it was built

    // The thumbnails come after the reload delay, and the bar then needs one more slide to arrive.
    h.advance(DressupLayer::kReloadDelay + kSlid);
    EXPECT_TRUE(stage->sideBar().isShown());
    EXPECT_TRUE(near(barX(), 0));
    EXPECT_EQ(table()->numberOfCells(), 8u);
    EXPECT_EQ(thumbnailPicture(0), "wardrobe/top/thumb1.png");
    // Nothing heard from a stage nobody sees.
    EXPECT_EQ(effects("mfx/itempick.mp3"), 0);
    EXPECT_EQ(effects("mfx/bar.mp3"), 0);
}

TEST_F(DressupTest, ChoosingACategorySwapsTheButtonsAndBringsItsThumbnailsAfterTheBarHasLeft) {
    buildAndEnable(wardrobe());
    // Sounds are counted from a baseline, so those made while building do not matter.
    int picks = effects("mfx/itempick.mp3");
    chooseCategory(kCrown);
    EXPECT_EQ(effects("mfx/itempick.mp3"), picks + 1);
    EXPECT_EQ(buttonPicture(kTop), "DressupScene/items btns/1.png");
    EXPECT_EQ(buttonPicture(kCrown), "DressupScene/items btns/4s.png");
    auto* crown = stage->categoryButton(kCrown);
    // The chosen button swaps its two pictures: the marked one is shown at rest and the plain one
    // while pressed.
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(crown->pressedImage())->texturePath(), "DressupScene/items btns/4.png");
    // The item changes at once, while the table still shows the old category until the bar is out
    // of sight.
    EXPECT_EQ(code(), 124);
    EXPECT_EQ(thumbnailPicture(0), "wardrobe/top/thumb1.png"); // the old ones leave with the bar
    // Falls between the end of the 0.5 s slide out and the reload, the one stretch where the bar
    // rests outside.
    h.advance(0.6);
    EXPECT_TRUE(near(barX(), MultiRes::getMultiResX(SideBar::kHiddenX)));
    // The bar is put away by position alone; its node stays visible.
    EXPECT_TRUE(stage->sideBar().node()->isVisible());
    // The 0.6 s already spent is taken off, so the total is one reload delay and one slide.
    h.advance(DressupLayer::kReloadDelay + kSlid - 0.6);
    EXPECT_EQ(thumbnailPicture(0), "wardrobe/crown/thumb1.png");
    EXPECT_TRUE(near(barX(), 0));
}

// One stage of its own for each case of a table.
struct OneStage : DressupTest {
    // The character number goes into the store through the harness options, so it is there before
    // the stage is built.
    explicit OneStage(int character)
        : DressupTest(test::GameHarness::Options().withStore(
              [character](engine::KeyValueStore& s) { s.setInt(keys::kCharacter, character); })) {}
    // gtest leaves TestBody pure virtual; the empty body lets the fixture be made as an ordinary
    // object.
    void TestBody() override {}
};

// The edge cases, each from dress-up as the player meets it (tops chosen, their thumbnails in).
TEST(DressupEdgeCases, CategoriesAndThumbnails) {
    struct Case {
        const char* what;
        int character;
        // Picks the items that exist in this case, so a button can be left with fewer matches or
        // none.
        std::function<bool(int)> keep;
        std::function<void(DressupTest&)> run;
    };
    const auto all = [](int) { return true; };
    const Case cases[] = {
        {"the chosen category again only toggles the bar", 1, all,
         [](DressupTest& t) {
             t.tapThumbnail(1);
             t.h.advance(0.2);
             // Kept to compare identity: a reload makes new sprites, so the same pointer later
             // proves that none happened.
             engine::Sprite* before = t.thumbnail(0);
             int picks = t.effects("mfx/itempick.mp3");
             t.chooseCategory(kTop);
             EXPECT_EQ(t.effects("mfx/itempick.mp3"), picks + 1);
             EXPECT_FALSE(t.stage->sideBar().isShown());
             // Longer than the roughly 1.2 s a real change takes to reload and slide back in.
             t.h.advance(1.3);
             EXPECT_TRUE(near(t.barX(), MultiRes::getMultiResX(SideBar::kHiddenX))); // no reload brought it back
             EXPECT_EQ(t.thumbnail(0), before);
             EXPECT_EQ(t.stage->selectedCellIndex(), 1);
             t.chooseCategory(kTop);
             // Toggling has no reload delay, so a single slide is enough.
             t.h.advance(DressupTest::kSlid);
             EXPECT_TRUE(near(t.barX(), 0));
             EXPECT_EQ(t.thumbnail(0), before);
             EXPECT_EQ(t.stage->selectedCellIndex(), 1);
         }},
        {"a category tapped while the bar slides is only heard", 1, all,
         [](DressupTest& t) {
             t.chooseCategory(kHair);
             // Inside the 0.5 s slide, so the next tap meets a moving bar.
             t.h.advance(0.2);
             int picks = t.effects("mfx/itempick.mp3");
             t.chooseCategory(kTail);
             EXPECT_EQ(t.effects("mfx/itempick.mp3"), picks + 1);
             EXPECT_EQ(t.stage->selectedCategoryTag(), kHair);
             EXPECT_EQ(t.code(), 125);
             EXPECT_EQ(t.buttonPicture(kTail), "DressupScene/items btns/3.png");
             // Makes 1.2 s since the hair button, when its thumbnails are due; the ignored tap
             // must not have delayed or replaced them.
             t.h.advance(1.0);
             EXPECT_EQ(t.thumbnailPicture(1), "wardrobe/hair/thumb2.png");
         }},
        {"a change of category forgets the thumbnail tapped last", 1, all,
         [](DressupTest& t) {
             t.tapThumbnail(0);
             t.chooseCategory(kCrown);
             EXPECT_EQ(t.stage->selectedCellIndex(), -1); // at once
             t.h.advance(1.3);
             t.chooseCategory(kTop);
             t.h.advance(1.3);
             t.applied.clear();
             // Thumbnail 0 again, on purpose: if the earlier tap were remembered, this would count
             // as a repeat and apply nothing.
             t.tapThumbnail(0);
             ASSERT_FALSE(t.applied.empty());
             EXPECT_EQ(t.applied.front(), (Applied{120, 1, true}));
         }},
        {"the same thumbnail twice is heard twice and applied and pressed once", 1, all,
         [](DressupTest& t) {
             int taps = t.effects("mfx/thumbnail.mp3");
             t.tapThumbnail(3);
             EXPECT_LT(t.thumbnail(3)->scaleX(), 1.0f); // pressed
             // Gives the press time to spring back to full size, so a second press would show.
             t.h.advance(0.3);
             EXPECT_FLOAT_EQ(t.thumbnail(3)->scaleX(), 1.0f);
             t.tapThumbnail(3);
             EXPECT_FLOAT_EQ(t.thumbnail(3)->scaleX(), 1.0f); // not pressed again
             EXPECT_EQ(t.effects("mfx/thumbnail.mp3"), taps + 2);
             // Index 3 is variant 4. One tap gives two entries: the current item with sound, then
             // a silent pass over its category, which includes that item again. The second tap
             // adds none.
             EXPECT_EQ(t.applied, (std::vector<Applied>{{120, 4, true}, {120, 4, false}}));
         }},
        {"a plain item's variant goes to its whole category, a painted one's only to itself", 1, all,
         [](DressupTest& t) {
             t.chooseCategory(5);
             t.h.advance(1.3);
             t.tapThumbnail(2);
             // The silent pass reaches 129 and 131, the two items that share this category.
             EXPECT_EQ(t.applied, (std::vector<Applied>{{129, 3, true}, {129, 3, false}, {131, 3, false}}));
             t.applied.clear();
             t.chooseCategory(kTail);
             t.h.advance(1.3);
             t.tapThumbnail(2);
             // A painted item gets the call with sound and no pass over the category.
             EXPECT_EQ(t.applied, (std::vector<Applied>{{126, 3, true}}));
         }},
        {"the hair button finds an item of code 25", 1, [](int c) { return c != 125; },
         [](DressupTest& t) {
             t.chooseCategory(kHair);
             EXPECT_EQ(t.code(), 25);
             t.h.advance(1.3);
             EXPECT_EQ(t.thumbnailPicture(0), "wardrobe/oldhair/thumb1.png");
         }},
        {"the last item a button finds wins", 1, all,
         [](DressupTest& t) {
             t.chooseCategory(kHair);
             // Both 25 and 125 match the button, and the later match replaces the earlier.
             EXPECT_EQ(t.code(), 125); // 25 comes first in the file
         }},
        {"a button that finds nothing keeps the current item", 1, [](int c) { return c != 124; },
         [](DressupTest& t) {
             t.chooseCategory(kCrown);
             // The tag moves on although the item does not, so the two can disagree; code using
             // both must allow for that.
             EXPECT_EQ(t.code(), 120);
             EXPECT_EQ(t.stage->selectedCategoryTag(), kCrown);
         }},
        {"the second mermaid's first hair is her own, for the whole category", 2, all,
         [](DressupTest& t) {
             t.chooseCategory(kHair);
             t.h.advance(1.3);
             EXPECT_EQ(t.thumbnailPicture(0), "wardrobe/hair/thumb10.png");
             EXPECT_EQ(t.thumbnailPicture(1), "wardrobe/hair/thumb2.png");
             t.tapThumbnail(0);
             // The call with sound still asks for variant 1; the silent pass then puts 10 on the
             // whole category, so 125 ends on 10.
             EXPECT_EQ(t.applied, (std::vector<Applied>{{125, 1, true}, {25, 10, false}, {125, 10, false}, {132, 10, false}}));
             t.applied.clear();
             t.tapThumbnail(1);
             // Just the first place is exchanged: index 1 stays variant 2 in both calls.
             EXPECT_EQ(t.applied, (std::vector<Applied>{{125, 2, true}, {25, 2, false}, {125, 2, false}, {132, 2, false}}));
         }},
        {"the first mermaid's first hair is variant 1", 1, all,
         [](DressupTest& t) {
             t.chooseCategory(kHair);
             t.h.advance(1.3);
             EXPECT_EQ(t.thumbnailPicture(0), "wardrobe/hair/thumb1.png");
             t.tapThumbnail(0);
             EXPECT_EQ(t.applied, (std::vector<Applied>{{125, 1, true}, {25, 1, false}, {125, 1, false}, {132, 1, false}}));
         }},
        {"the second mermaid's own hair is only the hair item's", 2, all,
         [](DressupTest& t) {
             t.tapThumbnail(0);
             EXPECT_EQ(t.thumbnailPicture(0), "wardrobe/top/thumb1.png");
             // Same character, but a top: index 0 keeps thumbnail 1 and variant 1 throughout.
             EXPECT_EQ(t.applied, (std::vector<Applied>{{120, 1, true}, {120, 1, false}}));
         }},
        {"the bar is heard when it arrives, 0.65 + 0.5 s after a change, not when it leaves", 1, all,
         [](DressupTest& t) {
             int bars = t.effects("mfx/bar.mp3");
             t.chooseCategory(kCrown);
             t.h.advance(0.55);
             EXPECT_EQ(t.effects("mfx/bar.mp3"), bars); // out
             // Brings the total to 1.10 s, just short of the arrival at 1.15 s; the 0.1 s that
             // follows passes it.
             t.h.advance(0.65 + 0.45 - 0.55);
             EXPECT_EQ(t.effects("mfx/bar.mp3"), bars);
             t.h.advance(0.1);
             EXPECT_EQ(t.effects("mfx/bar.mp3"), bars + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine and stage for each case, gone at the end of the turn, so no choice or
        // logged call carries over.
        OneStage t(c.character);
        t.buildAndEnable(t.wardrobe(c.keep));
        // Confirms that the stage took its character from the store before the case relies on it.
        EXPECT_EQ(t.stage->characterNumber(), c.character);
        c.run(t);
    }
}

TEST_F(DressupTest, DisablingAndEnablingKeepTheChoiceAndTheBarsPlace) {
    buildAndEnable(wardrobe());
    chooseCategory(kCrown);
    h.advance(1.3);
    tapThumbnail(1);
    // The second turn goes on from the first one's state, so the choice has to survive two rounds
    // of disabling.
    for (bool barIn : {true, false}) {
        SCOPED_TRACE(barIn ? "bar in" : "bar out");
        if (!barIn) {
            // Crown is already chosen, so this tap slides the bar out and leaves the thumbnails
            // alone.
            chooseCategory(kCrown);
            h.advance(kSlid);
        }
        const float x = barX();
        stage->disableDressupItems();
        for (const char* name : {"dressupBackground", "dressupShell", "dressupBubbles", "dressupLightRays"})
            EXPECT_FALSE(h.findByName(name)->isVisible()) << name;
        // Read after the toggle above, whose tap is itself heard.
        int picks = effects("mfx/itempick.mp3"), taps = effects("mfx/thumbnail.mp3");
        chooseCategory(kTop);
        // Skipped with the bar out, because a thumbnail must be in sight to be tapped.
        if (barIn) tapThumbnail(4);
        // Long enough for a change of category to finish, had the tap been taken.
        h.advance(1.3);
        EXPECT_EQ(effects("mfx/itempick.mp3"), picks);
        EXPECT_EQ(effects("mfx/thumbnail.mp3"), taps);

        stage->enableDressupItems();
        for (const char* name : {"dressupBackground", "dressupShell", "dressupBubbles", "dressupLightRays"})
            EXPECT_TRUE(h.findByName(name)->isVisible()) << name;
        EXPECT_EQ(stage->selectedCategoryTag(), kCrown);
        EXPECT_EQ(code(), 124);
        EXPECT_EQ(stage->selectedCellIndex(), 1);
        EXPECT_EQ(stage->sideBar().isShown(), barIn);
        // Enabling must not slide the bar: it stays exactly where disabling found it.
        EXPECT_TRUE(near(barX(), x));
        EXPECT_TRUE(stage->categoryMenu()->isEnabled());
        EXPECT_TRUE(table()->isTouchEnabled());
    }
    // Two entries from one tap: 124 with sound, then the silent pass, which finds no other item in
    // the category.
    EXPECT_EQ(applied.size(), 2u); // the one tap while enabled
}

TEST_F(DressupTest, AReloadAsksForTheThumbnailsAgain) {
    buildAndEnable(wardrobe());
    engine::Sprite* before = thumbnail(0);
    // Rebuilds the cells at once: no time passes before the new sprite is checked, and the
    // category stays the same.
    stage->reloadTable();
    ASSERT_NE(thumbnail(0), nullptr);
    EXPECT_NE(thumbnail(0), before);
    EXPECT_EQ(thumbnailPicture(0), "wardrobe/top/thumb1.png");
}

TEST_F(DressupTest, WithoutItemsTheTableIsEmptyAndTheButtonsStillWork) {
    buildAndEnable({});
    // With nothing to match, the current item is null rather than a leftover, and the table must
    // cope with that.
    EXPECT_EQ(stage->currentItem(), nullptr);
    EXPECT_EQ(table()->numberOfCells(), 0u);
    chooseCategory(kHair);
    h.advance(1.3);
    // The tag follows the tap even without an item, and the delayed reload must run with none as
    // well.
    EXPECT_EQ(stage->selectedCategoryTag(), kHair);
    EXPECT_EQ(table()->numberOfCells(), 0u);
}

} // namespace
} // namespace game::testing
