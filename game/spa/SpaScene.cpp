#include "game/spa/SpaScene.h"

#include "engine/Engine.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/Blink.h"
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
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/kit/Fish.h"
#include "game/shell/BackdropRounds.h"
#include "game/shell/CommunicationHelper.h"
#include "game/shell/FloatAnim.h"
#include "game/shell/MultiRes.h"
#include "game/shell/SceneWith.h"
#include "game/shell/ScreenPicture.h"
#include "game/shell/SettingsButton.h"
#include "game/shell/Routes.h"
#include "game/shell/Sfx.h"
#include "game/shell/Shorthands.h"
#include "game/shell/StoreKeys.h"
#include "game/spa/SpaBarItem.h"
#include "game/spa/SpaItem.h"
#include "game/spa/SpaTool.h"

#include <algorithm>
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
constexpr const char* kPickSound = "mfx/itempick.mp3";
constexpr const char* kLaterVoice = "Voice overs/10.mp3";
constexpr const char* kNoFruit = "SpaScene/IcyMask/fruitsoneye/0.png";
constexpr float kFirstDotX = 215;

// Face points of the face parts.
constexpr Vec2 kFaceOnBody{251, 521};
constexpr Vec2 kScleraAt{190, 228};
constexpr Vec2 kEyebrowsAt{186, 259};
constexpr Vec2 kHairAt{200, 146};
constexpr Vec2 kDarkCirclesAt{186.5f, 202.5f};
constexpr Vec2 kEyeFruitAt{186, 226};
constexpr Vec2 kBlackheadsAt{185, 165};
// Just right of the right eye's outer corner (face x 324).
constexpr Vec2 kRightEyeClear{334, 228};
// The help hand's fingertip, as a share of its picture from the bottom-left corner, and where it
// touches the laid nose strip, from the strip's centre in face points.
constexpr Vec2 kHelpHandFingertip{0.12f, 0.88f};
constexpr Vec2 kHelpHandOnStrip{14, -24};
constexpr Vec2 kRemoverRectAt{7, 74};
// Where the pimple remover's and the tweezers' hit box is, from the finger, in face points.
constexpr Vec2 kRemoverHitFromFinger{-50, 78};
constexpr Vec2 kTweezersHitFromFinger{-60, 55};
// Where the guide hand paints and washes: the face's middle, cheek to cheek.
constexpr Vec2 kFaceMiddle{186, 190};
constexpr Vec2 kRubAcrossFace{90, 0};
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
} // namespace

SpaScene::SpaScene() {
    setName("SpaScene");
}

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
    addBanner();
    saveAsCurrentScreen("SpaScene");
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

    Ref<Sprite> body = Sprite::create(part("body"));
    body->setName("body");
    MultiRes::doMultiResAverage(body.get());
    body->setAnchorPoint({0, 0});
    body->setPosition(MultiRes::getMultiResX(0), MultiRes::getMultiResY(40));
    addChild(body, 1);

    Ref<Sprite> theFace = Sprite::create(part("face"));
    theFace->setName("face");
    MultiRes::doMultiResAverage(theFace.get());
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
    addPart(part("eyebrows"), kEyebrowsAt, 3, "eyebrows");
    addPart(part("hair"), kHairAt, 60, "hair");
    darkCircles = addPart("SpaScene/Facial/Dark Circles/1.png", kDarkCirclesAt, 0, "darkCircles");
    eyeFruit = addPart(kNoFruit, kEyeFruitAt, 8, "eyeFruit");
    blackheads = addPart("SpaScene/Facial/on nose/blackheads.png", kBlackheadsAt, 0, "blackheads");
    fruitNumber = 0;
}

