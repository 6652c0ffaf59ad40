/*
 * Follows one finger at a time over the menu's items and activates the one it is lifted from. A
 * touch that begins on an item sets tracking_, moves shift the highlight through track(), and the
 * end or a cancel resets both tracking_ and tracked_. While tracking_ is set tracked_ may be null:
 * the finger is off every item but can slide back onto one. The align methods lay the children out
 * around the menu's origin.
 */
#include "engine/scene/Menu.h"

#include "engine/Engine.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/MenuItem.h"

namespace engine {

Menu::Menu() {
    setIgnoreAnchor(true);
    setAnchorPoint({0.5f, 0.5f});
    setCascadesOpacity(true);
    setCascadesColor(true);
    if (Engine* e = Engine::currentOrNull()) setContentSize(e->director().winSize());

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // These call-backs hold a bare pointer to the menu, so they must not run after it is gone.
    listener_->onTouchBegan = [this](const Touch& t) { return touchBegan(t); };
    listener_->onTouchMoved = [this](const Touch& t) { touchMoved(t); };
    listener_->onTouchEnded = [this](const Touch& t) { touchEnded(t); };
    listener_->onTouchCancelled = [this](const Touch&) { touchCancelled(); };
}

Ref<Menu> Menu::create() { return Ref<Menu>(new Menu()); }

Ref<Menu> Menu::create(const std::vector<MenuItem*>& items) {
    Ref<Menu> menu = create();
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    return menu;
}

void Menu::onEnter() {
    Node::onEnter();
    // Registered on entering rather than when built: a cleanup (removal) drops every listener of
    // the node, and a menu put back on stage must listen again.
    if (!listener_->isRegistered())
        Engine::current().eventDispatcher().addListenerWithSceneGraphPriority(listener_, this);
}

void Menu::onExit() {
    // Ends a touch in progress, so no item stays highlighted when the menu comes back.
    touchCancelled();
    Node::onExit();
}

MenuItem* Menu::trackedItem() const { return tracked_.get(); }

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    const auto& kids = children();
    // Goes from the last child to the first, so where items overlap the later one takes the touch.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

void Menu::track(MenuItem* item) {
    if (item == tracked_.get()) return;
    if (tracked_) tracked_->unselected();
    tracked_ = item;
    if (tracked_) tracked_->selected();
}

bool Menu::touchBegan(const Touch& touch) {
    // A second finger is refused while the first is followed.
    if (tracking_ || !enabled_ || !isRunning() || !isVisibleInTree()) return false;
    MenuItem* item = itemAt(touch.location());
    if (!item) return false;
    tracking_ = true;
    track(item);
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    if (tracking_) track(itemAt(touch.location()));
}

void Menu::touchEnded(const Touch& touch) {
    if (!tracking_) return;
    // Turned off or hidden while the finger was down: the lift is no press.
    if (!enabled_ || !isVisibleInTree()) {
        touchCancelled();
        return;
    }
    // The lift may be somewhere other than the last reported move, so the item is looked up once
    // more.
    track(itemAt(touch.location()));
    // The tracking state is cleared before the call-back runs, so whatever it does to this menu
    // finds no touch in progress.
    Ref<MenuItem> item = std::move(tracked_);
    tracking_ = false;
    if (!item) return;
    item->unselected();
    // The call-back may remove this menu; keep it alive to the end of the call.
    Ref<Menu> keep(this);
    item->activate();
}

void Menu::touchCancelled() {
    if (tracked_) tracked_->unselected();
    tracked_ = nullptr;
    tracking_ = false;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const auto& items = children();
    // Also keeps size() - 1 below from wrapping around on an empty list.
    if (items.empty()) return;
    float width = padding * float(items.size() - 1);
    for (const Ref<Node>& item : items) width += item->contentSize().width * item->scaleX();
    // Widths 100 and 60 with padding 10 make 170, so x starts at -85 and the middles land at -35
    // and 55. Hidden children take up room too.
    float x = -width / 2;
    for (const Ref<Node>& item : items) {
        float w = item->contentSize().width * item->scaleX();
        item->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const auto& items = children();
    if (items.empty()) return;
    float height = padding * float(items.size() - 1);
    for (const Ref<Node>& item : items) height += item->contentSize().height * item->scaleY();
    // Starts at the top edge and works down, so the first child is the highest.
    float y = height / 2;
    for (const Ref<Node>& item : items) {
        float h = item->contentSize().height * item->scaleY();
        item->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

} // namespace engine
