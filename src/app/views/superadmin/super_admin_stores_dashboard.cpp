/*
 * Fetches the store list through a replaceable loader and shows a spinner, an error with a retry
 * button, or the filled page, depending on how the load stands. The constructor builds the three
 * views first, because _restyle and _refresh write to widgets the builders create, and then starts
 * the first load. Each load raises _generation, so a slow older answer cannot overwrite a newer
 * one; _refresh then spreads _stores over the figure cards, leaderboard, health card and
 * directory. Width changes reach the layout through an event filter on the scroll area's viewport,
 * and theme changes end in _restyle, which works from the lists the builders fill.
 */
#include "super_admin_stores_dashboard.h"

#include "config/style_tokens.h"
#include "providers/auth_provider.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "utils/money_formatter.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/store_create_dialog.h"
#include "views/common/loaders/modern_spinner.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/tables/record_table_model.h"
#include "views/superadmin/stores_dashboard_parts.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The page's frame: its load, its three views, the title card, the create dialog and the look.

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using namespace stores_dashboard;

SuperAdminStoresDashboard::SuperAdminStoresDashboard(DataRepository& repository, AuthProvider& auth,
                                                     std::function<void()> onOpenStores, QWidget* parent)
    : QWidget(parent), _repository(repository), _auth(auth), _onOpenStores(std::move(onOpenStores)) {
    setObjectName(u"superAdminStoresDashboard"_s);
    // The default read is wrapped in a callable so that setStoresLoader can put another in its
    // place. The constructor already starts a load with this one, so a replacement takes effect
    // from the next load.
    _loader = [this]() { return _repository.getBusinesses(); };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _stack = new QStackedWidget(this);
    // The three pages must be added in the order of the View enum: _showView uses the enum's
    // number as the stack index, so Loading is page 0, Error page 1 and Content page 2.
    _stack->addWidget(_buildLoadingView());
    _stack->addWidget(_buildErrorView());
    _stack->addWidget(_buildContent());
    column->addWidget(_stack);
    // A change of the signed-in user (a business picked) changes the store marked as selected.
    connect(&_auth, &AuthProvider::changed, this, &SuperAdminStoresDashboard::_refreshDirectory);
    // The builders have filled _cards and _headings by now, so this gives them their first look.
    // _isLoading is still true, which makes _restyle leave the leaderboard alone; _refresh fills
    // it next, from an empty list, behind the loading view.
    _restyle();
    _refresh();
    reload();
}

// ---- Load ----

void SuperAdminStoresDashboard::reload() {
    // Starts the load without waiting for it. Pressing the button twice is harmless to the result,
    // since the second load outdates the first.
    runFor(this, _loadStoresData(), "stores dashboard load");
}

QCoro::Task<> SuperAdminStoresDashboard::loadStoresData() {
    // The awaitable form of reload, for a caller that has to look at view() once the load has
    // ended.
    co_await _loadStoresData();
}

QCoro::Task<> SuperAdminStoresDashboard::_loadStoresData() {
    // Marks this load as the newest. If load 1 is still waiting when load 2 starts, _generation
    // becomes 2; load 1 then finds 1 != 2 and leaves without touching the state, so the spinner
    // stays until load 2 ends.
    const quint64 generation = ++_generation;
    _isLoading = true;
    _loadError.reset();
    _showView();
    // The copy lives in this coroutine's frame across the wait. Calling setStoresLoader in the
    // meantime therefore cannot destroy the callable whose captures the running read may still
    // use.
    const Loader loader = _loader;
    try {
        // An empty optional means the page was destroyed during the wait. The test below must look
        // at it first: the || stops there, so _generation, a member of the page, is not read once
        // the page is gone.
        std::optional<QList<BusinessModel>> stores = co_await whileAlive(this, loader());
        // Gone, or a newer load has started: this answer is not the page's any more.
        if (!stores || generation != _generation)
            co_return;
        // The flag drops before _showView because view() reports Loading for as long as it is set.
        // _refresh comes before _showView so that the content is already filled when it replaces
        // the spinner.
        _stores = std::move(*stores);
        _isLoading = false;
        _refresh();
        _showView();
    } catch (const std::exception& e) {
        if (generation != _generation)
            co_return;
        // _stores keeps the list of the last good load; only the view changes to the error. Try
        // Again starts a new load, which clears _loadError again.
        _loadError = ServiceError::describe(e);
        _isLoading = false;
        _showView();
    }
}

