/*
 * Cycles through sub items that are children of the toggle, showing the one at index_. Presses and
 * enabling are forwarded to the looks, while activation stays with the toggle and its own
 * callback. Adding a look or changing the index ends in showSelected, which updates visibility,
 * size and positions together.
 */
#include "engine/scene/MenuItemToggle.h"

#include "engine/core/Log.h"

namespace engine {

MenuItemToggle::MenuItemToggle(Callback callback) : MenuItem(std::move(callback)) {}

Ref<MenuItemToggle> MenuItemToggle::create(std::vector<Ref<MenuItem>> looks, Callback callback) {
    Ref<MenuItemToggle> toggle(new MenuItemToggle(std::move(callback)));
    for (Ref<MenuItem>& look : looks) toggle->addLook(std::move(look));
    return toggle;
}

void MenuItemToggle::addLook(Ref<MenuItem> look) {
    if (!look) {
        logWarning("MenuItemToggle: null look ignored");
        return;
    }
    // A look added late takes over the toggle's present enabled state.
    look->setEnabled(isEnabled());
    looks_.push_back(look.get());
    addChild(look.get());
    showSelected();
}

void MenuItemToggle::setSelectedIndex(size_t index) {
    if (index >= looks_.size()) return;
    // The outgoing look is released here because unselected() reaches only the look shown at that
    // time.
    if (MenuItem* old = selectedItem(); old && index != index_ && old->isSelected()) old->unselected();
    index_ = index;
    showSelected();
}

void MenuItemToggle::showSelected() {
    for (size_t i = 0; i < looks_.size(); ++i) looks_[i]->setVisible(i == index_);
    MenuItem* shown = selectedItem();
    // A look's own scale counts towards the box: 100 by 40 at scale 0.5 gives 50 by 20, with the
    // looks placed at (25, 10).
    Size size = shown ? Size(shown->contentSize().width * shown->scaleX(),
                             shown->contentSize().height * shown->scaleY())
                      : Size();
    setContentSize(size);
    // Looks are anchored at their centres; put them at the middle of the toggle's box.
    for (MenuItem* look : looks_) look->setPosition(size.width / 2, size.height / 2);
}

void MenuItemToggle::activate() {
    // Tested here as well as in the base, since the index moves before the base is called.
    if (!isEnabled()) return;
    // Wraps round: with three looks, index 2 goes to (2 + 1) % 3 = 0. The callback runs afterwards
    // and so sees the new index.
    if (!looks_.empty()) setSelectedIndex((index_ + 1) % looks_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* shown = selectedItem()) shown->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* shown = selectedItem()) shown->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* look : looks_) look->setEnabled(enabled);
}

} // namespace engine
