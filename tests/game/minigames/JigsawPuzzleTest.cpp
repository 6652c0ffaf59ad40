// The jigsaw puzzle through the game harness: the opening, the shuffle, picking, dragging, the gap in
// the bar, drops, completion, the skip button, cancelled touches and the dialog layer.

#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/MenuItem.h"
#include "engine/store/KeyValueStore.h"
#include "game/shell/DialogHelper.h"
#include "game/shell/StoreKeys.h"
#include "tests/game/minigames/JigsawTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace {

using engine::Sprite;
using engine::Vec2;
using game::JigsawPuzzle;
using game::MultiRes;
using jigsaw_test::JigsawHarness;

// Sounds start on frame boundaries, so the timing checks allow one and a half frames, 0.025 s,
// around the due time.
constexpr float kFrame = 1.0f / 60.0f;

// A failure is reported at these lines and not at the caller's, so in a loop a SCOPED_TRACE is
// what tells which item was off.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Every sound effect with the game time it started at.
struct SoundLog {
    // The observer holds this object's address, so the log has to stay where it was built while
    // sounds can play. It hears just the sounds that start after its construction.
    explicit SoundLog(test::GameHarness& h) {
        h.sound().setObserver([this, &h](const engine::SoundCall& call) {
            if (call.op == "playEffect") played.emplace_back(h.director().totalTime(), call.file);
        });
    }
    std::vector<double> timesOf(const std::string& file) const {
        std::vector<double> out;
        for (const auto& [time, name] : played)
            if (name == file) out.push_back(time);
        return out;
    }
    int count(const std::string& file) const { return int(timesOf(file).size()); }
    std::vector<std::pair<double, std::string>> played;
};

// The x positions of the bar's slots after the opening: the first at W/4 - w0/2, then each
// piece's box width + 30 further.
std::vector<float> expectedSlots(const std::vector<Sprite*>& pieces, float barWidth) {
    // Needs at least one piece, in bar order, because the first slot is worked out from the front
    // piece's width.
    std::vector<float> slots;
    float x = barWidth / 4 - pieces.front()->boundingBox().size.width / 2;
    for (Sprite* piece : pieces) {
        // The fraction is dropped at each slot and the next one builds on the truncated value, so
        // the losses add up. With a 640 wide bar and boxes 100.6 wide, x starts at 160 - 50.3 =
        // 109.7 and gives 109; then 100.6 + 30 + 109 = 239.6 gives 239, where truncating just once
        // at the end would give 240.
        float whole = std::trunc(x);
        slots.push_back(whole);
        x = piece->boundingBox().size.width + 30 + whole;
    }
    return slots;
}

TEST(JigsawOpening, ShufflesWithOneDrawAPieceAndLaysTheRowBeyondTheBar) {
    for (uint32_t seed : {1u, 7u, 2024u}) {
        JigsawHarness j(test::GameHarness::Options().withSeed(seed));
        j.open();
        std::vector<Sprite*> pieces = j.barPieces();
        ASSERT_EQ(pieces.size(), 9u);
        // Running offset of the waiting row, before the 700 that puts it beyond the bar. With
        // boxes 100.6 wide the first piece waits at 730; then trunc(100.6 + 30 + 30) = 160 puts
        // the second at 860.
        float e = 30;
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i]->tag(), j.expectedOrder[i]) << "seed " << seed << " piece " << i;
            EXPECT_EQ(pieces[i]->texturePath(), "Jigsaw/" + std::to_string(j.expectedOrder[i]) + ".png");
            EXPECT_FLOAT_EQ(pieces[i]->scale(), JigsawPuzzle::kBarPieceScale);
            expectNear(pieces[i]->position(), {e + 700, 88});
            e = std::trunc(pieces[i]->boundingBox().size.width + 30 + e);
        }
    }
}

