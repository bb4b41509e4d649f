#include "pos_screen.h"

#include "app_context.h"
#include "config/style_tokens.h"
#include "models/bill.h"
#include "models/customer.h"
#include "providers/auth_provider.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "services/destination_table.h"
#include "services/service_error.h"
#include "services/web_navigation_service.h"
#include "utils/app_clock.h"
#include "views/common/loaders/modern_page_loader.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/enter_presses_button.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"
#include "views/navigation/after_next_frame.h"
#include "views/navigation/hosted_page.h"
#include "views/navigation/navigator.h"
#include "views/shell/navigation_history.h"
#include "views/shell/pos_header.h"
#include "views/shell/sidebar/desktop_sidebar.h"
#include "views/shell/sidebar/sidebar_nav_item.h"
#include "views/shell/sidebar_drawer.h"
#include "views/shell/update_prompt.h"
#include "views/till/catalogue_pane.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

QCoro::Task<> loadCatalogDetached(QPointer<PosProvider> pos) {
    try {
        if (pos)
            co_await pos->loadCatalog();
    } catch (const std::exception& e) {
        qDebug().noquote() << u"Error loading POS catalog: "_s + ServiceError::describe(e);
    }
}

QCoro::Task<> logoutDetached(QPointer<AuthProvider> auth) {
    try {
        if (auth)
            co_await auth->logout();
    } catch (const std::exception& e) {
        qDebug().noquote() << u"[AuthProvider] logout error: "_s + ServiceError::describe(e);
    }
}

// Where the keyboard starts on a page: its first field to type in, else its first Tab stop, in Tab
// order.
QWidget* firstControlOf(QWidget* page) {
    QWidget* firstStop = nullptr;
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
            w->focusProxy())
            continue;
        if (auto* field = qobject_cast<QLineEdit*>(w); field && !field->isReadOnly())
            return field;
        if (!firstStop)
            firstStop = w;
    }
    return firstStop;
}

} // namespace

// Start-up: the first destination, sanitised for the role; a super-admin never starts at the till.
SidebarDestination PosScreen::_startDestination(AppContext* context, std::optional<SidebarDestination> wanted) {
    const UserSession& user = context->auth()->user();
    const SidebarDestination first = WebNavigationService::sanitizeDestination(wanted, user);
    if (user.isSuperAdmin() && first == SidebarDestination::pos)
        return SidebarDestination::dashboard;
    return first;
}

std::function<void()>& PosScreen::closeApplication() {
    static std::function<void()> close = [] {
        if (qApp)
            QApplication::closeAllWindows();
    };
    return close;
}

