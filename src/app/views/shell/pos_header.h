#pragma once

#include "app_export.h"
#include "services/sidebar_destination.h"

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace veskora {

class AuthProvider;
class SettingsProvider;

// The main screen's top row: the drawer button of narrow windows, the title of the open page, the
// update badge, the theme switch, the signed-in user and the account menu. It keeps no state of
// its own beyond what it was last told to show.
class VESKORA_APP_EXPORT PosHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 56;

    PosHeader(AuthProvider* auth, SettingsProvider* settings, QWidget* parent = nullptr);

    void setDestination(SidebarDestination destination);
    void setShowMenuButton(bool show);
    // Below 600 wide: smaller title, short badge text, avatar only.
    void setCompact(bool compact);
    // The newer published version, or none to hide the badge.
    void setUpdateVersion(std::optional<QString> latestVersion);

    QString title() const;
    QWidget* menuButton() const;

Q_SIGNALS:
    void menuRequested();
    void updateBadgeClicked();
    void signOutRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _refresh();
    void _fitTexts();

    AuthProvider* _auth;
    SettingsProvider* _settings;
    SidebarDestination _destination = SidebarDestination::pos;
    bool _compact = false;
    std::optional<QString> _updateVersion;
    QString _titleText;

    QToolButton* _menuButton = nullptr;
    QLabel* _title = nullptr;
    QPushButton* _updateBadge = nullptr;
    QToolButton* _themeToggle = nullptr;
    QWidget* _userChip = nullptr;
    QLabel* _avatar = nullptr;
    QLabel* _userName = nullptr;
    QLabel* _userRole = nullptr;
    QToolButton* _accountMenu = nullptr;
};

} // namespace veskora