TEST(JigsawOpening, BoardFliesInTurningBarSlidesUpPiecesComeWithTheirSoundsAndTheTitleFollows) {
    JigsawHarness j;
    // The log must be listening before open(), which already plays a sound. Its times are total
    // game time, so the start taken after open() is subtracted further down.
    SoundLog sounds(j.h);
    JigsawPuzzle* p = j.open();
    double start = j.h.time();
    EXPECT_EQ(j.h.countSounds("playEffect", "mfx/jigsawplacing.mp3"), 1);

    engine::Sprite* board = p->getBoard();
    // The tolerances leave room for motion that has already begun. The board covers 227 points
    // across in 0.8 s, about 4.7 a frame on average, so 12 points is roughly two frames of flight.
    EXPECT_NEAR(board->scale(), MultiRes::getMultiResAvg(0.3f), 0.02);
    expectNear(board->position(), {547, 253}, 12);
    expectNear(p->getBar()->position(), {320, -350});

    j.h.advance(0.8);
    expectNear(board->position(), {320, 500});
    EXPECT_FLOAT_EQ(board->scale(), MultiRes::getMultiResMin(1));
    // A board that did not turn at all would also leave 0 here, which the next check rules out. A
    // turn ending just short of 720 would leave nearly 360 and fail.
    EXPECT_NEAR(std::fmod(board->rotation(), 360.0f), 0, 0.01);
    EXPECT_NE(board->rotation(), 0) << "two whole turns";

    j.h.advance(0.8);
    expectNear(p->getBar()->position(), {320, 0});

    j.h.advance(3.4);  // 5 s in: every piece has sprung into its slot
    std::vector<Sprite*> pieces = j.barPieces();
    std::vector<float> slots = expectedSlots(pieces, p->getBar()->contentSize().width);
    for (size_t i = 0; i < pieces.size(); ++i) expectNear(pieces[i]->position(), {slots[i], 88});

    // The times, from the moment the puzzle is on stage.
    auto at = [&](const std::string& file) {
        std::vector<double> times = sounds.timesOf(file);
        for (double& t : times) t -= start;
        return times;
    };
    std::vector<double> bar = at("mfx/puzzlebarcomingin.mp3");
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_NEAR(bar[0], 0.8, kFrame * 1.5);
    std::vector<double> coming = at("mfx/piececoming.mp3");
    ASSERT_EQ(coming.size(), 4u) << "only the first four pieces sound";
    // Due at 1.8, 2.1, 2.4 and 2.7 s: the first comes one second after the bar's own sound at 0.8
    // s.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(coming[i], 1.8 + 0.3 * double(i), kFrame * 1.5);
    EXPECT_EQ(j.h.bridge().messages().front().method, "showAdMobInterstitial");
}

TEST(JigsawOpening, TitleAtThreePointTwoAndTouchesOnlyOnceItHasGrownAndWaited) {
    JigsawHarness j;
    JigsawPuzzle* p = j.open();
    // 3.1 s and 3.3 s bracket the moment the title appears, 3.2 s.
    j.h.advance(3.1);
    EXPECT_EQ(j.h.findByTexture("Jigsaw/text.png"), nullptr);
    j.h.advance(0.2);
    engine::Sprite* title = j.h.findByTexture("Jigsaw/text.png");
    ASSERT_NE(title, nullptr);
    expectNear(title->position(), {320, 500});

    // A touch on a piece before the title has gone is refused, and so is all that follows it.
    j.h.advance(0.9);  // 4.2 s
    EXPECT_FALSE(p->isTouchEnabled());
    Vec2 front = j.pointOn(j.barPieces().front());
    j.h.touchDown(front.x, front.y);
    j.h.touchMove(320, 500);
    j.h.touchUp(320, 500);
    j.h.step(1);
    EXPECT_EQ(p->getDraggedPiece(), nullptr);
    EXPECT_EQ(j.h.countSounds("playEffect", "mfx/itempick.mp3"), 0);

    // Touches were still off at 4.2 s and are on at 4.45 s, so the switch falls between the two,
    // and by then the title has left the scene.
    j.h.advance(0.25);  // 4.45 s
    EXPECT_TRUE(p->isTouchEnabled());
    EXPECT_EQ(j.h.findByTexture("Jigsaw/text.png"), nullptr) << "the title removes itself";
}

