// The spa screen's set-up, its bar pages and swipes, the fruit side bar and the eye fruit, and the
// way out on page 7.

#include "tests/game/spa/SpaSceneFixture.h"

#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/RenderTexture.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/ScreenRoutes.h"
#include "game/shell/DialogHelper.h"
#include "game/shell/SettingsButton.h"

namespace game::testing {
namespace {

constexpr engine::Color3B kGrey{128, 128, 128};
// The picture the eye sprite goes back to when its fruit is taken off. The fruits count from 1, so
// number 0 is free for this.
constexpr const char* kNoFruit = "SpaScene/IcyMask/fruitsoneye/0.png";

std::string fruitPicture(int n) {
    return "SpaScene/IcyMask/fruitsoneye/" + std::to_string(n) + ".png";
}

using SpaPagesTest = SpaSceneTest;

// A plain TEST with its own harness, because SpaSceneTest's SetUp already runs past the bar's
// entry and the state before it could no longer be seen.
TEST(SpaSceneBuild, SavesItsSceneKeepsTheBarOutUntilItHasSlidInAndPreloadsItsSounds) {
    GameHarness h;
    ASSERT_TRUE(h.runScene("SpaScene"));
    SpaScene* spa = spaLayer(h);
    ASSERT_NE(spa, nullptr);
    EXPECT_EQ(spa->pages().pageCount(), SpaScene::kPageCount);
    EXPECT_EQ(spa->sideBar().table()->name(), "fruitTable");
    EXPECT_EQ(spa->dialogs()->tag(), 777);
    EXPECT_EQ(h.store().getString(keys::kScene), "SpaScene");
    EXPECT_TRUE(h.store().getBool(keys::kWasInGamePlay, false));
    EXPECT_EQ(h.countMessages("showAppLovinInterstitial"), 1);
    for (const char* sound :
         {"Voice overs/Spa/bubbles.mp3", "Voice overs/Spa/cool.mp3", "Voice overs/Spa/fantastic.mp3",
          "mfx/massager.mp3", "Voice overs/5.mp3", "mfx/shimmer.mp3", "mfx/shower.mp3", "mfx/itempick.mp3"})
        EXPECT_EQ(h.countSounds("preloadEffect", sound), 1) << sound;

    EXPECT_EQ(spa->pages().current(), 1);
    EXPECT_FALSE(spa->isTouchEnabled());
    h.step();
    // Page k is in view when the strip stands at -640 * (k - 1), so page 5 is at -2560 and page 6
    // at -3200. After one frame the strip is still to the left of page 5's place.
    EXPECT_LT(spa->pages().strip()->position().x, -4 * 640.0f) << "page 6 stands where page 1 belongs";
    // Together with the frame already stepped this is just over the length of the slide, so the
    // bar has landed.
    h.advance(PageBar::kEntrySlide);
    EXPECT_TRUE(near(spa->pages().strip()->position(), {0, 0}));
    EXPECT_TRUE(spa->isTouchEnabled());
    EXPECT_TRUE(near(spa->sideBar().node()->position(), {SideBar::kHiddenX, 0})) << "out of sight";
    EXPECT_TRUE(near(spa->pages().dot(1)->position(), {215, 15}));
    EXPECT_FALSE(spa->sideBar().node()->isVisible());
    EXPECT_TRUE(spa->pages().dot(1)->color() == engine::Color3B::white());
    for (int k = 2; k <= SpaScene::kPageCount; ++k)
        EXPECT_TRUE(spa->pages().dot(k)->color() == kGrey);
}

// Each case gets a fresh harness whose store is filled before the scene runs. Stored 1 to 4 choose
// the picture folder of that number; 5 and 7 are beyond the last character and show folder 1.
TEST(SpaSceneBuild, DressesTheStoredCharacterAndReadsAnythingElseAsTheFirst) {
    struct Case {
        int stored;
        int shown;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 4}, Case{5, 1}, Case{7, 1}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        GameHarness h(GameHarness::Options().withStore(
            [&](engine::KeyValueStore& s) { s.setInt(keys::kCharacter, c.stored); }));
        ASSERT_TRUE(h.runScene("SpaScene"));
        const std::string folder = "MakeupScene/Characters/" + std::to_string(c.shown) + "/";
        // Gives an empty string when no sprite has the name, so a missing sprite fails as an
        // unequal path instead of a null dereference.
        auto picture = [&](const char* name) {
            auto* sprite = dynamic_cast<Sprite*>(h.findByName(name));
            return sprite ? sprite->texturePath() : std::string();
        };
        EXPECT_EQ(picture("face"), folder + "face.png");
        EXPECT_EQ(picture("blinkingEyes"), folder + "eyes.png");
        EXPECT_EQ(picture("closedEyes"), folder + "eyesclosed.png");
        h.advance(3.0);
        EXPECT_EQ(picture("blinkingEyes"), folder + "eyes1.png") << "at rest between blinks";
        const std::vector<Node*> hairs = h.findAll([](const Node& n) { return n.name() == "eyebrowHair"; });
        EXPECT_EQ(hairs.size(), 10u);
        // rfind with start position 0 can match only at the very beginning, so a result of 0 means
        // that the path starts with this character's eyebrow folder.
        for (Node* hair : hairs)
            EXPECT_EQ(
                static_cast<Sprite*>(hair)->texturePath().rfind("SpaScene/PuffnPluck/Eyebrows/" + std::to_string(c.shown) + "/", 0),
                0u);
        EXPECT_NE(h.findByTexture(folder + "body.png"), nullptr);
        EXPECT_NE(h.findByTexture(folder + "hair.png"), nullptr);
    }
}

TEST_F(SpaPagesTest, ThreePimplesOnThreeDifferentPlacesAndTenHairsInTwoMirroredBrows) {
    std::vector<std::pair<float, float>> places;
    for (Sprite* p : allNamed("pimple"))
        places.push_back({p->position().x, p->position().y});
    ASSERT_EQ(places.size(), 3u);
    // Sorting brings equal places side by side, which std::unique needs to find them; it returns
    // the end only if no two neighbours are equal.
    std::sort(places.begin(), places.end());
    EXPECT_EQ(std::unique(places.begin(), places.end()), places.end());
    const std::vector<Sprite*> hairs = allNamed("eyebrowHair");
    ASSERT_EQ(hairs.size(), 10u);
    // Hair i of the first brow pairs with hair i + 5 of the second, so the test relies on the
    // order in which the hairs are found. The gap grows by 40 a pair, from 70 at i = 0 to 70 + 40
    // * 4 = 230 at i = 4, as it does when both brows spread outwards from the middle.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FALSE(hairs[i]->isFlippedX());
        EXPECT_TRUE(hairs[i + 5]->isFlippedX());
        EXPECT_FLOAT_EQ(hairs[i + 5]->position().x, hairs[i]->position().x + 70 + 40 * float(i));
        EXPECT_FLOAT_EQ(hairs[i + 5]->position().y, hairs[i]->position().y);
    }
}