PosScreen::PosScreen(AppContext* context, std::optional<SidebarDestination> initialDestination,
                     QWidget* parent)
    // Made in the navigator that will show it: moved there once built, its whole tree would be
    // styled a second time.
    : QWidget(parent ? parent : static_cast<QWidget*>(context->navigator())), _context(context),
      _searchController(new QLineEdit(this)), _history(_startDestination(context, initialDestination)) {
    setObjectName(u"posScreen"_s);
    pressFocusedButtonsOnEnter();
    setAttribute(Qt::WA_StyledBackground, true);
    // It takes the back keys, but as a Tab stop it would announce nothing.
    setFocusPolicy(Qt::ClickFocus);
    // Alt+Left as a shortcut of the whole screen: as a key it never came up from a page's field,
    // the page's scroll area taking it to scroll sideways.
    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, [this] { _handleBackAttempt(); });
    _searchController->setObjectName(u"catalogueSearchField"_s);
    _searchController->setAccessibleName(u"Search products"_s);
    _searchController
        ->addAction(glyphIcon(ComponentGlyph::Search, StyleTokens::forWidget(this).inactive, 16),
                    QLineEdit::LeadingPosition)
        ->setText(u"Search products"_s);
    _searchController->hide();
    PosProvider* pos = _context->pos();
    connect(_searchController, &QLineEdit::textChanged, pos, [pos](const QString& text) {
        if (text != pos->searchQuery())
            pos->setSearchQuery(text);
    });

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    _content = new QWidget(this);
    auto* row = new QHBoxLayout(_content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    _sidebarHost = new QWidget(_content);
    _sidebarHost->setAutoFillBackground(true);
    QPalette sidebarTone = _sidebarHost->palette();
    sidebarTone.setColor(QPalette::Window, ConstantTones::get().brand.backdrop);
    _sidebarHost->setPalette(sidebarTone);
    _sidebarHostLayout = new QVBoxLayout(_sidebarHost);
    _sidebarHostLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_sidebarHost);
    auto* column = new QWidget(_content);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    _header = new PosHeader(_context->auth(), _context->settings(), column);
    connect(_header, &PosHeader::menuRequested, this, &PosScreen::openDrawer);
    connect(_header, &PosHeader::signOutRequested, this, [this] {
        _leaving = true;
        logoutDetached(_context->auth());
        _replaceByLogin();
    });
    columnLayout->addWidget(_header);
    // While the shop's settings are not loaded the till runs on the built-in ones: say which.
    auto* warning = new QFrame(column);
    warning->setObjectName(u"settingsWarning"_s);
    const StyleTokens tokens = StyleTokens::current(false);
    warning->setStyleSheet(u"QFrame#settingsWarning { background: %1; border-bottom: 1px solid %2; }"
                           u" QFrame#settingsWarning QLabel { color: %3; }"_s.arg(
                               tokens.cautionSurface.name(), tokens.cautionBorder.name(), tokens.cautionText.name()));
    auto* warningRow = new QHBoxLayout(warning);
    warningRow->setContentsMargins(16, 6, 12, 6);
    _settingsWarningText = new KitLabel(warning);
    _settingsWarningText->setObjectName(u"settingsWarningText"_s);
    _settingsWarningText->setTextFormat(Qt::PlainText);
    _settingsWarningText->setWordWrap(true);
    warningRow->addWidget(_settingsWarningText, 1);
    _settingsRetry = new QPushButton(u"Retry"_s, warning);
    _settingsRetry->setObjectName(u"settingsRetryButton"_s);
    _settingsRetry->setAccessibleName(u"Retry loading the store settings"_s);
    _settingsRetry->setCursor(Qt::PointingHandCursor);
    connect(_settingsRetry, &QPushButton::clicked, this, [this] { _retrySettings(); });
    warningRow->addWidget(_settingsRetry);
    _settingsWarning = warning;
    warning->hide();
    columnLayout->addWidget(warning);
    _pageHost = new QWidget(column);
    _pageHostLayout = new QVBoxLayout(_pageHost);
    _pageHostLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addWidget(_pageHost, 1);
    row->addWidget(column, 1);
    root->addWidget(_content);

    connect(_context->auth(), &AuthProvider::changed, this, &PosScreen::_onAuthChanged);
    connect(_context->settings(), &SettingsProvider::changed, this, &PosScreen::_updateSettingsWarning);

    _applySizeClass(true);
    _header->setDestination(_history.current());
    // The page waits for the screen's first show, when its real width (and so the till's form)
    // is known: built now, at the default size, it would be built again at once.
    _onAuthChanged();
}

PosScreen::~PosScreen() {
    // The page first, while the screen it reads from is whole.
    if (_drawer)
        delete _drawer.data();
    if (QWidget* page = _page.data()) {
        _discardPage();
        delete page;
    }
}

bool PosScreen::_isRouteCurrent() const {
    if (!isVisible() || _drawer)
        return false;
    if (QApplication::activeModalWidget())
        return false;
    if (Navigator* navigator = _context->navigator()) {
        if (navigator->currentPage() && !navigator->isCurrent(this))
            return false;
        if (!navigator->openOverlays().isEmpty())
            return false;
    }
    return true;
}

SidebarDestination PosScreen::_homeDestination() const {
    return WebNavigationService::homeDestination(_context->auth()->user().isSuperAdmin());
}

