/*
 * Builds the header's row once, then keeps it up to date through two private steps. _refresh
 * derives icons, title, badge and user chip from the session, the settings and the values last set
 * from outside, and runs at construction, on each change signal of the two providers and from the
 * compact and update setters. It ends in _fitTexts, which cuts the title and the user's name to
 * the room they have and also runs alone on a resize or a new title. Clicks on menu, badge and
 * sign-out leave as signals for the owner to act on.
 */
#include "pos_header.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "providers/auth_provider.h"
#include "providers/settings_provider.h"
#include "services/destination_table.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// A chip line's font of a size in pixels at 96 dpi (fractional sizes too).
QFont chipFont(QFont f, qreal px, QFont::Weight weight) {
    // An inch is 72 points, so at 96 dpi 12 px become 9 pt and 9.5 px become 7.125 pt. The point
    // size takes fractions, while setPixelSize takes whole numbers.
    f.setPointSizeF(px * 72.0 / 96.0);
    f.setWeight(weight);
    return f;
}

QIcon menuIcon(const QColor& color) {
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap));
    for (int y : {12, 20, 28})
        p.drawLine(9, y, 31, y);
    // The 40 by 40 pixels count as a 20 by 20 icon on the screen. The ratio is set after the
    // drawing, because a painter opened on a pixmap that already has it would scale the
    // coordinates used above.
    pm.setDevicePixelRatio(2);
    return QIcon(pm);
}

