#pragma once

#include "engine/scene/MenuItem.h"

#include <vector>

namespace engine {

// An item with several looks (sub items), one shown at a time. A tap moves to the next look, then
// calls back; the sub items' own call-backs are not used. Its size is the shown look's.
class MenuItemToggle : public MenuItem {
public:
    static Ref<MenuItemToggle> create(std::vector<Ref<MenuItem>> looks, Callback callback);

    const char* typeName() const override { return "MenuItemToggle"; }

    void addLook(Ref<MenuItem> look);
    size_t lookCount() const { return looks_.size(); }
    MenuItem* look(size_t index) const { return index < looks_.size() ? looks_[index] : nullptr; }
    size_t selectedIndex() const { return index_; }
    void setSelectedIndex(size_t index);
    MenuItem* selectedItem() const { return look(index_); }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    explicit MenuItemToggle(Callback callback);
    void showSelected();

    std::vector<MenuItem*> looks_;
    size_t index_ = 0;
};

} // namespace engine