bool PosScreen::_canNavigateBack() const {
    return _history.canGoBack(_homeDestination());
}

// The screen is built in steps that each fit a frame, from the first show on: the page (the till
// a cashier starts on), its parts that wait (the till's cart), then the sidebar, then the
// start-up work of the first frame. Signed in, the navigator fades the screen in over a picture
// of the login screen, so the first steps run under it.
void PosScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_started)
        return;
    _started = true;
    _scheduleNextStep();
}

// After the frame the last step asked for is drawn: queued calls, or a short timer, would often
// run before it, two steps and their drawing in one frame.
void PosScreen::_scheduleNextStep() {
    QPointer<PosScreen> self(this);
    afterNextFrame(this, this, [self] {
        if (self)
            self->_buildNextStep();
    });
}

void PosScreen::_buildNextStep() {
    if (_signedOut)
        return;
    switch (_buildStep++) {
    case 0:
        // A page change before this step has built its own page already.
        if (!_page)
            _showCurrentPage();
        // The keyboard starts on the page. Given now, before the window is activated, the focus
        // is the window's to restore; else the activation hands it to the first control in the
        // window's chain, which is the page's cart (the page is built in place, before the rest).
        if (_page && !_page->isAncestorOf(window()->focusWidget()))
            _focusPageStart(0);
        break;
    case 1:
        // The page's own parts first, one a frame, then the sidebar.
        if (HostedPage* hosted = _hostedPage(); hosted && hosted->buildNextPart()) {
            --_buildStep;
            break;
        }
        _pagePartsLeft = false;
        _sidebarAllowed = true;
        _syncSidebar();
        break;
    default:
        _afterFirstFrame();
        return;
    }
    _scheduleNextStep();
}

void PosScreen::_afterFirstFrame() {
    if (_signedOut)
        return;
    // The clear button only shows with text in the field; its icon costs a look-up in the icon
    // theme, kept out of the sign-in's first frame.
    _searchController->setClearButtonEnabled(true);
    CataloguePane::nameFieldActions(_searchController);
    if (!_context->auth()->user().isSuperAdmin())
        _reloadDestinationData(_history.current());
    // Signed in (or the session restored), the keyboard starts on the page, not on the sign-in
    // form that is gone, nor where it fell when that form went before the page was built.
    if (!_page || !_page->isAncestorOf(QApplication::focusWidget()))
        _focusPageStart();
    UpdatePrompt::startFor(_header);
}

void PosScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _applySizeClass(false);
    if (_drawer)
        _drawer->setGeometry(rect());
}

void PosScreen::_applySizeClass(bool force) {
    const int w = width();
    const bool wide = w >= wideWidth;
    const bool paneCompact = w < paneCompactWidth;
    const bool headerCompact = w < headerCompactWidth;
    if (!force && _sizeKnown && wide == _isWide && paneCompact == _paneCompact && headerCompact == _headerCompact)
        return;
    const bool wideChanged = !_sizeKnown || wide != _isWide;
    _sizeKnown = true;
    _isWide = wide;
    _paneCompact = paneCompact;
    _headerCompact = headerCompact;
    _header->setShowMenuButton(!wide);
    _header->setCompact(headerCompact);
    if (wideChanged || force) {
        if (wide)
            closeDrawer();
        _syncSidebar();
        // The till's arrangement depends on the class (its cart sheet goes with the narrow
        // one); other pages only re-lay out.
        if (_page && _history.current() == SidebarDestination::pos && !force)
            _showCurrentPage();
    }
    if (HostedPage* hosted = _hostedPage())
        hosted->setCompact(paneCompact);
}

