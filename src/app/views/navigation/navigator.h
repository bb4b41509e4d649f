#pragma once

#include "app_export.h"
#include "services/sidebar_destination.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>

class QDialog;

namespace veskora {

class AppContext;

// The one navigator of the application. It owns the root page (splash, login or main screen)
// and every dialog, sheet and slide-in opened over it, so that an ended session can close them
// all at once and show the login screen.
class VESKORA_APP_EXPORT Navigator : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(AppContext* context, QWidget* parent = nullptr);
    ~Navigator() override;

    AppContext* context() const { return _context; }

    // How the login screen and the signed-in main screen are made; set by the application frame.
    std::function<QWidget*()> loginScreenFactory;
    std::function<QWidget*(SidebarDestination)> mainScreenFactory;

    // Replaces every page by this one, fading it in (unless fade is false); back navigation
    // cannot return to them.
    void replaceAll(QWidget* page, bool fade = true);
    void showLogin();
    // With a fade, the main screen is made in the frame after this call, under a picture of the
    // page shown now; a replacement meanwhile (showLogin) cancels it.
    void showMainScreen(SidebarDestination initialDestination);

    QWidget* currentPage() const { return _pages.isEmpty() ? nullptr : _pages.last().data(); }
    // Whether the page is the one shown (a page being replaced no longer is).
    bool isCurrent(const QWidget* page) const { return page && page == currentPage(); }
    int pageCount() const;

    // Opens the dialog window-modal with open() and keeps it until it closes.
    void openDialog(QDialog* dialog);
    // Shows a sheet or slide-in over the page, filling the navigator; it stays until it is
    // closed (hidden or deleted) or closeAllOverlays() runs.
    void openOverlay(QWidget* overlay);
    QList<QWidget*> openOverlays() const;
    // Rejects every dialog and removes every sheet and slide-in.
    void closeAllOverlays();

    // The fade of a page replacement (400 ms); tests shorten it.
    static void setFadeDuration(std::chrono::milliseconds duration);
    static std::chrono::milliseconds fadeDuration();

Q_SIGNALS:
    // A new page became the current one.
    void pageChanged(QWidget* page);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _prune();
    void _dropPagesBelowCurrent();
    void _raiseOverlays();
    QWidget* _shownPage() const;
    QWidget* _putUpCover(QWidget* outgoing);

    AppContext* _context;
    QList<QPointer<QWidget>> _pages;
    QList<QPointer<QWidget>> _overlays;
    // The picture of the replaced page while the new one fades in.
    QPointer<QWidget> _fadeCover;
    // A picture of the shown page put up ahead of its replacement, which has not begun yet.
    QPointer<QWidget> _readyCover;
    quint64 _replacements = 0;
};

} // namespace veskora
