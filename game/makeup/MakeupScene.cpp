#include "game/makeup/MakeupScene.h"

#include "engine/Engine.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/kit/Fish.h"
#include "game/makeup/MakeupEraser.h"
#include "game/makeup/MakeupItem.h"
#include "game/shell/Ads.h"
#include "game/shell/BackdropRounds.h"
#include "game/shell/CommunicationHelper.h"
#include "game/shell/FloatAnim.h"
#include "game/shell/MultiRes.h"
#include "game/shell/Routes.h"
#include "game/shell/SceneWith.h"
#include "game/shell/ScreenPicture.h"
#include "game/shell/SettingsButton.h"
#include "game/shell/Sfx.h"
#include "game/shell/Shorthands.h"
#include "game/shell/StoreKeys.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

namespace game {

using engine::Node;
using engine::Ref;
using engine::Sprite;
using engine::Vec2;

namespace {
constexpr const char* kName = "MakeupScene";
constexpr const char* kPickSound = "mfx/itempick.mp3";
constexpr const char* kBarSound = "mfx/bar.mp3";
constexpr engine::Color3B kGrey{128, 128, 128};
constexpr uint8_t kDimmedOpacity = 220;
constexpr int kDotsZ = 15;
constexpr int kNavigationZ = 12;
constexpr float kFirstDotX = 197.5f;
// Points a tool is raised when the finger takes it: an eraser, and a painting or rubbing applier.
constexpr float kEraserLift = 10;
constexpr float kApplierLift = 20;
// The codes the screen looks up; a file without one of them leaves that part out.
constexpr int kLookedUpCodes[] = {101, 102, 103, 104, 117, 118, 119, 124, 125, 127};

// Points of the body and full-body pictures where the face sits.
constexpr Vec2 kFaceOnBody{251, 521};
constexpr Vec2 kFaceOnFullBody{295, 517};
constexpr Vec2 kScleraAt{190, 228};
constexpr Vec2 kEyebrowsAt{186, 259};
// Face points right of the face's centre that are just clear of the right eye's outer corner.
constexpr float kRightEyeClearOfCentre = 148;
// The back and next buttons' centre.
constexpr float kNavigationX = 550;
constexpr float kNavigationY = 793;
// How far the guide hand rubs to either side of a paint's middle, as a share of its picture.
constexpr float kPaintRubShare = 0.2f;
constexpr float kDressupScale = 2.7777777f;
constexpr float kDressupFaceScale = 0.36f;
constexpr float kFinalFaceScale = 0.324f;
constexpr float kFinalBodyScale = 0.9f;
constexpr float kFinalBodyY = 450;
constexpr float kFinalShellY = 354;
constexpr float kFloatRise = 11;
constexpr float kFloatTime = 1.6f;

std::string numbered(const char* format, int n) {
    char path[128];
    std::snprintf(path, sizeof path, format, n);
    return path;
}

// Each mermaid's own full body, by her number.
constexpr const char* kFullBodies[] = {
    "MakeupScene/Characters/1/full body1.png", "MakeupScene/Characters/2/full body2.png",
    "MakeupScene/Characters/3/full body3.png", "MakeupScene/Characters/4/full body4.png"};
static_assert(std::size(kFullBodies) == MakeupScene::kCharacterCount);

bool paintsOrRubs(const MakeupItem* item) {
    return item && (item->getMaskable() || item->getRemovable());
}

// The lenses of the mermaid's own eyes, and chosen as such: her eyes match her face, and a lens
// chosen next fades in over these.
void wearOwnLenses(MakeupItem& lenses, int character) {
    if (Sprite* picture = lenses.getItemSprite())
        picture->setTexture(numbered("MakeupScene/Lenses/Images/%i.png", character));
    lenses.setSelectedSubItemNum(character);
}

// Up by `rise` and down again, for ever.
Ref<engine::RepeatForever> floatForEver(float rise, float seconds) {
    using namespace engine;
    return RepeatForever::create(Sequence::create({EaseInOut::create(MoveBy::create(seconds, {0, rise}), 2),
                                                   EaseInOut::create(MoveBy::create(seconds, {0, -rise}), 2)}));
}
} // namespace

MakeupScene::MakeupScene(Stages stages) : stages_(std::move(stages)) {
    setName(kName);
}

Ref<engine::Scene> MakeupScene::scene(Stages stages) { return sceneWith(create(std::move(stages))); }

// The stages come from the table: this screen may not include them.
Ref<engine::Scene> MakeupScene::createScene() {
    return Routes::screen(kName);
}

Ref<MakeupScene> MakeupScene::create(Stages stages) {
    Ref<MakeupScene> layer(new MakeupScene(std::move(stages)));
    return layer->init() ? layer : nullptr;
}

// ---------------------------------------------------------------- building

bool MakeupScene::init() {
    saveAsCurrentScreen(kName);
    initScreen();
    CommunicationHelper::destroyFBBanner();
    CommunicationHelper::loadAdMobBanner();
    CommunicationHelper::showAdMobInterstitial(2);
    return true;
}

void MakeupScene::initScreen() {
    using namespace engine;
    screenSize = Engine::current().director().winSize();
    addBanner();
    Ref<Sprite> bg = ScreenPicture::stretched("MakeupScene/bg.png");
    bg->setName("background");
    BackdropRounds::addSeaRounds(bg);
    addChild(bg, -2);
    background = bg.get();

    addDialogs();
    addSettingsMenu(kSettingsZ, this);
    addStages();

    addBars();
    items_.initMakeupItems();
    reportMissingItems();
    std::vector<Node*> pages;
    for (int k = 1; k <= kPageCount; ++k) pages.push_back(pages_.page(k));
    items_.addDefaultItems(this, pages);
    erasers_.adddMakeupErasers(pages);
    addSubItemsTableView();
    addNavigationButtons();
    addDressupLayer();

    loadAllSounds();
    addCharacter();
    Sfx::setEffectsMusicVolume(1.0f);
    addDecorations();
    guide_.build(this);
    guide_.nextGesture = [this] { return nextGesture(); };
    listenToTouches();
}

// The final stage waits hidden under the bars; the dress-up stage comes after the items it is given.
void MakeupScene::addStages() {
    if (!stages_.final) {
        engine::logInfo("MakeupScene: built without the final stage");
        return;
    }
    stages_.final->setName("finalStage");
    addChild(stages_.final, kFinalZ);
    stages_.final->initLayer(this);
    stages_.final->setVisible(false);
}

void MakeupScene::reportMissingItems() const {
    if (items_.empty()) engine::logWarning("MakeupScene: the item file gave no items");
    for (int code : kLookedUpCodes)
        if (!items_.getItemNode(code))
            engine::logWarning("MakeupScene: no item " + std::to_string(code) +
                               " in the item file; the screen goes on without it");
}

void MakeupScene::loadAllSounds() {
    Sfx::loadSounds({kPickSound, "mfx/itemapply.mp3", "mfx/spray.mp3", "mfx/shimmer.mp3", "mfx/tap2.mp3",
                     "Voice overs/1.mp3", "Voice overs/2.mp3", "Voice overs/3.mp3", "Voice overs/4.mp3",
                     "Voice overs/5.mp3", "Voice overs/6.mp3", "Voice overs/7.mp3", "Voice overs/8.mp3",
                     "Voice overs/9.mp3"});
}

void MakeupScene::addBars() {
    Ref<Node> dots = Node::create();
    dots->setName("pageDots");
    // The dots themselves stand at z 15 in their holder, which the bar adds them to.
    pages_.build(this, {kPageCount, kFirstDotX}, dots.get());
    addChild(dots, kDotsZ);
    pageDots = dots.get();
    pages_.onLanded = [this] { pageSwitched(); };
}

void MakeupScene::addSubItemsTableView() {
    SideBar::Layout side;
    side.pictureAt = {screenSize.width, MultiRes::getMultiResY(520)};
    side.tableSize = {MultiRes::getMultiResAvg(130), MultiRes::getMultiResAvg(540)};
    side.tableInPicture = {25, 32};
    side.tableName = "subItemsTable";
    // The bar, in, leaves the mermaid's right eye in sight. The face is placed on the body later,
    // at the body's point kFaceOnBody, average-scaled as the body is.
    side.keepInSightX =
        MultiRes::getMultiResX(0) + MultiRes::getMultiResAvg(kFaceOnBody.x + kRightEyeClearOfCentre);
    sideBar_.build(this, side, this, this);
    selectedCell = -1;
}

void MakeupScene::addNavigationButtons() {
    using namespace engine;
    auto button = [](const char* normal, const char* pressed, std::function<void()> clicked) {
        Ref<MenuItemImage> item =
            MenuItemImage::create(normal, pressed, [clicked = std::move(clicked)](MenuItem*) { clicked(); });
        MultiRes::doMultiResAverage(item);
        floatAnim(item);
        return item;
    };
    Ref<MenuItemImage> back = button("btns/back.png", "btns/backs.png", [this] { backButtonClicked(); });
    back->setName("backButton");
    Ref<MenuItemImage> next = button("btns/next.png", "btns/nexts.png", [this] { nextButtonClicked(); });
    next->setName("nextButton");
    Ref<Menu> menu = Menu::create({back.get(), next.get()});
    menu->setName("navigationMenu");
    menu->alignItemsHorizontallyWithPadding(MultiRes::getMultiResAvg(20));
    // Average-scaled, the pair is wider against the screen the taller the screen is: it keeps its
    // centre the canvas's 90 points (average-scaled) in from the right edge rather than run off it.
    menu->setPosition(std::min(MultiRes::getMultiResX(kNavigationX),
                               screenSize.width - MultiRes::getMultiResAvg(MultiRes::kDesignWidth - kNavigationX)),
                      MultiRes::getMultiResY(kNavigationY));
    addChild(menu, kNavigationZ);
    menu->setVisible(false);
    navigationMenu = menu.get();
}

void MakeupScene::addDressupLayer() {
    DressupStage* dressup = stages_.dressup.get();
    if (!dressup) {
        engine::logInfo("MakeupScene: built without the dress-up stage");
        return;
    }
    dressup->setName("dressupStage");
    addChild(dressup, kDressupZ);
    dressup->setOwner(this);
    dressup->setItems({items_.items().begin(), items_.items().end()});
    // Its side bar, in, leaves the mermaid's right eye in sight: in dress-up the face is placed on
    // the full body at kFaceOnFullBody, at kDressupFaceScale of the average factor.
    if (Sprite* fullBody = itemPicture(kFullBodyCode)) {
        const float faceX = convertToNodeSpace(fullBody->convertToWorldSpace(kFaceOnFullBody)).x;
        dressup->keepInSightX(faceX + MultiRes::getMultiResAvg(kDressupFaceScale * kRightEyeClearOfCentre));
    }
    dressup->initScreen();
    dressup->setVisible(false);
    dressup->displaySubItems();
}

// resources: "MakeupScene/Characters/%i/body.png" 1-4
// resources: "MakeupScene/Characters/%i/face.png" 1-4
// resources: "MakeupScene/Characters/%i/eyebrows.png" 1-4
// resources: "MakeupScene/Characters/%i/hair.png" 1-4
void MakeupScene::addCharacter() {
    character = int(store().getInt(keys::kCharacter, 1));
    if (character < 1 || character > kCharacterCount) {
        engine::logWarning("MakeupScene: no mermaid " + std::to_string(character) + "; the first is shown");
        character = 1;
    }
    Ref<Sprite> theBody = Sprite::create(numbered("MakeupScene/Characters/%i/body.png", character));
    theBody->setName("body");
    MultiRes::doMultiResAverage(theBody);
    theBody->setAnchorPoint({0, 0});
    theBody->setPosition(MultiRes::getMultiResX(0), MultiRes::getMultiResY(40));
    addChild(theBody, 1);
    body = theBody.get();

    if (Sprite* fullBody = itemPicture(kFullBodyCode)) {
        fullBody->setTexture(kFullBodies[character - 1]);
        fullBody->setVisible(false);
    }
    for (int code : {kDressupHairCode, kHairShineCode, kCrownsCode}) {
        if (Sprite* picture = itemPicture(code)) {
            picture->setScale(kDressupScale);
            picture->setVisible(false);
        }
    }
    if (Sprite* shine = itemPicture(kShineCode)) {
        shine->setOpacity(0);
        shine->setVisible(false);
    }

    face = itemPicture(kFaceCode);
    if (face) {
        face->setName("face");
        face->setTexture(numbered("MakeupScene/Characters/%i/face.png", character));
        // The face shown is the mermaid's own, so choosing her face again changes nothing.
        if (MakeupItem* faceItem = items_.getItemNode(kFaceCode)) faceItem->setSelectedSubItemNum(character);
        placeFaceOn(body, kFaceOnBody, 0);
        face->setLocalZOrder(3);
        Ref<Sprite> sclera = Sprite::create("MakeupScene/sclera.png");
        sclera->setName("sclera");
        sclera->setPosition(kScleraAt);
        face->addChild(sclera, 2);
        Ref<Sprite> brows = Sprite::create(numbered("MakeupScene/Characters/%i/eyebrows.png", character));
        brows->setName("eyebrows");
        brows->setPosition(kEyebrowsAt);
        face->addChild(brows, 3);
        eyebrows = brows.get();
    }
    if (Sprite* hair = itemPicture(kHairCode))
        hair->setTexture(numbered("MakeupScene/Characters/%i/hair.png", character));
    if (MakeupItem* lenses = items_.getItemNode(kLensesCode)) wearOwnLenses(*lenses, character);
}

void MakeupScene::addDecorations() {
    using namespace engine;
    if (Ref<ParticleSystem> blink = ParticleSystem::create("MakeupScene/dressblink2.plist")) {
        blink->setName("blink");
        MultiRes::doMultiResAverage(blink);
        blink->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(480));
        addChild(blink, 0);
    }