TEST(JigsawOpening, SendsOneInterstitialWithTwoAndKeepsADialogLayerForTheBackKey) {
    JigsawHarness j;
    JigsawPuzzle* p = j.openReady();
    int interstitials = 0;
    for (const auto& m : j.h.bridge().messages()) {
        if (m.method != "showAdMobInterstitial") continue;
        ++interstitials;
        // A missing argument or one that is not an int throws here, which gtest reports as a
        // failure of this test.
        EXPECT_EQ(std::get<int>(m.args.at("Ad Num")), 2);
    }
    EXPECT_EQ(interstitials, 1);

    game::DialogHelper* dialogs = p->getDialogHelper();
    ASSERT_NE(dialogs, nullptr);
    EXPECT_EQ(dialogs->parent(), p);
    EXPECT_EQ(dialogs->localZOrder(), JigsawPuzzle::kDialogZ);
    EXPECT_TRUE(dialogs->isBackKeyEnabled());
    EXPECT_FALSE(dialogs->isMainMenuAsked());

    // One back press opens the main menu dialog and leaves the puzzle running, so the tap below
    // meets the dialog first.
    j.h.back();
    EXPECT_TRUE(dialogs->isDialogShowing());
    EXPECT_EQ(dialogs->currentDialogType(), game::DialogHelper::kMainMenu);
    // The open dialog's sheet takes the tap that would have picked a piece.
    Vec2 front = j.pointOn(j.barPieces().front());
    j.h.touchDown(front.x, front.y);
    j.h.step(1);
    EXPECT_EQ(p->getDraggedPiece(), nullptr);
    j.h.touchUp(front.x, front.y);
}

TEST(JigsawPicking, PicksTheFirstPieceUnderTheFingerAndRefusesASecondTouchWhileDragging) {
    JigsawHarness j;
    JigsawPuzzle* p = j.openReady();
    Sprite* second = j.barPieces()[1];
    Vec2 at = j.pointOn(second);
    j.h.touchDown(at.x, at.y);

    Sprite* copy = p->getDraggedPiece();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->tag(), second->tag());
    EXPECT_EQ(copy->texture(), second->texture());
    EXPECT_FLOAT_EQ(copy->scale(), MultiRes::getMultiResAvg(0.9f));
    expectNear(copy->position(), at, 0.5f);
    // The piece is hidden but keeps its place, and the finger carries a separate copy. The
    // remembered index and position are what a miss needs to bring it home.
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(p->getPickedIndex(), 1);
    expectNear(p->getPickedPosition(), second->position());
    EXPECT_EQ(j.h.countSounds("playEffect", "mfx/itempick.mp3"), 1);

    // A second finger, as a multi-touch host would report it, is refused while the copy exists.
    engine::Sprite* first = j.barPieces()[0];
    // This touch goes straight to the listener, past the harness's own touch calls. Its point is
    // converted to world space because the piece's position is in its parent's coordinates.
    engine::Touch other(99, first->parent()->convertToWorldSpace(first->position()));
    EXPECT_FALSE(p->getTouchListener()->onTouchBegan(other));
    EXPECT_EQ(p->getDraggedPiece(), copy);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(j.h.countSounds("playEffect", "mfx/itempick.mp3"), 1);
    j.h.touchUp(at.x, at.y);
}

