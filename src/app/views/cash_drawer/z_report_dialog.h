#pragma once

#include "app_export.h"
#include "models/cashier_shift.h"
#include "views/cash_drawer/z_report_document.h"

#include <QColor>
#include <QDialog>
#include <qcoro/qcorotask.h>

class QPushButton;

namespace veskora {

struct StyleTokens;

// The theme colour of a report tone (also the close dialog's live difference).
VESKORA_APP_EXPORT QColor zReportToneColor(ZReportDocument::Tone tone, const StyleTokens& tokens);

// The on-screen Z-report of one shift, with its print button. Printing goes through the system
// print dialog; a failure there is told in a red notice and the dialog stays open.
class VESKORA_APP_EXPORT ZReportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ZReportDialog(const CashierShift& shift, QWidget* parent = nullptr);

    const CashierShift& shift() const { return _shift; }
    QPushButton* printButton() const { return _print; }
    // The shown "label: value" lines, in order (headings as their text alone).
    QStringList lineTexts() const;
    bool isPrinting() const { return _isPrinting; }

    // Builds the A4 document and hands it to the print dialog; completes when that has finished.
    QCoro::Task<> printZReportPdf();

Q_SIGNALS:
    void printFinished(bool ok);

private:
    CashierShift _shift;
    QPushButton* _print;
    QStringList _lines;
    bool _isPrinting = false;
};

} // namespace veskora
