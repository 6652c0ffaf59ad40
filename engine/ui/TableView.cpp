/*
 * Shows a column of rows by sliding one container node and giving cells to the rows that overlap
 * the view. Row sizes and positions are measured in reloadData() and cached, and layoutCells()
 * works from them to recycle cells that left the view and ask the data source for those that came
 * in. Drags, glides, bounces and offsets set by code go through moveTo(), which lays out cells and
 * then tells the delegate. Touch handlers move the content while a finger is down, and letGo() may
 * leave a glide or bounce for update() to play out.
 */
#include "engine/ui/TableView.h"

#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kFramesPerSecond = 60;
// A glide starting at 10 points a frame drops below the stop speed after 36 frames, having covered
// about 119 points.
constexpr float kGlideDecayPerFrame = 0.92f; // velocity kept from one frame to the next while gliding
constexpr float kGlideStopSpeed = 0.5f;      // points a frame below which a glide ends

float easeOutCubic(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}

} // namespace

TableView::TableView(TableViewDataSource* dataSource, Size viewSize) : dataSource_(dataSource) {
    setIgnoreAnchor(true);
    // The container does not exist until init(), so the size goes straight to Node and no offset
    // is clamped.
    Node::setContentSize(viewSize);
}

TableView::~TableView() = default;

Ref<TableView> TableView::create(TableViewDataSource* dataSource, Size viewSize) {
    Ref<TableView> table(new TableView(dataSource, viewSize));
    table->init();
    return table;
}

void TableView::init() {
    Ref<Node> container = Node::create();
    // A plain pointer: the child list keeps the node alive once the local Ref is gone.
    container_ = container.get();
    addChild(container_);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const Touch& t) { return touchBegan(t); };
    listener_->onTouchMoved = [this](const Touch& t) { touchMoved(t); };
    listener_->onTouchEnded = [this](const Touch& t) { touchEnded(t); };
    listener_->onTouchCancelled = [this](const Touch& t) { touchCancelled(t); };
    Engine::current().eventDispatcher().addListenerWithSceneGraphPriority(listener_, this);
}

void TableView::setSwallowsTouches(bool swallow) { listener_->setSwallowTouches(swallow); }
bool TableView::swallowsTouches() const { return listener_->swallowsTouches(); }

void TableView::setTouchEnabled(bool enabled) {
    if (!enabled && touching_) {
        // Without speed letGo() can only start a bounce, so content held past an end still eases
        // back.
        velocity_ = 0;
        letGo();
    }
    listener_->setEnabled(enabled);
}

bool TableView::isTouchEnabled() const { return listener_->isEnabled(); }

void TableView::setVerticalFillOrder(FillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    reloadData();
}

void TableView::setContentSize(Size s) {
    Node::setContentSize(s);
    if (container_) {
        // A new height shifts the resting range: with 1000 points of content, growing the view
        // from 400 to 500 raises the lower limit from -600 to -500. The rows are not measured
        // again.
        offset_ = std::clamp(offset_, minOffset(), maxOffset());
        moveTo(offset_);
    }
}

// --- Rows and cells

float TableView::minOffset() const {
    float viewHeight = contentSize().height;
    if (contentHeight_ >= viewHeight) return viewHeight - contentHeight_;
    // Content shorter than the view rests against the edge it fills from.
    return fillOrder_ == FillOrder::TopDown ? viewHeight - contentHeight_ : 0;
}

float TableView::maxOffset() const {
    float viewHeight = contentSize().height;
    if (contentHeight_ >= viewHeight) return 0;
    // Short content has one resting place, so both limits agree: 150 points in a view of 400 rest
    // at 250 top-down and at 0 bottom-up.
    return minOffset();
}

void TableView::measureRows() {
    rowTops_.clear();
    rowSizes_.clear();
    contentHeight_ = 0;
    size_t count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    rowTops_.reserve(count);
    rowSizes_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        Size s = dataSource_->tableCellSizeForIndex(this, i);
        // Negative heights count as 0, so row positions never run backwards.
        s.height = std::max(0.0f, s.height);
        // Heights 50, 80 and 30 give tops 0, 50 and 130, and a content height of 160.
        rowTops_.push_back(contentHeight_);
        rowSizes_.push_back(s);
        contentHeight_ += s.height;
    }
    container_->setContentSize({contentSize().width, contentHeight_});
}