    Ref<Fish> fish = Fish::create();
    addChild(fish, 0);
    fish->addFish();

    if (Ref<ParticleSystem> bubbles = ParticleSystem::create("OceanCleanScene/bubbles1.plist")) {
        bubbles->setName("bubbles");
        MultiRes::doMultiResMax(bubbles);
        bubbles->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(380));
        addChild(bubbles, 1);
    }
}

// The pages fly in from the left; the player can touch once they have landed.
void MakeupScene::enteredFirstTime() {
    pages_.slideIn([this] {
        enableTouch();
        guide_.start();
    });
    entered();
}

// Back from the jigsaw pushed over the screen.
void MakeupScene::enteredAgain() {
    enableTouch();
    sideBar_.table()->reloadData();
    if (stages_.dressup) stages_.dressup->reloadTable();
    entered();
}

void MakeupScene::entered() {
    if (!finalAdOnReturn) return;
    finalAdOnReturn = false;
    Ads::showFinalSceneAd();
}

Sprite* MakeupScene::itemPicture(int code) const {
    return items_.getItem(code);
}

void MakeupScene::placeFaceOn(Node* picture, Vec2 point, float scale) {
    if (!face || !picture) return;
    if (scale > 0) face->setScale(MultiRes::getMultiResAvg(scale));
    face->setPosition(convertToNodeSpace(picture->convertToWorldSpace(point)));
}

