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

QCoro::Task<bool> QzPlatformBridge::printPdfBytes(QByteArray pdf, QString printerName) {
    // Logged here and thrown on with the same message, so every caller sees one kind of failure.
    QString failure;
    try {
        engine::PdfPrinting* printing = engine::Platform::pdfPrinting();
        if (!printing)
            throw std::runtime_error("No print service is available.");
        const QList<engine::PrinterInfo> printers = printing->listPrinters();
        const QString wanted = printerName.toLower();
        auto it = std::find_if(printers.begin(), printers.end(), [&](const engine::PrinterInfo& p) {
            return p.name.toLower() == wanted || p.url == printerName;
        });
        if (it == printers.end())
            throw std::runtime_error(
                QStringLiteral("Printer \"%1\" is not available.").arg(printerName).toStdString());
        const bool printed = co_await printing->directPrintPdf(*it, pdf, jobName);
        co_return printed;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    qDebug().noquote() << QStringLiteral("Native direct printing error: ") + failure;
    throw std::runtime_error(failure.toStdString());
}

} // namespace veskora
