#pragma once

#include "app_export.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

namespace veskora {

// What a silent print came to: whether the printer took the job, and which printer it went to.
struct DirectPrintOutcome {
    bool printed = false;
    QString printer;
};

// The platform half of receipt printing: it asks the platform's print service afresh on every
// call and keeps nothing itself.
class VESKORA_APP_EXPORT QzPlatformBridge {
public:
    // The print service needs no connection on the desktop.
    QCoro::Task<bool> connect();
    // The names of the system's printers in their order, each once, no empty names. Never throws.
    QCoro::Task<QStringList> getPrinters();
    // Prints the document silently on the printer named (or addressed) by `printerName`; when that
    // printer is no longer listed, on the first listed one.
    QCoro::Task<DirectPrintOutcome> printPdfBytes(QByteArray pdf, QString printerName);

    static const QString jobName; // "Thermal_Receipt"
};

} // namespace veskora