DesktopSidebar* PosScreen::_makeSidebar(bool isDrawer) {
    QPointer<PosScreen> self(this);
    std::function<void(SidebarDestination)> onSelected;
    std::function<void()> onToggle;
    std::function<void()> onLogout;
    if (isDrawer) {
        onSelected = [self](SidebarDestination d) {
            if (!self)
                return;
            self->closeDrawer();
            self->_navigateToDestination(d);
        };
        onToggle = [self] {
            if (self)
                self->closeDrawer();
        };
        onLogout = [self] {
            if (!self)
                return;
            self->closeDrawer();
            self->_leaving = true;
            self->_replaceByLogin();
        };
    } else {
        onSelected = [self](SidebarDestination d) {
            if (self)
                self->_navigateToDestination(d);
        };
        onToggle = [self] {
            if (!self)
                return;
            self->_isSidebarCollapsed = !self->_isSidebarCollapsed;
            self->_syncSidebar();
        };
        onLogout = [self] {
            if (!self)
                return;
            self->_leaving = true;
            self->_replaceByLogin();
        };
    }
    auto* sidebar = new DesktopSidebar(_history.current(), std::move(onSelected), isDrawer ? false : _isSidebarCollapsed,
                                       std::move(onToggle), std::move(onLogout), isDrawer);
    sidebar->bindTo(_context);
    return sidebar;
}

// One inline sidebar for the screen's life: its open sections, scroll position and hover stay
// while the destination and the collapsed form change in place. Narrow windows only hide it.
void PosScreen::_syncSidebar() {
    if (!_isWide) {
        _sidebarHost->hide();
        return;
    }
    if (!_sidebar && (!_sidebarAllowed || _signedOut)) {
        // Until its step comes, an empty strip of the sidebar's width and colour keeps its place.
        _sidebarHost->setFixedWidth(DesktopSidebar::widthFor(_isSidebarCollapsed, false));
        _sidebarHost->show();
        return;
    }
    if (!_sidebar) {
        _sidebarHost->setMinimumWidth(0);
        _sidebarHost->setMaximumWidth(QWIDGETSIZE_MAX);
        DesktopSidebar* sidebar = _makeSidebar(false);
        sidebar->setParent(_sidebarHost);
        _sidebarHostLayout->addWidget(sidebar);
        _sidebar = sidebar;
    } else {
        _sidebar->setCurrentDestination(_history.current());
        _sidebar->setCollapsed(_isSidebarCollapsed);
    }
    _sidebarHost->show();
}

void PosScreen::openDrawer() {
    if (_isWide || _drawer)
        return;
    QPointer<PosScreen> self(this);
    // Opened from the keyboard, the focus goes into the drawer (to the open page's entry).
    const bool fromKeyboard = _header->isAncestorOf(QApplication::focusWidget());
    DesktopSidebar* sidebar = _makeSidebar(true);
    auto* drawer = new SidebarDrawer(sidebar, [self] {
        if (self)
            self->closeDrawer();
    }, this);
    drawer->setGeometry(rect());
    drawer->show();
    drawer->raise();
    _drawer = drawer;
    if (fromKeyboard) {
        const QList<SidebarNavItem*> items = sidebar->navItems();
        SidebarNavItem* target = items.isEmpty() ? nullptr : items.first();
        for (SidebarNavItem* item : items)
            if (item->isSelected())
                target = item;
        if (target)
            target->setFocus(Qt::TabFocusReason);
    }
}

void PosScreen::closeDrawer() {
    if (!_drawer)
        return;
    QWidget* drawer = _drawer.data();
    _drawer = nullptr;
    const bool hadFocus = drawer->isAncestorOf(QApplication::focusWidget());
    drawer->hide();
    drawer->deleteLater();
    // Back to where the keyboard user opened it from.
    if (hadFocus && _header->menuButton()->isVisible())
        _header->menuButton()->setFocus(Qt::TabFocusReason);
}

// ---- Pages ----

HostedPage* PosScreen::_hostedPage() const {
    return dynamic_cast<HostedPage*>(_page.data());
}

