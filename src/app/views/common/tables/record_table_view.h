#pragma once

#include "app_export.h"

#include <QString>

class QTableView;
class QWidget;

namespace veskora {

class RecordTableModel;

// A wide record table outside a ListPage, set up as the list page sets up its own: the model's column specs painted by
// RecordCellDelegate, whole rows selected one at a time, no grid or frame, nothing edited in
// place, Tab leaving the table rather than walking its cells, and each column sized by its spec
// (stretched, fixed or to its content).
VESKORA_APP_EXPORT QTableView* makeRecordTable(RecordTableModel* model, const QString& objectName,
                                               const QString& accessibleName, QWidget* parent);

// Repaints the whole row under the keyboard when the focus comes or goes or the current row
// moves, so that the ring RecordCellDelegate draws round that row follows; assistive technology
// meets the table as its shown columns (exposeShownColumns). Call after setModel.
VESKORA_APP_EXPORT void followRowFocus(QTableView* table);

} // namespace veskora
