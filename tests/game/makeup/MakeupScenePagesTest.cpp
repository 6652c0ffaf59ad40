// The makeup screen's pages and side bar: swipes and their ends, page slides, the side bar's slides,
// and the passage through page 8 to dress-up and back to page 7.

#include "tests/game/makeup/MakeupSceneFixture.h"

#include "engine/scene/Menu.h"
#include "engine/ui/TableView.h"
#include "game/shell/SettingsButton.h"

namespace game::testing {
namespace {

constexpr engine::Color3B kGrey{128, 128, 128};
// A point of the bar with no tool under it on any page but the eighth.
constexpr float kBarY = 20;

using MakeupPagesTest = MakeupSceneTest;

// Sixty points is the least distance that turns a page, in either direction.
TEST_F(MakeupPagesTest, ASwipeOfSixtyPointsTurnsThePageFiftyNineSpringsBack) {
    struct Case {
        int from;
        float distance; // to the left, in design points; negative to the right
        // The page expected afterwards; equal to `from` when the strip springs back.
        int to;
    };
    // Page 1 has no page before it, so even 200 points to the right leave it there. The case that
    // reaches page 8 has to be last, because it leaves the pages for dress-up.
    for (Case c : {Case{3, 60, 4}, Case{3, 59, 3}, Case{3, -60, 2}, Case{3, -59, 3}, Case{1, -200, 1},
                   Case{7, 60, 8}}) {
        SCOPED_TRACE(::testing::Message() << c.from << " by " << c.distance);
        goToPage(c.from);
        // Centres the swipe on the middle of the 640 point window: 60 to the left runs from 350 to
        // 290, and 200 to the right from 220 to 420, so both ends stay inside.
        const float startX = 320 + c.distance / 2;
        down({startX, kBarY});
        move({startX - c.distance, kBarY});
        up({startX - c.distance, kBarY});
        EXPECT_EQ(screen->pages().current(), c.to);
        h.advance(kSideBarSlid);
        // Each page is 640 wide and page 1 sits at 0, so page 4 puts the strip at -1920. After a
        // spring back this also shows that the strip returned fully.
        EXPECT_TRUE(near(screen->pages().strip()->position(), {-640.0f * float(c.to - 1), 0}, 0.5f));
        if (c.to == 8) break; // on to dress-up
    }
    EXPECT_TRUE(screen->isInDressup());
}

TEST_F(MakeupPagesTest, TheStripFollowsTheFingerExceptPastEitherEnd) {
    struct Case {
        int page;
        float dx;
        // How far the strip should shift from where it stood: on page 1 a drag to the right gives
        // 0, while a drag to the left is followed point for point.
        float stripMoves;
    };
    for (Case c : {Case{1, 40, 0}, Case{1, -40, -40}, Case{4, 40, 40}, Case{4, -40, -40}}) {
        SCOPED_TRACE(::testing::Message() << c.page << " by " << c.dx);
        goToPage(c.page);
        const float x0 = screen->pages().strip()->position().x;
        down({300, kBarY});
        move({300 + c.dx, kBarY});
        EXPECT_NEAR(screen->pages().strip()->position().x - x0, c.stripMoves, 0.5f);
        // The finger lifts where it went down, so the whole swipe measures 0 and the page stays.
        // The wait lets the strip settle before the next case reads its position.
        up({300, kBarY});
        h.advance(0.35);
    }
}

TEST_F(MakeupPagesTest, ASecondPageTurnWhileTheStripSlidesAndATurnPastPageOneDoNothing) {
    screen->showPrevPage();
    EXPECT_EQ(screen->pages().current(), 1);
    // A refused turn is silent too, so the count below starts from 0.
    EXPECT_EQ(effects(PageBar::kSwipeSound), 0);
    screen->showNextPage();
    EXPECT_FALSE(screen->isTouchEnabled()) << "touches wait for the page";
    // No time passes between the two calls, so the first slide is still under way. Were the second
    // accepted, the page would be 3 and the swipe sound heard twice.
    screen->showNextPage();
    EXPECT_EQ(screen->pages().current(), 2);
    EXPECT_EQ(effects(PageBar::kSwipeSound), 1);
    h.advance(kPageSlid);
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_TRUE(screen->pages().dot(2)->color() == engine::Color3B::white());
    EXPECT_TRUE(screen->pages().dot(1)->color() == kGrey);
}

TEST_F(MakeupPagesTest, ShowingTheSideBarWhileItHidesIsIgnoredAndTheBarFinishesHiding) {
    screen->showSubItemsBar();
    h.advance(kSideBarSlid);
    ASSERT_TRUE(screen->sideBar().isShown());
    // Taken once the bar is out, so sounds from showing it do not count.
    const int bars = effects("mfx/bar.mp3");
    screen->hideSubItemsBar();
    // Has to be shorter than SideBar::kSlide; otherwise the bar would already be hidden and the
    // next call would rightly show it.
    h.advance(0.1);
    screen->showSubItemsBar();
    EXPECT_EQ(effects("mfx/bar.mp3"), bars + 1) << "only the hide was heard";
    // Long enough for a full slide counted from the ignored call: had it been accepted, the bar
    // would be out by now.
    h.advance(kSideBarSlid);
    EXPECT_FALSE(screen->sideBar().isShown());
    EXPECT_TRUE(near(screen->sideBar().node()->position(), {SideBar::kHiddenX, 0}));
}

// Sliding onto page 8 moves on to dress-up behind the veil; dress-up's back button returns to page 7.
TEST_F(MakeupPagesTest, PageEightMovesOnToDressupAndItsBackButtonReturnsToPageSeven) {
    goToPage(7);
    // A baseline, as the passage in each direction is expected to add one interstitial.
    const int interstitials = h.countMessages("showAdMobInterstitial");
    screen->showNextPage();
    EXPECT_TRUE(screen->isInDressup());
    EXPECT_NE(screen->childByName("veil"), nullptr);
    // The stage flag changes at once, but the swap itself waits for the veil: not yet done at 0.45
    // seconds, done by 0.55.
    h.advance(0.45);
    EXPECT_EQ(dressup->count("enable"), 0) << "behind the veil, once the screen is black";
    h.advance(0.1);
    EXPECT_EQ(dressup->count("enable"), 1);
    EXPECT_FALSE(screen->isTouchEnabled());
    EXPECT_TRUE(dressup->isVisible());
    EXPECT_TRUE(picture(102)->isVisible());
    EXPECT_TRUE(picture(103)->isVisible());
    EXPECT_FALSE(named("body")->isVisible());
    EXPECT_FALSE(screen->pages().strip()->isVisible());
    EXPECT_FALSE(screen->pages().barPicture()->isVisible());
    EXPECT_FALSE(screen->childByName("pageDots")->isVisible());
    EXPECT_TRUE(screen->childByName("navigationMenu")->isVisible());
    EXPECT_FALSE(screen->settings()->getNextMenu()->isVisible());
    // The two groups of codes trade places: the first shows on the pages and the second in
    // dress-up. The way back below checks the reverse.
    for (int code : {117, 118, 119}) EXPECT_FALSE(picture(code)->isVisible()) << code;
    for (int code : {124, 125, 127}) EXPECT_TRUE(picture(code)->isVisible()) << code;
    // Compares nodes, so it is the item's own sprite that must carry the dress-up texture.
    EXPECT_EQ(picture(125), h.findByTexture("MakeupScene/Hair/Images/Dressup/1.png"));
    EXPECT_NEAR(named("face")->scale(), 0.36f, 1e-4f);
    EXPECT_EQ(h.countMessages("destroyAdMobBanner"), 1);
    EXPECT_EQ(h.countMessages("loadFBBanner"), 1);
    EXPECT_EQ(h.countMessages("showAdMobInterstitial"), interstitials + 1);
    // The full body and the face float together.
    const Vec2 faceAt = named("face")->position();
    // A face standing still would fail this, as it must rise by more than 1 point.
    h.advance(0.8);
    EXPECT_GT(named("face")->position().y, faceAt.y + 1);

    screen->backButtonClicked();
    EXPECT_FALSE(screen->isInDressup());
    h.advance(0.55);
    EXPECT_EQ(dressup->count("disable"), 1);
    EXPECT_EQ(screen->pages().current(), 7);
    // Page 7 lies at -3840. The slide had left the strip on page 8, at -4480, so the return has to
    // move it as well as show it.
    EXPECT_TRUE(near(screen->pages().strip()->position(), {-6 * 640.0f, 0}));
    EXPECT_TRUE(screen->pages().dot(7)->color() == engine::Color3B::white());
    EXPECT_TRUE(screen->pages().dot(8)->color() == kGrey);
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_FALSE(dressup->isVisible());
    EXPECT_FALSE(picture(102)->isVisible());
    EXPECT_TRUE(named("body")->isVisible());
    EXPECT_TRUE(screen->pages().strip()->isVisible());
    EXPECT_FALSE(screen->childByName("navigationMenu")->isVisible());
    EXPECT_TRUE(screen->settings()->getNextMenu()->isVisible());
    for (int code : {117, 118, 119}) EXPECT_TRUE(picture(code)->isVisible()) << code;
    for (int code : {124, 125, 127}) EXPECT_FALSE(picture(code)->isVisible()) << code;
    EXPECT_NEAR(named("face")->scale(), 1.0f, 1e-4f);
    // The place is given in the body's own coordinates, so the check holds wherever the body
    // stands. It also shows that the shift from floating is undone.
    EXPECT_TRUE(near(named("face")->position(), named("body")->convertToWorldSpace({251, 521})));
    EXPECT_EQ(h.countMessages("showAdMobInterstitial"), interstitials + 2);
}

} // namespace
} // namespace game::testing
