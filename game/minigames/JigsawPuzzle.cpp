/*
 * Runs a drag-and-drop jigsaw in one layer. init builds the nodes through showPuzzle, whose timed
 * actions lead to showText and then to enableTouch; after that the touch listener drives the play.
 * A pick hides the piece in the bar and drags a copy of it, and dropPiece compares an invisible
 * probe with the invisible marker of the same tag to choose between placePiece and sendPieceBack.
 * draggedPiece, pickedIndex, pickedPosition and barShifted carry the state of one drag. Pieces in
 * the bar use the bar's coordinates, while the copy, the probe and the markers use the layer's, so
 * positions are converted when they cross over.
 */
#include "game/minigames/JigsawPuzzle.h"

#include "engine/Engine.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "game/shell/BackdropRounds.h"
#include "game/shell/BannerStrip.h"
#include "game/shell/CommunicationHelper.h"
#include "game/shell/DialogHelper.h"
#include "game/shell/MultiRes.h"
#include "game/shell/Routes.h"
#include "game/shell/SceneWith.h"
#include "game/shell/ScreenPicture.h"
#include "game/shell/Sfx.h"
#include "game/shell/StoreKeys.h"
#include "game/shell/Shorthands.h"

#include <cstdio>
#include <string>

namespace game {

using engine::Engine;
using engine::Node;
using engine::Ref;
using engine::Sprite;
using engine::Vec2;

namespace {
constexpr const char* kPlacingSound = "mfx/jigsawplacing.mp3";
constexpr const char* kBarSound = "mfx/puzzlebarcomingin.mp3";
constexpr const char* kPieceSound = "mfx/piececoming.mp3";
constexpr const char* kPickSound = "mfx/itempick.mp3";
constexpr const char* kCorrectSound = "mfx/correct.mp3";
constexpr const char* kBackSound = "mfx/shapeplaced.mp3";
constexpr const char* kSolvedSound = "mfx/chime4.mp3";

// Piece k's place, for k = 1 to 9, in the board picture's own coordinates.
constexpr Vec2 kTargets[JigsawPuzzle::kPieceCount] = {
    {145, 501}, {314, 530}, {486, 501}, {116, 330}, {314, 330}, {516, 330}, {145, 160}, {314, 130}, {486, 160},
};

// The action that shows a piece in the bar again once its copy has flown home; a new pick of that
// piece stops it, so the piece never shows in the bar while it is under the finger.
constexpr int kShowAgainTag = 72;
// Slots of the gap moves, and how many pieces after the picked one they move at most.
constexpr float kSlotGap = 30;
constexpr int kGapFollowers = 4;
// The first pieces of the row, up to this many, come in with a sound; the later ones spring in
// silently.
constexpr int kSoundedPieces = 4;

// resources: "Jigsaw/%i.png" 1-9
std::string piecePicture(int k) {
    char name[32];
    std::snprintf(name, sizeof name, "Jigsaw/%i.png", k);
    return name;
}

// Cuts toward zero, so 119.7 gives 119. Slot positions pass through it, which keeps the pieces on
// whole points of the bar.
int wholePart(float v) { return static_cast<int>(v); }
} // namespace

JigsawPuzzle::JigsawPuzzle() { setName("JigsawPuzzle"); }

// Out of line for the listener's complete type; the node's own destructor removes the listener.
JigsawPuzzle::~JigsawPuzzle() = default;

Ref<engine::Scene> JigsawPuzzle::scene() { return sceneWith(create()); }

Ref<JigsawPuzzle> JigsawPuzzle::create() {
    Ref<JigsawPuzzle> layer(new JigsawPuzzle());
    return layer->init() ? layer : nullptr;
}

bool JigsawPuzzle::init() {
    addBannerStrip(this);

    CommunicationHelper::showAdMobInterstitial(2);

    // Filled before showPuzzle because initPuzzle places the markers through targetOnScreen, which
    // indexes this vector without a range check.
    targetPositions.assign(std::begin(kTargets), std::end(kTargets));
    showPuzzle();

    Ref<DialogHelper> dialogs = DialogHelper::create();
    addChild(dialogs, kDialogZ);
    dialogs->setMainMenuAsked(false);
    dialogs->enableKeyBack();
    dialogHelper = dialogs.get();

    Ref<engine::MenuItemImage> skip =
        engine::MenuItemImage::create("btns/skip.png", "btns/skips.png", [this](engine::MenuItem*) { replaceScene(); });
    skip->setName("skip");
    MultiRes::doMultiResAverage(skip);
    Ref<engine::Menu> skipMenu = engine::Menu::create({skip.get()});
    skipMenu->setPosition(MultiRes::getMultiResStretch(590, 800));
    addChild(skipMenu, 0);
    // Hidden until showText decides whether to offer it. showText runs from an action, after init
    // has returned, so skipButton is set by then although showPuzzle is called earlier.
    skip->setVisible(false);
    skipButton = skip.get();

    touchListener = engine::EventListenerTouchOneByOne::create();
    // A touch claimed by the puzzle is still passed on to other listeners.
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    touchListener->onTouchMoved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
    touchListener->onTouchEnded = [this](const engine::Touch&) { dropPiece(false); };
    touchListener->onTouchCancelled = [this](const engine::Touch&) { dropPiece(true); };
    Engine::current().eventDispatcher().addListenerWithSceneGraphPriority(touchListener, this);

    touchEnabled = false;
    return true;
}

void JigsawPuzzle::initPuzzle() {
    windowSize = Engine::current().director().winSize();
    placedCount = 0;

    Ref<Sprite> backdrop = ScreenPicture::stretched("MakeupScene/bg.png");
    BackdropRounds::addSeaRounds(backdrop);
    addChild(backdrop);

    // The board has to stand at its resting place and scale while the markers are made, since
    // targetOnScreen goes through its current transform. showPuzzle moves it to the start of its
    // flight only afterwards, and the flight ends back at this position.
    Ref<Sprite> boardPicture = Sprite::create("Jigsaw/bg.png");
    boardPicture->setName("board");
    MultiRes::doMultiResMin(boardPicture);
    boardPicture->setPosition(MultiRes::getMultiResStretch(320, 500));
    addChild(boardPicture);
    board = boardPicture.get();

    Ref<engine::Layer> markerLayer = engine::Layer::create();
    markerLayer->setName("markers");
    addChild(markerLayer);
    markers = markerLayer.get();
    for (int k = 1; k <= kPieceCount; ++k) {
        Ref<Sprite> marker = Sprite::create(piecePicture(k));
        marker->setPosition(targetOnScreen(k));
        // A quarter of the board's scale keeps the hit area well inside the piece's place, so a
        // drop has to come close to count.
        marker->setScale(MultiRes::getMultiResMin(0.25f));
        marker->setTag(k);
        marker->setOpacity(0);
        markers->addChild(marker);
    }

    initPuzzlePcs();
    board->setPosition(MultiRes::getMultiResStretch(320, 500));
}

void JigsawPuzzle::initPuzzlePcs() {
    Ref<Sprite> bar = Sprite::create("Jigsaw/bar.png");
    bar->setName("bar");
    // Min-scaled like every bar: average-scaled, a bar as wide as the canvas stands out past both
    // edges of a 20:9 phone, and its first slot, a quarter of its width in, with it.
    MultiRes::doMultiResMin(bar);
    bar->setAnchorPoint({0.5f, 0});
    bar->setPosition(MultiRes::getMultiResStretch(320, -350));
    addChild(bar);
    piecesBar = bar.get();

    // The pieces in random order, in a row that starts beyond the bar's right end.
    std::vector<int> left = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    float e = 30;
    for (int n = 0; n < kPieceCount; ++n) {
        // Draws without repeats: the chosen number leaves the list, so the next draw is taken
        // modulo one less. With all nine left, r = 20 gives index 2 and picks piece 3; the next
        // draw is then modulo 8.
        uint32_t r = Engine::current().random().next();
        size_t index = r % left.size();
        int k = left[index];
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
        Ref<Sprite> piece = Sprite::create(piecePicture(k));
        // e runs along the row, growing by each piece's scaled width and the gap. With boxes 100
        // wide the pieces wait at x = 730, 860 and 990. The children keep this order, and
        // showPuzzle hands out the slots by it.
        piece->setPosition(e + 700, kBarRowY);
        piece->setTag(k);
        piece->setScale(kBarPieceScale);
        piecesBar->addChild(piece);
        e = float(wholePart(piece->boundingBox().size.width + kSlotGap + e));
    }

    // One probe serves whichever piece is dragged, always with piece 1's picture, so the reach of
    // a drop does not change with the shape or size of the piece.
    Ref<Sprite> probe = Sprite::create(piecePicture(1));
    probe->setName("dropProbe");
    probe->setScale(MultiRes::getMultiResAvg(0.75f));
    probe->setOpacity(0);
    addChild(probe, kProbeZ);
    dropProbe = probe.get();
}

void JigsawPuzzle::showPuzzle() {
    using namespace engine;
    initPuzzle();
    Sfx::playsoundeffect(kPlacingSound, false);

    board->setScale(MultiRes::getMultiResAvg(0.3f));
    board->setPosition(MultiRes::getMultiResStretch(547, 253));
    // Two turns of 0.375 s fill the 0.75 s of the move and the scaling, so the three end together
    // with the board upright.
    board->runAction(Spawn::create({
        MoveTo::create(0.75f, MultiRes::getMultiResStretch(320, 500)),
        Repeat::create(RotateBy::create(0.375f, 360), 2),
        ScaleTo::create(0.75f, MultiRes::getMultiResMin(1)),
    }));

    // The slide lasts from 0.8 s to 1.55 s, and the first piece starts at 1.5 s, when the bar is
    // all but in place.
    piecesBar->runAction(Sequence::create({
        wait(0.8f),
        call([] { Sfx::playsoundeffect(kBarSound, false); }),
        EaseElasticOut::create(MoveTo::create(0.75f, MultiRes::getMultiResStretch(320, 0)), 1.5f),
    }));

    // Each piece springs from beyond the bar's end to its slot, 0.3 s after the one before.
    const auto& pieces = piecesBar->children();
    // The first slot starts from a quarter of the bar's width, less half a piece. With a bar 640
    // wide and a piece box of 80 that is 160 - 40 = 120, and the next slot is 120 + 80 + 30 = 230.
    // An empty bar is checked first because it has no front piece to measure.
    float x = pieces.empty() ? 0
                             : piecesBar->contentSize().width / 4 - pieces.front()->boundingBox().size.width / 2;
    float delay = 1.5f;
    int n = 0;
    for (const Ref<Node>& piece : pieces) {
        int slotX = wholePart(x);
        piece->runAction(Sequence::create({
            wait(delay),
            EaseElasticOut::create(MoveTo::create(0.75f, Vec2(float(slotX), kBarRowY)), 1.5f),
        }));
        delay += 0.3f;
        // delay has already moved on here, so a piece's sound comes 0.3 s after the piece starts:
        // at 1.8 s for the first and 2.7 s for the fourth.
        if (n++ < kSoundedPieces) scheduleSound(delay, kPieceSound, false);
        x = piece->boundingBox().size.width + kSlotGap + float(slotX);
    }

    // After nine pieces delay is 1.5 + 9 * 0.3 = 4.2, so the title appears at 3.2 s. It grows for
    // 0.2 s and stays for 1 s, which turns touches on at about 4.4 s.
    runAction(Sequence::create({wait(delay - 1.0f), call([this] { showText(); })}));
}

void JigsawPuzzle::scheduleSound(float delay, const char*, bool) { Sfx::scheduleSound(delay, kPieceSound, false, this); }

void JigsawPuzzle::showText() {
    using namespace engine;
    Ref<Sprite> title = Sprite::create("Jigsaw/text.png");
    title->setName("title");
    title->setPosition(MultiRes::getMultiResStretch(320, 500));
    addChild(title);
    title->setScale(MultiRes::getMultiResAvg(0.01f));
    // The sequence belongs to the title, so enableTouch must come before RemoveSelf: taking the
    // title away ends its actions.
    title->runAction(Sequence::create({
        EaseBounceOut::create(ScaleTo::create(0.2f, MultiRes::getMultiResAvg(1))),
        wait(1.0f),
        call([this] { enableTouch(); }),
        RemoveSelf::create(),
    }));

    // The flag flips at every title, so the skip button is offered on every second visit, and on
    // every visit after one that was completed.
    bool played = store().getBool(keys::kJigsawPlayed, false);
    if (played) skipButton->setVisible(true);
    store().setBool(keys::kJigsawPlayed, !played);
}

void JigsawPuzzle::enableTouch() { touchEnabled = true; }

// Converts through world space into this layer's coordinates using the board's present transform,
// so the result is the resting place only while the board is not flying. k counts from 1 and the
// vector from 0.
Vec2 JigsawPuzzle::targetOnScreen(int k) const {
    return convertToNodeSpace(board->convertToWorldSpace(targetPositions[size_t(k - 1)]));
}

Vec2 JigsawPuzzle::layerPoint(const engine::Touch& touch) const { return convertToNodeSpace(touch.location()); }

// Refuses touches before the title has gone and while a piece is already being dragged. Otherwise
// the touch is claimed even when it hits nothing; without a dragged piece its moves have no
// effect. Boxes are tested in child order and the first hit wins. Hidden pieces are not skipped,
// so a piece whose copy is still flying home can be picked again.
bool JigsawPuzzle::onTouchBegan(const engine::Touch& touch) {
    if (!touchEnabled || draggedPiece) return false;
    Vec2 inBar = piecesBar->convertToNodeSpace(touch.location());
    const auto& pieces = piecesBar->children();
    for (size_t i = 0; i < pieces.size(); ++i) {
        auto* piece = static_cast<Sprite*>(pieces[i].get());
        if (!piece->boundingBox().containsPoint(inBar)) continue;

        Sfx::playsoundeffect(kPickSound, false);
        pickedIndex = int(i);
        pickedPosition = piece->position();
        piece->stopActionByTag(kShowAgainTag);

        Ref<Sprite> copy = Sprite::createWithTexture(piece->texture());
        copy->setName("draggedPiece");
        copy->setPosition(layerPoint(touch));
        copy->setScale(MultiRes::getMultiResAvg(0.9f));
        copy->setTag(piece->tag());
        addChild(copy);
        draggedPiece = copy.get();

        // Hidden rather than removed: the piece keeps its index, from which shiftFollowingPieces
        // counts, and sendPieceBack only has to show it again.
        piece->setVisible(false);
        return true;
    }
    return true;
}

void JigsawPuzzle::onTouchMoved(const engine::Touch& touch) {
    if (!draggedPiece) return;
    Vec2 at = layerPoint(touch);
    draggedPiece->setPosition(at);
    dropProbe->setPosition(at);
    // barShifted lets the gap close once per drag. Without it each further move above the line
    // would start another set of slides. Lowering the piece again does not reopen the gap; that
    // waits for the drop.
    if (!barShifted && touch.location().y > MultiRes::getMultiResY(kLiftHeight)) {
        barShifted = true;
        movePcs();
    }
}

// Slot 0 is the picked piece's own position and each further slot lies one step to the right. With
// nine pieces and index 2 picked, pieces 3 to 6 go to slots 0 to 3 when firstSlot is 0, which
// closes the gap, and to slots 1 to 4 when it is 1, which opens it. With index 7 picked only piece
// 8 moves, and after the last piece nothing does. The step is measured on the last piece and used
// for them all.
void JigsawPuzzle::shiftFollowingPieces(int firstSlot) {
    const auto& pieces = piecesBar->children();
    int count = int(pieces.size());
    if (count == 0) return;
    int s = pickedIndex;
    int last = count > s + kGapFollowers ? s + kGapFollowers : count - 1;
    float step = pieces.back()->boundingBox().size.width + kSlotGap;
    for (int i = s + 1, slot = firstSlot; i <= last; ++i, ++slot) {
        Vec2 to(float(wholePart(pickedPosition.x + float(slot) * step)), pickedPosition.y);
        pieces[size_t(i)]->runAction(engine::MoveTo::create(kGapMove, to));
    }
}

void JigsawPuzzle::movePcs() { shiftFollowingPieces(0); }

void JigsawPuzzle::moveBackPcs() { shiftFollowingPieces(1); }

// Ends a drag for both lifted and cancelled touches. A touch that picked nothing only clears the
// shift flag.
void JigsawPuzzle::dropPiece(bool cancelled) {
    if (!draggedPiece) {
        barShifted = false;
        return;
    }
    int k = draggedPiece->tag();
    // The marker is looked up by the dragged piece's own tag, so a drop over another piece's place
    // is a miss. A hit needs the two boxes to overlap, not the finger to be on the spot.
    Node* marker = markers->childByTag(k);
    bool hit = marker && dropProbe->boundingBox().intersectsRect(marker->boundingBox());
    if (hit) placePiece(k, cancelled);
    else sendPieceBack(k);
    barShifted = false;
}

// A cancelled touch places the piece at the average scale instead of the smaller one, without the
// sparkles, and a placement that completes the puzzle neither chimes nor marks it played.
void JigsawPuzzle::placePiece(int k, bool cancelled) {
    Vec2 destination = targetOnScreen(k);
    removeChild(draggedPiece);
    draggedPiece = nullptr;

    // The Ref keeps the piece alive between leaving the bar and joining the layer, when no parent
    // holds it. From then on its position and scale are in the layer's terms, so both are set
    // anew.
    Ref<Node> piece = piecesBar->childByTag(k);
    if (piece) {
        piece->setVisible(true);
        piecesBar->removeChild(piece);
        addChild(piece);
        piece->setPosition(destination);
        piece->setScale(cancelled ? MultiRes::getMultiResAvg(1) : MultiRes::getMultiResMin(1));
    }
    ++placedCount;

    if (piece && !cancelled) {
        Ref<engine::ParticleSystem> sparkles = engine::ParticleSystem::create("Jigsaw/puzzlepeice.plist");
        sparkles->setPosition(130, 130);
        piece->addChild(sparkles, kSparkleZ);
    }
    Sfx::playsoundeffect(kCorrectSound, false);

    if (placedCount == kPieceCount) {
        Ref<engine::ParticleSystem> stars = engine::ParticleSystem::create("Jigsaw/stars.plist");
        stars->setName("stars");
        MultiRes::doMultiResAverage(stars);
        stars->setPosition(MultiRes::getMultiResStretch(320, 540));
        addChild(stars, kStarsZ);
        if (!cancelled) {
            Sfx::playsoundeffect(kSolvedSound, false);
            store().setBool(keys::kJigsawPlayed, true);
        }
        // The sequence runs on the stars, so replaceScene has to come before RemoveSelf, which
        // would cut it short.
        stars->runAction(engine::Sequence::create({
            wait(kCloseAfterSolved),
            call([this] { replaceScene(); }),
            engine::RemoveSelf::create(),
        }));
    }
}

void JigsawPuzzle::sendPieceBack(int k) {
    draggedPiece->setScale(MultiRes::getMultiResAvg(0.5f));
    moveBackPcs();
    // pickedPosition is in the bar's coordinates and the copy is a child of the layer, hence the
    // way through world space.
    Vec2 home = convertToNodeSpace(piecesBar->convertToWorldSpace(pickedPosition));
    draggedPiece->runAction(engine::Sequence::create({
        engine::MoveTo::create(kReturnFlight, home),
        engine::RemoveSelf::create(),
    }));
    // Cleared at once while the copy flies on and removes itself, so the next pick can begin
    // during the flight and nothing here keeps a pointer to a node that is about to go.
    draggedPiece = nullptr;

    if (Node* piece = piecesBar->childByTag(k)) {
        // Waits exactly as long as the flight, so the piece appears in the bar as its copy
        // vanishes.
        Ref<engine::Sequence> showAgain = engine::Sequence::create({wait(kReturnFlight), engine::Show::create()});
        showAgain->setTag(kShowAgainTag);
        piece->runAction(showAgain);
    }
    Sfx::playsoundeffect(kBackSound, false);
}

void JigsawPuzzle::replaceScene() {
    // Both the skip button and the stars' timer end here; whichever comes first leaves and the
    // other finds the flag set.
    if (leaving) return;
    leaving = true;
    Routes::leave(name(), Way::Back);
}

} // namespace game
