/*
 * Collects the fields of a purchase order and sends them as a new order or as an update of an
 * existing one. The constructor takes its starting values from prefill, then the controls keep the
 * date and the two switch values in members. On submit the lines draft is checked, the values are
 * copied and _save is handed to the base dialog's runSave, which handles the saving state and the
 * result. _save updates when there is an order id and creates otherwise; a confirmed new order
 * also reloads the till's catalogue before success is reported.
 */
#include "purchase_order_dialog.h"

#include "config/style_tokens.h"
#include "providers/pos_provider.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "utils/app_date_utils.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// The values fill Texts by position: heading, hint, empty text, stock suffix, notes label, remove
// tooltip. All are strings, so a swapped pair would still compile. The suffix is left empty here.
PurchaseLinesEditor::Texts orderTexts() {
    return {u"Order Items"_s, u"Use multi-select to pick products and set quantities & unit costs"_s,
            u"Click \"Select Products\" to choose multiple products at once."_s, QString(),
            u"Notes / Reference (Optional)"_s, u"Remove item"_s};
}

// An order numbered PO-7 gives "Edit Purchase Order (PO-7)"; without an order the title is that of
// a new one.
QString titleFor(const std::optional<PurchaseOrder>& order) {
    return order ? u"Edit Purchase Order ("_s + order->poNumber + u")"_s : u"New Purchase Order"_s;
}

} // namespace

// An order takes precedence over a receipt, and with neither the defaults of Prefill stand. A
// receipt supplies supplier, notes, discount and lines; the date and both switches keep their
// defaults.
PurchaseOrderDialog::Prefill PurchaseOrderDialog::prefill(const std::optional<PurchaseOrder>& order,
                                                          const std::optional<PurchaseReceipt>& receipt) {
    Prefill p;
    if (order) {
        p.supplierId = order->supplierId;
        if (order->expectedDate && order->expectedDate->isValid())
            p.expectedDate = order->expectedDate->date();
        p.addToExpense = order->addToExpense;
        p.deductFromCash = order->deductFromCash;
        p.notes = order->notes.value_or(QString());
        // The discount goes in as text, the form the draft keeps for its field: 50 becomes
        // "50.00".
        p.draft.discountText = QString::number(order->discountAmount, 'f', 2);
        for (const PurchaseLine& item : order->items)
            p.draft.lines.push_back(PurchaseDraftLine::fromItem(item));
    } else if (receipt) {
        p.supplierId = receipt->supplierId;
        // The source receipt stays traceable in the notes: "Urgent" from receipt R-12 becomes
        // "Urgent (From R-12)", while missing or blank notes become "Created from R-12".
        const QString notes = receipt->notes.value_or(QString()).trimmed();
        p.notes = notes.isEmpty() ? u"Created from "_s + receipt->receiptNumber
                                  : notes + u" (From "_s + receipt->receiptNumber + u")"_s;
        p.draft.discountText = QString::number(receipt->discountAmount, 'f', 2);
        for (const PurchaseLine& item : receipt->items)
            p.draft.lines.push_back(PurchaseDraftLine::fromItem(item));
    }
    return p;
}

