/*
 * Tells a barcode scanner's burst of keys from ordinary typing by the time between them. Once
 * installed on the application, eventFilter() hands each key press to handleKey(), which buffers
 * printable characters and counts the fast ones; Return or Enter then lets _endScan() judge the
 * buffer. Characters are never held back, so a recognised scan must be removed from the field it
 * was typed into. A long gap, the timer or Enter empties the buffer.
 */
#include "barcode_scanner_capture.h"

#include "utils/app_clock.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace veskora {

BarcodeScannerCapture::BarcodeScannerCapture(QObject* parent) : QObject(parent), _scanClearTimer(new QTimer(this)) {
    _scanClearTimer->setSingleShot(true);
    // Restarted by each buffered character, so it fires only after the keys have stopped.
    _scanClearTimer->setInterval(clearAfterMs);
    connect(_scanClearTimer, &QTimer::timeout, this, &BarcodeScannerCapture::_clearBuffer);
}

BarcodeScannerCapture::~BarcodeScannerCapture() {
    uninstall();
}

void BarcodeScannerCapture::install() {
    if (_installed || !qApp)
        return;
    qApp->installEventFilter(this);
    _installed = true;
}

void BarcodeScannerCapture::uninstall() {
    if (!_installed)
        return;
    // The application object may already be gone when the destructor calls this.
    if (qApp)
        qApp->removeEventFilter(this);
    _installed = false;
    _scanClearTimer->stop();
}

void BarcodeScannerCapture::_clearBuffer() {
    _scanBuffer.clear();
    _fastKeyCount = 0;
}

// Climbs from the focused widget to its window, and the first input widget met decides: a
// read-only field or a fixed combo box gives null.
QLineEdit* BarcodeScannerCapture::focusedEditableText() {
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            return edit->isReadOnly() ? nullptr : edit;
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return combo->isEditable() ? combo->lineEdit() : nullptr;
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            return spin->findChild<QLineEdit*>();
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool BarcodeScannerCapture::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The same press travelling on from a widget to one of its parents: decided already.
    if (key == _lastEvent && key->timestamp() == _lastTimestamp && key->key() == _lastKey && _lastReceiver &&
        _lastReceiver != watched) {
        // Qt offers an unaccepted key press to the parents in turn. Without this, one "4" typed
        // two levels deep could be buffered three times.
        auto* previous = qobject_cast<QWidget*>(_lastReceiver.data());
        auto* now = static_cast<QWidget*>(watched);
        if (previous && now->isAncestorOf(previous)) {
            _lastReceiver = watched;
            return _lastDecision;
        }
    }
    // The address alone is not enough, as a later event can reuse it; hence the timestamp and key
    // as well.
    _lastEvent = key;
    _lastTimestamp = key->timestamp();
    _lastKey = key->key();
    _lastReceiver = watched;
    _lastDecision = handleKey(key);
    return _lastDecision;
}

// Returns true only when Enter ends a scan. While the page is inactive, keys count only if a
// dialog covers it.
bool BarcodeScannerCapture::handleKey(QKeyEvent* event) {
    QWidget* covering = nullptr;
    if (!isActive || !isActive()) {
        covering = coveringDialog ? coveringDialog() : nullptr;
        if (!covering)
            return false;
    }
    if (event->type() != QEvent::KeyPress || event->isAutoRepeat())
        return false;
    // Shift is allowed, since capital letters need it.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
        return false;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return _endScan(covering);

    const QString text = event->text();
    if (text.isEmpty() || text.at(0).unicode() < 32)
        return false;
    const qint64 now = AppClock::nowMsecsSinceEpoch();
    if (_lastScanKeyAt) {
        // A gap between the two limits keeps the buffer but adds no fast key. After a pause, 13
        // quick digits count 12.
        const qint64 gap = now - *_lastScanKeyAt;
        if (gap > burstGapMs) {
            _scanBuffer.clear();
            _fastKeyCount = 0;
        } else if (gap <= fastGapMs) {
            ++_fastKeyCount;
        }
    }
    _lastScanKeyAt = now;
    // The filter runs before the field receives the key, so this is its content before the burst.
    if (_scanBuffer.isEmpty()) {
        _burstField = focusedEditableText();
        _burstFieldText = _burstField ? _burstField->text() : QString();
        _burstFieldCursor = _burstField ? _burstField->cursorPosition() : 0;
    }
    _scanBuffer += text;
    _scanClearTimer->start();
    return false; // characters still reach their field
}

void BarcodeScannerCapture::_restoreBurstField() {
    QLineEdit* field = _burstField.data();
    if (!field || field->text() == _burstFieldText)
        return;
    field->setText(_burstFieldText);
    field->setCursorPosition(_burstFieldCursor);
    // setText() does not emit textEdited, so it is sent by hand.
    Q_EMIT field->textEdited(_burstFieldText);
}

bool BarcodeScannerCapture::_endScan(QWidget* covering) {
    const QString code = _scanBuffer.trimmed();
    const int fastKeys = _fastKeyCount;
    // Cleared before any exit, so the next key starts afresh.
    _clearBuffer();
    _scanClearTimer->stop();
    if (code.size() < 3)
        return false;
    // A known code counts as a scan even when typed slowly.
    const bool known = isKnownBarcode && isKnownBarcode(code);
    QLineEdit* field = focusedEditableText();
    // Over a dialog every key may be meant for it (a list's type-ahead, a button), so only a burst
    // that is plainly a scan is kept from it.
    if ((field || covering) && fastKeys < 3 && !known)
        return false; // ordinary typing: Enter belongs to the field
    if (covering) {
        // The code is not passed to onScan here; the field is put back and the dialog reported.
        _restoreBurstField();
        if (onCoveredScan)
            onCoveredScan(covering);
        return true;
    }
    if (field) {
        const QString current = field->text();
        // Only a matching ending is cut: "milk8901" with code "8901" leaves "milk".
        if (current.size() >= code.size() && QStringView(current).sliced(current.size() - code.size()) == code) {
            const QString remaining = current.left(current.size() - code.size());
            field->setText(remaining);
            field->setCursorPosition(int(remaining.size()));
            // A field that reacts to typing only (textEdited) learns of the change too.
            Q_EMIT field->textEdited(remaining);
        }
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
    }
    // Called last, so the handler finds the field already restored.
    if (onScan)
        onScan(code);
    return true;
}

} // namespace veskora
