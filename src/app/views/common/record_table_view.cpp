/*
 * Configures a QTableView for a record model, then styles it with a sheet built from its palette.
 * The colours are written into the sheet as fixed text, so the look has to be applied again when
 * the palette changes.
 */
#include "record_table_view.h"

#include "config/app_style.h"
#include "views/common/chip_look.h"
#include "views/common/record_delegates.h"
#include "views/common/record_table_model.h"

#include <QHeaderView>
#include <QTableView>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

void setUpRecordTable(QTableView* table, RecordTableModel* model) {
    // The model comes first: the header has no sections to set resize modes on until it is there.
    table->setModel(model);
    table->setItemDelegate(new RecordCellDelegate(table));
    table->setFrameShape(QFrame::NoFrame);
    table->setShowGrid(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves the focus out of the table instead of from cell to cell.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(RecordCellDelegate::rowHeight);
    QHeaderView* h = table->horizontalHeader();
    h->setHighlightSections(false);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    h->setMinimumHeight(40);
    const RecordColumns& source = model->source();
    for (int c = 0; c < source.columnCount(); ++c) {
        // Stretch wins over width: a column with stretch 1 and width 120 stretches, and the 120 is
        // not used. With both at zero the content decides.
        if (source.stretch(c) > 0) {
            h->setSectionResizeMode(c, QHeaderView::Stretch);
        } else if (source.width(c) > 0) {
            h->setSectionResizeMode(c, QHeaderView::Fixed);
            h->resizeSection(c, source.width(c));
        } else {
            h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        }
    }
    applyRecordTableLook(table);
}

void applyRecordTableLook(QTableView* table) {
    const QPalette pal = table->palette();
    const bool dark = AppStyle::isDark(pal);
    table->setStyleSheet(
        u"QTableView { background: transparent; border: none; }"
        " QHeaderView::section { background: %1; color: %2; border: none; border-bottom: 1px solid %3;"
        " padding: 0 12px; font-weight: 600; }"_s.arg(
            withOpacity(pal.color(QPalette::Mid), dark ? 0.25 : 0.35).name(QColor::HexArgb),
            pal.color(QPalette::PlaceholderText).name(), pal.color(QPalette::Mid).name()));
}

} // namespace veskora
