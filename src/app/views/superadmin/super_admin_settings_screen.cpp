/*
 * Lets a super admin edit and publish the platform's branding, its app version rules and its
 * download links. A PlatformSettingsForm carries the values between the widgets and the
 * repository: _fill writes a form into the fields, form() reads one back, and its entry methods
 * turn it into trimmed key and value pairs. Loading and saving run as coroutines, and the saves of
 * the three sections meet in _save, which marks the section busy, sends the entries and reports
 * the result. The fields are found by setting key, so the cards have to be built before anything
 * is filled or read.
 */
#include "super_admin_settings_screen.h"

#include "config/fixed_colours.h"
#include "config/style_tokens.h"
#include "providers/auth_provider.h"
#include "services/data_repository.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/loaders/modern_button_spinner.h"
#include "views/common/loaders/modern_spinner.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"
#include "views/common/tables/change_request.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor kEmerald(FixedColours::platformAccent);
const QColor kRed(FixedColours::platformInactive);

// These names tell _setSaving which flag, button and spinner to switch, and saveFinished carries
// them to its listeners. _setSaving treats a name that is neither branding nor version as the
// links section.
const QString kBranding = u"branding"_s;
const QString kVersion = u"version"_s;
const QString kLinks = u"links"_s;

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* l = new KitLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

struct LinkField {
    QString key;
    QString label;
};

// The order matters: _buildLinksCard pairs entry i here with entry i of
// PlatformDefaults::downloadLinks() for the placeholder, so a link added or moved in one list
// needs the same change in the other. The keys must also match those in the form's links, because
// form() and _fill look the fields up by them.
const QList<LinkField>& linkFields() {
    static const QList<LinkField> fields{
        {u"windows_download_url"_s, u"Windows Desktop Installer URL (.exe / .zip)"_s},
        {u"mac_download_url"_s, u"macOS Application URL (.dmg / .zip)"_s},
        {u"ubuntu_download_url"_s, u"Linux / Ubuntu Package URL (.deb / .tar.gz)"_s},
        {u"android_download_url"_s, u"Android APK URL (.apk)"_s},
        {u"iphone_download_url"_s, u"iPhone / iOS App Store URL"_s},
        {u"web_app_url"_s, u"Web App Portal Access URL"_s},
    };
    return fields;
}

// The links the version save publishes with the version.
const QStringList kVersionLinks{u"windows_download_url"_s, u"ubuntu_download_url"_s, u"android_download_url"_s};

} // namespace

// ---- The form ----

QString PlatformSettingsForm::link(const QString& key) const {
    // An unknown key gives an empty string, the same answer as a link that is blank.
    for (const auto& [k, v] : links)
        if (k == key)
            return v;
    return QString();
}

void PlatformSettingsForm::setLink(const QString& key, const QString& value) {
    // Replaces the value of an existing entry only; an unknown key is dropped rather than added,
    // so the set of links and their order stay fixed.
    for (auto& entry : links)
        if (entry.first == key)
            entry.second = value;
}

// Lays the stored values over what the form already holds, with a different rule for each group.
// Branding is replaced every time, and the default text steps in only where the key is absent, so
// a stored empty title stays empty. The other settings keep the form's present value when their
// key is missing.
void PlatformSettingsForm::applyLoaded(const QMap<QString, QString>& branding,
                                       const QMap<QString, QString>& settings) {
    platformName = branding.value(u"platform_name"_s, u"Talvik POS"_s);
    platformTitle = branding.value(u"platform_title"_s, u"Sign In to Your Portal"_s);
    platformTagline =
        branding.value(u"platform_tagline"_s, u"Access your store terminal or administrative console"_s);
    // With no settings at all, the version, the notes, the force flag and the links stay as they
    // were; the branding above has already been applied.
    if (settings.isEmpty())
        return;
    // Unlike the links below, an empty stored version or note counts as not set and leaves the
    // present text standing.
    if (!settings.value(u"app_version"_s).isEmpty())
        appVersion = settings.value(u"app_version"_s);
    if (!settings.value(u"app_release_notes"_s).isEmpty())
        releaseNotes = settings.value(u"app_release_notes"_s);
    if (settings.contains(u"app_force_update"_s)) {
        const QString f = settings.value(u"app_force_update"_s);
        // "1" and "true" in any case switch the flag on, and a stored value other than these
        // switches it off. versionEntries writes "1" or "0", so a saved flag reads back the same.
        forceUpdate = f == "1"_L1 || f.compare("true"_L1, Qt::CaseInsensitive) == 0;
    }
    // Here the presence of the key decides, not its text: a link that was saved blank comes back
    // blank instead of keeping the value the form started with.
    for (auto& [key, value] : links)
        if (settings.contains(key))
            value = settings.value(key);
}

