#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/kit/GameLayer.h"
#include "game/spa/SpaEyes.h"

#include <vector>

namespace engine {
class EventListenerTouchOneByOne;
class Layer;
class ParticleSystem;
class Sprite;
class TableView;
class Touch;
} // namespace engine

namespace game {

class DialogHelper;
class SettingsButton;
class SpaItem;

// The spa: the chosen mermaid's face in the middle, a bottom bar of seven pages of spa tools with
// page dots under it, and a side bar of fruits for the icy eye mask that slides in from the right.
// The player picks a tool on the bar and drags it over the face; what it does is told by its tag
// (SpaTool). Swiping the bar by 60 design points turns the page; leaving a page fades its masks;
// reaching page 7 presses the settings menu's next button, which leads to the makeup screen.
//
// Sections of SpaScene.cpp: building (character, screen, bars, tools, face items, table), the
// side bar and its table, pages and swipes, touches, the tools' effects, the face's treatments
// (pimples, eyebrow hairs, blackheads and the nose strip, the eye fruit, the steamer), masks.
class SpaScene : public GameLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kMermaids = 4;   // characters with pictures of their own (the face choice offers four)
    static constexpr int kPageCount = 7;
    static constexpr int kFruitCount = 5;
    static constexpr int kDialogZ = 30;
    static constexpr int kSettingsZ = 10;
    static constexpr int kBarZ = 10;
    static constexpr int kDotZ = 15;
    static constexpr int kHelpHandZ = 10;
    static constexpr int kSideBarPictureZ = 3;
    static constexpr int kTableZ = 10;
    static constexpr int kHeldToolZ = 3;
    static constexpr int kRestingToolZ = 1;
    // The steamer's steam, a child of the steamer.
    static constexpr int kSteamTag = 3;
    // A peeled nose strip, so a second touch cannot peel it again.
    static constexpr int kPeeledStripTag = 200;
    // Design points.
    static constexpr float kSwipeDistance = 60;
    static constexpr float kLiftHeight = 70;
    static constexpr float kSideBarHiddenX = 230;
    // Seconds.
    static constexpr float kEntrySlide = 1.2f;
    static constexpr float kPageSlide = 0.27f;
    static constexpr float kSnapBack = 0.3f;
    static constexpr float kSideBarSlide = 0.5f;
    static constexpr float kSteamTime = 5.0f;
    // Points a second a tool flies home.
    static constexpr float kHomeSpeed = 1500;

    static engine::Ref<engine::Scene> scene();
    static engine::Ref<SpaScene> create();
    engine::Ref<engine::Scene> createScene() override;
    ~SpaScene() override;

    // --- Building, each run once while the layer is initialised.
    void initCharacter();
    void initScreen();
    void addBars();
    void addBarItems();
    void addCharacterItems();
    void addSubItemsTableView();
    void loadAllSounds();

    // --- Pages and the side bar.
    void showNextPage();
    void showPrevPage();
    void pageSwitched();
    void showSubItemsBar();
    void hideSubItemsBar();
    void updateIsSideBarMovingCheck();
    void enableTouch();
    void floatAnim(engine::Node* node);

    // --- The side bar's table.
    size_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, size_t idx) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, size_t idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    // --- Touches and tools.
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onTouchCancelled(const engine::Touch& touch);
    void setupApplierPrefs(engine::Sprite* tool);
    void addParticlesAndSound();
    void putBackBarItem();
    void enableShadow();
    void putBackSteamer();

    // --- The face's treatments.
    void addPimples();
    void popPimple(engine::Sprite* pimple);
    void addEyebrows();
    void removeBlackHeadStip(engine::Sprite* strip);
    void playHelpHandAnim();
    void addFruit(int n);
    void resetEyesFruit();
    void removeCurrentMask();

    void onEnterTransitionDidFinish() override;

    // --- State, for the dump and tests.
    int getCharacter() const { return character; }
    engine::Sprite* getFace() const { return face; }
    engine::Sprite* getEyebrows() const { return eyebrows; }
    engine::Node* getPageStrip() const { return pageStrip; }
    engine::Node* getPage(int number) const;
    engine::Node* getCurrentPageNode() const { return currentPageNode; }
    int getCurrentPage() const { return currentPage; }
    int getPreviousPage() const { return previousPage; }
    engine::Sprite* getPageDot(int number) const;
    engine::Node* getHomeMarkers() const { return homeMarkers; }
    engine::Node* getSideBar() const { return sideBar; }
    engine::TableView* getTable() const { return table; }
    bool isSideBarShown() const { return sideBarShown; }
    bool isSideBarMoving() const { return sideBarMoving; }
    bool isTouchEnabled() const { return touchEnabled; }
    bool isPageSwitching() const { return pageSwitching; }
    const std::vector<engine::Ref<SpaItem>>& getItems() const { return items; }
    const std::vector<engine::Ref<engine::Sprite>>& getPimples() const { return pimples; }
    const std::vector<engine::Ref<engine::Sprite>>& getEyebrowHairs() const { return eyebrowHairs; }
    const std::vector<engine::Ref<SpaItem>>& getEraseList() const { return eraseList; }
    engine::Sprite* getCurrentTool() const { return currentTool; }
    bool isToolHeld() const { return toolHeld; }
    bool hasMoved() const { return moved; }
    SpaItem* getPaintTarget() const { return paintMode ? paintTarget : nullptr; }
    bool isRubbing() const { return rubMode; }
    engine::ParticleSystem* getHeldParticles() const { return heldParticles; }
    unsigned getLoopingSound() const { return loopingSound; }
    engine::Sprite* getRemoverRect() const { return removerRect; }
    engine::Sprite* getSteamer() const { return steamer; }
    engine::Sprite* getStrip() const { return strip; }
    bool isStripOn() const { return stripOn; }
    engine::Sprite* getHelpHand() const { return helpHand; }
    engine::Sprite* getBlackheads() const { return blackheads; }
    engine::Sprite* getDarkCircles() const { return darkCircles; }
    engine::Sprite* getEyeFruit() const { return eyeFruit; }
    int getFruitNumber() const { return fruitNumber; }
    const SpaEyes& getEyes() const { return eyes; }
    DialogHelper* getDialogHelper() const { return dialogHelper; }
    SettingsButton* getSettingsButton() const { return settingsButton; }

