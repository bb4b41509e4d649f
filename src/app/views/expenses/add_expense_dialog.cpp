/*
 * Builds the form that records one expense, checks what was typed and hands the cleaned values to
 * the Send callback. The checks live in firstError, a static function that needs no dialog: the
 * validator passes it the raw field texts, and the submit coroutine afterwards reads the same
 * fields again and trims them. Keys such as "custom" hold the parts together, because addField
 * registers them and both firstError and _syncCustom refer to fields by them.
 */
#include "add_expense_dialog.h"

#include "config/style_tokens.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/inputs/number_input.h"
#include "views/common/look/chip_look.h"
#include "views/common/tables/change_request.h"
#include "views/common/tables/list_page.h"
#include "views/expenses/expense_filter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// The check and the submit both read the amount with this one rule, so a text the check accepts
// gives the same number when it is sent.
const NumberRule amountRule{NumberKind::Money, u"Amount Spent (₹)"_s, 0.01, std::nullopt};

} // namespace

// "Other" comes last and is added here only, because the filter's own list starts from the
// built-in categories without it.
QStringList AddExpenseDialog::categories() {
    return ExpenseFilter::builtInCategories + QStringList{u"Other"_s};
}

// Stops at the first failure, so one message shows at a time: with a blank title and a bad amount
// only "title" is returned. The custom text counts only under "Other"; with "Rent" chosen it may
// be empty or hold anything.
std::optional<std::pair<QString, QString>> AddExpenseDialog::firstError(const QString& title, const QString& amount,
                                                                        const QString& category,
                                                                        const QString& custom) {
    if (title.trimmed().isEmpty())
        return std::pair{u"title"_s, u"Please enter an expense title"_s};
    const NumberInput::Reading value = NumberInput::read(amount, amountRule);
    if (!value.accepted())
        return std::pair{u"amount"_s, value.message(u"Please enter a valid amount spent"_s)};
    if (category == "Other"_L1 && custom.trimmed().isEmpty())
        return std::pair{u"custom"_s, u"Please enter a custom expense category"_s};
    return std::nullopt;
}

AddExpenseDialog::AddExpenseDialog(Send send, QWidget* parent)
    : FormDialog(u"Record New Expense"_s, u"Save Expense"_s, parent), _send(std::move(send)) {
    setObjectName(u"addExpenseDialog"_s);
    setMinimumWidth(420);
    setMaximumWidth(500);
    _title = new QLineEdit;
    _title->setPlaceholderText(u"e.g. Electricity Bill, Rent"_s);
    addField(u"title"_s, u"Expense &Title"_s, _title);
    _category = new QComboBox;
    _category->addItems(categories());
    addField(u"category"_s, u"Expense &Category"_s, _category);
    _custom = new QLineEdit;
    _custom->setPlaceholderText(u"Enter custom expense category..."_s);
    addField(u"custom"_s, u"C&ustom Expense Category"_s, _custom);
    _amount = new QLineEdit;
    _amount->setPlaceholderText(u"Total cost"_s);
    _amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    addField(u"amount"_s, u"&Amount Spent (₹)"_s, _amount);
    _notes = new QPlainTextEdit;
    _notes->setPlaceholderText(u"Payment reference or details..."_s);
    _notes->setTabChangesFocus(true);
    // Room for two lines of text plus 18 pixels: a line spacing of 16 gives a height of 50.
    _notes->setFixedHeight(_notes->fontMetrics().lineSpacing() * 2 + 18);
    addField(u"notes"_s, u"&Notes (Optional)"_s, _notes);
    _deduct = new QCheckBox(u"Deduct money from Cash Counter"_s);
    addField(u"deduct"_s, u"Cash counter"_s, _deduct);
    connect(_deduct, &QCheckBox::toggled, this, [this](bool on) {
        const StyleTokens t = StyleTokens::forWidget(this);
        _deduct->setStyleSheet(
            on ? u"QCheckBox { background: %1; border: 1px solid %2; border-radius: 8px; padding: 8px; }"_s.arg(
                     withOpacity(t.primary, t.dark ? 0.14 : 0.07).name(QColor::HexArgb), t.primary.name())
               : u"QCheckBox { border: 1px solid %1; border-radius: 8px; padding: 8px; }"_s.arg(t.border.name()));
    });
    // The box starts unchecked, and setting it to false again would emit nothing, so the signal is
    // sent by hand. Without it the frame would be missing until the first click.
    Q_EMIT _deduct->toggled(false);
    connect(_category, &QComboBox::currentTextChanged, this, &AddExpenseDialog::_syncCustom);
    // The items were added before the connection was made, so the first state has to be set here:
    // "Rent" is selected and the custom field starts hidden.
    _syncCustom();

    // Returns an empty map when the checks pass, else a map with one entry, the failing field's
    // key and its text.
    setValidator([this]() -> QMap<QString, QString> {
        const auto error = firstError(_title->text(), _amount->text(), _category->currentText(), _custom->text());
        if (!error)
            return {};
        return {{error->first, error->second}};
    });
    // Gives back the text of a failure, or nothing on success. All fields are read before the
    // first co_await, so an edit made while the request runs cannot change what is sent.
    setSubmit([this]() -> QCoro::Task<std::optional<QString>> {
        const QString category = _category->currentText();
        // "Other" is a choice in the box and not the type to store: with " Tea " typed as the
        // custom category, "Tea" is sent.
        const QString type = category == "Other"_L1 ? _custom->text().trimmed() : category;
        const QString notesText = _notes->toPlainText().trimmed();
        const std::optional<QString> notes = notesText.isEmpty() ? std::nullopt : std::optional<QString>(notesText);
        // The validator has taken the text already.
        const double amount = NumberInput::read(_amount->text(), amountRule).value.value_or(0);
        const QString title = _title->text().trimmed();
        const bool deduct = _deduct->isChecked();
        QCoro::Task<> sending = _send(title, amount, type, notes, deduct);
        try {
            const StateReader readState = ListPage::stateReaderOf(this);
            const ChangeOutcome<bool> change = co_await awaitChange(this, std::move(sending), readState);
            if (change.lostText)
                co_return change.lostText; // what was typed stays for another try
        } catch (const std::exception&) {
            co_return u"Failed to save expense. Please try again."_s;
        }
        co_return std::nullopt;
    });
}

// Hiding the field also clears its error, so no message stays behind for a field the user can't
// see. The typed text is kept and shows again when "Other" is chosen once more.
void AddExpenseDialog::_syncCustom() {
    const bool other = _category->currentText() == "Other"_L1;
    field(u"custom"_s)->setVisible(other);
    labelFor(u"custom"_s)->setVisible(other);
    if (!other)
        setFieldError(u"custom"_s, {});
    adjustSize();
}

} // namespace veskora