struct SwipeCase {
    int startPage;
    float distance; // design points the finger travels to the left (negative: to the right)
    int endPage;
};

TEST_F(SpaPagesTest, ASwipeOfSixtyPointsTurnsThePageAndOnePointLessSlidesTheBarBack) {
    // The pairs 60 and 59 sit on either side of the threshold in both directions. The last case
    // swipes twice the needed distance to the right on page 1, where there is no page to turn to.
    const SwipeCase cases[] = {{1, 60, 2}, {1, 59, 1}, {2, -60, 1}, {2, -59, 2}, {1, -120, 1}};
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.startPage) + ", swipe of " + std::to_string(int(c.distance)));
        goToPage(c.startPage);
        // Read after goToPage, so that sounds from getting to the start page are not counted as
        // the swipe's.
        const int slides = effects("mfx/bottombarswiping.mp3");
        // A clear part of the bar on every page.
        const Vec2 start{c.distance > 0 ? 625.0f : 15.0f, 60};
        // A positive distance moves left, from 625 to 565 for 60 points; a negative one moves
        // right, from 15 to 75 for -60.
        const Vec2 end{start.x - c.distance, 60};
        down(start);
        move({(start.x + end.x) / 2, 60});
        move(end);
        // Has to be read before the finger lifts, since lifting starts the slide to a page's
        // resting place.
        const float dragged = spa->pages().strip()->position().x;
        up(end);
        const bool turned = c.endPage != c.startPage;
        EXPECT_EQ(spa->pages().current(), c.endPage);
        EXPECT_EQ(effects("mfx/bottombarswiping.mp3") - slides, turned ? 1 : 0);
        // The strip starts at its page's offset and moves with the finger: on page 2 a swipe of
        // -59 gives -640 + 59 = -581. A pull to the right on page 1 is held at 0 instead.
        if (c.startPage == 1 && c.distance < 0)
            EXPECT_FLOAT_EQ(dragged, 0) << "page 1 has nothing to its left";
        else
            EXPECT_FLOAT_EQ(dragged, -640.0f * float(c.startPage - 1) - c.distance)
                << "the bar follows the finger";
        h.advance(0.4);
        EXPECT_TRUE(near(spa->pages().strip()->position(), {-640.0f * float(c.endPage - 1), 0}));
        EXPECT_TRUE(spa->pages().dot(c.endPage)->color() == engine::Color3B::white());
        // When the page did not turn, the start page is still the current one and its dot stays
        // white, so grey is expected only after a turn.
        if (turned) {
            EXPECT_TRUE(spa->pages().dot(c.startPage)->color() == kGrey);
        }
    }
}

