#pragma once

#include "app_export.h"
#include "services/record_columns.h"

#include <functional>

class QWidget;

namespace veskora {

class ModernExpandableTableRow;

// The expandable card of one record built from the page's column specs: title and subtitle in the
// summary, amount and badge at its end, a detail box per detail column, and the row actions as
// buttons (onAction gets the action's key).
VESKORA_APP_EXPORT ModernExpandableTableRow* buildRecordDetailCard(const RecordColumns& source, int record,
                                                                   std::function<void(const QString&)> onAction,
                                                                   bool initiallyExpanded = false,
                                                                   QWidget* parent = nullptr);

} // namespace veskora
