// The reports page's frame: the tab bar, the header, the error banner, the period panel and the
// period filter bar, the restyling on each change and the rebuild of the chosen tab's cards.

#include "views/reports/reports_screen.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "views/common/cards/card_parts.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/inputs/pill_keyboard.h"
#include "views/common/loaders/modern_dashboard_skeleton.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/flow_layout.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/reports/report_pdf_export.h"
#include "views/reports/reports_parts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using G = ComponentGlyph;

namespace {

// Matching is exact, so whatever is neither "Weekly" nor "Today" gives the whole period, the
// filters' starting value "All" among them.
BreakdownRange rangeOf(const QString& filter) {
    if (filter == u"Weekly"_s)
        return BreakdownRange::Weekly;
    if (filter == u"Today"_s)
        return BreakdownRange::Today;
    return BreakdownRange::All;
}

} // namespace

// Runs once, from the constructor. The builders make each widget a single time and leave colours,
// icons and changing texts to _refresh, which finds several of the widgets again by object name,
// so a name changed here must be changed there too.
void ReportsScreen::_buildFrame() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _stack = new QStackedWidget(this);
    outer->addWidget(_stack);
    auto* skeleton = new ModernDashboardSkeleton(_stack);
    skeleton->setObjectName(u"reportsSkeleton"_s);
    // The order of adding matters: the skeleton becomes page 0 and the scroll area page 1, and
    // _refresh switches between them by those numbers.
    _stack->addWidget(skeleton);
    _scroll = new QScrollArea(_stack);
    _scroll->setObjectName(u"reportsScroll"_s);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    takeNoTabStop(_scroll);
    _content = new QWidget;
    _content->setObjectName(u"reportsContent"_s);
    _column = new QVBoxLayout(_content);
    _column->setSpacing(16);
    _scroll->setWidget(_content);
    _stack->addWidget(_scroll);
    _buildReportTabsBar(_column);
    _buildHeader(_column);
    _buildErrorBanner(_column);
    _buildPeriodPanel(_column);
    _buildFilterBar(_column);
    // The stretch must stay the last item of the column, because _rebuildBody puts the cards' body
    // at count() - 1, just before it.
    _column->addStretch(1);
    // Comes last, since _refresh uses the widgets of all five builders without checking them.
    // _isLoading starts out true, so this first pass shows the skeleton and builds no cards.
    _refresh();
}

void ReportsScreen::_buildReportTabsBar(QVBoxLayout* column) {
    auto* bar = new QWidget(_content);
    bar->setObjectName(u"reportTabsBar"_s);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Matched to tabs() by position, so a tab added there needs its glyph here as well, or the
    // loop reads past the array's end.
    const G glyphs[] = {G::PointOfSale, G::Inventory, G::Banknotes};
    for (int i = 0; i < tabs().size(); ++i) {
        // "&" would read as a mnemonic marker in a button's text.
        QString shown = tabs()[i];
        // replace() changes the string in place, so it works on a copy. "Finance & Operations"
        // becomes "Finance && Operations" for the button's face, while the accessible name below
        // keeps the single sign.
        auto* b = kitButton(shown.replace(u'&', u"&&"_s), KitButtonVariant::Outlined, bar);
        b->setAccessibleName(tabs()[i]);
        b->setObjectName(u"reportTab"_s + QString::number(i));
        // Kept on the button as a number because the icon has to be drawn again whenever its
        // colour changes; _refresh reads it back.
        b->setProperty("glyph", int(glyphs[i]));
        connect(b, &QPushButton::clicked, this, [this, i] { setActiveReportTab(tabs()[i]); });
        row->addWidget(b);
        _tabButtons << b;
    }
    row->addStretch(1);
    column->addWidget(bar);
}