// The second call comes while the first slide runs and is dropped, so the page is 2 and not 3. The
// page number changes at once with the call; only the strip and the touches wait for the slide.
TEST_F(SpaPagesTest, APageChangeRunsOneSlideAtATimeAndRefusesTouchesWhileItRuns) {
    spa->showNextPage();
    spa->showNextPage();
    EXPECT_EQ(spa->pages().current(), 2);
    EXPECT_TRUE(spa->pages().isSwitching());
    EXPECT_FALSE(spa->isTouchEnabled());
    h.advance(PageBar::kPageSlide + 0.05);
    EXPECT_FALSE(spa->pages().isSwitching());
    EXPECT_TRUE(spa->isTouchEnabled());
    spa->showPrevPage();
    // The slide back to page 1 must be over before the next call, or that call would be refused
    // for the running slide and would show nothing about the first page.
    h.advance(0.4);
    spa->showPrevPage();
    EXPECT_EQ(spa->pages().current(), 1);
    EXPECT_FALSE(spa->pages().isSwitching()) << "page 1 has no page before it";
}

TEST_F(SpaPagesTest, ReachingPageFourTakesTheDarkCirclesAndPageFiveHidesTheBlackheads) {
    goToPage(3);
    ASSERT_NE(named("darkCircles"), nullptr);
    // The pointer is kept across the page changes because this sprite stays in the scene and only
    // its opacity drops to 0. The dark circles leave the scene altogether, so they are looked up
    // by name each time.
    Sprite* blackheads = named("blackheads");
    goToPage(4);
    EXPECT_EQ(named("darkCircles"), nullptr);
    EXPECT_EQ(h.findByTexture("SpaScene/Facial/Dark Circles/1.png"), nullptr);
    EXPECT_EQ(blackheads->opacity(), 255);
    goToPage(5);
    EXPECT_EQ(blackheads->opacity(), 0);
    goToPage(3);
    EXPECT_EQ(named("darkCircles"), nullptr) << "they do not come back";
}

// Starts each test on page 3 with the fruit side bar already out. The tap on the basket has by
// then played its sounds once, which the counts in the tests include.
class SpaFruitTest : public SpaSceneTest {
protected:
    void SetUp() override {
        SpaSceneTest::SetUp();
        goToPage(3);
        h.tapNode(tool(SpaTool::kFruitTool));
        h.advance(kSideBarSlid);
        ASSERT_TRUE(spa->sideBar().isShown());
    }
    // Taps the thumbnail of fruit n.
    void chooseFruit(int n) {
        // Fruits count from 1 and table cells from 0. A cell that is not in sight comes back as
        // null; the assertion then leaves only this helper, and the calling test goes on.
        engine::TableViewCell* cell = spa->sideBar().table()->cellAtIndex(size_t(n - 1));
        ASSERT_NE(cell, nullptr) << "fruit " << n << " in sight";
        h.tapNode(cell->children().front().get());
    }
    // A replaced fruit falls as a sprite of its own under this name, while the eyeFruit sprite
    // already holds the next picture.
    std::vector<engine::Sprite*> falling() const {
        std::vector<engine::Sprite*> out;
        for (Node* n : h.findAll([](const Node& node) { return node.name() == "fallingFruit"; }))
            out.push_back(static_cast<Sprite*>(n));
        return out;
    }
};

