#include "navigator.h"

#include "views/common/dialogs/dialog_frame.h"
#include "views/common/look/modal_guard.h"

#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QResizeEvent>

namespace veskora {

namespace {
std::chrono::milliseconds g_fadeDuration{400};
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

void Navigator::replaceAll(QWidget* page, bool fade) {
    if (!page)
        return;
    _prune();
    page->setParent(this);
    page->setGeometry(rect());
    page->show();
    page->raise();
    for (const QPointer<QWidget>& overlay : std::as_const(_overlays)) {
        if (overlay)
            overlay->raise();
    }
    _pages.append(page);
    for (const QPointer<QWidget>& old : std::as_const(_pages)) {
        if (old && old != page)
            old->setEnabled(false); // a page being replaced takes no more input
    }
    Q_EMIT pageChanged(page);

    if (!fade || g_fadeDuration.count() <= 0) {
        _dropPagesBelowCurrent();
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(0.0);
    page->setGraphicsEffect(effect);
    auto* fadeIn = new QPropertyAnimation(effect, "opacity", page);
    fadeIn->setDuration(int(g_fadeDuration.count()));
    fadeIn->setStartValue(0.0);
    fadeIn->setEndValue(1.0);
    QPointer<QWidget> faded(page);
    connect(fadeIn, &QPropertyAnimation::finished, this, [this, faded] {
        if (faded)
            faded->setGraphicsEffect(nullptr); // painting through an effect costs on every frame
        if (faded && isCurrent(faded))
            _dropPagesBelowCurrent();
    });
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
}

void Navigator::showLogin() {
    if (loginScreenFactory)
        replaceAll(loginScreenFactory());
}

void Navigator::showMainScreen(SidebarDestination initialDestination) {
    if (mainScreenFactory)
        replaceAll(mainScreenFactory(initialDestination));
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
