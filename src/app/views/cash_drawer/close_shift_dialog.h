#pragma once

#include "app_export.h"
#include "models/cashier_shift.h"
#include "views/cash_drawer/z_report_document.h"
#include "views/common/dialogs/form_dialog.h"

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace veskora {

// Ends the open shift at day end: the cashier confirms the expected cash or types what was
// counted, sees the difference as it is typed, may have the counter balance set to the count, and
// sends the closing. The dialog is accepted with the closed shift the service answered.
class VESKORA_APP_EXPORT CloseShiftDialog : public FormDialog {
    Q_OBJECT
public:
    // Sends the closing and gives the closed shift; throws on a refusal.
    using Send = std::function<QCoro::Task<CashierShift>(double actualCash, std::optional<QString> notes,
                                                         bool adjustDrawer)>;

    struct Difference {
        QString text; // empty while nothing countable is typed
        ZReportDocument::Tone tone = ZReportDocument::Tone::Normal;
    };
    // The live difference of a counted text against the expected cash.
    static Difference differenceOf(const QString& countedText, double expectedCash);

    CloseShiftDialog(const CashierShift& shift, Send send, QWidget* parent = nullptr);

    QCheckBox* matchesSwitch() const { return _matches; }
    QLineEdit* countedField() const { return _counted; }
    QLabel* differenceLabel() const { return _difference; }
    QCheckBox* adjustBox() const { return _adjust; }
    QPlainTextEdit* notesField() const { return _notes; }
    std::optional<CashierShift> closedShift() const { return _closed; }

Q_SIGNALS:
    void failed(const QString& text);

private:
    void _syncMatches();
    void _syncDifference();

    CashierShift _shift;
    Send _send;
    QCheckBox* _matches;
    QLineEdit* _counted;
    QLabel* _difference;
    QCheckBox* _adjust;
    QPlainTextEdit* _notes;
    std::optional<CashierShift> _closed;
};

} // namespace veskora
