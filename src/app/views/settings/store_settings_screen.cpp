/*
 * Shows the shop's settings as a column of cards and sends them to the service through
 * SettingsProvider. The constructor copies the stored settings into the fields and into a few
 * members (colour, tax type, logo address), and handleSave gathers both into one StoreSettings. A
 * colour choice goes to the provider at once as a preview, and its changed signal brings the
 * accent back to the page. The slow work runs in coroutines, which check that the page still
 * exists after a wait before they touch it. Layout depends on the window's width and is settled in
 * _applySizeClass, not in the builders.
 */
#include "store_settings_screen.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "models/service_url.h"
#include "providers/settings_provider.h"
#include "services/data_repository.h"
#include "services/image_cache.h"
#include "services/service_error.h"
#include "utils/image_picker.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/form_page_parts.h"
#include "views/common/dialogs/media_library_dialog.h"
#include "views/common/inputs/site_colour_swatches.h"
#include "views/common/loaders/modern_button_spinner.h"
#include "views/common/loaders/modern_spinner.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/flow_layout.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"
#include "views/common/look/theme_follow.h"
#include "views/common/tables/change_request.h"
#include "views/settings/custom_colour_picker.h"
#include "views/settings/print_settings_switch.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QToolButton>
#include <QUrl>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// A caption over its field, as one box the layouts move about. The field (and a line under it)
// is made in the box, after the caption, and put under it with placeField.
struct Captioned {
    QWidget* box;
    QLabel* caption;
};

// Makes only the box and its caption. The caller then makes the field with the returned box as its
// parent and hands both to placeField. Qt's parent owns the widgets, so the returned struct is two
// plain pointers and may be dropped.
Captioned captionBox(const QString& caption, QWidget* parent, const StyleTokens& t) {
    auto* box = new QWidget(parent);
    takeNoTabStop(box);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* label = new KitLabel(caption, box);
    t.fieldLabel.applyTo(label);
    column->addWidget(label);
    return {box, label};
}

// Ties the caption to the field as its buddy and borrows the caption's text as the accessible
// name, unless the field already has one. An "&" in a caption marks a shortcut letter, so it is
// taken out of a copy before a screen reader can meet it.
void placeField(const Captioned& c, QWidget* field, QLabel* below = nullptr) {
    c.caption->setBuddy(field);
    if (field->accessibleName().isEmpty())
        field->setAccessibleName(QString(c.caption->text()).remove(u'&'));
    c.box->layout()->addWidget(field);
    if (below)
        c.box->layout()->addWidget(below);
}

// The rate field's "%" suffix, drawn as the field's trailing icon.
QPixmap percentPixmap(const QColor& colour) {
    // 32 device pixels at a ratio of 2 make a 16 by 16 picture in the painter's coordinates, which
    // is why the text is drawn in a 16 by 16 rectangle. A new pixmap's content is undefined until
    // it is filled.
    QPixmap pm(32, 32);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f = p.font();
    f.setPixelSize(13);
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, u"%"_s);
    return pm;
}

// Writes the rate with two decimals and a dot whatever the system's locale, the form readGstRate
// can read back: 18 becomes "18.00" and 12.346 becomes "12.35".
QString rateText(double rate) {
    return QString::number(rate, 'f', 2);
}

} // namespace

// Built once, on the first call, and shared from then on. The order here is the order of the tiles
// and the meaning of the index that selectedThemeIndex returns and chooseTheme takes, so moving an
// entry moves all three together.
const QList<StoreSettingsScreen::ThemeOption>& StoreSettingsScreen::themes() {
    // Each option's colour is its palette's primary colour, so the palettes stay the one source.
    static const QList<ThemeOption> list = [] {
        const QList<QPair<QString, QString>> options{
            {u"emerald"_s, u"Emerald Green"_s}, {u"blue"_s, u"Ocean Blue"_s},       {u"purple"_s, u"Royal Purple"_s},
            {u"rose"_s, u"Crimson Rose"_s},     {u"orange"_s, u"Sunset Orange"_s}, {u"indigo"_s, u"Midnight Indigo"_s},
            {u"teal"_s, u"Cyan Teal"_s},
        };
        QList<ThemeOption> out;
        for (const auto& [id, name] : options)
            out.append({id, name, AppTheme::getPalette(id).primary});
        return out;
    }();
    return list;
}

// Finds a preset by its exact id, case included: "blue" gives 1, while a custom colour or an
// unknown id gives -1.
int StoreSettingsScreen::selectedThemeIndex(const QString& siteColor) {
    const QList<ThemeOption>& list = themes();
    for (int i = 0; i < list.size(); ++i)
        if (list[i].id == siteColor)
            return i;
    return -1;
}

// Presets are ruled out first, so a result always means a colour of the user's own. No value comes
// back both for a preset and for text that tryParseHexColor can't read.
std::optional<QColor> StoreSettingsScreen::customColourOf(const QString& siteColor) {
    if (selectedThemeIndex(siteColor) >= 0)
        return std::nullopt;
    return AppTheme::tryParseHexColor(siteColor);
}

std::optional<double> StoreSettingsScreen::readGstRate(const QString& text) {
    bool ok = false;
    const double rate = text.trimmed().toDouble(&ok);
    // toDouble reads "nan" and "inf" as numbers; neither is a rate.
    if (!ok || !std::isfinite(rate) || rate < 0 || rate > 100)
        return std::nullopt;
    return rate;
}

