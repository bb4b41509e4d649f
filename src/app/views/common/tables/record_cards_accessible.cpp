/*
 * Answers a screen reader's questions about the cards in a QListView by reading the live model and
 * the painting delegate on demand. A query for one card turns its item number into a model cell,
 * takes the texts from RecordCardDelegate::textsOf and the button rectangles from the same
 * delegate. No card data is stored here, so the answers follow the model's present rows. An action
 * comes back as a label, which is matched to a key and handed to the model.
 */
#include "views/common/tables/record_cards_accessible.h"

#include "views/common/look/painted_items_accessible.h"
#include "views/common/tables/record_delegates.h"
#include "views/common/tables/record_table_model.h"

#include <QListView>
#include <QPointer>

namespace veskora {

namespace {

class RecordCardItems : public PaintedItemsSource {
public:
    explicit RecordCardItems(QListView* cards) : _cards(cards) {}

    // Zero once the view is gone or while its model is of another type, since _model gives null in
    // both cases.
    int paintedItemCount() const override {
        const RecordTableModel* m = _model();
        return m ? m->rowCount() : 0;
    }

    PaintedItem paintedItem(int index) const override {
        PaintedItem item;
        const QModelIndex cell = _cell(index);
        if (!cell.isValid())
            return item;
        const RecordCardDelegate::Texts t = RecordCardDelegate::textsOf(cell);
        item.name = t.title.isEmpty() ? cell.data(Qt::DisplayRole).toString() : t.title;
        // Read in the order the card shows them: subtitle, amount and badge, then the detail lines.
        QStringList lines;
        for (const QString& line : {t.subtitle, t.amount, t.badge})
            if (!line.isEmpty())
                lines << line;
        for (const auto& [label, value] : t.detailLines)
            lines << label + QStringLiteral(": ") + value;
        item.description = lines.join(QStringLiteral(", "));
        item.rect = _cards->visualRect(cell);
        for (const RowAction& a : t.actions)
            item.actions << a.label;
        // Labels and rectangles both follow the order of t.actions, so one position means the same
        // button in each list.
        item.buttons = item.actions;
        item.buttonRects = RecordCardDelegate::actionRects(item.rect, t.actions, _cards->font());
        if (_cards->currentIndex().row() == index)
            item.keyboardButton = focusedRowAction(_cards);
        return item;
    }

    void doPaintedAction(int index, const QString& action) override {
        const QModelIndex cell = _cell(index);
        if (!cell.isValid())
            return;
        // The label is the only identity passed in, so labels must differ within a card: of two
        // equal ones, the first runs.
        for (const RowAction& a : RecordCardDelegate::textsOf(cell).actions)
            if (a.label == action) {
                _model()->triggerAction(index, a.key);
                return;
            }
    }

private:
    RecordTableModel* _model() const { return _cards ? qobject_cast<RecordTableModel*>(_cards->model()) : nullptr; }

    QModelIndex _cell(int index) const {
        RecordTableModel* m = _model();
        // A QListView gives a visual rectangle just for cells in its model column, so the index
        // must be made there.
        return m && index >= 0 && index < m->rowCount() ? m->index(index, _cards->modelColumn()) : QModelIndex();
    }

    QPointer<QListView> _cards;
};

} // namespace

void exposeCardsAsItems(QListView* cards) {
    if (cards)
        setPaintedItems(cards, std::make_unique<RecordCardItems>(cards));
}

} // namespace veskora