void SpaScene::initScreen() {
    using namespace engine;
    screenSize = Engine::current().director().winSize();

    Ref<Sprite> bg = ScreenPicture::stretched("MakeupScene/bg.png");
    BackdropRounds::addSeaRounds(bg.get());
    addChild(bg, 0);

    Ref<Fish> fish = Fish::create();
    addChild(fish, 0);
    fish->addFish();

    Ref<ParticleSystem> bubbles = ParticleSystem::create("OceanCleanScene/bubbles1.plist");
    MultiRes::doMultiResMax(bubbles.get());
    bubbles->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(380));
    addChild(bubbles, 0);

    addDialogs();
    addSettingsMenu(kSettingsZ);
    store().setBool(keys::kWasInGamePlay, true);

    pages_.build(this, {kPageCount, kFirstDotX});
    pages_.onLanded = [this] { pageSwitched(); };
    addBarItems();
    addCharacterItems();
    SideBar::Layout side;
    side.pictureAt = {screenSize.width, screenSize.height * 0.5f};
    side.tableSize = {MultiRes::getMultiResAvg(200), MultiRes::getMultiResAvg(540)};
    side.tableName = "fruitTable";
    // The bar, in, leaves the right eye in sight, where the fruit goes.
    side.keepInSightX = face->convertToWorldSpace(kRightEyeClear).x;
    // Built after the face items: its thumbnails' floats draw from the random source after the
    // pimples' places.
    sideBar_.build(this, side, this, this);
    // Heard when the bar has come out, not when it goes back.
    sideBar_.onSlideEnded = [this] {
        if (sideBar_.isShown()) Sfx::playsoundeffect("mfx/bar.mp3", false);
    };

    Ref<Sprite> noseStrip = Sprite::create("SpaScene/Facial/stripdown.png");
    noseStrip->setName("strip");
    noseStrip->setVisible(false);
    face->addChild(noseStrip, 4);
    strip = noseStrip.get();

    guide_.build(this);
    guide_.nextGesture = [this] { return nextGesture(); };

    Sfx::setEffectsMusicVolume(1.0f);
    listenToTouches();
}

