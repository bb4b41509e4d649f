// The reports page's charts: the trend card with its legend and view switch, the two donut cards
// and the top products card with its leaderboard.

#include "views/reports/reports_screen.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "views/common/cards/card_parts.h"
#include "views/common/charts/donut_chart.h"
#include "views/common/charts/top_products_chart.h"
#include "views/common/charts/trend_chart.h"
#include "views/common/inputs/segment_track.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_label.h"
#include "views/reports/reports_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using G = ComponentGlyph;
using reports::bare;
using reports::money;

// ---- Trend card ----

QWidget* ReportsScreen::_buildLegendItem(const QString& label, const QColor& color, bool* flag) {
    // `flag` points at the switch this item controls and is kept by the click handler, so it must
    // outlive the button. The trend card passes members of the screen, which do.
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* b = new QPushButton(label);
    b->setObjectName(u"legend_"_s + label);
    b->setCheckable(true);
    // The checked state, the dot and the text style are all taken from the flag while the button
    // is built. Nothing here restyles an existing button later.
    b->setChecked(*flag);
    b->setCursor(Qt::PointingHandCursor);
    b->setAccessibleName(label);
    QPixmap dot(16, 16);
    // A new pixmap starts with undefined contents, so it is cleared before the dot is drawn.
    dot.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is copied into the icon; a pixmap
        // must not be copied while it is still being painted on.
        QPainter p(&dot);
        p.setRenderHint(QPainter::Antialiasing);
        QColor c = color;
        if (!*flag)
            c.setAlphaF(0.4);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QRectF(4, 4, 8, 8));
    }
    b->setIcon(QIcon(dot));
    QColor text = t.textPrimary;
    if (!*flag)
        text.setAlphaF(0.4);
    // A switched-off series is struck through and drawn at 40% opacity. The colour is written with
    // HexArgb because the plain name() drops the alpha, which would show the dimmed text at full
    // strength.
    b->setStyleSheet(u"QPushButton { border: none; background: transparent; color: %1; font-weight: 700; "
                     "text-decoration: %2; padding: 4px 6px; } QPushButton:focus { border: 1px solid %3; border-radius: 6px; }"_s
                         .arg(text.name(QColor::HexArgb), *flag ? u"none"_s : u"line-through"_s, t.primary.name()));
    // The pointer is captured by value, so the click writes the caller's switch itself. The flip
    // comes before _refresh so that whatever is redrawn reads the new value.
    connect(b, &QPushButton::clicked, this, [this, flag] {
        *flag = !*flag;
        _refresh();
    });
    return b;
}

// The segment labels double as the stored state: _chartView holds "Area" or "Bar" exactly as
// shown, and _buildTrendCard compares it with "Area". Renaming a label therefore means changing
// that comparison too.
QWidget* ReportsScreen::_buildViewToggle() {
    return segmentTrack({u"Area"_s, u"Bar"_s}, _chartView, u"chartView"_s,
                        [this](const QString& c) {
                            // Choosing the view already shown ends here and spares a refresh.
                            if (c == _chartView)
                                return;
                            _chartView = c;
                            _refresh();
                        },
                        this);
}

