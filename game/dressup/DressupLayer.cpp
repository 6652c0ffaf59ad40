/*
 * Builds the dress-up stage once in initScreen, then turns category taps into a choice of item and
 * thumbnail taps into a variant applied to that item. The owner passes itself in before
 * initScreen, because the backdrop hangs on it, and the item list before displaySubItems, which
 * searches it. A category tap goes through showSubItems to chooseCategory, which sets
 * currentItem_, sends the side bar out and schedules a table reload. The table then asks this
 * layer for its cells, and the count and pictures come from currentItem_. That is a plain pointer,
 * kept alive by the references in items_.
 */
#include "game/dressup/DressupLayer.h"

#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/items/MakeupNode.h"
#include "game/kit/Fish.h"
#include "game/kit/GameLayer.h"
#include "game/kit/Weed.h"
#include "game/shell/BackdropRounds.h"
#include "game/shell/MultiRes.h"
#include "game/shell/ScreenPicture.h"
#include "game/shell/Sfx.h"
#include "game/shell/Shorthands.h"
#include "game/shell/StoreKeys.h"

#include <cstdio>
#include <tuple>

namespace game {
namespace {

using engine::Ref;
using engine::Sprite;

// The pending reload of the table after a change of category.
constexpr int kReloadActionTag = 616;

// Tag 3 gives "DressupScene/items btns/3.png", or "3s.png" in the same folder for the lit look.
// The 48 bytes hold the path even for the longest int.
std::string buttonPicture(int tag, bool chosenLook) {
    char path[48];
    std::snprintf(path, sizeof path, chosenLook ? "DressupScene/items btns/%is.png" : "DressupScene/items btns/%i.png", tag);
    return path;
}

std::string thumbnail(const char* prefix, int n) { return std::string(prefix) + std::to_string(n) + ".png"; }

// Fades out and in again for ever, resting `restOut` seconds faded out and `restIn` shown.
void pulse(engine::Node* node, float fade, float restOut, float restIn) {
    using namespace engine;
    // The node fades out first, so it should start fully shown. A rest of zero adds no step. The
    // light rays take 2.5 + 1 + 2.5 + 1.5 = 7.5 seconds a round, the bubbles 1.5 + 1.5 = 3.
    std::vector<Ref<FiniteTimeAction>> steps{FadeOut::create(fade)};
    if (restOut > 0) steps.push_back(wait(restOut));
    steps.push_back(FadeIn::create(fade));
    if (restIn > 0) steps.push_back(wait(restIn));
    node->runAction(RepeatForever::create(Sequence::create(std::move(steps))));
}

Ref<Sprite> averageSprite(const char* file, engine::Vec2 anchor, engine::Vec2 design) {
    Ref<Sprite> sprite = Sprite::create(file);
    MultiRes::doMultiResAverage(sprite);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(MultiRes::getMultiRes(design));
    return sprite;
}

} // namespace

DressupLayer::DressupLayer() {
    characterNumber_ = int(store().getInt(keys::kCharacter, 1));
}

Ref<DressupLayer> DressupLayer::create() { return Ref<DressupLayer>(new DressupLayer()); }

// ---------------------------------------------------------------- building

void DressupLayer::initScreen() {
    // background_ doubles as the mark that the stage is built. Without this check a second call
    // would add every picture and bar again.
    if (background_) {
        engine::logWarning("DressupLayer: initScreen runs once; the stage is built already");
        return;
    }
    engine::Node* host = owner_;
    // With no owner the backdrop depths are compared with those of this layer's own children: the
    // shell then shares depth 1 with the weeds.
    if (!host) {
        engine::logWarning("DressupLayer: no owner given; the backdrop goes into the stage itself");
        host = this;
    }

    Ref<Sprite> bg = ScreenPicture::stretched("DressupScene/bg.png");
    bg->setName("dressupBackground");
    BackdropRounds::addGrottoRounds(bg);
    bg->setVisible(false);
    host->addChild(bg, kBackdropZ);
    // The parent holds the picture from here on. The member is a plain pointer, used later to show
    // and hide it.
    background_ = bg.get();

    Ref<engine::Node> rays = engine::Node::create();
    rays->setName("dressupLightRays");
    rays->setVisible(false);
    host->addChild(rays, kBackdropZ);
    lightRays_ = rays.get();
    // Each ray hangs by its top corner from the matching corner of the 640 by 960 design space.
    // Both sit in one node, so a single visibility switch covers them.
    for (auto [file, anchor, at] : {std::tuple{"DressupScene/light rays right.png", engine::Vec2{1, 1}, engine::Vec2{640, 960}},
                                    std::tuple{"DressupScene/light rays left.png", engine::Vec2{0, 1}, engine::Vec2{0, 960}}}) {
        Ref<Sprite> ray = averageSprite(file, anchor, at);
        lightRays_->addChild(ray);
        pulse(ray.get(), 2.5f, 1.0f, 1.5f);
    }

    Ref<Fish> fish = Fish::create();
    fish->setName("dressupFish");
    addChild(fish);
    fish->addFish();
    fish->stop();

    Ref<Sprite> theShell = averageSprite("DressupScene/shell.png", {0.5f, 0.5f}, {360, 344});
    theShell->setName("dressupShell");
    theShell->setVisible(false);
    host->addChild(theShell, kShellZ);
    shell_ = theShell.get();

    Ref<Weed> weed = Weed::create();
    weed->setName("dressupWeed");
    addChild(weed, kWeedZ);
    weed->addWeed();

    Ref<engine::Layer> bubbles = engine::Layer::create();
    bubbles->setName("dressupBubbles");
    host->addChild(bubbles, kBubblesZ);
    for (engine::Vec2 at : {engine::Vec2{45, 0}, engine::Vec2{595, 20}}) {
        Ref<Sprite> bubble = averageSprite("MainMenuScene/bubbles2.png", {0.5f, 0}, at);
        bubbles->addChild(bubble, 1);
        pulse(bubble.get(), 1.5f, 0, 0);
    }
    bubbles->setVisible(false);
    bubbleLayer_ = bubbles.get();

    addSubItemsBar();
    addItemsMenu();
}

void DressupLayer::addSubItemsBar() {
    SideBar::Layout layout;
    layout.picture = "DressupScene/sidebar.png";
    layout.pictureAt = MultiRes::getMultiRes({640, 435});
    layout.tableSize = {MultiRes::getMultiResAvg(130), MultiRes::getMultiResAvg(530)};
    layout.tableInPicture = {25, 50};
    layout.tableName = "dressupTable";
    layout.name = "dressupSideBar";
    layout.z = kSideBarZ;
    // The bar rests 230 design points to the right when out, still drawn, and starts in place:
    // choosing the first category slides it out and back in.
    layout.startsOut = false;
    layout.hideWhenOut = false;
    // Copied at build time, so the owner has to call keepInSightX before initScreen for it to
    // count.
    layout.keepInSightX = keepInSightX_;
    // This layer answers the table's questions and takes its touches. No item is chosen yet, so a
    // cell count asked for now is 0.
    sideBar_.build(this, layout, this, this);
    sideBar_.onSlideEnded = [this] { updateIsSideBarMovingCheck(); };
    selectedCellIndex_ = -1;
}

// resources: "DressupScene/items btns/%i.png" 1-6
// resources: "DressupScene/items btns/%is.png" 1-6
void DressupLayer::addItemsMenu() {
    // Min-scaled like every bar: by the average factor it is wider than a 20:9 phone, with its end
    // buttons off the screen.
    Ref<Sprite> bar = Sprite::create("DressupScene/bottombar.png");
    MultiRes::doMultiResMin(bar);
    bar->setAnchorPoint({0.5f, 0});
    bar->setPosition(MultiRes::getMultiRes({320, 0}));
    bar->setName("dressupBottomBar");
    addChild(bar, kBottomBarZ);

    std::vector<engine::MenuItem*> items;
    // The items list holds plain pointers, so these references keep the buttons alive until the
    // menu has been created from them.
    std::vector<Ref<engine::MenuItemImage>> kept;
    for (int k = 1; k <= kCategoryCount; ++k) {
        Ref<engine::MenuItemImage> button = engine::MenuItemImage::create(
            buttonPicture(k, false), buttonPicture(k, true), [this](engine::MenuItem* sender) { showSubItems(sender); });
        button->setTag(k);
        button->setName("dressupCategory" + std::to_string(k));
        // Tags run from 1 and slots from 0: the button with tag 6 is in slot 5.
        buttons_[size_t(k - 1)] = button.get();
        items.push_back(button.get());
        kept.push_back(button);
    }
    Ref<engine::Menu> menu = engine::Menu::create(items);
    menu->setName("dressupCategories");
    // In the bar picture's own points: the menu is scaled with the bar.
    menu->setPosition(320, 43);
    menu->alignItemsHorizontallyWithPadding(MultiRes::getMultiResMin(10));
    bar->addChild(menu);
    categoryMenu_ = menu.get();
    selectedCategoryTag_ = -1;
}

engine::Node* DressupLayer::shell() const { return shell_; }

engine::MenuItemImage* DressupLayer::categoryButton(int tag) const {
    // Null also comes back for a valid tag until addItemsMenu has run, and chooseCategory relies
    // on that to do nothing before the stage is built.
    if (tag < 1 || tag > kCategoryCount) return nullptr;
    return buttons_[size_t(tag - 1)];
}

// ---------------------------------------------------------------- what the owner calls

void DressupLayer::displaySubItems() {
    // Calls chooseCategory directly, so it works whether or not the menu is enabled. A second call
    // with category 1 still chosen would toggle the bar instead of reloading it.
    chooseCategory(1);
    setInputEnabled(false);
}

void DressupLayer::enableDressupItems() {
    setInputEnabled(true);
    setBackdropVisible(true);
}

void DressupLayer::disableDressupItems() {
    setInputEnabled(false);
    setBackdropVisible(false);
}

void DressupLayer::setInputEnabled(bool enabled) {
    // Both checks allow a call before initScreen, when there is neither a menu nor a table.
    if (categoryMenu_) categoryMenu_->setEnabled(enabled);
    if (sideBar_.table()) sideBar_.table()->setTouchEnabled(enabled);
}

void DressupLayer::setBackdropVisible(bool visible) {
    // The casts give the list one element type, which the loop needs. Fish, weeds and bars are
    // absent because they are children of this layer and show or hide with it.
    for (engine::Node* node : {static_cast<engine::Node*>(background_), static_cast<engine::Node*>(shell_),
                               bubbleLayer_, lightRays_})
        if (node) node->setVisible(visible);
}

void DressupLayer::reloadTable() {
    if (sideBar_.table()) sideBar_.table()->reloadData();
}

// ---------------------------------------------------------------- categories and the side bar

void DressupLayer::showSubItems(engine::MenuItem* sender) {
    if (sender) chooseCategory(sender->tag());
}

void DressupLayer::chooseCategory(int tag) {
    // Played ahead of the checks, so a tap refused because the bar is moving is still heard.
    playSound("mfx/itempick.mp3");
    if (!categoryButton(tag) || sideBar_.isMoving()) return;
    // The chosen category's own button only toggles the bar: the thumbnails and the selected cell
    // stay as they are.
    if (tag == selectedCategoryTag_) {
        if (sideBar_.isShown())
            hideSubItemsBar();
        else
            showSubItemsBar();
        return;
    }
    // The tag is -1 before the first choice, when there is no lit button to put back.
    if (selectedCategoryTag_ > 0) setButtonChosen(selectedCategoryTag_, false);
    setButtonChosen(tag, true);
    selectedCategoryTag_ = tag;

    int code = kCategoryCodes[size_t(tag - 1)];
    // Button 1 has code 120, so it takes an item with code 120 or 20. The search runs to the end:
    // of several matches the last is kept, and with none the previous item stays current.
    for (const Ref<MakeupNode>& item : items_)
        if (item->getItemCode() == code || item->getItemCode() + 100 == code) currentItem_ = item.get();

    hideSubItemsBar();
    // One pending reload: a category chosen before the last one's thumbnails came brings its own.
    stopActionByTag(kReloadActionTag);
    // The reload comes before the slide in, so the bar returns with the new item's thumbnails.
    Ref<engine::Action> reload = engine::Sequence::create({wait(kReloadDelay), call([this] {
                                                              reloadTable();
                                                              showSubItemsBar();
                                                          })});
    // stopActionByTag finds a waiting reload by this tag, so it must be set on each one.
    reload->setTag(kReloadActionTag);
    runAction(reload);
    // Cleared so that a tap on the same position in the new category is not taken for a repeat.
    selectedCellIndex_ = -1;
}

void DressupLayer::setButtonChosen(int tag, bool chosen) {
    // Not checked for null: the caller must pass a tag that has a button.
    engine::MenuItemImage* button = categoryButton(tag);
    // The chosen category shows its lit picture, and the plain one while pressed.
    button->setNormalPicture(buttonPicture(tag, chosen));
    button->setPressedPicture(buttonPicture(tag, !chosen));
}

void DressupLayer::showSubItemsBar() { sideBar_.show(); }

void DressupLayer::hideSubItemsBar() { sideBar_.hide(); }

// The bar clears its own moving flag before it calls this.
void DressupLayer::updateIsSideBarMovingCheck() {
    if (sideBar_.isShown()) playSound("mfx/bar.mp3");
}

std::vector<Ref<MakeupNode>> DressupLayer::getItemNodesByCategory(int code) const {
    std::vector<Ref<MakeupNode>> found;
    // Compares the category code, whereas chooseCategory compares the item code.
    for (const Ref<MakeupNode>& item : items_)
        if (item->getCategoryCode() == code) found.push_back(item);
    return found;
}

void DressupLayer::playSound(const char* file) const {
    if (isVisibleInTree()) Sfx::playsoundeffect(file, false);
}

// ---------------------------------------------------------------- the thumbnail table

size_t DressupLayer::numberOfCellsInTableView(engine::TableView*) {
    // A negative count must stop here, since converted to size_t it would become a huge number of
    // cells.
    if (!currentItem_ || currentItem_->getSubItemsCount() < 0) return 0;
    return size_t(currentItem_->getSubItemsCount());
}

engine::Size DressupLayer::tableCellSizeForIndex(engine::TableView*, size_t) {
    return {MultiRes::getMultiResX(120) * sideBar_.fit(), MultiRes::getMultiResY(110) * sideBar_.fit()};
}

engine::Size DressupLayer::cellSizeForTable(engine::TableView*) {
    return {MultiRes::getMultiResX(280) * sideBar_.fit(), MultiRes::getMultiResY(280) * sideBar_.fit()};
}

bool DressupLayer::isOwnHairCell(size_t idx) const {
    return characterNumber_ == kOwnHairCharacter && currentItem_ && currentItem_->getItemCode() == kHairCode &&
           idx == 0;
}

Ref<engine::TableViewCell> DressupLayer::tableCellAtIndex(engine::TableView* table, size_t idx) {
    if (!currentItem_) return engine::TableViewCell::create();
    // Cells count from 0 and variants from 1, so cell 3 shows picture 4. The own-hair cell 0 shows
    // picture 10.
    int n = isOwnHairCell(idx) ? kOwnHairVariant : int(idx) + 1;
    return sideBar_.thumbnailCell(table, thumbnail(currentItem_->getThumbnailPrefix(), n));
}

void DressupLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    using namespace engine;
    playSound("mfx/thumbnail.mp3");
    if (!cell || !currentItem_) return;
    int idx = int(cell->idx());
    // A repeated tap on the selected cell makes the sound but neither bounces nor applies anything
    // again.
    if (idx == selectedCellIndex_) return;
    sideBar_.bounceThumbnail(cell);
    selectedCellIndex_ = idx;

    Ref<MakeupNode> item = currentItem_;
    int categoryVariant = isOwnHairCell(size_t(idx)) ? kOwnHairVariant : idx + 1;
    // For the second mermaid's hair, cell 0 first applies variant 1 here. Unless the item is
    // maskable or removable, the loop below then applies variant 10 to the whole category, this
    // item included. For any other cell both numbers agree: cell 4 gives 5 and 5.
    item->applySubItem(idx + 1, true);
    if (item->getMaskable() || item->getRemovable()) return;
    // The loop runs over a separate list of references, so a change to items_ during these calls
    // would not disturb it.
    for (const Ref<MakeupNode>& same : getItemNodesByCategory(item->getCategoryCode()))
        same->applySubItem(categoryVariant, false);
}

} // namespace game
