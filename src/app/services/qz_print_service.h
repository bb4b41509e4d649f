#pragma once

#include "app_export.h"
#include "services/qz_print_service_stub.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

namespace veskora {

// The receipt printer of this till: which printer receives silent prints, whether saved bills are
// printed silently at all, and the printing itself. One instance for the whole run; the choices
// live in the preference store so that they survive restarts.
class VESKORA_APP_EXPORT QzPrintService {
public:
    static QzPrintService& instance();

    // Reads both choices from the preference store; logs and keeps going on failure.
    QCoro::Task<> init();
    QCoro::Task<bool> connect();
    // Prints silently on the chosen printer, or on the first listed one when the chosen printer is
    // gone, and answers the name of the printer that took the job. Throws when none is chosen or
    // the printer does not take the job, so a return always means printed.
    QCoro::Task<QString> printPdfBytes(QByteArray pdf);

    QCoro::Task<> setSelectedPrinter(std::optional<QString> name);
    QCoro::Task<> setDirectPrintEnabled(bool enabled);
    // Refreshes the printer list; picks the first printer when none (or an unlisted one) is chosen.
    QCoro::Task<QStringList> fetchPrinters();

    bool isConnected() const { return _isConnected; }
    std::optional<QString> selectedPrinter() const { return _selectedPrinter; }
    bool directPrintEnabled() const { return _directPrintEnabled; }
    QStringList availablePrinters() const { return _availablePrinters; }

    static const QString preferredPrinterKey;   // "qz_preferred_printer"
    static const QString directPrintEnabledKey; // "qz_direct_print_enabled"

private:
    QzPrintService() = default;

    QzPlatformBridge _bridge;
    bool _isConnected = false;
    std::optional<QString> _selectedPrinter;
    bool _directPrintEnabled = true;
    QStringList _availablePrinters;
};

} // namespace veskora
