#pragma once

// Bills and a print service that can fail, shared by the printing tests; PDF reading is in
// pdf_text.h.

#include "fake_platform.h"
#include "pdf_text.h"
#include "models/bill.h"
#include "models/store_settings.h"
#include "platform.h"

#include <QCoro/QCoroTimer>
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
