#pragma once

// Bills and a print service that can fail, shared by the printing tests; PDF reading is in
// pdf_text.h.

#include "fake_platform.h"
#include "pdf_text.h"
#include "models/bill.h"
#include "models/store_settings.h"
#include "platform.h"

#include <QCoro/QCoroTimer>
#include <QStringList>
#include <chrono>
#include <stdexcept>

namespace veskora::test {

inline BillItem line(QString name, int qty, double price, double total,
                     QString discountType = QStringLiteral("fixed"), double discountValue = 0,
                     double discountAmount = 0, bool cancelled = false) {
    BillItem i;
    i.productName = std::move(name);
    i.quantity = qty;
    i.priceUsed = price;
    i.totalPrice = total;
    i.discountType = std::move(discountType);
    i.discountValue = discountValue;
    i.discountAmount = discountAmount;
    i.isCancelled = cancelled;
    return i;
}

// A walk-in cash sale of two lines without its own store header.
inline Bill walkInBill() {
    Bill b;
    b.id = 7;
    b.billNumber = QStringLiteral("INV-0007");
    b.customerName = QStringLiteral("Walk-in Customer");
    b.customerPhone = QStringLiteral("0000000000");
    b.subtotal = 230;
    b.gstAmount = 0;
    b.totalAmount = 230;
    b.createdAt = QDateTime(QDate(2026, 12, 26), QTime(19, 42, 5), Qt::UTC);
    b.items = {line(QStringLiteral("Masala Chai"), 2, 40, 80),
               line(QStringLiteral("Veg Sandwich"), 1, 150, 150)};
    return b;
}

inline StoreSettings shopSettings() {
    StoreSettings s;
    s.storeName = QStringLiteral("Sunrise Cafe");
    s.storeDescription = QStringLiteral("Fresh every morning");
    s.gstNumber = QStringLiteral("29ABCDE1234F1Z5");
    s.gstType = QStringLiteral("excluded");
    return s;
}

// The fake print service, able to throw from each call and to take its time.
class FailingPdfPrinting : public FakePdfPrinting {
public:
    bool throwDirect = false;
    bool throwDialog = false;
    bool throwShare = false;
    bool throwOther = false; // the dialog throws something that is no std::exception
    int delayMs = 0;

    QCoro::Task<bool> layoutPdf(QString jobName, engine::PdfLayoutCallback onLayout,
                                QWidget* parent) override {
        co_await pause();
        if (throwDialog)
            throw std::runtime_error("print dialog unavailable");
        if (throwOther)
            throw 42;
        co_return co_await FakePdfPrinting::layoutPdf(jobName, onLayout, parent);
    }
    QCoro::Task<bool> directPrintPdf(engine::PrinterInfo printer, QByteArray pdf, QString jobName) override {
        co_await pause();
        if (throwDirect)
            throw std::runtime_error("printer jammed");
        co_return co_await FakePdfPrinting::directPrintPdf(printer, pdf, jobName);
    }
    QCoro::Task<bool> sharePdf(QByteArray pdf, QString fileName, QWidget* parent) override {
        co_await pause();
        if (throwShare)
            throw std::runtime_error("nothing to share with");
        co_return co_await FakePdfPrinting::sharePdf(pdf, fileName, parent);
    }

private:
    QCoro::Task<> pause() {
        if (delayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
    }
};

// A closed shift whose every figure differs from the others (card and UPI sales too), as the
// service sends it, and the lines its printed Z-report reads, worked out by hand.
inline const QByteArray kClosedShiftJson =
    R"({"id":42,"status":"closed","closed_at":"2025-03-03T15:35:00Z","closed_by_name":"Admin",
        "cash_sales":3000,"card_sales":1250,"upi_sales":875.5,"total_sales":5125.5,"total_returns":120,
        "total_expenses":300,"total_cash_in":500,"total_cash_out":200,"expected_cash":2880,
        "actual_cash":2854.5,"cash_difference":-25.5})";
inline QStringList closedShiftReportLines() {
    return {QStringLiteral("DAY-END Z-REPORT (CLOSING #42)"),
            QStringLiteral("Status: CLOSED"),
            QStringLiteral("Closed: 03 Mar 2025, 09:05 PM (Admin)"),
            QStringLiteral("Sales Breakdown"),
            QStringLiteral("Cash Sales INR 3000.00"),
            QStringLiteral("Card Sales INR 1250.00"),
            QStringLiteral("UPI Sales INR 875.50"),
            QStringLiteral("Total Sales INR 5125.50"),
            QStringLiteral("Deductions & Drawer Movements"),
            QStringLiteral("Total Returns INR 120.00"),
            QStringLiteral("Total Expenses INR 300.00"),
            QStringLiteral("Drawer Cash In +INR 500.00"),
            QStringLiteral("Drawer Cash Out -INR 200.00"),
            QStringLiteral("Cash Reconciliation"),
            QStringLiteral("Expected Cash INR 2880.00"),
            QStringLiteral("Actual Counted Cash INR 2854.50"),
            QStringLiteral("Short / Over Difference INR -25.50")};
}

// FakePlatform with the failing print service in place of the plain fake.
struct PrintingPlatform : FakePlatform {
    PrintingPlatform() {
        pdfPrinting = printing;
        engine::Platform::install(std::shared_ptr<engine::PdfPrinting>(printing));
    }
    std::shared_ptr<FailingPdfPrinting> printing = std::make_shared<FailingPdfPrinting>();

    void addPrinter(const QString& name, const QString& url = {}) {
        printing->printers.append(engine::PrinterInfo{url.isEmpty() ? name : url, name, false, true});
    }
};

} // namespace veskora::test