TEST(JigsawPicking, ATouchOnNoPieceIsTakenAndDoesNothing) {
    JigsawHarness j;
    JigsawPuzzle* p = j.openReady();
    j.h.touchDown(320, 500);
    j.h.touchMove(320, 600);
    j.h.touchUp(320, 600);
    j.h.step(1);
    EXPECT_EQ(p->getDraggedPiece(), nullptr);
    // 600 is far above the height of 200 that closes the gap, so a bar that stays put shows that
    // moves without a picked piece are ignored.
    EXPECT_FALSE(p->isBarShifted());
    EXPECT_EQ(j.h.countSounds("playEffect", "mfx/itempick.mp3"), 0);
    EXPECT_EQ(j.barPieces().size(), 9u);
}

// The gap the picked piece leaves: followers s+1 up to s+4 (or the last) move, to the picked x and
// then (w + 30) apart, w being the last piece's box width.
struct GapCase {
    const char* name;
    int placedFirst;  // pieces placed from the front before the pick
    int pick;         // index picked
};

class JigsawGap : public ::testing::TestWithParam<GapCase> {};

TEST_P(JigsawGap, LiftingAbove200ClosesTheGapWithTheNextFourAtMost) {
    const GapCase& c = GetParam();
    JigsawHarness j;
    JigsawPuzzle* p = j.openReady();
    j.placeFront(c.placedFirst);
    // Read after the placements, so that the indices and the remembered positions describe the
    // shortened bar.
    std::vector<Sprite*> pieces = j.barPieces();
    std::vector<Vec2> before;
    for (Sprite* piece : pieces) before.push_back(piece->position());
    Vec2 picked = before[size_t(c.pick)];
    // One step serves all the followers, even though pieces may have boxes of different widths.
    float step = pieces.back()->boundingBox().size.width + 30;
    int last = std::min(int(pieces.size()) - 1, c.pick + 4);

    Vec2 from = j.pointOn(pieces[size_t(c.pick)]);
    j.h.touchDown(from.x, from.y);
    // The x stays the same and the height goes from 190 to 201, so the shift can come from nothing
    // but crossing 200. The flag is set by the move itself, before another frame runs.
    j.h.touchMove(from.x, 190);
    j.h.step(1);
    EXPECT_FALSE(p->isBarShifted());
    j.h.touchMove(from.x, 201);
    EXPECT_TRUE(p->isBarShifted());
    j.h.advance(0.3);
    for (int i = 0; i < int(pieces.size()); ++i) {
        SCOPED_TRACE(i);
        if (i > c.pick && i <= last) {
            // The first follower takes the picked x itself. Each target is truncated from the full
            // sum, not from the previous slot: with the picked x at 109 and a step of 120.6, the
            // followers go to 109, 229 and 350.
            expectNear(pieces[size_t(i)]->position(), {std::trunc(picked.x + float(i - c.pick - 1) * step), picked.y});
        } else {
            // This branch also covers the picked piece, which keeps its position in the bar while
            // hidden, along with the pieces before it and those past the fourth follower.
            expectNear(pieces[size_t(i)]->position(), before[size_t(i)]);
        }
    }
    j.h.touchUp(from.x, 201);
}

