#include "qz_print_service_stub.h"

#include "platform.h"

#include <QDebug>
#include <algorithm>
#include <stdexcept>

namespace veskora {

const QString QzPlatformBridge::jobName = QStringLiteral("Thermal_Receipt");

QCoro::Task<bool> QzPlatformBridge::connect() {
    co_return true;
}

QCoro::Task<QStringList> QzPlatformBridge::getPrinters() {
    QStringList names;
    try {
        engine::PdfPrinting* printing = engine::Platform::pdfPrinting();
        if (!printing)
            throw std::runtime_error("no print service is installed");
        for (const engine::PrinterInfo& p : printing->listPrinters())
            if (!p.name.isEmpty() && !names.contains(p.name))
                names.append(p.name);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Listing the printers failed: ") + QString::fromUtf8(e.what());
    }
    co_return names;
}

namespace {
// The printer a job for `wanted` goes to: the one of that name (in any letter case) or that
// address; else the first listed; with none listed, one described by `wanted` alone.
engine::PrinterInfo choosePrinter(const QList<engine::PrinterInfo>& printers, const QString& wanted) {
    const QString lowered = wanted.toLower();
    auto it = std::find_if(printers.begin(), printers.end(), [&](const engine::PrinterInfo& p) {
        return p.name.toLower() == lowered || p.url == wanted;
    });
    if (it != printers.end())
        return *it;
    // A chosen printer that was removed or renamed: the till keeps printing on the one left.
    if (!printers.isEmpty())
        return printers.first();
    return engine::PrinterInfo{wanted, wanted, false, true};
}
} // namespace

QCoro::Task<DirectPrintOutcome> QzPlatformBridge::printPdfBytes(QByteArray pdf, QString printerName) {
    // Logged here and thrown on with the same message, so every caller sees one kind of failure.
    QString failure;
    try {
        engine::PdfPrinting* printing = engine::Platform::pdfPrinting();
        if (!printing)
            throw std::runtime_error("No print service is available.");
        const engine::PrinterInfo chosen = choosePrinter(printing->listPrinters(), printerName);
        const bool printed = co_await printing->directPrintPdf(chosen, pdf, jobName);
        co_return DirectPrintOutcome{printed, chosen.name};
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    qDebug().noquote() << QStringLiteral("Native direct printing error: ") + failure;
    throw std::runtime_error(failure.toStdString());
}

} // namespace veskora
