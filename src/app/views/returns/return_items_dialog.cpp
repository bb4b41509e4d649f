/*
 * Collects the products a customer brings back, with a quantity and unit price per line plus
 * optional customer, reason, notes and a cash drawer choice, and sends them as one create request.
 * The vector _lines is the state behind the form. Picking or removing products changes it and
 * rebuilds the row widgets, while edits inside a row write to it and refresh just the texts that
 * depend on it. Saving first turns the lines into request items, stopping at the first bad one,
 * then holds _isSaving while the request is under way. A save that succeeds reloads the catalogue
 * and accepts the dialog; a lost answer or a failure leaves it open for another try.
 */
#include "return_items_dialog.h"

#include "config/style_tokens.h"
#include "providers/pos_provider.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "utils/money_formatter.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/dialog_header.h"
#include "views/common/dialogs/dialog_scroll_column.h"
#include "views/common/dialogs/multi_product_selector_dialog.h"
#include "views/common/inputs/number_input.h"
#include "views/common/inputs/quantity_stepper_field.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"
#include "views/common/look/plain_label.h"
#include "views/common/tables/list_page.h"
#include "views/returns/customer_search_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// Fixed notation in the C locale, with a point and no grouping: 1234.5 gives "1234.50". The result
// also seeds the editable price text, so it has to stay something readPrice can parse.
QString twoDecimals(double v) {
    return QString::number(v, 'f', 2);
}

// A field with its label above it; the label is the field's buddy and screen-reader name.
QWidget* labelled(const QString& label, QWidget* field, const StyleTokens& t, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* l = plainLabel(label, t.fieldLabel, box);
    // The buddy link is what makes an "&" in the label work: Alt+R on "Return &Reason (Optional)"
    // moves the focus to the field.
    l->setBuddy(field);
    // The mnemonic mark is taken out because an accessible name is plain text, where the "&" would
    // count as a character.
    field->setAccessibleName(QString(label).remove(u'&'));
    col->addWidget(l);
    // Callers may create the field without a parent; from here on the box owns it and deletes it.
    field->setParent(box);
    col->addWidget(field);
    return box;
}

// The text colour is a parameter because the same button shows either a muted prompt or a chosen
// customer. The selector names the object, so the rule does not spread to other buttons.
QString customerFieldStyle(const StyleTokens& t, const QColor& text) {
    return u"QPushButton#returnCustomerField { text-align: left; padding: 0 12px; background: %1;"
           u" border: 1px solid %2; border-radius: 8px; color: %3; }"_s.arg(t.surfaceAlt.name(), t.border.name(),
                                                                           text.name());
}

// A one-pixel line in the border tone (a plain QFrame line is drawn in the frame's dark shade).
QFrame* thinRule(QWidget* parent, const StyleTokens& t) {
    auto* rule = new QFrame(parent);
    rule->setFixedHeight(1);
    rule->setStyleSheet(u"background: %1; border: none;"_s.arg(t.border.name()));
    return rule;
}

} // namespace

// Brings the lines in step with the picker's answer in two passes, matching by product id. With
// lines A (quantity 3) and B (quantity 2) and a choice of B and C, A is dropped, B keeps its
// quantity and edited price, and C is appended with quantity 1. An empty choice empties the list.
std::vector<EditableReturnLine> ReturnItemsDialog::mergeSelection(std::vector<EditableReturnLine> lines,
                                                                  const QList<Product>& chosen) {
    std::erase_if(lines, [&](const EditableReturnLine& l) {
        return std::none_of(chosen.cbegin(), chosen.cend(), [&](const Product& p) { return p.id == l.productId; });
    });
    // Checking against the growing list also covers a product that occurs twice in the choice: the
    // second one finds the line just added and is skipped.
    for (const Product& p : chosen) {
        const bool have = std::any_of(lines.cbegin(), lines.cend(),
                                      [&](const EditableReturnLine& l) { return l.productId == p.id; });
        if (have)
            continue;
        const double price = p.effectivePrice();
        // The price goes in twice: as a number for the running totals, and as text for the price
        // field, which is also what requestLines parses.
        lines.push_back(EditableReturnLine{p.id, p.name, p.stock, 1, price, twoDecimals(price)});
    }
    return lines;
}

