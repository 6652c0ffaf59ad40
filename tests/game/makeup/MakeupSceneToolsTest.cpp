// The hand on the makeup screen: taking appliers, bottles and erasers off the bar, painting,
// rubbing, letting go, and tools refused in the dress-up and final stages.

#include "tests/game/makeup/MakeupSceneFixture.h"

#include "engine/scene/RenderTexture.h"
#include "engine/ui/TableView.h"
#include "engine/director/Director.h"
#include "game/makeup/MakeupEraser.h"

#include <algorithm>
#include <vector>

namespace game::testing {
namespace {

// The tint of a pressed applier until the finger leaves the bar; white is its normal colour.
constexpr engine::Color3B kGrey{128, 128, 128};
constexpr Vec2 kOnFace{300, 520};

// Pixels of a canvas with any coverage.
int covered(engine::RenderTexture* canvas) {
    // Any alpha above zero counts, so the faint soft rim of a stroke is included; each comparison
    // adds 0 or 1.
    engine::Image image = canvas->readPixels();
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) n += image.pixel(x, y).a > 0;
    return n;
}

// How far the farthest painted pixel of a canvas lies from a stroke through `path` (screen points),
// in the canvas's points.
float farthestPaintFrom(engine::RenderTexture* canvas, const std::vector<Vec2>& path) {
    std::vector<Vec2> stroke;
    for (Vec2 p : path) stroke.push_back(canvas->convertToNodeSpace(p));
    const engine::Image image = canvas->readPixels();
    // At 2 pixels per point this is 0.5, and the centre of pixel 3 lies at 3.5 * 0.5 = 1.75
    // points.
    const float perPixel = 1 / canvas->pixelsPerPoint();
    // A canvas without paint gives 0, which would pass an upper limit, so a caller has to check
    // separately that something was painted.
    float farthest = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (image.pixelFromBottom(x, y).a == 0) continue;
            const Vec2 q{(float(x) + 0.5f) * perPixel, (float(y) + 0.5f) * perPixel};
            // Starting from the first point lets a path of one point work; the path must not be
            // empty, since front() needs an element.
            float nearest = q.distance(stroke.front());
            for (size_t i = 1; i < stroke.size(); ++i) {
                const Vec2 a = stroke[i - 1], d = stroke[i] - a;
                // How far along the segment the nearest point lies, from 0 at its start to 1 at
                // its end. With a = (0, 0), d = (10, 0) and q = (13, 4) the raw value is 130 / 100
                // = 1.3, clamped to 1, so the distance is taken to (10, 0) and is 5. A repeated
                // point gives a segment without length, which would divide by zero, hence the 0.
                const float along = d.length() > 0 ? std::clamp(((q.x - a.x) * d.x + (q.y - a.y) * d.y) /
                                                                    (d.x * d.x + d.y * d.y), 0.0f, 1.0f)
                                                   : 0.0f;
                nearest = std::min(nearest, q.distance(a + d * along));
            }
            farthest = std::max(farthest, nearest);
        }
    return farthest;
}

// The middle of a canvas on screen.
Vec2 middleOf(engine::RenderTexture* canvas) {
    return canvas->parent()->convertToWorldSpace(canvas->position());
}

// The alpha of a canvas under a screen point.
int alphaUnder(engine::RenderTexture* canvas, Vec2 screenPoint) {
    // The sprite's coordinates are used as pixel indices with the fraction dropped: (12.7, 8.2)
    // reads pixel (12, 8). The point has to lie on the canvas.
    const Vec2 q = canvas->sprite()->convertToNodeSpace(screenPoint);
    return canvas->readPixels().pixelFromBottom(int(q.x), int(q.y)).a;
}

class MakeupToolsTest : public MakeupSceneTest {
protected:
    // The tests read canvases back, which takes a harness that really draws.
    MakeupToolsTest() : MakeupSceneTest(GameHarness::Options().withGl()) {}

