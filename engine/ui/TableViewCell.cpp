/*
 * Creates cells that do not belong to a row yet.
 */
#include "engine/ui/TableViewCell.h"

namespace engine {

Ref<TableViewCell> TableViewCell::create() { return Ref<TableViewCell>(new TableViewCell()); }

} // namespace engine