// With 9 pieces and pick 0, last is min(8, 4) = 4, so pieces 1 to 4 move out of eight followers.
// With 5 left and pick 1, it is min(4, 5) = 4, so all three followers move. With 7 left and pick
// 1, it is min(6, 5) = 5, so four of the five move.
INSTANTIATE_TEST_SUITE_P(Shifts, JigsawGap,
                         ::testing::Values(GapCase{"FourOfEight", 0, 0}, GapCase{"AllThreeOfThree", 4, 1},
                                           GapCase{"FourOfFiveAfterTheSecond", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JigsawGapEdge, PickingTheLastPieceMovesNothingElse) {
    JigsawHarness j;
    JigsawPuzzle* p = j.openReady();
    j.placeFront(5);
    std::vector<Sprite*> pieces = j.barPieces();
    ASSERT_EQ(pieces.size(), 4u);
    std::vector<Vec2> before;
    for (Sprite* piece : pieces) before.push_back(piece->position());

    Sprite* lastPiece = pieces.back();
    j.dragPiece(lastPiece, {320, 600});  // up into the board, far from its place: a miss
    // Five placed pieces leave four in the bar, so the last has index 3. The index is still
    // readable after the drop.
    EXPECT_EQ(p->getPickedIndex(), 3);
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        // Counting running actions catches a move that has started but has not yet changed the
        // position.
        EXPECT_EQ(pieces[i]->numberOfRunningActions(), 0u) << i;
        expectNear(pieces[i]->position(), before[i]);
    }
    j.h.advance(0.5);
    EXPECT_TRUE(lastPiece->isVisible());
    expectNear(lastPiece->position(), before.back());
}

TEST(JigsawDrop, OnAnotherPiecesPlaceItGoesBackAndTheFollowersReturnToTheSlotsAfterIt) {
    JigsawHarness j;
    JigsawPuzzle* p = j.openReady();
    std::vector<Sprite*> pieces = j.barPieces();
    Sprite* front = pieces.front();
    // The target must belong to another piece, whichever one the shuffle put first: place 5 serves
    // for all but piece 5, which goes to place 1.
    int other = front->tag() == 5 ? 1 : 5;
    Vec2 picked = front->position();
    float step = pieces.back()->boundingBox().size.width + 30;

    j.dragPiece(front, j.targetDesign(other));
    EXPECT_EQ(j.h.countSounds("playEffect", "mfx/shapeplaced.mp3"), 1);
    EXPECT_EQ(j.h.countSounds("playEffect", "mfx/correct.mp3"), 0);
    EXPECT_EQ(p->getDraggedPiece(), nullptr) << "the copy is let go at once";
    EXPECT_EQ(p->getPlacedCount(), 0);
    // The bar's piece stays hidden while the copy flies back, and shows again once the copy is
    // gone; otherwise the same piece would be seen twice.
    EXPECT_FALSE(front->isVisible());
    // The copy flies home at half size and goes.
    std::vector<Sprite*> copies = j.h.findAllByTexture(front->texturePath());
    ASSERT_EQ(copies.size(), 3u);  // the bar's, the marker and the flying copy
    j.h.advance(0.4);
    EXPECT_EQ(j.h.findAllByTexture(front->texturePath()).size(), 2u);
    EXPECT_TRUE(front->isVisible());
    EXPECT_EQ(front->parent(), p->getBar());
    expectNear(front->position(), picked);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        // The followers end one step further right than when the gap closed, leaving the picked
        // slot free. With the slot at 109 and a step of 120.6 the first two stand at 229 and 350.
        // As the step comes from the last piece's width, these need not be their opening slots.
        expectNear(pieces[size_t(i)]->position(), {std::trunc(picked.x + float(i) * step), picked.y});
    }
    EXPECT_EQ(j.barPieces().size(), 9u);
}

TEST(JigsawDrop, ADragThatStaysBelow200ShiftsNothingAndTheMissStillOpensTheSlotsAfterIt) {
    JigsawHarness j;
    JigsawPuzzle* p = j.openReady();
    std::vector<Sprite*> pieces = j.barPieces();
    std::vector<Vec2> before;
    for (Sprite* piece : pieces) before.push_back(piece->position());
    Vec2 picked = before[0];
    float step = pieces.back()->boundingBox().size.width + 30;

    Vec2 from = j.pointOn(pieces[0]);
    j.h.touchDown(from.x, from.y);
    j.h.touchMove(from.x + 40, 150);
    // 199 is the last whole height below the line, so the gap stays open and no follower starts to
    // move.
    j.h.touchMove(from.x + 80, 199);
    j.h.advance(0.3);
    EXPECT_FALSE(p->isBarShifted());
    for (size_t i = 1; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->numberOfRunningActions(), 0u) << i;
        expectNear(pieces[i]->position(), before[i]);
    }
    j.h.touchUp(from.x + 80, 199);
    j.h.advance(0.3);
    EXPECT_EQ(j.h.countSounds("playEffect", "mfx/shapeplaced.mp3"), 1);
    // The miss respaces the next four even though nothing had shifted. The fifth follower is out
    // of reach and keeps its opening slot.
    for (int i = 1; i <= 4; ++i) expectNear(pieces[size_t(i)]->position(), {std::trunc(picked.x + float(i) * step), picked.y});
    expectNear(pieces[5]->position(), before[5]);
}