float TableView::rowBottom(size_t idx) const {
    // Top-down distances are flipped because y grows upwards: with heights 50, 80 and 30, row 1
    // has its bottom at 160 - 50 - 80 = 30. Bottom-up, the stored distance is already the bottom,
    // 50.
    if (fillOrder_ == FillOrder::TopDown) return contentHeight_ - rowTops_[idx] - rowSizes_[idx].height;
    return rowTops_[idx];
}

void TableView::reloadData() {
    while (!used_.empty()) recycle(used_.size() - 1);
    // The old cells are in free_ by now, so the data source can dequeue them during the layout
    // below.
    measureRows();
    bouncing_ = decelerating_ = false;
    offset_ = fillOrder_ == FillOrder::TopDown ? minOffset() : maxOffset();
    container_->setPosition(0, offset_);
    layoutCells();
}

Ref<TableViewCell> TableView::dequeueCell() {
    if (free_.empty()) return nullptr;
    Ref<TableViewCell> cell = std::move(free_.back());
    free_.pop_back();
    return cell;
}

TableViewCell* TableView::cellAtIndex(size_t idx) const {
    for (const Ref<TableViewCell>& c : used_)
        if (c->idx() == idx) return c.get();
    return nullptr;
}

void TableView::recycle(size_t usedIndex) {
    // This Ref keeps the cell alive while used_ and the container let go of it.
    Ref<TableViewCell> cell = used_[usedIndex];
    used_.erase(used_.begin() + std::ptrdiff_t(usedIndex));
    if (cell->parent()) container_->removeChild(cell.get(), true);
    cell->setIdx(TableViewCell::kNoIndex);
    free_.push_back(std::move(cell));
}

void TableView::layoutCells() {
    const float viewHeight = contentSize().height;
    // A row that merely touches an edge is out of sight, and a row without height never gets a
    // cell.
    auto inSight = [&](size_t idx) {
        float bottom = offset_ + rowBottom(idx);
        return rowSizes_[idx].height > 0 && bottom < viewHeight && bottom + rowSizes_[idx].height > 0;
    };
    // Runs backwards because recycle() erases entry i, which shifts only entries already checked.
    // Recycling before fetching lets one pass reuse the cells it has just freed.
    for (size_t i = used_.size(); i-- > 0;) {
        size_t idx = used_[i]->idx();
        if (idx >= rowTops_.size() || !inSight(idx)) recycle(i);
    }
    if (!dataSource_) return;
    for (size_t idx = 0; idx < rowTops_.size(); ++idx) {
        if (!inSight(idx) || cellAtIndex(idx)) continue;
        Ref<TableViewCell> cell = dataSource_->tableCellAtIndex(this, idx);
        // A row skipped here is asked for again at the next layout.
        if (!cell || cell->parent()) continue; // nothing, or a cell that is already shown elsewhere
        cell->setIdx(idx);
        cell->setAnchorPoint({0, 0});
        cell->setContentSize(rowSizes_[idx]);
        cell->setPosition(0, rowBottom(idx));
        container_->addChild(cell.get());
        used_.push_back(std::move(cell));
    }
}

TableViewCell* TableView::cellAtViewPoint(Vec2 p) const {
    Vec2 inContainer = p - container_->position();
    for (const Ref<TableViewCell>& c : used_)
        if (c->boundingBox().containsPoint(inContainer)) return c.get();
    return nullptr;
}

// --- Scrolling

void TableView::setContentOffset(float offset) {
    // Otherwise update() would carry the content away from the new offset. The offset itself is
    // not clamped.
    bouncing_ = decelerating_ = false;
    moveTo(offset);
}

void TableView::moveTo(float offset) {
    bool changed = offset != offset_;
    offset_ = offset;
    container_->setPosition(0, offset_);
    layoutCells();
    // Told last, so the delegate finds the container and cells already in place.
    if (changed && delegate_) delegate_->scrollViewDidScroll(this);
}

void TableView::startBounce() {
    decelerating_ = false;
    float target = std::clamp(offset_, minOffset(), maxOffset());
    if (target == offset_) {
        bouncing_ = false;
        return;
    }
    bouncing_ = true;
    bounceFrom_ = offset_;
    bounceTo_ = target;
    bounceTime_ = 0;
}

void TableView::letGo() {
    touching_ = false;
    dragging_ = false;
    // Being past an end outweighs speed: even a fast release there bounces instead of gliding.
    if (offset_ < minOffset() || offset_ > maxOffset()) {
        startBounce();
    } else if (std::abs(velocity_) >= kGlideStopSpeed) {
        decelerating_ = true;
    }
}