// The base class is initialised first, so titleFor still reads the order before _order takes it
// over by move. In the body only _order may be used.
PurchaseOrderDialog::PurchaseOrderDialog(DataRepository& repository, PosProvider& pos,
                                         std::optional<PurchaseOrder> order, std::optional<PurchaseReceipt> receipt,
                                         qint64 businessId, QWidget* parent)
    : PurchaseEditorDialog(repository, businessId, titleFor(order),
                           u"Draft orders can be reviewed and confirmed later to add stock"_s,
                           u"Loading suppliers..."_s, orderTexts(), parent),
      _pos(pos), _order(std::move(order)) {
    setObjectName(u"purchaseOrderDialog"_s);
    const StyleTokens t = StyleTokens::forWidget(parent ? parent : this);
    // A receipt handed in along with an order is dropped here, so an edit starts from the order
    // alone.
    const Prefill p = prefill(_order, _order ? std::nullopt : receipt);
    _expectedDate = p.expectedDate;
    _addToExpense = p.addToExpense;
    _deductFromCash = p.deductFromCash;

    // Supplier and date, side by side.
    auto* top = new QWidget;
    auto* topRow = _topRow = new QBoxLayout(QBoxLayout::LeftToRight, top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(16);
    topRow->addWidget(supplierBlock(), 1);
    auto* dateBlock = new QWidget(top);
    auto* dateColumn = new QVBoxLayout(dateBlock);
    dateColumn->setContentsMargins(0, 0, 0, 0);
    dateColumn->setSpacing(6);
    auto* dateLabel = new KitLabel(u"&Expected Delivery Date"_s, dateBlock);
    t.fieldLabel.applyTo(dateLabel);
    _dateButton = kitButton(QString(), KitButtonVariant::Outlined, dateBlock);
    _dateButton->setObjectName(u"purchaseExpectedDate"_s);
    _dateButton->setIcon(glyphIcon(ComponentGlyph::Clock, t.mutedText, 16));
    dateLabel->setBuddy(_dateButton);
    connect(_dateButton, &QPushButton::clicked, this, [this] { runFor(this, pickDate(), "pick expected date"); });
    dateColumn->addWidget(dateLabel);
    dateColumn->addWidget(_dateButton);
    topRow->addWidget(dateBlock, 1);
    addBodyWidget(top);

    addBodyWidget(linesEditor());
    // Lines and discount travel in the draft, the notes separately, because the draft does not
    // carry them.
    linesEditor()->setDraft(p.draft);
    linesEditor()->setNotes(p.notes);

    // The order of these two calls matters: the first row is the expense switch and the second the
    // cash switch. Object names, the event filter and the tinting all tell them apart by position.
    addBodyWidget(_switchRow(u"Add to Expenses when confirmed"_s,
                             u"Logs the Purchase Order total in Expenses once confirmed (not while draft)"_s, _expenseBox,
                             _addToExpense));
    addBodyWidget(_switchRow(u"Deduct money from Cash Counter when confirmed"_s,
                             u"Deducts the Purchase Order total from Cash Drawer once confirmed"_s, _cashBox,
                             _deductFromCash));
    _tintSwitches();

    // Editing offers one button, a new order two. The buttons that are not created stay null,
    // which showSaving relies on when it tests each one.
    if (isEditing()) {
        _updateButton = kitButton(u"Update Draft"_s, KitButtonVariant::Filled, this);
        _updateButton->setObjectName(u"purchaseUpdateDraft"_s);
        connect(_updateButton, &QPushButton::clicked, this, [this] { runFor(this, submit(false), "update draft"); });
        footer()->addWidget(_updateButton);
    } else {
        _draftButton = kitButton(u"Save as Draft"_s, KitButtonVariant::Outlined, this);
        _draftButton->setObjectName(u"purchaseSaveDraft"_s);
        connect(_draftButton, &QPushButton::clicked, this, [this] { runFor(this, submit(false), "save draft"); });
        footer()->addWidget(_draftButton);
        // "&&": a lone "&" would make the next letter a mnemonic and vanish.
        _confirmButton = kitButton(u"Save && Confirm (Add Stock)"_s, KitButtonVariant::Filled, this);
        _confirmButton->setAccessibleName(u"Save & Confirm (Add Stock)"_s);
        _confirmButton->setObjectName(u"purchaseSaveConfirm"_s);
        connect(_confirmButton, &QPushButton::clicked, this, [this] { runFor(this, submit(true), "save and confirm"); });
        footer()->addWidget(_confirmButton);
    }
    _showDate();
    // The supplier is set before loading starts, so the choice is already in place when the list
    // arrives.
    setChosenSupplier(p.supplierId);
    startSupplierLoad();
}

// Both reference parameters must be members of the dialog: box receives the new check box, and the
// address of value is kept by the toggle handler long after this call returns.
QWidget* PurchaseOrderDialog::_switchRow(const QString& title, const QString& text, QCheckBox*& box, bool& value) {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* row = new QFrame;
    // The number keeps the names apart, purchaseSwitchRow0 and purchaseSwitchRow1. _tintSwitches
    // builds its style selector from the name, so each row gets its own colours.
    row->setObjectName(u"purchaseSwitchRow"_s + QString::number(_switchRows.size()));
    row->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(10);
    box = new QCheckBox(row);
    box->setObjectName(_switchRows.isEmpty() ? u"purchaseAddToExpense"_s : u"purchaseDeductFromCash"_s);
    // Set before the handler is connected, so the starting state causes no toggle and no tinting
    // while the rows are still being built.
    box->setChecked(value);
    box->setAccessibleName(title);
    box->setAccessibleDescription(text);
    layout->addWidget(box, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = new KitLabel(title, row);
    titleLabel->setTextFormat(Qt::PlainText);
    TextStyle bold = t.body;
    bold.weight = QFont::Bold;
    bold.applyTo(titleLabel);
    auto* textLabel = new KitLabel(text, row);
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setWordWrap(true);
    t.caption.applyTo(textLabel);
    texts->addWidget(titleLabel);
    texts->addWidget(textLabel);
    layout->addLayout(texts, 1);
    bool* target = &value;
    connect(box, &QCheckBox::toggled, this, [this, target](bool on) {
        *target = on;
        // Comes after the value is stored, since the tint is chosen from the member and not from
        // the check box.
        _tintSwitches();
    });
    // The filter sits on the row and not on the check box. A click on the box is handled there and
    // does not travel up, so it does not toggle twice; clicks on the labels do reach the row.
    row->installEventFilter(this);
    _switchRows << row;
    return row;
}

// Objects other than the switch rows give index -1 and go on to the base class. For a row,
// toggle() fires the box's own handler, which stores the value and tints the row, and true ends
// the event here.
bool PurchaseOrderDialog::eventFilter(QObject* watched, QEvent* event) {
    // A tap anywhere on a switch row toggles its switch.
    if (event->type() == QEvent::MouseButtonRelease) {
        const int i = int(_switchRows.indexOf(qobject_cast<QWidget*>(watched)));
        if (i >= 0) {
            QCheckBox* box = i == 0 ? _expenseBox : _cashBox;
            box->toggle();
            return true;
        }
    }
    return PurchaseEditorDialog::eventFilter(watched, event);
}

// Restyles both rows on each call from the stored values: a tinted background and primary border
// when on, the neutral colours when off.
void PurchaseOrderDialog::_tintSwitches() {
    const StyleTokens t = StyleTokens::forWidget(this);
    for (int i = 0; i < _switchRows.size(); ++i) {
        const bool on = i == 0 ? _addToExpense : _deductFromCash;
        QColor tint = t.primary;
        tint.setAlphaF(0.08f);
        // HexArgb is needed for the tint, because the plain name() leaves out the alpha and would
        // paint the row in the full primary colour.
        _switchRows[i]->setStyleSheet(
            u"QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }"_s.arg(
                _switchRows[i]->objectName(), on ? tint.name(QColor::HexArgb) : t.surfaceAlt.name(),
                on ? t.primary.name() : t.border.name()));
    }
}

void PurchaseOrderDialog::setExpectedDate(const QDate& date) {
    _expectedDate = date;
    _showDate();
}

// The accessible name repeats the field's label in front, since the button's own text is just a
// date or the invitation to pick one.
void PurchaseOrderDialog::_showDate() {
    const QString text = _expectedDate ? AppDateUtils::format(*_expectedDate, AppDateUtils::DateForm::Date)
                                       : u"Select date (Optional)"_s;
    _dateButton->setText(text);
    _dateButton->setAccessibleName(u"Expected Delivery Date: "_s + text);
}

// 172800 seconds are 48 hours: with no date chosen on the 10th, the calendar opens on the 12th.
QDate PurchaseOrderDialog::pickerStartDate() const {
    if (_expectedDate)
        return *_expectedDate;
    return AppDateUtils::nowAppTime().addSecs(172800).date();
}

QCoro::Task<> PurchaseOrderDialog::pickDate() {
    auto* picker = new QDialog(this);
    picker->setObjectName(u"purchaseDatePicker"_s);
    picker->setWindowTitle(u"Expected Delivery Date"_s);
    // The picker deletes itself once closed, so its calendar cannot be counted on after the wait
    // below.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(picker);
    auto* calendar = new QCalendarWidget(picker);
    calendar->setObjectName(u"purchaseDateCalendar"_s);
    calendar->setAccessibleName(u"Expected Delivery Date"_s);
    // The range is set before the selection, so a start date outside it is moved to the nearest
    // end: a stored date in 2036 opens on 1 January 2035.
    calendar->setDateRange(QDate(2020, 1, 1), QDate(2035, 1, 1));
    calendar->setSelectedDate(pickerStartDate());
    column->addWidget(calendar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, picker);
    connect(buttons, &QDialogButtonBox::accepted, picker, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, picker, &QDialog::reject);
    // Double-clicking a day or pressing Enter on it accepts at once, like OK.
    connect(calendar, &QCalendarWidget::activated, picker, &QDialog::accept);
    column->addWidget(buttons);
    QPointer<QCalendarWidget> cal(calendar);
    QDate chosen;
    connect(picker, &QDialog::accepted, this, [cal, &chosen] {
        if (cal)
            chosen = cal->selectedDate();
    });
    const std::optional<int> result = co_await whileAlive(this, openDialog(picker));
    // No result means this dialog went away during the wait, so no member may be touched.
    // Cancelling or an invalid date leaves the earlier date as it was.
    if (!result || *result != QDialog::Accepted || !chosen.isValid())
        co_return;
    setExpectedDate(chosen);
}

// Turns supplier and date from one row into a column and back. The check allows a call before the
// top row exists.
void PurchaseOrderDialog::arrange(bool sideBySide) {
    if (_topRow)
        _topRow->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

// The base class handles its own buttons first. Called with false after a failed save, this
// enables the buttons again and restores their texts.
void PurchaseOrderDialog::showSaving(bool saving) {
    PurchaseEditorDialog::showSaving(saving);
    if (_updateButton) {
        _updateButton->setEnabled(!saving);
        _updateButton->setText(saving ? u"Saving..."_s : u"Update Draft"_s);
    }
    if (_draftButton)
        _draftButton->setEnabled(!saving);
    if (_confirmButton) {
        _confirmButton->setEnabled(!saving);
        _confirmButton->setText(saving ? u"Saving..."_s : u"Save && Confirm (Add Stock)"_s);
    }
}

// A second call during a running save returns at once, whichever way it was started. A problem in
// the draft is shown as a notice and nothing is sent, so the saving state is not entered.
QCoro::Task<> PurchaseOrderDialog::submit(bool confirmImmediately) {
    if (_saving)
        co_return;
    // A copy, as draft() returns a reference to the editor's live draft.
    const PurchaseDraft draft = linesEditor()->draft();
    if (const std::optional<QString> problem = draft.problem()) {
        Notices::show(this, *problem);
        co_return;
    }
    // Taken now: edits made while the request runs do not change it.
    const QList<PurchaseLine> items = draft.items();
    // The request gets the wire form of the date, not the one shown on the button; without a date
    // it gets none.
    const std::optional<QString> date =
        _expectedDate ? std::optional<QString>(AppDateUtils::format(*_expectedDate, AppDateUtils::DateForm::Wire))
                      : std::nullopt;
    const double discount = draft.discount();
    const QString notes = linesEditor()->notes().trimmed();
    const std::optional<qint64> supplier = chosenSupplier();
    const bool expense = _addToExpense;
    const bool cash = _deductFromCash;
    const std::optional<qint64> orderId = _order ? std::optional<qint64>(_order->id) : std::nullopt;
    // Everything is captured by value. The lambda is no coroutine itself: it passes copies into
    // _save, whose by-value parameters live in its own frame and stay valid across each wait.
    const std::function<QCoro::Task<ChangeOutcome<bool>>()> step = [this, items, date, discount, notes, supplier, expense, cash, orderId,
                                                     confirmImmediately]() { return _save(orderId, supplier, date, discount, notes, items, confirmImmediately, expense, cash); };
    co_await runSave(step);
}

// Parameters are taken by value because the coroutine still needs them after it has been
// suspended.
QCoro::Task<ChangeOutcome<bool>> PurchaseOrderDialog::_save(std::optional<qint64> orderId,
                                                             std::optional<qint64> supplier,
                                                             std::optional<QString> date, double discount,
                                                             QString notes, QList<PurchaseLine> items,
                                                             bool confirmImmediately, bool expense, bool cash) {
    // An existing order is updated without a confirm flag, so confirmImmediately has no effect
    // here, and false tells sendSave that no stock moves.
    if (orderId)
        co_return co_await sendSave(
            _repository.updatePurchaseOrder(*orderId, _businessId, supplier, date, discount, notes, items, expense, cash),
            false);
    // confirmImmediately is passed twice: to the repository as part of the order and to sendSave
    // as movesStock, so a lost answer also rereads the till's catalogue only when this save may
    // have added stock.
    const ChangeOutcome<PurchaseOrder> created =
        co_await sendSave(_repository.createPurchaseOrder(_businessId, supplier, date, discount, notes, items,
                                                          confirmImmediately, expense, cash),
                          confirmImmediately);
    // The request answers with an order but runSave expects a bool, so the outcome is built anew.
    // The text of a lost answer must be carried over, or the user would not be told.
    if (!created.answer)
        co_return ChangeOutcome<bool>{.answer = std::nullopt, .lostText = created.lostText};
    if (confirmImmediately) {
        // The till shows the new stock before the dialog reports success.
        const bool alive = co_await whileAlive(this, _pos.loadCatalog());
        // The dialog went away while the catalogue loaded. The outcome without answer and text is
        // what runSave expects in that case.
        if (!alive)
            co_return ChangeOutcome<bool>{};
    }
    co_return ChangeOutcome<bool>{.answer = true};
}

} // namespace veskora