// ---------------------------------------------------------------- the character

// resources: "MakeupScene/Lenses/Images/%i.png" 1-4
// resources: "MakeupScene/Body/Hair/%i.png" 1-4
// resources: "MakeupScene/Eyebrows/%i.png" 1-4
void MakeupScene::setCharacterPrefs(int n) {
    store().setInt(keys::kCharacter, n);
    for (const Ref<MakeupItem>& item : items_.items()) {
        const int code = item->getItemCode();
        if (code == kFullBodyCode || code == kShineCode) {
            // The third mermaid wears the second full body; the others the first.
            item->resetRemovableItem(n == 3 ? 2 : 1);
        } else if (code == kLensesCode) {
            wearOwnLenses(*item, n);
        } else if (code == kHairCode) {
            if (Sprite* picture = item->getItemSprite()) {
                picture->setTexture(numbered("MakeupScene/Body/Hair/%i.png", n));
                picture->setLocalZOrder(6);
            }
        }
    }
    if (eyebrows) eyebrows->setTexture(numbered("MakeupScene/Eyebrows/%i.png", n));
}

// ---------------------------------------------------------------- the side bar and its table

void MakeupScene::showSubItemsBar() {
    if (!sideBar_.show()) return;
    Sfx::playsoundeffect(kBarSound, false);
}