// Turns the lines back into products so that the picker can open with them selected. Type and
// business id are fixed values rather than data from the line. That does not reach existing lines
// afterwards, since mergeSelection compares ids and leaves a line it already has untouched.
QList<Product> ReturnItemsDialog::selectionOf(const std::vector<EditableReturnLine>& lines) {
    QList<Product> out;
    for (const EditableReturnLine& l : lines) {
        Product p;
        p.id = l.productId;
        p.name = l.productName;
        p.type = u"package"_s;
        p.businessId = 1;
        p.stock = l.stock;
        p.price = l.unitPrice;
        p.salePrice = 0;
        out << p;
    }
    return out;
}

namespace {

// One rule for both reading a price and wording its refusal, so the message cannot drift from the
// check. The field text is the name under which the message refers to the input.
NumberRule priceRule(const QString& field) {
    return {NumberKind::Money, field, 0, 0.0};
}

} // namespace

// Empty when the text does not satisfy the price rule. The two callers treat that differently:
// typing in a row counts it as 0.0 for the totals, while requestLines refuses to build the
// request.
std::optional<double> ReturnItemsDialog::readPrice(const QString& text) {
    return NumberInput::read(text, priceRule(u"Unit Price ₹"_s)).value;
}

// Gives either the complete item list or the text of the first problem, never a partial list. An
// empty input yields an empty list, so _submit has to check for that beforehand.
std::variant<QList<ItemReturnLine>, QString>
ReturnItemsDialog::requestLines(const std::vector<EditableReturnLine>& lines) {
    QList<ItemReturnLine> out;
    int n = 0;
    for (const EditableReturnLine& l : lines) {
        ++n;
        const QString which = u"Line "_s + QString::number(n) + u" ("_s + l.productName + u")"_s;
        if (l.quantity < 1)
            return which + u": the quantity must be a whole number of 1 or more."_s;
        // Parsed from the typed text and not taken from unitPrice, because unitPrice falls back to
        // 0.0 on unreadable input and would pass as a valid zero price.
        const std::optional<double> price = readPrice(l.priceText);
        if (!price)
            return NumberInput::ruleText(priceRule(which + u" Unit Price ₹"_s));
        // The last value is the line total: quantity 3 with the text "12.50" is sent as 3, 12.5
        // and 37.5.
        out << ItemReturnLine(l.productId, l.productName, l.quantity, *price, l.quantity * *price);
    }
    return out;
}

