// The page bar: its pages and dots, the entry slide, page slides one at a time, swipes with their
// 60-point threshold, the ends that do not move, and the snap back once a touch.

#include "tests/game/kit/KitFixture.h"

#include "engine/scene/Sprite.h"
#include "game/kit/PageBar.h"

namespace game::testing {
namespace {

using engine::Vec2;

constexpr engine::Color3B kGrey{128, 128, 128};
constexpr engine::Color3B kWhite = engine::Color3B::white();

// Tests on this fixture start with a five-page bar that has already landed on page 1, since SetUp
// runs the entry slide to its end. A test of the state before that slide has to build its own bar,
// as the build test does.
class PageBarTest : public KitTest {
protected:
    explicit PageBarTest(test::GameHarness::Options options = {}) : KitTest(std::move(options)) {}

    void SetUp() override {
        bar.build(screen, {5, 215});
        // Set before the entry slide starts, so that a landing reported by the entry would be
        // counted and break the expected 0.
        bar.onLanded = [this] { ++landings; };
        bar.slideIn([this] { entered = true; });
        // The extra 0.05 s carries the clock past the slide's last frame, so its callback has run
        // before the check. The other waits for slides add the same margin.
        h.advance(PageBar::kEntrySlide + 0.05);
        ASSERT_TRUE(entered);
    }
    float stripX() const { return bar.strip()->position().x; }
    // Walks there by ordinary turns, so sounds and landings add up on the way. The wait belongs
    // inside the loop: a turn is refused while a slide runs, so without it a walk from page 1 to 5
    // would stay at page 2 and never end.
    void goTo(int page) {
        while (bar.current() != page) {
            bar.turn(page > bar.current() ? 1 : -1);
            h.advance(PageBar::kPageSlide + 0.05);
        }
    }
    // A swipe along the bar's clear lower edge, in design points.
    int swipe(float from, float to) {
        // Plays one whole touch and returns the step it asks for: 1, -1 or 0. The page itself does
        // not turn; a test that wants that calls turn afterwards. The closing touchEnded lets the
        // next touch snap back again.
        bar.swipeStart({from, 30});
        bar.swipeMove({(from + to) / 2, 30});
        bar.swipeMove({to, 30});
        // Read before swipeEnd, because a swipe that is too short starts the strip sliding back
        // from there.
        dragged = stripX();
        int step = bar.swipeEnd({to, 30});
        bar.touchEnded();
        return step;
    }
    // True when the given page's dot is white and the others are grey, so two white dots fail as
    // surely as none. Pages and dots count from 1.
    bool dotsShow(int page) const {
        for (int k = 1; k <= bar.pageCount(); ++k)
            if (!(bar.dot(k)->color() == (k == page ? kWhite : kGrey))) return false;
        return true;
    }

