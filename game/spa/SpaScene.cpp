#include "game/spa/SpaScene.h"

#include "engine/Engine.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticIn.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/kit/Fish.h"
#include "game/shell/BannerStrip.h"
#include "game/shell/SceneWith.h"
#include "game/shell/CommunicationHelper.h"
#include "game/shell/DialogHelper.h"
#include "game/shell/FloatAnim.h"
#include "game/shell/MultiRes.h"
#include "game/shell/SettingsButton.h"
#include "game/shell/Routes.h"
#include "game/shell/Sfx.h"
#include "game/shell/StoreKeys.h"
#include "game/spa/SpaBarItem.h"
#include "game/spa/SpaItem.h"
#include "game/spa/SpaTool.h"
#include "game/shell/Shorthands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

using engine::Engine;
using engine::Node;
using engine::Ref;
using engine::Sprite;
using engine::Vec2;

namespace {
constexpr const char* kBarItemsFile = "SpaBarItems.plist";
constexpr const char* kSpaDataFile = "SpaData.plist";
constexpr const char* kBarPicture = "MakeupScene/bottombar.png";
constexpr const char* kPickSound = "mfx/itempick.mp3";
constexpr const char* kLaterVoice = "Voice overs/10.mp3";
constexpr const char* kNoFruit = "SpaScene/IcyMask/fruitsoneye/0.png";

// Face points of the face parts.
constexpr Vec2 kFaceOnBody{251, 521};
constexpr Vec2 kScleraAt{190, 228};
constexpr Vec2 kEyebrowsAt{186, 259};
constexpr Vec2 kHairAt{200, 146};
constexpr Vec2 kDarkCirclesAt{186.5f, 202.5f};
constexpr Vec2 kEyeFruitAt{186, 226};
constexpr Vec2 kBlackheadsAt{185, 165};
constexpr Vec2 kHelpHandAt{340, 23};
constexpr Vec2 kRemoverRectAt{7, 74};
constexpr Vec2 kSteamerAtFace{172, -60};
// Where the steamer stands when its touch is cancelled, and after the steam, in its page.
constexpr Vec2 kSteamerCancelledAt{270, 260};
constexpr Vec2 kSteamerBackAt{150, 84};
constexpr Vec2 kSteamAtSteamer{174, 45};
constexpr float kOffScreenY = -1100;
constexpr Vec2 kUsedStripAt{0, -500};

constexpr Vec2 kPimplePlaces[] = {{65, 140}, {230, 165}, {108, 170}, {275, 160},
                                  {88, 85},  {235, 60},  {166, 35}};
constexpr int kPimpleCount = 3;
constexpr Vec2 kHairPlaces[] = {{150, 256}, {133, 265}, {111, 274}, {87, 271}, {65, 270}};

constexpr engine::Color3B kGrey{128, 128, 128};
constexpr uint8_t kPickedOpacity = 220;


std::string numbered(const char* format, int n) {
    char path[96];
    std::snprintf(path, sizeof path, format, n);
    return path;
}

std::string numbered(const char* format, int a, int b) {
    char path[96];
    std::snprintf(path, sizeof path, format, a, b);
    return path;
}

// A flip-book of whole pictures, each shown through the same rectangle from its top-left corner.
Ref<engine::Animation> framesOf(const std::vector<std::string>& files, engine::Size frame, float delay) {
    using namespace engine;
    Ref<Animation> animation = Animation::create();
    animation->setDelayPerFrame(delay);
    TextureCache& textures = Engine::current().textureCache();
    for (const std::string& file : files) {
        if (Texture* texture = textures.addImage(file))
            animation->addSpriteFrame(
                SpriteFrame::create(Ref<Texture>(texture), Rect(0, 0, frame.width, frame.height)));
    }
    return animation;
}

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
} // namespace

SpaScene::SpaScene() {
    setName("SpaScene");
}

// Out of line for the listener's complete type; the node's own destructor removes the listener.
SpaScene::~SpaScene() = default;

Ref<engine::Scene> SpaScene::scene() { return sceneWith(create()); }

Ref<engine::Scene> SpaScene::createScene() {
    return scene();
}

Ref<SpaScene> SpaScene::create() {
    Ref<SpaScene> layer(new SpaScene());
    return layer->init() ? layer : nullptr;
}

// ---------------------------------------------------------------- building

bool SpaScene::init() {
    addBannerStrip(this);

    store().setString(keys::kScene, "SpaScene");
    initCharacter();
    initScreen();
    loadAllSounds();
    CommunicationHelper::showAppLovinInterstitial();
    return true;
}

void SpaScene::loadAllSounds() {
    Sfx::loadSounds({"Voice overs/Spa/bubbles.mp3", "Voice overs/Spa/cool.mp3", "Voice overs/Spa/fantastic.mp3",
                     "mfx/massager.mp3", "Voice overs/5.mp3", "mfx/shimmer.mp3", "mfx/shower.mp3", kPickSound});
}