// Builds the fixed part of the form once; product rows are added and replaced later by
// _rebuildLines. Texts that depend on state are created empty here and filled by the refresh calls
// at the end.
ReturnItemsDialog::ReturnItemsDialog(DataRepository& repository, PosProvider& pos, qint64 businessId,
                                     QWidget* parent)
    : QDialog(parent), _repository(repository), _pos(pos), _businessId(businessId) {
    setObjectName(u"returnItemsDialog"_s);
    setWindowTitle(u"New Return Items"_s);
    setModal(true);
    const StyleTokens t = StyleTokens::forWidget(parent ? parent : this);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 18, 20, 16);
    root->setSpacing(12);

    const DialogHeader header =
        addDialogHeader(root, this, ComponentGlyph::AssignmentReturn, u"New Return Items"_s,
                        u"Select multiple returned products — quantities are added back to stock"_s);
    _close = header.close;
    _close->setObjectName(u"returnClose"_s);
    // Goes through the overridden reject, as the Cancel button does, so neither can close the
    // dialog during a save.
    connect(_close, &QPushButton::clicked, this, &ReturnItemsDialog::reject);

    const DialogScrollColumn body = addDialogScrollColumn(this, QMargins(0, 0, 6, 0), 14);
    QScrollArea* scroll = body.scroll;
    scroll->setObjectName(u"returnScroll"_s);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* middle = body.content;
    middle->setObjectName(u"returnMiddle"_s);
    QVBoxLayout* col = body.column;

    // Customer and reason.
    auto* customerBox = new QWidget(middle);
    auto* customerCol = new QVBoxLayout(customerBox);
    customerCol->setContentsMargins(0, 0, 0, 0);
    customerCol->setSpacing(4);
    auto* customerLabel = plainLabel(u"Customer (Optional)"_s, t.fieldLabel, customerBox);
    customerCol->addWidget(customerLabel);
    auto* customerLine = new QHBoxLayout;
    customerLine->setSpacing(4);
    _customerField = new QPushButton(customerBox);
    _customerField->setObjectName(u"returnCustomerField"_s);
    _customerField->setMinimumHeight(40);
    _customerField->setCursor(Qt::PointingHandCursor);
    connect(_customerField, &QPushButton::clicked, this, &ReturnItemsDialog::openCustomerSearch);
    customerLabel->setBuddy(_customerField);
    customerLine->addWidget(_customerField, 1);
    _customerClear = new QToolButton(customerBox);
    _customerClear->setObjectName(u"returnCustomerClear"_s);
    _customerClear->setIcon(glyphIcon(ComponentGlyph::Close, t.mutedText, 16));
    _customerClear->setToolTip(u"Remove customer"_s);
    _customerClear->setAccessibleName(u"Remove customer"_s);
    // A tool button takes focus by Tab alone by default; this lets a click focus it as well.
    _customerClear->setFocusPolicy(Qt::StrongFocus);
    connect(_customerClear, &QToolButton::clicked, this, [this] { setCustomer(std::nullopt); });
    customerLine->addWidget(_customerClear);
    customerCol->addLayout(customerLine);

    _reason = new QLineEdit;
    _reason->setObjectName(u"returnReason"_s);
    _reason->setMinimumHeight(40);
    QWidget* reasonBox = labelled(u"Return &Reason (Optional)"_s, _reason, t, middle);
    // A plain QBoxLayout, because _applyWidth has to switch its direction later; the same holds
    // for _bottomPair.
    _topPair = new QBoxLayout(QBoxLayout::LeftToRight);
    _topPair->setSpacing(12);
    _topPair->addWidget(customerBox, 1);
    _topPair->addWidget(reasonBox, 1);
    col->addLayout(_topPair);

    // Products.
    auto* productsHead = new QHBoxLayout;
    auto* productsTitles = new QVBoxLayout;
    productsTitles->setSpacing(2);
    _productsTitle = plainLabel(QString(), t.heading, middle);
    _productsTitle->setObjectName(u"returnProductsTitle"_s);
    productsTitles->addWidget(_productsTitle);
    QLabel* productsLine = plainLabel(u"Search and select multiple products to add back to stock"_s, t.caption, middle);
    productsLine->setWordWrap(true);
    productsTitles->addWidget(productsLine);
    productsHead->addLayout(productsTitles, 1);
    _selectButton = kitButton(u"Select Products"_s, KitButtonVariant::Outlined, middle);
    _selectButton->setObjectName(u"returnSelectProducts"_s);
    _selectButton->setIcon(glyphIcon(ComponentGlyph::Search, t.primary, 16));
    connect(_selectButton, &QPushButton::clicked, this, &ReturnItemsDialog::openProductSelector);
    productsHead->addWidget(_selectButton, 0, Qt::AlignBottom);
    col->addLayout(productsHead);

    _linesBox = new QFrame(middle);
    _linesBox->setObjectName(u"returnLinesBox"_s);
    _linesBox->setStyleSheet(u"QFrame#returnLinesBox { border: 1px solid %1; border-radius: 10px; }"_s.arg(t.border.name()));
    _linesLayout = new QVBoxLayout(_linesBox);
    _linesLayout->setContentsMargins(0, 0, 0, 0);
    _linesLayout->setSpacing(0);
    col->addWidget(_linesBox);

    _emptyBox = new QFrame(middle);
    _emptyBox->setObjectName(u"returnEmptyBox"_s);
    _emptyBox->setStyleSheet(u"QFrame#returnEmptyBox { border: 1px dashed %1; border-radius: 10px; }"_s.arg(t.border.name()));
    auto* emptyCol = new QVBoxLayout(_emptyBox);
    emptyCol->setContentsMargins(16, 20, 16, 20);
    auto* emptyIcon = new KitLabel(_emptyBox);
    emptyIcon->setPixmap(glyphPixmap(ComponentGlyph::AssignmentReturn, t.mutedText, 32));
    emptyCol->addWidget(emptyIcon, 0, Qt::AlignHCenter);
    emptyCol->addWidget(plainLabel(u"No return items selected yet"_s, t.heading, _emptyBox), 0, Qt::AlignHCenter);
    auto* emptyText =
        plainLabel(u"Click \"Select Products\" to search and pick multiple items."_s, t.caption, _emptyBox);
    emptyText->setWordWrap(true);
    emptyText->setAlignment(Qt::AlignHCenter);
    emptyCol->addWidget(emptyText);
    col->addWidget(_emptyBox);

    // Notes and summary.
    _notes = new QPlainTextEdit;
    _notes->setObjectName(u"returnNotes"_s);
    // Without this, Tab would insert a tab character and keyboard users could not move on from the
    // notes.
    _notes->setTabChangesFocus(true);
    _notes->setFixedHeight(64);
    QWidget* notesBox = labelled(u"&Notes (Optional)"_s, _notes, t, middle);
    auto* summary = new QFrame(middle);
    summary->setObjectName(u"returnSummary"_s);
    summary->setStyleSheet(u"QFrame#returnSummary { background: %1; border: 1px solid %2; border-radius: 10px; }"_s.arg(
        t.surfaceAlt.name(), t.border.name()));
    auto* sumCol = new QVBoxLayout(summary);
    sumCol->setContentsMargins(14, 10, 14, 10);
    auto* qtyRow = new QHBoxLayout;
    qtyRow->addWidget(plainLabel(u"Total Qty Returned"_s, t.caption, summary), 1);
    _totalQty = plainLabel(QString(), t.body, summary);
    _totalQty->setObjectName(u"returnTotalQty"_s);
    qtyRow->addWidget(_totalQty);
    sumCol->addLayout(qtyRow);
    sumCol->addWidget(thinRule(summary, t));
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(plainLabel(u"Return Value"_s, t.caption, summary), 1);
    _totalValue = plainLabel(QString(), t.amountText, summary);
    _totalValue->setObjectName(u"returnTotalValue"_s);
    valueRow->addWidget(_totalValue);
    sumCol->addLayout(valueRow);
    _bottomPair = new QBoxLayout(QBoxLayout::LeftToRight);
    _bottomPair->setSpacing(12);
    _bottomPair->addWidget(notesBox, 3);
    _bottomPair->addWidget(summary, 2);
    col->addLayout(_bottomPair);

    // Deduct from the drawer.
    _deductRow = new QFrame(middle);
    _deductRow->setObjectName(u"returnDeductRow"_s);
    _deductRow->setCursor(Qt::PointingHandCursor);
    // Lets the whole row act as the checkbox. A click on the box itself is handled by the checkbox
    // and arrives through its toggled signal instead, so one click does not toggle twice.
    _deductRow->installEventFilter(this);
    auto* deductLine = new QHBoxLayout(_deductRow);
    deductLine->setContentsMargins(12, 10, 12, 10);
    _deductBox = new QCheckBox(_deductRow);
    _deductBox->setObjectName(u"returnDeductBox"_s);
    _deductBox->setAccessibleName(u"Deduct money from Cash Drawer"_s);
    connect(_deductBox, &QCheckBox::toggled, this, &ReturnItemsDialog::setDeductFromCash);
    deductLine->addWidget(_deductBox);
    auto* deductTexts = new QVBoxLayout;
    deductTexts->setSpacing(0);
    deductTexts->addWidget(plainLabel(u"Deduct money from Cash Drawer"_s, t.body, _deductRow));
    QLabel* deductLineText =
        plainLabel(u"Automatically logs a Cash Out refund entry in Cash Drawer"_s, t.caption, _deductRow);
    deductLineText->setWordWrap(true);
    deductTexts->addWidget(deductLineText);
    deductLine->addLayout(deductTexts, 1);
    col->addWidget(_deductRow);
    col->addStretch(1);
    // Only the middle part scrolls. The error text and the buttons are added to the root layout
    // below it and stay in view however many lines there are.
    root->addWidget(scroll, 1);

    _formError = plainLabel(QString(), t.body, this);
    _formError->setObjectName(u"returnFormError"_s);
    _formError->setWordWrap(true);
    _formError->setStyleSheet(u"color: %1;"_s.arg(t.danger.name()));
    // An explicit hide, which formError relies on to tell "no error" from "dialog not shown yet".
    _formError->hide();
    root->addWidget(_formError);

    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    _cancel = kitButton(u"Cancel"_s, KitButtonVariant::Text, this);
    _cancel->setObjectName(u"returnCancel"_s);
    connect(_cancel, &QPushButton::clicked, this, &ReturnItemsDialog::reject);
    foot->addWidget(_cancel);
    // "&&": a single ampersand would be taken for a mnemonic.
    _save = kitButton(u"Save Return && Add to Stock"_s, KitButtonVariant::Filled, this);
    _save->setAccessibleName(u"Save Return & Add to Stock"_s);
    _save->setObjectName(u"returnSave"_s);
    connect(_save, &QPushButton::clicked, this, &ReturnItemsDialog::submit);
    foot->addWidget(_save);
    root->addLayout(foot);

    setMaximumSize(820, 720);
    resize(820, 700);
    // These three calls write to widgets from all over the form without checking them, so they
    // must come after everything above has been created.
    _rebuildLines();
    _refreshCustomer();
    setDeductFromCash(false);
}