// Takes the shared search field back from the till page before the page goes: the field is the
// screen's, and a page deleted later (or at once) must not take it along.
void PosScreen::_discardPage() {
    if (HostedPage* hosted = _hostedPage())
        hosted->leave();
    if (_searchController->parentWidget() != this) {
        _searchController->hide();
        _searchController->setParent(this);
    }
    if (QWidget* old = _page.data()) {
        _page = nullptr;
        _pageHostLayout->removeWidget(old);
        old->hide();
    }
}

void PosScreen::_showCurrentPage(bool soon) {
    // A rebuild of the same page (the till between its wide and narrow forms) keeps the typing
    // in the search field, which the new page borrows again.
    const bool searchHadFocus = _searchController->hasFocus();
    // Not the till: a scan or a key that comes as it opens must find it shown.
    soon = soon && _buildStep > 2 && _history.current() != SidebarDestination::pos;
    if (QWidget* old = _page.data()) {
        // Until the new page is shown the window keeps the old one's picture, not an empty host.
        if (soon)
            _pageHost->setUpdatesEnabled(false);
        _discardPage();
        // Deleted once the new page is drawn: the till's deletion in the turn that shows and
        // draws the next page made that turn a millisecond or two longer.
        afterNextFrame(this, old, [old] { old->deleteLater(); });
    }
    QWidget* page = _buildCurrentPageContent(_history.current());
    page->setProperty("pageKey", sidebarDestinationName(_history.current()) + u"_"_s + QString::number(_history.pageCounter()));
    _page = page;
    _header->setDestination(_history.current());
    if (!soon) {
        _placePage(page, searchHadFocus);
        return;
    }
    _pagePartsLeft = true;
    _pageToPlace = page;
    // A timer, not a queued call: queued calls run in the same pass as the events the making
    // posted, which would make the two one stall again.
    auto* place = new QTimer(page);
    place->setSingleShot(true);
    connect(place, &QTimer::timeout, this, [this, page, place, searchHadFocus] {
        place->deleteLater();
        if (_page == page && !_signedOut)
            _placePage(page, searchHadFocus);
    });
    place->start(0);
}

void PosScreen::_placePage(QWidget* page, bool searchHadFocus) {
    const bool focusAsked = _pageToPlace == page && _focusWhenPlaced;
    _pageToPlace = nullptr;
    _focusWhenPlaced = false;
    _pageHostLayout->addWidget(page);
    page->show();
    _pageHost->setUpdatesEnabled(true);
    // A page that names itself keeps its name; the others are named by their title.
    if (page->accessibleName().isEmpty())
        page->setAccessibleName(_header->title());
    if (searchHadFocus && page->isAncestorOf(_searchController) && _searchController->isVisible())
        _searchController->setFocus(Qt::OtherFocusReason);
    _updateSettingsWarning();
    _pagePartsLeft = _hostedPage() != nullptr;
    // Until the screen's own steps are past the page's parts, they build them; after, the page
    // builds its own, one a frame.
    if (_pagePartsLeft && _buildStep > 1)
        _buildNextPagePart();
    if (focusAsked)
        _focusPageStartSoon();
}

// The parts of a page opened after the screen was built, each after the frame the one before it
// asked for. The steps go with the page: a page left (or signed out of) takes no further step.
void PosScreen::_buildNextPagePart() {
    QPointer<PosScreen> self(this);
    QPointer<QWidget> page = _page;
    afterNextFrame(this, page, [self, page] {
        if (!self || !page || self->_page != page || self->_signedOut)
            return;
        if (HostedPage* hosted = self->_hostedPage(); hosted && hosted->buildNextPart())
            self->_buildNextPagePart();
        else
            self->_pagePartsLeft = false;
    });
}

void PosScreen::_focusPageStartSoon() {
    // A page made but not yet shown takes the keyboard once it is.
    if (_pageToPlace && _pageToPlace == _page) {
        _focusWhenPlaced = true;
        return;
    }
    QPointer<PosScreen> self(this);
    QPointer<QWidget> page = _page;
    QTimer::singleShot(0, this, [self, page] {
        // Only the page that was opened: a later one has its own turn.
        if (self && page && self->_page == page)
            self->_focusPageStart();
    });
}

