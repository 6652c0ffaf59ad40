#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

// A full-window container of menu items: its anchor is ignored (its position is its origin, the
// window's corner by default) and it cascades opacity and colour. It takes a touch, and swallows it,
// only when the touch begins on one of its enabled, visible items while the menu is enabled and it
// and all its parents are visible. The item under the finger shows its pressed look; lifting the
// finger on it activates it, unless the menu has been disabled or hidden meanwhile.
class Menu : public Node {
public:
    static Ref<Menu> create();
    static Ref<Menu> create(const std::vector<MenuItem*>& items);

    const char* typeName() const override { return "Menu"; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Lays the items out in a row (or a column, first item on top) centred on the menu's origin,
    // with `padding` points between neighbours; items sit at their centres.
    static constexpr float kDefaultPadding = 5;
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);

    // The item a finger is on now, if any.
    MenuItem* trackedItem() const;
    // The front-most enabled, visible item under a window point.
    MenuItem* itemAt(Vec2 worldPoint) const;

    void onEnter() override;
    void onExit() override;

protected:
    Menu();

private:
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled();
    void track(MenuItem* item);

    Ref<EventListenerTouchOneByOne> listener_;
    Ref<MenuItem> tracked_;
    bool tracking_ = false;
    bool enabled_ = true;
};

} // namespace engine
