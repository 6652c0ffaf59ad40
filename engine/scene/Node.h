#pragma once

// Node: the scene graph's element. Sections: transform, tree, appearance, lifecycle, actions and
// scheduling, drawing.

#include "engine/core/AffineTransform.h"
#include "engine/core/Color3B.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;

class Node : public RefCounted {
public:
    static constexpr int kNoTag = -1;

    static Ref<Node> create();
    ~Node() override;
    // Nodes alive in this process, for the dumps' memory figures.
    static size_t liveCount();

    // --- Transform. A node's own coordinates start at the bottom-left corner of its content box,
    // whatever its anchor; the anchor (fractions of the content size) is what sits at `position`.
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a);
    // Scenes, layers and menus ignore their anchor: their position is their origin.
    bool ignoresAnchor() const { return ignoreAnchor_; }
    void setIgnoreAnchor(bool ignore);
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The uniform scale; meaningful when both axes agree.
    float scale() const { return scaleX_; }
    void setScale(float s);
    void setScaleX(float s);
    void setScaleY(float s);
    // Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees);

    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
    // The content box in the parent's coordinates.
    Rect boundingBox() const;

    // --- Tree. A parent owns its children; z-order sorts them, insertion order breaks ties.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    void addChild(Node* child, int z, const std::string& name);
    Node* parent() const { return parent_; }
    const std::vector<Ref<Node>>& children() const;
    size_t childCount() const { return children_.size(); }
    Node* childByTag(int tag) const;
    Node* childByName(const std::string& name) const;
    // Depth-first search of the whole subtree (this node excluded).
    Node* findDescendantByName(const std::string& name) const;
    Node* findDescendantByTag(int tag) const;
    // Removal stops the child's actions, timers and listeners when `cleanup` is set. The child is
    // kept alive until the end of the frame, so a call-back may remove its own node safely.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    int localZOrder() const { return z_; }
    void setLocalZOrder(int z);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // The node's type for dumps and diagnostics.
    virtual const char* typeName() const { return "Node"; }

    // --- Appearance. Opacity and colour pass to children only when this node cascades them.
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    // Visible, and so is every ancestor.
    bool isVisibleInTree() const;
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o);
    uint8_t displayedOpacity() const { return displayedOpacity_; }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B c);
    Color3B displayedColor() const { return displayedColor_; }
    bool cascadesOpacity() const { return cascadeOpacity_; }
    void setCascadesOpacity(bool on);
    bool cascadesColor() const { return cascadeColor_; }
    void setCascadesColor(bool on);

    // --- Lifecycle. `onEnter` runs when the node joins the running scene (actions, timers and
    // listeners resume), `onExit` when it leaves (they pause). Overrides call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops every action, timer and listener of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- Actions and scheduling.
    Action* runAction(Ref<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    size_t numberOfRunningActions() const;
    // Calls update(dt) once a frame while the node is running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // A timer on this node; `key` names it for unschedule. repeat = kRepeatForever runs until stopped.
    static constexpr unsigned kRepeatForever = ~0u;
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAll();

    // --- Drawing. `visit` draws children with z < 0, then the node, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
    // Children in drawing order (sorted on demand).
    void sortChildren() const;

protected:
    Node();
    // Recomputes displayed opacity/colour of this node and, where cascading, its subtree.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(Color3B parentColor);
    void markTransformDirty();

private:
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    Node* parent_ = nullptr;
    mutable std::vector<Ref<Node>> children_;
    mutable bool childrenDirty_ = false;
    int z_ = 0;
    uint64_t arrival_ = 0;
    int tag_ = kNoTag;
    std::string name_;

    bool visible_ = true;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    bool running_ = false;
};

} // namespace engine
