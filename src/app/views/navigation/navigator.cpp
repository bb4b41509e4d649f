#include "navigator.h"

#include "views/common/dialogs/dialog_frame.h"
#include "views/common/look/modal_guard.h"
#include "views/navigation/after_next_frame.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QVariantAnimation>

namespace veskora {

namespace {
std::chrono::milliseconds g_fadeDuration{400};

// A picture of the page being replaced, over the new page, more transparent at every frame.
//
// The cover is opaque: it draws a picture of the new page under the old one itself, so Qt does
// not paint the page beneath it at all. Each frame of the fade then costs two pictures drawn, where
// a translucent cover over the live page made every frame a whole window's paint (10 ms and more
// on the till, which made the steps building the main screen miss their frames). The new page's
// picture is drawn again where a part of it shows, hides, moves, resizes or changes its style,
// font, palette or enabled state (the steps of its building, a catalogue in place of the loading
// grid); what only repaints (a loader's shimmer, a text cursor) shows when the fade ends.
class FadeCover : public QWidget {
public:
    // A change reaches a page over several passes of the event loop (its layouts are activated
    // one level a pass); the picture is drawn again once they are done, not at each.
    static constexpr std::chrono::milliseconds retakeDelay{16};
    static constexpr qint64 freshTurnNs = 2'000'000;

    FadeCover(QPixmap picture, QWidget* parent) : QWidget(parent), _outgoing(std::move(picture)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
        _retake.setSingleShot(true);
        connect(&_retake, &QTimer::timeout, this, [this] {
            _stale = true;
            update();
        });
        _clock.start();
    }
    ~FadeCover() override {
        if (_page)
            qApp->removeEventFilter(this);
    }
    // The page fading in, from now on drawn from its picture.
    void fadeOnto(QWidget* page) {
        if (!page || _page)
            return;
        _page = page;
        qApp->installEventFilter(this);
        if (auto* dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { _awakeAt = _clock.nsecsElapsed(); });
        // From the next turn on, band by band, while the page is only just made and so cheap to
        // draw (the main screen builds its parts in the frames after).
        _changed = page->rect();
        _retake.start(0);
    }
    void setOpacity(qreal opacity) {
        _opacity = opacity;
        update();
    }
    // The fade over, the new page itself takes the window's place band by band from the top,
    // one band a frame: at once, the whole page would be drawn in one.
    void withdraw() {
        if (_withdrawing)
            return;
        if (!_whole || !parentWidget()) {
            hide();
            deleteLater();
            return;
        }
        _withdrawing = true;
        _page = nullptr;
        qApp->removeEventFilter(this);
        _withdrawStep();
    }
    bool isWithdrawing() const { return _withdrawing; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        switch (type) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::EnabledChange:
        case QEvent::ZOrderChange:
            break;
        default:
            return false;
        }
        // (The picture's own taking sends the page what it has pending.)
        if (_taking || !_page || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != _page && !_page->isAncestorOf(widget))
            return false;
        // Where the widget is and, moved or resized, where it was.
        const QRect now = widget->rect();
        QRect before;
        if (type == QEvent::Move)
            before = QRect(static_cast<QMoveEvent*>(event)->oldPos() - widget->pos(), widget->size());
        else if (type == QEvent::Resize)
            before = QRect(QPoint(), static_cast<QResizeEvent*>(event)->oldSize());
        const QPoint at = widget == _page ? QPoint() : widget->mapTo(_page, QPoint());
        _changed += now.translated(at);
        if (before.isValid())
            _changed += before.translated(at);
        if (!_retake.isActive())
            // Not in the turn of the event loop that changed the page: that work and the page's
            // drawing would add up in one frame.
            _retake.start(retakeDelay);
        return false;
    }
    void paintEvent(QPaintEvent* event) override {
        if (_stale) {
            // In a turn of the event loop that has done nothing much yet, else in the next one:
            // the picture's cost and other work (a step building the page, an answer taken in)
            // would add up in one frame. Not put off for ever on a thread that is never idle.
            if (_clock.nsecsElapsed() - _awakeAt < freshTurnNs || ++_putOff > 3) {
                _takeIncoming();
                _putOff = 0;
            } else {
                _stale = false;
                _retake.start(0);
            }
        }
        QPainter p(this);
        if (_withdrawing) {
            p.drawPixmap(0, -_top, _incoming);
            return;
        }
        const bool incoming = _whole && _opacity < 1.0;
        const QSizeF covered = incoming ? _incoming.deviceIndependentSize() : _outgoing.deviceIndependentSize();
        if (covered.width() < width() || covered.height() < height())
            p.fillRect(event->rect(), palette().window());
        if (incoming)
            p.drawPixmap(0, 0, _incoming);
        else if (!_outgoing.isNull()) {
            // Until the new page's first picture is taken, the old one stays whole.
            p.drawPixmap(0, 0, _outgoing);
            return;
        }
        p.setOpacity(_opacity);
        p.drawPixmap(0, 0, _outgoing);
    }

private:
    // The page's picture, anew where it changed: a band of an eighth of the page a turn of the
    // event loop, so no turn draws a whole page (10 ms and more for the till).
    void _takeIncoming() {
        _stale = false;
        if (!_page)
            return;
        _taking = true;
        const qreal ratio = _page->devicePixelRatioF();
        const QSize size = (QSizeF(_page->size()) * ratio).toSize();
        if (_incoming.isNull() || _incoming.size() != size || _incoming.devicePixelRatio() != ratio) {
            // Opaque, its bands filled by the page's background as they are drawn: drawn and
            // blended faster than one with an alpha channel, which a grab gives of a page
            // without a background of its own.
            _incoming = QPixmap(size);
            _incoming.setDevicePixelRatio(ratio);
            _changed = _page->rect();
            _whole = false;
        }
        const QRegion todo = _changed & _page->rect();
        if (!todo.isEmpty()) {
            const QRect box = todo.boundingRect();
            const QRect band(box.left(), box.top(), box.width(), std::max(1, _page->height() / 8));
            const QRegion now = todo & band;
            _page->render(&_incoming, now.boundingRect().topLeft(), now);
            _changed = todo - band;
        } else {
            _changed = QRegion();
        }
        _taking = false;
        if (_changed.isEmpty())
            _whole = true;
        else
            _retake.start(0);
    }
    void _withdrawStep() {
        QWidget* host = parentWidget();
        _top += std::max(1, host->height() / 4);
        if (_top >= host->height()) {
            hide();
            deleteLater();
            return;
        }
        setGeometry(0, _top, host->width(), host->height() - _top);
        // After the band's drawing: steps a turn apart would often all come before the window's
        // next drawing and so be drawn together.
        afterNextFrame(this, this, [this] { _withdrawStep(); });
    }