// The 40 is the left and right root margin, 20 each. At the initial width of 820 the content gets
// 780, and the pairs are stacked once the dialog is narrower than 600.
void ReturnItemsDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The content area's own width, inside the dialog's margins.
    _applyWidth(width() - 40);
}

// Switches both pairs between side by side and stacked when the width crosses 560. _sideBySide
// must match the directions actually set, since the early return trusts it and skips the layout
// work on other resizes.
void ReturnItemsDialog::_applyWidth(int width) {
    const bool wide = width >= 560;
    if (wide == _sideBySide)
        return;
    _sideBySide = wide;
    _topPair->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _bottomPair->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

// Reacts to the release of the left button on the drawer row and swallows that event. The type is
// tested before the cast, which is valid for mouse events alone. Everything else goes to the base
// class.
bool ReturnItemsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _deductRow && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        setDeductFromCash(!_deductFromCash);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Single entry for the drawer choice, whether it comes from the box, the row or code. Setting the
// box emits toggled, which calls this method again; by then the box already agrees with the flag,
// so the nested call does not set it again and the recursion ends there.
void ReturnItemsDialog::setDeductFromCash(bool on) {
    _deductFromCash = on;
    if (_deductBox->isChecked() != on)
        _deductBox->setChecked(on);
    const StyleTokens t = StyleTokens::forWidget(parentWidget() ? parentWidget() : this);
    const QColor& p = t.primary;
    _deductRow->setStyleSheet(
        on ? u"QFrame#returnDeductRow { background: rgba(%1, %2, %3, 10%); border: 1px solid %4; border-radius: 10px; }"_s
                 .arg(p.red()).arg(p.green()).arg(p.blue()).arg(p.name())
           : u"QFrame#returnDeductRow { border: 1px solid %1; border-radius: 10px; }"_s.arg(t.border.name()));
}

// An empty optional means a walk-in customer and brings back the search prompt.
void ReturnItemsDialog::setCustomer(std::optional<Customer> customer) {
    _selectedCustomer = std::move(customer);
    _refreshCustomer();
}

void ReturnItemsDialog::_refreshCustomer() {
    const StyleTokens t = StyleTokens::forWidget(parentWidget() ? parentWidget() : this);
    if (!_selectedCustomer) {
        _customerField->setText(u"Walk-in / Search Customer..."_s);
        _customerField->setIcon(glyphIcon(ComponentGlyph::Search, t.mutedText, 16));
        // Mirrors the button so that the search icon sits after the text instead of before it.
        _customerField->setLayoutDirection(Qt::RightToLeft);
        _customerField->setStyleSheet(customerFieldStyle(t, t.mutedText));
        _customerClear->hide();
    } else {
        const Customer& c = *_selectedCustomer;
        // A phone that is present but empty counts as missing, which avoids a name followed by
        // empty brackets.
        const bool phone = c.phone && !c.phone->isEmpty();
        _customerField->setText(phone ? c.name + u" ("_s + *c.phone + u")"_s : c.name);
        _customerField->setIcon(QIcon());
        _customerField->setStyleSheet(customerFieldStyle(t, t.textPrimary));
        _customerClear->show();
    }
    // Must follow both branches, since it reads the text they set. It tells a screen reader the
    // current choice along with the field's label.
    _customerField->setAccessibleName(u"Customer (Optional): "_s + _customerField->text());
}

// Replaces all lines and their rows. Product ids should be unique in the list, because the row
// handlers find their line by id and would change every line sharing it.
void ReturnItemsDialog::setLines(std::vector<EditableReturnLine> lines) {
    _lines = std::move(lines);
    _rebuildLines();
}

int ReturnItemsDialog::totalQuantity() const {
    int n = 0;
    for (const EditableReturnLine& l : _lines)
        n += l.quantity;
    return n;
}

// Sums the numeric prices, so a line whose price text cannot be read adds nothing until it is
// corrected. Two units at 10 and one at 5.50 give 25.50.
double ReturnItemsDialog::totalAmount() const {
    double sum = 0;
    for (const EditableReturnLine& l : _lines)
        sum += l.quantity * l.unitPrice;
    return sum;
}

// isVisible is false for every child while the dialog itself is not on screen. isHidden reflects
// the label's own state, so an error that has been set is reported even then.
QString ReturnItemsDialog::formError() const {
    return _formError->isVisible() || !_formError->isHidden() ? _formError->text() : QString();
}

// Throws away all rows and builds new ones from _lines. Half-typed prices survive because each row
// starts from priceText. Adding, removing or replacing lines must come through here to keep
// _lineWidgets parallel to _lines.
void ReturnItemsDialog::_rebuildLines() {
    for (LineWidgets& w : _lineWidgets) {
        w.row->hide();
        // Deletion is deferred because this can run from the clicked signal of a row's own remove
        // button, which must outlive its handler. The hide before it takes the old row off the
        // screen at once.
        w.row->deleteLater();
    }
    _lineWidgets.clear();
    const StyleTokens t = StyleTokens::forWidget(parentWidget() ? parentWidget() : this);
    for (size_t i = 0; i < _lines.size(); ++i) {
        const EditableReturnLine& l = _lines[i];
        // The handlers below capture the id and look the line up again on each call. A reference
        // or index into _lines could go stale when the vector is erased from or replaced.
        const qint64 id = l.productId;
        auto* row = new QWidget(_linesBox);
        row->setObjectName(u"returnLine_"_s + QString::number(i));
        auto* rowCol = new QVBoxLayout(row);
        rowCol->setContentsMargins(0, 0, 0, 0);
        rowCol->setSpacing(0);
        if (i > 0)
            rowCol->addWidget(thinRule(row, t));
        auto* flow = new QHBoxLayout;
        flow->setContentsMargins(12, 10, 12, 10);
        flow->setSpacing(12);
        rowCol->addLayout(flow);

        auto* nameBox = new QWidget(row);
        nameBox->setMinimumWidth(110);
        auto* nameCol = new QVBoxLayout(nameBox);
        nameCol->setContentsMargins(0, 0, 0, 0);
        nameCol->setSpacing(2);
        auto* name = plainLabel(l.productName, t.body, nameBox);
        name->setObjectName(u"returnLineName"_s);
        name->setWordWrap(true);
        nameCol->addWidget(name);
        auto* stock = plainLabel(QString(), t.caption, nameBox);
        stock->setObjectName(u"returnLineStock"_s);
        nameCol->addWidget(stock);
        flow->addWidget(nameBox, 1);

        // A new quantity updates the line and the dependent texts without a rebuild, so the
        // stepper in use is not destroyed under the user.
        auto* stepper = new QuantityStepperField(l.quantity, [this, id](int q) {
            for (size_t k = 0; k < _lines.size(); ++k)
                if (_lines[k].productId == id) {
                    _lines[k].quantity = q;
                    _refreshTotals();
                }
        }, 1, t.surfaceAlt, t.border, t.textPrimary, t.primary, row);
        stepper->setObjectName(u"returnLineQty"_s);
        stepper->numberBox()->setAccessibleName(u"Quantity of "_s + l.productName);
        stepper->minusButton()->setAccessibleName(u"One less "_s + l.productName);
        stepper->plusButton()->setAccessibleName(u"One more "_s + l.productName);
        flow->addWidget(stepper);

        auto* price = new QLineEdit(l.priceText);
        price->setObjectName(u"returnLinePrice"_s);
        price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        price->setFixedWidth(110);
        QWidget* priceBox = labelled(u"Unit Price ₹"_s, price, t, row);
        // Has to come after labelled, which sets the bare label as the accessible name. With
        // several rows, the product name tells the price fields apart.
        price->setAccessibleName(u"Unit Price ₹ of "_s + l.productName);
        // textEdited fires for user input and not for setText. The raw text is kept even when
        // unreadable, so the field and the later check see what was typed, while the totals use
        // 0.0 for it.
        connect(price, &QLineEdit::textEdited, this, [this, id](const QString& text) {
            for (EditableReturnLine& line : _lines)
                if (line.productId == id) {
                    line.priceText = text;
                    line.unitPrice = readPrice(text).value_or(0.0);
                }
            _refreshTotals();
        });
        flow->addWidget(priceBox, 0, Qt::AlignVCenter);

        auto* total = plainLabel(QString(), t.body, row);
        total->setObjectName(u"returnLineTotal"_s);
        total->setMinimumWidth(80);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        flow->addWidget(total);

        auto* remove = new QToolButton(row);
        remove->setObjectName(u"returnLineRemove"_s);
        remove->setIcon(glyphIcon(ComponentGlyph::Trash, t.danger, 18));
        remove->setToolTip(u"Remove "_s + l.productName);
        remove->setAccessibleName(u"Remove "_s + l.productName);
        remove->setFocusPolicy(Qt::StrongFocus);
        connect(remove, &QToolButton::clicked, this, [this, id] {
            // Erasing comes before the rebuild, which creates rows for whatever is left in _lines.
            std::erase_if(_lines, [id](const EditableReturnLine& line) { return line.productId == id; });
            _rebuildLines();
        });
        flow->addWidget(remove);

        _linesLayout->addWidget(row);
        // Stored in the same order as _lines; _refreshTotals and the row accessors pair the two by
        // index.
        _lineWidgets.push_back(LineWidgets{row, stock, price, total});
    }
    // Exactly one of the two boxes shows: the rows, or the hint that nothing has been selected.
    _linesBox->setVisible(!_lines.empty());
    _emptyBox->setVisible(_lines.empty());
    _productsTitle->setText(u"Returned Products ("_s + QString::number(_lines.size()) + u")"_s);
    _selectButton->setText(_lines.empty() ? u"Select Products"_s : u"Add / Edit Products"_s);
    _selectButton->setAccessibleName(_selectButton->text());
    _refreshTotals();
}

// Recomputes each row's texts and the summary from _lines. The stock text previews the effect of
// the return: a stock of 5 with a quantity of 3 reads "Stock: 5 → 8". Nothing is written to the
// stock here.
void ReturnItemsDialog::_refreshTotals() {
    for (size_t i = 0; i < _lines.size() && i < _lineWidgets.size(); ++i) {
        const EditableReturnLine& l = _lines[i];
        _lineWidgets[i].stock->setText(u"Stock: "_s + QString::number(l.stock) + u" → "_s +
                                       QString::number(l.stock + l.quantity));
        _lineWidgets[i].total->setText(u"₹"_s + twoDecimals(l.quantity * l.unitPrice));
    }
    _totalQty->setText(QString::number(totalQuantity()) + u" units"_s);
    _totalValue->setText(u"₹"_s + twoDecimals(totalAmount()));
}

// Null for an index outside the current rows. The pointer is good until the next _rebuildLines,
// which schedules the widget for deletion.
QLineEdit* ReturnItemsDialog::priceField(int line) const {
    return line >= 0 && size_t(line) < _lineWidgets.size() ? _lineWidgets[size_t(line)].price : nullptr;
}

QWidget* ReturnItemsDialog::lineRow(int line) const {
    return line >= 0 && size_t(line) < _lineWidgets.size() ? _lineWidgets[size_t(line)].row : nullptr;
}

// Call this after every change of _isSaving, since the buttons do not follow the flag by
// themselves. The input fields stay enabled; the values being sent were already read by _submit.
void ReturnItemsDialog::_refreshSaving() {
    _close->setEnabled(!_isSaving);
    _cancel->setEnabled(!_isSaving);
    _save->setEnabled(!_isSaving);
    _save->setText(_isSaving ? u"Saving..."_s : u"Save Return && Add to Stock"_s);
}

// Escape and the window's close button also end up here in QDialog, so this one check covers them
// along with Cancel and the header button.
void ReturnItemsDialog::reject() {
    if (_isSaving)
        return; // one request at a time, and its answer must find the dialog
    QDialog::reject();
}

// _pickerOpen is shared with the customer search, so at most one of the two pickers is open and
// further clicks are ignored meanwhile.
void ReturnItemsDialog::openProductSelector() {
    if (!_pickerOpen)
        runFor(this, _openMultiProductSelector(), "return product selector");
}

void ReturnItemsDialog::openCustomerSearch() {
    if (!_pickerOpen)
        runFor(this, _openCustomerSearch(), "return customer search");
}

QCoro::Task<> ReturnItemsDialog::_openMultiProductSelector() {
    _pickerOpen = true;
    QList<Product> initial = selectionOf(_lines);
    // The answer has two layers. An empty outer value means this dialog is gone, so no member may
    // be touched; an empty inner value means the picker was cancelled.
    auto picked = co_await whileAlive(
        this, MultiProductSelectorDialog::pick(this, _repository, _businessId, std::move(initial)), "selector");
    if (!picked)
        co_return;
    _pickerOpen = false;
    if (!*picked)
        co_return; // cancelled: the lines stay
    // Merges with the lines as they are now, so quantities and prices already entered are kept for
    // products that remain chosen.
    setLines(mergeSelection(_lines, **picked));
}

QCoro::Task<> ReturnItemsDialog::_openCustomerSearch() {
    _pickerOpen = true;
    auto picked = co_await whileAlive(this, CustomerSearchDialog::pick(this, _repository), "customer search");
    if (!picked)
        co_return;
    // Cleared before the answer is examined, so a cancelled search can be opened again. Cancelling
    // leaves the current customer in place.
    _pickerOpen = false;
    if (*picked)
        setCustomer(**picked);
}

// _submit sets _isSaving before its first wait, so a second click finds the flag and does not send
// another request.
void ReturnItemsDialog::submit() {
    if (!_isSaving)
        runFor(this, _submit(), "save return");
}

// Checks the form, sends the return and then handles one of three outcomes: answer lost, request
// failed, or saved. The dialog can be destroyed during a wait, so the result of each wait is
// checked for that before the code goes on to members.
QCoro::Task<> ReturnItemsDialog::_submit() {
    _formError->hide();
    if (_lines.empty()) {
        Notices::show(this, u"Please select at least one product to return."_s);
        co_return;
    }
    // Done before _isSaving is set, so a refused form remains fully usable and needs no unlocking.
    auto built = requestLines(_lines);
    if (auto* problem = std::get_if<QString>(&built)) {
        _formError->setText(*problem);
        _formError->show();
        Notices::show(this, *problem, Notices::failure);
        co_return;
    }
    QList<ItemReturnLine> items = std::get<QList<ItemReturnLine>>(std::move(built));
    _isSaving = true;
    _refreshSaving();
    std::optional<qint64> customerId;
    if (_selectedCustomer)
        customerId = _selectedCustomer->id;
    // Blank reason and notes are passed as empty strings inside a filled optional, unlike the
    // customer id, which stays unset for a walk-in.
    std::optional<QString> reason = _reason->text().trimmed();
    std::optional<QString> notes = _notes->toPlainText().trimmed();
    std::optional<QString> failure;
    std::optional<QString> lost;
    // A lost answer may still have saved the return: the stock and the page's returns are read
    // again, and the dialog stays with what was entered.
    QPointer<PosProvider> pos(&_pos);
    const StateReader pageState = ListPage::stateReaderOf(parentWidget());
    // Captures a guarded pointer and the page's reader but not the dialog, so it can run without
    // it. The catalogue is reloaded first if the provider still exists; the returned value comes
    // from the page's read alone.
    const StateReader readState = [pos, pageState]() -> QCoro::Task<bool> {
        if (pos)
            co_await pos->loadCatalog();
        const bool read = co_await pageState();
        co_return read;
    };
    try {
        auto saved = co_await awaitChange(this, _repository.createItemReturn(_businessId, customerId, reason, notes,
                                                                             items, _deductFromCash),
                                          readState);
        // Comes first because the code after the try writes to members, which no longer exist once
        // the owner is gone.
        if (saved.ownerGone())
            co_return;
        lost = saved.lostText;
    } catch (const std::exception& e) {
        // Only the text is kept here; the notice and the unlocking follow after the try block.
        failure = ServiceError::describe(e);
    }
    if (lost) {
        _isSaving = false;
        _refreshSaving();
        // Shown in the form rather than as a notice, so it stays readable until the next submit
        // hides it.
        _formError->setText(*lost);
        _formError->show();
        co_return;
    }
    if (failure) {
        _isSaving = false;
        _refreshSaving();
        Notices::show(this, u"Error saving return: "_s + *failure, Notices::failure);
        co_return;
    }
    // The till shows the restored stock before the page hears of the save.
    const bool alive = co_await whileAlive(this, _pos.loadCatalog(), "catalogue reload");
    if (!alive)
        co_return;
    // _isSaving is still set, which kept the buttons locked during the reload. accept does not
    // pass through reject, so the flag does not hold the dialog open.
    accept();
}

} // namespace veskora