TEST(JigsawDrop, OnItsOwnPlaceThePieceSnapsInWithSparklesAndTheNextTakesItsSlot) {
    JigsawHarness j;
    JigsawPuzzle* p = j.openReady();
    std::vector<Sprite*> pieces = j.barPieces();
    Sprite* front = pieces.front();
    Vec2 slot = front->position();
    int k = front->tag();

    // The drop lands 25 points from the exact place (20 across and 15 down), yet the piece must
    // end precisely on its target, so the remaining distance is closed by the snap.
    j.dragPiece(front, j.targetDesign(k) + Vec2(20, -15));  // near enough
    EXPECT_EQ(p->getPlacedCount(), 1);
    // The piece has moved from the bar to the puzzle itself, so its position is now in the
    // puzzle's coordinates and later bar shifts do not carry it along.
    EXPECT_EQ(front->parent(), p);
    EXPECT_TRUE(front->isVisible());
    expectNear(front->position(), p->targetOnScreen(k));
    EXPECT_FLOAT_EQ(front->scale(), MultiRes::getMultiResMin(1));
    EXPECT_EQ(j.h.countSounds("playEffect", "mfx/correct.mp3"), 1);
    // Has to be fatal, since the next line indexes the first child.
    ASSERT_EQ(front->childCount(), 1u);
    auto* sparkles = dynamic_cast<engine::ParticleSystem*>(front->children()[0].get());
    ASSERT_NE(sparkles, nullptr);
    EXPECT_EQ(sparkles->definitionPath(), "Jigsaw/puzzlepeice.plist");
    expectNear(sparkles->position(), {130, 130});
    EXPECT_EQ(sparkles->localZOrder(), JigsawPuzzle::kSparkleZ);

    j.h.advance(0.3);
    ASSERT_EQ(j.barPieces().size(), 8u);
    expectNear(j.barPieces().front()->position(), slot);
    // Together with the position check, this shows that the old second piece really moved up, and
    // not that the front slot was refilled in some other way.
    EXPECT_EQ(j.barPieces().front(), pieces[1]);
}

TEST(JigsawCompletion, TheNinthCorrectDropPopsThreeSecondsLaterAndTheEighthDoesNot) {
    JigsawHarness j;
    JigsawPuzzle* p = j.openReady();
    j.placeFront(8);
    EXPECT_EQ(p->getPlacedCount(), 8);
    // Five seconds outlast the three-second wait before the pop, so a completion started by the
    // eighth piece would have left the puzzle by now.
    j.h.advance(5);
    EXPECT_TRUE(j.puzzleOnStage());
    EXPECT_EQ(j.h.findByName("stars"), nullptr);
    EXPECT_EQ(j.h.countSounds("playEffect", "mfx/chime4.mp3"), 0);

    j.placeFront();
    EXPECT_EQ(p->getPlacedCount(), 9);
    auto* stars = dynamic_cast<engine::ParticleSystem*>(j.h.findByName("stars"));
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->definitionPath(), "Jigsaw/stars.plist");
    EXPECT_EQ(stars->localZOrder(), JigsawPuzzle::kStarsZ);
    expectNear(stars->position(), {320, 540});
    EXPECT_EQ(j.h.countSounds("playEffect", "mfx/chime4.mp3"), 1);
    EXPECT_TRUE(j.h.store().getBool(game::keys::kJigsawPlayed, false));

    j.h.advance(2.6);  // 2.9 s after the drop (placeFront waited 0.3 s)
    EXPECT_TRUE(j.puzzleOnStage());
    // This brings the time to 3.1 s after the drop, just past the wait. A stack depth of 1 means
    // the puzzle was popped and the base scene under it was kept.
    j.h.advance(0.2);
    EXPECT_EQ(j.h.director().runningScene(), j.base.get());
    EXPECT_EQ(j.h.director().sceneStackDepth(), 1u);
}