    QPixmap _outgoing;
    QPixmap _incoming;
    QPointer<QWidget> _page;
    QTimer _retake;
    qreal _opacity = 1.0;
    QRegion _changed;
    QElapsedTimer _clock;
    qint64 _awakeAt = 0;
    int _putOff = 0;
    int _top = 0;
    bool _taking = false;
    bool _stale = false;
    bool _whole = false;
    bool _withdrawing = false;
};

} // namespace

Navigator::Navigator(AppContext* context, QWidget* parent) : QWidget(parent), _context(context) {
    setObjectName(QStringLiteral("navigator"));
    // Before any page exists, so every button's accessible interface waits behind a dialog.
    installModalGuard();
    // Every dialog opened over the pages wears the kit's frame and dims the window behind it.
    installDialogFrames();
}

Navigator::~Navigator() = default;

void Navigator::setFadeDuration(std::chrono::milliseconds duration) {
    g_fadeDuration = duration;
}
std::chrono::milliseconds Navigator::fadeDuration() {
    return g_fadeDuration;
}

QWidget* Navigator::_shownPage() const {
    QWidget* shown = nullptr;
    for (const QPointer<QWidget>& page : _pages) {
        if (page && page->isVisible())
            shown = page.data();
    }
    return shown;
}

QWidget* Navigator::_putUpCover(QWidget* outgoing) {
    auto* cover = new FadeCover(outgoing->grab(), this);
    cover->setGeometry(rect());
    cover->show();
    cover->raise();
    _raiseOverlays();
    return cover;
}

void Navigator::replaceAll(QWidget* page, bool fade) {
    if (!page)
        return;
    ++_replacements; // a main screen still to be made is not wanted any more
    _prune();
    // What the window shows now, to fade from.
    QWidget* outgoing = _shownPage();
    // A picture of it may be up already (see showMainScreen).
    QWidget* cover = _readyCover.data();
    _readyCover = nullptr;
    // A fade still running ends here: the page it brought in is the one to fade from.
    if (_fadeCover && _fadeCover != cover) {
        _fadeCover->hide();
        _fadeCover->deleteLater();
    }
    if (page->parentWidget() != this)
        page->setParent(this);
    page->setGeometry(rect());
    page->show();
    page->raise();
    _raiseOverlays();
    _pages.append(page);
    for (const QPointer<QWidget>& old : std::as_const(_pages)) {
        if (old && old != page)
            old->setEnabled(false); // a page being replaced takes no more input
    }
    Q_EMIT pageChanged(page);

    if (!fade || g_fadeDuration.count() <= 0 || (!outgoing && !cover)) {
        if (cover) {
            cover->hide();
            cover->deleteLater();
        }
        _dropPagesBelowCurrent();
        return;
    }
    // The new page fades in over a picture of the old one, taken once: the page itself paints
    // as it would without the fade (an opacity effect on it would draw the whole page again into
    // a picture on every frame of the fade).
    if (!cover)
        cover = _putUpCover(outgoing);
    for (const QPointer<QWidget>& old : std::as_const(_pages)) {
        if (old && old != page)
            old->hide();
    }
    cover->raise();
    _raiseOverlays();
    _fadeCover = cover;
    static_cast<FadeCover*>(cover)->fadeOnto(page);
    auto* fadeIn = new QVariantAnimation(cover);
    fadeIn->setDuration(int(g_fadeDuration.count()));
    fadeIn->setStartValue(1.0);
    fadeIn->setEndValue(0.0);
    connect(fadeIn, &QVariantAnimation::valueChanged, cover,
            [cover](const QVariant& value) { static_cast<FadeCover*>(cover)->setOpacity(value.toReal()); });
    QPointer<QWidget> faded(page);
    connect(fadeIn, &QVariantAnimation::finished, this, [this, faded, cover] {
        static_cast<FadeCover*>(cover)->withdraw();
        if (faded && isCurrent(faded))
            _dropPagesBelowCurrent();
    });
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
}

