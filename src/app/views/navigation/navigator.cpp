#include "navigator.h"

#include "views/common/dialogs/dialog_frame.h"
#include "views/common/look/modal_guard.h"

#include <QDialog>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QVariantAnimation>

namespace veskora {

namespace {
std::chrono::milliseconds g_fadeDuration{400};

// A picture of the page being replaced, over the new page, more transparent at every frame.
class FadeCover : public QWidget {
public:
    FadeCover(QPixmap picture, QWidget* parent) : QWidget(parent), _picture(std::move(picture)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    void setOpacity(qreal opacity) {
        _opacity = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setOpacity(_opacity);
        p.drawPixmap(0, 0, _picture);
    }

private:
    QPixmap _picture;
    qreal _opacity = 1.0;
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
    auto* fadeIn = new QVariantAnimation(cover);
    fadeIn->setDuration(int(g_fadeDuration.count()));
    fadeIn->setStartValue(1.0);
    fadeIn->setEndValue(0.0);
    connect(fadeIn, &QVariantAnimation::valueChanged, cover,
            [cover](const QVariant& value) { static_cast<FadeCover*>(cover)->setOpacity(value.toReal()); });
    QPointer<QWidget> faded(page);
    connect(fadeIn, &QVariantAnimation::finished, this, [this, faded, cover] {
        cover->hide();
        cover->deleteLater();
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
    if (_fadeCover)
        _fadeCover->setGeometry(rect());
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
