#pragma once

#include "app_export.h"
#include "models/bill.h"
#include "models/store_settings.h"
#include "utils/money_formatter.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace veskora {

class ModernButtonSpinner;
class NoticeBar;
class ReceiptRows;

// The on-screen receipt of a saved bill with the actions that follow a sale: print (silently to
// the chosen receipt printer, else through the system print dialog, else by sharing the PDF),
// start a new sale and, where the opener allows it, cancel the order. It never changes the bill.
// Open it with open(); it deletes itself when closed.
class VESKORA_APP_EXPORT ReceiptDialog : public QDialog {
    Q_OBJECT
public:
    ReceiptDialog(Bill bill, StoreSettings settings, std::function<void()> onNewSale,
                  std::function<void()> onCancelOrder = {}, QWidget* parent = nullptr);

    // The bytes of the bill's 80 mm receipt PDF; a failure to build it is thrown to the caller.
    static QCoro::Task<QByteArray> generateReceiptPdfBytes(Bill bill, StoreSettings settings);

    bool isPrinting() const { return _isPrinting; }
    // Says in the dialog that a save with printing printed nothing, and why (no printer chosen,
    // the chosen one not available or refusing the job), so the cashier can print from here.
    void showPrintProblem(const QString& reason);
    // Names the printer the receipt was printed on silently, so the cashier knows where it went.
    void showPrintedOn(const QString& printer);

    // Fits the dialog into the window it opens over before it shows.
    void setVisible(bool visible) override;

private:
    void build();
    void _fitToWindow();
    QWidget* _buildHeader();
    QWidget* _buildPaper();
    void _buildItemRow(ReceiptRows& rows, const BillItem& item);
    QWidget* _buildButtons();
    void _buildMetaRow(ReceiptRows& rows, const QString& label, const QString& value);
    void _buildTotalRow(ReceiptRows& rows, const QString& label, const QString& value);
    void _dashedDivider(ReceiptRows& rows);
    void _showPrinting();
    QCoro::Task<> _handlePrintPdf();

    Bill _bill;
    StoreSettings _settings;
    std::function<void()> _onNewSale;
    std::function<void()> _onCancelOrder;
    MoneyFormatter _money{2, QStringLiteral("en_IN")};
    bool _isPrinting = false;

    QScrollArea* _scroll = nullptr;
    QWidget* _printedOnRow = nullptr;
    QLabel* _printedOn = nullptr;
    QPushButton* _printButton = nullptr;
    ModernButtonSpinner* _printSpinner = nullptr;
    NoticeBar* _notice = nullptr;
};

} // namespace veskora