QIcon themeIcon(bool dark) {
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (dark) { // a sun, amber
        const QColor amber = StyleTokens::current(true).warning;
        p.setPen(QPen(amber, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(amber);
        p.drawEllipse(QPointF(20, 20), 6.5, 6.5);
        for (int i = 0; i < 8; ++i) {
            // Each ray is the same upward stroke, from 10.5 to 14 off the centre and so clear of
            // the disc's 6.5, turned by a further 45 degrees. Saving and restoring keeps the turns
            // and shifts from adding up.
            p.save();
            p.translate(20, 20);
            p.rotate(i * 45);
            p.drawLine(QPointF(0, -10.5), QPointF(0, -14));
            p.restore();
        }
    } else { // a moon outline, grey
        p.setPen(QPen(StyleTokens::current(false).inactiveText, 2.6));
        QPainterPath moon;
        moon.addEllipse(QPointF(20, 20), 11, 11);
        QPainterPath bite;
        bite.addEllipse(QPointF(26, 14), 9, 9);
        // Taking a circle set up and to the right out of the full one leaves a crescent. No brush
        // is set, so just its edge is drawn.
        p.drawPath(moon.subtracted(bite));
    }
    pm.setDevicePixelRatio(2);
    return QIcon(pm);
}

QIcon moreIcon(const QColor& color) {
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (int y : {11, 20, 29})
        p.drawEllipse(QPointF(20, y), 2.6, 2.6);
    pm.setDevicePixelRatio(2);
    return QIcon(pm);
}

// The text in at most `lines` lines of `width`, broken at words as a wrapping label breaks it,
// its last line ended with "…" when the text goes on.
// A widget's sheet set again, even unchanged, styles it and its children anew.
void setSheet(QWidget* widget, const QString& sheet) {
    // The comparison lets _refresh run on each provider change without restyling labels whose
    // sheet came out the same.
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

QString fitLines(const QString& text, const QFont& font, int width, int lines) {
    // Before the row has given the label any room there is nothing to break against, so the text
    // is returned whole.
    if (width <= 0)
        return text;
    // The loop lays out one line at a time. With two lines allowed, the first holds what fits the
    // width, and the second receives the whole remainder, which elidedText returns unchanged if it
    // fits. The lines are joined by line breaks, so the result can differ from the text even when
    // nothing was cut.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList shown;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A line gets its break when it is given a width, so this comes before its start and
        // length are read, and before the next line is created where this one ends.
        line.setLineWidth(width);
        if (shown.size() == lines - 1) {
            // The last line takes all that is left, cut to the width.
            shown << QFontMetrics(font).elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
            break;
        }
        shown << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return shown.join(QLatin1Char('\n'));
}

} // namespace

// Both providers are kept as plain pointers and read already by the _refresh at the end, so
// neither may be null and both must outlive the header's use of them.
PosHeader::PosHeader(AuthProvider* auth, SettingsProvider* settings, QWidget* parent)
    : QWidget(parent), _auth(auth), _settings(settings) {
    setObjectName(u"posHeader"_s);
    setFixedHeight(height);
    auto* row = new QHBoxLayout(this);
    // The bottom margin of 1 keeps the row's widgets off the separator that paintEvent draws
    // there.
    row->setContentsMargins(12, 0, 12, 1);
    row->setSpacing(8);

    _menuButton = new QToolButton(this);
    _menuButton->setObjectName(u"headerMenuButton"_s);
    _menuButton->setAutoRaise(true);
    _menuButton->setIconSize(QSize(22, 22));
    // No tooltip is shown for it; assistive technology still needs to say what it does.
    _menuButton->setAccessibleName(u"Open Menu"_s);
    _menuButton->setFocusPolicy(Qt::TabFocus);
    connect(_menuButton, &QToolButton::clicked, this, &PosHeader::menuRequested);
    row->addWidget(_menuButton);

    _title = new KitLabel(this);
    _title->setObjectName(u"headerTitle"_s);
    _title->setTextFormat(Qt::PlainText);
    // Its lines are broken by _fitTexts to the room the row leaves it.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _title->setMaximumHeight(44);
    row->addWidget(_title, 1);

    _updateBadge = new QPushButton(this);
    _updateBadge->setObjectName(u"updateBadge"_s);
    _updateBadge->setCursor(Qt::PointingHandCursor);
    _updateBadge->setIcon(glyphIcon(ComponentGlyph::Update, Qt::white, 14));
    const StyleTokens tokens = StyleTokens::forWidget(this);
    _updateBadge->setStyleSheet(u"QPushButton#updateBadge { background: %1; color: %2; font-weight: 700;"
                                " border: none; border-radius: 12px; padding: 4px 10px; font-size: 11px; }"_s.arg(
                                    tokens.danger.name(), tokens.onDanger.name()));
    _updateBadge->hide();
    _updateBadge->setFocusPolicy(Qt::TabFocus);
    connect(_updateBadge, &QPushButton::clicked, this, &PosHeader::updateBadgeClicked);
    row->addWidget(_updateBadge);

    _themeToggle = new QToolButton(this);
    _themeToggle->setObjectName(u"themeToggle"_s);
    _themeToggle->setToolTip(u"Toggle Theme"_s);
    _themeToggle->setAutoRaise(true);
    _themeToggle->setIconSize(QSize(20, 20));
    _themeToggle->setFocusPolicy(Qt::TabFocus);
    nameForAssistiveTech(_themeToggle);
    // The icon is not changed here; it is drawn anew by _refresh when the settings report a
    // change.
    connect(_themeToggle, &QToolButton::clicked, this, [this] { _settings->toggleTheme(); });
    row->addWidget(_themeToggle);

    _userChip = new QFrame(this);
    _userChip->setObjectName(u"userChip"_s);
    // Only shows who is signed in: named for screen readers, no Tab stop.
    _userChip->setFocusPolicy(Qt::NoFocus);
    auto* chip = new QHBoxLayout(_userChip);
    chip->setContentsMargins(4, 4, 12, 4);
    chip->setSpacing(8);
    _avatar = new KitLabel(_userChip);
    _avatar->setObjectName(u"userAvatar"_s);
    _avatar->setFixedSize(26, 26);
    _avatar->setAlignment(Qt::AlignCenter);
    _avatar->setTextFormat(Qt::PlainText);
    chip->addWidget(_avatar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    _userName = new KitLabel(_userChip);
    _userName->setObjectName(u"userName"_s);
    _userName->setTextFormat(Qt::PlainText);
    // Broken in two lines of at most 110 by _fitTexts.
    _userName->setMaximumWidth(110);
    _userRole = new KitLabel(_userChip);
    _userRole->setObjectName(u"userRole"_s);
    _userRole->setTextFormat(Qt::PlainText);
    texts->addWidget(_userName);
    texts->addWidget(_userRole);
    chip->addLayout(texts);
    // As tall as its lines, centred in the bar, and never squeezed narrower than they are.
    _userChip->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    row->addWidget(_userChip, 0, Qt::AlignVCenter);

    _accountMenu = new QToolButton(this);
    _accountMenu->setObjectName(u"accountMenuButton"_s);
    _accountMenu->setToolTip(u"Store & Account Options"_s);
    _accountMenu->setAutoRaise(true);
    _accountMenu->setIconSize(QSize(20, 20));
    _accountMenu->setPopupMode(QToolButton::InstantPopup);
    _accountMenu->setFocusPolicy(Qt::TabFocus);
    nameForAssistiveTech(_accountMenu);
    auto* menu = new QMenu(_accountMenu);
    menu->setObjectName(u"accountMenu"_s);
    QAction* signOut = menu->addAction(glyphIcon(ComponentGlyph::Logout, StyleTokens::forWidget(this).danger, 18), u"Sign Out"_s);
    signOut->setObjectName(u"signOutAction"_s);
    signOut->setData(u"signout"_s);
    // Choosing the entry does no more than emit the signal; ending the session is left to whoever
    // is connected.
    connect(signOut, &QAction::triggered, this, &PosHeader::signOutRequested);
    menu->setStyleSheet(u"QMenu::item { color: %1; }"_s.arg(StyleTokens::forWidget(this).danger.name()));
    _accountMenu->setMenu(menu);
    row->addWidget(_accountMenu);

    connect(_auth, &AuthProvider::changed, this, &PosHeader::_refresh);
    connect(_settings, &SettingsProvider::changed, this, &PosHeader::_refresh);
    // This comes last because _refresh writes to every widget made above without checking for
    // null.
    _refresh();
}

QWidget* PosHeader::menuButton() const {
    return _menuButton;
}

QString PosHeader::title() const {
    // The whole title, not the label's text, which may hold line breaks or be cut.
    return _titleText;
}

// Only the title changes with the page: the rest (icons, chip, sheets) stays as it is.
void PosHeader::setDestination(SidebarDestination destination) {
    // Stored before the early return: two destinations may share a title, and a later _refresh
    // must still derive it from the right one.
    _destination = destination;
    const QString title = DestinationTable::headerTitle(_destination, _auth->user().isSuperAdmin());
    if (title == _titleText)
        return;
    _titleText = title;
    _fitTexts();
}

void PosHeader::setShowMenuButton(bool show) {
    _menuButton->setVisible(show);
}

void PosHeader::setCompact(bool compact) {
    // An unchanged value is dropped, so the owner may call this on every size change without a
    // full refresh.
    if (compact == _compact)
        return;
    _compact = compact;
    _refresh();
}

void PosHeader::setUpdateVersion(std::optional<QString> latestVersion) {
    // An empty value is stored too, and _refresh then hides the badge again.
    _updateVersion = std::move(latestVersion);
    _refresh();
}

void PosHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The title's line breaks depend on the width the row gives it, so they are worked out again.
    _fitTexts();
}

void PosHeader::_fitTexts() {
    // The title in at most two lines, the user's name in two lines of at most 110; either ends
    // with "…" where it is cut, whole in its tooltip.
    _title->ensurePolished();
    _title->setText(fitLines(_titleText, _title->font(), _title->width(), 2));
    // Any difference from the full text sets the tooltip, so a title merely broken in two lines
    // has one as well.
    _title->setToolTip(_title->text() == _titleText ? QString() : _titleText);
    _userName->ensurePolished();
    const QString name = _auth->user().name;
    // The limit of 110 is used, not the label's present width, because that width follows from the
    // text being set here.
    _userName->setText(fitLines(name, _userName->font(), _userName->maximumWidth(), 2));
    _userName->setToolTip(_userName->text() == name ? QString() : name);
}

void PosHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    // With a height of 56 this is the pixel row at 55, drawn over the background as a separator
    // from the page below.
    p.fillRect(QRect(0, height - 1, width(), 1), palette().color(QPalette::Mid));
}

void PosHeader::_refresh() {
    const UserSession& user = _auth->user();
    const bool dark = _settings->isDarkMode();
    const QColor text = palette().color(QPalette::Text);
    _menuButton->setIcon(menuIcon(text));
    // Derived again here because the title depends on the role as well, and the session may have
    // changed.
    _titleText = DestinationTable::headerTitle(_destination, user.isSuperAdmin());
    setSheet(_title, u"font-weight: 700; font-size: %1px;"_s.arg(_compact ? 14 : 16));

    _updateBadge->setVisible(_updateVersion.has_value());
    if (_updateVersion) {
        // For version 2.1.0 the badge reads "Update v2.1.0", or just "Update" when compact; the
        // accessible name below keeps the version in both forms.
        _updateBadge->setText(_compact ? u"Update"_s : u"Update v"_s + *_updateVersion);
        _updateBadge->setAccessibleName(u"Update v"_s + *_updateVersion);
    }

    _themeToggle->setIcon(themeIcon(dark));
    _accountMenu->setIcon(moreIcon(text));

    const QString name = user.name;
    // The empty name is caught first, since it has no character at 0; "ravi" gives "R".
    _avatar->setText(name.isEmpty() ? u"U"_s : QString(name.at(0)).toUpper());
    const QColor avatarColor =
        user.isSuperAdmin() ? AppTheme::getPalette(u"emerald"_s).primary : AppTheme::dynamicPrimary();
    // The radius of 13 is half the avatar's fixed 26, which makes it a circle.
    setSheet(_avatar, u"background: %1; color: white; border-radius: 13px; font-weight: 700;"_s.arg(
        avatarColor.name()));
    // Sizes as fonts, not style sheets: a sheet's "9.5px" is not taken, which left the role line
    // at the full body size and the chip cramped.
    _userName->setFont(chipFont(font(), 12, QFont::Bold));
    if (user.isSuperAdmin()) {
        _userRole->setText(u"SuperAdmin"_s);
        _userRole->setFont(chipFont(font(), 9.5, QFont::ExtraBold));
        setSheet(_userRole, u"color: %1;"_s.arg(AppTheme::getPalette(u"emerald"_s).primary.name()));
    } else {
        _userRole->setText(user.role.toUpper());
        _userRole->setFont(chipFont(font(), 9.5, QFont::Normal));
        setSheet(_userRole, u"color: %1;"_s.arg(StyleTokens::forWidget(this).inactive.name()));
    }
    _userName->setVisible(!_compact);
    _userRole->setVisible(!_compact);
    // The name and role stay readable to assistive technology when compact hides both labels, as
    // in "Ravi, CASHIER"; without a name the role stands alone.
    _userChip->setAccessibleName(name.isEmpty() ? _userRole->text() : name + u", "_s + _userRole->text());
    // The avatar's 26 and two margins of 4 make 34, and half of that is the radius of 17 that
    // rounds the chip's ends.
    setSheet(_userChip, 
        u"QFrame#userChip { border: 1px solid %1; border-radius: 17px; }"_s.arg(palette().color(QPalette::Mid).name()));
    // Last, because the fitting measures with the fonts and sheets set above.
    _fitTexts();
}

} // namespace veskora