void MakeupScene::hideSubItemsBar() {
    if (!sideBar_.hide()) return;
    Sfx::playsoundeffect(kBarSound, false);
}

size_t MakeupScene::numberOfCellsInTableView(engine::TableView*) {
    MakeupItem* item = currentItem();
    return item ? size_t(std::max(0, item->getSubItemsCount())) : 0;
}

engine::Size MakeupScene::tableCellSizeForIndex(engine::TableView*, size_t) {
    return {MultiRes::getMultiResX(110) * sideBar_.fit(), MultiRes::getMultiResY(110) * sideBar_.fit()};
}

engine::Size MakeupScene::cellSizeForTable(engine::TableView*) {
    return {MultiRes::getMultiResX(280) * sideBar_.fit(), MultiRes::getMultiResY(280) * sideBar_.fit()};
}

Ref<engine::TableViewCell> MakeupScene::tableCellAtIndex(engine::TableView* view, size_t idx) {
    MakeupItem* item = currentItem();
    if (!item) return engine::TableViewCell::create();
    return sideBar_.thumbnailCell(view, item->getThumbnailPrefix() + std::to_string(idx + 1) + ".png");
}

void MakeupScene::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    using namespace engine;
    MakeupItem* item = currentItem();
    if (!cell || !item) return;
    const int i = int(cell->idx());
    if (i == selectedCell) return;
    touchedCell = i;
    Sfx::playsoundeffect("mfx/thumbnail.mp3", false);
    sideBar_.bounceThumbnail(cell);
    selectedCell = i;
    // The item may be replaced as current by what follows; keep it while it runs.
    Ref<MakeupItem> chosen(item);
    chosen->applySubItem(i + 1, true);
    if (chosen->getMaskable()) unpainted_ = chosen.get();
    if (!paintsOrRubs(chosen.get()))
        for (const Ref<MakeupItem>& same : items_.getItemNodesByCategory(chosen->getCategoryCode()))
            same->applySubItem(i + 1, false);
    if (chosen->getItemCode() == kFaceCode) setCharacterPrefs(i + 1);
}

