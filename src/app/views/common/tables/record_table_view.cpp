/*
 * Builds a read-only, row-selecting table over a RecordTableModel and keeps its painting in step
 * with the keyboard. makeRecordTable sets the model first, sizes the columns from the model's
 * source, then hands the table to followRowFocus. From there, focus changes and moves to another
 * row repaint the whole viewport.
 */
#include "views/common/tables/record_table_view.h"

#include "views/common/look/keyboard_focus.h"
#include "views/common/tables/record_delegates.h"
#include "views/common/tables/record_table_accessible.h"
#include "views/common/tables/record_table_model.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace veskora {

namespace {

class RowFocusRepaint : public QObject {
public:
    explicit RowFocusRepaint(QTableView* table) : QObject(table) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A table being destroyed gives up its focus too, when it is a table no longer.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            if (auto* table = qobject_cast<QTableView*>(watched))
                table->viewport()->update();
        // The event is only watched, so the table still handles its own focus change.
        return false;
    }
};

} // namespace

// Call after the model is set: the connection holds to the selection model present now, and a
// later setModel gives the view a new one.
void followRowFocus(QTableView* table) {
    if (!table)
        return;
    trackKeyboardFocus();
    exposeShownColumns(table);
    table->installEventFilter(new RowFocusRepaint(table));
    if (QItemSelectionModel* selection = table->selectionModel())
        QObject::connect(selection, &QItemSelectionModel::currentRowChanged, table->viewport(),
                         qOverload<>(&QWidget::update));
}

QTableView* makeRecordTable(RecordTableModel* model, const QString& objectName, const QString& accessibleName,
                            QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setObjectName(objectName);
    table->setAccessibleName(accessibleName);
    // Comes before the column loop, because the header has no sections to size until the model
    // supplies its columns.
    table->setModel(model);
    table->setItemDelegate(new RecordCellDelegate(table));
    table->setFrameShape(QFrame::NoFrame);
    table->setShowGrid(false);
    table->setMouseTracking(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of stepping through its cells.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(RecordCellDelegate::rowHeight);
    QHeaderView* h = table->horizontalHeader();
    h->setHighlightSections(false);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    h->setMinimumHeight(40);
    const RecordColumns& source = model->source();
    // Stretch wins over width: a column with stretch 1 and width 120 stretches, and one with
    // neither fits its contents.
    for (int c = 0; c < source.columnCount(); ++c) {
        if (source.stretch(c) > 0) {
            h->setSectionResizeMode(c, QHeaderView::Stretch);
        } else if (source.width(c) > 0) {
            // Fixed bars the user from dragging the column, while resizeSection can still set its
            // width.
            h->setSectionResizeMode(c, QHeaderView::Fixed);
            h->resizeSection(c, source.width(c));
        } else {
            h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        }
    }
    followRowFocus(table);
    return table;
}

} // namespace veskora
