/*
 * Builds and paints the shell's sidebar: a header with logo and toggle, a scrolling list of
 * destinations grouped in sections, and a footer with the pending dues card and the sign-out
 * button. All that it shows comes from one shared state plus the current destination and the
 * collapse and section flags. Provider changes run through bindTo into setShared, and a real
 * difference there makes _rebuild replace the whole body. Taps travel the other way, through
 * callbacks to the host. Since a tap can start a rebuild from inside the old body, that body is
 * hidden at once but deleted only later, and scroll position and focus are carried over. A change
 * of destination alone only moves the selection marks.
 */
#include "desktop_sidebar.h"

#include "app_context.h"
#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "general_pos_app.h"
#include "providers/auth_provider.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "services/destination_table.h"
#include "services/image_cache.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/navigation/navigator.h"
#include "views/sale_dialogs/pending_dues_modal.h"
#include "views/shell/sidebar/sidebar_action_button.h"
#include "views/shell/sidebar/sidebar_nav_item.h"
#include "views/shell/sidebar/sidebar_pending_dues_card.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using G = ComponentGlyph;

namespace {

const ConstantTones::Sidebar& tones() {
    return ConstantTones::get().sidebar;
}
// A business name equal to this text counts as not set when a name for the shop is chosen below.
const QString defaultStoreName = u"Test Store"_s;
const QString whiteLogo = u"assets/brand/png/logo-horizontal-white.png"_s;
const QString appIcon = u"assets/brand/png/app-icon-48.png"_s;

// Reads from the Qt resources; a path that is not packaged gives a null pixmap, which the callers
// test to pick their fallback.
QPixmap packaged(const QString& path) {
    return QPixmap(u":/"_s + path);
}

// Scaled to fit the box, drawn at twice the resolution.
QLabel* imageLabel(const QPixmap& image, QSize box, QWidget* parent) {
    // With a box of 185 x 42, an image of 1000 x 500 is scaled into 370 x 84 pixels and becomes
    // 168 x 84. At a ratio of 2 the label is then 84 x 42, so it hugs the image and may be
    // narrower than the box.
    auto* label = new KitLabel(parent);
    QPixmap scaled = image.scaled(box * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(2.0);
    label->setPixmap(scaled);
    label->setFixedSize(scaled.deviceIndependentSize().toSize());
    return label;
}

QWidget* thinLine(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    // A plain QWidget fills itself from its palette's Window colour only with this set; without it
    // the line would not show.
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, tones().line);
    line->setPalette(pal);
    return line;
}

// Sized in points; the pixel size beside it holds at 96 dpi, where 8.3 * 96 / 72 is about 11.
QFont captionFont(const QFont& base) {
    QFont f = base;
    f.setPointSizeF(8.3); // 11 px
    f.setWeight(QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return f;
}

// A caption row that opens and closes its section; the arrow points down while open. The
// "OVERVIEW" caption has no arrow and does nothing.
class SectionCaption : public SidebarTapTarget {
public:
    SectionCaption(QString caption, std::optional<bool> open, std::function<void()> onTap, QWidget* parent)
        : SidebarTapTarget(std::move(onTap), parent), _caption(std::move(caption)), _open(open) {
        // The name is built from the caption so that it is the same after a rebuild and differs
        // between sections. _rebuild finds the caption to focus again by this name.
        setObjectName(u"sidebarSection_"_s + _caption);
        setFixedHeight(30);
        if (isActivatable())
            setCursor(Qt::PointingHandCursor);
    }

    QString accessibleLabel() const override { return _caption; }
    std::optional<bool> accessibleExpanded() const override { return _open; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Keyboard focus is shown by the brighter text colour alone, for the arrow as well as the
        // caption.
        const QColor caption = hasFocus() ? ConstantTones::get().sidebar.text : ConstantTones::get().sidebar.caption;
        p.setFont(captionFont(font()));
        p.setPen(caption);
        p.drawText(QRectF(14, 0, width() - 40, height()), Qt::AlignLeft | Qt::AlignVCenter, _caption);
        // Tests whether there is a state at all, not whether it is open: a closed section holds
        // false and still gets its arrow, while nullopt draws none.
        if (_open)
            paintGlyph(p, *_open ? G::ChevronDown : G::ChevronRight,
                       QRectF(width() - 28, height() / 2.0 - 8, 16, 16), caption);
    }
    void hoverChanged() override { update(); }

private:
    QString _caption;
    std::optional<bool> _open;
};

// A rounded square in the palette's primary colour with one white letter.
class LetterTile : public QWidget {
public:
    LetterTile(QString letter, int side, qreal pointSize, QWidget* parent)
        : QWidget(parent), _letter(std::move(letter)), _pointSize(pointSize) {
        setObjectName(u"sidebarAlphabetTile"_s);
        // The letter is only painted, so the property makes it readable from outside the widget.
        setProperty("letter", _letter);
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The palette is read at each painting rather than stored, so a repaint is enough to take
        // on a new primary colour.
        p.setBrush(AppTheme::currentPalette().primary);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        QFont f = font();
        f.setPointSizeF(_pointSize);
        f.setWeight(QFont::Black);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, _letter);
    }

private:
    QString _letter;
    qreal _pointSize;
};

// The super-admin's tile: always emerald, with a white shield.
class ShieldTile : public QWidget {
public:
    explicit ShieldTile(QWidget* parent) : QWidget(parent) {
        setObjectName(u"sidebarShieldTile"_s);
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(QPointF(0, 0), QPointF(width(), height()));
        g.setColorAt(0, tones().shieldStart);
        g.setColorAt(1, tones().shieldEnd);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), 11, 11);
        paintGlyph(p, G::Shield, QRectF(rect()).adjusted(9, 9, -9, -9), Qt::white);
    }
};