SettingEntries PlatformSettingsForm::brandingEntries() const {
    return {{u"platform_name"_s, platformName.trimmed()},
            {u"platform_title"_s, platformTitle.trimmed()},
            {u"platform_tagline"_s, platformTagline.trimmed()}};
}

// Besides the version, the notes and the flag, this sends the Windows, Ubuntu and Android links as
// the form holds them, so edits to those three in the links card go out with a version publish
// too. The other links leave only through linkEntries.
SettingEntries PlatformSettingsForm::versionEntries() const {
    SettingEntries out{{u"app_version"_s, appVersion.trimmed()},
                       {u"app_release_notes"_s, releaseNotes.trimmed()},
                       {u"app_force_update"_s, forceUpdate ? u"1"_s : u"0"_s}};
    for (const QString& key : kVersionLinks)
        out.append({key, link(key).trimmed()});
    return out;
}

SettingEntries PlatformSettingsForm::linkEntries() const {
    SettingEntries out;
    for (const auto& [key, value] : links)
        out.append({key, value.trimmed()});
    return out;
}

// Decides whether a link may be saved. Blank text passes, which lets a platform go without a
// download; anything else must be a strictly valid https address with a host. Surrounding spaces
// are ignored here because the entry methods trim them before sending.
bool PlatformSettingsForm::isPublishableLink(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    // Whitespace inside the text is refused before parsing, so two addresses pasted into one field
    // or a line broken by a tab do not get as far as QUrl.
    if (t.contains(QRegularExpression(u"\\s"_s)))
        return false;
    const QUrl url(t, QUrl::StrictMode);
    return url.isValid() && url.scheme() == "https"_L1 && !url.host().isEmpty();
}

bool PlatformSettingsForm::isDottedVersion(const QString& text) {
    // Needs at least two groups of digits joined by dots: "1.0" and "1.0.2" pass, while "1",
    // "v1.0", "1.0." and "1.0-beta" do not.
    static const QRegularExpression dotted(u"^[0-9]+(\\.[0-9]+)+$"_s);
    return dotted.match(text.trimmed()).hasMatch();
}

// ---- The page ----

SuperAdminSettingsScreen::SuperAdminSettingsScreen(DataRepository& repository, AuthProvider& auth, QWidget* parent)
    : QWidget(parent), _repository(repository), _auth(auth) {
    setObjectName(u"superAdminSettingsScreen"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _stack = new QStackedWidget(this);
    // The order of the three addWidget calls fixes the stack's indexes, which showPage uses as
    // plain numbers: 0 for the denied page, 1 for the spinner and 2 for the content.
    _stack->addWidget(_buildDenied());
    auto* loading = new QWidget(_stack);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new ModernSpinner(36, kEmerald, 2.5, loading), 0, Qt::AlignCenter);
    _stack->addWidget(loading);
    _stack->addWidget(_buildContent());
    column->addWidget(_stack);
    // The fields start from a default form, and _loadSettings builds on what they hold, so a
    // setting the service does not return keeps its default. This has to follow _buildContent,
    // which creates the fields.
    _fill(PlatformSettingsForm{});
    _restyle();
    const auto showPage = [this] {
        // Denial is tested first, so a user who is not a super admin sees neither the spinner nor
        // the content, whatever the load is doing.
        _stack->setCurrentIndex(isAccessDenied() ? 0 : _isLoading ? 1 : 2);
    };
    // The page is chosen again when the signed-in user changes and when a load ends, so gaining or
    // losing the role swaps the page without building it anew.
    connect(&_auth, &AuthProvider::changed, this, showPage);
    connect(this, &SuperAdminSettingsScreen::loaded, this, showPage);
    showPage();
    runFor(this, _loadSettings(), "platform settings load");
}