TEST_F(SpaFruitTest, TheBasketSlidesTheFruitsOutWithTheirSoundAndBackWithout) {
    EXPECT_TRUE(near(spa->sideBar().node()->position(), {0, 0}));
    EXPECT_EQ(effects("mfx/bar.mp3"), 1);
    EXPECT_EQ(effects("mfx/itempick.mp3"), 1);
    EXPECT_EQ(spa->sideBar().table()->numberOfCells(), size_t(SpaScene::kFruitCount));
    // The same basket puts the bar away again. The count of mfx/bar.mp3 staying at 1 below is what
    // shows that the way back is silent.
    h.tapNode(tool(SpaTool::kFruitTool));
    h.advance(kSideBarSlid);
    EXPECT_FALSE(spa->sideBar().isShown());
    EXPECT_TRUE(near(spa->sideBar().node()->position(), {SideBar::kHiddenX, 0}));
    EXPECT_FALSE(spa->sideBar().node()->isVisible())
        << "hidden once back, so no edge of it shows on a tall screen";
    EXPECT_EQ(effects("mfx/bar.mp3"), 1);
}

// Follows one change of fruit along the clock. The first fruit has nothing to replace and lands
// within 0.6 seconds; the second swaps the picture at once but keeps the eye sprite hidden until
// the old fruit has dropped.
TEST_F(SpaFruitTest, TheFirstFruitTakesTheDarkCirclesAndTheSecondFliesTheFirstAway) {
    Sprite* eyeFruit = named("eyeFruit");
    chooseFruit(1);
    EXPECT_EQ(effects("mfx/thumbnail.mp3"), 1);
    EXPECT_EQ(named("darkCircles"), nullptr);
    EXPECT_EQ(eyeFruit->texturePath(), fruitPicture(1));
    EXPECT_TRUE(eyesClosed());
    EXPECT_TRUE(falling().empty());
    h.advance(0.6);
    EXPECT_EQ(effects("mfx/fruits.mp3"), 1);
    EXPECT_FLOAT_EQ(eyeFruit->scale(), 1);

    chooseFruit(2);
    std::vector<Sprite*> away = falling();
    ASSERT_EQ(away.size(), 1u);
    EXPECT_EQ(away[0]->texturePath(), fruitPicture(1));
    EXPECT_FALSE(eyeFruit->isVisible());
    EXPECT_EQ(eyeFruit->texturePath(), fruitPicture(2));
    // Measured from the second choice: at 0.45 seconds the old fruit is already below y = 0 and
    // the new one still hidden, by 0.55 the new one shows, and by 0.85 the falling sprite has been
    // removed. The pointer in away must not be used after that.
    h.advance(0.45);
    EXPECT_FALSE(eyeFruit->isVisible()) << "the new fruit waits for the old one to fall";
    EXPECT_LT(away[0]->position().y, 0);
    h.advance(0.1);
    EXPECT_TRUE(eyeFruit->isVisible());
    h.advance(0.3);
    EXPECT_TRUE(falling().empty()) << "gone once off the screen";
    EXPECT_EQ(effects("mfx/fruits.mp3"), 2);

    // The fruit already on the eyes only bounces its thumbnail.
    h.advance(0.5);
    chooseFruit(2);
    EXPECT_EQ(effects("mfx/thumbnail.mp3"), 3);
    EXPECT_TRUE(falling().empty());
    EXPECT_TRUE(eyeFruit->isVisible());
    // Longer than the 0.6 seconds in which the first fruit was laid with its sound, so a fruit
    // laid again by mistake would have raised the count by now.
    h.advance(0.7);
    EXPECT_EQ(effects("mfx/fruits.mp3"), 2);
}