// Stands in for the product's white logo when the package carries none: a badge and the name.
QPixmap productWordmark(int height) {
    // Everything is laid out in logical units and drawn into a pixmap of twice the size. For a
    // height of 34 the font is 17 px and the badge 34 wide; a name 100 wide then gives 144 x 34
    // logical, or 288 x 68 real pixels.
    const QString name = GeneralPosApp::title;
    QFont f(u"Inter"_s);
    f.setPixelSize(qRound(height * 0.5));
    f.setWeight(QFont::ExtraBold);
    // Rounded up, and given one more unit when drawn, so that a fractional advance does not cut
    // off the last letter.
    const int textWidth = int(std::ceil(QFontMetricsF(f).horizontalAdvance(name)));
    const qreal dpr = 2.0;
    const int badge = height;
    QPixmap pixmap(QSize(badge + 10 + textWidth, height) * dpr);
    // Must be set before the painter is opened, as the painter takes its scale from it; the
    // coordinates below are logical.
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(QPointF(0, 0), QPointF(badge, badge));
    g.setColorAt(0, ConstantTones::get().brand.bright);
    g.setColorAt(1, ConstantTones::get().brand.hover);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0, 0, badge, badge), badge * 0.28, badge * 0.28);
    paintGlyph(p, G::PointOfSale, QRectF(badge * 0.2, badge * 0.2, badge * 0.6, badge * 0.6), Qt::white);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(badge + 10, 0, textWidth + 1, height), Qt::AlignLeft | Qt::AlignVCenter, name);
    return pixmap;
}

// The button keeps its own copy of the callback, and an empty one makes a button that does
// nothing. Hover and focus share one background, so a keyboard user sees where the focus is.
QToolButton* headerButton(G glyph, const QString& tip, std::function<void()> onTap, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(u"sidebarToggle"_s);
    b->setToolTip(tip);
    b->setIcon(glyphIcon(glyph, tones().caption, 20));
    nameForAssistiveTech(b);
    b->setIconSize(QSize(20, 20));
    b->setFixedSize(34, 34);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(u"QToolButton { border: none; border-radius: 10px; background: transparent; }"
                     "QToolButton:hover, QToolButton:focus { background: %1; }"_s.arg(tones().line.name()));
    QObject::connect(b, &QToolButton::clicked, b, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    return b;
}

} // namespace

