// The dashboard's chart sections: the sales trend card and the row of the two donut cards.

#include "views/dashboard/dashboard_screen.h"

#include "config/style_tokens.h"
#include "providers/dashboard_provider.h"
#include "views/common/cards/card_parts.h"
#include "views/common/charts/donut_chart.h"
#include "views/common/charts/trend_chart.h"
#include "views/common/inputs/segment_track.h"
#include "views/common/look/kit_label.h"
#include "views/dashboard/dashboard_parts.h"
#include "views/dashboard/dashboard_rules.h"
#include "views/dashboard/dashboard_split.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using G = ComponentGlyph;
using R = DashboardRules;

namespace {

// The chart, the place kept for it and the failure box share this height, so the card does not
// jump when one stands in for another.
constexpr int chartHeight = 240;
// At this height, in a widget at least as wide, the ring's radius is 170 × 0.42 − 9 = 62.4.
constexpr int donutHeight = 170;

// The dashboard's donut: the kit's ring in the dashboard's proportions (radius min(w, h) × 0.42
// − 9, stroke 18, gaps of 0.06 between slices), the caption and amount in its centre and, under
// them, either the subtitle or a small green pill.
class DashboardDonut : public QWidget {
public:
    DashboardDonut(const QString& name, const QList<DonutSlice>& slices, const QString& centerLabel,
                   const QString& subtitle, const std::optional<QString>& badge, QWidget* parent)
        : QWidget(parent), _chart(new DonutChart(this)) {
        const StyleTokens t = StyleTokens::forWidget(parent);
        setFixedHeight(donutHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        _chart->setObjectName(name);
        // Lets the chart shrink to whatever size resizeEvent gives it.
        _chart->setMinimumSize(0, 0);
        _chart->setRing(18, {0.03, 0.01}, [](const QSizeF& s) { return std::min(s.width(), s.height()) * 0.42 - 9; });
        _chart->setSlices(slices);
        // The amount in the centre is the sum of the slices, so it cannot differ from what the
        // ring shows; no slices give 0.
        double total = 0.0;
        for (const DonutSlice& s : slices)
            total += s.amount;
        _chart->setCenterTexts(centerLabel.toUpper(), R::kpiAmount(total));
        // A badge takes the subtitle's place. One of the two labels is made in either case, and
        // resizeEvent counts on that when it uses _under.
        if (badge) {
            _under = textLabel(*badge, with(t.caption, 11, QFont::Bold, DashboardTones::badgeText(t.dark)), this,
                               name + u"Badge"_s);
            _under->setStyleSheet(u"QLabel { background: %1; color: %2; border-radius: 8px; padding: 1px 8px; }"_s.arg(
                DashboardTones::badgeFill(t.dark).name(), DashboardTones::badgeText(t.dark).name()));
        } else {
            _under = textLabel(subtitle, t.caption, this, name + u"Subtitle"_s);
        }
        _under->setAlignment(Qt::AlignCenter);
    }

protected:
    // There is no layout, so both children are placed by hand. The label is made after the chart
    // and therefore lies above it. In a widget of 300 by 170, a label 80 wide goes to x = 110 and
    // y = 85 + 28 = 113, under the amount in the centre.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        _chart->setGeometry(rect());
        const QSize hint = _under->sizeHint();
        _under->setGeometry((width() - hint.width()) / 2, height() / 2 + 28, hint.width(), hint.height());
    }

private:
    DonutChart* _chart;
    QLabel* _under = nullptr;
};

// The text in a chart's place when its reports answer could not be read.
QWidget* failureBox(const QString& name, int height, QWidget* parent) {
    const StyleTokens t = StyleTokens::forWidget(parent);
    QFrame* box = dashboard::tintedBox(name, parent);
    // A minimum rather than a fixed height, so that wrapped text can make the box taller on a
    // narrow card.
    box->setMinimumHeight(height);
    auto* col = new QVBoxLayout(box);
    QLabel* text = textLabel(DashboardProvider::reportFailureText(), with(t.body, 13, QFont::DemiBold, t.danger), box,
                             name + u"Text"_s);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    col->addWidget(text);
    return box;
}

// A card head: the title block and, at its right, the controls; the controls go under the title
// below the threshold.
DashboardSplit* cardHead(QWidget* titles, QWidget* controls, int threshold, int underGap) {
    auto* head = new DashboardSplit(threshold, 12, underGap);
    head->setEqualShares(false);
    head->addWidget(titles, 1);
    head->addWidget(controls, 0);
    // An aligned widget keeps to its own size within its cell. Beside the title that puts the
    // controls in the top right corner; under it the alignment is cleared, so that they can fill
    // the width.
    head->setOnArrange([head, controls](bool row) {
        head->box()->setAlignment(controls, row ? Qt::AlignTop | Qt::AlignRight : Qt::Alignment());
    });
    return head;
}

// A donut card down to its head; the caller adds the donut and the legend unless the card's
// reports answer could not be read, in which case the card holds that failure already.
struct DonutCard {
    // The pointers only give access to the widgets; the Qt parent given to donutCard owns the
    // frame and what is in it.
    QFrame* frame;
    QVBoxLayout* col;
    // When true the frame is complete, and the caller returns it as it is.
    bool failed;
};

DonutCard donutCard(const QString& name, QWidget* titles, QWidget* segment, const QString& key, bool failed,
                    QWidget* parent) {
    QFrame* f = dashboard::card(name, 24, parent);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(20, 18, 20, 18);
    col->setSpacing(16);
    // Below the threshold of 420 the segment goes under the title, with a gap of 10.
    DashboardSplit* head = cardHead(titles, segment, 420, 10);
    head->setObjectName(key + u"Head"_s);
    col->addWidget(head);
    if (failed) {
        col->addWidget(failureBox(key + u"Failure"_s, donutHeight, f));
        // Takes up the spare height if the card is made taller than its content, so the head and
        // the box stay together at the top.
        col->addStretch(1);
    }
    return {f, col, failed};
}

// The labels double as values: in lower case they are the timeframes that the provider's setters
// are given. Changing a label therefore changes what is sent, and the order here is the order in
// the segment.
const QStringList& timeframeLabels() {
    static const QStringList labels{u"Today"_s, u"Weekly"_s, u"Monthly"_s};
    return labels;
}

} // namespace

