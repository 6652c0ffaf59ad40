// The spa's tools under the finger: picking, lifting, going home, and the treatments that the
// pimple remover, the tweezers, the nose strip and the steamer give.

#include "tests/game/spa/SpaSceneFixture.h"

#include "engine/particles/ParticleSystem.h"

#include <map>

namespace game::testing {
namespace {

// The tint of a tool that is touched but not lifted. It goes back to kWhite when the tool lifts
// off the bar or the finger lets go.
constexpr engine::Color3B kGrey{128, 128, 128};
constexpr engine::Color3B kWhite = engine::Color3B::white();
// Where the pimple remover's and the tweezers' hit rectangle sits from the finger, in the face.
constexpr Vec2 kRemoverOffset{-50, 78};
constexpr Vec2 kTweezersOffset{-60, 55};

using SpaToolsTest = SpaSceneTest;

// One tool to tap. The page has to be turned to before the tag is looked up.
struct TapCase {
    int page;
    int tag;
};

// All six cases run in one scene, so each tool has to be home again before the next page is turned
// to. The finger goes up where it came down, so no tool is lifted here.
TEST_F(SpaToolsTest, ATapGreysAToolThenBrightensItAndSendsItHomeWithItsShadowAndNoSound) {
    const TapCase cases[] = {{1, 1}, {1, 2}, {2, 8}, {4, 3}, {5, 12}, {6, 11}};
    for (const TapCase& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + ", tag " + std::to_string(c.tag));
        goToPage(c.page);
        Sprite* t = tool(c.tag);
        ASSERT_NE(t, nullptr);
        ASSERT_NE(shadowOf(c.tag), nullptr);
        const Vec2 home = t->position();
        // Counted after the page turn, so that only sounds made by the tap itself can change it.
        const int soundsBefore = allEffects();

        down(onScreen(t));
        EXPECT_EQ(spa->heldTool().tool(), t);
        EXPECT_TRUE(spa->heldTool().isHeld());
        EXPECT_TRUE(t->color() == kGrey);
        EXPECT_EQ(t->opacity(), 220);
        EXPECT_FALSE(shadowOf(c.tag)->isVisible());

        up(onScreen(t));
        EXPECT_TRUE(t->color() == kWhite);
        EXPECT_EQ(t->opacity(), 255);
        // 0.4 seconds are 24 frames, enough for the tool to get home. The tint is checked before
        // this wait because it clears at release; the place, the shadow and the forgotten held
        // tool are checked after it.
        h.advance(0.4);
        EXPECT_TRUE(near(t->position(), home));
        EXPECT_FLOAT_EQ(t->rotation(), 0);
        EXPECT_TRUE(shadowOf(c.tag)->isVisible());
        EXPECT_EQ(spa->heldTool().tool(), nullptr);
        EXPECT_FALSE(spa->heldTool().isHeld());
        EXPECT_TRUE(spa->isTouchEnabled());
        EXPECT_EQ(allEffects(), soundsBefore) << "a tap plays nothing";
    }
}

// The shower's head stands above the bar, so a touch there starts no swipe and its first move
// drives the tool at once.
TEST_F(SpaToolsTest, OnlyAFirstMoveAboveSeventyPointsLiftsTheToolWithItsEffects) {
    // The height of the first move, and whether that move should lift the tool. 70 and 71 sit on
    // either side of the limit, which shows that exactly 70 is still too low.
    struct Case {
        float firstMoveY;
        bool lifted;
    };
    for (const Case& c : {Case{70, false}, Case{71, true}}) {
        SCOPED_TRACE("first move at y " + std::to_string(int(c.firstMoveY)));
        Sprite* shower = tool(SpaTool::kShower);
        const Vec2 grip{onScreen(shower).x + 20, 150};
        // A bounding box is in the coordinates of the node's parent, so the touch point is taken
        // into the page first. If the grip missed the tool, the rest of the case would prove
        // nothing.
        ASSERT_TRUE(shower->boundingBox().containsPoint(spa->pages().currentPage()->convertToNodeSpace(grip)));
        const int picks = effects("mfx/itempick.mp3");
        const int loops = effects("mfx/shower.mp3");

        down(grip);
        move({grip.x, c.firstMoveY});
        // The second move goes to the same high place in both cases, so only the first one can
        // make the difference. The case that starts at 70 shows that a later move, however high,
        // does not make up for a low first one.
        move({300, 500});
        EXPECT_EQ(effects("mfx/itempick.mp3") - picks, c.lifted ? 1 : 0);
        EXPECT_EQ(effects("mfx/shower.mp3") - loops, c.lifted ? 1 : 0);
        EXPECT_EQ(h.findByName("heldParticles") != nullptr, c.lifted);
        EXPECT_EQ(eyesClosed(), c.lifted);
        EXPECT_EQ(shower->texturePath(), c.lifted ? "SpaScene/shower2.png" : "SpaScene/shower.png");
        // A tool that follows the finger without having been lifted keeps the touch tint and its
        // plain picture.
        EXPECT_TRUE(shower->color() == (c.lifted ? kWhite : kGrey));
        EXPECT_TRUE(near(shower->position(), spa->pages().currentPage()->convertToNodeSpace({300, 500})))
            << "the tool follows the finger either way";

        // Counted just before the release, so the difference is what letting go stops: the
        // shower's loop if it was started, and nothing otherwise.
        const int stops = h.countSounds("stopEffect");
        up({300, 500});
        EXPECT_EQ(h.countSounds("stopEffect") - stops, c.lifted ? 1 : 0);
        EXPECT_EQ(h.findByName("heldParticles"), nullptr);
        EXPECT_FALSE(eyesClosed());
        EXPECT_EQ(shower->texturePath(), "SpaScene/shower.png");
        // The next case works out its grip from the shower's position, so the tool must be back on
        // the bar by then.
        h.advance(0.5);
    }
    // This is the total over both cases: 0 from the first and 1 from the second.
    EXPECT_EQ(h.countSounds("stopEffect"), 1) << "the one looping sound stops when the finger lifts";
}

// A move pops at most one pimple even where several lie under the rectangle, and a popped one no
// longer counts as a target although its sprite is still in the scene. The praise comes with the
// third pop and is not repeated.
TEST_F(SpaToolsTest, ThePimpleRemoverPopsOnePimpleAMoveAndTheLastOneIsPraised) {
    goToPage(2);
    const std::vector<Sprite*> pimples = allNamed("pimple");
    ASSERT_EQ(pimples.size(), 3u);
    // Two pimples on one spot, the third apart.
    pimples[0]->setPosition(230, 165);
    pimples[1]->setPosition(230, 165);
    pimples[2]->setPosition(65, 140);
    // Lifting moves the tool as well, and any move may pop a pimple. The count is therefore
    // checked to be 0 before the real moves start.
    pickAndLift(SpaTool::kPimpleRemover);
    ASSERT_NE(named("removerRect"), nullptr);
    ASSERT_EQ(effects("mfx/pimplepop.mp3"), 0) << "the lift passed no pimple";

    // Aims the rectangle 5 points to the right of the two pimples, which is still within reach of
    // both.
    const Vec2 onTheTwo = fingerFor({235, 165}, kRemoverOffset);
    move(onTheTwo);
    EXPECT_EQ(effects("mfx/pimplepop.mp3"), 1);
    move(onTheTwo);
    EXPECT_EQ(effects("mfx/pimplepop.mp3"), 2) << "the second of the two, not the popped one again";
    // Both pimples here are popped by now, so a third move on the same spot adds nothing. The
    // praise waits too, as the pimple at (65, 140) is left.
    move(onTheTwo);
    EXPECT_EQ(effects("mfx/pimplepop.mp3"), 2);
    EXPECT_EQ(effects("Voice overs/Spa/pimples.mp3"), 0);

    const Vec2 onTheLast = fingerFor({70, 140}, kRemoverOffset);
    move(onTheLast);
    // A second move over the last pimple, to show that neither its pop nor the praise is played
    // twice.
    move(onTheLast);
    EXPECT_EQ(effects("mfx/pimplepop.mp3"), 3);
    EXPECT_EQ(effects("Voice overs/Spa/pimples.mp3"), 1);
    up(onTheLast);
    EXPECT_EQ(named("removerRect"), nullptr);

    // A popped pimple plays its two frames, fades and goes.
    EXPECT_EQ(allNamed("pimple").size(), 3u);
    // 1.2 seconds, or 72 frames. Up to here the popped sprites are still children of the face,
    // which is why the count above is 3.
    h.advance(0.6 + 0.5 + 0.1);
    EXPECT_TRUE(allNamed("pimple").empty());
}

// Follows two neighbouring hairs that the rectangle meets at once: the one added first is plucked
// first, and the other must not stir until the next move.
TEST_F(SpaToolsTest, TheTweezersPluckOneHairAMove) {
    goToPage(5);
    const std::vector<Sprite*> hairs = allNamed("eyebrowHair");
    ASSERT_EQ(hairs.size(), 10u);
    // The first two of the hair places, in the order they were added.
    Ref<Sprite> first(hairs[0]);
    // Held by Ref, like the first: a plucked hair leaves its parent at the end of its fall, and
    // the test still reads the first one after that.
    Ref<Sprite> second(hairs[1]);
    const Vec2 firstAt = first->position(), secondAt = second->position();
    pickAndLift(SpaTool::kTweezers);
    ASSERT_EQ(effects("mfx/tweezers.mp3"), 0);

    // Between the first two hair places, where the rectangle meets both hairs.
    const Vec2 between = fingerFor({141, 260}, kTweezersOffset);
    ASSERT_TRUE(named("removerRect") != nullptr);
    move(between);
    // The rectangle reaches the second hair too, so when only one is plucked, it is the rule of
    // one hair a move that spares the other, not the distance.
    ASSERT_TRUE(named("removerRect")->boundingBox().intersectsRect(second->boundingBox()));
    EXPECT_EQ(effects("mfx/tweezers.mp3"), 1);
    // Gives the fall another frame to show in the hair's position. The hair that was not plucked
    // must stay at exactly its old height.
    h.step();
    EXPECT_LT(first->position().y, firstAt.y) << "the first hair goes first";
    EXPECT_FLOAT_EQ(second->position().y, secondAt.y);
    move(between);
    EXPECT_EQ(effects("mfx/tweezers.mp3"), 2);
    h.step();
    EXPECT_LT(second->position().y, secondAt.y);
    move(between);
    EXPECT_EQ(effects("mfx/tweezers.mp3"), 2) << "nothing left to pluck there";
    up(between);

    // A plucked hair falls, turning, and fades out.
    h.advance(1.5);
    EXPECT_LT(first->position().y, firstAt.y - 150);
    EXPECT_NE(first->rotation(), 0);
    EXPECT_EQ(first->parent(), nullptr);
}

// Each move over the nose takes 3 off the opacity: 5 becomes 2, and the next move stops at 0
// instead of going below it. The sprite stays in the scene at 0.
TEST_F(SpaToolsTest, BlackheadsUnderThePimpleRemoverGoFromFiveToTwoToNothing) {
    goToPage(2);
    for (Sprite* p : allNamed("pimple"))
        p->setPosition(300, 400); // out of the way
    pickAndLift(SpaTool::kPimpleRemover);
    Sprite* blackheads = named("blackheads");
    ASSERT_NE(blackheads, nullptr);
    // Set after the lift, so that the moves made while lifting cannot change the value the test
    // starts from.
    blackheads->setOpacity(5);
    const Vec2 onTheNose = fingerFor(blackheads->position(), kRemoverOffset);
    move(onTheNose);
    EXPECT_EQ(blackheads->opacity(), 2);
    move(onTheNose);
    EXPECT_EQ(blackheads->opacity(), 0);
    move(onTheNose);
    EXPECT_EQ(blackheads->opacity(), 0);
    EXPECT_EQ(named("blackheads"), blackheads) << "faded, not gone";
    up(onTheNose);
}

// Follows the strip through its whole life: laid by a move, it uses up its tool and shuts the bar;
// the hand then points at it; a touch peels it, and once it is gone the bar takes touches again.
// The steps depend on each other and on the time passed in between.
TEST_F(SpaToolsTest, TheNoseStripRefusesTheBarUntilItIsPeeledWithItsSounds) {
    goToPage(2);
    Sprite* stripTool = tool(SpaTool::kNoseStrip);
    // Read now, because laying the strip removes the blackheads and there would be no node left to
    // ask.
    const Vec2 nose = named("blackheads")->position();
    pickAndLift(SpaTool::kNoseStrip);
    EXPECT_EQ(effects("Voice overs/Spa/blackhead.mp3"), 1);

    // Five points below the nose is near enough: the strip is laid by this move, while the finger
    // is still down, and it settles at the blackheads' own position.
    move(faceOnScreen({nose.x, nose.y - 5}));
    Sprite* strip = named("strip");
    EXPECT_TRUE(strip->isVisible());
    EXPECT_TRUE(near(strip->position(), nose)) << "laid where the blackheads were";
    EXPECT_EQ(named("blackheads"), nullptr);
    EXPECT_FALSE(stripTool->isVisible()) << "used up";
    EXPECT_EQ(spa->heldTool().tool(), nullptr);
    EXPECT_FALSE(spa->heldTool().isHeld());
    // The finger comes up when no tool is held any more. This must not bring the used tool or its
    // shadow back.
    up(faceOnScreen(nose));
    h.advance(0.2);
    EXPECT_FALSE(shadowOf(SpaTool::kNoseStrip)->isVisible()) << "the strip does not come back";

    // The bar refuses touches: neither a tool nor a swipe.
    Sprite* remover = tool(SpaTool::kPimpleRemover);
    down(onScreen(remover));
    EXPECT_EQ(spa->heldTool().tool(), nullptr);
    EXPECT_TRUE(remover->color() == kWhite);
    // A drag of 200 points to the left along the bar, which must not turn the page either.
    move({onScreen(remover).x - 200, onScreen(remover).y});
    up({onScreen(remover).x - 200, onScreen(remover).y});
    EXPECT_EQ(spa->pages().current(), 2);

    // The hand points at the strip a second after it is laid.
    Sprite* hand = named("helpHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->isVisible());
    // With the 0.2 seconds above and the few frames of the touches, this is still less than a
    // second after the strip was laid.
    h.advance(0.5);
    EXPECT_FALSE(hand->isVisible()) << "a second after the strip was laid, not before";
    int shownFrames = 0;
    // 90 frames are 1.5 seconds, so the count takes in the moment when the hand first appears.
    for (int frame = 0; frame < 90; ++frame) {
        h.step();
        if (hand->isVisible()) ++shownFrames;
    }
    EXPECT_GT(shownFrames, 20);
    EXPECT_LT(shownFrames, 80) << "it blinks";
    // Its anchor is the fingertip, and the fingertip is on the strip, the next thing to touch.
    EXPECT_TRUE(strip->boundingBox().containsPoint(face()->convertToNodeSpace(hand->position())))
        << "the hand points at the strip";
    EXPECT_FALSE(spa->guide().isShowing()) << "the guide hand leaves the strip to it";

    const int applied = effects("mfx/itemapply.mp3");
    const int later = effects("Voice overs/10.mp3");
    // The touch itself peels the strip, before the finger lifts. The tag changes at once, and it
    // marks the strip as peeled.
    down(onScreen(strip));
    EXPECT_EQ(effects("mfx/itemapply.mp3"), applied + 1);
    EXPECT_EQ(strip->tag(), SpaScene::kPeeledStripTag);
    EXPECT_EQ(named("helpHand"), nullptr);
    up(onScreen(strip));
    h.advance(0.3);
    EXPECT_EQ(effects("Voice overs/10.mp3"), later + 1);
    down(onScreen(strip));
    up(onScreen(strip));
    EXPECT_EQ(effects("mfx/itemapply.mp3"), applied + 1) << "a peeled strip is not peeled again";
    // 1.65 seconds, after which the peeled strip is hidden and the bar is open again.
    h.advance(0.9 + 0.75);
    EXPECT_FALSE(strip->isVisible());

    // Touches are taken again.
    down(onScreen(remover));
    EXPECT_EQ(spa->heldTool().tool(), remover);
    up(onScreen(remover));
}

// The steamer needs only a tap: it goes under the chin by itself, steams while the layer refuses
// touches, and then returns to a resting place that is not where it started.
TEST_F(SpaToolsTest, TheSteamerSteamsFiveSecondsWithTouchesRefusedAndComesBackToItsRestingPlace) {
    goToPage(2);
    Sprite* steamer = tool(SpaTool::kSteamer);
    const Vec2 firstHome = steamer->position();
    // If the two places were the same, the check at the end could not tell the resting place from
    // the first home.
    ASSERT_FALSE(near(firstHome, {150, 84}));
    h.tapNode(steamer);
    // The steamer's centre is taken through the window into the face's coordinates, since the tool
    // and the face have different parents.
    EXPECT_TRUE(near(face()->convertToNodeSpace(steamer->convertToWorldSpace(
                         {steamer->contentSize().width / 2, steamer->contentSize().height / 2})),
                     {172, -60}, 0.05f))
        << "under the chin";
    EXPECT_NE(steamer->childByTag(SpaScene::kSteamTag), nullptr);
    EXPECT_EQ(effects("mfx/steam.mp3"), 1);
    EXPECT_TRUE(eyesClosed());
    EXPECT_FALSE(spa->isTouchEnabled());

    Sprite* remover = tool(SpaTool::kPimpleRemover);
    h.advance(2.0);
    down(onScreen(remover));
    EXPECT_EQ(spa->heldTool().tool(), nullptr) << "refused while it steams";
    EXPECT_TRUE(remover->color() == kWhite);
    up(onScreen(remover));
    EXPECT_TRUE(eyesClosed());

    h.advance(1.2);
    for (Sprite* p : allNamed("pimple"))
        EXPECT_EQ(p->opacity(), 255) << "the steam brings them out";

    // 2.0 and 1.2 seconds have been spent already, hence the 3.2. The 0.6 lets the steamer get
    // back after the steam ends: with a steam time of 5, this waits 2.4 seconds.
    h.advance(SpaScene::kSteamTime - 3.2 + 0.6);
    EXPECT_EQ(steamer->childByTag(SpaScene::kSteamTag), nullptr);
    EXPECT_EQ(h.countSounds("stopEffect"), 1);
    EXPECT_TRUE(near(steamer->position(), {150, 84}));
    EXPECT_FALSE(eyesClosed());
    EXPECT_TRUE(spa->isTouchEnabled());
    down(onScreen(remover));
    EXPECT_EQ(spa->heldTool().tool(), remover);
    up(onScreen(remover));
}

TEST_F(SpaToolsTest, AHintMakesItsToolHopAndIsNotPickedUp) {
    goToPage(3);
    Sprite* basket = tool(SpaTool::kFruitTool);
    // A hint carries its tool's tag plus a fixed offset, so the two are found separately on the
    // same page.
    Sprite* hint = tool(SpaTool::kFruitTool + SpaTool::kHintTagOffset);
    ASSERT_NE(hint, nullptr);
    const Vec2 rest = basket->position();
    down(onScreen(hint));
    EXPECT_EQ(spa->heldTool().tool(), nullptr);
    EXPECT_FALSE(spa->heldTool().isHeld());
    // Nine frames, which catches the tool in mid-hop. The later 0.3 seconds let it land where it
    // stood.
    h.advance(0.15);
    EXPECT_GT(basket->position().y, rest.y + 5) << "in the air";
    up(onScreen(hint));
    h.advance(0.3);
    EXPECT_TRUE(near(basket->position(), rest));
}

TEST_F(SpaToolsTest, WashingToolsRubEveryItemOfTheirCodeAndAppliersPaintTheirOwnItem) {
    // What one tool should do to the face in a single move. An empty list or name means that it
    // rubs or paints nothing.
    struct Case {
        int page;
        int tag;
        std::vector<std::string> rubbed; // names of the spa items in the erase list
        std::string painted;
    };
    const Case cases[] = {
        {1, SpaTool::kBubbles, {}, "Bubbles"},
        {1, SpaTool::kShower, {"Dirt", "Bubbles"}, ""},
        {4, 3, {}, "Clay Mask"},
        {4, 5, {}, "Rose Mask"},
        {4, SpaTool::kShowerForMasks, {"Clay Mask", "Rose Mask"}, ""},
        {6, 10, {}, "Cream"},
        {6, SpaTool::kMassager, {"Cream"}, ""},
        {6, SpaTool::kSparkleTool, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tag " + std::to_string(c.tag));
        goToPage(c.page);
        struct Was {
            bool painted, rubbed;
        };
        // The cases share one scene, so an item may already be marked by an earlier tool. Only a
        // flag that was clear here and is set after the move counts for this case.
        std::map<std::string, Was> before;
        for (SpaItem* i : items())
            before[i->getName()] = {i->isPainted(), i->isRubbed()};
        pickAndLift(c.tag);
        move(faceOnScreen({186, 200}));
        std::vector<std::string> rubbed;
        std::string painted;
        // In the data file's order, as the tool takes them.
        for (const char* name : {"Dirt", "Bubbles", "Clay Mask", "Rose Mask", "Cream"}) {
            SpaItem* i = item(name);
            ASSERT_NE(i, nullptr) << name;
            if (i->isRubbed() && !before[name].rubbed) rubbed.push_back(name);
            if (i->isPainted() && !before[name].painted) painted = name;
        }
        // Vectors compare in order, so the names in a case must stand in the order of the loop
        // above.
        EXPECT_EQ(rubbed, c.rubbed);
        EXPECT_EQ(painted, c.painted);
        up({300, 300});
        h.advance(0.5);
    }
}

// Lifting the massager starts the device's vibration and letting go must stop it, with one message
// each.
TEST_F(SpaToolsTest, TheMassagerVibratesTurnsOverAndComesBackUpright) {
    goToPage(6);
    Sprite* massager = tool(SpaTool::kMassager);
    pickAndLift(SpaTool::kMassager);
    EXPECT_EQ(h.countMessages("vibrateDevice"), 1);
    EXPECT_TRUE(massager->isFlippedY());
    EXPECT_FLOAT_EQ(massager->rotation(), 70);
    EXPECT_EQ(effects("mfx/massager.mp3"), 1);
    h.advance(0.6);
    EXPECT_EQ(effects("Voice overs/5.mp3"), 1);
    up({300, 300});
    EXPECT_EQ(h.countMessages("stopVibration"), 1);
    // The flip is undone at release, but the turn of 70 degrees is checked only after 0.4 seconds,
    // when the tool is back.
    EXPECT_FALSE(massager->isFlippedY());
    h.advance(0.4);
    EXPECT_FLOAT_EQ(massager->rotation(), 0);
}

} // namespace
} // namespace game::testing