void MakeupScene::showSubItems(int code) {
    MakeupItem* item = currentItem();
    if (item && (code == item->getItemCode() || code == item->getItemCode() + kBottleOffset)) {
        const bool toggles = (code == item->getItemCode() && !item->getMaskable()) ||
                             code == item->getItemCode() + kBottleOffset;
        if (toggles && item->getSubItemsCount() >= 1) {
            Sfx::playsoundeffect(kPickSound, false);
            if (sideBar_.isShown())
                hideSubItemsBar();
            else
                showSubItemsBar();
        } else if (item->getItemCode() == kTwoStateCode) {
            item->applySubItem(3, false);
        }
    } else {
        for (const Ref<MakeupItem>& candidate : items_.items()) {
            if (candidate->getItemCode() != code && candidate->getItemCode() + kBottleOffset != code) continue;
            Sfx::playsoundeffect(kPickSound, false);
            items_.setCurrentItem(candidate.get());
            item = candidate.get();
            unpainted_ = item->getMaskable() ? item : nullptr;
            if (Sprite* applier = item->getApplier()) applier->setLocalZOrder(kHeldToolZ);
            if (item->getSubItemsCount() >= 1) {
                selectedCell = -1;
                sideBar_.table()->reloadData();
                showSubItemsBar();
            } else {
                hideSubItemsBar();
            }
            break;
        }
    }
    if (!item) return;
    // A put-back flight in progress ends where the applier is.
    if (code <= kLastApplierTag && item->getApplier()) item->getApplier()->stopAllActions();
    // Only a tool that leaves the bar hides its shadow: a plain item's applier stays where it is.
    if (paintsOrRubs(item) && item->getShadow()) item->getShadow()->setVisible(false);
}

// ---------------------------------------------------------------- pages

void MakeupScene::showNextPage() {
    if (!pages_.canTurn(+1)) return;
    sideBar_.hideEvenWhileSliding();
    Sfx::playsoundeffect(kBarSound, false);
    disableTouch();
    pages_.turn(+1);
    // Sliding onto the last page moves on to dress-up.
    if (pages_.current() == kPageCount) nextButtonClicked();
}

void MakeupScene::showPrevPage() {
    if (!pages_.canTurn(-1)) return;
    sideBar_.hideEvenWhileSliding();
    Sfx::playsoundeffect(kBarSound, false);
    disableTouch();
    pages_.turn(-1);
}

// The dots have followed; the last page is only a passage, so it keeps touches off.
void MakeupScene::pageSwitched() {
    if (pages_.current() != kPageCount) enableTouch();
}

// The way on: a swipe of the bar, up to page 8 and dress-up; in dress-up its next button. Never the
// settings menu's next button, which leads back to the spa. A paint just chosen and not yet put on
// comes first: its applier carried over the face. Nothing while touches wait or once the final
// stage shows.
GuideHand::Gesture MakeupScene::nextGesture() const {
    using Gesture = GuideHand::Gesture;
    if (inFinal_) return Gesture::none();
    if (inDressup_) {
        Node* next = navigationMenu ? navigationMenu->childByName("nextButton") : nullptr;
        return next && navigationMenu->isVisibleInTree() ? Gesture::tapOn(next, this) : Gesture::none();
    }
    if (!isTouchEnabled() || pages_.isSwitching() || pages_.current() >= kPageCount) return Gesture::none();
    if (MakeupItem* item = currentItem(); item && item == unpainted_) {
        if (Gesture paint = paintGesture(*item); paint.shows()) return paint;
    }
    return Gesture::nextPageSwipe();
}

