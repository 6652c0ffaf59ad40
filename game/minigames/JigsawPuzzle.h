#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace engine {
class EventListenerTouchOneByOne;
class MenuItem;
class Sprite;
class Touch;
} // namespace engine

namespace game {

class DialogHelper;

// The nine-piece jigsaw pushed over the makeup screen. The empty board flies in, the bar with the
// pieces in random order slides up, and the player drags pieces from the bar onto the board: a piece
// dropped near its own place snaps in, any other drop sends it back. When the ninth piece is in,
// stars burst and the puzzle pops itself 3 s later; from the second visit on a skip button pops it
// at once. Piece k's picture, marker, bar copy and dragged copy all carry node tag k.
class JigsawPuzzle : public engine::Layer {
public:
    static constexpr int kPieceCount = 9;
    static constexpr int kDialogZ = 30;
    static constexpr int kProbeZ = 3;
    static constexpr int kStarsZ = 11;
    static constexpr int kSparkleZ = 5;
    static constexpr float kBarPieceScale = 0.5f;
    // The height of the bar's row of pieces, in the bar's own coordinates.
    static constexpr float kBarRowY = 88;
    // A drag that rises above this design height closes the gap it left in the bar.
    static constexpr float kLiftHeight = 200;
    static constexpr float kGapMove = 0.2f;
    static constexpr float kReturnFlight = 0.35f;
    static constexpr float kCloseAfterSolved = 3.0f;

    static engine::Ref<engine::Scene> scene();
    static engine::Ref<JigsawPuzzle> create();
    ~JigsawPuzzle() override;

    // The building and opening, in the order they run.
    void initPuzzle();
    void initPuzzlePcs();
    void showPuzzle();
    void showText();
    void enableTouch();
    // Plays "mfx/piececoming.mp3" after `delay`, as an action of the puzzle; the name and loop flag
    // are taken for the shared signature and not used.
    void scheduleSound(float delay, const char* name = nullptr, bool loop = false);
    // Slide the (at most four) pieces after the picked one left into its gap, or right to open it.
    void movePcs();
    void moveBackPcs();
    // Back to the scene underneath (the makeup screen).
    void replaceScene();

    // Where piece k (1 to 9) belongs, in the board picture's own coordinates, and on screen.
    const std::vector<engine::Vec2>& getTargetPositions() const { return targetPositions; }
    engine::Vec2 targetOnScreen(int k) const;

    // What tests and the dump look at.
    engine::Sprite* getBoard() const { return board; }
    engine::Sprite* getBar() const { return piecesBar; }
    engine::Layer* getMarkers() const { return markers; }
    engine::Sprite* getDraggedPiece() const { return draggedPiece; }
    engine::Sprite* getDropProbe() const { return dropProbe; }
    engine::MenuItem* getSkipButton() const { return skipButton; }
    DialogHelper* getDialogHelper() const { return dialogHelper; }
    int getPlacedCount() const { return placedCount; }
    bool isTouchEnabled() const { return touchEnabled; }
    bool isBarShifted() const { return barShifted; }
    int getPickedIndex() const { return pickedIndex; }
    engine::Vec2 getPickedPosition() const { return pickedPosition; }
    // The puzzle's own touch listener: a host with several fingers may call it with a second touch.
    engine::EventListenerTouchOneByOne* getTouchListener() const { return touchListener.get(); }

private:
    JigsawPuzzle();
    bool init();
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    // A cancelled touch drops like an ended one, but a placement made by it is plainer (see .cpp).
    void dropPiece(bool cancelled);
    void placePiece(int k, bool cancelled);
    void sendPieceBack(int k);
    void shiftFollowingPieces(int firstSlot);
    engine::Vec2 layerPoint(const engine::Touch& touch) const;

    engine::Size windowSize;
    std::vector<engine::Vec2> targetPositions;
    engine::Sprite* board = nullptr;
    engine::Layer* markers = nullptr;
    engine::Sprite* piecesBar = nullptr;
    engine::Sprite* draggedPiece = nullptr;
    engine::Sprite* dropProbe = nullptr;
    engine::Vec2 pickedPosition;
    int pickedIndex = 0;
    int placedCount = 0;
    bool touchEnabled = false;
    bool barShifted = false;
    engine::MenuItem* skipButton = nullptr;
    DialogHelper* dialogHelper = nullptr;
    engine::Ref<engine::EventListenerTouchOneByOne> touchListener;
    // Set by the first replaceScene: the skip button during the stars' wait must not pop twice.
    bool leaving = false;
};

} // namespace game