// resources: "MakeupScene/Characters/%i/%s.png" 1-4 body|face|eyebrows|hair
void SpaScene::initCharacter() {
    // The selection offers two mermaids and the makeup screen's face choice four, each with her own
    // pictures; anything else stored is read as the first.
    character = int(store().getInt(keys::kCharacter, 1));
    if (character < 1 || character > kMermaids) character = 1;
    auto part = [this](const char* name) {
        char path[64];
        std::snprintf(path, sizeof path, "MakeupScene/Characters/%i/%s.png", character, name);
        return std::string(path);
    };

    Ref<Sprite> theBody = Sprite::create(part("body"));
    theBody->setName("body");
    MultiRes::doMultiResAverage(theBody);
    theBody->setAnchorPoint({0, 0});
    theBody->setPosition(MultiRes::getMultiResX(0), MultiRes::getMultiResY(40));
    addChild(theBody, 1);
    body = theBody.get();

    Ref<Sprite> theFace = Sprite::create(part("face"));
    theFace->setName("face");
    MultiRes::doMultiResAverage(theFace);
    theFace->setPosition(body->convertToWorldSpace(kFaceOnBody));
    addChild(theFace, 1);
    face = theFace.get();

    auto addPart = [this](const std::string& picture, Vec2 at, int z, const char* name) {
        Ref<Sprite> s = Sprite::create(picture);
        s->setName(name);
        s->setPosition(at);
        face->addChild(s, z);
        return s.get();
    };
    addPart("MakeupScene/sclera.png", kScleraAt, 4, "sclera");
    eyes.addOpenEyes(face, character);
    eyes.addClosedEyes(face, character);
    eyebrows = addPart(part("eyebrows"), kEyebrowsAt, 3, "eyebrows");
    addPart(part("hair"), kHairAt, 60, "hair");
    darkCircles = addPart("SpaScene/Facial/Dark Circles/1.png", kDarkCirclesAt, 0, "darkCircles");
    eyeFruit = addPart(kNoFruit, kEyeFruitAt, 8, "eyeFruit");
    blackheads = addPart("SpaScene/Facial/on nose/blackheads.png", kBlackheadsAt, 0, "blackheads");
    fruitNumber = 0;
    stripOn = false;
}

void SpaScene::initScreen() {
    using namespace engine;
    screenSize = Engine::current().director().winSize();

    Ref<Sprite> bg = Sprite::create("MakeupScene/bg.png");
    MultiRes::doMultiResStretch(bg);
    bg->setPosition(screenSize.width * 0.5f, screenSize.height * 0.5f);
    addChild(bg, 0);

    Ref<Fish> fish = Fish::create();
    addChild(fish, 0);
    fish->addFish();

    Ref<ParticleSystem> bubbles = ParticleSystem::create("OceanCleanScene/bubbles1.plist");
    MultiRes::doMultiResMax(bubbles);
    bubbles->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(380));
    addChild(bubbles, 0);

    Ref<DialogHelper> dialogs = DialogHelper::create();
    addChild(dialogs, kDialogZ, DialogHelper::kSceneTag);
    dialogs->enableKeyBack();
    dialogHelper = dialogs.get();

    Ref<SettingsButton> settings = SettingsButton::create();
    addChild(settings, kSettingsZ);
    settings->addSettingsButton();
    settingsButton = settings.get();

    store().setBool(keys::kWasInGamePlay, true);

    addBars();
    addBarItems();
    addCharacterItems();
    addSubItemsTableView();

    // The bar waits with page 6 where page 1 belongs and slides in when the screen is entered.
    pageStrip->setPosition(-5 * screenSize.width, 0);

    Ref<Sprite> noseStrip = Sprite::create("SpaScene/Facial/stripdown.png");
    noseStrip->setName("strip");
    noseStrip->setVisible(false);
    face->addChild(noseStrip, 4);
    strip = noseStrip.get();

    Sfx::setEffectsMusicVolume(1.0f);
    currentPage = previousPage = 1;

    Ref<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](const Touch& t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](const Touch& t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](const Touch& t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](const Touch& t) { onTouchCancelled(t); };
    Engine::current().eventDispatcher().addListenerWithSceneGraphPriority(listener, this);
    touchListener = listener;
}

void SpaScene::addBars() {
    using namespace engine;
    Ref<Sprite> bar = Sprite::create(kBarPicture);
    bar->setName("bottomBar");
    MultiRes::doMultiResStretch(bar);
    bar->setAnchorPoint({0, 0});
    bar->setPosition(0, 0);
    addChild(bar, kBarZ);

    Ref<Node> strip = Node::create();
    strip->setName("pageStrip");
    addChild(strip, kBarZ);
    pageStrip = strip.get();
    for (int k = 1; k <= kPageCount; ++k) {
        // A transparent frame of the bar's size; its tools and shadows stay visible.
        Ref<Sprite> page = Sprite::create(kBarPicture);
        page->setName("page" + std::to_string(k));
        MultiRes::doMultiResMin(page);
        page->setPosition(MultiRes::getMultiResX(320 + 640.0f * float(k - 1)), MultiRes::getMultiResY(70));
        page->setOpacity(0);
        pageStrip->addChild(page, 0, k);
    }
    currentPage = 1;
    currentPageNode = getPage(1);

    Ref<Node> side = Node::create();
    side->setName("sideBar");
    addChild(side, kBarZ);
    sideBar = side.get();
    Ref<Sprite> sidePicture = Sprite::create("MakeupScene/sidebar.png");
    sidePicture->setName("sideBarPicture");
    sidePicture->setAnchorPoint({1, 0.5f});
    MultiRes::doMultiResAverage(sidePicture);
    sidePicture->setPosition(screenSize.width, screenSize.height * 0.5f);
    sideBar->addChild(sidePicture, kSideBarPictureZ);
    hideSubItemsBar();

    for (int k = 1; k <= kPageCount; ++k) {
        Ref<Sprite> dot = Sprite::create("MakeupScene/circle.png");
        dot->setName("pageDot" + std::to_string(k));
        dot->setColor(kGrey);
        dot->setPosition(MultiRes::getMultiResX(215 + 35.0f * float(k - 1)), MultiRes::getMultiResY(15));
        MultiRes::doMultiResAverage(dot);
        addChild(dot, kDotZ);
        pageDots.push_back(dot);
    }
    pageDots.front()->setColor(engine::Color3B::white());
    previousPage = 1;
}

