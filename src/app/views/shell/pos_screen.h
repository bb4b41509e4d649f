#pragma once

#include "app_export.h"
#include "services/sidebar_destination.h"
#include "views/shell/navigation_history.h"
#include "views/shell/sidebar/desktop_sidebar.h"
#include "views/shell/sidebar_drawer.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace veskora {

class AppContext;
class Bill;
class Customer;
class HostedPage;
class ModernPageLoader;
class PosHeader;

// The main screen after sign-in: the sidebar (inline from 960 wide, in a drawer below), the
// header and the page of the current destination, the till among them. It owns the navigation
// history and the catalogue's search field the till borrows, and leads to the login screen once
// nobody is signed in.
class VESKORA_APP_EXPORT PosScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int wideWidth = 960;
    static constexpr int paneCompactWidth = 768;
    static constexpr int headerCompactWidth = 600;
    static constexpr int drawerWidth = SidebarDrawer::panelWidth;

    PosScreen(AppContext* context, std::optional<SidebarDestination> initialDestination, QWidget* parent = nullptr);
    ~PosScreen() override;

    // What closing the application means on this platform; tests replace it.
    static std::function<void()>& closeApplication();

    SidebarDestination currentDestination() const { return _history.current(); }
    const QList<SidebarDestination>& backStack() const { return _history.backStack(); }
    int pageCounter() const { return _history.pageCounter(); }
    bool isWide() const { return _isWide; }
    bool isSidebarCollapsed() const { return _isSidebarCollapsed; }
    // The page in the content area; its "pageKey" property is the destination's name, "_" and the counter.
    QWidget* currentPage() const { return _page; }
    PosHeader* header() const { return _header; }
    QLineEdit* searchField() const { return _searchController; }
    // The one inline sidebar of the screen's life (null until the window is first wide).
    DesktopSidebar* sidebar() const { return _sidebar.data(); }
    bool isShowingSignedOut() const { return _signedOut; }
    // Its steps after the first show are done: page, sidebar and the start-up's first load.
    bool isBuilt() const { return _buildStep > 2; }
    // Built, and the page shown has built all its parts (a page opened later builds them in
    // frames of their own).
    bool isPageBuilt() const { return isBuilt() && !_pagePartsLeft; }

    // The sidebar drawer of narrow windows.
    bool isDrawerOpen() const { return _drawer != nullptr; }
    void openDrawer();
    void closeDrawer();

    // Navigation.
    void _navigateToDestination(SidebarDestination destination);
    void _reloadDestinationData(SidebarDestination destination);
    // Starts the catalogue load unless one is running.
    void _loadCatalogue();
    void _handleBackAttempt();
    void _navigateBack();
    bool _canNavigateBack() const;
    SidebarDestination _homeDestination() const;

    // What the hosted pages call back with.
    void editBillAtTill(const Bill& bill);
    void selectCustomerForBill(const Customer& customer);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void _scheduleNextStep();
    void _buildNextStep();
    void _afterFirstFrame();
    void _buildNextPagePart();
    void _applySizeClass(bool force);
    void _syncSidebar();
    static SidebarDestination _startDestination(AppContext* context, std::optional<SidebarDestination> wanted);
    DesktopSidebar* _makeSidebar(bool isDrawer);
    void _discardPage();
    // A page opened from another (the screen built) is made in one turn and shown in the next,
    // with `soon`, so its making and its styling and first drawing are not one long stall.
    void _showCurrentPage(bool soon = false);
    void _placePage(QWidget* page, bool searchHadFocus);
    // Once the page just opened is laid out, the keyboard goes to its first control.
    void _focusPageStartSoon();
    void _focusPageStart(int tries = 50);
    QWidget* _buildCurrentPageContent(SidebarDestination destination);
    HostedPage* _hostedPage() const;
    void _onAuthChanged();
    void _updateSettingsWarning();
    QCoro::Task<> _retrySettings();
    void _replaceByLogin();
    bool _isRouteCurrent() const;

    AppContext* _context;
    QLineEdit* _searchController;
    bool _isSidebarCollapsed = false;
    NavigationHistory _history;

    bool _isWide = true;
    bool _paneCompact = false;
    bool _headerCompact = false;
    bool _sizeKnown = false;
    bool _started = false;
    bool _signedOut = false;
    bool _leaving = false;
    bool _keepSaleOnce = false;
    // The sidebar is built in the step after the first page is on screen.
    bool _sidebarAllowed = false;
    int _buildStep = 0;
    // The page shown has parts still to build.
    bool _pagePartsLeft = false;
    // The page made and to be shown in the next turn, and whether it then takes the keyboard.
    QPointer<QWidget> _pageToPlace;
    bool _focusWhenPlaced = false;

    QWidget* _content = nullptr;
    QWidget* _sidebarHost = nullptr;
    QVBoxLayout* _sidebarHostLayout = nullptr;
    QPointer<DesktopSidebar> _sidebar;
    PosHeader* _header = nullptr;
    QWidget* _settingsWarning = nullptr;
    QLabel* _settingsWarningText = nullptr;
    QPushButton* _settingsRetry = nullptr;
    bool _retryingSettings = false;
    QWidget* _pageHost = nullptr;
    QVBoxLayout* _pageHostLayout = nullptr;
    QPointer<QWidget> _page;
    QPointer<QWidget> _drawer;
    ModernPageLoader* _loggingOut = nullptr;
};

} // namespace veskora
