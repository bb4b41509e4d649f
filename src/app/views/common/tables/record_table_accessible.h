#pragma once

#include "app_export.h"

class QTableView;

namespace veskora {

// Registers the interface assistive technology meets a plain QTableView through (the record tables
// are all plain ones): a table of the columns the user sees, in their on-screen order, the columns
// a page hides (those only its cards show) counted nowhere, each header named by its title; an
// action cell's painted row buttons are its children, role Button, the one the keyboard is on
// focused. Children keep Qt's numbering (a first row of headers, a first column for the hidden row
// headers, the cells by model row and column), so that the view's own focus and selection events
// name the right cell. Safe to call more than once.
VESKORA_APP_EXPORT void installRecordTableAccessibility();

// Gives the table that interface now, in place of one the accessibility layer made before it was
// installed. Call after the table's model is set.
VESKORA_APP_EXPORT void exposeShownColumns(QTableView* table);

// Tells assistive technology where the keyboard is in the table: on the row button it stepped onto
// (a focus event for the button's own interface) or back on the current cell.
VESKORA_APP_EXPORT void announceTableCurrent(QTableView* table);

} // namespace veskora