    // Where the finger goes for an applier to paint at a screen point: the paint lands off the
    // finger by the item's mask and holding offsets.
    static Vec2 fingerFor(const MakeupItem* item, Vec2 paint) {
        // The y offset counts downwards while screen y counts upwards, hence the opposite signs:
        // with an offset of (10, 80), paint at (300, 500) needs the finger at (310, 420).
        const Vec2 offset = item->data().maskImageOffset + item->data().applierHoldingOffset;
        return {paint.x + offset.x, paint.y - offset.y};
    }
    // A stroke of the finger across the middle of the item's canvas, already holding its applier.
    // Gives the screen points painted at.
    std::vector<Vec2> strokeAcross(const MakeupItem* item, float halfWidth) {
        const Vec2 middle = middleOf(item->getRTexture());
        std::vector<Vec2> painted;
        // Twenty-one evenly spaced points from the left end to the right; a half width of 30 gives
        // steps of 3.
        for (int i = -10; i <= 10; ++i) {
            painted.push_back({middle.x + halfWidth * float(i) / 10, middle.y});
            move(fingerFor(item, painted.back()));
        }
        return painted;
    }
};

// The lipstick (page 2) is maskable and has no bottle.
TEST_F(MakeupToolsTest, AnApplierDraggedOutOfTheBarBrightensOnceWithOneSoundAndTheBarSpringsBackOnce) {
    goToPage(2);
    Node* applier = tool(105);
    const Vec2 home = applier->position();
    const Vec2 at = onScreen(applier);
    down(at);
    EXPECT_TRUE(near(applier->position(), home + Vec2(0, 20))) << "a painting applier is lifted";
    EXPECT_TRUE(applier->color() == kGrey);
    EXPECT_EQ(applier->opacity(), 220);
    EXPECT_EQ(applier->localZOrder(), MakeupScene::kHeldToolZ);
    EXPECT_EQ(effects("mfx/itempick.mp3"), 1) << "the item is chosen";
    const float pageX = screen->pages().strip()->position().x;
    move({at.x - 30, 40});
    EXPECT_NEAR(screen->pages().strip()->position().x, pageX - 30, 0.5f) << "inside the bar it swipes";
    EXPECT_TRUE(applier->color() == kGrey);
    // Only y changes, so the strip gets no further swipe; leaving the bar brightens the tool and
    // sounds the pick a second time.
    move({at.x - 30, 300});
    EXPECT_TRUE(applier->color() == engine::Color3B::white());
    EXPECT_EQ(applier->opacity(), 255);
    EXPECT_EQ(effects("mfx/itempick.mp3"), 2);
    const Vec2 lips = middleOf(item(105)->getRTexture());
    // Nine rounds of two steps make 18 frames, 0.3 s at 60 a second, while the strip springs back.
    // The wait below takes off that 0.3, so a spring restarted by a later move would still be
    // under way at the check.
    for (int i = 0; i < 9; ++i) {
        h.step(2);
        move(fingerFor(item(105), {lips.x - 20 + 5 * float(i), lips.y}));
    }
    EXPECT_EQ(effects("mfx/itempick.mp3"), 2) << "once";
    h.advance(PageBar::kSnapBack - 0.3 + 0.02);
    EXPECT_NEAR(screen->pages().strip()->position().x, pageX, 0.5f) << "sprung back once, not restarted";
    EXPECT_GT(covered(item(105)->getRTexture()), 0) << "and it painted";
    up({at.x, 300});
    h.advance(0.35);
    EXPECT_TRUE(near(applier->position(), home, 0.5f)) << "home again";
}

// The blush (page 3) is maskable with a bottle.
TEST_F(MakeupToolsTest, TheCurrentMaskableItemsApplierKeepsTheSideBarItsBottleTogglesIt) {
    goToPage(3);
    tapAt(onScreen(tool(106)));
    h.advance(kSideBarSlid);
    ASSERT_TRUE(screen->sideBar().isShown());
    ASSERT_EQ(screen->itemList().currentItem(), item(106));
    struct Step {
        int tag;
        bool shownAfter;
    };
    // The side bar starts open. Tapping the applier leaves it as it is, open or shut; the bottle
    // flips it, first closing it and then opening it again.
    for (Step s : {Step{106, true}, Step{206, false}, Step{106, false}, Step{206, true}}) {
        SCOPED_TRACE(s.tag);
        h.advance(0.4); // the applier is home
        tapAt(onScreen(tool(s.tag)));
        h.advance(kSideBarSlid);
        EXPECT_EQ(screen->sideBar().isShown(), s.shownAfter);
    }
}

