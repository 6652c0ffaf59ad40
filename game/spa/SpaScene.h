#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/kit/GameLayer.h"
#include "game/kit/GuideHand.h"
#include "game/kit/HeldTool.h"
#include "game/kit/PageBar.h"
#include "game/kit/SideBar.h"
#include "game/spa/SpaEyes.h"

#include <functional>
#include <vector>

namespace engine {
class ParticleSystem;
class Sprite;
class TableView;
} // namespace engine

namespace game {

class SpaItem;

// The spa: the chosen mermaid's face in the middle, a bottom bar of seven pages of spa tools with
// page dots under it, and a side bar of fruits for the icy eye mask that slides in from the right.
// The player picks a tool on the bar and drags it over the face; what it does is told by its tag
// (SpaTool). Swiping the bar by 60 design points turns the page; leaving a page fades its masks;
// reaching page 7 shows the settings menu's next button and leaves as a tap on it would, to the
// makeup screen.
//
// The bar, the side bar and the tool in the hand are the kit's (PageBar, SideBar, HeldTool); this
// class keeps the spa's data, what each kind of tool does and the face's treatments. Sections of
// SpaScene.cpp: building, the side bar and its table, pages, touches, the tools' effects, the
// face's treatments (pimples, eyebrow hairs, blackheads and the nose strip, the eye fruit, the
// steamer), masks.
class SpaScene : public GameLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kMermaids = 4;   // characters with pictures of their own (the face choice offers four)
    static constexpr int kPageCount = 7;
    static constexpr int kFruitCount = 5;
    static constexpr int kSettingsZ = 10;
    static constexpr int kHelpHandZ = 10;
    static constexpr int kHeldToolZ = 3;
    static constexpr int kRestingToolZ = 1;
    // The steamer's steam, a child of the steamer.
    static constexpr int kSteamTag = 3;
    // A peeled nose strip, so a second touch cannot peel it again.
    static constexpr int kPeeledStripTag = 200;
    // Design points a tool's first move must rise above the bar's bottom to lift it.
    static constexpr float kLiftHeight = 70;
    // Seconds.
    static constexpr float kSteamTime = 5.0f;
    // Design points a washing tool must travel over the face, after the page's paint, for the
    // page's treatment to count as done.
    static constexpr float kRinseDistance = 1200;

    static engine::Ref<engine::Scene> scene();
    static engine::Ref<SpaScene> create();
    engine::Ref<engine::Scene> createScene() override;

    // --- The kit's parts of the screen.
    const PageBar& pages() const { return pages_; }
    const SideBar& sideBar() const { return sideBar_; }
    const HeldTool& heldTool() const { return hand_; }
    const GuideHand& guide() const { return guide_; }

    // --- Pages, as a swipe turns them.
    void showNextPage();
    void showPrevPage();
    // --- The eye fruit, as a thumbnail of the side bar lays it.
    void addFruit(int n);

    // --- The side bar's table.
    size_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, size_t idx) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, size_t idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    // What a held tool does as it moves.
    enum class ToolUse { Carry, Paint, Rub };
    // The touch in progress, from its start to its end.
    struct TouchState {
        ToolUse use = ToolUse::Carry;
        // The held tool has moved in this touch (its first move decides whether it is lifted).
        bool moved = false;
        // The touch began on the steamer, which is tapped, not held.
        bool onSteamer = false;
        SpaItem* paintTarget = nullptr;
        std::vector<engine::Ref<SpaItem>> rubbed;
        engine::ParticleSystem* particles = nullptr;
        engine::Vec2 particleOffset;
        unsigned loopingSound = 0;
        engine::Sprite* removerRect = nullptr;
        // Where the last washing move over the face was, while one is going on.
        bool rubbing = false;
        engine::Vec2 lastRub;
    };
    // What has been done on the page shown, for the guide hand.
    struct PageWork {
        bool painted = false;
        float rinsed = 0;
        // The hand has shown the way on once the treatment was done.
        bool guided = false;
    };

    SpaScene();
    bool init();

    // Building, each run once while the layer is initialised.
    void initCharacter();
    void initScreen();
    void addBarItems();
    void addCharacterItems();
    void loadAllSounds();

    void enteredFirstTime() override;
    void enteredAgain() override;
    bool touchBegan(engine::Vec2 finger) override;
    void touchMoved(engine::Vec2 finger) override;
    void touchEnded(engine::Vec2 finger) override;
    void touchCancelled(engine::Vec2 finger) override;

    // Pages.
    void leavePage();
    void pageSwitched();
    void leaveSpa();
    // The guide hand: the gesture that leads on from here, and the check after each action.
    GuideHand::Gesture nextGesture() const;
    GuideHand::Gesture treatmentGesture() const;
    int paintingToolOnPage() const;
    int washingToolOnPage() const;
    // The lowest tag of a pickable tool on the current page that `fits`; 0 for none.
    int lowestToolTag(const std::function<bool(int)>& fits) const;
    bool treatmentDone() const;
    void guideIfTreatmentDone();
    void noteRub(engine::Vec2 finger);
    // Touch end and cancel share every step but where the steamer is put down.
    void touchFinished(engine::Vec2 finger, bool cancelled);

    // Tools.
    engine::Sprite* touchedTool() const;
    void setupApplierPrefs(engine::Sprite* tool);
    void liftTool();
    void addParticlesAndSound(engine::Sprite* tool);
    void putBackBarItem();
    void placeSteamer(bool cancelled);
    void putBackSteamer();
    void stopLoopingSound();
    void pimpleRemoverStep(engine::Vec2 finger);
    void tweezersStep(engine::Vec2 finger);
    void noseStripStep(engine::Vec2 finger);
    SpaItem* faceItemWithTag(int tag) const;
    engine::Vec2 inFace(engine::Vec2 finger) const;
    engine::Vec2 inPage(engine::Vec2 finger) const;

    // The face's treatments.
    void addPimples();
    void popPimple(engine::Sprite* pimple);
    void addEyebrows();
    bool stripOnNose() const;
    void removeBlackHeadStip(engine::Sprite* strip);
    void playHelpHandAnim();
    void takeFruitOff();
    void resetEyesFruit();
    void removeCurrentMask();

    int character = 1;
    engine::Size screenSize;
    PageBar pages_;
    SideBar sideBar_;
    HeldTool hand_;
    GuideHand guide_;
    TouchState touch_;
    PageWork work_;

    // The character and her face parts; the face owns them.
    engine::Sprite* face = nullptr;
    SpaEyes eyes;
    engine::Sprite* darkCircles = nullptr;
    engine::Sprite* eyeFruit = nullptr;
    engine::Sprite* blackheads = nullptr;
    engine::Sprite* strip = nullptr;
    std::vector<engine::Ref<SpaItem>> items;

    // Where each bar tool rests, by tag.
    engine::Node* homeMarkers = nullptr;
    engine::Sprite* steamer = nullptr;

    // The face's treatments.
    engine::Sprite* helpHand = nullptr;
    std::vector<engine::Ref<engine::Sprite>> pimples;
    std::vector<engine::Ref<engine::Sprite>> eyebrowHairs;
    int fruitNumber = 0;
};

} // namespace game