// ---- Sales trend ----

QWidget* DashboardScreen::_seriesToggle(const QColor& color, bool shown, bool isDark, const QString& label,
                                        std::function<void()> onTap) {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* b = new QPushButton(label);
    b->setObjectName(u"seriesToggle_"_s + label);
    b->setCheckable(true);
    b->setChecked(shown);
    b->setCursor(Qt::PointingHandCursor);
    b->setAccessibleName(label);
    // 20 pixels at a ratio of 2 make an icon of 10 by 10 units, sharp on dense screens. The
    // painter works in those units, so the circle from 2 to 8 is 6 wide with a margin of 2 on each
    // side.
    QPixmap dot(20, 20);
    dot.setDevicePixelRatio(2);
    // A new pixmap has undefined content, so it is cleared before the dot is drawn.
    dot.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the pixmap before the
        // icon is made from it.
        QPainter p(&dot);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(2, 2, 6, 6));
    }
    b->setIcon(QIcon(dot));
    b->setIconSize(QSize(10, 10));
    // The colours and the weight follow shown as it was when the button was made, not the button's
    // checked state.
    b->setStyleSheet(
        u"QPushButton { border: none; border-radius: 8px; padding: 5px 10px; background: %1; color: %2; font-weight: %3; }"
        "QPushButton:focus { border: 1px solid %4; }"_s.arg(
            shown ? DashboardTones::raised(isDark).name() : u"transparent"_s,
            shown ? t.textPrimary.name() : t.mutedText.name(), shown ? u"700"_s : u"500"_s, t.primary.name()));
    // clicked comes from the user and not from setChecked, so building the button does not run the
    // callback.
    connect(b, &QPushButton::clicked, this, [onTap] { onTap(); });
    return b;
}