void SpaScene::addBarItems() {
    using namespace engine;
    Ref<Layer> markers = Layer::create();
    markers->setName("homeMarkers");
    addChild(markers, 0);
    markers->setPosition(MultiRes::getMultiResX(-500), MultiRes::getMultiResY(-500));
    homeMarkers = markers.get();

    for (const SpaBarItem& item : SpaBarItem::load(kBarItemsFile)) {
        Node* page = getPage(item.pageNumber);
        if (!page) {
            logWarning("SpaBarItems.plist: \"" + item.image + "\" names no bar page (" +
                       std::to_string(item.pageNumber) + ")");
            continue;
        }
        Ref<Sprite> tool = Sprite::create(item.image);
        tool->setPosition(item.position);
        page->addChild(tool, item.zOrder, item.tag);
        if (item.hasShadow) {
            Ref<Sprite> shadow = Sprite::create(item.shadowName);
            shadow->setPosition(item.shadowPosition);
            page->addChild(shadow, 0, SpaTool::shadowTag(item.tag));
        }
        Ref<Node> marker = Node::create();
        marker->setPosition(item.position);
        homeMarkers->addChild(marker, 0, item.tag);
    }
}

void SpaScene::addCharacterItems() {
    for (const engine::Value& entry : Engine::current().files().valueVectorFromFile(kSpaDataFile)) {
        // An entry that is not a dictionary describes no item.
        if (entry.type() != engine::Value::Type::Map) continue;
        if (Ref<SpaItem> item = SpaItem::createFromData(entry.asMap(), face)) items.push_back(item);
    }
    addPimples();
    addEyebrows();
}

void SpaScene::addSubItemsTableView() {
    using namespace engine;
    Ref<TableView> view =
        TableView::create(this, Size(MultiRes::getMultiResAvg(200), MultiRes::getMultiResAvg(540)));
    view->setName("fruitTable");
    view->setDelegate(this);
    view->setVerticalFillOrder(TableView::FillOrder::TopDown);
    // The side bar still stands at (0, 0), so its picture's point is the table's place in it.
    Node* sidePicture = sideBar->childByName("sideBarPicture");
    view->setPosition(sidePicture->convertToWorldSpace({25, 32}));
    sideBar->addChild(view, kTableZ);
    view->reloadData();
    table = view.get();
    // Out of sight to the right. The hiding slide started while the bar was built would add its
    // own distance to this place, so it is ended here.
    sideBar->stopAllActions();
    sideBarMoving = false;
    sideBar->setPosition(MultiRes::getMultiResX(kSideBarHiddenX), MultiRes::getMultiResY(0));
    sideBar->setVisible(false);
}

Node* SpaScene::getPage(int number) const {
    if (!pageStrip || number < 1 || number > kPageCount) return nullptr;
    return pageStrip->childByTag(number);
}

Sprite* SpaScene::getPageDot(int number) const {
    if (number < 1 || number > int(pageDots.size())) return nullptr;
    return pageDots[size_t(number - 1)].get();
}

void SpaScene::onEnterTransitionDidFinish() {
    using namespace engine;
    GameLayer::onEnterTransitionDidFinish();
    if (!enteredBefore) {
        pageStrip->runAction(
            Sequence::create({MoveTo::create(kEntrySlide, {0, 0}), call([this] { enableTouch(); })}));
    } else if (table) {
        touchEnabled = true;
        table->reloadData();
    }
    enteredBefore = true;
}

void SpaScene::enableTouch() {
    touchEnabled = true;
}

void SpaScene::floatAnim(Node* node) {
    game::floatAnim(node);
}

// ---------------------------------------------------------------- the side bar and its table

void SpaScene::showSubItemsBar() {
    using namespace engine;
    if (sideBarMoving) return;
    sideBar->setVisible(true);
    sideBar->stopAllActions();
    sideBar->runAction(Sequence::create({
        EaseElasticOut::create(MoveTo::create(kSideBarSlide, MultiRes::getMultiResStretch(0, 0)), 1.5f),
        call([this] { updateIsSideBarMovingCheck(); }),
    }));
    sideBarMoving = true;
    sideBarShown = true;
}

void SpaScene::hideSubItemsBar() {
    using namespace engine;
    if (sideBarMoving) return;
    sideBar->stopAllActions();
    sideBar->runAction(Sequence::create({
        EaseElasticIn::create(MoveTo::create(kSideBarSlide, MultiRes::getMultiResStretch(kSideBarHiddenX, 0)),
                              1.5f),
        call([this] { updateIsSideBarMovingCheck(); }),
    }));
    sideBarMoving = true;
    sideBarShown = false;
}

void SpaScene::updateIsSideBarMovingCheck() {
    // Heard when the bar has come out, not when it goes back. Gone back, it is hidden: it is scaled
    // by the average factor but slides out by the horizontal one, so on a screen taller than the
    // canvas a strip of it would stay in sight.
    if (sideBarShown)
        Sfx::playsoundeffect("mfx/bar.mp3", false);
    else
        sideBar->setVisible(false);
    sideBarMoving = false;
}