bool SuperAdminSettingsScreen::isAccessDenied() const {
    return !_auth.user().isSuperAdmin();
}

QWidget* SuperAdminSettingsScreen::_buildDenied() {
    auto* box = new QWidget(this);
    box->setObjectName(u"superAdminSettingsDenied"_s);
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    auto* icon = new KitLabel(box);
    icon->setPixmap(glyphPixmap(ComponentGlyph::Shield, kRed, 56));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* title = plainLabel(u"Access Denied"_s, box);
    title->setProperty("role", u"title"_s);
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto* text = plainLabel(u"This configuration page is only accessible to SuperAdmin users."_s, box);
    text->setProperty("role", u"muted"_s);
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

// Creates a card and records it for _restyle, which gives it its background and border. The object
// name serves as the style sheet selector there, so each card needs a name of its own. The card
// has no parent yet and gets one when its layout takes it in.
QFrame* SuperAdminSettingsScreen::_card(const QString& objectName) {
    auto* card = new QFrame;
    card->setObjectName(objectName);
    _cards << card;
    return card;
}

QVBoxLayout* SuperAdminSettingsScreen::_cardColumn(QFrame* card, const QString& heading, const QString& text) {
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(14);
    auto* headingRow = new QHBoxLayout;
    auto* title = plainLabel(heading, card);
    _headings << title;
    headingRow->addWidget(title, 1);
    // The heading row must stay the first item of the column and remain a QHBoxLayout:
    // _buildVersionCard fetches it by position to add the version chip beside the title.
    column->addLayout(headingRow);
    auto* sub = plainLabel(text, card);
    sub->setWordWrap(true);
    sub->setProperty("role", u"muted"_s);
    column->addWidget(sub);
    return column;
}

QWidget* SuperAdminSettingsScreen::_buildContent() {
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"superAdminSettingsContent"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The column scrolls to the control Tab reaches: the area itself has nothing to say.
    takeNoTabStop(scroll);
    auto* content = new QWidget;
    // _restyle finds this widget by its name to paint the page background, so the two names must
    // agree.
    content->setObjectName(u"superAdminSettingsColumn"_s);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);
    column->addWidget(_buildHeader());
    column->addWidget(_buildBrandingCard());
    column->addWidget(_buildVersionCard());
    column->addWidget(_buildLinksCard());
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

QWidget* SuperAdminSettingsScreen::_buildHeader() {
    QFrame* card = _card(u"superAdminSettingsHeader"_s);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(20, 18, 20, 18);
    row->setSpacing(14);
    auto* icon = new KitLabel(card);
    icon->setPixmap(glyphPixmap(ComponentGlyph::SettingsSuggest, kEmerald, 30));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* title = plainLabel(u"Super Admin Settings"_s, card);
    title->setProperty("role", u"title"_s);
    texts->addWidget(title);
    auto* subtitle =
        plainLabel(u"Manage platform download links, public installer binaries, and portal branding"_s, card);
    subtitle->setWordWrap(true);
    subtitle->setProperty("role", u"muted"_s);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    auto* badge = plainLabel(u"Role: SUPERADMIN ONLY"_s, card);
    badge->setObjectName(u"superAdminSettingsRole"_s);
    badge->setStyleSheet(u"#superAdminSettingsRole { background: rgba(16, 185, 129, 0.15); color: %1;"
                         " border-radius: 8px; padding: 4px 10px; font-weight: 700; }"_s.arg(kEmerald.name()));
    row->addWidget(badge, 0, Qt::AlignVCenter);
    return card;
}

// Wraps a line edit with an icon and a caption. The glyph comes in as an int and is cast back to
// ComponentGlyph. The label also becomes the field's accessible name, since a placeholder
// disappears from view once there is text.
QWidget* SuperAdminSettingsScreen::_buildSettingInputField(QLineEdit* field, const QString& hint, int glyph,
                                                           const QString& label) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* caption = new QHBoxLayout;
    caption->setSpacing(6);
    auto* icon = new KitLabel(box);
    icon->setPixmap(glyphPixmap(ComponentGlyph(glyph), StyleTokens::forWidget(box).inactive, 14));
    caption->addWidget(icon);
    auto* text = plainLabel(label, box);
    QFont f = text->font();
    f.setWeight(QFont::DemiBold);
    text->setFont(f);
    text->setBuddy(field);
    caption->addWidget(text, 1);
    column->addLayout(caption);
    // The callers create the field without a parent; from here on the box owns it, and the pointer
    // kept in _fields stays valid as long as the box lives.
    field->setParent(box);
    field->setPlaceholderText(hint);
    field->setAccessibleName(label);
    field->setMinimumHeight(36);
    column->addWidget(field);
    return box;
}