void Navigator::_raiseOverlays() {
    for (const QPointer<QWidget>& overlay : std::as_const(_overlays)) {
        if (overlay)
            overlay->raise();
    }
}

void Navigator::showLogin() {
    if (loginScreenFactory)
        replaceAll(loginScreenFactory());
}

// Signed in, the picture of the page being left goes up in this frame and the main screen is made
// under it in the next one, so the two costs do not add up in one frame.
void Navigator::showMainScreen(SidebarDestination initialDestination) {
    if (!mainScreenFactory)
        return;
    QWidget* shown = _shownPage();
    if (g_fadeDuration.count() <= 0 || !shown || !isVisible()) {
        replaceAll(mainScreenFactory(initialDestination));
        return;
    }
    if (!_readyCover)
        _readyCover = _putUpCover(shown);
    const quint64 replacement = ++_replacements;
    QTimer::singleShot(std::chrono::milliseconds(1), Qt::PreciseTimer, this,
                       [this, replacement, initialDestination] {
                           // Another page took the window meanwhile (the login screen after an ended
                           // session).
                           if (replacement != _replacements || !mainScreenFactory)
                               return;
                           replaceAll(mainScreenFactory(initialDestination));
                       });
}

int Navigator::pageCount() const {
    int n = 0;
    for (const QPointer<QWidget>& page : _pages)
        n += page ? 1 : 0;
    return n;
}

void Navigator::openDialog(QDialog* dialog) {
    if (!dialog)
        return;
    _prune();
    if (!dialog->parentWidget())
        dialog->setParent(window(), dialog->windowFlags() | Qt::Dialog);
    _overlays.append(dialog);
    connect(dialog, &QDialog::finished, this, [this] { _prune(); });
    dialog->open();
}

void Navigator::openOverlay(QWidget* overlay) {
    if (!overlay)
        return;
    _prune();
    overlay->setParent(this);
    overlay->setGeometry(rect());
    overlay->show();
    overlay->raise();
    _overlays.append(overlay);
}

QList<QWidget*> Navigator::openOverlays() const {
    QList<QWidget*> open;
    for (const QPointer<QWidget>& overlay : _overlays) {
        if (overlay && overlay->isVisible())
            open.append(overlay);
    }
    return open;
}

void Navigator::closeAllOverlays() {
    const QList<QPointer<QWidget>> overlays = _overlays;
    _overlays.clear();
    for (const QPointer<QWidget>& overlay : overlays) {
        if (!overlay)
            continue;
        if (auto* dialog = qobject_cast<QDialog*>(overlay.data()))
            dialog->reject(); // whoever awaits it resumes now, while it still exists
        if (overlay) {
            overlay->hide();
            overlay->deleteLater();
        }
    }
    // Dialogs a page opened on its own, outside the navigator, must not outlive the session either.
    const QList<QDialog*> strays = window()->findChildren<QDialog*>();
    for (QDialog* dialog : strays) {
        QPointer<QDialog> guard(dialog);
        if (!guard || !guard->isVisible())
            continue;
        guard->reject();
        if (guard) {
            guard->hide();
            guard->deleteLater();
        }
    }
}

void Navigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (const QPointer<QWidget>& page : std::as_const(_pages)) {
        if (page)
            page->setGeometry(rect());
    }
    for (const QPointer<QWidget>& overlay : std::as_const(_overlays)) {
        if (overlay && !qobject_cast<QDialog*>(overlay.data()))
            overlay->setGeometry(rect());
    }
    if (_fadeCover) {
        if (static_cast<FadeCover*>(_fadeCover.data())->isWithdrawing()) {
            _fadeCover->hide();
            _fadeCover->deleteLater();
        } else {
            _fadeCover->setGeometry(rect());
        }
    }
    if (_readyCover)
        _readyCover->setGeometry(rect());
}

void Navigator::_prune() {
    _pages.removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
    _overlays.removeIf([](const QPointer<QWidget>& o) {
        if (o.isNull())
            return true;
        auto* dialog = qobject_cast<QDialog*>(o.data());
        return dialog && !dialog->isVisible();
    });
}

void Navigator::_dropPagesBelowCurrent() {
    _prune();
    while (_pages.size() > 1) {
        QPointer<QWidget> old = _pages.takeFirst();
        if (old) {
            old->hide();
            old->deleteLater();
        }
    }
}

} // namespace veskora