StoreSettingsScreen::StoreSettingsScreen(SettingsProvider& settings, bool isPage, QWidget* parent)
    : QWidget(parent), _settings(settings), _isPage(isPage) {
    setObjectName(u"storeSettingsScreen"_s);
    const StoreSettings& s = settings.storeSettings();
    // These copies are taken before the cards are built because _buildGstCard picks its list entry
    // from _gstType. An empty stored colour counts as "emerald", so a tile can be marked and a
    // later save sends a real id.
    _siteColor = s.siteColor.isEmpty() ? u"emerald"_s : s.siteColor;
    _gstType = s.gstType;
    _logoUrl = s.logoUrl;

    // The name given here is also how _applySizeClass finds the content again to change its
    // margins, so the two strings must stay the same.
    QVBoxLayout* column = scrollingColumn(this, u"storeSettingsContent"_s);
    QWidget* content = column->parentWidget();

    // Each part is made in the content it stands in: a part moved in would be restyled whole.
    column->addWidget(_buildHeader(content));
    column->addWidget(_buildLogoCard(content));
    column->addWidget(_buildColourCard(content));
    column->addWidget(_buildGstCard(content));
    column->addWidget(_buildDetailsCard(content));

    _save = kitButton(u"Save Settings"_s, KitButtonVariant::Filled, content);
    _save->setObjectName(u"storeSettingsSave"_s);
    _save->setMinimumHeight(44);
    _saveSpinner = new ModernButtonSpinner(16, Qt::white, _save);
    _saveSpinner->hide();
    connect(_save, &QPushButton::clicked, this, [this] { runFor(this, handleSave(), "save store settings"); });
    // The stretch must stay the row's first item: _applySizeClass reaches it as item 0 and closes
    // it when the button is to fill the row.
    _saveRow = new QBoxLayout(QBoxLayout::LeftToRight);
    _saveRow->addStretch(1);
    _saveRow->addWidget(_save);
    column->addLayout(_saveRow);
    column->addStretch(1);
    // Comes after every card and the Save button are made, since it links their widgets to one
    // another.
    _keepTabOrder();

    // The accent follows the live preview of a colour choice.
    connect(&_settings, &SettingsProvider::changed, this, [this] { _applyAccent(); });
    _refreshLogo();
    _refreshTiles();
    _applyAccent();
    // A theme switched while the page is shown restyles the whole page, not only its accent.
    followTheme(this, [this] { _applyAccent(); });
}

bool StoreSettingsScreen::_isDark() const {
    return _settings.isDarkMode();
}

// Reads the colour the application is showing now, not _siteColor. The page's accent therefore
// changes once the provider has applied a choice, and goes back with it when the provider returns
// to the saved colour.
QColor StoreSettingsScreen::_accent() const {
    return AppTheme::getPalette(AppTheme::currentSiteColor()).primary;
}

QWidget* StoreSettingsScreen::_buildHeader(QWidget* in) {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* header = new QWidget(in);
    header->setObjectName(u"storeSettingsHeader"_s);
    takeNoTabStop(header);
    Heading h = buildHeading(header, u"Store & System Settings"_s,
                             u"Manage GST tax configuration, brand theme colors, and store details"_s, 44, t.title, t);
    header->setLayout(h.row);
    h.title->setObjectName(u"storeSettingsTitle"_s);
    // _accentIcons and _accentGlyphs run in parallel: _applyAccent paints icon i with glyph i.
    // Whatever adds to one list must add to the other, as here and in _sectionCard.
    _accentIcons << h.icon;
    _accentGlyphs << int(ComponentGlyph::SettingsSuggest);
    QHBoxLayout* row = h.row;
    // Only the dialog form has a close button. It asks to be closed through closeRequested and
    // leaves the closing to whoever shows the screen; _keepTabOrder allows for the button not
    // being there.
    if (!_isPage) {
        _close = new QToolButton(header);
        _close->setObjectName(u"storeSettingsClose"_s);
        _close->setToolTip(u"Close Modal"_s);
        _close->setAccessibleName(u"Close Modal"_s);
        _close->setIcon(glyphIcon(ComponentGlyph::Close, t.mutedText, 20));
        _close->setAutoRaise(true);
        _close->setFocusPolicy(Qt::StrongFocus);
        connect(_close, &QToolButton::clicked, this, &StoreSettingsScreen::closeRequested);
        row->addWidget(_close, 0, Qt::AlignTop);
    }
    return header;
}

// Makes a framed card with an icon, a title and a subtitle, and returns it for the caller to add a
// body to its layout. The places for an action are kept in single members, so one card at most may
// pass withAction; a second would take them over and the first card's action would no longer be
// moved.
QFrame* StoreSettingsScreen::_sectionCard(QWidget* in, int glyph, const QString& title, const QString& subtitle,
                                          bool withAction) {
    const StyleTokens t = StyleTokens::forWidget(this);
    QFrame* card = sectionFrame(u"storeSettingsCard"_s, in, t);
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    Heading h = buildHeading(card, title, subtitle, 38, t.heading, t);
    _accentIcons << h.icon;
    _accentGlyphs << glyph;
    QHBoxLayout* head = h.row;
    QVBoxLayout* texts = h.texts;
    if (withAction) {
        // The action, made by the caller in _gstActionSlot, sits at the header's end, or on
        // narrow windows in a framed box under the subtitle; _applySizeClass moves it.
        _gstActionSlot = new QWidget(card);
        takeNoTabStop(_gstActionSlot);
        auto* slotLayout = new QHBoxLayout(_gstActionSlot);
        slotLayout->setContentsMargins(0, 0, 0, 0);
        head->addWidget(_gstActionSlot, 0, Qt::AlignTop);
        _gstActionBelow = new QFrame(card);
        _gstActionBelow->setObjectName(u"storeSettingsActionBox"_s);
        _gstActionBelow->setStyleSheet(u"QFrame#storeSettingsActionBox { border: 1px solid %1; border-radius: 10px; }"_s.arg(
            t.border.name()));
        auto* belowLayout = new QHBoxLayout(_gstActionBelow);
        belowLayout->setContentsMargins(10, 6, 10, 6);
        texts->addWidget(_gstActionBelow, 0, Qt::AlignLeft);
        _gstActionBelow->hide();
    }
    column->addLayout(head);
    return card;
}