size_t SpaScene::numberOfCellsInTableView(engine::TableView*) {
    return kFruitCount;
}

engine::Size SpaScene::tableCellSizeForIndex(engine::TableView*, size_t) {
    return {MultiRes::getMultiResX(150), MultiRes::getMultiResY(150)};
}

// resources: "SpaScene/IcyMask/fruitsoneye/thumbs/%i.png" 1-5
Ref<engine::TableViewCell> SpaScene::tableCellAtIndex(engine::TableView* view, size_t idx) {
    Ref<engine::TableViewCell> cell = view->dequeueCell();
    if (cell)
        cell->removeAllChildren();
    else
        cell = engine::TableViewCell::create();
    Ref<Sprite> thumb = Sprite::create(numbered("SpaScene/IcyMask/fruitsoneye/thumbs/%i.png", int(idx) + 1));
    MultiRes::doMultiResAverage(thumb);
    engine::Size box = thumb->boundingBox().size;
    thumb->setPosition(box.width * 0.5f, box.height * 0.5f);
    cell->addChild(thumb);
    floatAnim(thumb);
    return cell;
}

void SpaScene::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    using namespace engine;
    Sfx::playsoundeffect("mfx/thumbnail.mp3", false);
    if (!cell) return;
    if (!cell->children().empty()) {
        Node* thumb = cell->children().front().get();
        thumb->runAction(
            Sequence::create({ScaleTo::create(0.05f, MultiRes::getMultiResAvg(0.8f)), wait(0.05f),
                              ScaleTo::create(0.05f, MultiRes::getMultiResAvg(1))}));
    }
    int n = int(cell->idx()) + 1;
    if (fruitNumber == n) return;
    addFruit(n);
}

// ---------------------------------------------------------------- pages and swipes

bool SpaScene::inPageArea(Vec2 finger) const {
    if (!currentPageNode) return false;
    return currentPageNode->boundingBox().containsPoint(pageStrip->convertToNodeSpace(finger));
}

void SpaScene::swipeStart(Vec2 finger) {
    swipeStartX = int(finger.x);
    stripStartX = int(pageStrip->position().x);
    swiping = true;
}

void SpaScene::swipeMove(Vec2 finger) {
    // Page 1 has nothing to its left.
    if (currentPage == 1 && finger.x > float(swipeStartX)) return;
    pageStrip->setPosition(float(stripStartX) + finger.x - float(swipeStartX), pageStrip->position().y);
}

void SpaScene::swipeEnd(Vec2 finger) {
    if (!swiping) return;
    swiping = false;
    float d = float(swipeStartX) - finger.x;
    if (d >= MultiRes::getMultiResX(kSwipeDistance))
        showNextPage();
    else if (d <= MultiRes::getMultiResX(-kSwipeDistance))
        showPrevPage();
    else
        slideStripTo(-float(currentPage - 1) * screenSize.width, kSnapBack, false);
}

void SpaScene::snapBack() {
    if (snapDone) return;
    snapDone = true;
    slideStripTo(-float(currentPage - 1) * screenSize.width, kSnapBack, false);
}

void SpaScene::slideStripTo(float x, float seconds, bool thenPageSwitched) {
    using namespace engine;
    // A snap back never cuts a page slide short: its end is what lets touches in again.
    if (pageSwitching && !thenPageSwitched) return;
    // Moves add up, so a slide still running would carry the strip past its place.
    pageStrip->stopAllActions();
    if (thenPageSwitched) {
        pageStrip->runAction(
            Sequence::create({MoveTo::create(seconds, {x, 0}), call([this] { pageSwitched(); })}));
    } else {
        pageStrip->runAction(MoveTo::create(seconds, {x, 0}));
    }
}

// What every page change does before the slide: touches wait, the fruit comes off the eyes when
// page 3 is left, the page's masks fade and the side bar goes out.
void SpaScene::leavePage() {
    touchEnabled = false;
    if (currentPage == 3) takeFruitOff();
    removeCurrentMask();
    sideBarMoving = false;
    hideSubItemsBar();
    pageSwitching = true;
    previousPage = currentPage;
}

void SpaScene::showNextPage() {
    if (pageSwitching || currentPage == kPageCount) return;
    leavePage();
    ++currentPage;
    currentPageNode = getPage(currentPage);
    slideStripTo(std::trunc(float(currentPage - 1) * -screenSize.width), kPageSlide, true);
    Sfx::playsoundeffect("mfx/bottombarswiping.mp3", false);
    if (currentPage == 5 && blackheads) blackheads->setOpacity(0);
    if (currentPage == 4 && darkCircles) {
        darkCircles->removeFromParent();
        darkCircles = nullptr;
    }
    if (currentPage == kPageCount) leaveSpa();
}

void SpaScene::showPrevPage() {
    if (pageSwitching || currentPage == 1) return;
    leavePage();
    --currentPage;
    currentPageNode = getPage(currentPage);
    slideStripTo(std::trunc(float(currentPage - 1) * -screenSize.width), kPageSlide, true);
    Sfx::playsoundeffect("mfx/bottombarswiping.mp3", false);
}

