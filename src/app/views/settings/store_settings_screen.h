#pragma once

#include "app_export.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace veskora {

class CustomColourPickerDialog;
class SiteColourSwatches;
class MediaLibraryDialog;
class ModernButtonSpinner;
class ModernSpinner;
class SettingsProvider;
struct StoreSettings;

// The page on which an administrator edits the shop's settings: the brand logo (upload, media
// library, removal), the accent colour (seven theme tiles and a custom colour), the GST number,
// rate and mode, and the shop's name and receipt tagline. A colour choice recolours the whole
// application at once (in memory); everything reaches the service only with "Save Settings".
// With isPage false it is a dialog's content: its header carries a close button that asks the
// dialog to close through closeRequested(), without saving or undoing anything.
class VESKORA_APP_EXPORT StoreSettingsScreen : public QWidget {
    Q_OBJECT
public:
    struct ThemeOption {
        QString id;
        QString name;
        QColor color;
    };
    static constexpr int compactBelow = 700;   // window width
    static constexpr int actionBelowFrom = 500; // window width under which a card's action moves down

    // The theme tiles in their order; each colour is its palette's primary colour.
    static const QList<ThemeOption>& themes();
    // The tile a site colour selects: an exact match of its id (case and blanks count), else -1.
    static int selectedThemeIndex(const QString& siteColor);
    // The custom tile's colour when it is active: the site colour reads as a hex code and is no
    // tile's id.
    static std::optional<QColor> customColourOf(const QString& siteColor);
    // A GST rate as typed: a number from 0 to 100 (blanks around it ignored), else none.
    static std::optional<double> readGstRate(const QString& text);

    StoreSettingsScreen(SettingsProvider& settings, bool isPage, QWidget* parent = nullptr);

    bool isPage() const { return _isPage; }
    bool isCompact() const { return _compact.value_or(false); }
    bool isSaving() const { return _isSaving; }
    bool isUploadingLogo() const { return _isUploadingLogo; }
    QString siteColor() const { return _siteColor; }
    QString gstType() const { return _gstType; }
    bool gstEnabled() const { return _gstEnabled; }
    std::optional<QString> logoUrl() const { return _logoUrl; }
    bool hasLogo() const { return _logoUrl && !_logoUrl->isEmpty(); }

    // The page's steps, as its buttons start them.
    QCoro::Task<> handleSave();
    QCoro::Task<> pickAndUploadLogo();
    QCoro::Task<> chooseFromMediaLibrary();
    QCoro::Task<> showCustomColorPickerDialog(bool isDark);
    void chooseTheme(int index);
    void removeLogo();

    QLineEdit* nameField() const { return _nameCtrl; }
    QLineEdit* taglineField() const { return _taglineCtrl; }
    QLineEdit* gstinField() const { return _gstinCtrl; }
    QLineEdit* gstRateField() const { return _gstRateCtrl; }
    QComboBox* gstTypeChooser() const { return _gstTypeBox; }
    QCheckBox* gstSwitch() const { return _gstSwitch; }
    QLabel* gstRateError() const { return _gstRateError; }
    QList<QAbstractButton*> themeTiles() const { return _themeTiles; }
    QAbstractButton* customTile() const { return _customTile; }
    QPushButton* saveButton() const { return _save; }
    QPushButton* uploadButton() const { return _upload; }
    QPushButton* mediaButton() const { return _media; }
    QPushButton* removeButton() const { return _remove; }
    QToolButton* closeButton() const { return _close; }
    QLabel* logoPreview() const { return _logoPreview; }

Q_SIGNALS:
    // The close button of the dialog form was pressed.
    void closeRequested();
    // A dialog of the page has opened (tests reach it through this).
    void dialogOpened(QDialog* dialog);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Each part is made in `in`, the widget it stands in.
    QWidget* _buildHeader(QWidget* in);
    // A card of the heading's icon, title and subtitle; the caller makes its body in it and adds
    // it. withAction: a slot at the heading's end (_gstActionSlot) and its box under the subtitle.
    QFrame* _sectionCard(QWidget* in, int glyph, const QString& title, const QString& subtitle,
                         bool withAction = false);
    QWidget* _buildLogoCard(QWidget* in);
    QWidget* _buildColourCard(QWidget* in);
    QWidget* _buildGstCard(QWidget* in);
    QWidget* _buildDetailsCard(QWidget* in);
    void _keepTabOrder();
    void _applySizeClass();
    // Puts the given settings into every field, tile and the logo preview.
    void _showSettings(const StoreSettings& s);
    void _refreshLogo();
    void _refreshTiles();
    void _applyAccent();
    void _setSaving(bool saving);
    void _setUploading(bool uploading);
    QColor _accent() const;
    bool _isDark() const;

    SettingsProvider& _settings;
    bool _isPage;
    std::optional<bool> _compact;
    std::optional<bool> _actionBelow;

    QString _siteColor = QStringLiteral("emerald");
    bool _gstEnabled = true;
    QString _gstType = QStringLiteral("excluded");
    bool _isSaving = false;
    std::optional<QString> _logoUrl;
    // Remove was pressed and no logo chosen since: the save sends an empty address.
    bool _logoRemoved = false;
    bool _isUploadingLogo = false;

    QLineEdit* _nameCtrl;
    QLineEdit* _taglineCtrl;
    QLineEdit* _gstinCtrl;
    QLineEdit* _gstRateCtrl;
    QComboBox* _gstTypeBox;
    QCheckBox* _gstSwitch;
    QLabel* _gstRateError;
    QGridLayout* _gstGrid;
    QWidget* _gstinBox;
    QWidget* _rateBox;
    QWidget* _typeBox;
    QBoxLayout* _detailsRow;
    QWidget* _gstActionSlot;     // beside the GST card's title
    QWidget* _gstActionBelow;    // the small framed box under its subtitle
    QWidget* _gstAction;
    QBoxLayout* _saveRow;
    QLabel* _logoPreview;
    ModernSpinner* _logoSpinner;
    QLabel* _logoNote;
    QPushButton* _upload;
    QPushButton* _media;
    QPushButton* _remove;
    SiteColourSwatches* _swatches = nullptr;
    QList<QAbstractButton*> _themeTiles;
    QAbstractButton* _customTile = nullptr;
    QPushButton* _save;
    ModernButtonSpinner* _saveSpinner;
    QToolButton* _close = nullptr;
    QList<QLabel*> _accentIcons;
    QList<int> _accentGlyphs;
};

} // namespace veskora