// Makes the header's widgets but gives them no cells in the grid. _arrangeHeader places them, as
// their cells depend on _compact.
void ReportsScreen::_buildHeader(QVBoxLayout* column) {
    _header = new QWidget(_content);
    _header->setObjectName(u"reportsHeader"_s);
    _headerGrid = new QGridLayout(_header);
    _headerGrid->setContentsMargins(0, 0, 0, 0);
    _title = new KitLabel(u"Reports & Intelligence"_s, _header);
    _title->setObjectName(u"reportsTitle"_s);
    _badge = new KitLabel(_header);
    _badge->setObjectName(u"liveBadge"_s);
    _subtitle = new KitLabel(_header);
    _subtitle->setObjectName(u"reportsSubtitle"_s);
    _subtitle->setWordWrap(true);
    _exportButton = kitButton(u"Export PDF"_s, KitButtonVariant::Filled, _header);
    _exportButton->setObjectName(u"exportPdfButton"_s);
    _refreshButton = kitButton(QString(), KitButtonVariant::Outlined, _header);
    _refreshButton->setObjectName(u"refreshReportsButton"_s);
    _refreshButton->setToolTip(u"Refresh"_s);
    _refreshButton->setAccessibleName(u"Refresh"_s);
    // The figures are taken from _reportData at the click and handed over by value, so a load that
    // ends while the print dialog is open doesn't alter the report being printed.
    connect(_exportButton, &QPushButton::clicked, this,
            [this] { runFor(this, _exportReportPdf(ReportExportFigures::of(_reportData)), "export report"); });
    connect(_refreshButton, &QPushButton::clicked, this, [this] { runFor(this, _loadReports(), "load reports"); });
    column->addWidget(_header);
}

// Runs at each _refresh and places the same five widgets anew. Compact: title, badge and both
// buttons share row 0, with the subtitle under them across four columns. Wide: the subtitle spans
// columns 0 to 2, and the buttons stand in columns 3 and 4 across both rows.
void ReportsScreen::_arrangeHeader() {
    while (_headerGrid->count() > 0)
        _headerGrid->takeAt(0);
    _badge->setText(_compact ? u"Live"_s : u"Live Data"_s);
    _subtitle->setText(_compact ? u"Real-time financial metrics, net profit trends & sales analytics"_s
                                : u"Real-time financial metrics, net profit trends, product analytics & payment breakdown"_s);
    if (_compact) {
        _headerGrid->addWidget(_title, 0, 0);
        _headerGrid->addWidget(_badge, 0, 1);
        _headerGrid->addWidget(_exportButton, 0, 2);
        _headerGrid->addWidget(_refreshButton, 0, 3);
        _headerGrid->addWidget(_subtitle, 1, 0, 1, 4);
        // A grid keeps its column stretches when its items are taken out, so each branch sets
        // both. Here the title's column takes the spare width; in the wide form column 2 does,
        // which keeps the badge beside the title.
        _headerGrid->setColumnStretch(0, 1);
        _headerGrid->setColumnStretch(2, 0);
    } else {
        _headerGrid->addWidget(_title, 0, 0);
        _headerGrid->addWidget(_badge, 0, 1);
        _headerGrid->addWidget(_subtitle, 1, 0, 1, 3);
        _headerGrid->addWidget(_exportButton, 0, 3, 2, 1, Qt::AlignVCenter);
        _headerGrid->addWidget(_refreshButton, 0, 4, 2, 1, Qt::AlignVCenter);
        _headerGrid->setColumnStretch(0, 0);
        _headerGrid->setColumnStretch(2, 1);
    }
}