// The item's applier carried to the middle of its picture, held where its paint lands there (the
// item's offsets from the finger), rubbing to either side.
GuideHand::Gesture MakeupScene::paintGesture(const MakeupItem& item) const {
    using Gesture = GuideHand::Gesture;
    Sprite* applier = item.getApplier();
    const engine::RenderTexture* canvas = item.baseCanvas();
    if (!applier || !canvas || applier->parent() != pages_.currentPage()) return Gesture::none();
    const Vec2 reach = item.data().maskImageOffset + item.data().applierHoldingOffset;
    const engine::Size size = canvas->contentSize();
    const Vec2 finger{size.width * 0.5f + reach.x, size.height * 0.5f - reach.y};
    auto onScreen = [&](Vec2 inCanvas) { return convertToNodeSpace(canvas->convertToWorldSpace(inCanvas)); };
    const Vec2 to = onScreen(finger);
    return Gesture::drag(applier, to, this, onScreen(finger + Vec2{size.width * kPaintRubShare, 0}) - to);
}

// ---------------------------------------------------------------- touches

bool MakeupScene::touchBegan(Vec2 finger) {
    if (!touch_.applierPicked && !touch_.eraserPicked && !inDressup_ && !inFinal_) {
        if (pages_.isOnCurrentPage(finger)) pages_.swipeStart(finger);
        pickTool(finger);
        if (touch_.lastTool) {
            touch_.lastTool->setColor(kGrey);
            touch_.lastTool->setOpacity(kDimmedOpacity);
        }
    }
    return true;
}

// The first tool under the finger, in the page's drawing order (back to front).
void MakeupScene::pickTool(Vec2 finger) {
    Node* page = pages_.currentPage();
    if (!page) return;
    const Vec2 inPage = page->convertToNodeSpace(finger);
    // A copy: raising a tool re-sorts the page's children.
    const std::vector<Ref<Node>> tools = page->children();
    for (const Ref<Node>& tool : tools) {
        const int tag = tool->tag();
        if (tag < 1 || !tool->boundingBox().containsPoint(inPage)) continue;
        if (tag == kEraserTag) {
            auto* eraser = dynamic_cast<MakeupEraser*>(tool.get());
            if (!eraser) continue;
            touch_.lastTool = eraser;
            touch_.eraserPicked = true;
            touch_.eraser = eraser;
            eraser->setLocalZOrder(kHeldToolZ);
            eraser->setPosition(eraser->position().x, eraser->position().y + kEraserLift);
            erasers_.getItemsToBeErased(eraser, items_.items());
            return;
        }
        if (tag >= kFirstApplierTag) {
            touch_.lastTool = tool.get();
            touch_.applierPicked = true;
            showSubItems(tag);
            if (tag <= kLastApplierTag && paintsOrRubs(currentItem()))
                tool->setPosition(tool->position().x, tool->position().y + kApplierLift);
            return;
        }
    }
}

void MakeupScene::touchMoved(Vec2 finger) {
    const bool onPage = pages_.isOnCurrentPage(finger);
    if (onPage && pages_.isSwiping())
        pages_.swipeMove(finger);
    else if (touch_.eraserPicked)
        moveEraser(finger);
    else if (touch_.applierPicked)
        moveApplier(finger);
    if ((touch_.toolMoved || touch_.eraserPicked) && !onPage) pages_.snapBackOnce();
}

void MakeupScene::takeToolOffBar() {
    pages_.cancelSwipe();
    brightenLastTool();
    Sfx::playsoundeffect(kPickSound, false);
}

void MakeupScene::brightenLastTool() {
    if (!touch_.lastTool) return;
    touch_.lastTool->setColor(engine::Color3B::white());
    touch_.lastTool->setOpacity(255);
}

void MakeupScene::moveEraser(Vec2 finger) {
    const bool aboveBar = finger.y > MultiRes::getMultiResY(kBarTop);
    if (pages_.isSwiping() && aboveBar)
        takeToolOffBar();
    else if (!pages_.isSwiping() && touch_.lastTool && touch_.lastTool->opacity() != 255)
        brightenLastTool();
    touch_.toolMoved = true;
    if (Node* page = touch_.eraser->parent()) touch_.eraser->setPosition(page->convertToNodeSpace(finger));
    erasers_.eraseMakeup(finger);
}

void MakeupScene::moveApplier(Vec2 finger) {
    if (finger.y > MultiRes::getMultiResY(kBarTop) && pages_.isSwiping()) takeToolOffBar();
    if (touch_.lastTool && touch_.lastTool->opacity() != 255) brightenLastTool();
    touch_.toolMoved = true;
    MakeupItem* item = currentItem();
    if (paintsOrRubs(item)) {
        if (!touch_.applierReady) {
            touch_.applierReady = true;
            item->setUpApplierPrefs();
        }
        if (item->getMaskable()) {
            item->applyMask(finger);
            if (item == unpainted_ && face && face->boundingBox().containsPoint(finger)) unpainted_ = nullptr;
        } else
            item->eraseMakeup(finger, 0);
    }
    pages_.cancelSwipe();
}

