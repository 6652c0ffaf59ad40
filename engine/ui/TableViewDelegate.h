#pragma once

namespace engine {

class TableView;
class TableViewCell;

// Told what the player does with a TableView.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;

    // A tap on a cell: a touch that began and ended without scrolling the table.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    // The content moved (dragged, decelerating or bouncing back).
    virtual void scrollViewDidScroll(TableView* table) { (void)table; }
};

} // namespace engine