QWidget* DashboardScreen::_buildSalesTrendSection(DashboardProvider& provider, const QColor& primary, bool isDark) {
    const StyleTokens t = StyleTokens::forWidget(this);
    // Read once, so that the titles, the chosen view, the failure test and the chart's name all
    // speak of the same timeframe.
    const QString timeframe = provider.trendTimeframe();
    QFrame* f = dashboard::card(u"salesTrendCard"_s, 24);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(20, 18, 20, 18);
    col->setSpacing(0);

    auto* titles = new QWidget(f);
    auto* titleCol = new QVBoxLayout(titles);
    titleCol->setContentsMargins(0, 0, 0, 0);
    titleCol->setSpacing(2);
    titleCol->addWidget(dashboard::elided(R::trendTitle(timeframe), with(t.heading, 17, QFont::Bold), u"trendTitle"_s,
                                          titles));
    titleCol->addWidget(dashboard::elided(R::trendSubtitle(timeframe), t.caption, u"trendSubtitle"_s, titles));
    QLabel* total = textLabel(R::groupedAmount(provider.activeTrendTotal()),
                              with(t.amountText, 26, QFont::Black, t.textPrimary), titles, u"trendTotal"_s);
    total->setAccessibleName(u"Trend total"_s);
    titleCol->addSpacing(6);
    titleCol->addWidget(total);

    // The controls scroll sideways when the card is too narrow for them.
    auto* controlsRow = new QWidget;
    auto* row = new QHBoxLayout(controlsRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* track = new QFrame(controlsRow);
    track->setObjectName(u"seriesTrack"_s);
    track->setStyleSheet(u"QFrame#seriesTrack { background: %1; border-radius: 10px; }"_s.arg(t.surfaceAlt.name()));
    auto* trackRow = new QHBoxLayout(track);
    trackRow->setContentsMargins(4, 4, 4, 4);
    trackRow->setSpacing(4);
    // The callbacks below keep this pointer for as long as the card lives, so the provider must
    // outlive the card.
    DashboardProvider* p = &provider;
    trackRow->addWidget(_seriesToggle(primary, provider.showRevenue(), isDark, u"Revenue"_s, [p] { p->toggleRevenue(); }));
    trackRow->addWidget(_seriesToggle(TrendChart::expensesColor(), provider.showExpenses(), isDark, u"Expenses"_s,
                                      [p] { p->toggleExpenses(); }));
    trackRow->addWidget(_seriesToggle(TrendChart::netProfitColor(), provider.showNetProfit(), isDark, u"Net Profit"_s,
                                      [p] { p->toggleNetProfit(); }));
    row->addWidget(track);
    auto* view = new QComboBox(controlsRow);
    view->setObjectName(u"trendViewChoice"_s);
    view->setAccessibleName(u"Trend view"_s);
    view->addItem(u"Weekly View"_s, u"weekly"_s);
    view->addItem(u"Monthly View"_s, u"monthly"_s);
    // A timeframe that is neither "weekly" nor "monthly" gives -1, which leaves the box without a
    // choice.
    view->setCurrentIndex(view->findData(timeframe));
    // activated is sent for the user's choices alone, so the index set above does not write the
    // timeframe back to the provider.
    connect(view, &QComboBox::activated, this, [p, view](int index) {
        const QString value = view->itemData(index).toString();
        if (!value.isEmpty())
            p->setTrendTimeframe(value);
    });
    row->addWidget(view);
    row->addStretch(1);
    auto* controls = new QScrollArea(f);
    controls->setObjectName(u"trendControls"_s);
    controls->setWidget(controlsRow);
    // The row grows with the scroll area but does not shrink below its minimum size; from there on
    // the area scrolls.
    controls->setWidgetResizable(true);
    controls->setFrameShape(QFrame::NoFrame);
    controls->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    controls->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    controls->setFocusPolicy(Qt::NoFocus);
    controls->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    controls->viewport()->setAutoFillBackground(false);
    // setWidget switches the row's background fill on, so this has to come after it for the card's
    // ground to show through.
    controlsRow->setAutoFillBackground(false);
    // The 14 units above the row's own height leave room for the horizontal scroll bar when it
    // appears.
    controls->setFixedHeight(controlsRow->sizeHint().height() + 14);
    // A row that wants 480 may be squeezed to 220 before the head has to give way and, with the
    // limit below, grows to 484. One that wants 200 keeps between 200 and 204.
    controls->setMinimumWidth(std::min(controlsRow->sizeHint().width(), 220));
    controls->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    controls->setMaximumWidth(controlsRow->sizeHint().width() + 4);

    DashboardSplit* head = cardHead(titles, controls, 650, 12);
    head->setObjectName(u"trendHead"_s);
    // Set after cardHead has given the head its own callback, so the alignment is repeated here
    // along with the width. Without lifting the limit in the stacked form, the controls would stop
    // at the row's width plus 4.
    head->setOnArrange([head, controls, controlsRow](bool row) {
        head->box()->setAlignment(controls, row ? Qt::AlignTop | Qt::AlignRight : Qt::Alignment());
        // Under the title the controls take the full width.
        controls->setMaximumWidth(row ? controlsRow->sizeHint().width() + 4 : QWIDGETSIZE_MAX);
    });
    col->addWidget(head);
    col->addSpacing(16);

    // The card ends here with the failure text, and no chart is queued for it.
    if (provider.seriesFailure(timeframe)) {
        col->addWidget(failureBox(u"trendFailure"_s, chartHeight, f));
        return f;
    }
    // The chart comes on the next turn, in a place of its height kept for it, with what the card
    // was built from.
    auto* place = new QWidget(f);
    place->setObjectName(u"trendChartPlace"_s);
    // The height is fixed before the chart exists, so the sections under this card do not move
    // when it arrives.
    place->setFixedHeight(chartHeight);
    auto* placeColumn = new QVBoxLayout(place);
    placeColumn->setContentsMargins(0, 0, 0, 0);
    col->addWidget(place);
    const std::vector<TrendDataPoint>& points = provider.activeTrendPoints();
    // This runs after the function has returned. The points, the title and the shown series are
    // therefore copied, as the provider may hold other data by then, and the place is held by a
    // QPointer, which turns null if the card is deleted first.
    _sectionTails.push_back([place = QPointer<QWidget>(place), title = R::trendTitle(timeframe),
                             points = QList<ReportTrendPoint>(points.begin(), points.end()),
                             series = charts::TrendSeries{provider.showRevenue(), provider.showExpenses(),
                                                          provider.showNetProfit()}] {
        // The card was removed before its turn came, so there is nowhere to put a chart.
        if (!place)
            return;
        auto* chart = new TrendChart(place);
        chart->setObjectName(u"dashboardTrendChart"_s);
        chart->setAccessibleName(title);
        chart->setFixedHeight(chartHeight);
        chart->setEmptyText(u"No trend activity recorded for this period"_s);
        chart->setPoints(points);
        chart->setSeries(series);
        chart->setAreaMode(true);
        place->layout()->addWidget(chart);
        // A child made after its parent has been shown starts hidden, so it is shown explicitly.
        chart->show();
    });
    return f;
}

// ---- Donuts ----

QWidget* DashboardScreen::_buildTimeframeSegment(const QString& selected, bool, std::function<void(const QString&)> onChoose,
                                                 const QString& name) {
    // The segment shows "Today", "Weekly" and "Monthly" for the values "today", "weekly" and
    // "monthly"; a value outside them raises none.
    QString current;
    // "weekly" matches the label "Weekly"; with no match current stays empty.
    for (const QString& label : timeframeLabels())
        if (label.toLower() == selected)
            current = label;
    // The chosen label goes back in lower case, so a click on "Monthly" calls onChoose with
    // "monthly".
    return segmentTrack(timeframeLabels(), current, name,
                        [onChoose](const QString& label) { onChoose(label.toLower()); }, this);
}

// The row is made without a parent. The caller has to add it to a layout that joins the card,
// which then owns it.
QWidget* DashboardScreen::_donutLegendRow(const QString& label, const QColor& color, const QString& amount, bool,
                                          const QString& name) {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* line = new QWidget;
    line->setObjectName(name);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* dot = new KitLabel(line);
    // A square of 10 with a corner radius of 5 shows as a circle, so the two numbers have to
    // change together.
    dot->setFixedSize(10, 10);
    dot->setStyleSheet(u"background: %1; border-radius: 5px;"_s.arg(color.name()));
    row->addWidget(dot);
    // The label takes the spare width and is cut short when there is too little, which keeps the
    // amount whole.
    row->addWidget(dashboard::elided(label, with(t.body, 13, QFont::DemiBold), name + u"Label"_s, line), 1);
    row->addWidget(textLabel(amount, with(t.body, 13, QFont::Bold), line, name + u"Amount"_s));
    return line;
}

QWidget* DashboardScreen::_buildMiddleDonutsRow(DashboardProvider& provider, bool isDark) {
    // Below 900 the two cards stand one under the other; the gap is 24 in either form.
    auto* row = new DashboardSplit(900, 24, 24);
    row->setObjectName(u"middleDonutsRow"_s);
    row->addWidget(_buildProductTypeShareCard(provider, isDark));
    row->addWidget(_buildCategorySalesCard(provider, isDark));
    return row;
}

QWidget* DashboardScreen::_buildProductTypeShareCard(DashboardProvider& provider, bool isDark) {
    // This card has its own timeframe, apart from those of the trend and the category card, and
    // its texts, data and failure test must all use it.
    const QString timeframe = provider.shareTimeframe();
    DashboardProvider* p = &provider;
    const DonutCard c = donutCard(
        u"productTypeShareCard"_s,
        dashboard::titleBlock(G::Layers, DashboardTones::package(), u"Product Type Share"_s, R::shareSubtitle(timeframe),
                              u"shareCard"_s, this),
        _buildTimeframeSegment(timeframe, isDark, [p](const QString& v) { p->setShareTimeframe(v); }, u"shareTimeframe_"_s),
        u"share"_s, provider.seriesFailure(timeframe).has_value(), this);
    // The card already holds the failure text; going on would add a donut and a legend under it.
    if (c.failed)
        return c.frame;
    QFrame* f = c.frame;
    QVBoxLayout* col = c.col;
    // Package against cooked, whatever other types the answer names (they count as package).
    const std::vector<ProductShareItem>& share = provider.activeProductShare();
    // Sales of 300 for package, 200 for cooked and 50 for some other type give slices of 350 and
    // 200.
    Breakdown b = ReportData::itemTypeBreakdownOf(QList<ReportTypeRow>(share.begin(), share.end()),
                                                  DashboardTones::cooked());
    // The code from here on takes slice 0 for package and slice 1 for cooked, so the breakdown has
    // to hold both, in that order. The cooked colour was passed in above and the package colour is
    // set here, to match the legend.
    b.slices[0].color = DashboardTones::package();
    // The badge for this timeframe, if there is one, is shown in place of the caption.
    col->addWidget(new DashboardDonut(u"shareDonut"_s, b.slices, u"Sales"_s, R::shareCaption(timeframe),
                                      R::shareBadge(timeframe), f));
    auto* legend = new QVBoxLayout;
    legend->setSpacing(6);
    legend->addWidget(_donutLegendRow(u"Package Items"_s, DashboardTones::package(), R::kpiAmount(b.slices[0].amount),
                                      isDark, u"shareLegendPackage"_s));
    legend->addWidget(_donutLegendRow(u"Cooked Items"_s, DashboardTones::cooked(), R::kpiAmount(b.slices[1].amount),
                                      isDark, u"shareLegendCooked"_s));
    // The rows get their parent at this step, when the legend joins the card's layout.
    col->addLayout(legend);
    // The two cards can differ in content height; the stretch keeps the donut and the legend up
    // under the head.
    col->addStretch(1);
    return f;
}

QWidget* DashboardScreen::_buildCategorySalesCard(DashboardProvider& provider, bool isDark) {
    const StyleTokens t = StyleTokens::forWidget(this);
    // Chosen apart from the product type card beside it, so the two donuts may cover different
    // periods.
    const QString timeframe = provider.categoryTimeframe();
    DashboardProvider* p = &provider;
    const DonutCard c = donutCard(
        u"categorySalesCard"_s,
        dashboard::titleBlock(G::Category, t.info, u"Category Sales"_s, R::categorySubtitle(timeframe), u"categoryCard"_s,
                              this),
        _buildTimeframeSegment(timeframe, isDark, [p](const QString& v) { p->setCategoryTimeframe(v); },
                               u"categoryTimeframe_"_s),
        u"category"_s, provider.seriesFailure(timeframe).has_value(), this);
    if (c.failed)
        return c.frame;
    QFrame* f = c.frame;
    QVBoxLayout* col = c.col;
    const std::vector<CategorySalesItem>& items = provider.activeCategorySales();
    QList<DonutSlice> slices;
    // The position in the list picks the colour. The legend below goes through the same list with
    // the same index, and that is what ties a row to its slice; sorting or filtering one of the
    // loops would break the match.
    for (size_t i = 0; i < items.size(); ++i)
        slices << DonutSlice{items[i].totalSales, R::categoryColor(int(i))};
    // Without a badge the caption always stands under the amount.
    col->addWidget(new DashboardDonut(u"categoryDonut"_s, slices, u"Sales"_s, R::categoryCaption(timeframe),
                                      std::nullopt, f));
    // An empty list still gets its donut, with a total of 0, and this line takes the legend's
    // place.
    if (items.empty()) {
        QLabel* none = textLabel(u"No sales data"_s, t.caption, f, u"noCategorySales"_s);
        none->setAlignment(Qt::AlignCenter);
        col->addWidget(none);
    } else {
        auto* legend = new QVBoxLayout;
        legend->setSpacing(6);
        // The index also goes into the row's object name, so the rows stay distinct even if two
        // categories share a name.
        for (size_t i = 0; i < items.size(); ++i)
            legend->addWidget(_donutLegendRow(items[i].category, R::categoryColor(int(i)),
                                              R::kpiAmount(items[i].totalSales), isDark,
                                              u"categoryLegend"_s + QString::number(i)));
        col->addLayout(legend);
    }
    col->addStretch(1);
    return f;
}

} // namespace veskora