QWidget* StoreSettingsScreen::_buildLogoCard(QWidget* in) {
    const StyleTokens t = StyleTokens::forWidget(this);
    QFrame* card = _sectionCard(in, int(ComponentGlyph::Image), u"Store Brand Logo"_s,
                                u"Upload store brand logo displayed on customer receipts, top header, and sidebar"_s);
    auto* body = new QWidget(card);
    takeNoTabStop(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    auto* previewBox = new QFrame(body);
    previewBox->setObjectName(u"storeSettingsLogoBox"_s);
    previewBox->setStyleSheet(u"QFrame#storeSettingsLogoBox { background: %1; border: 1px solid %2; border-radius: 12px; }"_s
                                  .arg(t.surfaceAlt.name(), t.border.name()));
    // The order of the two pages counts: _refreshLogo shows page 0 for the picture and page 1 for
    // the spinner while an upload runs. It also reaches this layout through the preview's parent
    // and casts it, so the box must keep a QStackedLayout.
    auto* stack = new QStackedLayout(previewBox);
    _logoPreview = new KitLabel(previewBox);
    _logoPreview->setObjectName(u"storeSettingsLogo"_s);
    _logoPreview->setAlignment(Qt::AlignCenter);
    _logoPreview->setAccessibleName(u"Store logo"_s);
    _logoSpinner = new ModernSpinner(24, std::nullopt, 2.5, previewBox);
    auto* spinnerBox = new QWidget(previewBox);
    auto* spinnerLayout = new QVBoxLayout(spinnerBox);
    spinnerLayout->addWidget(_logoSpinner, 0, Qt::AlignCenter);
    stack->addWidget(_logoPreview);
    stack->addWidget(spinnerBox);
    previewBox->setFixedSize(72, 72);
    row->addWidget(previewBox, 0, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    _logoNote = new KitLabel(body);
    _logoNote->setObjectName(u"storeSettingsLogoNote"_s);
    t.body.applyTo(_logoNote);
    _logoNote->setWordWrap(true);
    right->addWidget(_logoNote);
    auto* buttonBox = new QWidget(body);
    takeNoTabStop(buttonBox);
    // The buttons wrap on a narrow window.
    auto* buttons = new FlowLayout(buttonBox, 8);
    buttons->setContentsMargins(0, 0, 0, 0);
    _upload = kitButton(u"Upload Logo"_s, KitButtonVariant::Filled, body);
    _upload->setObjectName(u"storeSettingsUpload"_s);
    _media = kitButton(u"Choose from Media"_s, KitButtonVariant::Outlined, body);
    _media->setObjectName(u"storeSettingsMedia"_s);
    _remove = kitButton(u"Remove"_s, KitButtonVariant::Text, body);
    _remove->setObjectName(u"storeSettingsRemove"_s);
    _remove->setStyleSheet(u"QPushButton { color: %1; }"_s.arg(t.danger.name()));
    connect(_upload, &QPushButton::clicked, this, [this] { runFor(this, pickAndUploadLogo(), "logo upload"); });
    connect(_media, &QPushButton::clicked, this, [this] { runFor(this, chooseFromMediaLibrary(), "media library"); });
    connect(_remove, &QPushButton::clicked, this, &StoreSettingsScreen::removeLogo);
    buttons->addWidget(_upload);
    buttons->addWidget(_media);
    buttons->addWidget(_remove);
    right->addWidget(buttonBox);
    row->addLayout(right, 1);
    column->addLayout(row);
    auto* hint = new KitLabel(u"Recommended: Square PNG or SVG (min 200x200px) with transparent background."_s, body);
    hint->setWordWrap(true);
    t.caption.applyTo(hint);
    column->addWidget(hint);

    // The preview redraws when its image arrives or fails.
    connect(&ImageCache::instance(), &ImageCache::imageReady, this, [this](const QString& url) {
        if (_logoUrl && url == *_logoUrl)
            _refreshLogo();
    });
    connect(&ImageCache::instance(), &ImageCache::imageFailed, this, [this](const QString& url) {
        if (_logoUrl && url == *_logoUrl)
            _refreshLogo();
    });
    card->layout()->addWidget(body);
    return card;
}

QWidget* StoreSettingsScreen::_buildColourCard(QWidget* in) {
    QFrame* card = _sectionCard(in, int(ComponentGlyph::Layers), u"Brand Accent Color"_s,
                                u"Choose the primary theme color for buttons, badges, and interactive elements"_s);
    auto* scroll = new QScrollArea(card);
    scroll->setObjectName(u"storeSettingsTiles"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    QList<SiteColourSwatches::Swatch> swatches;
    for (const ThemeOption& o : themes())
        swatches.append({o.id, o.name});
    // Tiles wide enough for the two-word names, in one row the card scrolls sideways only when
    // it is narrower than the eight of them (on a 1440 window they all fit, "Custom Color" too).
    SiteColourSwatches::Look look;
    look.tileSize = QSize(120, 92);
    look.circle = 36;
    look.wrap = false;
    look.nameSaysMarked = true;
    // Made in the viewport, where setWidget would otherwise move it.
    _swatches = new SiteColourSwatches(swatches, look, scroll->viewport());
    _swatches->setObjectName(u"storeSettingsTileStrip"_s);
    _swatches->layout()->setContentsMargins(0, 2, 0, 6);
    // Tiles are kept in the order of themes(), which _keepTabOrder follows. The object name
    // carries the id, such as storeSettingsTheme_blue.
    for (const ThemeOption& o : themes()) {
        QAbstractButton* tile = _swatches->tile(o.id);
        tile->setObjectName(u"storeSettingsTheme_"_s + o.id);
        _themeTiles << tile;
    }
    _customTile = _swatches->addCustomTile(u"Custom Color"_s);
    _customTile->setObjectName(u"storeSettingsCustomTile"_s);
    // Choosing a tile previews the colour across the application right away; it is stored only
    // when handleSave sends _siteColor.
    connect(_swatches, &SiteColourSwatches::chosen, this, [this](const QString& key) {
        _siteColor = key;
        _settings.setSiteColor(_siteColor);
    });
    connect(_swatches, &SiteColourSwatches::customRequested, this,
            [this] { runFor(this, showCustomColorPickerDialog(_isDark()), "custom colour"); });
    // setWidget turns on the strip's own background filling, so the line that turns it off has to
    // come after this one.
    scroll->setWidget(_swatches);
    // The scroll area fills its widget's background; the strip shows the card through.
    _swatches->setAutoFillBackground(false);
    // A tile is 92 high and the strip adds margins of 2 and 6, which makes 100; the remaining 12
    // are spare. The vertical scroll bar is off, so a lower area would cut the tiles with nothing
    // to show for it.
    scroll->setMinimumHeight(112);
    card->layout()->addWidget(scroll);
    return card;
}

QWidget* StoreSettingsScreen::_buildGstCard(QWidget* in) {
    const StyleTokens t = StyleTokens::forWidget(this);
    const StoreSettings& s = _settings.storeSettings();
    QFrame* card = _sectionCard(in, int(ComponentGlyph::Receipt), u"GST Tax Settings"_s,
                                u"Enable/disable GST calculation and configure tax percentage on invoices"_s, true);
    // The label and switch share one widget so that _applySizeClass can move them between the
    // header slot and the framed box in a single step, with the switch keeping its state.
    _gstAction = new QWidget(_gstActionSlot);
    takeNoTabStop(_gstAction);
    auto* actionRow = new QHBoxLayout(_gstAction);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(8);
    _gstSwitch = new PrintSettingsSwitch(_gstAction);
    _gstSwitch->setObjectName(u"storeSettingsGstSwitch"_s);
    _gstSwitch->setChecked(true);
    _gstSwitch->setAccessibleName(u"GST Enabled"_s);
    auto* switchLabel = new KitLabel(u"GST Enabled"_s, _gstAction);
    t.fieldLabel.applyTo(switchLabel);
    switchLabel->setBuddy(_gstSwitch);
    // The switch's position is kept for the page only: it is not part of the settings.
    connect(_gstSwitch, &QCheckBox::toggled, this, [this](bool on) { _gstEnabled = on; });
    actionRow->addWidget(switchLabel);
    actionRow->addWidget(_gstSwitch);
    _gstActionSlot->layout()->addWidget(_gstAction);

    auto* body = new QWidget(card);
    takeNoTabStop(body);
    // The grid stays empty here: _applySizeClass places the three boxes, because their cells
    // differ between narrow and wide windows.
    _gstGrid = new QGridLayout(body);
    _gstGrid->setContentsMargins(0, 0, 0, 0);
    _gstGrid->setHorizontalSpacing(14);
    _gstGrid->setVerticalSpacing(12);

    const Captioned gstin = captionBox(u"GSTIN Number"_s, body, t);
    _gstinBox = gstin.box;
    _gstinCtrl = new QLineEdit(s.gstNumber, _gstinBox);
    _gstinCtrl->setObjectName(u"storeSettingsGstin"_s);
    _gstinCtrl->setPlaceholderText(u"Enter GSTIN"_s);
    placeField(gstin, _gstinCtrl);

    const Captioned rate = captionBox(u"GST Rate (%)"_s, body, t);
    _rateBox = rate.box;
    _gstRateCtrl = new QLineEdit(rateText(s.gstPercentage), _rateBox);
    _gstRateCtrl->setObjectName(u"storeSettingsGstRate"_s);
    _gstRateCtrl->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The "%" suffix sits inside the field.
    _gstRateCtrl->addAction(new QAction(QIcon(percentPixmap(t.mutedText)), u"%"_s, _gstRateCtrl),
                            QLineEdit::TrailingPosition);
    _gstRateCtrl->setTextMargins(0, 0, 4, 0);
    _gstRateError = new KitLabel(_rateBox);
    _gstRateError->setObjectName(u"storeSettingsGstRateError"_s);
    _gstRateError->setTextFormat(Qt::PlainText);
    _gstRateError->setWordWrap(true);
    _gstRateError->setStyleSheet(u"color: %1;"_s.arg(t.danger.name()));
    _gstRateError->hide();
    // textEdited is sent for the user's typing and not for setText, so the message goes away as
    // soon as the rate is corrected by hand. Code that sets the text has to hide the message
    // itself.
    connect(_gstRateCtrl, &QLineEdit::textEdited, _gstRateError, &QLabel::hide);
    placeField(rate, _gstRateCtrl, _gstRateError);

    const Captioned type = captionBox(u"Calculation Type"_s, body, t);
    _typeBox = type.box;
    _gstTypeBox = new QComboBox(_typeBox);
    _gstTypeBox->setObjectName(u"storeSettingsGstType"_s);
    _gstTypeBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    _gstTypeBox->setMinimumContentsLength(8);
    // The first entry is made without a text; _applySizeClass writes a short or a long one to suit
    // the width. The data beside each entry, "excluded" or "included", is what gets saved, so the
    // wording can change freely.
    _gstTypeBox->addItem(QString(), u"excluded"_s);
    _gstTypeBox->addItem(u"Included in Price"_s, u"included"_s);
    // Selected before the signal is connected. A stored type that matches neither entry gives
    // index -1, and the handler would answer that by setting _gstType to "excluded".
    _gstTypeBox->setCurrentIndex(_gstTypeBox->findData(_gstType));
    connect(_gstTypeBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QString value = index >= 0 ? _gstTypeBox->itemData(index).toString() : QString();
        _gstType = value.isEmpty() ? u"excluded"_s : value;
    });
    placeField(type, _gstTypeBox);
    card->layout()->addWidget(body);
    return card;
}

QWidget* StoreSettingsScreen::_buildDetailsCard(QWidget* in) {
    const StyleTokens t = StyleTokens::forWidget(this);
    const StoreSettings& s = _settings.storeSettings();
    QFrame* card = _sectionCard(in, int(ComponentGlyph::Storefront), u"Store Details"_s,
                                u"Store business display name and tagline on printed customer receipts"_s);
    auto* body = new QWidget(card);
    takeNoTabStop(body);
    _detailsRow = new QBoxLayout(QBoxLayout::LeftToRight, body);
    _detailsRow->setContentsMargins(0, 0, 0, 0);
    _detailsRow->setSpacing(14);
    const Captioned name = captionBox(u"Store Business Name"_s, body, t);
    _nameCtrl = new QLineEdit(s.storeName, name.box);
    _nameCtrl->setObjectName(u"storeSettingsName"_s);
    placeField(name, _nameCtrl);
    const Captioned tagline = captionBox(u"Receipt Tagline / Subtitle"_s, body, t);
    _taglineCtrl = new QLineEdit(s.storeDescription, tagline.box);
    _taglineCtrl->setObjectName(u"storeSettingsTagline"_s);
    placeField(tagline, _taglineCtrl);
    _detailsRow->addWidget(name.box, 1);
    _detailsRow->addWidget(tagline.box, 1);
    card->layout()->addWidget(body);
    return card;
}

void StoreSettingsScreen::_keepTabOrder() {
    // Tab goes down the page as it is laid out: the close button, the logo's buttons, the colour
    // tiles, the GST switch and fields, the store's details, then Save.
    QList<QWidget*> stops;
    if (_close)
        stops << _close;
    stops << _upload << _media << _remove;
    for (QAbstractButton* tile : std::as_const(_themeTiles))
        stops << tile;
    stops << _customTile << _gstSwitch << _gstinCtrl << _gstRateCtrl << _gstTypeBox << _nameCtrl << _taglineCtrl
          << _save;
    // Each call links one pair, the first stop to the second, the second to the third and so on,
    // so the list's order is the Tab order. A new field has to be put into the list at its place
    // on the page.
    for (qsizetype i = 1; i < stops.size(); ++i)
        setTabOrder(stops[i - 1], stops[i]);
}

void StoreSettingsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _applySizeClass();
}

// The width that counts is the window's, which can change while the page is hidden or being
// placed, so it is looked at again on showing.
void StoreSettingsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _applySizeClass();
}

