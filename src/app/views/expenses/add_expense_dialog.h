#pragma once

#include "app_export.h"
#include "views/common/dialogs/form_dialog.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace veskora {

// Records a general expense of the shop: title, a built-in or custom category, the amount, notes
// and whether the money came out of the cash counter. It never sends a product or a supplier.
class VESKORA_APP_EXPORT AddExpenseDialog : public FormDialog {
    Q_OBJECT
public:
    // Sends the expense; throws when the service did not record it, or its answer was lost.
    using Send = std::function<QCoro::Task<>(QString title, double amount, QString type,
                                                 std::optional<QString> notes, bool deductFromCash)>;
    // The built-in categories, then "Other" (a category of the user's own).
    static QStringList categories();

    explicit AddExpenseDialog(Send send, QWidget* parent = nullptr);

    QLineEdit* titleField() const { return _title; }
    QComboBox* categoryField() const { return _category; }
    QLineEdit* customField() const { return _custom; }
    QLineEdit* amountField() const { return _amount; }
    QPlainTextEdit* notesField() const { return _notes; }
    QCheckBox* deductBox() const { return _deduct; }

    // The first failing check of the form as field key and text; none when it may be saved.
    static std::optional<std::pair<QString, QString>> firstError(const QString& title, const QString& amount,
                                                                 const QString& category, const QString& custom);

private:
    void _syncCustom();

    Send _send;
    QLineEdit* _title;
    QComboBox* _category;
    QLineEdit* _custom;
    QLineEdit* _amount;
    QPlainTextEdit* _notes;
    QCheckBox* _deduct;
};

} // namespace veskora