// Builds a right-aligned button with a spinner to its left and hands both back through the pointer
// arguments, so the caller can connect the click and _setSaving can reach them later. The spinner
// starts hidden and shows only while its section is saving.
QWidget* SuperAdminSettingsScreen::_saveButton(const QString& objectName, const QString& text, int glyph,
                                               QPushButton** button, ModernButtonSpinner** spinner) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addStretch(1);
    *spinner = new ModernButtonSpinner(18, kEmerald, box);
    (*spinner)->hide();
    row->addWidget(*spinner);
    *button = kitButton(text, KitButtonVariant::Filled, box);
    (*button)->setObjectName(objectName);
    (*button)->setIcon(glyphIcon(ComponentGlyph(glyph), Qt::white, 16));
    row->addWidget(*button);
    return box;
}

QWidget* SuperAdminSettingsScreen::_buildBrandingCard() {
    QFrame* card = _card(u"superAdminSettingsBranding"_s);
    QVBoxLayout* column = _cardColumn(
        card, u"Portal & Application Branding"_s,
        u"Configure brand display name, sign-in title, and subtitle visible across portal pages"_s);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    const QList<std::array<QString, 3>> fields{
        {u"platform_name"_s, u"Platform Brand Name"_s, u"Talvik POS"_s},
        {u"platform_title"_s, u"Login Main Heading"_s, u"Sign In to Your Portal"_s},
        {u"platform_tagline"_s, u"Login Tagline / Subtitle"_s, u"Access your store terminal or administrative console"_s},
    };
    for (const auto& [key, label, hint] : fields) {
        auto* edit = new QLineEdit;
        edit->setObjectName(u"setting_"_s + key);
        // Registering the field under its setting key is what makes it visible to form() and
        // _fill. The label is kept as well, for the notice that _checkLinks shows.
        _fields.insert(key, edit);
        _labels.insert(key, label);
        row->addWidget(_buildSettingInputField(edit, hint, int(ComponentGlyph::Tag), label), 1);
    }
    column->addLayout(row);
    column->addWidget(_saveButton(u"saveBrandingButton"_s, u"Save Branding Changes"_s, int(ComponentGlyph::Check),
                                  &_brandingButton, &_brandingSpinner));
    connect(_brandingButton, &QPushButton::clicked, this, &SuperAdminSettingsScreen::saveBranding);
    return card;
}