// The view is worked out from _isLoading and _loadError rather than stored, so it cannot disagree
// with them. Loading is tested first and wins over an error.
SuperAdminStoresDashboard::View SuperAdminStoresDashboard::view() const {
    if (_isLoading)
        return View::Loading;
    return _loadError ? View::Error : View::Content;
}

// Has to be called after each change of _isLoading or _loadError, since nothing else moves the
// stack. The error text is written only when there is an error, as the label is not visible
// otherwise.
void SuperAdminStoresDashboard::_showView() {
    if (_loadError)
        _errorText->setText(u"Error: "_s + *_loadError);
    _stack->setCurrentIndex(int(view()));
}

// ---- Views ----

QWidget* SuperAdminStoresDashboard::_buildLoadingView() {
    auto* box = new QWidget(this);
    box->setObjectName(u"storesDashboardLoading"_s);
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    auto* spinner = new ModernSpinner(36, emerald, 2.5, box);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    auto* text = plainLabel(u"Loading stores platform dashboard..."_s, box);
    text->setProperty("role", u"muted"_s);
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

QWidget* SuperAdminStoresDashboard::_buildErrorView() {
    auto* box = new QWidget(this);
    box->setObjectName(u"storesDashboardError"_s);
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    auto* icon = new KitLabel(box);
    icon->setPixmap(glyphPixmap(ComponentGlyph::Info, inactiveRed, 48));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    // Starts empty; _showView writes the message here before it brings this page to the front.
    _errorText = plainLabel(QString(), box);
    _errorText->setObjectName(u"storesDashboardErrorText"_s);
    _errorText->setWordWrap(true);
    _errorText->setAlignment(Qt::AlignCenter);
    column->addWidget(_errorText, 0, Qt::AlignHCenter);
    auto* retry = kitButton(u"Try Again"_s, KitButtonVariant::Filled, box);
    retry->setObjectName(u"storesDashboardRetry"_s);
    retry->setIcon(glyphIcon(ComponentGlyph::Update, Qt::white, 16));
    connect(retry, &QPushButton::clicked, this, &SuperAdminStoresDashboard::reload);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

QWidget* SuperAdminStoresDashboard::_buildContent() {
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(u"storesDashboardContent"_s);
    // The column takes the viewport's width and the horizontal bar is off, so a narrow window is
    // met by rearranging the sections, not by scrolling sideways.
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The column scrolls to the control Tab reaches: the area itself has nothing to say.
    takeNoTabStop(_scroll);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns and deletes it.
    _content = new QWidget;
    _content->setObjectName(u"storesDashboardColumn"_s);
    auto* column = new QVBoxLayout(_content);
    // Half of columnMargins goes on each side. eventFilter takes the whole of it off the
    // viewport's width to get what the sections are given, so the two places have to change
    // together.
    column->setContentsMargins(columnMargins / 2, 24, columnMargins / 2, 24);
    column->setSpacing(20);
    column->addWidget(_buildTopHeader());
    column->addWidget(_buildKpiCardsGrid());
    column->addWidget(_buildMiddleAnalyticsRow());
    column->addWidget(_buildStoresDirectorySection());
    column->addStretch(1);
    _scroll->setWidget(_content);
    // Installed once the sections exist: the resize handler goes straight to the header, the
    // middle row and the directory without checking their pointers.
    _scroll->viewport()->installEventFilter(this);
    return _scroll;
}

// Makes a frame and registers it for _restyle, which paints background and border through a
// "#name" selector. The object name must therefore be set and be the card's own. The frame has no
// parent until the caller adds it to a layout.
QFrame* SuperAdminStoresDashboard::_card(const QString& objectName) {
    auto* card = new QFrame;
    card->setObjectName(objectName);
    _cards << card;
    return card;
}

QWidget* SuperAdminStoresDashboard::_buildTopHeader() {
    QFrame* card = _card(u"storesDashboardHeader"_s);
    // Read back by _restyle, which gives a card with this property the emerald border in place of
    // the theme's.
    card->setProperty("accentBorder", true);
    _header = card;
    _headerLayout = new QBoxLayout(QBoxLayout::LeftToRight, card);
    _headerLayout->setContentsMargins(20, 18, 20, 18);
    _headerLayout->setSpacing(14);

    _titleGroup = new QWidget(card);
    takeNoTabStop(_titleGroup);
    auto* titleGroup = new QHBoxLayout(_titleGroup);
    titleGroup->setContentsMargins(0, 0, 0, 0);
    titleGroup->setSpacing(14);
    auto* tile = new KitLabel(card);
    tile->setObjectName(u"storesDashboardTile"_s);
    tile->setFixedSize(48, 48);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(glyphPixmap(ComponentGlyph::Storefront, Qt::white, 26));
    tile->setStyleSheet(u"#storesDashboardTile { background: %1; border-radius: 12px; }"_s.arg(emerald.name()));
    titleGroup->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    auto* title = plainLabel(u"Stores Platform Dashboard"_s, card);
    title->setObjectName(u"storesDashboardTitle"_s);
    title->setProperty("role", u"title"_s);
    // A wrapping label has no dependable one-line width in its size hint, which is why
    // _arrangeHeader measures the title's text with its font metrics instead.
    title->setWordWrap(true);
    _title = title;
    titleRow->addWidget(title);
    auto* badge = plainLabel(u"SUPER ADMIN"_s, card);
    badge->setObjectName(u"storesDashboardBadge"_s);
    badge->setStyleSheet(u"#storesDashboardBadge { background: %1; color: %2; border-radius: 8px; padding: 2px 8px;"
                         " font-weight: 700; }"_s.arg(tint(emerald, 0.15), emerald.name()));
    titleRow->addWidget(badge, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    _badge = badge;
    texts->addLayout(titleRow);
    auto* subtitle = plainLabel(u"Central multi-tenant store directory, revenue performance, and branch metrics"_s, card);
    subtitle->setWordWrap(true);
    subtitle->setProperty("role", u"muted"_s);
    texts->addWidget(subtitle);
    titleGroup->addLayout(texts, 1);
    _headerLayout->addWidget(_titleGroup, 1);

    _buttonsRow = new QHBoxLayout;
    _buttonsRow->setSpacing(10);
    // The two spacers decide where the buttons sit. At first the leading one expands and pushes
    // both buttons to the right; when the middle one expands instead, they move to the two ends.
    // The layout owns both once they are added, and the pointers are kept for _arrangeHeader to
    // resize them.
    _buttonsLead = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    _buttonsMiddle = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    auto* refresh = kitButton(u"Refresh Data"_s, KitButtonVariant::Outlined, card);
    refresh->setObjectName(u"storesDashboardRefresh"_s);
    refresh->setIcon(glyphIcon(ComponentGlyph::Update, emerald, 16));
    connect(refresh, &QPushButton::clicked, this, &SuperAdminStoresDashboard::reload);
    auto* add = kitButton(u"Add New Store"_s, KitButtonVariant::Filled, card);
    add->setObjectName(u"storesDashboardAddStore"_s);
    add->setIcon(glyphIcon(ComponentGlyph::Add, Qt::white, 16));
    connect(add, &QPushButton::clicked, this, &SuperAdminStoresDashboard::showCreateStoreDialog);
    _buttonsRow->addSpacerItem(_buttonsLead);
    _buttonsRow->addWidget(refresh);
    _buttonsRow->addSpacerItem(_buttonsMiddle);
    _buttonsRow->addWidget(add);
    _buttonsBox = new QWidget(card);
    takeNoTabStop(_buttonsBox);
    _buttonsRow->setContentsMargins(0, 0, 0, 0);
    _buttonsBox->setLayout(_buttonsRow);
    _headerLayout->addWidget(_buttonsBox);
    return card;
}

// Called with the width the column can give, before the sections are laid out in it. The stacking
// is set on each call, while the spacers are touched only when the spread changes.
void SuperAdminStoresDashboard::_arrangeHeader(int width) {
    // The two groups share a line where both fit and wrap onto two lines where they do not; below
    // 700 the buttons spread across the card, one at each end.
    const int titleLine = 48 + 14 + _title->fontMetrics().horizontalAdvance(_title->text()) + 10 +
                          _badge->sizeHint().width();
    // 40 is the card's left and right margin, 20 each; in titleLine, 48 is the tile, 14 the gap
    // after it and 10 the gap before the badge. With a title of 260, a badge of 110 and buttons of
    // 280, titleLine is 442 and needed is 40 + 442 + 14 + 280 = 776, so a width of 760 stacks the
    // groups and 800 keeps them on one line.
    const int needed = 40 + titleLine + _headerLayout->spacing() + _buttonsBox->sizeHint().width();
    const bool stacked = width < needed;
    const bool spread = F::headerButtonsSpread(width);
    _spread = spread;
    _headerLayout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (_spreadClass == spread)
        return;
    // _spreadClass is empty before the first call and an empty optional equals neither true nor
    // false, so the first width always gets past the return above.
    _spreadClass = spread;
    _buttonsLead->changeSize(0, 0, spread ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Minimum);
    _buttonsMiddle->changeSize(0, 0, spread ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Minimum);
    // A layout keeps its cached sizes after changeSize on a spacer; without invalidate the buttons
    // would stay where they were.
    _buttonsRow->invalidate();
}

// Gives a card its layout and title row and returns the column for the caller to fill. The heading
// joins _headings, so it has to be made before the constructor's _restyle to get its font and
// colour at once.
QVBoxLayout* SuperAdminStoresDashboard::_cardColumn(QFrame* card, ComponentGlyph glyph, const QString& title,
                                                    int spacing) {
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(spacing);
    auto* titleRow = new QHBoxLayout;
    auto* icon = new KitLabel(card);
    icon->setPixmap(glyphPixmap(glyph, emerald, 20));
    titleRow->addWidget(icon);
    auto* heading = plainLabel(title, card);
    _headings << heading;
    titleRow->addWidget(heading, 1);
    column->addLayout(titleRow);
    return column;
}

// Rewrites all the texts that depend on the store list. The totals come from the whole of _stores,
// so the status tab and the search change only the directory and not the figures above it. With 8
// active and 2 inactive stores the first card notes "8 Active · 2 Inactive" and the health text
// begins "8 of 10 branches".
void SuperAdminStoresDashboard::_refresh() {
    const StoresPlatformTotals t = StoresPlatformTotals::of(_stores);
    _kpi->setValue(u"stores"_s, QString::number(t.totalStores));
    _kpi->setNote(u"stores"_s, QString::number(t.activeStores) + u" Active · "_s + QString::number(t.inactiveStores) +
                                   u" Inactive"_s);
    _kpi->setValue(u"revenue"_s, MoneyFormatter::wholeRupees(t.revenue));
    _kpi->setNote(u"revenue"_s, u"Across all registered stores"_s);
    _kpi->setValue(u"orders"_s, F::ordersText(t.orders));
    _kpi->setNote(u"orders"_s, u"Across all branches"_s);
    _kpi->setValue(u"users"_s, QString::number(t.users));
    _kpi->setNote(u"users"_s, QString::number(t.products) + u" Products registered"_s);
    _fillLeaderboard();
    _healthCircle->setText(F::healthPercentText(t.activeStores, t.totalStores) + u"%"_s);
    _healthDetail->setText(QString::number(t.activeStores) + u" of "_s + QString::number(t.totalStores) +
                           u" branches actively taking orders and processing POS billing."_s);
    _activeCount->setText(QString::number(t.activeStores));
    _inactiveCount->setText(QString::number(t.inactiveStores));
    _refreshDirectory();
}

// ---- Create ----

void SuperAdminStoresDashboard::showCreateStoreDialog() {
    runFor(this, _showCreateStoreDialog(), "create store");
}

QCoro::Task<> SuperAdminStoresDashboard::_showCreateStoreDialog() {
    StoreCreateWording w;
    // In Qt label text an & marks the next letter as the Alt shortcut. The labels here use N, D,
    // F, E and P, so no two of them share a letter; a new label needs a letter of its own.
    w.nameLabel = u"Store &Name *"_s;
    w.nameHint = u"e.g. City Supermarket - Branch 2"_s;
    w.descriptionLabel = u"&Description"_s;
    w.descriptionHint = u"Location, branch code or store notes"_s;
    w.adminHeading = u"Initial Store Admin Credentials (Optional)"_s;
    w.adminNameLabel = u"Admin &Full Name"_s;
    w.adminNameHint = u"Admin Full Name"_s;
    w.adminEmailLabel = u"Admin &Email / Username"_s;
    w.adminEmailHint = u"Admin Email / Username"_s;
    w.adminPasswordLabel = u"Admin &Password"_s;
    w.adminPasswordHint = u"Admin Password"_s;
    w.emptyAsNull = true; // an admin field left empty is sent as null
    // The dialog can outlast the page, so both callbacks below hold a QPointer, which turns null
    // when the page is destroyed, instead of this.
    QPointer<SuperAdminStoresDashboard> self(this);
    const std::function<void()> reloadPage = [self] {
        if (self)
            self->reload();
    };
    const StateReader readState = [self]() -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        // self is tested again after the wait because the page may have gone during it. The answer
        // is true only if the page then shows content: after a failed load, or while a newer one
        // is still running, it is false.
        co_await self->loadStoresData();
        co_return self && self->view() == View::Content;
    };
    co_await createStoreWithDialog(this, _repository, w, reloadPage, readState);
}

// ---- Layout and look ----

bool SuperAdminStoresDashboard::eventFilter(QObject* watched, QEvent* event) {
    // A resize is acted on here but still passed on through the base class, so the watched widget
    // handles it as usual. _scroll needs no null check: _buildContent sets it before it builds any
    // section.
    if (event->type() == QEvent::Resize) {
        const int width = static_cast<QResizeEvent*>(event)->size().width();
        if (watched == _kpi) {
            _sizeFigureCards(width);
        } else if (watched == _scroll->viewport()) {
            // What the column gives its sections, measured where the page is shown rather than
            // on a section, whose own width cannot go below what its current arrangement needs.
            const int given = width - columnMargins;
            _arrangeHeader(given);
            _arrangeMiddle(given);
            _arrangeDirectoryHeader(given);
            // The table's fixed height includes room for a horizontal scroll bar on narrow widths,
            // so it has to be worked out again when the width changes.
            _refreshDirectory();
        }
    } else if (event->type() == QEvent::MouseButtonRelease && _kpi && watched == _kpi->card(u"stores"_s)) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && _onOpenStores)
            _onOpenStores();
        // A release on the stores card ends here whichever button was used, but only the left one
        // opens the store list, and only if a callback was given.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool SuperAdminStoresDashboard::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // A theme switched while the page is shown arrives as several palette and style changes;
    // the page takes its tones once they have all been handled.
    // The page hears of its own change before its children have their new palettes.
    const bool paletteChanged =
        event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange;
    // Several changes in a row queue a single restyle: the first sets the flag and starts the
    // timer, the others find it set. The flag is cleared before _restyle runs, so a change
    // arriving during it queues another. The timer is tied to this and does not fire on a
    // destroyed page.
    if (paletteChanged && !_restylePending) {
        _restylePending = true;
        QTimer::singleShot(0, this, [this] {
            _restylePending = false;
            _restyle();
        });
    }
    return handled;
}

// Applies the current theme to everything registered by the builders. It can run again at any
// time; the pointer checks let it skip parts that have not been built.
void SuperAdminStoresDashboard::_restyle() {
    const StyleTokens t = StyleTokens::forWidget(this);
    if (_content)
        _content->setStyleSheet(u"#storesDashboardColumn { background: %1; }"_s.arg(t.page.name()));
    for (QFrame* card : std::as_const(_cards)) {
        // The title card carries a faint emerald border; the others the theme's.
        const QString border = card->property("accentBorder").toBool() ? tint(emerald, 0.35) : t.border.name();
        // The selector names the card itself. A bare border rule would also reach the labels
        // inside, since child widgets inherit a parent's style sheet and QLabel is a QFrame.
        card->setStyleSheet(u"#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }"_s.arg(
            card->objectName(), t.surface.name(), border));
    }
    for (QLabel* heading : std::as_const(_headings))
        t.heading.applyTo(heading);
    for (QLabel* label : std::as_const(_strong)) {
        t.body.applyTo(label);
        // The weight is changed last, on the font as applyTo has left it, so the label keeps the
        // theme's body font and only becomes bold.
        QFont bold = label->font();
        bold.setWeight(QFont::Bold);
        label->setFont(bold);
    }
    if (_divider)
        _divider->setStyleSheet(u"background: %1; border: none;"_s.arg(t.border.name()));
    if (_table)
        _table->setStyleSheet(
            u"QTableView { background: transparent; border: none; }"
            " QHeaderView::section { background: %1; color: %2; border: none; border-bottom: 1px solid %3;"
            " padding: 0 12px; font-weight: 600; }"_s.arg(t.surfaceAlt.name(), t.mutedText.name(), t.border.name()));
    // New style sheets above the figure cards hand their values back the colours they were
    // polished with: give them the theme's own again.
    if (_kpi)
        for (const QString& key : {u"stores"_s, u"revenue"_s, u"orders"_s, u"users"_s})
            _kpi->setTone(key, CellTone::Normal);
    // The leaderboard's bars and badges take their tones when they are built.
    if (_topRows && !_isLoading)
        _fillLeaderboard();
}

} // namespace veskora