// The first body is built here from a default shared state, before the host has called bindTo or
// setShared. The builders must therefore cope with empty names, no logo and callbacks that are not
// yet set.
DesktopSidebar::DesktopSidebar(SidebarDestination currentDestination,
                               std::function<void(SidebarDestination)> onDestinationSelected,
                               bool isCollapsed, std::function<void()> onToggle,
                               std::function<void()> onLogout, bool isDrawer, QWidget* parent)
    : QWidget(parent), _currentDestination(currentDestination),
      _onDestinationSelected(std::move(onDestinationSelected)), _isCollapsed(isCollapsed),
      _onToggle(std::move(onToggle)), _onLogout(std::move(onLogout)), _isDrawer(isDrawer) {
    setObjectName(u"desktopSidebar"_s);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    _root = new QVBoxLayout(this);
    // The one pixel kept free at the right is where paintEvent draws the edge; with no margin the
    // body would cover it.
    _root->setContentsMargins(0, 0, 1, 0); // the right edge line
    _root->setSpacing(0);
    _rebuild();
}

// A drawer has one width whatever the collapse flag says.
int DesktopSidebar::widthFor(bool isCollapsed, bool isDrawer) {
    if (isDrawer)
        return drawerWidth;
    return isCollapsed ? collapsedWidth : expandedWidth;
}

// Connects the sidebar to the live providers and fills it once straight away, since the signals
// only report later changes. A null context leaves the sidebar as it is, to be fed through
// setShared.
void DesktopSidebar::bindTo(AppContext* context) {
    if (!context)
        return;
    // The lambdas hold a guarded pointer because the sidebar and its callbacks may outlive the
    // context; once it is gone they do nothing.
    QPointer<AppContext> ctx(context);
    const auto refresh = [this, ctx] {
        if (!ctx)
            return;
        SidebarSharedState s;
        s.user = ctx->auth()->user();
        s.businessName = ctx->auth()->businessName();
        s.storeSettings = ctx->settings()->storeSettings();
        // For a super-admin the dues stay at their defaults and the till's provider is not read.
        // The footer leaves out the card for that role, so changes in the dues then cause no
        // rebuild.
        if (!s.user.isSuperAdmin()) {
            PosProvider* pos = ctx->pos();
            s.pendingDuesCount = pos->pendingDuesCount();
            s.pendingDuesTotal = pos->pendingDuesTotal();
        }
        setShared(s);
    };
    // All three signals run the same full refresh. It may run often, as setShared drops a state
    // equal to the last one.
    connect(context->auth(), &AuthProvider::changed, this, refresh);
    connect(context->settings(), &SettingsProvider::changed, this, refresh);
    connect(context->pos(), &PosProvider::changed, this, refresh);
    signOut = [ctx] {
        if (ctx)
            _logoutDetached(ctx->auth());
    };
    openPendingDues = [ctx] {
        if (ctx && ctx->navigator())
            PendingDuesModal::show(ctx->navigator(), ctx->repository(), ctx->pos());
    };
    refresh();
}

// Takes the guarded pointer by value, so it is copied into the coroutine's frame and stays valid
// after the calling lambda has returned. The task is dropped by the caller, which is why
// exceptions are caught and logged here.
QCoro::Task<> DesktopSidebar::_logoutDetached(QPointer<AuthProvider> auth) {
    // Nobody waits for the sign-out; its failure must not end the program.
    try {
        if (auth)
            co_await auth->logout();
    } catch (const std::exception& e) {
        qDebug().noquote() << u"[DesktopSidebar] logout error: "_s + QString::fromUtf8(e.what());
    }
}