// Builds the card from the report data and the screen's own state: the three series switches, the
// chosen view and the compact flag. The legend and the toggle change that state and call _refresh;
// they do not touch the chart made here.
QWidget* ReportsScreen::_buildTrendCard(const ReportData& d) {
    const StyleTokens t = StyleTokens::forWidget(this);
    QFrame* f = _card(u"trendCard"_s);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(18, 16, 18, 16);
    auto* titleBlock = new QVBoxLayout;
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(iconLabel(G::BarChart, AppTheme::dynamicPrimary(), 16, f, false));
    titleRow->addWidget(textLabel(u"Financial Performance Trends"_s, t.heading, f));
    titleRow->addStretch(1);
    titleBlock->addLayout(titleRow);
    titleBlock->addWidget(textLabel(_compact ? u"Daily Revenue, Expenses & Net Profit"_s
                                             : u"Daily Revenue, Expenses & Net Profit Comparison"_s,
                                    t.caption, f));
    auto* legend = new QHBoxLayout;
    legend->setSpacing(4);
    // The legend buttons are created without a parent. They become children of the card once the
    // legend row joins the card's layout, which happens in both branches below.
    legend->addWidget(_buildLegendItem(u"Revenue"_s, AppTheme::dynamicPrimary(), &_showRevenue));
    legend->addWidget(_buildLegendItem(u"Expenses"_s, TrendChart::expensesColor(), &_showExpenses));
    legend->addWidget(_buildLegendItem(u"Net Profit"_s, TrendChart::netProfitColor(), &_showNetProfit));
    QWidget* toggle = _buildViewToggle();
    // The compact card puts the legend on a row of its own under the title, pushed left by a
    // stretch. The wide card keeps title, legend and toggle on one row. The toggle is made
    // beforehand because both forms need it.
    if (_compact) {
        auto* head = new QHBoxLayout;
        head->addLayout(titleBlock, 1);
        head->addWidget(toggle, 0, Qt::AlignTop);
        col->addLayout(head);
        legend->addStretch(1);
        col->addLayout(legend);
    } else {
        auto* head = new QHBoxLayout;
        head->addLayout(titleBlock, 1);
        head->addLayout(legend);
        head->addSpacing(8);
        head->addWidget(toggle, 0, Qt::AlignVCenter);
        col->addLayout(head);
    }
    auto* chart = new TrendChart(f);
    chart->setObjectName(u"trendChart"_s);
    chart->setAccessibleName(u"Financial Performance Trends"_s);
    chart->setFixedHeight(_compact ? 210 : 260);
    chart->setPoints(d.trend);
    chart->setAreaMode(_chartView == u"Area"_s);
    // The chart receives all the trend points, and these switches tell it which series to show.
    // They go by position: revenue, expenses, net profit, the same order as the legend.
    chart->setSeries({_showRevenue, _showExpenses, _showNetProfit});
    col->addWidget(chart);
    return f;
}

// ---- Product cards ----

QWidget* ReportsScreen::_buildDonutCard(const QString& key, const QString& title, const QString& subtitle,
                                        const QString& caption, const Breakdown& breakdown, QString* filter) {
    // `key` names the card and is the prefix of the names inside it, so two donut cards need
    // different keys. `filter` is written by the segment handler after this method has returned
    // and must outlive the card.
    const StyleTokens t = StyleTokens::forWidget(this);
    QFrame* f = _card(key);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(18, 16, 18, 16);
    col->setSpacing(12);
    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(iconLabel(G::Layers, t.info, 16, f, false));
    titleRow->addWidget(textLabel(title, t.heading, f));
    titleRow->addStretch(1);
    titles->addLayout(titleRow);
    titles->addWidget(textLabel(subtitle, t.caption, f));
    head->addLayout(titles, 1);
    // The breakdown comes in ready made, so a new choice filters nothing here: the handler stores
    // the label and asks for a refresh. Unlike the view toggle, it refreshes even when the choice
    // is unchanged.
    head->addWidget(segmentTrack({u"All"_s, u"Weekly"_s, u"Today"_s}, *filter, key + u"_"_s,
                                 [this, filter](const QString& c) {
                                     *filter = c;
                                     _refresh();
                                 },
                                 this),
                    0, Qt::AlignTop);
    col->addLayout(head);
    auto* donut = new DonutChart(f);
    donut->setObjectName(key + u"Donut"_s);
    donut->setFixedSize(170, 170);
    // The ring is drawn from the slices and the lines below from the items, two separate lists,
    // while the centre shows the breakdown's own total. Nothing here checks that they agree.
    donut->setSlices(breakdown.slices);
    donut->setCenterTexts(caption, bare(breakdown.total));
    col->addWidget(donut, 0, Qt::AlignHCenter);
    // With no items the donut and its centre total stay, and this message stands where the lines
    // would be; the loop below then runs zero times.
    if (breakdown.items.isEmpty()) {
        auto* none = textLabel(u"No items recorded for this period"_s, t.caption, f, key + u"Empty"_s);
        none->setAlignment(Qt::AlignCenter);
        col->addWidget(none);
    }
    for (int i = 0; i < breakdown.items.size(); ++i) {
        const BreakdownItem& item = breakdown.items[i];
        auto* line = new QHBoxLayout;
        auto* dot = new KitLabel(f);
        // A side of 8 with a corner radius of 4 makes the square a round dot.
        dot->setFixedSize(8, 8);
        dot->setStyleSheet(u"background: %1; border-radius: 4px;"_s.arg(item.color.name()));
        line->addWidget(dot);
        // The row index keeps the names apart: the third row's label is the key followed by
        // "Label2".
        line->addWidget(textLabel(item.label, with(t.body, 13, QFont::Bold), f, key + u"Label"_s + QString::number(i)));
        line->addStretch(1);
        auto* right = new QVBoxLayout;
        auto* amount = textLabel(bare(item.amount), with(t.body, 13, QFont::Bold), f, key + u"Amount"_s + QString::number(i));
        amount->setAlignment(Qt::AlignRight);
        right->addWidget(amount);
        auto* sub = textLabel(item.subtitle, t.caption, f, key + u"Subtitle"_s + QString::number(i));
        sub->setAlignment(Qt::AlignRight);
        right->addWidget(sub);
        line->addLayout(right);
        col->addLayout(line);
    }
    // Takes up spare height, so the lines stay together at the top when the card is made taller
    // than its contents.
    col->addStretch(1);
    return f;
}