void PosScreen::_focusPageStart(int tries) {
    if (!_page || _signedOut)
        return;
    if (QWidget* first = firstControlOf(_page)) {
        first->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A page still loading shows no control yet: the keyboard goes to its first one once it comes,
    // unless it has gone somewhere meanwhile.
    QPointer<PosScreen> self(this);
    QPointer<QWidget> page = _page;
    if (tries > 0)
        QTimer::singleShot(100, this, [self, page, tries] {
            if (self && page && self->_page == page && !QApplication::focusWidget() &&
                QApplication::activeWindow() == self->window())
                self->_focusPageStart(tries - 1);
        });
}

void PosScreen::_updateSettingsWarning() {
    SettingsProvider* settings = _context->settings();
    const bool show = !_signedOut && _history.current() == SidebarDestination::pos &&
                      !_context->auth()->user().isSuperAdmin() && !settings->hasLoadedSettings();
    if (show) {
        // What a sale would use now; a receipt prints no GST number from the built-in settings.
        const StoreSettings& used = settings->storeSettings();
        _settingsWarningText->setText(u"Store settings could not be loaded: using %1% GST %2 and no GST number."_s
                                          .arg(QString::number(used.gstPercentage), used.gstType));
        _settingsRetry->setEnabled(!_retryingSettings);
        _settingsRetry->setText(_retryingSettings ? u"Retrying..."_s : u"Retry"_s);
    }
    _settingsWarning->setVisible(show);
}

QCoro::Task<> PosScreen::_retrySettings() {
    if (_retryingSettings)
        co_return;
    QPointer<PosScreen> self(this);
    QPointer<SettingsProvider> settings = _context->settings();
    _retryingSettings = true;
    _updateSettingsWarning();
    try {
        if (settings)
            co_await settings->refreshStoreSettings();
    } catch (const std::exception& e) {
        qDebug().noquote() << u"Error loading store settings: "_s + ServiceError::describe(e);
    }
    if (!self)
        co_return;
    _retryingSettings = false;
    _updateSettingsWarning();
}

QWidget* PosScreen::_buildCurrentPageContent(SidebarDestination destination) {
    QPointer<PosScreen> self(this);
    const auto go = [self](SidebarDestination d) {
        return [self, d] {
            if (self)
                self->_navigateToDestination(d);
        };
    };
    DestinationPageArgs args;
    args.context = _context;
    const UserSession& user = _context->auth()->user();
    args.isSuperAdmin = user.isSuperAdmin();
    args.callbacks.openTill = go(SidebarDestination::pos);
    args.callbacks.openOrders = go(SidebarDestination::orders);
    args.callbacks.openCustomers = go(SidebarDestination::customers);
    args.callbacks.loadCatalogue = [self] {
        if (self)
            self->_loadCatalogue();
    };
    args.callbacks.openPendingDues = go(SidebarDestination::pendingDues);
    args.callbacks.openStores = go(SidebarDestination::stores);
    args.callbacks.openPurchaseOrders = go(SidebarDestination::purchaseOrders);
    args.callbacks.editBillAtTill = [self](const Bill& bill) {
        if (self)
            self->editBillAtTill(bill);
    };
    args.callbacks.selectCustomerForBill = [self](const Customer& customer) {
        if (self)
            self->selectCustomerForBill(customer);
    };
    args.frame.searchField = _searchController;
    args.frame.isWide = _isWide;
    args.frame.isCompact = _paneCompact;
    args.frame.isRouteCurrent = [self] { return self && self->_isRouteCurrent(); };
    // Every page is built in steps, at sign-in and on every visit, so none freezes the window.
    args.frame.buildInSteps = true;
    args.frame.host = _pageHost;
    return DestinationTable::buildPage(destination, user, args);
}

// ---- Navigation ----

void PosScreen::_navigateToDestination(SidebarDestination destination) {
    const SidebarDestination target = WebNavigationService::sanitizeDestination(destination, _context->auth()->user());
    if (!_history.moveTo(target)) {
        _keepSaleOnce = false;
        return;
    }
    _showCurrentPage(true);
    _syncSidebar();
    _reloadDestinationData(target);
    _focusPageStartSoon();
}

void PosScreen::_reloadDestinationData(SidebarDestination destination) {
    const bool keepSale = _keepSaleOnce;
    _keepSaleOnce = false;
    if (_context->auth()->user().isSuperAdmin())
        return;
    if (destination != SidebarDestination::pos && destination != SidebarDestination::inventory &&
        destination != SidebarDestination::categories)
        return;
    PosProvider* pos = _context->pos();
    if (destination == SidebarDestination::pos && !pos->editingBill()) {
        _searchController->clear();
        pos->resetFilters();
        if (!keepSale)
            pos->clearCart();
    }
    _loadCatalogue();
}

void PosScreen::_loadCatalogue() {
    PosProvider* pos = _context->pos();
    if (!pos->isLoading())
        loadCatalogDetached(pos);
}

void PosScreen::_navigateBack() {
    const std::optional<SidebarDestination> shown = _history.back(_homeDestination());
    if (!shown)
        return;
    _showCurrentPage(true);
    _syncSidebar();
    _reloadDestinationData(*shown);
    _focusPageStartSoon();
}

void PosScreen::_handleBackAttempt() {
    if (_drawer) {
        closeDrawer();
        return;
    }
    if (_canNavigateBack()) {
        _navigateBack();
        return;
    }
    if (!_history.confirmsExit(AppClock::nowUtc())) {
        Notices::show(this, u"Press back again to exit app"_s, std::nullopt, 2000, 260);
        return;
    }
    if (closeApplication())
        closeApplication()();
}

void PosScreen::keyPressEvent(QKeyEvent* event) {
    const bool altLeft = event->key() == Qt::Key_Left && (event->modifiers() & Qt::AltModifier);
    if (event->key() == Qt::Key_Back || altLeft) {
        _handleBackAttempt();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && _drawer) {
        closeDrawer();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PosScreen::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::BackButton) {
        _handleBackAttempt();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void PosScreen::editBillAtTill(const Bill& bill) {
    _context->pos()->loadBillForEditing(bill);
    _navigateToDestination(SidebarDestination::pos);
}

void PosScreen::selectCustomerForBill(const Customer& customer) {
    // Choosing a customer for the bill returns to the sale being built, not to a new one.
    _keepSaleOnce = true;
    _navigateToDestination(SidebarDestination::pos);
    _keepSaleOnce = false;
    _context->pos()->selectCustomer(customer);
}

// ---- Signed out ----

void PosScreen::_onAuthChanged() {
    if (_context->auth()->isLoggedIn() || _signedOut)
        return;
    _signedOut = true;
    closeDrawer();
    _settingsWarning->hide();
    _content->hide();
    _loggingOut = new ModernPageLoader(u"Logging out..."_s, 38, this);
    _loggingOut->setObjectName(u"loggingOutLoader"_s);
    _loggingOut->setAutoFillBackground(true);
    QPalette pal = _loggingOut->palette();
    pal.setColor(QPalette::Window, ConstantTones::get().brand.backdrop);
    _loggingOut->setPalette(pal);
    layout()->addWidget(_loggingOut);
    // No page may see the signed-out user.
    if (QWidget* old = _page.data()) {
        _discardPage();
        old->deleteLater();
    }
    QPointer<PosScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->_replaceByLogin();
    });
}

void PosScreen::_replaceByLogin() {
    Navigator* navigator = _context->navigator();
    if (!navigator)
        return;
    if (navigator->currentPage() && !navigator->isCurrent(this))
        return; // already replaced
    navigator->closeAllOverlays();
    navigator->showLogin();
}

} // namespace veskora