// Stores the new state and rebuilds only if a field differs. A field added to the shared state
// must be added to this comparison too, or a change in it alone will not show.
void DesktopSidebar::setShared(const SidebarSharedState& shared) {
    // This is a reference to the member, not a copy, so the comparison has to come before the
    // assignment; after it, both sides would be the same.
    const SidebarSharedState& old = _shared;
    const bool same = old.user == shared.user && old.businessName == shared.businessName &&
                      old.storeSettings == shared.storeSettings &&
                      old.pendingDuesCount == shared.pendingDuesCount &&
                      old.pendingDuesTotal == shared.pendingDuesTotal;
    _shared = shared;
    if (!same)
        _rebuild();
}

void DesktopSidebar::setCurrentDestination(SidebarDestination destination) {
    _currentDestination = destination;
    // Only the marks move; rebuilding here would delete the item whose tap asked for this.
    for (SidebarNavItem* item : navItems())
        item->setSelected(item->property("destination").toInt() == int(destination));
}

// Only takes over the state and does not call the toggle callback, so the host can call it in
// answer to a toggle without a loop. A drawer remembers the value but has nothing to redraw.
void DesktopSidebar::setCollapsed(bool collapsed) {
    if (collapsed == _isCollapsed)
        return;
    _isCollapsed = collapsed;
    if (!_isDrawer)
        _rebuild();
}

// Returns the items of the present body from top to bottom. Those in a closed section are not
// among them, because _buildList does not create them.
QList<SidebarNavItem*> DesktopSidebar::navItems() const {
    QList<SidebarNavItem*> out;
    if (!_body)
        return out;
    const QList<SidebarNavItem*> all = _body->findChildren<SidebarNavItem*>();
    for (SidebarNavItem* item : all)
        out.append(item);
    std::sort(out.begin(), out.end(), [this](SidebarNavItem* a, SidebarNavItem* b) {
        // Items are compared by their position in the body, since a y value relative to a parent
        // could not be compared across different parents.
        return a->mapTo(_body.data(), QPoint()).y() < b->mapTo(_body.data(), QPoint()).y();
    });
    return out;
}

// Gives the topmost item with this exact label, or null if there is none, as when its section is
// closed.
SidebarNavItem* DesktopSidebar::navItem(const QString& label) const {
    for (SidebarNavItem* item : navItems())
        if (item->label() == label)
            return item;
    return nullptr;
}

// The business name wins unless it is empty or the default. "Test Store" with a store name of
// "Corner Shop" gives "Corner Shop"; with no store name it stays "Test Store", and if both are
// empty the result is empty.
QString DesktopSidebar::storeAlphabetRowName(const QString& businessName, const QString& storeName) {
    if ((businessName.isEmpty() || businessName == defaultStoreName) && !storeName.isEmpty())
        return storeName;
    return businessName;
}

// Differs from the row's name in its last resort: "Test Store" with no store name gives the first
// letter of the application's title here, so the default name does not supply the letter.
QString DesktopSidebar::alphabetAvatarName(const QString& businessName, const QString& storeName) {
    if (!businessName.isEmpty() && businessName != defaultStoreName)
        return businessName;
    if (!storeName.isEmpty())
        return storeName;
    return GeneralPosApp::title.left(1);
}

// " corner shop" gives "C"; a name that is empty or only spaces gives "S", so a tile is not left
// blank.
QString DesktopSidebar::tileLetter(const QString& name) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? u"S"_s : trimmed.left(1).toUpper();
}

void DesktopSidebar::_navigateTo(SidebarDestination destination) {
    if (_onDestinationSelected)
        _onDestinationSelected(destination);
}

// The sign-out set by bindTo runs as a detached task, so the host's callback may be called before
// the logout has finished.
void DesktopSidebar::_signOut() {
    // Signed out first, whatever the host then does.
    if (signOut)
        signOut();
    if (_onLogout)
        _onLogout();
}