void SpaScene::pageSwitched() {
    pageSwitching = false;
    fruitNumber = 0;
    if (strip && strip->isVisible() && strip->tag() != kPeeledStripTag) removeBlackHeadStip(strip);
    if (currentPage != kPageCount) touchEnabled = true;
    if (Sprite* dot = getPageDot(previousPage)) dot->setColor(kGrey);
    if (Sprite* dot = getPageDot(currentPage)) dot->setColor(engine::Color3B::white());
}

// The last page is only a way out: the settings menu's next button shows, and the spa leaves as a
// tap on it would, with its click.
void SpaScene::leaveSpa() {
    if (!settingsButton || !settingsButton->getNextMenu()) return;
    settingsButton->getNextMenu()->setVisible(true);
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    Routes::leave(name(), Way::Next);
}

// ---------------------------------------------------------------- touches

Vec2 SpaScene::inFace(Vec2 finger) const {
    return face->convertToNodeSpace(finger);
}

Vec2 SpaScene::inPage(Vec2 finger) const {
    return currentPageNode ? currentPageNode->convertToNodeSpace(finger) : finger;
}

bool SpaScene::onTouchBegan(const engine::Touch& touch) {
    if (!touchEnabled) return false;
    if (toolHeld || currentTool) return true;
    const Vec2 finger = convertToNodeSpace(touch.location());
    if (inPageArea(finger)) {
        if (stripOn) return false;
        swipeStart(finger);
    }
    // Picking may reorder the page's children, so walk a copy.
    const std::vector<Ref<Node>> children =
        currentPageNode ? currentPageNode->children() : std::vector<Ref<Node>>{};
    for (const Ref<Node>& child : children) {
        if (strip->isVisible() && strip->tag() != kPeeledStripTag &&
            strip->boundingBox().containsPoint(inFace(finger))) {
            removeBlackHeadStip(strip);
            Sfx::playsoundeffect("mfx/itemapply.mp3", false);
            Sfx::scheduleSound(0.3f, kLaterVoice, false, this);
            return false;
        }
        if (stripOn) return false;
        auto* sprite = dynamic_cast<Sprite*>(child.get());
        if (sprite && child->tag() <= SpaTool::kMaxPickableTag &&
            child->boundingBox().containsPoint(inPage(finger)))
            setupApplierPrefs(sprite);
    }
    if (currentTool && currentTool->tag() != SpaTool::kSteamer) {
        currentTool->setColor(kGrey);
        currentTool->setOpacity(kPickedOpacity);
    }
    return true;
}

void SpaScene::setupApplierPrefs(Sprite* tool) {
    using namespace engine;
    if (!tool) return;
    const int t = tool->tag();
    if (Node* marker = homeMarkers->childByTag(t)) homePosition = marker->position();
    switch (SpaTool::kindOf(t)) {
    case SpaTool::Kind::Steamer:
        currentTool = tool;
        steamer = tool;
        return;
    case SpaTool::Kind::FruitTool:
        Sfx::playsoundeffect(kPickSound, false);
        if (sideBarShown) {
            hideSubItemsBar();
        } else {
            showSubItemsBar();
            if (table) table->reloadData();
        }
        return;
    case SpaTool::Kind::Hint:
        if (Node* hinted = currentPageNode->childByTag(t - SpaTool::kHintTagOffset))
            hinted->runAction(JumpBy::create(0.3f, {0, 0}, 10, 1));
        return;
    case SpaTool::Kind::NotPickable:
        return;
    default:
        break;
    }

    Node* page = tool->parent();
    if (Node* shadow = page ? page->childByTag(SpaTool::shadowTag(t)) : nullptr) {
        shadow->setVisible(false);
        hiddenShadowTag = SpaTool::shadowTag(t);
    } else {
        hiddenShadowTag = 0;
    }
    currentTool = tool;
    toolHeld = true;
    tool->setLocalZOrder(kHeldToolZ);

    if (SpaTool::usesRemoverRect(t)) {
        tool->runAction(RotateBy::create(0.2f, 35));
        if (tool->childCount() == 0 && !removerRect) {
            Ref<Sprite> rect = Sprite::create("SpaScene/Facial/removerrect.png");
            rect->setName("removerRect");
            rect->setPosition(kRemoverRectAt);
            rect->setOpacity(0);
            face->addChild(rect);
            removerRect = rect.get();
        }
    }
    if (SpaTool::paints(t)) {
        paintMode = true;
        paintTarget = faceItemWithTag(t);
    } else if (SpaTool::rubs(t)) {
        rubMode = true;
        for (const Ref<SpaItem>& item : items) {
            if (item->getItemCode() == SpaTool::rubbedItemCode(t)) eraseList.push_back(item);
        }
    }
}

// The spa item an applying tool paints: the face's item with the tool's tag. Only spa items are
// looked at, so the eye fruit (which takes its fruit's number as its tag) is never painted.
SpaItem* SpaScene::faceItemWithTag(int tag) const {
    for (const Ref<SpaItem>& item : items) {
        if (item->tag() == tag && item->parent() == face) return item.get();
    }
    return nullptr;
}