TEST_F(SpaFruitTest, LeavingPageThreeEitherWayTakesTheFruitOffTheEyes) {
    for (bool forwards : {true, false}) {
        SCOPED_TRACE(forwards ? "to page 4" : "to page 2");
        goToPage(3);
        // Lays the fruit directly, without basket or thumbnail, since the side bar is not needed
        // until the second half of the loop.
        spa->addFruit(3);
        h.advance(1.0);
        Sprite* eyeFruit = named("eyeFruit");
        ASSERT_EQ(eyeFruit->texturePath(), fruitPicture(3));
        if (forwards)
            spa->showNextPage();
        else
            spa->showPrevPage();
        EXPECT_TRUE(eyesClosed());
        // On leaving the page the eye sprite itself falls, not a separate one as when fruits are
        // exchanged. That is why its y is below 0 here, and why it must afterwards be back at its
        // place with the empty picture, ready for the next fruit.
        h.advance(0.35);
        EXPECT_FALSE(eyesClosed()) << "a short wink";
        EXPECT_LT(eyeFruit->position().y, 0);
        h.advance(0.5);
        EXPECT_EQ(eyeFruit->texturePath(), kNoFruit);
        EXPECT_TRUE(near(eyeFruit->position(), {186, 226}));
        // Forgotten too: back on page 3 the same thumbnail lays it again.
        goToPage(3);
        // A page change puts the side bar away, so the basket has to be tapped again before a
        // thumbnail can be reached.
        h.tapNode(tool(SpaTool::kFruitTool));
        h.advance(kSideBarSlid);
        chooseFruit(3);
        EXPECT_EQ(eyeFruit->texturePath(), fruitPicture(3));
        h.advance(1.0);
    }
}

// Arriving on page 7 is itself the way out: the page change shows the next button and presses it,
// with no touch from the test. goToPage stops at 6 because it asserts that touches are taken,
// which page 7 refuses.
TEST_F(SpaPagesTest, PageSevenShowsTheNextButtonPressesItAndRefusesTouches) {
    goToPage(6);
    const int taps = effects("mfx/btn.mp3");
    spa->showNextPage();
    SettingsButton* settings = spa->settings();
    EXPECT_TRUE(settings->getNextMenu()->isVisible());
    EXPECT_EQ(effects("mfx/btn.mp3"), taps + 1) << "the next button is pressed";
    h.advance(0.4);
    EXPECT_EQ(spa->pages().current(), 7);
    EXPECT_FALSE(spa->isTouchEnabled());
    // With the 0.4 seconds before it this makes 1.5 seconds since the page change, enough for the
    // press to have led to the next screen where the route exists.
    h.advance(1.1);
    // The next button leads to the makeup screen once the game has one.
    EXPECT_EQ(h.screenName(), h.routes().has("MakeupScene") ? "MakeupScene" : "SpaScene");
}

// Uses one item of each sort: the removable one has its canvas hidden when the page is left, and
// the maskable one has its picture faded to 0, after which it counts as rubbed.
TEST_F(SpaPagesTest, LeavingAPageFadesItsMasksAndHidesWhatWasRubbedOff) {
    SpaItem* dirt = item("Dirt");
    SpaItem* bubbles = item("Bubbles");
    ASSERT_TRUE(dirt && bubbles);
    ASSERT_TRUE(dirt->getRemovable());
    ASSERT_TRUE(bubbles->getMaskable());
    pickAndLift(SpaTool::kBubbles);
    move(faceOnScreen({90, 150}));
    up(faceOnScreen({90, 150}));
    h.advance(0.5);
    // The starting value for the fade: without it, an opacity of 0 after the page change could not
    // be told from bubbles that never showed.
    EXPECT_EQ(bubbles->itemPicture()->opacity(), 255);
    spa->showNextPage();
    h.advance(0.2);
    EXPECT_FALSE(dirt->baseCanvas()->isVisible());
    EXPECT_TRUE(bubbles->isRubbed()) << "faded to nothing";
    EXPECT_EQ(bubbles->itemPicture()->opacity(), 0);
    // Maskable items of later pages must keep full opacity, or their masks could not be seen when
    // their own page is reached.
    for (SpaItem* later : items())
        if (later->getPageNum() > 1 && later->getMaskable()) {
            EXPECT_EQ(later->itemPicture()->opacity(), 255);
        }
}

} // namespace
} // namespace game::testing
