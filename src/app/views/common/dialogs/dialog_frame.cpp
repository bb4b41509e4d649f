/*
 * Gives dialogs a frameless rounded look and dims the window behind them. An application-wide
 * filter catches each top-level dialog as it is polished and hands it to frameDialog(), which
 * marks it and attaches a DialogFrame as its child. From then on that object reacts to the
 * dialog's own events: it fits the size and adds a DialogBackdrop on show, renews the mask on
 * resize and draws the border after painting. The backdrop is a child of the window, is found
 * again through a property on the dialog, and removes itself when the dialog hides or is
 * destroyed.
 */
#include "views/common/dialogs/dialog_frame.h"

#include "config/style_tokens.h"
#include "views/common/look/chip_look.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScreen>

namespace veskora {

namespace {

constexpr char framedProperty[] = "kitDialogFramed";
constexpr char backdropProperty[] = "kitDialogBackdrop";

// A mask works in whole pixels, so the curve is flattened to an integer polygon first.
QRegion roundedRegion(const QSize& size) {
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), dialogframe::radius, dialogframe::radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

// Keeps one dialog's frame: its rounded outline, its border, its size within its window and its
// backdrop while shown.
class DialogFrame : public QObject {
public:
    explicit DialogFrame(QDialog* dialog) : QObject(dialog), _dialog(dialog) { dialog->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != _dialog)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            _fitInWindow();
            _showBackdrop();
            break;
        case QEvent::Resize:
            _dialog->setMask(roundedRegion(static_cast<QResizeEvent*>(event)->size()));
            break;
        case QEvent::Paint: {
            // The dialog paints itself first; the border goes over its edge.
            static_cast<QObject*>(_dialog)->event(event);
            QPainter p(_dialog);
            p.setRenderHint(QPainter::Antialiasing);
            const StyleTokens t = StyleTokens::forWidget(_dialog);
            p.setPen(QPen(t.border, 1));
            p.setBrush(Qt::NoBrush);
            // The half-pixel inset keeps a pen 1 wide inside the dialog's outermost pixels;
            // centred on the edge itself, half of it would be cut off. The radius shrinks by the
            // same half.
            const QRectF edge = QRectF(_dialog->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            p.drawRoundedRect(edge, dialogframe::radius - 0.5, dialogframe::radius - 0.5);
            // The dialog has painted already, so the event must not reach it a second time.
            return true;
        }
        default:
            break;
        }
        return false;
    }

private:
    QWidget* _host() const {
        QWidget* parent = _dialog->parentWidget();
        return parent ? parent->window() : nullptr;
    }

    void _fitInWindow() {
        QWidget* host = _host();
        if (!host)
            return;
        // A window of 800 by 600 leaves room for 768 by 568.
        const QSize room = host->size() - QSize(2 * dialogframe::windowMargin, 2 * dialogframe::windowMargin);
        if (room.width() <= 0 || room.height() <= 0)
            return;
        // In that room a dialog of 900 by 400 becomes 768 by 400. The minimum size is applied
        // last, so it wins even where it exceeds the room.
        const QSize fitted = _dialog->size().boundedTo(room).expandedTo(_dialog->minimumSize());
        if (fitted == _dialog->size())
            return;
        _dialog->resize(fitted);
        // Centred over its window again at its new size.
        const QPoint centre = host->mapToGlobal(host->rect().center());
        _dialog->move(centre - QPoint(_dialog->width() / 2, _dialog->height() / 2));
    }

    void _showBackdrop() {
        QWidget* host = _host();
        // A dialog that already has a backdrop gets no second one, which would dim the window
        // twice.
        if (!host || !host->isVisible() || DialogBackdrop::of(_dialog))
            return;
        auto* backdrop = new DialogBackdrop(_dialog, host);
        backdrop->show();
        backdrop->raise();
    }

    QDialog* _dialog;
};

class DialogFrameInstaller : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Polish arrives before a widget is first shown, in time to change window flags. Dialogs
        // embedded in another widget are not windows and stay unframed.
        if (event->type() == QEvent::Polish)
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow())
                frameDialog(dialog);
        return false;
    }
};

} // namespace

QColor dialogframe::shadowColour(bool dark) {
    return QColor(0, 0, 0, dark ? 153 : 38);
}

void frameDialog(QDialog* dialog) {
    // The property marks a framed dialog, so a repeated call adds no second filter.
    if (!dialog || dialog->property(framedProperty).toBool())
        return;
    dialog->setProperty(framedProperty, true);
    // Changing window flags hides a widget that is already visible, hence the framing before the
    // first show.
    if (!(dialog->windowFlags() & Qt::FramelessWindowHint))
        dialog->setWindowFlag(Qt::FramelessWindowHint, true);
    new DialogFrame(dialog);
    dialog->setMask(roundedRegion(dialog->size()));
}

void installDialogFrames() {
    static QPointer<DialogFrameInstaller> installer;
    // The pointer clears itself when the application object deletes the installer, so a later
    // application gets its own.
    if (installer || !qApp)
        return;
    installer = new DialogFrameInstaller(qApp);
    qApp->installEventFilter(installer);
}

DialogBackdrop::DialogBackdrop(QDialog* dialog, QWidget* window)
    : QWidget(window), _dialog(dialog), _dialogObject(dialog) {
    setObjectName(QStringLiteral("dialogBackdrop"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    // of() looks the backdrop up through this property.
    dialog->setProperty(backdropProperty, QVariant::fromValue<QObject*>(this));
    dialog->installEventFilter(this);
    window->installEventFilter(this);
    // Covers a dialog destroyed without a Hide event having come through the filter.
    connect(dialog, &QObject::destroyed, this, &QObject::deleteLater);
}

QDialog* DialogBackdrop::dialog() const {
    return _dialog.data();
}

DialogBackdrop* DialogBackdrop::of(const QDialog* dialog) {
    return dialog ? qobject_cast<DialogBackdrop*>(dialog->property(backdropProperty).value<QObject*>()) : nullptr;
}

bool DialogBackdrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    } else if (watched == parentWidget() && event->type() == QEvent::ChildAdded) {
        raise(); // stays over what the window gains while the dialog is open
    } else if (watched == _dialogObject) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            update();
            break;
        case QEvent::Hide:
            // Cleared at once because deleteLater() only takes effect later; a dialog shown again
            // before then gets a new backdrop instead of the dying one.
            watched->setProperty(backdropProperty, QVariant());
            hide();
            deleteLater();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DialogBackdrop::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const StyleTokens t = StyleTokens::forWidget(this);
    p.fillRect(rect(), t.scrim);
    if (_dialog && _dialog->isVisible()) {
        // The dialog is a window of its own, so its place is carried over through global
        // coordinates.
        const QRect at(mapFromGlobal(_dialog->mapToGlobal(QPoint(0, 0))), _dialog->size());
        paintSoftShadow(p, QRectF(at), dialogframe::radius, dialogframe::shadowColour(t.dark), 8, 24);
    }
}

} // namespace veskora