void SpaScene::onTouchMoved(const engine::Touch& touch) {
    if (stripOn) return;
    const Vec2 finger = convertToNodeSpace(touch.location());
    const bool inArea = inPageArea(finger);
    if (inArea && swiping) {
        swipeMove(finger);
    } else if (toolHeld && currentTool) {
        // A tool whose first move stays on the bar is dragged without its lift effects.
        if (finger.y > MultiRes::getMultiResY(kLiftHeight) && !moved) liftTool();
        moved = true;
        if (heldParticles) heldParticles->setSourcePosition(inPage(finger) + particleOffset);
        Sprite* tool = currentTool;
        const int t = tool->tag();
        if (paintMode) {
            tool->setPosition(inPage(finger));
            if (paintTarget) paintTarget->applyMask(finger);
        } else if (rubMode) {
            tool->setPosition(inPage(finger));
            Vec2 offset = SpaTool::rubOffset(t);
            Vec2 at{finger.x + MultiRes::getMultiResX(offset.x), finger.y + MultiRes::getMultiResY(offset.y)};
            for (const Ref<SpaItem>& item : eraseList)
                item->eraseMask(at);
        } else {
            switch (SpaTool::kindOf(t)) {
            case SpaTool::Kind::PimpleRemover:
                pimpleRemoverStep(finger);
                break;
            case SpaTool::Kind::Tweezers:
                tweezersStep(finger);
                break;
            case SpaTool::Kind::NoseStrip:
                noseStripStep(finger);
                break;
            default:
                break;
            }
            if (!stripOn) tool->setPosition(inPage(finger));
        }
        swiping = false;
    }
    if (moved && !inArea) snapBack();
}

void SpaScene::liftTool() {
    moved = true;
    swiping = false;
    currentTool->setColor(engine::Color3B::white());
    currentTool->setOpacity(255);
    Sfx::playsoundeffect(kPickSound, false);
    addParticlesAndSound();
    eyes.close();
    const int t = currentTool->tag();
    if (SpaTool::kindOf(t) == SpaTool::Kind::Shower) {
        currentTool->setTexture("SpaScene/shower2.png");
    } else if (t == SpaTool::kMassager) {
        CommunicationHelper::vibrateDevice();
        currentTool->setFlippedY(true);
        currentTool->setRotation(70);
    }
}

void SpaScene::addParticlesAndSound() {
    using namespace engine;
    if (!currentTool) return;
    const int t = currentTool->tag();
    const SpaTool::LiftEffects effects = SpaTool::liftEffects(t);
    if (effects.loop) loopingSound = Sfx::playsoundeffect(effects.loop, true);
    if (effects.voice) {
        if (effects.voiceDelay > 0)
            Sfx::scheduleSound(effects.voiceDelay, effects.voice, false, this);
        else
            Sfx::playsoundeffect(effects.voice, false);
    }
    if (effects.particles && currentPageNode) {
        Ref<ParticleSystem> held = ParticleSystem::create(effects.particles);
        held->setName("heldParticles");
        currentPageNode->addChild(held, kHeldToolZ + 1);
        heldParticles = held.get();
        particleOffset = effects.particleOffset;
    }
    if (t == SpaTool::kSteamer) {
        Ref<ParticleSystem> steam = ParticleSystem::create("MakeupScene/steamer.plist");
        steam->setName("steam");
        steam->setPosition(kSteamAtSteamer);
        currentTool->addChild(steam, 4, kSteamTag);
    }
}

void SpaScene::onTouchEnded(const engine::Touch& touch) {
    touchFinished(touch, false);
}

void SpaScene::onTouchCancelled(const engine::Touch& touch) {
    touchFinished(touch, true);
}

void SpaScene::touchFinished(const engine::Touch& touch, bool cancelled) {
    const Vec2 finger = convertToNodeSpace(touch.location());
    eyes.open();
    moved = false;
    if (loopingSound != 0) {
        Sfx::stopSound(loopingSound);
        loopingSound = 0;
    }
    swipeEnd(finger);
    if (currentTool) {
        if (currentTool->tag() == SpaTool::kSteamer && !pageSwitching) placeSteamer(cancelled);
        if (stripOn) return;
        currentTool->setColor(engine::Color3B::white());
        currentTool->setOpacity(255);
        if (heldParticles) {
            heldParticles->removeFromParent();
            heldParticles = nullptr;
        }
    }
    if (toolHeld && currentTool) {
        paintMode = false;
        paintTarget = nullptr;
        rubMode = false;
        // A held tool of tag 100 stays where it was let go.
        if (currentTool->tag() <= SpaTool::kMaxReturningTag) {
            putBackBarItem();
            currentTool->setLocalZOrder(kRestingToolZ);
        }
        toolHeld = false;
    }
    currentTool = nullptr;
    snapDone = false;
    if (removerRect) {
        removerRect->removeFromParent();
        removerRect = nullptr;
    }
}

void SpaScene::putBackBarItem() {
    using namespace engine;
    Sprite* tool = currentTool;
    if (!tool) return;
    // Touches wait until the tool is home.
    if (!pageSwitching) touchEnabled = false;
    eraseList.clear();
    const int t = tool->tag();
    if (SpaTool::kindOf(t) == SpaTool::Kind::Shower) {
        tool->setTexture("SpaScene/shower.png");
    } else if (t == SpaTool::kMassager) {
        CommunicationHelper::stopVibration();
        tool->setFlippedY(false);
        tool->setRotation(0);
    }
    sendHome(tool, hiddenShadowTag);
}

// The flight home, at kHomeSpeed, and a turn back upright.
void SpaScene::sendHome(Sprite* tool, int shadowTag) {
    using namespace engine;
    tool->stopAllActions();
    float seconds = distance(tool->position(), homePosition) / kHomeSpeed;
    // The flight is the tool's own action, so the tool is alive whenever it lands.
    tool->runAction(Sequence::create({MoveTo::create(seconds, homePosition),
                                      call([this, tool, shadowTag] { toolIsHome(tool, shadowTag); })}));
    tool->runAction(RotateTo::create(0.3f, 0));
}