void SpaScene::addBarItems() {
    using namespace engine;
    Ref<Layer> markers = Layer::create();
    markers->setName("homeMarkers");
    addChild(markers, 0);
    markers->setPosition(MultiRes::getMultiResX(-500), MultiRes::getMultiResY(-500));
    homeMarkers = markers.get();

    for (const SpaBarItem& item : SpaBarItem::load(kBarItemsFile)) {
        Node* page = pages_.page(item.pageNumber);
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

// The bar waits off screen and slides in; touches are taken once it has landed.
void SpaScene::enteredFirstTime() {
    pages_.slideIn([this] {
        enableTouch();
        guide_.start();
    });
}

void SpaScene::enteredAgain() {
    enableTouch();
    sideBar_.table()->reloadData();
}

// ---------------------------------------------------------------- the side bar's table

size_t SpaScene::numberOfCellsInTableView(engine::TableView*) {
    return kFruitCount;
}

engine::Size SpaScene::tableCellSizeForIndex(engine::TableView*, size_t) {
    return {MultiRes::getMultiResX(150) * sideBar_.fit(), MultiRes::getMultiResY(150) * sideBar_.fit()};
}

// resources: "SpaScene/IcyMask/fruitsoneye/thumbs/%i.png" 1-5
Ref<engine::TableViewCell> SpaScene::tableCellAtIndex(engine::TableView* view, size_t idx) {
    return sideBar_.thumbnailCell(view, numbered("SpaScene/IcyMask/fruitsoneye/thumbs/%i.png", int(idx) + 1));
}

void SpaScene::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    using namespace engine;
    Sfx::playsoundeffect("mfx/thumbnail.mp3", false);
    if (!cell) return;
    sideBar_.bounceThumbnail(cell);
    int n = int(cell->idx()) + 1;
    if (fruitNumber == n) return;
    addFruit(n);
    guideIfTreatmentDone();
}

// ---------------------------------------------------------------- pages

// What every page change does before the slide: touches wait, the fruit comes off the eyes when
// page 3 is left, the page's masks fade and the side bar goes out.
void SpaScene::leavePage() {
    disableTouch();
    if (pages_.current() == 3) takeFruitOff();
    removeCurrentMask();
    sideBar_.hideEvenWhileSliding();
}

void SpaScene::showNextPage() {
    if (!pages_.canTurn(+1)) return;
    leavePage();
    pages_.turn(+1);
    const int page = pages_.current();
    if (page == 5 && blackheads) blackheads->setOpacity(0);
    if (page == 4 && darkCircles) {
        darkCircles->removeFromParent();
        darkCircles = nullptr;
    }
    if (page == kPageCount) leaveSpa();
}

void SpaScene::showPrevPage() {
    if (!pages_.canTurn(-1)) return;
    leavePage();
    pages_.turn(-1);
}

void SpaScene::pageSwitched() {
    fruitNumber = 0;
    work_ = {};
    if (stripOnNose()) removeBlackHeadStip(strip);
    if (pages_.current() != kPageCount) enableTouch();
}

// The last page is only a way out: the settings menu's next button shows, and the spa leaves as a
// tap on it would, with its click.
void SpaScene::leaveSpa() {
    SettingsButton* menu = settings();
    if (!menu || !menu->getNextMenu()) return;
    menu->getNextMenu()->setVisible(true);
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    Routes::leave(name(), Way::Next);
}

// ---------------------------------------------------------------- the guide hand

// The next button where it shows (the settings menu's, on page 7); on a page whose treatment is not
// done, its next tool at work; else the way on, a swipe of the bar to the next page. Nothing while
// the bar slides, while the strip waits to be peeled (its own hand points at it), or while touches
// wait (the steam, a flight home).
GuideHand::Gesture SpaScene::nextGesture() const {
    using Gesture = GuideHand::Gesture;
    if (pages_.isSwitching() || touchedTool() || stripOnNose()) return Gesture::none();
    if (Gesture next = Gesture::tapOnShownMenu(settings()->getNextMenu(), this); next.shows()) return next;
    if (!isTouchEnabled() || pages_.current() >= kPageCount) return Gesture::none();
    if (!treatmentDone()) {
        if (Gesture work = treatmentGesture(); work.shows()) return work;
    }
    return Gesture::nextPageSwipe();
}

// The tool a child should use now, shown at work: the page's paint, then the tool that washes it
// off; the steamer, the pimple remover on a pimple, the nose strip on the nose; the fruit basket,
// then a fruit; the tweezers on a stray hair. None where the page has no such tool left.
GuideHand::Gesture SpaScene::treatmentGesture() const {
    using Gesture = GuideHand::Gesture;
    Node* page = pages_.currentPage();
    if (!page) return Gesture::none();
    auto onScreen = [this](Vec2 facePoint) { return convertToNodeSpace(face->convertToWorldSpace(facePoint)); };
    auto carry = [&](int tag, Vec2 fingerInFace, Vec2 rubInFace = {}) {
        const Vec2 to = onScreen(fingerInFace);
        const Vec2 rub = onScreen(fingerInFace + rubInFace) - to;
        return Gesture::drag(dynamic_cast<Sprite*>(page->childByTag(tag)), to, this, rub);
    };
    switch (pages_.current()) {
    case 1:
    case 4:
    case 6: {
        const int tag = work_.painted ? washingToolOnPage() : paintingToolOnPage();
        return tag > 0 ? carry(tag, kFaceMiddle, kRubAcrossFace) : Gesture::none();
    }
    case 2:
        // The steam brings the pimples out, to full opacity.
        if (!pimples.empty() && pimples.front()->opacity() < 255)
            return Gesture::tapOn(page->childByTag(SpaTool::kSteamer), this);
        if (!pimples.empty()) return carry(SpaTool::kPimpleRemover, pimples.front()->position() - kRemoverHitFromFinger);
        if (blackheads && blackheads->opacity() > 0) return carry(SpaTool::kNoseStrip, kBlackheadsAt);
        return Gesture::none();
    case 3:
        if (sideBar_.isMoving()) return Gesture::none();
        if (!sideBar_.isShown()) return Gesture::tapOn(page->childByTag(SpaTool::kFruitTool), this);
        if (engine::TableViewCell* cell = sideBar_.table()->cellAtIndex(0); cell && !cell->children().empty())
            return Gesture::tapOn(cell->children().front().get(), this);
        return Gesture::none();
    case 5:
        if (eyebrowHairs.empty()) return Gesture::none();
        return carry(SpaTool::kTweezers, eyebrowHairs.front()->position() - kTweezersHitFromFinger);
    default:
        return Gesture::none();
    }
}

// The page's tool that paints a face item (the lowest tag: the bubbles, the clay mask, the cream),
// and the one that washes a face item off; 0 for none.
int SpaScene::paintingToolOnPage() const {
    return lowestToolTag([this](int tag) { return SpaTool::paints(tag) && faceItemWithTag(tag); });
}

int SpaScene::washingToolOnPage() const {
    return lowestToolTag([this](int tag) {
        if (!SpaTool::rubs(tag)) return false;
        for (const Ref<SpaItem>& item : items)
            if (item->getItemCode() == SpaTool::rubbedItemCode(tag)) return true;
        return false;
    });
}

int SpaScene::lowestToolTag(const std::function<bool(int)>& fits) const {
    Node* page = pages_.currentPage();
    int lowest = 0;
    for (const Ref<Node>& child : page ? page->children() : std::vector<Ref<Node>>{}) {
        const int tag = child->tag();
        if (tag > 0 && tag <= SpaTool::kMaxPickableTag && (lowest == 0 || tag < lowest) && fits(tag)) lowest = tag;
    }
    return lowest;
}

// Each page's treatment: washed after its paint (bubbles, masks, cream), every pimple and the
// blackheads gone, a fruit on the eyes, every stray hair plucked.
bool SpaScene::treatmentDone() const {
    switch (pages_.current()) {
    case 1:
    case 4:
    case 6:
        return work_.painted && work_.rinsed >= kRinseDistance;
    case 2:
        return pimples.empty() && (!blackheads || blackheads->opacity() == 0) && !stripOnNose();
    case 3:
        return fruitNumber > 0;
    case 5:
        return eyebrowHairs.empty();
    default:
        return false;
    }
}

void SpaScene::guideIfTreatmentDone() {
    if (work_.guided || pages_.isSwitching() || !treatmentDone()) return;
    work_.guided = true;
    guide_.showSoon();
}

// Washing counts over the face only, once the page's paint is on, with a tool that washes
// something off (the sparkle wand finds nothing to rub).
void SpaScene::noteRub(Vec2 finger) {
    const bool counts = work_.painted && !touch_.rubbed.empty() && face->boundingBox().containsPoint(finger);
    if (counts && touch_.rubbing) work_.rinsed += finger.distance(touch_.lastRub) / MultiRes::getMultiResAvg(1);
    touch_.rubbing = counts;
    touch_.lastRub = finger;
}

// ---------------------------------------------------------------- touches

Vec2 SpaScene::inFace(Vec2 finger) const {
    return face->convertToNodeSpace(finger);
}

Vec2 SpaScene::inPage(Vec2 finger) const {
    Node* page = pages_.currentPage();
    return page ? page->convertToNodeSpace(finger) : finger;
}

Sprite* SpaScene::touchedTool() const {
    return touch_.onSteamer ? steamer : hand_.tool();
}

bool SpaScene::touchBegan(Vec2 finger) {
    if (touchedTool()) return true;
    if (pages_.isOnCurrentPage(finger)) {
        if (stripOnNose()) return false;
        pages_.swipeStart(finger);
    }
    // Picking may reorder the page's children, so walk a copy.
    Node* page = pages_.currentPage();
    const std::vector<Ref<Node>> children = page ? page->children() : std::vector<Ref<Node>>{};
    for (const Ref<Node>& child : children) {
        if (stripOnNose() && strip->boundingBox().containsPoint(inFace(finger))) {
            removeBlackHeadStip(strip);
            Sfx::playsoundeffect("mfx/itemapply.mp3", false);
            Sfx::scheduleSound(0.3f, kLaterVoice, false, this);
            guideIfTreatmentDone();
            return false;
        }
        if (stripOnNose()) return false;
        auto* sprite = dynamic_cast<Sprite*>(child.get());
        if (sprite && child->tag() <= SpaTool::kMaxPickableTag &&
            child->boundingBox().containsPoint(inPage(finger)))
            setupApplierPrefs(sprite);
    }
    if (!touch_.onSteamer) hand_.dim();
    return true;
}

void SpaScene::setupApplierPrefs(Sprite* tool) {
    using namespace engine;
    if (!tool) return;
    const int t = tool->tag();
    switch (SpaTool::kindOf(t)) {
    case SpaTool::Kind::Steamer:
        touch_.onSteamer = true;
        steamer = tool;
        return;
    case SpaTool::Kind::FruitTool:
        Sfx::playsoundeffect(kPickSound, false);
        if (sideBar_.isShown()) {
            sideBar_.hide();
        } else {
            sideBar_.show();
            sideBar_.table()->reloadData();
        }
        return;
    case SpaTool::Kind::Hint:
        if (Node* hinted = pages_.currentPage()->childByTag(t - SpaTool::kHintTagOffset))
            hinted->runAction(JumpBy::create(0.3f, {0, 0}, 10, 1));
        return;
    case SpaTool::Kind::NotPickable:
        return;
    default:
        break;
    }

    Node* page = tool->parent();
    Node* marker = homeMarkers->childByTag(t);
    hand_.pick(tool, marker ? marker->position() : tool->position(),
               page ? page->childByTag(SpaTool::shadowTag(t)) : nullptr, kHeldToolZ);

    if (SpaTool::usesRemoverRect(t)) {
        tool->runAction(RotateBy::create(0.2f, 35));
        if (tool->childCount() == 0 && !touch_.removerRect) {
            Ref<Sprite> rect = Sprite::create("SpaScene/Facial/removerrect.png");
            rect->setName("removerRect");
            rect->setPosition(kRemoverRectAt);
            rect->setOpacity(0);
            face->addChild(rect);
            touch_.removerRect = rect.get();
        }
    }
    if (SpaTool::paints(t)) {
        touch_.use = ToolUse::Paint;
        touch_.paintTarget = faceItemWithTag(t);
        // A new touch never joins the last one's stroke.
        if (touch_.paintTarget) touch_.paintTarget->endStroke();
    } else if (SpaTool::rubs(t)) {
        touch_.use = ToolUse::Rub;
        for (const Ref<SpaItem>& item : items) {
            if (item->getItemCode() == SpaTool::rubbedItemCode(t)) touch_.rubbed.push_back(item);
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

void SpaScene::touchMoved(Vec2 finger) {
    if (stripOnNose()) return;
    const bool inArea = pages_.isOnCurrentPage(finger);
    if (inArea && pages_.isSwiping()) {
        pages_.swipeMove(finger);
    } else if (hand_.isHeld()) {
        // A tool whose first move stays on the bar is dragged without its lift effects.
        if (finger.y > MultiRes::getMultiResY(kLiftHeight) && !touch_.moved) liftTool();
        touch_.moved = true;
        if (touch_.particles) touch_.particles->setSourcePosition(inPage(finger) + touch_.particleOffset);
        const int t = hand_.tool()->tag();
        switch (touch_.use) {
        case ToolUse::Paint:
            hand_.follow(finger);
            if (touch_.paintTarget) {
                touch_.paintTarget->applyMask(finger);
                work_.painted = true;
            }
            break;
        case ToolUse::Rub: {
            hand_.follow(finger);
            Vec2 offset = SpaTool::rubOffset(t);
            Vec2 at{finger.x + MultiRes::getMultiResX(offset.x), finger.y + MultiRes::getMultiResY(offset.y)};
            for (const Ref<SpaItem>& item : touch_.rubbed)
                item->eraseMask(at);
            noteRub(finger);
            break;
        }
        case ToolUse::Carry:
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
            if (!stripOnNose()) hand_.follow(finger);
            break;
        }
        pages_.cancelSwipe();
    }
    if (touch_.moved && !inArea) pages_.snapBackOnce();
}

void SpaScene::liftTool() {
    touch_.moved = true;
    pages_.cancelSwipe();
    hand_.lift();
    Sfx::playsoundeffect(kPickSound, false);
    Sprite* tool = hand_.tool();
    addParticlesAndSound(tool);
    eyes.close();
    const int t = tool->tag();
    if (SpaTool::kindOf(t) == SpaTool::Kind::Shower) {
        tool->setTexture("SpaScene/shower2.png");
    } else if (t == SpaTool::kMassager) {
        CommunicationHelper::vibrateDevice();
        tool->setFlippedY(true);
        tool->setRotation(70);
    }
}

void SpaScene::addParticlesAndSound(Sprite* tool) {
    using namespace engine;
    if (!tool) return;
    const int t = tool->tag();
    const SpaTool::LiftEffects effects = SpaTool::liftEffects(t);
    if (effects.loop) touch_.loopingSound = Sfx::playsoundeffect(effects.loop, true);
    if (effects.voice) {
        if (effects.voiceDelay > 0)
            Sfx::scheduleSound(effects.voiceDelay, effects.voice, false, this);
        else
            Sfx::playsoundeffect(effects.voice, false);
    }
    if (effects.particles && pages_.currentPage()) {
        Ref<ParticleSystem> held = ParticleSystem::create(effects.particles);
        held->setName("heldParticles");
        pages_.currentPage()->addChild(held, kHeldToolZ + 1);
        touch_.particles = held.get();
        touch_.particleOffset = effects.particleOffset;
    }
    if (t == SpaTool::kSteamer) {
        Ref<ParticleSystem> steam = ParticleSystem::create("MakeupScene/steamer.plist");
        steam->setName("steam");
        steam->setPosition(kSteamAtSteamer);
        tool->addChild(steam, 4, kSteamTag);
    }
}

void SpaScene::touchEnded(Vec2 finger) {
    touchFinished(finger, false);
}

void SpaScene::touchCancelled(Vec2 finger) {
    touchFinished(finger, true);
}

void SpaScene::stopLoopingSound() {
    if (touch_.loopingSound == 0) return;
    Sfx::stopSound(touch_.loopingSound);
    touch_.loopingSound = 0;
}

void SpaScene::touchFinished(Vec2 finger, bool cancelled) {
    eyes.open();
    touch_.moved = false;
    stopLoopingSound();
    const int step = pages_.swipeEnd(finger);
    if (step > 0) showNextPage();
    if (step < 0) showPrevPage();
    if (Sprite* tool = touchedTool()) {
        if (touch_.onSteamer && !pages_.isSwitching()) placeSteamer(cancelled);
        if (stripOnNose()) return;
        tool->setColor(engine::Color3B::white());
        tool->setOpacity(255);
        if (touch_.particles) {
            touch_.particles->removeFromParent();
            touch_.particles = nullptr;
        }
    }
    if (hand_.isHeld()) {
        touch_.use = ToolUse::Carry;
        if (touch_.paintTarget) touch_.paintTarget->endStroke();
        touch_.paintTarget = nullptr;
        touch_.rubbed.clear();
        Sprite* tool = hand_.tool();
        // A held tool of tag 100 stays where it was let go.
        if (tool->tag() <= SpaTool::kMaxReturningTag) {
            putBackBarItem();
            tool->setLocalZOrder(kRestingToolZ);
        } else {
            hand_.drop();
        }
    }
    touch_.onSteamer = false;
    touch_.rubbing = false;
    pages_.touchEnded();
    if (touch_.removerRect) {
        touch_.removerRect->removeFromParent();
        touch_.removerRect = nullptr;
    }
    guideIfTreatmentDone();
}

// The held tool flies home, turned back as it was on the bar; touches wait until it is there.
void SpaScene::putBackBarItem() {
    Sprite* tool = hand_.tool();
    if (!tool) return;
    if (!pages_.isSwitching()) disableTouch();
    const int t = tool->tag();
    if (SpaTool::kindOf(t) == SpaTool::Kind::Shower) {
        tool->setTexture("SpaScene/shower.png");
    } else if (t == SpaTool::kMassager) {
        CommunicationHelper::stopVibration();
        tool->setFlippedY(false);
        tool->setRotation(0);
    }
    hand_.flyHome([this] {
        if (!pages_.isSwitching()) enableTouch();
    });
}

// ---------------------------------------------------------------- the steamer

void SpaScene::placeSteamer(bool cancelled) {
    using namespace engine;
    Sprite* tool = steamer;
    Sfx::playsoundeffect(kPickSound, false);
    if (cancelled)
        tool->setPosition(kSteamerCancelledAt);
    else if (tool->parent())
        tool->setPosition(tool->parent()->convertToNodeSpace(face->convertToWorldSpace(kSteamerAtFace)));
    tool->setColor(Color3B::white());
    addParticlesAndSound(tool);
    // The steam brings the pimples out.
    for (const Ref<Sprite>& pimple : pimples)
        pimple->runAction(FadeTo::create(3.0f, 255));
    eyes.close();
    disableTouch();
    runAction(Sequence::create({wait(kSteamTime), call([this] { putBackSteamer(); })}));
}

void SpaScene::putBackSteamer() {
    using namespace engine;
    if (steamer) {
        steamer->removeChildByTag(kSteamTag);
        steamer->runAction(MoveTo::create(0.5f, kSteamerBackAt));
    }
    stopLoopingSound();
    touch_.onSteamer = false;
    eyes.open();
    enableTouch();
}

// ---------------------------------------------------------------- pimples

void SpaScene::addPimples() {
    std::vector<Vec2> pimplePlaces(std::begin(kPimplePlaces), std::end(kPimplePlaces));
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
    if (!touch_.removerRect) return;
    const Vec2 f = inFace(finger);
    touch_.removerRect->setPosition(f + kRemoverHitFromFinger);
    const engine::Rect hit = touch_.removerRect->boundingBox();
    // A pimple is hit where it shows: its whole box, centred on it, so the tip pops it from any side.
    for (const Ref<Sprite>& pimple : pimples) {
        if (hit.intersectsRect(pimple->boundingBox())) {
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
    if (!touch_.removerRect) return;
    const Vec2 f = inFace(finger);
    touch_.removerRect->setPosition(f + kTweezersHitFromFinger);
    const engine::Rect hit = touch_.removerRect->boundingBox();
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
    if (stripOnNose() || !blackheads) return;
    const Vec2 f = inFace(finger);
    if (!engine::Rect(f.x - 20, f.y, 40, 10).intersectsRect(blackheads->boundingBox())) return;

    // The strip is used up: it does not go home and its shadow stays hidden.
    hand_.tool()->setPosition(kUsedStripAt);
    hand_.tool()->setVisible(false);
    hand_.drop();
    // On the nose, where the blackheads were.
    strip->setPosition(blackheads->position());
    strip->setVisible(true);
    blackheads->removeFromParent();
    blackheads = nullptr;

    // The hand's fingertip on the strip, where the next touch peels it; the hand below it, over the cheek.
    Ref<Sprite> hand = Sprite::create("SpaScene/helphand.png");
    hand->setName("helpHand");
    hand->setAnchorPoint(kHelpHandFingertip);
    hand->setPosition(convertToNodeSpace(face->convertToWorldSpace(strip->position() + kHelpHandOnStrip)));
    MultiRes::doMultiResAverage(hand);
    addChild(hand, kHelpHandZ);
    hand->setVisible(false);
    hand->runAction(Sequence::create({wait(1.0f), call([this] { playHelpHandAnim(); })}));
    helpHand = hand.get();
}

// Laid on the nose and not yet peeled.
bool SpaScene::stripOnNose() const {
    return strip && strip->isVisible() && strip->tag() != kPeeledStripTag;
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
    touch_.onSteamer = false;
    touch_.moved = false;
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
        if (item->getPageNum() > pages_.current()) break;
        if (item->getPageNum() != pages_.current()) continue;
        if (item->getMaskable())
            item->removeMask();
        else if (item->getRemovable())
            item->removeRemovableMask();
    }
}

} // namespace game
