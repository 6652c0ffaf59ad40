#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {

// Something a Menu can press: anchored at its centre, cascading opacity and colour to what it
// shows. The menu calls selected() while a finger is on it, unselected() when the finger leaves or
// lifts, and activate() when the finger lifts on it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    // An item with no picture: give it a content size to make it pressable.
    static Ref<MenuItem> create(Callback callback = {});

    const char* typeName() const override { return "MenuItem"; }

    // Calls back, when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    // Whether a window point falls on the item's content box (rotation and scale included).
    bool containsWorldPoint(Vec2 worldPoint) const;

protected:
    explicit MenuItem(Callback callback);

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace engine