void SpaScene::enableShadow() {
    toolIsHome(currentTool, hiddenShadowTag);
}

// The shadow shown again is the one hidden when this tool was picked, on the tool's own page, and
// only this tool is forgotten, whatever the player has picked meanwhile.
void SpaScene::toolIsHome(Sprite* tool, int shadowTag) {
    if (!pageSwitching) touchEnabled = true;
    if (shadowTag > 0 && tool && tool->parent()) {
        if (Node* shadow = tool->parent()->childByTag(shadowTag)) shadow->setVisible(true);
    }
    if (shadowTag == hiddenShadowTag) hiddenShadowTag = 0;
    if (currentTool == tool) currentTool = nullptr;
}

// ---------------------------------------------------------------- the steamer

void SpaScene::placeSteamer(bool cancelled) {
    using namespace engine;
    Sprite* tool = currentTool;
    Sfx::playsoundeffect(kPickSound, false);
    if (cancelled)
        tool->setPosition(kSteamerCancelledAt);
    else if (tool->parent())
        tool->setPosition(tool->parent()->convertToNodeSpace(face->convertToWorldSpace(kSteamerAtFace)));
    tool->setColor(Color3B::white());
    addParticlesAndSound();
    // The steam brings the pimples out.
    for (const Ref<Sprite>& pimple : pimples)
        pimple->runAction(FadeTo::create(3.0f, 255));
    eyes.close();
    touchEnabled = false;
    runAction(Sequence::create({wait(kSteamTime), call([this] { putBackSteamer(); })}));
}

void SpaScene::putBackSteamer() {
    using namespace engine;
    if (steamer) {
        steamer->removeChildByTag(kSteamTag);
        steamer->runAction(MoveTo::create(0.5f, kSteamerBackAt));
    }
    if (loopingSound != 0) {
        Sfx::stopSound(loopingSound);
        loopingSound = 0;
    }
    currentTool = nullptr;
    eyes.open();
    touchEnabled = true;
}

// ---------------------------------------------------------------- pimples

void SpaScene::addPimples() {
    pimplePlaces.assign(std::begin(kPimplePlaces), std::end(kPimplePlaces));
    for (int i = 0; i < kPimpleCount && !pimplePlaces.empty(); ++i) {
        size_t idx = Engine::current().random().next() % pimplePlaces.size();
        Ref<Sprite> pimple = Sprite::create("SpaScene/Facial/pimple.png");
        pimple->setName("pimple");
        pimple->setOpacity(180);
        pimple->setScale(0.8f);
        pimple->setPosition(pimplePlaces[idx]);
        face->addChild(pimple, 0);
        pimplePlaces.erase(pimplePlaces.begin() + long(idx));
        pimples.push_back(pimple);
    }
}

void SpaScene::pimpleRemoverStep(Vec2 finger) {
    if (!removerRect) return;
    const Vec2 f = inFace(finger);
    removerRect->setPosition(f.x - 50, f.y + 78);
    const engine::Rect hit = removerRect->boundingBox();
    for (const Ref<Sprite>& pimple : pimples) {
        Vec2 p = pimple->position();
        if (hit.intersectsRect(engine::Rect(p.x, p.y - 5, 10, 10))) {
            Sfx::playsoundeffect("mfx/pimplepop.mp3", false);
            popPimple(pimple.get()); // drops it from the list, so stop here
            break;
        }
    }
    if (blackheads && hit.intersectsRect(blackheads->boundingBox())) {
        uint8_t o = blackheads->opacity();
        blackheads->setOpacity(o < 4 ? 0 : uint8_t(o - 3));
    }
}

void SpaScene::popPimple(Sprite* pimple) {
    using namespace engine;
    if (!pimple) return;
    Ref<Sprite> keep(pimple);
    engine::Size box = pimple->boundingBox().size;
    pimple->runAction(Sequence::create({
        Animate::create(framesOf({"SpaScene/Facial/pimple1.png", "SpaScene/Facial/pimple2.png"}, box, 0.3f)),
        FadeOut::create(0.5f),
        RemoveSelf::create(),
    }));
    auto it = std::find(pimples.begin(), pimples.end(), keep);
    if (it == pimples.end()) return;
    pimples.erase(it);
    if (pimples.empty()) Sfx::playsoundeffect("Voice overs/Spa/pimples.mp3", false);
}

// ---------------------------------------------------------------- eyebrow hairs

// resources: "SpaScene/PuffnPluck/Eyebrows/%i/%i.png" 1-4 1-5
void SpaScene::addEyebrows() {
    constexpr int kPlaces = int(std::size(kHairPlaces));
    for (int i = 0; i < 2 * kPlaces; ++i) {
        int n = i % kPlaces + 1;
        Ref<Sprite> hair = Sprite::create(numbered("SpaScene/PuffnPluck/Eyebrows/%i/%i.png", character, n));
        hair->setName("eyebrowHair");
        Vec2 at = kHairPlaces[n - 1];
        if (i >= kPlaces) {
            // The other eyebrow.
            hair->setFlippedX(true);
            at.x += 70 + 40 * float(i - kPlaces);
        }
        hair->setPosition(at);
        face->addChild(hair, 7);
        eyebrowHairs.push_back(hair);
    }
}