void MakeupScene::touchEnded(Vec2 finger) {
    touchFinished(finger, false);
}

void MakeupScene::touchCancelled(Vec2 finger) {
    touchFinished(finger, true);
}

void MakeupScene::touchFinished(Vec2 finger, bool cancelled) {
    if (pages_.isSwiping()) {
        const int step = pages_.swipeEnd(finger);
        if (step > 0)
            showNextPage();
        else if (step < 0)
            showPrevPage();
    }
    if (touch_.lastTool) {
        brightenLastTool();
        if (cancelled && !pages_.isSwitching() && !paintsOrRubs(currentItem()) && !touch_.eraserPicked)
            Sfx::playsoundeffect(kPickSound, false);
    }
    if (touch_.eraserPicked) {
        touch_.eraserPicked = false;
        touch_.eraser = nullptr;
        erasers_.putBackEraser();
    } else if (touch_.applierPicked && paintsOrRubs(currentItem())) {
        touch_.applierReady = false;
        currentItem()->putBackApplier();
    }
    touch_.lastTool = nullptr;
    touch_.applierPicked = false;
    touch_.toolMoved = false;
    pages_.touchEnded();
}

// ---------------------------------------------------------------- stage changes

void MakeupScene::startVeil() {
    using namespace engine;
    Ref<Sprite> veil = ScreenPicture::stretched("MakeupScene/blackbg.png");
    veil->setName("veil");
    veil->setOpacity(0);
    addChild(veil, kVeilZ);
    veil->runAction(Sequence::create({FadeIn::create(kVeilFade), FadeOut::create(kVeilFade), RemoveSelf::create()}));
}

void MakeupScene::behindVeil(std::function<void()> change) {
    startVeil();
    runAction(engine::Sequence::create({wait(kVeilFade), call(std::move(change))}));
}

void MakeupScene::nextButtonClicked() {
    // One stage change at a time: a second tap during the veil would start another.
    navigationMenu->setEnabled(false);
    if (inDressup_) {
        // On from dress-up to the final stage.
        if (stages_.dressup) stages_.dressup->stopAllActions();
        settings()->closeMenu();
        Sfx::playsoundeffect("mfx/btn.mp3", false);
        showFinalScreen();
        inDressup_ = false;
        store().setString(keys::kScene, "FinalScene");
        return;
    }
    settings()->closeMenu();
    inDressup_ = true;
    behindVeil([this] { setUpDressupScene(); });
}

void MakeupScene::backButtonClicked() {
    navigationMenu->setEnabled(false);
    settings()->closeMenu();
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    inDressup_ = false;
    behindVeil([this] { hideDressupScene(); });
}

void MakeupScene::setItemVisible(int code, bool visible) const {
    if (Sprite* picture = itemPicture(code)) picture->setVisible(visible);
}

void MakeupScene::setUpDressupScene() {
    Sprite* fullBody = itemPicture(kFullBodyCode);
    placeFaceOn(fullBody, kFaceOnFullBody, kDressupFaceScale);
    disableTouch();

    pageDots->setVisible(false);
    body->setVisible(false);
    setItemVisible(kFullBodyCode, true);
    // The shine was made transparent with the screen; dress-up is where it is seen.
    if (Sprite* shine = itemPicture(kShineCode)) shine->setOpacity(255);
    setItemVisible(kShineCode, true);
    pages_.strip()->setVisible(false);
    pages_.barPicture()->setVisible(false);
    sideBar_.node()->setVisible(false);
    if (stages_.dressup) stages_.dressup->setVisible(true);
    settings()->getNextMenu()->setVisible(false);
    navigationMenu->setVisible(true);
    navigationMenu->setEnabled(true);
    if (stages_.dressup) stages_.dressup->enableDressupItems();

    for (int code : {kHairCode, kEarringsCode, kHairBandsCode}) setItemVisible(code, false);
    for (int code : {kCrownsCode, kDressupHairCode, kHairShineCode}) setItemVisible(code, true);

    if (fullBody) fullBody->runAction(floatForEver(kFloatRise, kFloatTime));
    if (face) face->runAction(floatForEver(kFloatRise, kFloatTime));
    if (Sprite* hair = itemPicture(kDressupHairCode))
        hair->setTexture(character == 1 ? "MakeupScene/Hair/Images/Dressup/1.png"
                                        : "MakeupScene/Hair/Images/Dressup/10.png");

    CommunicationHelper::destroyAdMobBanner();
    CommunicationHelper::loadFBBanner();
    CommunicationHelper::showAdMobInterstitial(2);
}