void ReportsScreen::_buildErrorBanner(QVBoxLayout* column) {
    _errorBanner = new QFrame(_content);
    _errorBanner->setObjectName(u"reportsErrorBanner"_s);
    auto* row = new QHBoxLayout(_errorBanner);
    auto* icon = new KitLabel(_errorBanner);
    icon->setObjectName(u"errorIcon"_s);
    row->addWidget(icon);
    _errorText = new KitLabel(_errorBanner);
    _errorText->setObjectName(u"reportsErrorText"_s);
    // The text comes from an exception's message, so it is shown literally; otherwise a label may
    // take tags in it for markup.
    _errorText->setTextFormat(Qt::PlainText);
    _errorText->setWordWrap(true);
    row->addWidget(_errorText, 1);
    auto* retry = kitButton(u"Retry"_s, KitButtonVariant::Text, _errorBanner);
    retry->setObjectName(u"reportsRetry"_s);
    connect(retry, &QPushButton::clicked, this, [this] { runFor(this, _loadReports(), "load reports"); });
    row->addWidget(retry);
    column->addWidget(_errorBanner);
}

void ReportsScreen::_buildPeriodPanel(QVBoxLayout* column) {
    auto* panel = new QFrame(_content);
    panel->setObjectName(u"activePeriodPanel"_s);
    auto* row = new QHBoxLayout(panel);
    auto* icon = new KitLabel(panel);
    icon->setObjectName(u"periodIcon"_s);
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    auto* caption = new KitLabel(u"ACTIVE FILTER PERIOD"_s, panel);
    caption->setObjectName(u"activePeriodCaption"_s);
    texts->addWidget(caption);
    _periodLabel = new KitLabel(panel);
    _periodLabel->setObjectName(u"activePeriodLabel"_s);
    _periodLabel->setTextFormat(Qt::PlainText);
    texts->addWidget(_periodLabel);
    row->addLayout(texts, 1);
    column->addWidget(panel);
}

void ReportsScreen::_buildFilterBar(QVBoxLayout* column) {
    auto* bar = new QFrame(_content);
    bar->setObjectName(u"periodFilterBar"_s);
    auto* flow = new FlowLayout(bar, 8);
    flow->setContentsMargins(10, 8, 10, 8);
    auto* icon = new KitLabel(bar);
    icon->setObjectName(u"filterIcon"_s);
    flow->addWidget(icon);
    auto* caption = new KitLabel(u"FILTER:"_s, bar);
    caption->setObjectName(u"filterCaption"_s);
    flow->addWidget(caption);
    for (const QString& option : ReportPeriod::options()) {
        // The pill starts with the state that fits _selectedPeriod, and _refresh corrects it
        // afterwards. The option is captured by value, because the callback runs long after the
        // loop is over.
        auto* pill = new ModernFilterPill(option, option == _selectedPeriod, [this, option] { choosePeriod(option); },
                                          std::nullopt, std::nullopt, 30, 11, 18, bar);
        pill->setObjectName(u"periodPill_"_s + option);
        takeKeyboardPresses(pill, option);
        flow->addWidget(pill);
        _periodPills << pill;
    }
    column->addWidget(bar);
}

// The width the cards are laid out for, reckoned from the page and not from the scroll area. A
// wide page of 1000 gives 1000 - 48 - 14 = 938, and a compact one of 600 gives 600 - 24 - 14 =
// 562. A very narrow page gives 0, never a negative width.
int ReportsScreen::_contentWidth() const {
    const int margin = _compact ? 12 : 24;
    return std::max(0, width() - 2 * margin - 14);
}

// Counts the thresholds reached, from 0 to 5: a width of 938 passes 560, 650 and 900 and gives 3,
// while 950 gives 4. The body is rebuilt on a resize only when this number or _compact changes, so
// a card that changes its layout at some other width needs that width in the list.
int ReportsScreen::_widthClass() const {
    const int w = _contentWidth();
    int cls = 0;
    for (int threshold : {560, 650, 900, 950, 1100})
        if (w >= threshold)
            ++cls;
    return cls;
}

void ReportsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Judged by the whole window, not by the page, which may be narrower. At exactly 700 the page
    // is still wide.
    const bool compact = window()->width() < compactBelow;
    // The order of the tests counts: _widthClass() depends on _compact through the margin, and it
    // is asked only when _compact already fits the new size.
    if (compact != _compact || _widthClass() != _builtWidthClass) {
        _compact = compact;
        _refresh();
    }
}

void ReportsScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The work waits for the next turn of the event loop, so that style sheets aren't set and
    // cards aren't replaced while the change is still being delivered. With the page as its
    // context, the timer does nothing once the page is gone.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        QTimer::singleShot(0, this, [this] { _refresh(); });
}

// Restyles the frame and rebuilds the tab's cards from the answer held.
void ReportsScreen::_refresh() {
    // Before _buildFrame has made the stack there is nothing to restyle.
    if (!_stack)
        return;
    _stack->setCurrentIndex(_isLoading ? 0 : 1);
    const StyleTokens t = StyleTokens::forWidget(this);
    const QColor primary = AppTheme::dynamicPrimary();
    const int margin = _compact ? 12 : 24;
    _column->setContentsMargins(margin, margin, margin, margin);
    // A style sheet also applies to the widgets inside, so the selector names the object and keeps
    // this background from spreading to the cards.
    reports::restyle(_content, u"QWidget#reportsContent { background: %1; }"_s.arg(t.page.name()));

    for (int i = 0; i < _tabButtons.size(); ++i) {
        QPushButton* b = _tabButtons[i];
        // Compared by text. A value of _activeReportTab that isn't in tabs() lights no button, and
        // _rebuildBody then shows the cards of the last tab.
        const bool active = tabs()[i] == _activeReportTab;
        const QColor fg = active ? t.onPrimary : t.textPrimary;
        b->setIcon(glyphIcon(G(b->property("glyph").toInt()), fg, 18));
        reports::restyle(b,
            u"QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 10px; padding: 8px 14px; font-weight: %4; }"
            "QPushButton:focus { border: 2px solid %5; }"_s.arg(active ? primary.name() : t.surface.name(), fg.name(),
                                                                active ? primary.name() : t.border.name(),
                                                                active ? u"700"_s : u"500"_s, t.textPrimary.name()));
        b->setAccessibleDescription(active ? u"Selected"_s : QString());
    }

    _arrangeHeader();
    with(t.title, _compact ? 18 : 24, QFont::ExtraBold).applyTo(_title);
    with(t.subtitle, _compact ? 12 : 14, QFont::Normal).applyTo(_subtitle);
    reports::restyle(_badge, pillCss(t.success, 0.14));
    _exportButton->setIcon(glyphIcon(G::Download, t.onPrimary, 16));
    _refreshButton->setIcon(glyphIcon(G::Update, t.textPrimary, 18));

    // A failed load leaves _reportData untouched, so the banner stands above cards built from the
    // last good answer, or from an empty one if none has come yet.
    _errorBanner->setVisible(_error.has_value());
    if (_error) {
        _errorText->setText(*_error);
        QColor tint = t.danger;
        tint.setAlphaF(0.1);
        // HexArgb writes the alpha into the colour's name; plain name() would drop it and paint
        // the banner in the full danger colour.
        reports::restyle(_errorBanner, u"QFrame#reportsErrorBanner { background: %1; border-radius: 12px; }"_s.arg(
            tint.name(QColor::HexArgb)));
        reports::restyle(_errorText, u"color: %1;"_s.arg(t.danger.name()));
        _errorBanner->findChild<QLabel*>(u"errorIcon"_s)->setPixmap(glyphPixmap(G::Info, t.danger, 20));
    }

    auto* panel = _content->findChild<QFrame*>(u"activePeriodPanel"_s);
    QColor tint = primary;
    tint.setAlphaF(t.dark ? 0.16 : 0.08);
    reports::restyle(panel, u"QFrame#activePeriodPanel { background: %1; border-radius: 12px; }"_s.arg(
        tint.name(QColor::HexArgb)));
    panel->findChild<QLabel*>(u"periodIcon"_s)->setPixmap(glyphPixmap(G::Clock, primary, 22));
    with(t.caption, 11, QFont::Bold).applyTo(panel->findChild<QLabel*>(u"activePeriodCaption"_s));
    with(t.body, 15, QFont::Bold).applyTo(_periodLabel);
    _periodLabel->setText(periodLabel());

    auto* bar = _content->findChild<QFrame*>(u"periodFilterBar"_s);
    reports::restyle(bar, u"QFrame#periodFilterBar { background: %1; border: 1px solid %2; border-radius: 12px; }"_s.arg(
        t.surface.name(), t.border.name()));
    bar->findChild<QLabel*>(u"filterIcon"_s)->setPixmap(glyphPixmap(G::Clock, t.mutedText, 16));
    with(t.caption, 11, QFont::Bold).applyTo(bar->findChild<QLabel*>(u"filterCaption"_s));
    // The selection follows _selectedPeriod and not the click, so a custom range that was
    // dismissed in the picker leaves the earlier pill selected.
    for (ModernFilterPill* pill : _periodPills)
        pill->setSelected(pill->label() == _selectedPeriod);

    _rebuildBody();
}

