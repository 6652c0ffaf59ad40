/*
 * Implements the scene tree: placement, child order, inherited appearance, lifecycle and drawing.
 * Transforms and child order are computed lazily: changes set a dirty flag, and the next reader
 * does the work. Opacity and colour instead are pushed down the subtree at once. Entering and
 * leaving the running scene resumes and pauses the node's entries in the engine's scheduler,
 * action manager and event dispatcher, which is why most lifecycle and scheduling methods need a
 * current Engine.
 */
#include "engine/scene/Node.h"

#include "engine/Engine.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
// Insertion order among children of equal z; global so re-adding a node puts it last.
uint64_t nextArrival = 0;
// Nodes are made and freed on the engine's thread only.
size_t liveNodes = 0;
} // namespace

Node::Node() { ++liveNodes; }

size_t Node::liveCount() { return liveNodes; }

Ref<Node> Node::create() { return Ref<Node>(new Node()); }

Node::~Node() {
    --liveNodes;
    // Children go first so none is left pointing at a dead parent.
    for (Ref<Node>& child : children_) child->parent_ = nullptr;
    children_.clear();
    // A node may be destroyed when no engine exists, hence the null-tolerant lookup. Otherwise the
    // timers and listeners registered under this address are dropped before it becomes invalid.
    if (Engine* e = Engine::currentOrNull()) {
        e->scheduler().unscheduleAllForTarget(this);
        e->eventDispatcher().removeListenersForTarget(this);
    }
}

// --- Transform

void Node::markTransformDirty() { transformDirty_ = true; }

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    markTransformDirty();
}

void Node::setIgnoreAnchor(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

// The anchor is a fraction of this size, so resizing also shifts the origin unless the anchor is
// ignored.
void Node::setContentSize(Size s) {
    contentSize_ = s;
    markTransformDirty();
}

void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
    markTransformDirty();
}

void Node::setScaleX(float s) {
    scaleX_ = s;
    markTransformDirty();
}

void Node::setScaleY(float s) {
    scaleY_ = s;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

// Cached in mutable members, so every setter that feeds the matrix must mark it dirty. The
// parent's placement is not part of it, and moving a parent leaves this cache valid.
AffineTransform Node::nodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    // Clockwise degrees: a positive rotation turns +x towards −y.
    float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    // At rotation 90 the angle is −90 degrees, so c = 0 and s = −1: the x axis (1, 0) maps to (a,
    // b) = (0, −1) at scale 1.
    float c = std::cos(radians), s = std::sin(radians);
    // Example: size 100 by 50, anchor (0.5, 0.5), scale 2, position (200, 100), no rotation. The
    // anchor is at (50, 25), so tx = 200 − 100 = 100 and ty = 100 − 50 = 50, and the point (50,
    // 25) lands on (200, 100).
    Vec2 anchorPoints = ignoreAnchor_ ? Vec2() : Vec2(anchor_.x * contentSize_.width,
                                                      anchor_.y * contentSize_.height);
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = s * scaleX_;
    t.c = -s * scaleY_;
    t.d = c * scaleY_;
    // The anchor point lands on the position.
    t.tx = position_.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
    t.ty = position_.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
    transform_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each parent multiplies from the left, so the node's own transform applies first and the
    // root's last. The product is not cached; every call walks up to the root.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- Tree

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0); }

void Node::addChild(Node* child, int z) {
    // The child must be non-null, without a parent and not this node; to move a node, remove it
    // from its old parent first.
    assert(child && "adding a null child");
    assert(child->parent_ == nullptr && "child already has a parent");
    assert(child != this);
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, int tag) {
    // Set before insertion, because a running parent calls the child's onEnter at once and that
    // code may look at the tag.
    child->setTag(tag);
    addChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
    child->setName(name);
    addChild(child, z);
}

void Node::insertChild(Node* child, int z) {
    child->z_ = z;
    // A fresh number for each insertion puts the child after its siblings of equal z.
    child->arrival_ = nextArrival++;
    child->parent_ = this;
    children_.emplace_back(child);
    childrenDirty_ = true;
    // 255 and white are the neutral factors, so under a parent that does not cascade the child
    // shows its own values.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    // The child is linked and its appearance is up to date before these calls, so its overrides
    // can use the parent. Under a parent that is not running, it enters later with that parent.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

const std::vector<Ref<Node>>& Node::children() const {
    // Returns the live list, not a copy: adding or removing children while iterating over it can
    // invalidate the iterators.
    sortChildren();
    return children_;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
        // Z −1 with arrival 9 comes before z 0 with arrival 5, which comes before z 0 with arrival
        // 7.
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

Node* Node::childByTag(int tag) const {
    // Searches the list as it stands, without sorting. Among children with the same tag, the
    // winner can therefore depend on whether a sort has happened yet.
    for (const Ref<Node>& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (const Ref<Node>& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) const {
    for (const Ref<Node>& c : children()) {
        // A child is tested before its own subtree, and that subtree before the next sibling, so a
        // deep match under the first child beats a direct child further on.
        if (c->name_ == name) return c.get();
        if (Node* n = c->findDescendantByName(name)) return n;
    }
    return nullptr;
}

Node* Node::findDescendantByTag(int tag) const {
    for (const Ref<Node>& c : children()) {
        if (c->tag_ == tag) return c.get();
        if (Node* n = c->findDescendantByTag(tag)) return n;
    }
    return nullptr;
}

void Node::detachChild(size_t index, bool cleanup) {
    // Held here: the exit call-backs below may change this list (a node that takes a sibling with
    // it), so the child is looked up again afterwards instead of trusting the index.
    Ref<Node> child = children_[index];
    // The exit calls run while the child is still linked, so its overrides can still reach the
    // parent.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child's actions, timers and listeners stay registered but paused, and
    // resume if it enters again.
    if (cleanup) child->cleanup();
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end() || child->parent_ != this) return; // already taken out meanwhile
    child->parent_ = nullptr;
    children_.erase(it);
    // Whoever is visiting or calling back into the child keeps a valid object until the frame ends.
    if (Engine* e = Engine::currentOrNull()) e->releaseLater(std::move(child));
}

void Node::removeChild(Node* child, bool cleanup) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            // Return straight away: the list being walked has changed.
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = childByTag(tag)) removeChild(c, cleanup);
}

// Works from the back and reads the size anew each round, since exit call-backs may change the
// list.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::setLocalZOrder(int z) {
    // An unchanged z keeps the node's place among its equals; a changed one gets a new arrival
    // number and puts it last among those at the new z.
    if (z == z_) return;
    z_ = z;
    if (parent_) {
        arrival_ = nextArrival++;
        parent_->childrenDirty_ = true;
    }
}