TEST_F(MakeupToolsTest, DraggingFromABottlePaintsWithItsItemsApplierUnderTheFinger) {
    goToPage(3);
    MakeupItem* blush = item(106);
    ASSERT_EQ(covered(blush->getRTexture()), 0);
    const Vec2 bottle = onScreen(tool(206));
    down(bottle);
    const Vec2 offBar{bottle.x, 300};
    move(offBar);
    engine::RenderTexture* paint = blush->getRTexture();
    std::vector<Vec2> path = strokeAcross(blush, paint->contentSize().width * 0.5f);
    EXPECT_GT(covered(paint), 0);
    const Vec2 offset = blush->data().maskImageOffset + blush->data().applierHoldingOffset;
    // The reverse of fingerFor: where the paint would land with the finger at offBar. It heads the
    // path because the stroke's first segment runs from there to the canvas's edge and may leave
    // paint too.
    path.insert(path.begin(), {offBar.x - offset.x, offBar.y + offset.y});
    // Half the soft rim lies past the radius, and the rim's last pixel may just show.
    const float r = float(blush->data().maskSize);
    EXPECT_LE(farthestPaintFrom(paint, path), r + 1.5f) << "paint where the finger went, and nowhere else";
    ASSERT_NE(blush->getShadow(), nullptr);
    EXPECT_FALSE(blush->getShadow()->isVisible()) << "the applier's shadow hides while it is away";
    up({kOnFace.x + 40, kOnFace.y});
    h.advance(0.4);
    EXPECT_TRUE(blush->getShadow()->isVisible());
}

// The mascara (page 5) is plain: its applier stays on the bar whatever the finger does.
TEST_F(MakeupToolsTest, APlainItemsApplierIsNeverLiftedOrMovedAndKeepsItsShadow) {
    goToPage(5);
    Node* applier = tool(110);
    const Vec2 home = applier->position();
    const Vec2 at = onScreen(applier);
    down(at);
    EXPECT_TRUE(near(applier->position(), home));
    move({at.x, 300});
    move(kOnFace);
    EXPECT_TRUE(near(applier->position(), home));
    up(kOnFace);
    h.advance(0.5);
    EXPECT_TRUE(near(applier->position(), home));
    EXPECT_TRUE(screen->sideBar().isShown()) << "touching it opened its side bar";
    ASSERT_NE(item(110)->getShadow(), nullptr);
    EXPECT_TRUE(item(110)->getShadow()->isVisible());
}

// The heart glasses (page 5) have no variants: each tap on the applier switches them on or off.
TEST_F(MakeupToolsTest, TheTwoStateItemWithoutVariantsTogglesOnEveryTapOfItsApplier) {
    goToPage(5);
    ASSERT_EQ(item(108)->getSubItemsCount(), 0);
    // This first tap only makes the item current. The sound counts at the end include it, yet they
    // are used up by the three taps that follow: two on, one off.
    tapAt(onScreen(tool(108)));
    EXPECT_EQ(screen->itemList().currentItem(), item(108));
    EXPECT_FALSE(screen->sideBar().isShown());
    for (int expected : {2, 1, 2}) {
        tapAt(onScreen(tool(108)));
        h.advance(0.1);
        EXPECT_EQ(item(108)->getSelectedSubItemNum(), expected);
    }
    EXPECT_EQ(effects("mfx/gem.mp3"), 2);
    EXPECT_EQ(effects("mfx/undo.mp3"), 1);
}

