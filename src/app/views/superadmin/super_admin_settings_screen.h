#pragma once

#include "app_export.h"
#include "services/platform_defaults.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace veskora {

class AuthProvider;
class DataRepository;
class ModernButtonSpinner;

// What the platform settings page's fields hold.
struct VESKORA_APP_EXPORT PlatformSettingsForm {
    QString platformName = QStringLiteral("Talvik POS");
    QString platformTitle = QStringLiteral("Sign In to Your Portal");
    QString platformTagline = QStringLiteral("Access your store terminal or administrative console");
    QString appVersion;
    QString releaseNotes =
        QStringLiteral("Performance upgrades, optimized background sync, and new printer settings.");
    bool forceUpdate = false;
    SettingEntries links = PlatformDefaults::downloadLinks();

    QString link(const QString& key) const;
    void setLink(const QString& key, const QString& value);

    // Takes what the two reads answered: a branding key that is absent keeps the built-in text
    // (present and empty empties it); of the settings, the version and notes only when present and
    // not empty, the switch when present ("1" or "true" in any case is on), and each link when
    // present, even empty. An empty settings answer changes nothing.
    void applyLoaded(const QMap<QString, QString>& branding, const QMap<QString, QString>& settings);

    // The bodies of the three saves, trimmed, in their order.
    SettingEntries brandingEntries() const;
    SettingEntries versionEntries() const;
    SettingEntries linkEntries() const;

    // Whether a link may be published: empty (no link for that platform) or an absolute https
    // address with a host.
    static bool isPublishableLink(const QString& text);
    // Whether a version reads as dotted numbers ("1.0.2").
    static bool isDottedVersion(const QString& text);
};

// The super-admin's platform settings: the sign-in portal's branding, the published client
// version with its notes and forced-update rule, and the public download links, each section
// saved with its own button.
class VESKORA_APP_EXPORT SuperAdminSettingsScreen : public QWidget {
    Q_OBJECT
public:
    SuperAdminSettingsScreen(DataRepository& repository, AuthProvider& auth, QWidget* parent = nullptr);

    bool isLoading() const { return _isLoading; }
    bool isSavingBranding() const { return _isSavingBranding; }
    bool isSavingVersion() const { return _isSavingVersion; }
    bool isSavingLinks() const { return _isSavingLinks; }
    bool isAccessDenied() const;
    // The fields as they stand.
    PlatformSettingsForm form() const;
    QLineEdit* field(const QString& key) const;
    QCheckBox* forceUpdateSwitch() const { return _forceUpdate; }
    QString liveVersionChip() const;

    // What the buttons do.
    void saveBranding();
    void saveVersionSettings();
    void saveLinks();
    void resetDefaults();

    QCoro::Task<> loadSettings();

Q_SIGNALS:
    void loaded();
    void saveFinished(const QString& section, bool ok);

protected:
    bool event(QEvent* event) override;

private:
    QWidget* _buildDenied();
    QWidget* _buildContent();
    QWidget* _buildHeader();
    QWidget* _buildBrandingCard();
    QWidget* _buildVersionCard();
    QWidget* _buildLinksCard();
    QWidget* _buildSettingInputField(QLineEdit* field, const QString& hint, int glyph, const QString& label);
    QWidget* _saveButton(const QString& objectName, const QString& text, int glyph, QPushButton** button,
                         ModernButtonSpinner** spinner);
    QFrame* _card(const QString& objectName);
    // The card's column with its heading row and the line under it.
    QVBoxLayout* _cardColumn(QFrame* card, const QString& heading, const QString& text);
    QCoro::Task<> _loadSettings();
    QCoro::Task<> _saveBranding();
    QCoro::Task<> _saveVersionSettings();
    QCoro::Task<> _saveSettings();
    QCoro::Task<> _save(QString section, SettingEntries entries, bool branding, QString success, QString failure);
    void _fill(const PlatformSettingsForm& form);
    // Reads the platform's settings again after a save whose answer was lost.
    std::function<QCoro::Task<bool>()> _settingsReader();
    void _setSaving(const QString& section, bool saving);
    void _rebuildChip();
    void _syncWarningIcon();
    bool _checkLinks(const QStringList& keys);
    void _restyle();

    DataRepository& _repository;
    AuthProvider& _auth;
    bool _isSavingBranding = false;
    bool _isSavingVersion = false;
    bool _isSavingLinks = false;
    bool _isLoading = true;

    QStackedWidget* _stack = nullptr;
    QList<QFrame*> _cards;
    QList<QLabel*> _headings;
    QMap<QString, QLineEdit*> _fields;
    QMap<QString, QString> _labels;
    QCheckBox* _forceUpdate = nullptr;
    QLabel* _warningIcon = nullptr;
    QLabel* _chip = nullptr;
    QPushButton* _brandingButton = nullptr;
    QPushButton* _versionButton = nullptr;
    QPushButton* _linksButton = nullptr;
    QPushButton* _resetButton = nullptr;
    ModernButtonSpinner* _brandingSpinner = nullptr;
    ModernButtonSpinner* _versionSpinner = nullptr;
    ModernButtonSpinner* _linksSpinner = nullptr;
};

} // namespace veskora
