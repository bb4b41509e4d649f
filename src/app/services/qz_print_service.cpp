/*
 * Keeps the chosen printer, the direct-print switch and the last printer list in one shared
 * instance, and passes connecting, listing and printing to _bridge. Until init, setSelectedPrinter
 * or fetchPrinters has set a printer, printPdfBytes throws. Preference failures are logged and
 * swallowed, while print failures reach the caller as exceptions.
 */
#include "qz_print_service.h"

#include "platform.h"

#include <QDebug>
#include <stdexcept>

namespace veskora {

// Saved choices are found under these keys, so a changed key loses what has been stored.
const QString QzPrintService::preferredPrinterKey = QStringLiteral("qz_preferred_printer");
const QString QzPrintService::directPrintEnabledKey = QStringLiteral("qz_direct_print_enabled");

namespace {
engine::PreferenceStore& store() {
    // Looked up on each use and turned into an exception when null, which the callers catch and
    // log.
    engine::PreferenceStore* prefs = engine::Platform::preferences();
    if (!prefs)
        throw std::runtime_error("no preference store is installed");
    return *prefs;
}
} // namespace

QzPrintService& QzPrintService::instance() {
    static QzPrintService _instance;
    return _instance;
}

QCoro::Task<> QzPrintService::init() {
    try {
        engine::PreferenceStore& prefs = store();
        _selectedPrinter = prefs.getString(preferredPrinterKey);
        // A switch that was never saved counts as on.
        _directPrintEnabled = prefs.getBool(directPrintEnabledKey).value_or(true);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Error loading printer preferences: ") +
                                  QString::fromUtf8(e.what());
    }
    co_return;
}

QCoro::Task<bool> QzPrintService::connect() {
    _isConnected = co_await _bridge.connect();
    co_return _isConnected;
}

QCoro::Task<QString> QzPrintService::printPdfBytes(QByteArray pdf) {
    if (!_selectedPrinter || _selectedPrinter->isEmpty())
        throw std::runtime_error("No printer selected in Print Settings.");
    const bool connected = co_await connect();
    if (!connected)
        throw std::runtime_error("Could not connect to printer subsystem.");
    const QString wanted = *_selectedPrinter;
    const DirectPrintOutcome outcome = co_await _bridge.printPdfBytes(pdf, wanted);
    // A declined job is no print: the caller falls back or says so.
    if (!outcome.printed)
        throw std::runtime_error(
            QStringLiteral("Printer \"%1\" did not take the job.").arg(outcome.printer).toStdString());
    // This can differ from the chosen name, because the bridge turns to the first listed printer
    // when none matches. _selectedPrinter stays as it is.
    co_return outcome.printer;
}

QCoro::Task<> QzPrintService::setSelectedPrinter(std::optional<QString> name) {
    // Set before saving, so the choice holds for this run even when the store fails. Passing no
    // name removes the key.
    _selectedPrinter = name;
    try {
        const bool written =
            name ? store().setString(preferredPrinterKey, *name) : store().remove(preferredPrinterKey);
        if (!written)
            qDebug().noquote() << "Saving the receipt printer failed";
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Saving the receipt printer failed: ") +
                                  QString::fromUtf8(e.what());
    }
    co_return;
}

QCoro::Task<> QzPrintService::setDirectPrintEnabled(bool enabled) {
    _directPrintEnabled = enabled;
    try {
        if (!store().setBool(directPrintEnabledKey, enabled))
            qDebug().noquote() << "Saving the instant-print switch failed";
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Saving the instant-print switch failed: ") +
                                  QString::fromUtf8(e.what());
    }
    co_return;
}

QCoro::Task<QStringList> QzPrintService::fetchPrinters() {
    const bool connected = co_await connect();
    if (!connected)
        co_return QStringList();
    _availablePrinters = co_await _bridge.getPrinters();
    const bool chosenListed = _selectedPrinter && _availablePrinters.contains(*_selectedPrinter);
    // An empty list, which the bridge also returns when listing fails, leaves the choice alone.
    // Otherwise the first printer replaces an unlisted choice and is saved too.
    if (!chosenListed && !_availablePrinters.isEmpty())
        co_await setSelectedPrinter(_availablePrinters.first());
    // A copy: GCC 12 moves from a member named in co_return.
    const QStringList listed = _availablePrinters;
    co_return listed;
}

} // namespace veskora