// The cotton pad (page 2) rubs the lipstick.
TEST_F(MakeupToolsTest, AnEraserRubsItsCategoryFliesHomeAndEmptiesTheEraseList) {
    goToPage(2);
    MakeupItem* lipstick = item(105);
    down(onScreen(tool(105)));
    strokeAcross(lipstick, 30);
    up(kOnFace);
    h.advance(0.4);
    const int painted = covered(lipstick->getRTexture());
    ASSERT_GT(painted, 0);

    auto* eraser = dynamic_cast<MakeupEraser*>(tool(MakeupEraser::kTag));
    ASSERT_NE(eraser, nullptr);
    const Vec2 home = eraser->position();
    // Pressing the eraser is what moves the lipstick's paint from its live canvas to its base
    // canvas, so from here on the base canvas is the one measured.
    down(onScreen(eraser));
    EXPECT_TRUE(near(eraser->position(), home + Vec2(0, 10)));
    EXPECT_EQ(eraser->localZOrder(), MakeupScene::kHeldToolZ);
    ASSERT_EQ(screen->erasers().eraseList().size(), 1u);
    EXPECT_EQ(covered(lipstick->getRTexture()), 0) << "the paint is committed for the eraser";
    const int committed = covered(lipstick->baseCanvas());
    EXPECT_GT(committed, 0);
    const Vec2 paintAt = middleOf(lipstick->baseCanvas());
    move({paintAt.x, 300});
    move(paintAt);
    EXPECT_TRUE(near(eraser->parent()->convertToWorldSpace(eraser->position()), paintAt, 0.5f)) << "under the finger";
    EXPECT_EQ(alphaUnder(lipstick->baseCanvas(), paintAt), 0) << "rubbed off";
    EXPECT_LT(covered(lipstick->baseCanvas()), committed);
    up(paintAt);
    EXPECT_TRUE(screen->erasers().eraseList().empty());
    // The flight home runs at 1500 points a second, so the wait depends on the distance: 600
    // points take 0.4 s. It is measured right at the release, before the harness advances again.
    const float seconds = std::hypot(eraser->position().x - home.x, eraser->position().y - home.y) / 1500;
    h.advance(seconds + 0.05);
    EXPECT_TRUE(near(eraser->position(), home, 0.5f));
    EXPECT_EQ(eraser->localZOrder(), MakeupScene::kHeldToolZ) << "it keeps its height";
}

TEST_F(MakeupToolsTest, ToolsAndSwipesAreIgnoredInDressupAndAfterTheFinalStage) {
    goToPage(2);
    // Read while the makeup bar is in place; the press in the dress-up stage aims at where the
    // applier was, not at where it may be by then.
    const Vec2 applier = onScreen(tool(105));
    screen->nextButtonClicked();
    h.advance(0.6);
    ASSERT_TRUE(screen->isInDressup());
    down(applier);
    strokeAcross(item(105), 30);
    up(kOnFace);
    EXPECT_EQ(covered(item(105)->getRTexture()), 0);

    screen->nextButtonClicked();
    h.advance(0.55);
    EXPECT_TRUE(screen->isInFinal());
    EXPECT_EQ(h.store().getString(keys::kScene), "FinalScene");
    h.advance(1.0);
    // The final stage opened another scene on top; popping it returns to the makeup screen kept
    // underneath.
    h.director().popScene();
    h.advance(0.1);
    ASSERT_TRUE(screen->isTouchEnabled()) << "back from the jigsaw";
    screen->showMakeupScreen();
    h.advance(0.6);
    // Taken after the return, so the closing checks see only what the swipe and the press on the
    // applier would change.
    const float stripX = screen->pages().strip()->position().x;
    const int picks = effects("mfx/itempick.mp3");
    down({320, 20});
    move({200, 20});
    up({200, 20});
    ASSERT_EQ(screen->pages().current(), 1) << "the settings menu's way back shows the page before";
    Node* face = tool(101);
    down(onScreen(face));
    move(kOnFace);
    up(kOnFace);
    h.advance(0.4);
    EXPECT_EQ(effects("mfx/itempick.mp3"), picks);
    EXPECT_FALSE(screen->sideBar().isShown());
    EXPECT_TRUE(face->color() == engine::Color3B::white()) << "not even dimmed";
    EXPECT_NEAR(screen->pages().strip()->position().x, stripX, 0.5f);
}

} // namespace
} // namespace game::testing