TEST(JigsawCompletion, TwoWaysOutInOneFramePopOnlyThePuzzle) {
    // The skip button and the end of the stars' wait can land on the same frame.
    JigsawHarness j;
    JigsawPuzzle* p = j.openReady();
    // Both calls come before any frame runs, as two exits in one frame would. If each popped a
    // scene, the base scene would go as well, so the running scene, the depth and the director's
    // end are all checked.
    p->replaceScene();
    p->replaceScene();
    j.h.step(2);
    EXPECT_EQ(j.h.director().runningScene(), j.base.get());
    EXPECT_EQ(j.h.director().sceneStackDepth(), 1u);
    EXPECT_FALSE(j.h.director().hasEnded());
}

// The skip button: shown when "Jigsaw Played" read at the title is true; the title flips it and a
// completed puzzle sets it.
class JigsawSkip : public ::testing::TestWithParam<bool> {};

TEST_P(JigsawSkip, HiddenOnTheFirstPlayShownOnTheSecondAndOnTheThirdOnlyAfterACompletedSecond) {
    bool completeSecond = GetParam();
    // One harness serves all three plays, so the stored flag carries over from one puzzle to the
    // next.
    JigsawHarness j;

    JigsawPuzzle* first = j.openReady();
    EXPECT_FALSE(first->getSkipButton()->isVisible());
    first->replaceScene();
    j.h.step(1);
    ASSERT_EQ(j.h.director().runningScene(), j.base.get());

    JigsawPuzzle* second = j.openReady();
    ASSERT_TRUE(second->getSkipButton()->isVisible());
    if (completeSecond) {
        j.placeFront(9);
        // Skipped while the stars play: one pop, not two.
        j.h.tapNode(second->getSkipButton());
        EXPECT_EQ(j.h.director().runningScene(), j.base.get());
        // Runs past the end of the stars' three-second wait, when a leftover exit from the
        // finished puzzle would pop the base scene.
        j.h.advance(3.5);
    } else {
        j.h.tapNode(second->getSkipButton());
    }
    EXPECT_EQ(j.h.director().runningScene(), j.base.get());
    EXPECT_EQ(j.h.director().sceneStackDepth(), 1u);
    EXPECT_FALSE(j.h.director().hasEnded());

    JigsawPuzzle* third = j.openReady();
    // The first title reads false and writes true; the second reads true and writes false.
    // Completing the second play sets true again, so the third shows the button; skipping leaves
    // false, so the third hides it.
    EXPECT_EQ(third->getSkipButton()->isVisible(), completeSecond);
}