// --- Appearance

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::setOpacity(uint8_t o) {
    opacity_ = o;
    uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Integer division rounds down: 128 under a parent's 128 gives 16384 / 255 = 64.
    displayedOpacity_ = uint8_t(unsigned(opacity_) * parentOpacity / 255);
    // Passing 255 stops the fade here, yet the walk still visits the whole subtree so that stale
    // values are replaced.
    uint8_t passed = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (Ref<Node>& c : children_) c->updateDisplayedOpacity(passed);
}

void Node::setColor(Color3B c) {
    color_ = c;
    Color3B parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::white();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(Color3B p) {
    // Each channel is scaled on its own: 200 under a parent's 100 gives 20000 / 255 = 78.
    displayedColor_ = {uint8_t(unsigned(color_.r) * p.r / 255), uint8_t(unsigned(color_.g) * p.g / 255),
                       uint8_t(unsigned(color_.b) * p.b / 255)};
    Color3B passed = cascadeColor_ ? displayedColor_ : Color3B::white();
    for (Ref<Node>& c : children_) c->updateDisplayedColor(passed);
}

void Node::setCascadesOpacity(bool on) {
    cascadeOpacity_ = on;
    // Recomputed from the parent's value, because switching the flag changes what the children
    // receive even though this node looks the same.
    updateDisplayedOpacity((parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255);
}

void Node::setCascadesColor(bool on) {
    cascadeColor_ = on;
    updateDisplayedColor((parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::white());
}

// --- Lifecycle. Children are copied first: a call-back may add or remove siblings.

void Node::onEnter() {
    // Set first, so that actions and timers started by call-backs below are not registered as
    // paused, and a child added by one enters through insertChild.
    running_ = true;
    Engine& e = Engine::current();
    e.scheduler().resumeTarget(this);
    e.actionManager().resumeTarget(this);
    e.eventDispatcher().resumeListenersForTarget(this);
    // The copy also holds references. The checks below skip a child that has left, or has already
    // entered after being taken out and added back.
    std::vector<Ref<Node>> kids = children_;
    for (Ref<Node>& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Ref<Node>> kids = children_;
    for (Ref<Node>& c : kids)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<Ref<Node>> kids = children_;
    for (Ref<Node>& c : kids)
        if (c->parent_ == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    Engine& e = Engine::current();
    e.scheduler().pauseTarget(this);
    e.actionManager().pauseTarget(this);
    e.eventDispatcher().pauseListenersForTarget(this);
    // Cleared before the children leave, so a child added by one of their call-backs does not
    // enter a node that is leaving.
    running_ = false;
    std::vector<Ref<Node>> kids = children_;
    for (Ref<Node>& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
    Engine& e = Engine::current();
    // Removes the entries for good, where onExit only pauses them; children stay attached.
    e.actionManager().removeAllActionsFromTarget(this);
    e.scheduler().unscheduleAllForTarget(this);
    e.eventDispatcher().removeListenersForTarget(this);
    std::vector<Ref<Node>> kids = children_;
    for (Ref<Node>& c : kids) c->cleanup();
}

// --- Actions and scheduling

Action* Node::runAction(Ref<Action> action) {
    if (!action) return nullptr;
    // Taken before the move empties `action`. The caller gets a plain pointer that does not keep
    // the action alive.
    Action* raw = action.get();
    // On a node outside the running scene the action starts paused, and onEnter resumes it.
    Engine::current().actionManager().addAction(std::move(action), this, !running_);
    return raw;
}

void Node::stopAllActions() { Engine::current().actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Engine::current().actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Engine::current().actionManager().removeActionByTag(tag, this); }
Action* Node::actionByTag(int tag) const { return Engine::current().actionManager().actionByTag(tag, this); }
size_t Node::numberOfRunningActions() const {
    return Engine::current().actionManager().numberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() { Engine::current().scheduler().scheduleUpdate(this, 0, !running_); }
void Node::unscheduleUpdate() { Engine::current().scheduler().unscheduleUpdate(this); }
void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // `!running_` registers the timer as paused until the node enters.
    Engine::current().scheduler().schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // An interval and a repeat of 0 leave only the delay: one call, then the timer is done.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Engine::current().scheduler().unschedule(key, this); }
void Node::unscheduleAll() { Engine::current().scheduler().unscheduleAllForTarget(this); }

// --- Drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Hiding a node skips its whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    AffineTransform world = parentToWorld * nodeToParentTransform();
    // The split below relies on this order: all negative z values must come first.
    sortChildren();
    // Bounds are checked live: a draw may change the list (a node that draws the scene into a
    // target, a call-back that removes a sibling); what changes shows from the next frame.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    // Carries on from where the first loop stopped: with z values −1, 0 and 2, the first child is
    // drawn behind this node and the other two in front.
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

// A plain node draws nothing itself; it only groups and places its children.
void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace engine