// Replaces the whole body with one built from the present state. Scroll position and focus are
// read from the old body first, then the new one is built, and only then are they restored.
void DesktopSidebar::_rebuild() {
    setFixedWidth(widthFor(_isCollapsed, _isDrawer));
    int scrolled = 0;
    if (_scroll)
        scrolled = _scroll->verticalScrollBar()->value();
    // A keyboard user who toggled a section stays on its caption in the new body.
    QString focused;
    // Has to be read before the old body is hidden, because hiding a widget takes the focus away
    // from it. Focus outside the sidebar's body is left alone.
    if (QWidget* f = QApplication::focusWidget(); f && _body && _body->isAncestorOf(f))
        focused = f->objectName();
    if (_body) {
        // Later: the tap that asked for this rebuild may still be running in the old body.
        _body->hide();
        // Taken out of the layout now, as the old body lives on until its deferred deletion and
        // would otherwise share the space with the new one.
        _root->removeWidget(_body);
        _body->deleteLater();
    }
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_buildHeader(body));
    column->addWidget(thinLine(body));
    // The list takes all spare height, which keeps the footer at the bottom. _buildList also
    // points _scroll at the new area, so the code below restores the new list and not the old.
    column->addWidget(_buildList(body), 1);
    column->addWidget(_buildFooter(body));
    _root->addWidget(body);
    _body = body;
    if (!focused.isEmpty())
        if (auto* again = body->findChild<QWidget*>(focused))
            again->setFocus(Qt::TabFocusReason);
    if (scrolled > 0) {
        QPointer<QScrollArea> scroll = _scroll;
        // The new list has not been laid out yet, so its scroll bar would clamp the value to a
        // range that is still too small. The next turn of the event loop is late enough; the guard
        // covers another rebuild in between.
        QTimer::singleShot(0, this, [scroll, scrolled] {
            if (scroll)
                scroll->verticalScrollBar()->setValue(scrolled);
        });
    }
}

QWidget* DesktopSidebar::_buildHeader(QWidget* parent) {
    auto* header = new QWidget(parent);
    header->setObjectName(u"sidebarHeader"_s);
    if (isCollapsedForm()) {
        auto* column = new QVBoxLayout(header);
        column->setContentsMargins(0, 16, 0, 12);
        column->setSpacing(10);
        column->addWidget(_buildCollapsedTile(header), 0, Qt::AlignHCenter);
        column->addWidget(headerButton(G::ChevronRight, u"Expand Sidebar"_s, _onToggle, header), 0,
                          Qt::AlignHCenter);
        return header;
    }
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 0, 10, 0);
    row->setSpacing(8);
    // The header has a fixed height only in its wide form; the collapsed one stacks tile and
    // button and takes its height from them.
    header->setFixedHeight(_isDrawer ? 68 : 72);
    row->addWidget(_buildLogo(header), 1, Qt::AlignLeft | Qt::AlignVCenter);
    if (_isDrawer)
        row->addWidget(headerButton(G::Close, u"Close Menu"_s, _onToggle, header), 0, Qt::AlignVCenter);
    else
        row->addWidget(headerButton(G::ChevronLeft, u"Collapse Sidebar"_s, _onToggle, header), 0,
                       Qt::AlignVCenter);
    return header;
}

// Has three outcomes. An image means it is ready; a null pixmap with failed set means the caller
// should use its fallback; a null pixmap with failed unset means it is still loading, and a
// rebuild will ask again.
QPixmap DesktopSidebar::_networkLogo(const QString& url, bool* failed) {
    *failed = false;
    if (!ImageCache::isFetchable(QUrl(url))) {
        *failed = true;
        return {};
    }
    ImageCache& cache = ImageCache::instance();
    const QImage image = cache.image(url);
    if (!image.isNull())
        return QPixmap::fromImage(image);
    // A failure already on record is reported at once, so the rebuild that a failed load causes
    // ends in the fallback and does not wait again.
    if (cache.hasFailed(url)) {
        *failed = true;
        return {};
    }
    // Still loading: rebuild once it has arrived or failed.
    disconnect(_imageConnection);
    QPointer self(this);
    const auto again = [self, url](const QString& done) {
        // The cache is shared, so its signals can be about other images; only the address asked
        // for here matters.
        if (self && done == url)
            self->_rebuild();
    };
    _imageConnection = connect(&cache, &ImageCache::imageReady, this, again);
    connect(&cache, &ImageCache::imageFailed, this, again, Qt::SingleShotConnection);
    return {};
}

