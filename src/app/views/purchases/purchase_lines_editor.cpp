/*
 * Builds the editable lines, discount, notes and running totals of a purchase and keeps them in
 * step with a draft. Field edits go into _draft through handlers keyed by product id, then
 * _refreshFigures writes the totals the draft computes and emits changed. A new set of lines or a
 * new layout direction goes through _rebuildRows, which discards the row widgets, builds them
 * again from the draft and ends in _refreshFigures as well. Notes live in their text field alone,
 * not in the draft.
 */
#include "purchase_lines_editor.h"

#include "config/style_tokens.h"
#include "utils/money_formatter.h"
#include "views/common/inputs/quantity_stepper_field.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// Plain text is forced because product names pass through here: a name holding markup is shown
// letter for letter instead of being rendered.
QLabel* plain(const QString& text, QWidget* parent, const TextStyle& style, const QString& name = {}) {
    auto* l = new KitLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    style.applyTo(l);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// Suffix for the row widgets' object names: product 42 has its quantity field under purchaseQty_42
// and its total under purchaseLineTotal_42.
QString id(qint64 productId) {
    return QString::number(productId);
}

} // namespace

// Creates the fixed parts first and fills them last. _rebuildRows touches the heading, the select
// button, both panels and the four summary labels, so it can only run once all of these exist.
PurchaseLinesEditor::PurchaseLinesEditor(Texts texts, QWidget* parent) : QWidget(parent), _texts(std::move(texts)) {
    setObjectName(u"purchaseLinesEditor"_s);
    const StyleTokens t = StyleTokens::forWidget(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* headRow = new QHBoxLayout;
    auto* headTexts = new QVBoxLayout;
    headTexts->setSpacing(2);
    _heading = plain({}, this, t.heading, u"purchaseLinesHeading"_s);
    headTexts->addWidget(_heading);
    QLabel* hint = plain(_texts.hint, this, t.caption);
    hint->setWordWrap(true);
    headTexts->addWidget(hint);
    headRow->addLayout(headTexts, 1);
    _select = kitButton(u"Select Products"_s, KitButtonVariant::Outlined, this);
    _select->setObjectName(u"purchaseSelectProducts"_s);
    _select->setIcon(glyphIcon(ComponentGlyph::Add, t.primary, 16));
    // The press is only passed on as a signal. The editor opens no selector itself; the products
    // picked come back through applySelection.
    connect(_select, &QPushButton::clicked, this, &PurchaseLinesEditor::selectRequested);
    headRow->addWidget(_select, 0, Qt::AlignVCenter);
    column->addLayout(headRow);

    _empty = new QFrame(this);
    _empty->setObjectName(u"purchaseLinesEmpty"_s);
    // The selector names this one frame. QLabel derives from QFrame, so a bare QFrame rule would
    // also draw the dashed border around the two labels inside.
    _empty->setStyleSheet(u"QFrame#purchaseLinesEmpty { background: %1; border: 1px dashed %2; border-radius: 12px; }"_s
                              .arg(t.surfaceAlt.name(), t.border.name()));
    auto* emptyColumn = new QVBoxLayout(_empty);
    emptyColumn->setContentsMargins(16, 22, 16, 22);
    QLabel* emptyTitle = plain(u"No products selected yet"_s, _empty, t.heading);
    emptyTitle->setAlignment(Qt::AlignCenter);
    QLabel* emptyText = plain(_texts.emptyText, _empty, t.caption);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setWordWrap(true);
    emptyColumn->addWidget(emptyTitle);
    emptyColumn->addWidget(emptyText);
    column->addWidget(_empty);

    // This frame and the empty panel swap places: _rebuildRows shows exactly one of them,
    // depending on whether the draft has lines.
    _rowsHost = new QFrame(this);
    _rowsHost->setObjectName(u"purchaseLinesRows"_s);
    _rowsHost->setStyleSheet(u"QFrame#purchaseLinesRows { border: 1px solid %1; border-radius: 12px; }"_s.arg(t.border.name()));
    _rows = new QVBoxLayout(_rowsHost);
    _rows->setContentsMargins(12, 4, 12, 4);
    _rows->setSpacing(0);
    column->addWidget(_rowsHost);

    // Discount and notes beside (or above) the summary.
    _bottom = new QBoxLayout(QBoxLayout::LeftToRight);
    _bottom->setSpacing(16);
    auto* fields = new QVBoxLayout;
    fields->setSpacing(6);
    QLabel* discountLabel = plain(u"&Discount Amount (₹)"_s, this, t.fieldLabel);
    _discount = new QLineEdit(u"0"_s, this);
    _discount->setObjectName(u"purchaseDiscount"_s);
    _discount->setAccessibleName(u"Discount Amount (₹)"_s);
    _discount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    discountLabel->setBuddy(_discount);
    // Connected after the field got its initial text, so that text does not reach _refreshFigures
    // before the summary labels are there. From here on each keystroke updates the draft and the
    // figures.
    connect(_discount, &QLineEdit::textChanged, this, [this](const QString& text) {
        _draft.discountText = text;
        _refreshFigures();
    });
    fields->addWidget(discountLabel);
    fields->addWidget(_discount);
    // The leading ampersand makes the label's first letter its shortcut: "Notes / Reference
    // (Optional)" answers to N and, through the buddy, moves the focus to the notes field.
    QLabel* notesLabel = plain(u"&"_s + _texts.notesLabel, this, t.fieldLabel);
    _notes = new QPlainTextEdit(this);
    _notes->setObjectName(u"purchaseNotes"_s);
    _notes->setAccessibleName(_texts.notesLabel);
    // Tab moves on to the next field instead of typing a tab into the notes.
    _notes->setTabChangesFocus(true);
    // Room for two lines of text plus 18 pixels: with a line spacing of 16 the field is 50 high.
    _notes->setFixedHeight(_notes->fontMetrics().lineSpacing() * 2 + 18);
    notesLabel->setBuddy(_notes);
    fields->addSpacing(6);
    fields->addWidget(notesLabel);
    fields->addWidget(_notes);
    fields->addStretch(1);
    // Stretch 3 here against 2 for the summary: side by side, 500 pixels of width split into about
    // 300 and 200, as far as the minimum sizes allow.
    _bottom->addLayout(fields, 3);

    auto* summary = new QFrame(this);
    summary->setObjectName(u"purchaseSummary"_s);
    summary->setStyleSheet(u"QFrame#purchaseSummary { background: %1; border: 1px solid %2; border-radius: 12px; }"_s.arg(
        t.surfaceAlt.name(), t.border.name()));
    auto* sum = new QVBoxLayout(summary);
    sum->setContentsMargins(14, 12, 14, 12);
    sum->setSpacing(6);
    // Registers each value label under its key. _refreshFigures looks up subtotal, tax, discount
    // and grand without a null check, so all four must be added here before it first runs.
    const auto addRow = [&](const QString& key, const QString& label, TextStyle labelStyle, TextStyle valueStyle) {
        auto* r = new QHBoxLayout;
        r->addWidget(plain(label, summary, labelStyle), 1);
        QLabel* value = plain({}, summary, valueStyle, u"purchaseSummary_"_s + key);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r->addWidget(value);
        sum->addLayout(r);
        _summary.insert(key, value);
    };
    TextStyle warn = t.body;
    warn.color = t.warning;
    TextStyle grand = t.amountText;
    grand.color = t.primary;
    addRow(u"subtotal"_s, u"Subtotal"_s, t.body, t.body);
    addRow(u"tax"_s, u"Tax"_s, t.body, t.body);
    addRow(u"discount"_s, u"Discount"_s, t.body, warn);
    auto* rule = new QFrame(summary);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(u"color: %1;"_s.arg(t.border.name()));
    sum->addWidget(rule);
    addRow(u"grand"_s, u"Grand Total"_s, t.heading, grand);
    _bottom->addWidget(summary, 2);
    column->addLayout(_bottom);

    _rebuildRows();
}

// Takes over lines and discount together and leaves the notes alone; those are set with setNotes.
void PurchaseLinesEditor::setDraft(const PurchaseDraft& draft) {
    _draft = draft;
    {
        // Without the blocker the discount field would trigger _refreshFigures while the rows
        // still belong to the previous draft, and changed would be emitted once too early. The
        // rebuild below emits it when everything matches.
        const QSignalBlocker block(_discount);
        _discount->setText(draft.discountText);
    }
    _rebuildRows();
}

// The draft decides how the chosen products change its lines; the rows are then rebuilt, since
// lines may have come or gone.
void PurchaseLinesEditor::applySelection(const QList<Product>& chosen) {
    _draft.applySelection(chosen);
    _rebuildRows();
}

void PurchaseLinesEditor::setNotes(const QString& notes) {
    _notes->setPlainText(notes);
}

QString PurchaseLinesEditor::notes() const {
    return _notes->toPlainText();
}

// The pointer leads into _draft.lines and holds only until that list changes. The row handlers
// therefore keep the product id and look the line up on each edit; null means the line is gone and
// the edit is dropped.
PurchaseDraftLine* PurchaseLinesEditor::_line(qint64 productId) {
    for (PurchaseDraftLine& l : _draft.lines)
        if (l.productId == productId)
            return &l;
    return nullptr;
}

// Replaces all rows with new ones made from the draft. Focus and cursor position in the old fields
// are lost, so plain edits of a value go through _refreshFigures instead.
void PurchaseLinesEditor::_rebuildRows() {
    const StyleTokens t = StyleTokens::forWidget(this);
    while (QLayoutItem* item = _rows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // The rebuild can be started by a click on a remove button inside one of these rows.
            // Deleting at once would destroy the button while its signal is still running, so the
            // row is hidden now and deleted when control is back in the event loop.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // The old widgets still exist at this point and their guarded pointers are not null yet.
    // Clearing the map keeps the lookups from returning hidden fields.
    _rowWidgets.clear();
    bool first = true;
    for (const PurchaseDraftLine& line : _draft.lines) {
        const qint64 pid = line.productId;
        // Rows are found by product id, so the lookups rely on one line per product; a second line
        // with the same id would take over the first one's entry.
        RowWidgets& widgets = _rowWidgets[pid];
        // A separator goes before every row but the first: three lines get two separators.
        if (!first) {
            auto* rule = new QFrame(_rowsHost);
            rule->setFrameShape(QFrame::HLine);
            rule->setStyleSheet(u"color: %1;"_s.arg(t.border.name()));
            _rows->addWidget(rule);
        }
        first = false;
        auto* row = new QWidget(_rowsHost);
        row->setObjectName(u"purchaseLine_"_s + id(pid));
        // Name beside the controls; when the editor is narrow, the name with the total and the
        // remove button on one line and the figures on the next.
        auto* outer = new QBoxLayout(_sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, row);
        outer->setSpacing(8);
        outer->setContentsMargins(0, 8, 0, 8);
        widgets.layout = outer;
        auto* top = new QHBoxLayout;
        top->setSpacing(8);
        auto* flow = new QHBoxLayout;
        flow->setSpacing(8);

        auto* names = new QWidget(row);
        names->setMinimumWidth(120);
        auto* nameColumn = new QVBoxLayout(names);
        nameColumn->setContentsMargins(0, 0, 0, 0);
        nameColumn->setSpacing(2);
        TextStyle bold = t.body;
        bold.weight = QFont::DemiBold;
        QLabel* nameLabel = plain(line.productName, names, bold);
        nameLabel->setWordWrap(true);
        nameColumn->addWidget(nameLabel);
        nameColumn->addWidget(plain(u"Current Stock: "_s + QString::number(line.currentStock) + _texts.stockSuffix,
                                    names, t.caption));
        top->addWidget(names, 1);
        outer->addLayout(top, 1);
        outer->addLayout(flow);
        // Total and remove button end the single line when side by side; when narrow they join the
        // name, leaving quantity, cost and tax for the second line.
        QHBoxLayout* ends = _sideBySide ? flow : top;

        auto* stepper = new QuantityStepperField(
            line.quantity,
            [this, pid](int q) {
                if (PurchaseDraftLine* l = _line(pid)) {
                    l->quantity = q;
                    // The field shows what its owner keeps.
                    if (QuantityStepperField* field = _rowWidgets.value(pid).stepper)
                        field->setValue(q);
                    _refreshFigures();
                }
            },
            1, t.surfaceAlt, t.border, t.textPrimary, t.primary, row);
        stepper->setObjectName(u"purchaseQty_"_s + id(pid));
        widgets.stepper = stepper;
        stepper->numberBox()->setAccessibleName(u"Quantity of "_s + line.productName);
        stepper->minusButton()->setAccessibleName(u"One less "_s + line.productName);
        stepper->plusButton()->setAccessibleName(u"One more "_s + line.productName);
        flow->addWidget(stepper);

        const auto numberField = [&](const QString& label, const QString& text, const QString& name,
                                     std::function<void(const QString&)> apply) -> QLineEdit* {
            auto* box = new QWidget(row);
            auto* c = new QVBoxLayout(box);
            c->setContentsMargins(0, 0, 0, 0);
            c->setSpacing(2);
            QLabel* caption = plain(label, box, t.caption);
            auto* edit = new QLineEdit(text, box);
            edit->setObjectName(name);
            edit->setFixedWidth(96);
            edit->setAccessibleName(label + u" of "_s + line.productName);
            edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            caption->setBuddy(edit);
            // The handler outlives this loop pass, so it holds its own copy of apply. It is
            // connected after the initial text is set, which keeps building a row from counting as
            // an edit.
            connect(edit, &QLineEdit::textChanged, this, [this, apply](const QString& s) {
                apply(s);
                _refreshFigures();
            });
            c->addWidget(caption);
            c->addWidget(edit);
            flow->addWidget(box);
            return edit;
        };
        // A rebuilt row shows what was typed, refused or not: the save names the text it sees.
        widgets.cost = numberField(u"Cost ₹"_s, line.costText.value_or(QString::number(line.unitCost, 'f', 2)),
                                   u"purchaseCost_"_s + id(pid),
                    [this, pid](const QString& v) {
                        if (PurchaseDraftLine* l = _line(pid))
                            l->setCostText(v);
                    });
        // Typed text wins over the stored number. With nothing typed, tax shows one decimal and
        // cost two: a rate of 18 reads "18.0" and a cost of 12.5 reads "12.50".
        widgets.tax = numberField(u"Tax %"_s, line.taxText.value_or(QString::number(line.taxRate, 'f', 1)),
                                  u"purchaseTax_"_s + id(pid),
                    [this, pid](const QString& v) {
                        if (PurchaseDraftLine* l = _line(pid))
                            l->setTaxText(v);
                    });

        TextStyle totalStyle = t.body;
        totalStyle.weight = QFont::DemiBold;
        // Left empty here; the _refreshFigures call at the end of the rebuild fills it.
        QLabel* total = plain({}, row, totalStyle, u"purchaseLineTotal_"_s + id(pid));
        total->setMinimumWidth(84);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ends->addWidget(total);
        widgets.total = total;

        QPushButton* remove = kitButton({}, KitButtonVariant::Text, row);
        remove->setObjectName(u"purchaseRemove_"_s + id(pid));
        remove->setIcon(glyphIcon(ComponentGlyph::Trash, t.danger, 18));
        if (!_texts.removeTooltip.isEmpty())
            remove->setToolTip(_texts.removeTooltip);
        remove->setAccessibleName(u"Remove "_s + line.productName);
        connect(remove, &QPushButton::clicked, this, [this, pid] {
            std::erase_if(_draft.lines, [pid](const PurchaseDraftLine& l) { return l.productId == pid; });
            _rebuildRows();
        });
        ends->addWidget(remove);
        widgets.remove = remove;
        _rows->addWidget(row);
    }
    const bool none = _draft.lines.empty();
    _empty->setVisible(none);
    _rowsHost->setVisible(!none);
    // The count is part of the heading: three lines under "Order Items" give "Order Items (3)".
    _heading->setText(_texts.heading + u" ("_s + QString::number(_draft.lines.size()) + u")"_s);
    _select->setText(none ? u"Select Products"_s : u"Add / Edit Products"_s);
    _select->setAccessibleName(_select->text());
    _refreshFigures();
}

// Updates labels only and never touches the input fields, so it can run on each keystroke without
// disturbing the cursor.
void PurchaseLinesEditor::_refreshFigures() {
    for (const PurchaseDraftLine& l : _draft.lines)
        if (QLabel* total = _rowWidgets.value(l.productId).total)
            total->setText(MoneyFormatter::plainTwoDecimals(l.lineTotal()));
    _summary.value(u"subtotal"_s)->setText(MoneyFormatter::plainTwoDecimals(_draft.subtotal()));
    _summary.value(u"tax"_s)->setText(MoneyFormatter::plainTwoDecimals(_draft.taxAmount()));
    // The minus sign is added for display and stands there for a zero discount too; the draft's
    // own figure keeps its sign.
    _summary.value(u"discount"_s)->setText(u"-"_s + MoneyFormatter::plainTwoDecimals(_draft.discount()));
    _summary.value(u"grand"_s)->setText(MoneyFormatter::plainTwoDecimals(_draft.grandTotal()));
    // Emitted after the labels are set, so a listener reads the new figures. It also follows
    // rebuilds and layout switches, so it does not prove that the user edited something.
    Q_EMIT changed();
}

// An unknown key finds a null label and gives an empty string.
QString PurchaseLinesEditor::summaryText(const QString& key) const {
    QLabel* l = _summary.value(key);
    return l ? l->text() : QString();
}

QString PurchaseLinesEditor::lineTotalText(qint64 productId) const {
    QLabel* l = _rowWidgets.value(productId).total;
    return l ? l->text() : QString();
}

// Null when no row has this product. The field belongs to the present row and goes with the next
// rebuild, so callers should ask again instead of keeping the pointer.
QLineEdit* PurchaseLinesEditor::costField(qint64 productId) const {
    return _rowWidgets.value(productId).cost;
}

QLineEdit* PurchaseLinesEditor::taxField(qint64 productId) const {
    return _rowWidgets.value(productId).tax;
}

QPushButton* PurchaseLinesEditor::removeButton(qint64 productId) const {
    return _rowWidgets.value(productId).remove;
}

QuantityStepperField* PurchaseLinesEditor::stepper(qint64 productId) const {
    return _rowWidgets.value(productId).stepper;
}

// Acts only when the threshold is crossed: 560 is side by side, 559 is stacked. Rebuilding on each
// resize step would throw the user out of the field being edited.
void PurchaseLinesEditor::setAvailableWidth(int width) {
    const bool side = width >= sideBySideFrom;
    if (side != _sideBySide)
        _arrange(side);
}

// The flag is stored first because _rebuildRows reads it. The bottom part merely turns its
// direction, while rows must be rebuilt as their total and remove button move to another layout.
void PurchaseLinesEditor::_arrange(bool sideBySide) {
    _sideBySide = sideBySide;
    _bottom->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _rebuildRows();
}

} // namespace veskora
