#pragma once

#include "app_export.h"

class QTableView;

namespace veskora {

class RecordTableModel;

// Sets a table up to show a record model as the kit's tables look: the kit's cell delegate, no
// grid or frame, rows of the delegate's height, a left-aligned header with the kit's look, and
// each column fixed, stretched or fitted to its content as its spec says. Selection, sorting and
// what a row does are the page's.
VESKORA_APP_EXPORT void setUpRecordTable(QTableView* table, RecordTableModel* model);
// The header's and the table's look alone, from the table's palette now (after a theme change).
VESKORA_APP_EXPORT void applyRecordTableLook(QTableView* table);

} // namespace veskora