QWidget* SuperAdminSettingsScreen::_buildVersionCard() {
    QFrame* card = _card(u"superAdminSettingsVersion"_s);
    QVBoxLayout* column = _cardColumn(card, u"Software Version & Auto-Update Management"_s,
                                      u"Set the active app version. When updated, installed desktop and mobile apps "
                                      "will prompt users to download the update."_s);
    // Item 0 is the heading row that _cardColumn adds first. The cast is not checked at run time,
    // so it relies on that order.
    auto* headingRow = static_cast<QHBoxLayout*>(column->itemAt(0)->layout());
    _chip = plainLabel(QString(), card);
    _chip->setObjectName(u"superAdminSettingsLiveChip"_s);
    _chip->setStyleSheet(u"#superAdminSettingsLiveChip { background: rgba(16, 185, 129, 0.15); color: %1;"
                         " border-radius: 8px; padding: 3px 10px; font-weight: 700; }"_s.arg(kEmerald.name()));
    headingRow->addWidget(_chip);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    auto* version = new QLineEdit;
    version->setObjectName(u"setting_app_version"_s);
    _fields.insert(u"app_version"_s, version);
    _labels.insert(u"app_version"_s, u"Latest Release Version (e.g. 1.0.2)"_s);
    // The stretch factors 3 and 7 share the row's spare width, leaving the notes more than twice
    // the room of the version.
    row->addWidget(_buildSettingInputField(version, u"1.0.2"_s, int(ComponentGlyph::Update),
                                           u"Latest Release Version (e.g. 1.0.2)"_s),
                   3);
    auto* notes = new QLineEdit;
    notes->setObjectName(u"setting_app_release_notes"_s);
    _fields.insert(u"app_release_notes"_s, notes);
    _labels.insert(u"app_release_notes"_s, u"Release Notes / What's New in this Version"_s);
    row->addWidget(_buildSettingInputField(notes, u"Bug fixes, new invoice design, and performance improvements."_s,
                                           int(ComponentGlyph::Info),
                                           u"Release Notes / What's New in this Version"_s),
                   7);
    column->addLayout(row);

    auto* frame = new QFrame(card);
    frame->setObjectName(u"superAdminSettingsForceRow"_s);
    frame->setStyleSheet(u"#superAdminSettingsForceRow { border: 1px solid rgba(148, 163, 184, 0.4);"
                         " border-radius: 12px; }"_s);
    auto* force = new QHBoxLayout(frame);
    force->setContentsMargins(14, 12, 14, 12);
    force->setSpacing(12);
    _warningIcon = new KitLabel(frame);
    force->addWidget(_warningIcon, 0, Qt::AlignTop);
    auto* forceTexts = new QVBoxLayout;
    auto* forceTitle = plainLabel(u"Force Mandatory Update"_s, frame);
    QFont bold = forceTitle->font();
    bold.setWeight(QFont::Bold);
    forceTitle->setFont(bold);
    forceTexts->addWidget(forceTitle);
    auto* forceText = plainLabel(
        u"When enabled, users on older app versions cannot dismiss the update dialog until they update."_s, frame);
    forceText->setWordWrap(true);
    forceText->setProperty("role", u"muted"_s);
    forceTexts->addWidget(forceText);
    force->addLayout(forceTexts, 1);
    _forceUpdate = new QCheckBox(frame);
    _forceUpdate->setObjectName(u"setting_app_force_update"_s);
    _forceUpdate->setAccessibleName(u"Force Mandatory Update"_s);
    _forceUpdate->setFocusPolicy(Qt::StrongFocus);
    forceTitle->setBuddy(_forceUpdate);
    // Turning the switch only changes what the next publish sends.
    connect(_forceUpdate, &QCheckBox::toggled, this, [this] {
        _syncWarningIcon();
        _rebuildChip();
    });
    force->addWidget(_forceUpdate, 0, Qt::AlignVCenter);
    column->addWidget(frame);
    column->addWidget(_saveButton(u"publishVersionButton"_s, u"Publish App Version Update"_s,
                                  int(ComponentGlyph::Upload), &_versionButton, &_versionSpinner));
    connect(_versionButton, &QPushButton::clicked, this, &SuperAdminSettingsScreen::saveVersionSettings);
    return card;
}

