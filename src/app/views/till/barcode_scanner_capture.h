#pragma once

#include "app_export.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QTimer;
class QWidget;

namespace veskora {

// Tells a barcode scanner (a keyboard that types a code in a fast burst and then Enter) from a
// person typing. One application-wide event filter watches every key press before its target
// does; characters are only watched, and an Enter that ends a scan is consumed and turned into
// the scanned code. While a dialog lies over the till, a scan goes to no field at all: the field
// gets back the text it had before the burst and the Enter is consumed, so a code can never become
// a discount or a payment. Qt shows one key press to several receivers (the window, the focused
// widget, its parents), so each press is acted on once.
class VESKORA_APP_EXPORT BarcodeScannerCapture : public QObject {
    Q_OBJECT
public:
    static constexpr int fastGapMs = 55;    // a key this soon after the last counts as fast
    static constexpr int burstGapMs = 120;  // a longer gap starts a new burst
    static constexpr int clearAfterMs = 220; // the burst is forgotten this long after its last key

    explicit BarcodeScannerCapture(QObject* parent = nullptr);
    ~BarcodeScannerCapture() override;

    // Whether scans are taken now (the till is shown and nothing covers it).
    std::function<bool()> isActive;
    // Whether some product's trimmed lower-case barcode equals the lower-cased code.
    std::function<bool(const QString& code)> isKnownBarcode;
    // A finished scan, trimmed.
    std::function<void(const QString& code)> onScan;
    // The dialog or sheet over the till while the till is the page shown, else null.
    std::function<QWidget*()> coveringDialog;
    // A scan that arrived while that dialog was open; nothing was typed or applied.
    std::function<void(QWidget* dialog)> onCoveredScan;

    void install();
    void uninstall();

    // The decision for one key press: true when it is consumed.
    bool handleKey(QKeyEvent* event);

    const QString& buffer() const { return _scanBuffer; }
    int fastKeyCount() const { return _fastKeyCount; }
    QTimer* scanClearTimer() const { return _scanClearTimer; }

    // The text field holding the keyboard focus (a line edit, or the one inside a spin box or an
    // editable combo box), or null.
    static QLineEdit* focusedEditableText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool _endScan(QWidget* covering);
    void _clearBuffer();
    void _restoreBurstField();

    QString _scanBuffer;
    std::optional<qint64> _lastScanKeyAt;
    int _fastKeyCount = 0;
    QTimer* _scanClearTimer;
    bool _installed = false;
    // The focused field as it was when the burst began, to undo the burst over a dialog.
    QPointer<QLineEdit> _burstField;
    QString _burstFieldText;
    int _burstFieldCursor = 0;

    // The key press seen last, to recognise it when Qt shows it to the next receiver.
    const void* _lastEvent = nullptr;
    quint64 _lastTimestamp = 0;
    int _lastKey = 0;
    QPointer<QObject> _lastReceiver;
    bool _lastDecision = false;
};

} // namespace veskora