void SpaScene::tweezersStep(Vec2 finger) {
    using namespace engine;
    if (!removerRect) return;
    const Vec2 f = inFace(finger);
    removerRect->setPosition(f.x - 60, f.y + 55);
    const engine::Rect hit = removerRect->boundingBox();
    for (auto it = eyebrowHairs.begin(); it != eyebrowHairs.end(); ++it) {
        if (!hit.intersectsRect((*it)->boundingBox())) continue;
        Ref<Sprite> hair = *it;
        eyebrowHairs.erase(it);
        hair->runAction(RepeatForever::create(Sequence::create({RotateBy::create(0.1f, 10)})));
        hair->runAction(MoveBy::create(1.3f, {0, -200}));
        hair->runAction(Sequence::create({wait(0.7f), FadeOut::create(0.7f), RemoveSelf::create()}));
        Sfx::playsoundeffect("mfx/tweezers.mp3", false);
        break; // one hair a move
    }
}

// ---------------------------------------------------------------- blackheads and the nose strip

void SpaScene::noseStripStep(Vec2 finger) {
    using namespace engine;
    if (stripOn || !blackheads) return;
    const Vec2 f = inFace(finger);
    if (!engine::Rect(f.x - 20, f.y, 40, 10).intersectsRect(blackheads->boundingBox())) return;

    // The strip is used up: it does not go home and its shadow stays hidden.
    currentTool->setPosition(kUsedStripAt);
    currentTool->setVisible(false);
    // On the nose, where the blackheads were.
    strip->setPosition(blackheads->position());
    strip->setVisible(true);
    stripOn = true;
    blackheads->removeFromParent();
    blackheads = nullptr;
    currentTool = nullptr;
    toolHeld = false;

    Ref<Sprite> hand = Sprite::create("SpaScene/helphand.png");
    hand->setName("helpHand");
    hand->setPosition(convertToNodeSpace(face->convertToWorldSpace(kHelpHandAt)));
    MultiRes::doMultiResAverage(hand);
    addChild(hand, kHelpHandZ);
    hand->setVisible(false);
    hand->runAction(Sequence::create({wait(1.0f), call([this] { playHelpHandAnim(); })}));
    helpHand = hand.get();
}

void SpaScene::playHelpHandAnim() {
    using namespace engine;
    if (!helpHand) return;
    helpHand->setVisible(true);
    helpHand->runAction(RepeatForever::create(Blink::create(1.0f, 1)));
}

void SpaScene::removeBlackHeadStip(Sprite* peeled) {
    using namespace engine;
    if (!peeled) return;
    peeled->setTag(kPeeledStripTag);
    currentTool = nullptr;
    moved = false;
    stripOn = false;
    peeled->runAction(Sequence::create({
        Animate::create(
            framesOf({"SpaScene/Facial/on nose/bremover0.png", "SpaScene/Facial/on nose/bremover1.png",
                      "SpaScene/Facial/on nose/bremover2.png"},
                     {48, 72}, 0.3f)),
        MoveTo::create(0.75f, {eyeFruit->position().x, kOffScreenY}),
        Hide::create(),
    }));
    if (helpHand) {
        helpHand->removeFromParent();
        helpHand = nullptr;
    }
}

// ---------------------------------------------------------------- the eye fruit

// resources: "SpaScene/IcyMask/fruitsoneye/%i.png" 0-5
void SpaScene::addFruit(int n) {
    using namespace engine;
    eyes.close();
    Sfx::scheduleSound(0.6f, "mfx/fruits.mp3", false, this);
    float delay = 0;
    const std::string picture = numbered("SpaScene/IcyMask/fruitsoneye/%i.png", n);
    if (darkCircles) {
        // The first fruit takes the dark circles away.
        darkCircles->removeFromParent();
        darkCircles = nullptr;
    } else {
        // The fruit on the eyes falls away before the new one grows.
        Ref<Sprite> old = Sprite::create(numbered("SpaScene/IcyMask/fruitsoneye/%i.png", fruitNumber));
        old->setName("fallingFruit");
        old->setPosition(eyeFruit->position());
        face->addChild(old, 7);
        old->runAction(Sequence::create(
            {MoveTo::create(0.75f, {old->position().x, kOffScreenY}), RemoveSelf::create()}));
        eyeFruit->setVisible(false);
        delay = 0.5f;
    }
    eyeFruit->setTexture(picture);
    eyeFruit->setTag(n);
    eyeFruit->setScale(0.7f);
    eyeFruit->runAction(Sequence::create(
        {wait(delay), Show::create(), EaseElasticOut::create(ScaleTo::create(0.5f, 1), 0.5f)}));
    fruitNumber = n;
}

void SpaScene::takeFruitOff() {
    using namespace engine;
    eyes.wink(0.3f);
    eyeFruit->runAction(Sequence::create(
        {MoveTo::create(0.75f, {eyeFruit->position().x, kOffScreenY}), call([this] { resetEyesFruit(); })}));
}

void SpaScene::resetEyesFruit() {
    eyeFruit->setTexture(kNoFruit);
    eyeFruit->setPosition(kEyeFruitAt);
}

// ---------------------------------------------------------------- masks

// The data file lists its items by page, so the walk ends at the first item of a later page.
void SpaScene::removeCurrentMask() {
    for (const Ref<SpaItem>& item : items) {
        if (item->getPageNum() > currentPage) break;
        if (item->getPageNum() != currentPage) continue;
        if (item->getMaskable())
            item->removeMask();
        else if (item->getRemovable())
            item->removeRemovableMask();
    }
}

} // namespace game