    PageBar bar;
    int landings = 0;
    bool entered = false;
    float dragged = 0;
};

TEST(PageBarBuild, PagesStandAScreenApartAndTheStripWaitsWithTheNextToLastPageInSight) {
    for (int pages : {7, 8}) {
        SCOPED_TRACE(std::to_string(pages) + " pages");
        // A fresh harness for either page count, with no slideIn, so the checks see the bar as
        // build leaves it.
        test::GameHarness h;
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        engine::Ref<engine::Layer> screen = engine::Layer::create();
        engine::Ref<engine::Node> dots = engine::Node::create();
        screen->addChild(dots);
        scene->addChild(screen);
        h.run(scene);
        PageBar bar;
        bar.build(screen.get(), {pages, 197.5f}, dots.get());
        // With 7 pages the strip waits at -3200. Page 6 stands at 3520 within it, so it shows at
        // 320, the middle of the screen.
        EXPECT_FLOAT_EQ(bar.strip()->position().x, -640.0f * float(pages - 2));
        EXPECT_EQ(bar.pageCount(), pages);
        // Page numbers outside 1 to the page count give null, not the nearest page.
        EXPECT_EQ(bar.page(0), nullptr);
        EXPECT_EQ(bar.page(pages + 1), nullptr);
        for (int k = 1; k <= pages; ++k) {
            EXPECT_EQ(bar.page(k)->name(), "page" + std::to_string(k));
            EXPECT_EQ(bar.page(k)->tag(), k);
            EXPECT_TRUE(near(bar.page(k)->position(), {320 + 640.0f * float(k - 1), 70}));
            EXPECT_EQ(bar.dot(k)->parent(), dots.get());
            // Dots stand 35 points apart from the x given to build: with 8 pages they run from
            // 197.5 to 442.5, centred on 320.
            EXPECT_TRUE(near(bar.dot(k)->position(), {197.5f + 35 * float(k - 1), 15}));
            EXPECT_EQ(bar.dot(k)->localZOrder(), PageBar::kDotZ);
        }
        EXPECT_EQ(bar.barPicture()->parent(), screen.get());
        EXPECT_EQ(bar.strip()->localZOrder(), PageBar::kZ);
    }
}

TEST_F(PageBarTest, TheEntrySlideLandsOnPageOneWithItsDotWhite) {
    EXPECT_TRUE(near(bar.strip()->position(), {0, 0}));
    EXPECT_EQ(bar.current(), 1);
    EXPECT_EQ(bar.currentPage(), bar.page(1));
    EXPECT_TRUE(dotsShow(1));
    EXPECT_EQ(landings, 0) << "the entry is no page change";
}

TEST_F(PageBarTest, ATurnSlidesOnePageAtATimeWithItsSoundAndTheDotsFollowWhenItLands) {
    // The page numbers change as soon as the turn is taken, while the dots and onLanded wait for
    // the strip to arrive.
    bar.turn(1);
    EXPECT_TRUE(bar.isSwitching());
    EXPECT_FALSE(bar.canTurn(1)) << "one slide at a time";
    // Refused without a trace: the page stays 2 and the sound count stays 1.
    bar.turn(1);
    EXPECT_EQ(bar.current(), 2);
    EXPECT_EQ(bar.previous(), 1);
    EXPECT_EQ(effects(PageBar::kSwipeSound), 1);
    EXPECT_TRUE(dotsShow(1)) << "until it lands";
    h.advance(PageBar::kPageSlide + 0.05);
    EXPECT_FALSE(bar.isSwitching());
    EXPECT_EQ(landings, 1);
    EXPECT_TRUE(dotsShow(2));
    EXPECT_TRUE(near(bar.strip()->position(), {-640, 0}));
    EXPECT_EQ(bar.currentPage(), bar.page(2));
}

TEST_F(PageBarTest, NeitherEndTurnsFurther) {
    EXPECT_FALSE(bar.canTurn(-1));
    bar.turn(-1);
    // Counted before goTo, whose own turns play the sound.
    EXPECT_EQ(effects(PageBar::kSwipeSound), 0);
    goTo(5);
    EXPECT_FALSE(bar.canTurn(1));
    EXPECT_TRUE(bar.canTurn(-1));
    EXPECT_FALSE(bar.canTurn(0));
}

// One row of the swipe table, with x in design points. Moving left asks for the next page: 625 to
// 565 is 60 points and gives 1, while 625 to 566 is 59 and gives 0. At either end the strip stays
// put under the finger, yet the step is still reported; refusing it is left to canTurn and turn.
struct SwipeCase {
    int page;
    float from, to;
    int step;      // what the swipe asks for
    float dragged; // where the strip was when the finger let go, from the page's place
};

TEST_F(PageBarTest, ASwipeOfSixtyPointsAsksForTheNextPageAndLessSlidesTheStripBack) {
    const SwipeCase cases[] = {
        {1, 625, 565, 1, -60}, {1, 625, 566, 0, -59}, {2, 15, 75, -1, 60}, {2, 15, 74, 0, 59},
        {1, 15, 135, -1, 0},   // nothing left of page 1
        {5, 625, 505, 1, 0},   // nor right of the last
        {5, 15, 135, -1, 120}, // the last page goes back as any other
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " from " + std::to_string(int(c.from)) + " to " +
                     std::to_string(int(c.to)));
        goTo(c.page);
        // The strip's resting x for the page: -640 for page 2, so a drag from 15 to 75 there
        // leaves it at -580.
        const float home = -640.0f * float(c.page - 1);
        ASSERT_TRUE(bar.isOnCurrentPage({c.from, 30}));
        EXPECT_EQ(swipe(c.from, c.to), c.step);
        EXPECT_FLOAT_EQ(dragged, home + c.dragged);
        EXPECT_FALSE(bar.isSwiping());
        h.advance(PageBar::kSnapBack + 0.05);
        // As no turn follows here, a strip whose swipe asked for a page stays where the finger
        // left it.
        EXPECT_FLOAT_EQ(stripX(), c.step == 0 ? home : home + c.dragged) << "slid back only when no page is asked for";
        // Puts the strip back in place for the next row. When that row has the same page, goTo
        // does nothing and would leave the drag in.
        bar.showPage(c.page);
    }
}

TEST_F(PageBarTest, TheSnapBackRunsOnceATouchAndNeverCutsAPageSlideShort) {
    bar.swipeStart({600, 30});
    bar.swipeMove({500, 30});
    bar.cancelSwipe();
    bar.snapBackOnce();
    h.advance(PageBar::kSnapBack + 0.05);
    EXPECT_FLOAT_EQ(stripX(), 0);
    // Moved off its place by hand within the same touch, so that a second snap back would show.
    bar.strip()->setPosition(-50, 0);
    bar.snapBackOnce();
    h.advance(PageBar::kSnapBack + 0.05);
    EXPECT_FLOAT_EQ(stripX(), -50) << "the second snap back of the touch does nothing";
    bar.touchEnded();
    bar.snapBackOnce();
    h.advance(PageBar::kSnapBack + 0.05);
    EXPECT_FLOAT_EQ(stripX(), 0);

    // Allows a snap back again, so what holds it off next is the running page slide and not the
    // once-a-touch rule.
    bar.touchEnded();
    bar.turn(1);
    bar.snapBackOnce();
    h.advance(PageBar::kPageSlide + 0.05);
    EXPECT_FLOAT_EQ(stripX(), -640);
    EXPECT_EQ(landings, 1);
}

TEST_F(PageBarTest, AFingerOffThePageShownIsNotOnIt) {
    EXPECT_TRUE(bar.isOnCurrentPage({320, 100}));
    EXPECT_FALSE(bar.isOnCurrentPage({320, 200}));
    goTo(2);
    // The same screen point now meets page 2, so the test goes by where the page stands on the
    // screen, not by its place in the strip.
    EXPECT_TRUE(bar.isOnCurrentPage({320, 100}));
}

TEST_F(PageBarTest, ShowingAPageStopsTheSlideAndKeepsTheDots) {
    bar.turn(1);
    bar.showPage(4);
    // Long enough for the interrupted slide to have finished; had it gone on, the strip would not
    // rest at -1920. The dots stay on page 1 because no landing recoloured them.
    h.advance(PageBar::kPageSlide + 0.05);
    EXPECT_EQ(bar.current(), 4);
    EXPECT_FLOAT_EQ(stripX(), -3 * 640.0f);
    EXPECT_TRUE(dotsShow(1));
}

class PageBarWideTest : public PageBarTest {
protected:
    // The window size goes through the constructors because the harness is built in the base
    // class, before SetUp runs.
    PageBarWideTest() : PageBarTest(test::GameHarness::Options().withWindow({1280, 960})) {}
};

TEST_F(PageBarWideTest, TheThresholdAndThePagesScaleWithTheScreenWidth) {
    // The screen is twice the design width, so 60 design points are 120 here: 1250 to 1131 is 119
    // and falls short, 1250 to 1130 is just enough.
    EXPECT_EQ(swipe(1250, 1131), 0) << "59.5 design points";
    h.advance(PageBar::kSnapBack + 0.05);
    EXPECT_EQ(swipe(1250, 1130), 1);
    bar.turn(1);
    h.advance(PageBar::kPageSlide + 0.05);
    EXPECT_FLOAT_EQ(stripX(), -1280);
}

} // namespace
} // namespace game::testing
