#pragma once

#include "app_export.h"

class QListView;

namespace veskora {

// Shows assistive technology a list of record cards (a QListView over a RecordTableModel, each
// row painted by RecordCardDelegate) as one item a card, not a cell for each of the model's
// columns: named by its title (or by the row button the keyboard is on, "Edit, button 1 of 2"),
// its other lines as its description, its row buttons as its actions, the current card focused
// and selected. Call right after the list's model is set.
VESKORA_APP_EXPORT void exposeCardsAsItems(QListView* cards);

} // namespace veskora