INSTANTIATE_TEST_SUITE_P(SecondPlay, JigsawSkip, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Completed" : "Skipped"; });

// A cancelled touch drops like a lifted one, but a placement it makes is plainer: the average scale
// instead of the smaller one, no sparkles, and a completion without the chime or the stored flag.
// On 1080x1920 the two scales differ (1.84375 against 1.6875).
struct EndingCase {
    const char* name;
    bool cancel;
    // Against a 640x960 design, 1080 / 640 = 1.6875 and 1920 / 960 = 2. The smaller is 1.6875 and
    // the average is 1.84375, so this window tells the two scales apart, while one of the design's
    // own proportions could not.
    float scale;
    bool sparkles;
    int chimes;
    bool playedAfter;
};

class JigsawCancel : public ::testing::TestWithParam<EndingCase> {};

TEST_P(JigsawCancel, TheNinthPlacementByThisTouch) {
    const EndingCase& c = GetParam();
    // "Jigsaw Played" true before: the title writes false, so only a completion writes true.
    JigsawHarness j(test::GameHarness::Options().withWindow({1080, 1920}).withStore(
        [](engine::KeyValueStore& s) { s.setBool(game::keys::kJigsawPlayed, true); }));
    JigsawPuzzle* p = j.openReady();
    // The fallback is true, so a false here proves that the title wrote one and the flag was not
    // merely missing.
    ASSERT_FALSE(j.h.store().getBool(game::keys::kJigsawPlayed, true));
    // The first eight are placed by ordinary lifts, so the case's ending applies to the ninth
    // alone.
    j.placeFront(8);
    Sprite* last = j.barPieces().front();
    j.placeFront(c.cancel);

    EXPECT_EQ(p->getPlacedCount(), 9);
    EXPECT_EQ(last->parent(), p);
    EXPECT_FLOAT_EQ(last->scale(), c.scale);
    EXPECT_EQ(last->childCount(), c.sparkles ? 1u : 0u);
    // A cancelled placement still plays this sound, so the count is nine in both cases while the
    // chime differs.
    EXPECT_EQ(j.h.countSounds("playEffect", "mfx/correct.mp3"), 9);
    EXPECT_EQ(j.h.countSounds("playEffect", "mfx/chime4.mp3"), c.chimes);
    EXPECT_EQ(j.h.store().getBool(game::keys::kJigsawPlayed, false), c.playedAfter);
    ASSERT_NE(j.h.findByName("stars"), nullptr);
    // Both endings keep the same exit: placeFront has already waited 0.3 s, so this is 2.9 s after
    // the drop, and the next advance passes 3 s.
    j.h.advance(2.6);
    EXPECT_TRUE(j.puzzleOnStage());
    j.h.advance(0.2);
    EXPECT_EQ(j.h.director().runningScene(), j.base.get());
}

INSTANTIATE_TEST_SUITE_P(Endings, JigsawCancel,
                         ::testing::Values(EndingCase{"Lifted", false, 1.6875f, true, 1, true},
                                           EndingCase{"Cancelled", true, 1.84375f, false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JigsawCancel, ACancelledMissGoesBackLikeALiftedOne) {
    JigsawHarness j;
    JigsawPuzzle* p = j.openReady();
    Sprite* front = j.barPieces().front();
    int other = front->tag() == 5 ? 1 : 5;
    j.dragPiece(front, j.targetDesign(other), true);
    EXPECT_EQ(p->getDraggedPiece(), nullptr);
    // Dragging to the board closed the gap on the way up, so the flag must be cleared when the
    // touch is cancelled, just as when it is lifted.
    EXPECT_FALSE(p->isBarShifted());
    EXPECT_EQ(j.h.countSounds("playEffect", "mfx/shapeplaced.mp3"), 1);
    j.h.advance(0.4);
    EXPECT_TRUE(front->isVisible());
    EXPECT_EQ(j.barPieces().size(), 9u);
}

TEST(JigsawPicking, RepickedDuringTheFlightHomeThePieceStaysHiddenInTheBar) {
    JigsawHarness j;
    JigsawPuzzle* p = j.openReady();
    Sprite* front = j.barPieces().front();
    int other = front->tag() == 5 ? 1 : 5;
    j.dragPiece(front, j.targetDesign(other));
    Vec2 at = j.pointOn(front);
    // The first copy is still flying home and the bar's piece is still hidden, yet the piece can
    // be picked again by its position.
    j.h.touchDown(at.x, at.y);
    ASSERT_NE(p->getDraggedPiece(), nullptr);
    // Half a second outlasts the flight, whose end would normally show the bar's piece again. With
    // a new copy under the finger that would put the same piece on screen twice.
    j.h.advance(0.5);
    EXPECT_FALSE(front->isVisible()) << "the piece is under the finger, not in the bar";
    j.h.touchUp(at.x, at.y);
}

} // namespace
