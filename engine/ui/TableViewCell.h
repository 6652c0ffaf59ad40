#pragma once

#include "engine/scene/Node.h"

#include <cstddef>

namespace engine {

// One row of a TableView. The data source fills it with children; the table places it (anchor and
// origin at its bottom-left corner, content size the row's size) and hands it back through
// dequeueCell() once it has scrolled out of sight.
class TableViewCell : public Node {
public:
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);

    static Ref<TableViewCell> create();
    const char* typeName() const override { return "TableViewCell"; }

    // The row it shows; kNoIndex while it waits for reuse.
    size_t idx() const { return idx_; }
    void setIdx(size_t idx) { idx_ = idx; }

protected:
    TableViewCell() = default;

private:
    size_t idx_ = kNoIndex;
};

} // namespace engine
