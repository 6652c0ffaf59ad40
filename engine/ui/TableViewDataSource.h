#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Size.h"

#include <cstddef>

namespace engine {

class TableView;
class TableViewCell;

// What a TableView shows: how many rows, how big each is, and the cell for a row. A cell is made by
// reusing table->dequeueCell() when it gives one (its old children still in it) or by
// TableViewCell::create().
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual size_t numberOfCellsInTableView(TableView* table) = 0;
    virtual Ref<TableViewCell> tableCellAtIndex(TableView* table, size_t idx) = 0;
    // The size of row `idx`; by default every row has the table-wide size.
    virtual Size tableCellSizeForIndex(TableView* table, size_t idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView* table) {
        (void)table;
        return {};
    }
};

} // namespace engine