void TableView::update(float dt) {
    if (touching_) {
        // A finger that rests is not flinging: forget the speed of a move from an earlier frame.
        if (!movedThisFrame_) velocity_ = 0;
        // The speed thus survives one update after a move and is dropped at the second.
        movedThisFrame_ = false;
        return;
    }
    if (decelerating_) {
        // Scaling by elapsed frames keeps the decay independent of the frame rate: at dt = 1/30 a
        // velocity of 10 moves 20 points and falls to about 8.46.
        float frames = dt * kFramesPerSecond;
        float next = offset_ + velocity_ * frames;
        velocity_ *= std::pow(kGlideDecayPerFrame, frames);
        if (next < minOffset() || next > maxOffset()) {
            // Glide into the end, then ease back from just past it.
            moveTo(std::clamp(next, minOffset() - std::abs(velocity_), maxOffset() + std::abs(velocity_)));
            startBounce();
        } else {
            moveTo(next);
            if (std::abs(velocity_) < kGlideStopSpeed) decelerating_ = false;
        }
        return;
    }
    if (bouncing_) {
        bounceTime_ += dt;
        float t = std::min(1.0f, bounceTime_ / kBounceDuration);
        // The last step uses the target itself, so rounding cannot leave the offset just outside
        // the range. Halfway through the time, 87.5% of the way is done.
        moveTo(t >= 1 ? bounceTo_ : bounceFrom_ + (bounceTo_ - bounceFrom_) * easeOutCubic(t));
        if (t >= 1) bouncing_ = false;
    }
}

// --- Touches

bool TableView::touchBegan(const Touch& touch) {
    if (touching_ || !isVisibleInTree()) return false;
    Vec2 p = convertToNodeSpace(touch.location());
    if (!Rect(0, 0, contentSize().width, contentSize().height).containsPoint(p)) return false;
    touching_ = true;
    dragging_ = false;
    touchStart_ = touchLast_ = p;
    velocity_ = 0;
    movedThisFrame_ = false;
    bouncing_ = decelerating_ = false;
    return true;
}

void TableView::touchMoved(const Touch& touch) {
    if (!touching_) return;
    Vec2 p = convertToNodeSpace(touch.location());
    // Until the slop is passed touchLast_ stays at the start, so the first drag step includes the
    // whole distance: a finger 6 and then 12 points up moves nothing, then 12.
    if (!dragging_ && p.distance(touchStart_) >= kTapSlop) dragging_ = true;
    if (!dragging_ || p == touchLast_) return; // an end where the last move was keeps the fling
    float dy = p.y - touchLast_.y;
    touchLast_ = p;
    float next = offset_ + dy;
    // The whole step is halved when it would cross an end: from -4 with the limit at 0, a move of
    // 10 lands on 1, not 6.
    if (next < minOffset() || next > maxOffset()) next = offset_ + dy * kOverscrollFollow;
    velocity_ = next - offset_;
    movedThisFrame_ = true;
    moveTo(next);
}

void TableView::touchEnded(const Touch& touch) {
    if (!touching_) return;
    // The release point counts as a last move and can still turn a tap into a drag.
    touchMoved(touch);
    if (!dragging_) {
        // Cleared before the delegate runs, so a callback that disables touches does not end this
        // touch a second time.
        touching_ = false;
        TableViewCell* cell = cellAtViewPoint(convertToNodeSpace(touch.location()));
        if (cell && delegate_) delegate_->tableCellTouched(this, cell);
        return;
    }
    letGo();
}

void TableView::touchCancelled(const Touch&) {
    if (!touching_) return;
    velocity_ = 0;
    letGo();
}

// --- Lifecycle and drawing

void TableView::onEnter() {
    // Removal with cleanup drops the listener; a table added again takes touches again.
    if (!listener_->isRegistered()) Engine::current().eventDispatcher().addListenerWithSceneGraphPriority(listener_, this);
    Node::onEnter();
    scheduleUpdate();
}

void TableView::onExit() {
    unscheduleUpdate();
    // Left set, touching_ would make touchBegan() refuse later touches.
    touching_ = dragging_ = false;
    Node::onExit();
}

void TableView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Returning before the push keeps scissor pushes and pops paired.
    if (!isVisible()) return;
    // Needed for the clip rectangle alone; Node::visit() takes the parent's transform and adds the
    // table's own.
    AffineTransform world = parentToWorld * nodeToParentTransform();
    renderer.pushScissor(world.apply(Rect(0, 0, contentSize().width, contentSize().height)));
    Node::visit(renderer, parentToWorld);
    renderer.popScissor();
}

} // namespace engine