QWidget* ReportsScreen::_buildTopProductsCard(const ReportData& d) {
    const StyleTokens t = StyleTokens::forWidget(this);
    QFrame* f = _card(u"topProductsCard"_s);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(18, 16, 18, 16);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(iconLabel(G::BarChart, t.warning, 16, f, false));
    titleRow->addWidget(textLabel(u"Top Products by Revenue"_s, t.heading, f));
    titleRow->addStretch(1);
    col->addLayout(titleRow);
    col->addWidget(textLabel(u"Highest grossing items in inventory"_s, t.caption, f));
    // The 1000 serves an empty list alone, giving the chart a scale above zero. With products the
    // scale starts from the first revenue instead, so 300, 450 and 120 give 450, not 1000. The
    // loop looks at each product and so does not depend on the list being sorted.
    double maxRevenue = 1000;
    if (!d.topProducts.isEmpty()) {
        maxRevenue = d.topProducts.first().revenue;
        for (const ReportTopProduct& p : d.topProducts)
            maxRevenue = std::max(maxRevenue, p.revenue);
    }
    auto* chart = new TopProductsChart(f);
    chart->setObjectName(u"topProductsChart"_s);
    chart->setFormat([](double v) { return money(v); });
    chart->setItems(d.topProducts, maxRevenue);
    col->addWidget(chart);
    auto* rule = new QFrame(f);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(u"color: %1;"_s.arg(t.border.name()));
    col->addWidget(rule);
    col->addWidget(textLabel(u"Product Performance Leaderboard"_s, t.heading, f));
    // The rank is the position in the list. Nothing is sorted here, so the data must arrive with
    // the highest revenue first for "#1" to be the best seller.
    for (int i = 0; i < d.topProducts.size(); ++i) {
        const ReportTopProduct& p = d.topProducts[i];
        auto* panel = new QFrame(f);
        panel->setObjectName(u"leaderRow"_s + QString::number(i));
        // The rule names this one panel because QLabel is itself a QFrame: a bare QFrame selector
        // would give the labels inside the same background and rounded corners.
        panel->setStyleSheet(u"QFrame#%1 { background: %2; border-radius: 10px; }"_s.arg(panel->objectName(),
                                                                                          t.surfaceAlt.name()));
        auto* row = new QHBoxLayout(panel);
        auto* rank = textLabel(u"#"_s + QString::number(i + 1), with(t.caption, 12, QFont::Bold, AppTheme::dynamicPrimary()), panel);
        rank->setFixedSize(28, 28);
        rank->setAlignment(Qt::AlignCenter);
        QColor tint = AppTheme::dynamicPrimary();
        tint.setAlphaF(0.12);
        // setStyleSheet replaces the whole sheet, so the badge's look is added to what the label
        // already has. HexArgb keeps the 12% opacity of the tint.
        rank->setStyleSheet(rank->styleSheet() + u"background: %1; border-radius: 8px;"_s.arg(tint.name(QColor::HexArgb)));
        row->addWidget(rank);
        auto* names = new QVBoxLayout;
        names->addWidget(textLabel(p.name, with(t.body, 14, QFont::Bold), panel));
        names->addWidget(textLabel(p.category + u"  •  "_s + p.unitsLabel(), t.caption, panel));
        row->addLayout(names, 1);
        auto* right = new QVBoxLayout;
        auto* cap = textLabel(u"Total Sales"_s, t.caption, panel);
        cap->setAlignment(Qt::AlignRight);
        right->addWidget(cap);
        auto* amount = textLabel(money(p.revenue), with(t.body, 14, QFont::Bold), panel);
        amount->setAlignment(Qt::AlignRight);
        right->addWidget(amount);
        row->addLayout(right);
        col->addWidget(panel);
    }
    return f;
}

} // namespace veskora