// A super-admin gets the product's logo even if the store has one of its own. For the others the
// order is shop logo, then the store's letter and name if it cannot be had, and the product's logo
// when no address is set.
QWidget* DesktopSidebar::_buildLogo(QWidget* parent) {
    const QSize box = _isDrawer ? QSize(210, 38) : QSize(185, 42);
    const QString logoUrl = _shared.storeSettings.logoUrl.value_or(QString());
    if (!_shared.user.isSuperAdmin() && !logoUrl.isEmpty()) {
        bool failed = false;
        const QPixmap image =
            logoUrl.startsWith(u"assets/"_s) ? packaged(logoUrl) : _networkLogo(logoUrl, &failed);
        if (!image.isNull()) {
            QLabel* label = imageLabel(image, box, parent);
            label->setObjectName(u"sidebarShopLogo"_s);
            return label;
        }
        // A packaged path is read at once and does not touch the failed flag, so a null image from
        // it is final and needs its own test here.
        if (failed || logoUrl.startsWith(u"assets/"_s))
            return _buildStoreAlphabetRow(
                storeAlphabetRowName(_shared.businessName, _shared.storeSettings.storeName), parent);
        auto* placeholder = new QWidget(parent); // while the logo loads
        placeholder->setFixedSize(box);
        return placeholder;
    }
    const int height = _isDrawer ? 36 : 40;
    QPixmap image = packaged(whiteLogo);
    if (image.isNull())
        image = productWordmark(34);
    // The wordmark goes through the same scaling as the packaged logo, so either one ends up
    // within 40 high inline or 36 in the drawer.
    QLabel* label = imageLabel(image, QSize(box.width(), std::min(height, box.height())), parent);
    label->setObjectName(u"sidebarProductLogo"_s);
    return label;
}

// Falls back in steps: shop logo, then the application's icon, then a letter. While a network logo
// is still loading the image is null without a failure, so the letter stands there until the
// rebuild.
QWidget* DesktopSidebar::_buildCollapsedTile(QWidget* parent) {
    QWidget* tile = nullptr;
    if (_shared.user.isSuperAdmin()) {
        tile = new ShieldTile(parent);
    } else {
        const QString logoUrl = _shared.storeSettings.logoUrl.value_or(QString());
        QPixmap image;
        if (!logoUrl.isEmpty()) {
            bool failed = false;
            image = logoUrl.startsWith(u"assets/"_s) ? packaged(logoUrl) : _networkLogo(logoUrl, &failed);
            if (image.isNull() && (failed || logoUrl.startsWith(u"assets/"_s)))
                image = packaged(appIcon);
        } else {
            image = packaged(appIcon);
        }
        if (!image.isNull()) {
            tile = imageLabel(image, QSize(38, 38), parent);
            tile->setObjectName(u"sidebarLogoTile"_s);
        } else {
            tile = _buildAlphabetAvatar(
                alphabetAvatarName(_shared.businessName, _shared.storeSettings.storeName), parent);
        }
    }
    tile->setCursor(Qt::PointingHandCursor);
    // The tile, too, expands the sidebar.
    struct TapFilter : QObject {
        // A filter is used because the tile may be one of three widget types, none of which has a
        // tap signal. It is a child of the tile and goes with it.
        std::function<void()> onTap;
        using QObject::QObject;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonRelease && onTap) {
                onTap();
                return true;
            }
            return false;
        }
    };
    auto* filter = new TapFilter(tile);
    filter->onTap = _onToggle;
    tile->installEventFilter(filter);
    return tile;
}