private:
    SpaScene();
    bool init();

    // Pages and swipes.
    bool inPageArea(engine::Vec2 finger) const;
    void swipeStart(engine::Vec2 finger);
    void swipeMove(engine::Vec2 finger);
    void swipeEnd(engine::Vec2 finger);
    void snapBack();
    void slideStripTo(float x, float seconds, bool thenPageSwitched);
    void leavePage();
    void leaveSpa();
    // Touch end and cancel share every step but where the steamer is put down.
    void touchFinished(const engine::Touch& touch, bool cancelled);

    // Tools.
    void liftTool();
    void placeSteamer(bool cancelled);
    void sendHome(engine::Sprite* tool, int shadowTag);
    void toolIsHome(engine::Sprite* tool, int shadowTag);
    void pimpleRemoverStep(engine::Vec2 finger);
    void tweezersStep(engine::Vec2 finger);
    void noseStripStep(engine::Vec2 finger);
    void takeFruitOff();
    SpaItem* faceItemWithTag(int tag) const;
    engine::Vec2 inFace(engine::Vec2 finger) const;
    engine::Vec2 inPage(engine::Vec2 finger) const;

    int character = 1;
    engine::Size screenSize;
    DialogHelper* dialogHelper = nullptr;
    SettingsButton* settingsButton = nullptr;
    engine::Ref<engine::EventListenerTouchOneByOne> touchListener;

    // The character and her face parts; the face owns them.
    engine::Sprite* body = nullptr;
    engine::Sprite* face = nullptr;
    SpaEyes eyes;
    engine::Sprite* eyebrows = nullptr;
    engine::Sprite* darkCircles = nullptr;
    engine::Sprite* eyeFruit = nullptr;
    engine::Sprite* blackheads = nullptr;
    engine::Sprite* strip = nullptr;
    std::vector<engine::Ref<SpaItem>> items;

    // The bar.
    engine::Node* pageStrip = nullptr;
    engine::Node* sideBar = nullptr;
    engine::TableView* table = nullptr;
    engine::Node* homeMarkers = nullptr;
    std::vector<engine::Ref<engine::Sprite>> pageDots;
    int currentPage = 1;
    int previousPage = 1;
    engine::Node* currentPageNode = nullptr;
    bool touchEnabled = false;
    bool pageSwitching = false;
    bool sideBarShown = false;
    bool sideBarMoving = false;
    bool enteredBefore = false;
    bool swiping = false;
    int swipeStartX = 0;
    int stripStartX = 0;
    bool snapDone = false;

    // The tool in the hand.
    engine::Sprite* currentTool = nullptr;
    bool toolHeld = false;
    bool moved = false;
    bool paintMode = false;
    SpaItem* paintTarget = nullptr;
    bool rubMode = false;
    std::vector<engine::Ref<SpaItem>> eraseList;
    engine::Vec2 homePosition;
    int hiddenShadowTag = 0;
    engine::ParticleSystem* heldParticles = nullptr;
    engine::Vec2 particleOffset;
    unsigned loopingSound = 0;
    engine::Sprite* removerRect = nullptr;
    engine::Sprite* steamer = nullptr;

    // The face's treatments.
    bool stripOn = false;
    engine::Sprite* helpHand = nullptr;
    std::vector<engine::Ref<engine::Sprite>> pimples;
    std::vector<engine::Vec2> pimplePlaces;
    std::vector<engine::Ref<engine::Sprite>> eyebrowHairs;
    int fruitNumber = 0;
};

} // namespace game
