#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/TableViewCell.h"

#include <cstddef>
#include <vector>

namespace engine {

class EventListenerTouchOneByOne;
class Touch;
class TableViewDataSource;
class TableViewDelegate;

// A vertically scrolling list of cells inside a rectangle (its content size; its position is its
// bottom-left corner, anchors are ignored). Only the cells in sight exist in the scene graph; those
// that scroll out are kept for the data source to reuse. The player drags the content with one
// finger; past either end it stretches at half the finger's speed and eases back when released,
// and a release while moving glides to a stop. A touch that moves less than kTapSlop points is a
// tap on the cell under it, reported to the delegate. Drawing is clipped to the rectangle.
class TableView : public Node {
public:
    enum class FillOrder { TopDown, BottomUp };

    static constexpr float kTapSlop = 10;          // points a touch may wander and still be a tap
    static constexpr float kBounceDuration = 0.3f;  // seconds to ease back from overscroll
    static constexpr float kOverscrollFollow = 0.5f; // share of the finger's motion past an end

    static Ref<TableView> create(TableViewDataSource* dataSource, Size viewSize);
    ~TableView() override;
    const char* typeName() const override { return "TableView"; }

    TableViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDelegate* delegate() const { return delegate_; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    FillOrder verticalFillOrder() const { return fillOrder_; }
    void setVerticalFillOrder(FillOrder order);
    Size viewSize() const { return contentSize(); }
    void setContentSize(Size s) override;

    // Asks the data source again for everything and scrolls back to the first cell. Cells in sight
    // are handed back for reuse first.
    void reloadData();
    // A cell that scrolled out (or was handed back by reloadData), or null.
    Ref<TableViewCell> dequeueCell();
    // The cell showing row `idx`, when it is in sight.
    TableViewCell* cellAtIndex(size_t idx) const;
    size_t numberOfCells() const { return rowTops_.size(); }

    // The content's vertical offset: the y of the content's bottom in the view. The resting range
    // runs from minOffset() (the top of the content at the top of the view) to maxOffset().
    float contentOffset() const { return offset_; }
    void setContentOffset(float offset);
    float minOffset() const;
    float maxOffset() const;
    float contentHeight() const { return contentHeight_; }
    // The node holding the cells; it moves as the content scrolls.
    Node* container() const { return container_; }
    bool isDragging() const { return dragging_; }
    // Gliding or easing back after a release.
    bool isMoving() const { return bouncing_ || decelerating_; }

    // Touches that begin in the view are kept from the listeners behind it (the default).
    void setSwallowsTouches(bool swallow);
    bool swallowsTouches() const;
    // A table that is not touch-enabled ignores touches (it still shows and scrolls by code); a
    // touch it holds when it is disabled ends there, as if cancelled.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    TableView(TableViewDataSource* dataSource, Size viewSize);

private:
    void init();
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);
    void letGo();
    void startBounce();
    void moveTo(float offset);
    void measureRows();
    void layoutCells();
    void recycle(size_t usedIndex);
    // The row's bottom in the container's coordinates.
    float rowBottom(size_t idx) const;
    TableViewCell* cellAtViewPoint(Vec2 viewPoint) const;

    TableViewDataSource* dataSource_;
    TableViewDelegate* delegate_ = nullptr;
    FillOrder fillOrder_ = FillOrder::TopDown;
    Node* container_ = nullptr;
    Ref<EventListenerTouchOneByOne> listener_;

    std::vector<float> rowTops_;    // distance of each row's top from the first row's edge
    std::vector<Size> rowSizes_;
    float contentHeight_ = 0;
    float offset_ = 0;

    std::vector<Ref<TableViewCell>> used_;
    std::vector<Ref<TableViewCell>> free_;

    bool touching_ = false;
    bool dragging_ = false;
    Vec2 touchStart_, touchLast_;
    float velocity_ = 0; // points a frame (1/60 s), from the last move
    bool movedThisFrame_ = false;
    bool decelerating_ = false;
    bool bouncing_ = false;
    float bounceFrom_ = 0, bounceTo_ = 0, bounceTime_ = 0;
};

} // namespace engine