QWidget* SuperAdminSettingsScreen::_buildLinksCard() {
    QFrame* card = _card(u"superAdminSettingsLinks"_s);
    QVBoxLayout* column = _cardColumn(
        card, u"Public Download Links (Table: super_admin_settings)"_s,
        u"Stored in the backend super_admin_settings table and served to the website frontend download buttons"_s);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(14);
    // Read by index beside linkFields(), so it needs at least as many entries, in the same order.
    // The values serve here as placeholders; resetDefaults writes the same list into the fields as
    // text.
    const SettingEntries defaults = PlatformDefaults::downloadLinks();
    for (int i = 0; i < linkFields().size(); ++i) {
        const LinkField& f = linkFields().at(i);
        auto* edit = new QLineEdit;
        edit->setObjectName(u"setting_"_s + f.key);
        _fields.insert(f.key, edit);
        _labels.insert(f.key, f.label);
        // Two links to a row: index 3, the Android link, lands in row 1, column 1.
        grid->addWidget(_buildSettingInputField(edit, defaults.at(i).second, int(ComponentGlyph::Download), f.label),
                        i / 2, i % 2);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    actions->addStretch(1);
    _resetButton = kitButton(u"Reset Defaults"_s, KitButtonVariant::Outlined, card);
    _resetButton->setObjectName(u"resetLinksButton"_s);
    _resetButton->setIcon(glyphIcon(ComponentGlyph::Update, kEmerald, 16));
    connect(_resetButton, &QPushButton::clicked, this, &SuperAdminSettingsScreen::resetDefaults);
    actions->addWidget(_resetButton);
    QWidget* save = _saveButton(u"saveLinksButton"_s, u"Save Download Links"_s, int(ComponentGlyph::Upload),
                                &_linksButton, &_linksSpinner);
    actions->addWidget(save);
    column->addLayout(actions);
    connect(_linksButton, &QPushButton::clicked, this, &SuperAdminSettingsScreen::saveLinks);
    return card;
}

// ---- Fields ----

QLineEdit* SuperAdminSettingsScreen::field(const QString& key) const {
    // Gives null for a key that no card registered. form(), _fill, resetDefaults and _checkLinks
    // use the result without testing it, so every key they ask for must have been inserted in
    // _fields.
    return _fields.value(key);
}

// Reads the fields as they stand, untrimmed; trimming is left to the entry methods. The link keys
// come from the default form, so a link missing there would be neither read nor sent.
PlatformSettingsForm SuperAdminSettingsScreen::form() const {
    PlatformSettingsForm f;
    f.platformName = field(u"platform_name"_s)->text();
    f.platformTitle = field(u"platform_title"_s)->text();
    f.platformTagline = field(u"platform_tagline"_s)->text();
    f.appVersion = field(u"app_version"_s)->text();
    f.releaseNotes = field(u"app_release_notes"_s)->text();
    f.forceUpdate = _forceUpdate->isChecked();
    for (auto& [key, value] : f.links)
        value = field(key)->text();
    return f;
}

void SuperAdminSettingsScreen::_fill(const PlatformSettingsForm& f) {
    field(u"platform_name"_s)->setText(f.platformName);
    field(u"platform_title"_s)->setText(f.platformTitle);
    field(u"platform_tagline"_s)->setText(f.platformTagline);
    field(u"app_version"_s)->setText(f.appVersion);
    field(u"app_release_notes"_s)->setText(f.releaseNotes);
    // Setting the box would fire its toggled handler, but only when the state changes. With the
    // signal held back, the icon and the chip are refreshed once at the end in either case, after
    // all the fields have their new text.
    const QSignalBlocker block(_forceUpdate);
    _forceUpdate->setChecked(f.forceUpdate);
    for (const auto& [key, value] : f.links)
        field(key)->setText(value);
    _syncWarningIcon();
    _rebuildChip();
}

QString SuperAdminSettingsScreen::liveVersionChip() const {
    return _chip->text();
}

void SuperAdminSettingsScreen::_rebuildChip() {
    // The version as it stood at the page's last rebuild; typing alone does not move it.
    _chip->setText(u"Live: v"_s + field(u"app_version"_s)->text());
}

void SuperAdminSettingsScreen::_syncWarningIcon() {
    _warningIcon->setPixmap(glyphPixmap(ComponentGlyph::Info, _forceUpdate->isChecked() ? kRed : StyleTokens::forWidget(this).inactive, 22));
}

// Changes the text of the link fields only; nothing reaches the service until a save is pressed.
void SuperAdminSettingsScreen::resetDefaults() {
    for (const auto& [key, value] : PlatformDefaults::downloadLinks())
        field(key)->setText(value);
}

// ---- Load ----

QCoro::Task<> SuperAdminSettingsScreen::loadSettings() {
    co_await _loadSettings();
}

// Reads branding first and settings second, and fills the page only when both have arrived, so a
// failure halfway does not leave it half updated. An empty result from whileAlive ends the
// coroutine at once, without touching a member or emitting loaded.
QCoro::Task<> SuperAdminSettingsScreen::_loadSettings() {
    _isLoading = true;
    try {
        const std::optional<QMap<QString, QString>> branding = co_await whileAlive(this, _repository.getPlatformBranding());
        if (!branding)
            co_return;
        const std::optional<QMap<QString, QString>> settings =
            co_await whileAlive(this, _repository.getSuperAdminSettings());
        if (!settings)
            co_return;
        // Starting from the current fields rather than a blank form keeps the value on screen for
        // a setting that the service does not return.
        PlatformSettingsForm f = form();
        f.applyLoaded(*branding, *settings);
        _fill(f);
    } catch (const std::exception& e) {
        // A failed load is only logged. The fields keep what they held, and the lines below still
        // run, so the spinner gives way to the content.
        qDebug().noquote() << u"[SuperAdminSettingsScreen] loadSettings error: "_s + QString::fromUtf8(e.what());
    }
    _isLoading = false;
    Q_EMIT loaded();
}

// ---- Saves ----

void SuperAdminSettingsScreen::saveBranding() {
    // A second press while the same section is being saved does nothing. Each section has its own
    // flag, so a branding save does not hold up a version or links save.
    if (!_isSavingBranding)
        runFor(this, _saveBranding(), "save branding");
}

void SuperAdminSettingsScreen::saveVersionSettings() {
    if (!_isSavingVersion)
        runFor(this, _saveVersionSettings(), "save version settings");
}

void SuperAdminSettingsScreen::saveLinks() {
    if (!_isSavingLinks)
        runFor(this, _saveSettings(), "save download links");
}

// Checks the fields in the order given and stops at the first bad one, which gets the focus and is
// named in the notice, so the user sees one message at a time. Blank fields pass, as
// isPublishableLink accepts them.
bool SuperAdminSettingsScreen::_checkLinks(const QStringList& keys) {
    for (const QString& key : keys) {
        QLineEdit* f = field(key);
        const bool ok = PlatformSettingsForm::isPublishableLink(f->text());
        f->setProperty("invalid", !ok);
        if (!ok) {
            f->setFocus(Qt::OtherFocusReason);
            Notices::show(this, u"Enter a full https:// address for "_s + _labels.value(key), Notices::failure);
            return false;
        }
    }
    return true;
}

QCoro::Task<> SuperAdminSettingsScreen::_saveBranding() {
    // The true argument sends these entries through the branding request; the other two sections
    // pass false and go through the settings request.
    co_await _save(kBranding, form().brandingEntries(), true, u"Portal branding saved successfully!"_s,
                   u"Failed to save branding"_s);
}

QCoro::Task<> SuperAdminSettingsScreen::_saveVersionSettings() {
    const PlatformSettingsForm f = form();
    // The version and the links are checked before the question about a forced update, so nobody
    // is asked to confirm a publish that would then be refused.
    if (!PlatformSettingsForm::isDottedVersion(f.appVersion)) {
        field(u"app_version"_s)->setFocus(Qt::OtherFocusReason);
        Notices::show(this, u"Enter the version as dotted numbers, as in 1.0.2"_s, Notices::failure);
        co_return;
    }
    if (!_checkLinks(kVersionLinks))
        co_return;
    if (f.forceUpdate) {
        // A forced update locks every older installation behind the update dialog: ask first.
        const std::optional<bool> yes = co_await whileAlive(
            this, confirm(this, u"Publish Mandatory Update?"_s,
                          u"Users on versions older than "_s + f.appVersion.trimmed() +
                              u" will not be able to dismiss the update dialog until they update."_s,
                          u"Publish Mandatory Update"_s, true));
        // No answer at all and a plain "no" both end here. The section has not been marked as
        // saving yet, so there is nothing to undo.
        if (!yes || !*yes)
            co_return;
    }
    // What the fields hold when the publish goes out, confirmed or not.
    co_await _save(kVersion, form().versionEntries(), false, u"App version & update rules published successfully!"_s,
                   u"Failed to save version settings"_s);
}

QCoro::Task<> SuperAdminSettingsScreen::_saveSettings() {
    // Checks every link in the card, whereas a version publish checks only the three it sends.
    QStringList keys;
    for (const LinkField& f : linkFields())
        keys << f.key;
    if (!_checkLinks(keys))
        co_return;
    co_await _save(kLinks, form().linkEntries(), false, u"Download links saved successfully!"_s,
                   u"Failed to save download links"_s);
}

// The shared path of all saves. The strings and entries are taken by value because the coroutine
// goes on after its first suspension, when references to the caller's temporaries might no longer
// be valid.
QCoro::Task<> SuperAdminSettingsScreen::_save(QString section, SettingEntries entries, bool branding,
                                              QString success, QString failure) {
    _setSaving(section, true);
    bool ok = false;
    std::optional<QString> lost;
    try {
        QCoro::Task<> request = branding ? _repository.savePlatformBrandingChecked(std::move(entries))
                                         : _repository.saveSuperAdminSettingsChecked(std::move(entries));
        // The reader passed along can fetch the stored values again and refill the page from them.
        const ChangeOutcome<bool> change = co_await awaitChange(this, std::move(request), _settingsReader());
        if (change.ownerGone())
            co_return; // the page has gone: nothing to show
        ok = change.answer.has_value();
        lost = change.lostText;
    } catch (const std::exception&) {
        // The exception becomes an ordinary failure, so the code below still enables the button,
        // hides the spinner and emits saveFinished. If it escaped, the section would stay locked.
        ok = false;
    }
    _setSaving(section, false);
    _rebuildChip();
    // A lost answer gets its own message in place of the success or failure notice. saveFinished
    // is emitted in both cases.
    if (lost)
        tellLostAnswer(this, *lost);
    else
        Notices::show(this, ok ? success : failure, ok ? Notices::success : Notices::failure);
    Q_EMIT saveFinished(section, ok);
}

StateReader SuperAdminSettingsScreen::_settingsReader() {
    // Both halves as the service holds them; nothing is filled unless both were read.
    QPointer<SuperAdminSettingsScreen> self(this);
    // The page can be destroyed while either request is under way, so the guarded pointer is
    // tested at the start and after each wait, before a member is used. The pointer lives in the
    // lambda itself, not in the task, so the reader must be kept alive until the task it returned
    // has finished.
    return [self]() -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        const std::optional<QMap<QString, QString>> branding = co_await self->_repository.tryGetPlatformBranding();
        if (!self || !branding)
            co_return false;
        const std::optional<QMap<QString, QString>> settings = co_await self->_repository.tryGetSuperAdminSettings();
        if (!self || !settings)
            co_return false;
        // Works like the load: the stored values go over the current fields, and a setting the
        // service lacks keeps its text. True is returned only after the page has been refilled.
        PlatformSettingsForm f = self->form();
        f.applyLoaded(*branding, *settings);
        self->_fill(f);
        co_return true;
    };
}

