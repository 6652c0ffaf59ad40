#include "engine/scene/MenuItem.h"

namespace engine {

MenuItem::MenuItem(Callback callback) : callback_(std::move(callback)) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadesOpacity(true);
    setCascadesColor(true);
}

Ref<MenuItem> MenuItem::create(Callback callback) { return Ref<MenuItem>(new MenuItem(std::move(callback))); }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The call-back may remove this item or replace its callback: keep both alive through the call.
    Ref<MenuItem> keep(this);
    Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

bool MenuItem::containsWorldPoint(Vec2 worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize().width, contentSize().height).containsPoint(local);
}

} // namespace engine
