#pragma once

#include "app_export.h"
#include "services/sidebar_destination.h"
#include "views/shell/sidebar/sidebar_shared_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace veskora {

class AppContext;
class AuthProvider;
class SidebarNavItem;

// The navigation column of the main screen: logo, the destinations the signed-in role may use in
// their sections, the shop's pending dues and "Sign Out". It keeps no navigation state: it reports
// the destination picked and marks the one its host passes back. Dark in both themes.
class VESKORA_APP_EXPORT DesktopSidebar : public QWidget {
    Q_OBJECT
public:
    static constexpr int drawerWidth = 280;
    static constexpr int collapsedWidth = 84;
    static constexpr int expandedWidth = 240;

    DesktopSidebar(SidebarDestination currentDestination,
                   std::function<void(SidebarDestination)> onDestinationSelected, bool isCollapsed,
                   std::function<void()> onToggle, std::function<void()> onLogout, bool isDrawer,
                   QWidget* parent = nullptr);

    // Follows the shared state from now on: who is signed in, the store settings and the dues.
    // "Sign Out" then signs out through the auth state and the dues card opens the dues panel.
    void bindTo(AppContext* context);

    // What bindTo wires, for hosts and tests that hold the state themselves.
    void setShared(const SidebarSharedState& shared);
    const SidebarSharedState& shared() const { return _shared; }
    std::function<void()> signOut;
    std::function<void()> openPendingDues;

    void setCurrentDestination(SidebarDestination destination);
    SidebarDestination currentDestination() const { return _currentDestination; }
    void setCollapsed(bool collapsed);
    // Collapsed exactly when asked to and not in a drawer.
    bool isCollapsedForm() const { return _isCollapsed && !_isDrawer; }
    bool isDrawer() const { return _isDrawer; }
    static int widthFor(bool isCollapsed, bool isDrawer);

    bool inventoryExpanded() const { return _inventoryExpanded; }
    bool financeExpanded() const { return _financeExpanded; }
    bool systemExpanded() const { return _systemExpanded; }

    // The items listed now, top to bottom.
    QList<SidebarNavItem*> navItems() const;
    // The listed entry with this label, or null.
    SidebarNavItem* navItem(const QString& label) const;

    // Names on the initial tiles that stand in for a logo.
    static QString storeAlphabetRowName(const QString& businessName, const QString& storeName);
    static QString alphabetAvatarName(const QString& businessName, const QString& storeName);
    static QString tileLetter(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _rebuild();
    void _navigateTo(SidebarDestination destination);
    void _signOut();
    QWidget* _buildHeader(QWidget* parent);
    QWidget* _buildLogo(QWidget* parent);
    QWidget* _buildCollapsedTile(QWidget* parent);
    QWidget* _buildList(QWidget* parent);
    QWidget* _buildFooter(QWidget* parent);
    SidebarNavItem* _navItem(int icon, bool selected, bool collapsed, const QString& label,
                             SidebarDestination destination, QWidget* parent);
    QWidget* _sectionHeader(QWidget* parent);
    QWidget* _expandableSectionHeader(const QString& caption, bool open, std::function<void()> onTap,
                                      QWidget* parent);
    QWidget* _buildStoreAlphabetRow(const QString& name, QWidget* parent);
    QWidget* _buildAlphabetAvatar(const QString& name, QWidget* parent);
    // A shop logo from the network: the image once loaded, none while loading or after a failure.
    QPixmap _networkLogo(const QString& url, bool* failed);
    static QCoro::Task<> _logoutDetached(QPointer<AuthProvider> auth);

    SidebarDestination _currentDestination;
    std::function<void(SidebarDestination)> _onDestinationSelected;
    bool _isCollapsed;
    std::function<void()> _onToggle;
    std::function<void()> _onLogout;
    bool _isDrawer;
    SidebarSharedState _shared;

    bool _inventoryExpanded = true;
    bool _financeExpanded = true;
    bool _systemExpanded = false;

    QVBoxLayout* _root;
    QPointer<QWidget> _body;
    QPointer<QScrollArea> _scroll;
    QMetaObject::Connection _imageConnection;
};

} // namespace veskora