// Keeps the flag, the button and the spinner of one section in step. Each call with true needs a
// matching call with false, or the section's save methods go on ignoring presses.
void SuperAdminSettingsScreen::_setSaving(const QString& section, bool saving) {
    QPushButton* button = nullptr;
    ModernButtonSpinner* spinner = nullptr;
    if (section == kBranding) {
        _isSavingBranding = saving;
        button = _brandingButton;
        spinner = _brandingSpinner;
    } else if (section == kVersion) {
        _isSavingVersion = saving;
        button = _versionButton;
        spinner = _versionSpinner;
    } else {
        _isSavingLinks = saving;
        button = _linksButton;
        spinner = _linksSpinner;
    }
    button->setEnabled(!saving);
    spinner->setVisible(saving);
}

bool SuperAdminSettingsScreen::event(QEvent* event) {
    // The base class handles the event first and its answer is returned unchanged. The restyle is
    // only queued, with the page as its context, so it is dropped if the page is destroyed before
    // the timer fires.
    const bool handled = QWidget::event(event);
    // A theme switched while the page is shown arrives as several palette and style changes;
    // the page takes its tones once they have all been handled.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        QTimer::singleShot(0, this, &SuperAdminSettingsScreen::_restyle);
    return handled;
}

// Sets the card, heading and page colours from the current theme. It can run any number of times,
// as each style sheet replaces the one before. The rules select by object name, so a card's border
// and rounding do not spread to the labels and frames inside it.
void SuperAdminSettingsScreen::_restyle() {
    const StyleTokens t = StyleTokens::forWidget(this);
    for (QFrame* card : std::as_const(_cards))
        card->setStyleSheet(u"#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }"_s.arg(
            card->objectName(), t.surface.name(), t.border.name()));
    for (QLabel* heading : std::as_const(_headings))
        t.heading.applyTo(heading);
    if (auto* column = findChild<QWidget*>(u"superAdminSettingsColumn"_s))
        column->setStyleSheet(u"#superAdminSettingsColumn { background: %1; }"_s.arg(t.page.name()));
}

} // namespace veskora
