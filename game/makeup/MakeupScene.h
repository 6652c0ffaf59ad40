#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/kit/DressupStage.h"
#include "game/kit/FinalStage.h"
#include "game/kit/GameLayer.h"
#include "game/kit/GuideHand.h"
#include "game/kit/PageBar.h"
#include "game/kit/SideBar.h"
#include "game/makeup/MakeupErasers.h"
#include "game/makeup/MakeupItemList.h"
#include "game/shell/SettingsOwner.h"

#include <array>
#include <functional>
#include <vector>

namespace engine {
class Menu;
class Sprite;
class TableView;
} // namespace engine

namespace game {

class MakeupEraser;
class MakeupItem;

// The makeup screen: the chosen mermaid in the middle, a bottom bar of eight pages of appliers,
// bottles and erasers with page dots under it, and a side bar of the current item's variants that
// slides in from the right. The same layer hosts the dress-up stage and the final stage, switched
// behind a short black veil, so the look made here is carried to the final picture in one scene.
//
// The player takes a tool by touching it on the bar (its tag tells what it is: 10 an eraser, an item
// code 101-199 an applier, the code plus 100 its bottle) and drags it over the face to paint or rub;
// swiping the bar by 60 design points turns the page; sliding onto page 8 moves on to dress-up.
// The items paint and rub themselves (MakeupItem, MakeupErasers); the bars are the kit's.
//
// Sections of MakeupScene.cpp: building, the character, the side bar and its table, pages, touches,
// stage changes, the settings menu's calls.
class MakeupScene : public GameLayer,
                    public SettingsOwner,
                    public engine::TableViewDataSource,
                    public engine::TableViewDelegate {
public:
    // The stages the screen hosts; either may be absent (the screen then leaves it out).
    struct Stages {
        engine::Ref<DressupStage> dressup;
        engine::Ref<FinalStage> final;
    };

    static constexpr int kPageCount = 8;
    static constexpr int kSettingsZ = 20;
    static constexpr int kFinalZ = 9;
    static constexpr int kDressupZ = 5;
    static constexpr int kVeilZ = 20;
    static constexpr int kHeldToolZ = 12;
    static constexpr int kEraserTag = 10;
    // Tags of the tools on a page: item codes for appliers, codes plus 100 for bottles.
    static constexpr int kFirstApplierTag = 101;
    static constexpr int kLastApplierTag = 199;
    static constexpr int kBottleOffset = 100;
    // Items the screen itself moves about.
    static constexpr int kFaceCode = 101;
    static constexpr int kFullBodyCode = 102;
    static constexpr int kShineCode = 103;
    static constexpr int kLensesCode = 104;
    static constexpr int kTwoStateCode = 108;
    static constexpr int kHairCode = 117;
    static constexpr int kEarringsCode = 118;
    static constexpr int kHairBandsCode = 119;
    static constexpr int kCrownsCode = 124;
    static constexpr int kDressupHairCode = 125;
    static constexpr int kHairShineCode = 127;
    static constexpr int kCharacterCount = 4;
    // Design points a tool must rise above the bar's bottom to leave the bar.
    static constexpr float kBarTop = 70;
    // Seconds.
    static constexpr float kVeilFade = 0.5f;
    static constexpr float kPuzzleDelay = 0.25f;

    static engine::Ref<engine::Scene> scene(Stages stages = {});
    static engine::Ref<MakeupScene> create(Stages stages = {});
    // A new scene of the screen with its stages, as the table of routes builds it (null, with a log
    // line, without a table).
    engine::Ref<engine::Scene> createScene() override;
    const char* typeName() const override { return "MakeupScene"; }

    // --- The kit's parts and the items, for the stages and tests.
    const PageBar& pages() const { return pages_; }
    const SideBar& sideBar() const { return sideBar_; }
    const GuideHand& guide() const { return guide_; }
    const MakeupItemList& itemList() const { return items_; }
    const MakeupErasers& erasers() const { return erasers_; }
    DressupStage* dressupStage() const { return stages_.dressup.get(); }
    FinalStage* finalStage() const { return stages_.final.get(); }
    bool isInDressup() const { return inDressup_; }
    bool isInFinal() const { return inFinal_; }

    // --- Pages.
    void showNextPage();
    void showPrevPage();
    // --- The side bar.
    void showSubItemsBar();
    void hideSubItemsBar();
    // Makes the item of an applier (its code) or bottle (code + 100) current and opens, closes or
    // keeps its side bar.
    void showSubItems(int code);
    // The face chosen: the mermaid's own parts follow it.
    void setCharacterPrefs(int character);

    // --- Stage changes.
    void nextButtonClicked();
    void backButtonClicked();
    void setUpDressupScene();
    void hideDressupScene();
    void setUpFinalScene();
    void playSoundEffect();

    // --- What the settings menu asks of its owner.
    engine::Node* ownerNode() override { return this; }
    void showFinalScreen() override;
    void showMakeupScreen() override;
    void finalScreenCameraClicked() override;
    void hideBarsForPhoto() override;
    void showBarsAfterPhoto() override;

    // --- The side bar's table.
    size_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, size_t idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, size_t idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    // The touch in progress, from its start to its end; the swipe itself is the page bar's.
    struct TouchState {
        bool applierPicked = false;
        bool eraserPicked = false;
        MakeupEraser* eraser = nullptr;
        // Dimmed while only touched.
        engine::Node* lastTool = nullptr;
        bool toolMoved = false;
        // setUpApplierPrefs has run for this drag.
        bool applierReady = false;
    };

    explicit MakeupScene(Stages stages);
    bool init();

    // Building, each run once while the layer is initialised.
    void initScreen();
    void addStages();
    void addBars();
    void addSubItemsTableView();
    void addNavigationButtons();
    void addDressupLayer();
    void addCharacter();
    void addDecorations();
    void loadAllSounds();
    void reportMissingItems() const;

    void enteredFirstTime() override;
    void enteredAgain() override;
    void entered();

    // Pages.
    void pageSwitched();
    // The gesture the guide hand shows when the player waits.
    GuideHand::Gesture nextGesture() const;
    GuideHand::Gesture paintGesture(const MakeupItem& item) const;

    // Touches.
    bool touchBegan(engine::Vec2 finger) override;
    void touchMoved(engine::Vec2 finger) override;
    void touchEnded(engine::Vec2 finger) override;
    void touchCancelled(engine::Vec2 finger) override;
    void pickTool(engine::Vec2 finger);
    void moveEraser(engine::Vec2 finger);
    void moveApplier(engine::Vec2 finger);
    // Leaving the bar with a tool: the swipe is over and the tool brightens, once.
    void takeToolOffBar();
    void brightenLastTool();
    void touchFinished(engine::Vec2 finger, bool cancelled);

    // Stage changes.
    void startVeil();
    // Runs `change` when the veil has made the screen black.
    void behindVeil(std::function<void()> change);
    void restoreSideBar();
    void setItemVisible(int code, bool visible) const;
    void placeFaceOn(engine::Node* picture, engine::Vec2 point, float scale);

    engine::Sprite* itemPicture(int code) const;
    MakeupItem* currentItem() const { return items_.currentItem(); }

    Stages stages_;
    int character = 1;
    engine::Size screenSize;
    PageBar pages_;
    SideBar sideBar_;
    GuideHand guide_;
    MakeupItemList items_;
    MakeupErasers erasers_;
    TouchState touch_;

    engine::Sprite* background = nullptr;
    engine::Sprite* body = nullptr;
    engine::Sprite* face = nullptr;
    engine::Sprite* eyebrows = nullptr;
    engine::Node* pageDots = nullptr;
    engine::Menu* navigationMenu = nullptr;

    int selectedCell = -1;
    int touchedCell = -1;
    // The painted item made current or given a new colour, until it is painted on the face.
    MakeupItem* unpainted_ = nullptr;
    bool inDressup_ = false;
    bool inFinal_ = false;
    bool finalAdOnReturn = false;
    // Side bar, strip, bar picture.
    std::array<bool, 3> barsBeforePhoto{};
};

} // namespace game
