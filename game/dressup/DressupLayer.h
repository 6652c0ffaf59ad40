#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/kit/DressupStage.h"
#include "game/kit/SideBar.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Menu;
class MenuItem;
class MenuItemImage;
class Sprite;
} // namespace engine

namespace game {

class GameLayer;
class MakeupNode;

// The dress-up stage: an underwater wardrobe around the mermaid. A bottom bar of six category
// buttons, each choosing one item of the owner's item list, and a side bar sliding in from the right
// with the thumbnails of that item's variants. A tap on a thumbnail applies the variant to the item,
// and (for an item that is neither painted nor rubbed) to every item of its category.
//
// The backdrop goes into the owner, among its own pictures by depth: the background and the light
// rays at z -1, the shell at z 1, the bubbles at z 2; the owner adds this layer (fish, weeds, the
// bars) at z 5. The layer takes no touches of its own: the category menu and the table take them,
// and only between enableDressupItems and disableDressupItems.
//
// The stage is heard only while it shows: choosing the first category while it is hidden (as
// displaySubItems does, when the owner is built) makes no sound.
class DressupLayer : public DressupStage, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kCategoryCount = 6;
    // Button k (from 1) chooses the item whose code, or code plus 100, is entry k.
    static constexpr std::array<int, kCategoryCount> kCategoryCodes{120, 125, 126, 124, 129, 128};
    // The hair item: for the second mermaid its first thumbnail and choice are variant 10, her own hair.
    static constexpr int kHairCode = 125;
    static constexpr int kOwnHairCharacter = 2;
    static constexpr int kOwnHairVariant = 10;

    // Depths in the owner.
    static constexpr int kBackdropZ = -1;
    static constexpr int kShellZ = 1;
    static constexpr int kBubblesZ = 2;
    // Depths in this layer.
    static constexpr int kWeedZ = 1;
    static constexpr int kBottomBarZ = 3;
    static constexpr int kSideBarZ = 12;

    // Seconds from a change of category to the new thumbnails sliding in.
    static constexpr float kReloadDelay = 0.65f;

    // Reads the stored "Caharacter" (1 when absent), once.
    static engine::Ref<DressupLayer> create();
    const char* typeName() const override { return "DressupLayer"; }

    // --- The stage as the owner drives it.
    void setOwner(GameLayer* owner) override { owner_ = owner; }
    void setItems(std::vector<engine::Ref<MakeupNode>> items) override { items_ = std::move(items); }
    void keepInSightX(float x) override { keepInSightX_ = x; }
    void initScreen() override;
    void displaySubItems() override;
    void enableDressupItems() override;
    void disableDressupItems() override;
    void reloadTable() override;
    engine::Node* bubbleLayer() const override { return bubbleLayer_; }
    engine::Node* shell() const override;

    // --- The category buttons and the side bar.
    // The action of every category button; the button's tag (1 to 6) names the category.
    void showSubItems(engine::MenuItem* sender);
    void showSubItemsBar();
    void hideSubItemsBar();
    // The end of a slide: the bar sound when the bar has come in.
    void updateIsSideBarMovingCheck();
    // A new list of the items of that category, in list order.
    std::vector<engine::Ref<MakeupNode>> getItemNodesByCategory(int code) const;

    // --- The thumbnail table.
    size_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, size_t idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, size_t idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    // --- State, for the owner's tests and our own.
    MakeupNode* currentItem() const { return currentItem_; }
    int selectedCellIndex() const { return selectedCellIndex_; }
    int selectedCategoryTag() const { return selectedCategoryTag_; }
    int characterNumber() const { return characterNumber_; }
    const SideBar& sideBar() const { return sideBar_; }
    engine::Menu* categoryMenu() const { return categoryMenu_; }
    engine::MenuItemImage* categoryButton(int tag) const;

private:
    DressupLayer();

    void addSubItemsBar();
    void addItemsMenu();
    void chooseCategory(int tag);
    void setButtonChosen(int tag, bool chosen);
    void setInputEnabled(bool enabled);
    void setBackdropVisible(bool visible);
    // The variant a thumbnail stands for in the category: the first thumbnail of the second
    // mermaid's hair is her own hair.
    bool isOwnHairCell(size_t idx) const;
    void playSound(const char* file) const;

    int characterNumber_ = 1;
    GameLayer* owner_ = nullptr;
    std::vector<engine::Ref<MakeupNode>> items_;
    float keepInSightX_ = 0;

    engine::Sprite* background_ = nullptr;
    engine::Node* lightRays_ = nullptr;
    engine::Node* bubbleLayer_ = nullptr;
    engine::Sprite* shell_ = nullptr;
    SideBar sideBar_;
    engine::Menu* categoryMenu_ = nullptr;
    std::array<engine::MenuItemImage*, kCategoryCount> buttons_{};

    MakeupNode* currentItem_ = nullptr;
    int selectedCellIndex_ = -1;
    int selectedCategoryTag_ = -1;
};

} // namespace game