// The accent colours are written into style sheets and drawn icons as fixed values, which do not
// follow a new palette by themselves.
void StoreSettingsScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        _applyAccent();
}

// Fits the layout to the width of the whole window, not of the page. There are two separate
// limits: one moves the GST switch, the other changes everything else. Each part does its work
// only when its own limit is crossed, so the many resize events of a dragged window cost little.
void StoreSettingsScreen::_applySizeClass() {
    const int width = window() ? window()->width() : this->width();
    const bool compact = width < compactBelow;
    const bool below = width < actionBelowFrom;
    if (_actionBelow != below) {
        _actionBelow = below;
        QWidget* target = below ? _gstActionBelow : _gstActionSlot;
        // Adding the action to the other layout also takes it out of the old one and gives it its
        // new parent. The place left empty is hidden, so that no bare frame or gap remains.
        target->layout()->addWidget(_gstAction);
        _gstActionBelow->setVisible(below);
        _gstActionSlot->setVisible(!below);
    }
    // This early return stands after the block above because a window can cross the limit for the
    // action without crossing the compact one.
    if (_compact == compact)
        return;
    _compact = compact;
    if (auto* content = findChild<QWidget*>(u"storeSettingsContent"_s))
        content->layout()->setContentsMargins(compact ? 12 : 24, compact ? 12 : 20, compact ? 12 : 24, compact ? 16 : 24);
    // The boxes leave the grid before they are placed anew, since a grid would otherwise hold them
    // at their old cells as well. The stretches are cleared too: the wide layout's 4 : 3 : 4 would
    // otherwise stay in force for a column that the new layout does not set.
    _gstGrid->removeWidget(_gstinBox);
    _gstGrid->removeWidget(_rateBox);
    _gstGrid->removeWidget(_typeBox);
    for (int c = 0; c < 12; ++c)
        _gstGrid->setColumnStretch(c, 0);
    if (compact) {
        // GSTIN on its own line, then rate and mode at 1 : 2.
        _gstGrid->addWidget(_gstinBox, 0, 0, 1, 3, Qt::AlignTop);
        _gstGrid->addWidget(_rateBox, 1, 0, 1, 1, Qt::AlignTop);
        _gstGrid->addWidget(_typeBox, 1, 1, 1, 2, Qt::AlignTop);
        for (int c = 0; c < 3; ++c)
            _gstGrid->setColumnStretch(c, 1);
    } else {
        _gstGrid->addWidget(_gstinBox, 0, 0, Qt::AlignTop);
        _gstGrid->addWidget(_rateBox, 0, 1, Qt::AlignTop);
        _gstGrid->addWidget(_typeBox, 0, 2, Qt::AlignTop);
        _gstGrid->setColumnStretch(0, 4);
        _gstGrid->setColumnStretch(1, 3);
        _gstGrid->setColumnStretch(2, 4);
    }
    _gstTypeBox->setItemText(0, compact ? u"Excluded (+ Extra)"_s : u"Excluded (+ Extra on Bill)"_s);
    _detailsRow->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    _media->setText(compact ? u"Media Library"_s : u"Choose from Media"_s);
    _media->setAccessibleName(_media->text());
    // Compact: the button takes the row's whole width.
    if (QSpacerItem* gap = _saveRow->itemAt(0)->spacerItem())
        gap->changeSize(0, 0, compact ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Minimum);
    // changeSize alone does not tell the layout that the spacer is different; without this call
    // the row could keep its old arrangement.
    _saveRow->invalidate();
    _save->setSizePolicy(compact ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (auto* box = _logoPreview->parentWidget())
        box->setFixedSize(compact ? 64 : 72, compact ? 64 : 72);
    // Comes last, because the picture is scaled to the box and the note is shown by the size
    // class, and both have just changed.
    _refreshLogo();
}

// Brings the whole logo card in line with _logoUrl, _isUploadingLogo and the size class, so
// whatever changes one of them calls this afterwards. It sets everything from the present state
// and can be called repeatedly.
void StoreSettingsScreen::_refreshLogo() {
    const StyleTokens t = StyleTokens::forWidget(this);
    const bool logo = hasLogo();
    auto* stack = static_cast<QStackedLayout*>(_logoPreview->parentWidget()->layout());
    stack->setCurrentIndex(_isUploadingLogo ? 1 : 0);
    const int side = isCompact() ? 64 : 72;
    if (logo) {
        ImageCache& cache = ImageCache::instance();
        const QString url = *_logoUrl;
        // An address that can't be fetched is never asked of the cache. It and a failed fetch show
        // the broken glyph; a null image without a failure counts as still loading, and the
        // cache's signals bring the page back here.
        const QImage image = ImageCache::isFetchable(QUrl(url)) ? cache.image(url) : QImage();
        if (!image.isNull()) {
            // Four pixels are left free on each side: a box of 72 gives 64, so a 400 by 200 logo
            // is drawn at 64 by 32.
            _logoPreview->setPixmap(QPixmap::fromImage(
                image.scaled(side - 8, side - 8, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            _logoPreview->setProperty("logoState", u"image"_s);
        } else if (!ImageCache::isFetchable(QUrl(url)) || cache.hasFailed(url)) {
            _logoPreview->setPixmap(glyphPixmap(ComponentGlyph::BrokenImage, t.mutedText, 28));
            _logoPreview->setProperty("logoState", u"broken"_s);
        } else {
            _logoPreview->setPixmap(glyphPixmap(ComponentGlyph::Image, t.mutedText, 24));
            _logoPreview->setProperty("logoState", u"loading"_s);
        }
    } else {
        _logoPreview->setPixmap(glyphPixmap(ComponentGlyph::Storefront, withOpacity(_accent(), 0.6), 30));
        _logoPreview->setProperty("logoState", u"placeholder"_s);
    }
    _logoNote->setText(logo ? u"Custom logo loaded and configured for receipts."_s : u"No custom logo uploaded yet."_s);
    _logoNote->setVisible(isCompact());
    _upload->setText(logo ? u"Change Logo"_s : u"Upload Logo"_s);
    _upload->setAccessibleName(_upload->text());
    _upload->setEnabled(!_isUploadingLogo);
    _remove->setVisible(logo);
}

void StoreSettingsScreen::_refreshTiles() {
    _swatches->setCurrent(_siteColor);
}

// Repaints what wears the accent colour: the heading icons, the Save and logo buttons and, through
// _refreshLogo, the storefront placeholder. Save's icon depends on _isSaving as well, which is why
// _setSaving ends here.
void StoreSettingsScreen::_applyAccent() {
    const QColor accent = _accent();
    for (int i = 0; i < _accentIcons.size(); ++i)
        paintIconTile(_accentIcons[i], _accentGlyphs[i], accent, 22);
    _save->setIcon(_isSaving ? QIcon() : glyphIcon(ComponentGlyph::Download, Qt::white, 18));
    // The disabled colour is written with HexArgb because the plain name() leaves out the alpha,
    // and the 0.55 opacity would be lost.
    _save->setStyleSheet(u"QPushButton { background: %1; color: white; border: none; border-radius: 10px; padding: 0 22px; }"
                         "QPushButton:disabled { background: %2; }"_s.arg(accent.name(),
                                                                         withOpacity(accent, 0.55).name(QColor::HexArgb)));
    _upload->setStyleSheet(u"QPushButton { background: %1; color: white; border: none; }"
                           "QPushButton:disabled { background: %2; }"_s.arg(accent.name(),
                                                                           withOpacity(accent, 0.55).name(QColor::HexArgb)));
    _media->setStyleSheet(u"QPushButton { color: %1; border: 1px solid %1; }"_s.arg(accent.name()));
    _refreshLogo();
}

// Disabling the button keeps a second click from starting another save while one is under way. The
// spinner takes the place of the icon, centred by height: a button of 44 and a spinner of 16 put
// it 14 from the top.
void StoreSettingsScreen::_setSaving(bool saving) {
    _isSaving = saving;
    _save->setEnabled(!saving);
    _saveSpinner->setVisible(saving);
    if (saving)
        _saveSpinner->move(14, (_save->height() - _saveSpinner->height()) / 2);
    _applyAccent();
}

void StoreSettingsScreen::_setUploading(bool uploading) {
    _isUploadingLogo = uploading;
    _refreshLogo();
}

// Puts the given settings over everything on the form, unsaved typing included. handleSave uses it
// when a save failed or its answer was lost, so that the page and the provider agree again.
void StoreSettingsScreen::_showSettings(const StoreSettings& s) {
    _nameCtrl->setText(s.storeName);
    _taglineCtrl->setText(s.storeDescription);
    _gstinCtrl->setText(s.gstNumber);
    _gstRateCtrl->setText(rateText(s.gstPercentage));
    // setText does not send textEdited, so an old message about the rate would otherwise stay
    // beside the new value.
    _gstRateError->hide();
    _siteColor = s.siteColor.isEmpty() ? u"emerald"_s : s.siteColor;
    _gstType = s.gstType;
    // The list's handler writes _gstType. With its signals let through, a type that is in neither
    // entry could select -1 and be replaced by "excluded" here.
    const QSignalBlocker quiet(_gstTypeBox);
    _gstTypeBox->setCurrentIndex(_gstTypeBox->findData(_gstType));
    _logoUrl = s.logoUrl;
    _logoRemoved = false;
    _refreshTiles();
    _refreshLogo();
}

// Picks a preset by its place in themes() and previews it; an index outside the list is ignored.
// The accent needs no call here, as the provider's changed signal brings it.
void StoreSettingsScreen::chooseTheme(int index) {
    if (index < 0 || index >= themes().size())
        return;
    _siteColor = themes()[index].id;
    _refreshTiles();
    _settings.setSiteColor(_siteColor);
}

// Clears the logo on the form only; the service hears of it at the next save. The flag tells a
// logo taken away by the user from one that was never there, which an empty _logoUrl alone can't
// do.
void StoreSettingsScreen::removeLogo() {
    _logoUrl.reset();
    _logoRemoved = true;
    _refreshLogo();
}

QCoro::Task<> StoreSettingsScreen::handleSave() {
    // A rate that is no number from 0 to 100 is named, and nothing is sent.
    const std::optional<double> rate = readGstRate(_gstRateCtrl->text());
    if (!rate) {
        const QString typed = _gstRateCtrl->text().trimmed();
        const QString text = typed.isEmpty() ? u"Enter a GST rate from 0 to 100."_s
                                             : u"GST rate \u201C"_s + typed + u"\u201D is not a number from 0 to 100."_s;
        _gstRateError->setText(text);
        _gstRateError->show();
        Notices::show(this, text, Notices::failure);
        _gstRateCtrl->setFocus();
        co_return;
    }
    _gstRateError->hide();
    // From here on, each way out on which the page still exists must pass _setSaving(false), or
    // the button stays disabled. The fields are read before the first wait, so what is typed
    // during the save is not part of it.
    _setSaving(true);
    StoreSettings s;
    s.storeName = _nameCtrl->text().trimmed();
    s.storeDescription = _taglineCtrl->text().trimmed();
    s.gstNumber = _gstinCtrl->text().trimmed();
    s.gstPercentage = *rate;
    s.gstType = _gstType;
    s.siteColor = _siteColor;
    // There are three cases: a logo sends its address, a removed one sends an empty address, and
    // with neither the field is left as StoreSettings makes it, so nothing is said about a logo.
    if (hasLogo())
        s.logoUrl = _logoUrl;
    else if (_logoRemoved)
        s.logoUrl = QString(); // the service is told the logo is gone
    std::optional<QString> failure;
    std::optional<QString> lost;
    // A lost answer may still have saved them: the settings are read again and shown as the
    // service now holds them.
    QPointer<SettingsProvider> settings(&_settings);
    const StateReader readState = [settings]() -> QCoro::Task<bool> {
        if (!settings)
            co_return false;
        const bool read = co_await settings->readStoreSettingsAgain();
        co_return read;
    };
    try {
        const ChangeOutcome<bool> change = co_await awaitChange(this, _settings.saveStoreSettings(s), readState);
        // The page itself may have been destroyed during the wait. Nothing after this point may
        // touch a member in that case, not even to stop the spinner.
        if (change.ownerGone())
            co_return;
        lost = change.lostText;
    } catch (const std::exception& e) {
        failure = ServiceError::causeOf(e).value_or(u"The store settings could not be saved"_s);
    }
    _setSaving(false);
    // A lost answer is neither success nor failure: the form takes what the provider holds now,
    // and the user is told that the answer went missing.
    if (lost) {
        _showSettings(_settings.storeSettings());
        tellLostAnswer(this, *lost);
        co_return;
    }
    if (failure) {
        // The provider has gone back to the saved settings (and the application to their colour);
        // the page shows them too, so that no later save commits what the service refused.
        _showSettings(_settings.storeSettings());
        // Closes the reason with a full stop only if it has no end mark of its own: "Name is
        // missing" becomes "Error saving: Name is missing. The saved settings are shown again."
        const bool ended = failure->endsWith(u'.') || failure->endsWith(u'!') || failure->endsWith(u'?');
        Notices::show(this, u"Error saving: "_s + *failure + (ended ? u" "_s : u". "_s) +
                                u"The saved settings are shown again."_s,
                      Notices::failure);
        co_return;
    }
    // The removal has been sent, so the flag is cleared and the next save does not send it again.
    if (!hasLogo())
        _logoRemoved = false;
    Notices::show(this, u"Settings saved successfully!"_s, Notices::success);
}

// Lets the user pick an image, uploads it, and shows the address the service gives back. The logo
// on the form changes only after an answer with an address or a fresh reading of the settings, so
// a failed upload leaves the earlier logo in place.
QCoro::Task<> StoreSettingsScreen::pickAndUploadLogo() {
    // There are two layers of optional, whileAlive's outside and the picker's inside, and both are
    // tested before the file is read. If either is empty the method ends without a word, before
    // the spinner has started.
    const std::optional<std::optional<PickedFileData>> picked =
        co_await whileAlive(this, pickImageFile(ImagePickSource::gallery, this), "pick logo");
    if (!picked || !*picked)
        co_return;
    const PickedFileData file = **picked;
    _setUploading(true);
    std::optional<QString> failure;
    std::optional<QString> lost;
    QString url;
    // A lost answer may still have stored the image: the logo is shown as the saved settings
    // now name it, and the rest of the form keeps what was typed.
    QPointer<StoreSettingsScreen> self(this);
    // The page is tested twice: once before its provider is used and once more after the wait,
    // during which it may have been closed. Only then are its members written.
    const StateReader readState = [self]() -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        const bool read = co_await self->_settings.readStoreSettingsAgain();
        if (!self || !read)
            co_return false;
        self->_logoUrl = self->_settings.storeSettings().logoUrl;
        self->_logoRemoved = false;
        self->_refreshLogo();
        co_return true;
    };
    try {
        const ChangeOutcome<QString> change =
            co_await awaitChange(this, _settings.uploadLogo(file.bytes, file.name), readState);
        if (change.ownerGone())
            co_return;
        // A lost answer and a failure are kept apart. The test for an empty address skips the lost
        // case, where url is empty simply because no answer came.
        lost = change.lostText;
        if (change.answer)
            url = *change.answer;
        // An answer that names no address has not given the shop a logo.
        if (!lost && url.isEmpty())
            failure = u"the service named no address for the image"_s;
    } catch (const std::exception& e) {
        // The service's own words ("File too large"), never the raw answer they came in.
        failure = ServiceError::causeOf(e).value_or(ServiceError::describe(e));
    }
    // Stops the spinner and enables the button before any of the outcomes below returns.
    _setUploading(false);
    if (lost) {
        tellLostAnswer(this, *lost);
        co_return;
    }
    if (failure) {
        Notices::show(this, u"Failed to upload logo: "_s + *failure, Notices::failure);
        co_return;
    }
    _logoUrl = url;
    _logoRemoved = false;
    _refreshLogo();
    Notices::show(this, u"\u2713 Logo uploaded: "_s + file.name, Notices::success);
}

// Lets the user take a stored image as the logo. This changes the form alone; handleSave sends the
// address. Closing the dialog without a choice, or choosing something without an address, leaves
// the logo as it was.
QCoro::Task<> StoreSettingsScreen::chooseFromMediaLibrary() {
    const QString base = _settings.repository().apiService().baseUrl();
    auto* dialog = new MediaLibraryDialog(_settings.repository(), std::nullopt, _logoUrl, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Sent before the dialog runs, so that a listener can get hold of it while this method waits.
    // The dialog deletes itself on closing, so the code below uses the returned choice and not the
    // dialog.
    Q_EMIT dialogOpened(dialog);
    const std::optional<std::optional<MediaChoice>> chosen = co_await whileAlive(this, dialog->run(), "media library");
    if (!chosen || !*chosen || !(*chosen)->url)
        co_return;
    QString url = *(*chosen)->url;
    // One slash between the service's address and a relative one, as the provider joins them.
    if (!url.startsWith(u"http"_s))
        url = joinServiceUrl(base, url);
    _logoUrl = url;
    _logoRemoved = false;
    _refreshLogo();
}

QCoro::Task<> StoreSettingsScreen::showCustomColorPickerDialog(bool isDark) {
    // The picker opens on the present custom colour. If _siteColor does not read as a hex colour,
    // it opens on the accent now in use.
    const QColor start = AppTheme::tryParseHexColor(_siteColor).value_or(_accent());
    auto* dialog = new CustomColourPickerDialog(start, isDark, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    Q_EMIT dialogOpened(dialog);
    const std::optional<std::optional<QString>> result = co_await whileAlive(this, dialog->run(), "colour picker");
    // Without a result neither _siteColor nor the provider has been touched, so there is no
    // preview to undo.
    if (!result || !*result)
        co_return;
    // From here a custom colour takes the same path as a preset in chooseTheme: remember it, mark
    // the tile, then preview it through the provider. Storing it still needs a save.
    _siteColor = **result;
    _refreshTiles();
    _settings.setSiteColor(_siteColor);
}

} // namespace veskora
