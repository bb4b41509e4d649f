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

namespace veskora {

// Tells a barcode scanner (a keyboard that types a code in a fast burst and then Enter) from a
// person typing. One application-wide event filter watches every key press before its target
// does; characters are only watched, and an Enter that ends a scan is consumed and turned into
// the scanned code. Qt shows one key press to several receivers (the window, the focused widget,
// its parents), so each press is acted on once.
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
    bool _endScan();
    void _clearBuffer();

    QString _scanBuffer;
    std::optional<qint64> _lastScanKeyAt;
    int _fastKeyCount = 0;
    QTimer* _scanClearTimer;
    bool _installed = false;

    // The key press seen last, to recognise it when Qt shows it to the next receiver.
    const void* _lastEvent = nullptr;
    quint64 _lastTimestamp = 0;
    int _lastKey = 0;
    QPointer<QObject> _lastReceiver;
    bool _lastDecision = false;
};

} // namespace veskora
