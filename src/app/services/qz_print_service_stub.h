#pragma once

#include "app_export.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

namespace veskora {

// The platform half of receipt printing: it asks the platform's print service afresh on every
// call and keeps nothing itself.
class VESKORA_APP_EXPORT QzPlatformBridge {
public:
    // The print service needs no connection on the desktop.
    QCoro::Task<bool> connect();
    // The names of the system's printers in their order, each once, no empty names. Never throws.
    QCoro::Task<QStringList> getPrinters();
    // Prints the document silently on the printer named (or addressed) by `printerName`. Throws when
    // that printer is not listed: a receipt never goes to a printer nobody chose.
    QCoro::Task<bool> printPdfBytes(QByteArray pdf, QString printerName);

    static const QString jobName; // "Thermal_Receipt"
};

} // namespace veskora