// Gives a frame without a parent, which belongs to the caller until it is put into a layout or
// another widget. The tokens are therefore read from the page. The name also goes into the
// selector, so it must be a valid style sheet identifier.
QFrame* ReportsScreen::_card(const QString& objectName) {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* f = new QFrame;
    f->setObjectName(objectName);
    f->setStyleSheet(u"QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }"_s.arg(
        objectName, t.surface.name(), t.border.name()));
    return f;
}

// Drops the old body and queues builders for the new one. Nothing is built here: _queueCard and
// _buildNextCard work through _pendingCards one card at a time, and the last step turns painting
// on.
void ReportsScreen::_rebuildBody() {
    // Keep the keyboard's place when a control in the cards is rebuilt under it.
    if (QWidget* f = QApplication::focusWidget(); f && _body && _body->isAncestorOf(f))
        _pendingFocus = f->objectName();
    if (_body) {
        _column->removeWidget(_body);
        _body->hide();
        // Deletion waits for the event loop, as a control in the old cards may still be handling
        // the event that led here. Hiding the body first keeps it off the screen until then.
        _body->deleteLater();
        _body = nullptr;
    }
    // Timers already set for the old body compare this number and then do nothing. It is raised
    // before the return for loading too, so a load also stops a build that is under way.
    ++_bodyGeneration;
    _pendingCards.clear();
    _nextCard = 0;
    // Noted even when no body is built, or each resize during a load would count as a change of
    // class and refresh the page again.
    _builtWidthClass = _widthClass();
    if (_isLoading)
        return;
    const int w = _contentWidth();
    _body = new QWidget(_content);
    _body->setObjectName(u"reportsBody"_s);
    auto* col = new QVBoxLayout(_body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(16);
    _column->insertWidget(_column->count() - 1, _body);
    // The cards are painted once they have all come in, not at every step: each new one moves
    // those under it, and the page painted anew at every step took as long as the step again.
    _body->setUpdatesEnabled(false);
    // Each card reads the answer held when its turn comes; a newer answer rebuilds the body.
    std::vector<std::function<QWidget*()>>& cards = _pendingCards;
    // Read here only to decide which cards to queue; the builders take _reportData afresh when
    // they run. The width is captured instead, so the cards of one body agree on it even if the
    // page is resized between two turns.
    const ReportData& d = _reportData;
    if (_activeReportTab == tabs()[0]) {
        cards.push_back([this, w] { return _buildSummaryRow(_reportData, w); });
        cards.push_back([this, w] { return _buildPaymentMethodsRow(_reportData, w); });
        cards.push_back([this] { return _buildTrendCard(_reportData); });
        if (!d.staff.isEmpty())
            cards.push_back([this] { return _buildStaffPerformanceCard(_reportData); });
        cards.push_back([this, w] { return _buildRecentTransactionsCard(_reportData, w); });
    } else if (_activeReportTab == tabs()[1]) {
        cards.push_back([this, w] {
            const ReportData& d = _reportData;
            const QColor primary = AppTheme::dynamicPrimary();
            auto* donuts = new QWidget;
            // Side by side from 950 on, stacked below. The same number is a threshold in
            // _widthClass, which is why crossing it rebuilds the body.
            QBoxLayout* box = w >= 950 ? static_cast<QBoxLayout*>(new QHBoxLayout(donuts))
                                       : static_cast<QBoxLayout*>(new QVBoxLayout(donuts));
            box->setContentsMargins(0, 0, 0, 0);
            box->setSpacing(16);
            // The card gets the address of the page's own filter field, which outlives the card,
            // so a choice stored there holds when the body is rebuilt. The two donuts have
            // separate filters.
            box->addWidget(_buildDonutCard(u"categoryCard"_s, u"Revenue by Category"_s,
                                           u"All bill line items grouped by category"_s, u"CATEGORY SALES"_s,
                                           d.categoryBreakdown(rangeOf(_categoryFilter)), &_categoryFilter),
                           1);
            box->addWidget(_buildDonutCard(u"itemTypeCard"_s, u"Revenue by Item Type"_s,
                                           u"All bills packaged vs cooked"_s, u"ITEM TYPE SALES"_s,
                                           d.itemTypeBreakdown(rangeOf(_itemTypeFilter), primary), &_itemTypeFilter),
                           1);
            return donuts;
        });
        cards.push_back([this] { return _buildTopProductsCard(_reportData); });
        cards.push_back([this] { return _buildAllProductsSalesCard(_reportData); });
    } else {
        cards.push_back([this, w] { return _buildOperationsStrip(_reportData, w); });
        cards.push_back([this, w] { return _buildPaymentMethodsRow(_reportData, w); });
        if (!d.staff.isEmpty())
            cards.push_back([this] { return _buildStaffPerformanceCard(_reportData); });
    }
    _queueCard();
}

void ReportsScreen::_queueCard() {
    if (_nextCard >= _pendingCards.size())
        return;
    // A timer of its own for each card, not a posted call or a zero timer: a chain of those runs
    // on without letting the due timers in between, which is one long freeze again.
    QTimer::singleShot(std::max(1, _cardStepDelay), Qt::PreciseTimer, this,
                       [this, generation = _bodyGeneration] {
                           // A rebuild between two cards ends the old chain here: a timer set at
                           // generation 4 finds 5 and builds nothing, while the new body's own
                           // timer carries on.
                           if (generation == _bodyGeneration)
                               _buildNextCard();
                       });
}

void ReportsScreen::_buildNextCard() {
    if (!_body || _nextCard >= _pendingCards.size())
        return;
    // The builder returns a card without an owner; setParent hands it to the body, so it is
    // deleted along with it.
    QWidget* card = _pendingCards[_nextCard++]();
    card->setParent(_body);
    _body->layout()->addWidget(card);
    // Focus goes back as soon as the card holding a control of the same name exists, without
    // waiting for the rest. The search covers the widgets inside the card, not the card itself.
    if (!_pendingFocus.isEmpty())
        if (auto* again = card->findChild<QWidget*>(_pendingFocus)) {
            again->setFocus();
            _pendingFocus.clear();
        }
    if (_nextCard < _pendingCards.size())
        return _queueCard();
    // No card held the control, as after a change of tab. The name is dropped so that a later
    // rebuild doesn't pull the focus to it.
    _pendingFocus.clear();
    // Painted on a turn of its own, after the last card's.
    QTimer::singleShot(1, Qt::PreciseTimer, this, [this, generation = _bodyGeneration] {
        if (generation != _bodyGeneration || !_body)
            return;
        // The list is kept until this point so that isBuildingBody() stays true until the body may
        // be painted. The index goes back to 0 with it, as the two belong together.
        _pendingCards.clear();
        _nextCard = 0;
        _body->setUpdatesEnabled(true);
    });
}

} // namespace veskora