QWidget* DesktopSidebar::_buildStoreAlphabetRow(const QString& name, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(u"sidebarStoreAlphabetRow"_s);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(new LetterTile(tileLetter(name), 38, 12, row));
    auto* text = new KitLabel(row);
    text->setObjectName(u"sidebarStoreName"_s);
    // The name is data entered by the store; as plain text, any markup in it is shown literally.
    text->setTextFormat(Qt::PlainText);
    QFont f = font();
    f.setPointSizeF(10.9); // 14.5 px
    f.setWeight(QFont::Bold);
    text->setFont(f);
    text->setStyleSheet(u"color: white;"_s);
    // What the box leaves beside the tile of 38 and the gap of 10: 162 in the drawer and 137
    // inline. Longer names are shortened with an ellipsis, and the full one stays in the property
    // and the tooltip.
    const int room = (_isDrawer ? 210 : 185) - 48;
    text->setText(QFontMetrics(f).elidedText(name, Qt::ElideRight, room));
    text->setProperty("fullName", name);
    text->setToolTip(name);
    layout->addWidget(text, 1);
    return row;
}

QWidget* DesktopSidebar::_buildAlphabetAvatar(const QString& name, QWidget* parent) {
    return new LetterTile(tileLetter(name), 40, 13.5, parent);
}

// Makes one entry of the list. A super-admin has the emerald palette, like the shield tile; others
// have the store's site colour.
SidebarNavItem* DesktopSidebar::_navItem(int icon, bool selected, bool collapsed, const QString& label,
                                         SidebarDestination destination, QWidget* parent) {
    const SitePalette palette =
        AppTheme::getPalette(_shared.user.isSuperAdmin() ? u"emerald"_s : _shared.storeSettings.siteColor);
    auto* item = new SidebarNavItem(
        ComponentGlyph(icon), label, selected, [this, destination] { _navigateTo(destination); }, collapsed,
        palette, parent);
    // setCurrentDestination compares this number to move the selection mark, so both must use the
    // same conversion to int.
    item->setProperty("destination", int(destination));
    return item;
}

QWidget* DesktopSidebar::_sectionHeader(QWidget* parent) {
    return new SectionCaption(DestinationTable::sectionCaption(SidebarSection::overview), std::nullopt, {}, parent);
}

QWidget* DesktopSidebar::_expandableSectionHeader(const QString& caption, bool open,
                                                  std::function<void()> onTap, QWidget* parent) {
    return new SectionCaption(caption, open, std::move(onTap), parent);
}