void MakeupScene::hideDressupScene() {
    if (Sprite* fullBody = itemPicture(kFullBodyCode)) fullBody->stopAllActions();
    if (face) {
        face->stopAllActions();
        face->setRotation(0);
    }
    placeFaceOn(body, kFaceOnBody, 1);

    pages_.showPage(kPageCount - 1);
    // The bar comes back on page 7, so its dot is the one lit.
    pages_.dot(kPageCount)->setColor(kGrey);
    pages_.dot(kPageCount - 1)->setColor(engine::Color3B::white());

    pageDots->setVisible(true);
    body->setVisible(true);
    setItemVisible(kFullBodyCode, false);
    setItemVisible(kShineCode, false);
    pages_.strip()->setVisible(true);
    pages_.barPicture()->setVisible(true);
    restoreSideBar();
    if (stages_.dressup) stages_.dressup->setVisible(false);
    navigationMenu->setVisible(false);
    settings()->getNextMenu()->setVisible(true);
    if (stages_.dressup) stages_.dressup->disableDressupItems();

    for (int code : {kHairCode, kEarringsCode, kHairBandsCode}) setItemVisible(code, true);
    for (int code : {kCrownsCode, kDressupHairCode, kHairShineCode}) setItemVisible(code, false);

    enableTouch();
    CommunicationHelper::showAdMobInterstitial(2);
}

// The side bar shows again where it is; once it has slid out it stays hidden, so that no edge of it
// shows on a screen taller than the canvas.
void MakeupScene::restoreSideBar() {
    sideBar_.node()->setVisible(sideBar_.isShown() || sideBar_.isMoving());
}

void MakeupScene::showFinalScreen() {
    using namespace engine;
    startVeil();
    runAction(Sequence::create({wait(kVeilFade), call([this] {
                                    setUpFinalScene();
                                    playSoundEffect();
                                }),
                                wait(kPuzzleDelay), call([this] {
                                    finalAdOnReturn = true;
                                    // The jigsaw is pushed over this scene and pops itself.
                                    Routes::leave(kName, Way::Puzzle);
                                })}));
}

void MakeupScene::playSoundEffect() {
    Sfx::playsoundeffect("mfx/chime.mp3", false);
}

void MakeupScene::setUpFinalScene() {
    Sprite* fullBody = itemPicture(kFullBodyCode);
    if (fullBody) {
        fullBody->setScale(MultiRes::getMultiResAvg(kFinalBodyScale));
        fullBody->setPosition(fullBody->position().x, MultiRes::getMultiResY(kFinalBodyY));
    }
    placeFaceOn(fullBody, kFaceOnFullBody, kFinalFaceScale);
    background->setVisible(false);
    if (DressupStage* dressup = stages_.dressup.get()) {
        dressup->disableDressupItems();
        if (Node* bubbles = dressup->bubbleLayer()) bubbles->setVisible(true);
        if (Node* shell = dressup->shell()) {
            shell->setVisible(true);
            shell->setScale(MultiRes::getMultiResAvg(kFinalBodyScale));
            shell->setPosition(shell->position().x, MultiRes::getMultiResY(kFinalShellY));
        }
        dressup->setVisible(false);
    }
    navigationMenu->setVisible(false);
    if (FinalStage* final = stages_.final.get()) {
        final->setVisible(true);
        final->enableScreen();
    }
    inFinal_ = true;
}

void MakeupScene::showMakeupScreen() {
    using namespace engine;
    store().setString(keys::kScene, kName);
    // Run by the screen, not the strip: the page slide below stops the strip's own actions.
    behindVeil([this] { pages_.strip()->setVisible(true); });
    settings()->getNextMenu()->setVisible(false);
    showPrevPage();
}

// ---------------------------------------------------------------- the settings menu's calls

void MakeupScene::finalScreenCameraClicked() {
    if (stages_.final) stages_.final->cameraButtonClicked();
}

// The bars are hidden for the photo and come back as they were: in dress-up they stay hidden.
void MakeupScene::hideBarsForPhoto() {
    barsBeforePhoto = {sideBar_.node()->isVisible(), pages_.strip()->isVisible(), pages_.barPicture()->isVisible()};
    sideBar_.node()->setVisible(false);
    pages_.strip()->setVisible(false);
    pages_.barPicture()->setVisible(false);
}

void MakeupScene::showBarsAfterPhoto() {
    sideBar_.node()->setVisible(barsBeforePhoto[0]);
    pages_.strip()->setVisible(barsBeforePhoto[1] && !inDressup_);
    pages_.barPicture()->setVisible(barsBeforePhoto[2] && !inDressup_);
}

} // namespace game