QWidget* DesktopSidebar::_buildList(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(u"sidebarList"_s);
    // The entries inside are the Tab stops; the list itself has nothing to say.
    takeNoTabStop(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                          "QScrollBar:vertical { background: transparent; width: 6px; }"
                          "QScrollBar::handle:vertical { background: %1; border-radius: 3px; }"
                          "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"_s.arg(tones().chipBorder.name()));
    auto* content = new QWidget(scroll);
    // The connection has the content as its context, so it ends when this list is deleted.
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, content,
            [content] { SidebarTapTarget::followPointer(content); });
    auto* column = new QVBoxLayout(content);
    const bool collapsed = isCollapsedForm();
    column->setContentsMargins(collapsed ? 0 : 12, 12, collapsed ? 0 : 12, 12);
    column->setSpacing(2);
    const Qt::Alignment align = collapsed ? Qt::AlignHCenter : Qt::Alignment();

    const UserSession& user = _shared.user;
    const auto add = [&](const DestinationRow& row) {
        column->addWidget(_navItem(int(row.glyph), _currentDestination == row.id, collapsed, row.sidebarLabel,
                                   row.id, content),
                          0, align);
    };
    // A section: its caption (a line when collapsed) and, while open or collapsed, its items.
    const auto section = [&](const QString& caption, bool& open) {
        column->addSpacing(14);
        if (collapsed) {
            auto* line = thinLine(content);
            line->setFixedWidth(40);
            column->addWidget(line, 0, Qt::AlignHCenter);
            column->addSpacing(6);
            return true;
        }
        // Points at the sidebar's own member, so it is still valid when the caption is tapped,
        // long after this function has returned. The flag survives the rebuild for the same
        // reason.
        bool* flag = &open;
        column->addWidget(_expandableSectionHeader(
            caption, open,
            [this, flag] {
                *flag = !*flag;
                _rebuild();
            },
            content));
        return open;
    };
    // Collects a section's rows in table order, keeping only those listed for the present user.
    const auto listed = [&](SidebarSection s) {
        QList<const DestinationRow*> out;
        for (const DestinationRow& row : DestinationTable::rows())
            if (row.section == s && DestinationTable::isListedFor(row, user))
                out.append(&row);
        return out;
    };

    if (!collapsed)
        column->addWidget(_sectionHeader(content));
    for (const DestinationRow* row : listed(SidebarSection::overview))
        add(*row);
    // A section the role has no item in is not shown at all.
    const std::pair<SidebarSection, bool*> sections[] = {{SidebarSection::inventory, &_inventoryExpanded},
                                                         {SidebarSection::financeSales, &_financeExpanded},
                                                         {SidebarSection::system, &_systemExpanded}};
    for (const auto& [s, open] : sections) {
        const QList<const DestinationRow*> rows = listed(s);
        // The empty test must stay first, as calling section already adds a caption or a line to
        // the column.
        if (rows.isEmpty() || !section(DestinationTable::sectionCaption(s), *open))
            continue;
        for (const DestinationRow* row : rows)
            add(*row);
    }
    // Takes up the spare height so that a short list stays at the top.
    column->addStretch(1);
    scroll->setWidget(content);
    _scroll = scroll;
    return scroll;
}

QWidget* DesktopSidebar::_buildFooter(QWidget* parent) {
    auto* footer = new QWidget(parent);
    footer->setObjectName(u"sidebarFooter"_s);
    auto* column = new QVBoxLayout(footer);
    const bool collapsed = isCollapsedForm();
    column->setContentsMargins(collapsed ? 0 : 10, 8, collapsed ? 0 : 10, 16);
    column->setSpacing(0);
    const Qt::Alignment align = collapsed ? Qt::AlignHCenter : Qt::Alignment();
    // The card is left out for a super-admin, matching bindTo, which reads no dues for that role.
    if (!_shared.user.isSuperAdmin()) {
        QPointer self(this);
        auto* card = new SidebarPendingDuesCard(
            collapsed,
            [self] {
                // The callback is looked up at the tap and not copied here, because the first
                // footer is built in the constructor, before bindTo sets it.
                if (self && self->openPendingDues)
                    self->openPendingDues();
            },
            _shared.pendingDuesCount, _shared.pendingDuesTotal, AppTheme::currentPalette(), footer);
        column->addWidget(card, 0, align);
        column->addSpacing(4); // the card keeps room for its glow; with it, the gap is 10
    }
    auto* signOutButton = new SidebarActionButton(
        G::Logout, u"Sign Out"_s, collapsed, true, [this] { _signOut(); }, footer);
    auto* holder = new QHBoxLayout;
    holder->setContentsMargins(collapsed ? 0 : 6, 0, collapsed ? 0 : 6, 0);
    holder->addWidget(signOutButton, collapsed ? 0 : 1, align);
    column->addLayout(holder);
    return footer;
}

// Fills the background behind the transparent list and draws the edge in the column the root
// margin leaves free.
void DesktopSidebar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), tones().background);
    p.fillRect(QRect(width() - 1, 0, 1, height()), tones().line);
}

} // namespace veskora
