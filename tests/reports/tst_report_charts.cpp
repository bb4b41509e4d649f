// The chart kit's geometry: the trend chart's scale, grid labels, positions, label steps, bar
// widths and bars; the donut's arcs, tiny slices included; the top-products columns and how the
// pointer and keys select them.

#include "views/common/charts/donut_chart.h"
#include "views/common/charts/donut_geometry.h"
#include "views/common/charts/top_products_chart.h"
#include "views/common/charts/trend_chart.h"
#include "views/common/charts/trend_chart_geometry.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <numbers>

using namespace veskora;
using namespace veskora::charts;
using namespace Qt::Literals::StringLiterals;

// Makes the list type known to Qt's metatype system, through which trendScale_data stores it in a
// QTest column and QFETCH reads it back. The macro specialises a global template, so it stands
// outside every namespace.
Q_DECLARE_METATYPE(QList<ReportTrendPoint>)

namespace {
constexpr double pi = std::numbers::pi;

// Builds n points labelled "1" to "n" with the same amounts in each, for tests where only the
// number of points matters or a single point is changed afterwards.
QList<ReportTrendPoint> points(int n) {
    QList<ReportTrendPoint> out;
    for (int i = 0; i < n; ++i)
        out << ReportTrendPoint{QString::number(i + 1), 100, 50, 50};
    return out;
}

// Writes each arc as start+sweep in radians and joins them with spaces, so a whole ring compares
// as one string. Four decimals absorb rounding noise: a single full slice reads "-1.5308+6.2032".
// No arcs give an empty string.
QString arcsText(const QList<DonutArc>& arcs) {
    QStringList parts;
    for (const DonutArc& a : arcs)
        parts << QString::number(a.start, 'f', 4) + u'+' + QString::number(a.sweep, 'f', 4);
    return parts.join(u' ');
}
} // namespace

// Qt Test runs the private slots as test functions; a slot whose name ends in _data fills a table
// first, and the slot it is named after then runs once per row. The geometry tests call the layout
// code with fixed sizes and compare numbers worked out by hand. The widget tests drive the charts
// through their setters and simulated input, then read back state or grabbed pictures. A failed
// check returns from its function at once, so a size check placed before an index also protects
// that index.
class TestReportCharts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void trendScale_data() {
        QTest::addColumn<QList<ReportTrendPoint>>("pts");
        QTest::addColumn<int>("series"); // bits: revenue 1, expenses 2, net profit 4
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<QStringList>("labels");
        // With nothing to measure the scale falls back to 0 to 10000, cut into four steps of 2500.
        // The first three rows share it, since each reaches that fallback by another way: no
        // points, no visible series, or amounts that are all zero.
        const QStringList empty{u"₹10000"_s, u"₹7500"_s, u"₹5000"_s, u"₹2500"_s, u"₹0"_s};
        QTest::newRow("no points") << QList<ReportTrendPoint>{} << 7 << 0.0 << 10000.0 << empty;
        QTest::newRow("all series off") << points(3) << 0 << 0.0 << 10000.0 << empty;
        QTest::newRow("only zeros") << QList<ReportTrendPoint>{{u"a"_s, 0, 0, 0}, {u"b"_s, 0, 0, 0}} << 7 << 0.0
                                    << 10000.0 << empty;
        // The largest and smallest visible amounts are each stretched by a fifth: 5000 gives 6000
        // and -1000 gives -1200. The five labels then fall in steps of 7200 / 4 = 1800 from the
        // top, so 0 need not be among them.
        QTest::newRow("up and down") << QList<ReportTrendPoint>{{u"a"_s, 5000, 300, -1000}, {u"b"_s, 2000, 100, 200}}
                                     << 7 << -1200.0 << 6000.0
                                     << QStringList{u"₹6000"_s, u"₹4200"_s, u"₹2400"_s, u"₹600"_s, u"₹-1200"_s};
        // A switched-off series does not stretch the scale.
        QTest::newRow("net profit off") << QList<ReportTrendPoint>{{u"a"_s, 5000, 300, -1000}} << 3 << 0.0 << 6000.0
                                        << QStringList{u"₹6000"_s, u"₹4500"_s, u"₹3000"_s, u"₹1500"_s, u"₹0"_s};
        // Zero stays on the scale even when every visible amount is negative, so the top is 0 and
        // not a value near -1000.
        QTest::newRow("only losses") << QList<ReportTrendPoint>{{u"a"_s, -1000, 0, 0}} << 1 << -1200.0 << 0.0
                                     << QStringList{u"₹0"_s, u"₹-300"_s, u"₹-600"_s, u"₹-900"_s, u"₹-1200"_s};
        // 999 * 1.2 = 1198.8, with steps of 299.7. Labels drop the fraction instead of rounding:
        // 899.1 becomes 899, but 299.7 becomes 299 and not 300.
        QTest::newRow("fractions cut") << QList<ReportTrendPoint>{{u"a"_s, 999, 0, 0}} << 1 << 0.0 << 1198.8
                                       << QStringList{u"₹1198"_s, u"₹899"_s, u"₹599"_s, u"₹299"_s, u"₹0"_s};
    }
    void trendScale() {
        QFETCH(QList<ReportTrendPoint>, pts);
        QFETCH(int, series);
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(QStringList, labels);
        // Unpacks the row's bits into the three series switches. The bool casts are needed because
        // braces refuse the narrowing from int to bool.
        const TrendChartGeometry g(QSizeF(680, 260), pts, {bool(series & 1), bool(series & 2), bool(series & 4)});
        // An absolute tolerance, because some expected bounds are 0: the relative comparison
        // QCOMPARE makes for doubles leaves no margin there.
        QVERIFY(qAbs(g.scale().lo - lo) < 1e-9);
        QVERIFY(qAbs(g.scale().hi - hi) < 1e-9);
        QCOMPARE(g.gridLabels(), labels);
        // Grid lines depend on the size alone, so every row expects the same ones: a plot from y
        // 15 to 235, 220 px high, in four steps of 55.
        QCOMPARE(g.gridYs(), (QList<double>{15, 70, 125, 180, 235}));
    }

    void zeroLine() {
        // 5000 up, -1000 down: the zero line a sixth of the plot above its bottom (220 / 6).
        const TrendChartGeometry g(QSizeF(680, 260), {{u"a"_s, 5000, 0, -1000}}, {});
        // The scale runs from -1200 to 6000, so zero lies 1200 / 7200 of the way up: 235 - 36.67 =
        // 198.33. The empty braces for the series leave all three switched on, otherwise the loss
        // would not pull the line up.
        QVERIFY(qAbs(g.zeroY() - (235 - 220.0 / 6)) < 1e-9);
        // Only positive values: the zero line is the bottom.
        const TrendChartGeometry up(QSizeF(680, 260), {{u"a"_s, 100, 0, 0}}, {});
        QCOMPARE(up.zeroY(), 235.0);
        // 120 is the top of this scale, 100 * 1.2, and so lands on the plot's upper edge.
        QCOMPARE(up.curveY(120), 15.0);
        QCOMPARE(up.curveY(-50), 235.0); // kept inside the plot
    }

    void positions_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<double>>("xs");
        // A single point has no spacing to divide the width by, so it goes to the middle of the
        // plot, (60 + 660) / 2.
        QTest::newRow("one") << 1 << QList<double>{360};
        QTest::newRow("two") << 2 << QList<double>{60, 660};
        QTest::newRow("three") << 3 << QList<double>{60, 360, 660};
        // From two points on, the first and last sit on the plot's edges and the rest are spread
        // evenly: 600 / (5 - 1) = 150 px apart.
        QTest::newRow("five") << 5 << QList<double>{60, 210, 360, 510, 660};
    }
    void positions() {
        QFETCH(int, n);
        QFETCH(QList<double>, xs);
        QCOMPARE(TrendChartGeometry(QSizeF(680, 260), points(n), {}).pointXs(), xs);
    }

    void labelSteps_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("step");
        QTest::addColumn<QList<int>>("labelled");
        // Up to ten points each gets a label. The longer rows here fit n / 8 rounded up: 11 and 12
        // give 2, 17 gives 3, 25 and 30 give 4.
        QTest::newRow("1") << 1 << 1 << QList<int>{0};
        QTest::newRow("10") << 10 << 1 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("11") << 11 << 2 << QList<int>{0, 2, 4, 6, 8, 10};
        // The last point is labelled even when the step misses it: after 10 comes 11, not 12.
        QTest::newRow("12") << 12 << 2 << QList<int>{0, 2, 4, 6, 8, 10, 11};
        QTest::newRow("17") << 17 << 3 << QList<int>{0, 3, 6, 9, 12, 15, 16};
        // Here the step lands on the last index, 24, by itself, and it must not be listed twice.
        QTest::newRow("25") << 25 << 4 << QList<int>{0, 4, 8, 12, 16, 20, 24};
        QTest::newRow("30") << 30 << 4 << QList<int>{0, 4, 8, 12, 16, 20, 24, 28, 29};
    }
    void labelSteps() {
        QFETCH(int, n);
        QFETCH(int, step);
        QFETCH(QList<int>, labelled);
        QCOMPARE(TrendChartGeometry::labelStep(n), step);
        QCOMPARE(TrendChartGeometry::labelledPoints(n), labelled);
    }

    // A day label stands centred under its point, moved in at the chart's edges so that the last
    // date ("2026-03-31") is never cut.
    void axisLabelSpans_data() {
        QTest::addColumn<double>("pointX");
        QTest::addColumn<double>("textWidth");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::newRow("middle") << 300.0 << 70.0 << 265.0 << 335.0;
        // Centred, the label would run from 555 to 625. It is shifted left by 25 to end at 600 and
        // keeps its full width.
        QTest::newRow("last point near the right edge") << 590.0 << 70.0 << 530.0 << 600.0;
        QTest::newRow("first point near the left edge") << 10.0 << 70.0 << 0.0 << 70.0;
        // When both edges cannot be kept, the left one wins: the text starts at 0 and runs past
        // the right side.
        QTest::newRow("wider than the chart") << 300.0 << 700.0 << 0.0 << 700.0;
    }
    void axisLabelSpans() {
        QFETCH(double, pointX);
        QFETCH(double, textWidth);
        // 600 is the chart width that the rows above assume. QTEST compares with the named column
        // directly, so left and right are not fetched first.
        const auto [left, right] = TrendChartGeometry::axisLabelSpan(pointX, textWidth, 600.0);
        QTEST(left, "left");
        QTEST(right, "right");
    }

    void barWidths_data() {
        QTest::addColumn<double>("plotWidth");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("g");
        QTest::addColumn<double>("width");
        // Seven tenths of each point's share of the width is divided among its series: 600 / 7 *
        // 0.7 / 3 = 20.
        QTest::newRow("7 points, 3 series") << 600.0 << 7 << 3 << 20.0;
        // The formula gives 600 / 30 * 0.7 / 3 = 4.67, raised to the minimum of 6.
        QTest::newRow("30 points clamped up") << 600.0 << 30 << 3 << 6.0;
        // The formula gives 420 for a lone bar, cut to the maximum of 24.
        QTest::newRow("1 point clamped down") << 600.0 << 1 << 1 << 24.0;
        QTest::newRow("10 points 2 series") << 600.0 << 10 << 2 << 21.0;
        // No visible series must give 0, neither a division by zero nor the 6 px minimum.
        QTest::newRow("no series") << 600.0 << 7 << 0 << 0.0;
    }
    void barWidths() {
        QFETCH(double, plotWidth);
        QFETCH(int, n);
        QFETCH(int, g);
        QFETCH(double, width);
        QVERIFY(qAbs(TrendChartGeometry::barWidth(plotWidth, n, g) - width) < 1e-9);
    }

    void bars() {
        // One point of zero revenue, revenue only: a 2 px bar just under the zero line, centred.
        const TrendChartGeometry zero(QSizeF(680, 260), {{u"a"_s, 0, 0, 0}}, {true, false, false});
        // The lone point is at x 360 and its slot has the maximum width of 24, from 348 to 372.
        // The bar leaves 1 px free on each side, hence 349 and a width of 22.
        QCOMPARE(zero.barsAt(0), (QList<QRectF>{QRectF(349, 235, 22, 2)}));
        // A loss hangs below the zero line, which stands at the top.
        const TrendChartGeometry loss(QSizeF(680, 260), {{u"a"_s, -1000, 0, 0}}, {true, false, false});
        const QList<QRectF> r = loss.barsAt(0);
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].top(), 15.0);
        // The scale is -1200 to 0 over 220 px, so a loss of 1000 is about 183.33 px long.
        QVERIFY(qAbs(r[0].height() - 1000.0 / 1200 * 220) < 1e-9);
        // Seven points, three series on 600 px: 20 px slots side by side around the point.
        QList<ReportTrendPoint> seven = points(7);
        // Only the first point gets large amounts of mixed sign; it alone sets the scale, as the
        // others stay at 100 and 50.
        seven[0] = {u"1"_s, 6000, 3000, -600};
        const TrendChartGeometry g(QSizeF(680, 260), seven, {});
        const QList<QRectF> b = g.barsAt(0);
        QCOMPARE(b.size(), 3);
        // Three 20 px slots make a group 60 px wide, centred on the first point at x 60. It starts
        // at 30, and each bar is inset by 1 px, giving 31, 51 and 71.
        QCOMPARE(b[0].left(), 60 - 30 + 1.0);
        QCOMPARE(b[1].left(), 60 - 10 + 1.0);
        QCOMPARE(b[2].left(), 60 + 10 + 1.0);
        QCOMPARE(b[0].width(), 18.0);
        // hi 7200, lo -720, span 7920: revenue reaches 6000 / 7920 of the plot above the zero line.
        QVERIFY(qAbs(b[0].bottom() - g.zeroY()) < 1e-9);
        // Zero lies at 235 - 720 / 7920 * 220 = 215. The revenue bar ends there from above, and
        // the negative net profit bar starts there and hangs down.
        QVERIFY(qAbs(b[0].height() - 6000.0 / 7920 * 220) < 1e-9);
        QVERIFY(qAbs(b[2].top() - g.zeroY()) < 1e-9);
        QVERIFY(TrendChartGeometry(QSizeF(680, 260), seven, {false, false, false}).barsAt(0).isEmpty());
    }

    void spline() {
        // Three points: the first segment's control points are a sixth of the way along.
        const QPainterPath path =
            TrendChartGeometry::splineThrough({QPointF(0, 0), QPointF(60, 60), QPointF(120, 0)});
        // One move to the start plus three elements for each of the two curve segments: two
        // control points and an end point.
        QCOMPARE(path.elementCount(), 7);
        QCOMPARE(QPointF(path.elementAt(1)), QPointF(10, 10));   // P1 + (P2 - P0) / 6 with P0 = P1
        QCOMPARE(QPointF(path.elementAt(2)), QPointF(40, 60));   // P2 - (P3 - P1) / 6
        QCOMPARE(QPointF(path.elementAt(3)), QPointF(60, 60));
        QCOMPARE(QPointF(path.elementAt(5)), QPointF(110, 10));  // last: P3 = P2
        // A single point leaves just the opening move, with no curve to draw.
        QCOMPARE(TrendChartGeometry::splineThrough({QPointF(5, 5)}).elementCount(), 1);
    }

    void donutArcs_data() {
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QString>("arcs");
        QTest::newRow("none") << QList<double>{} << QString();
        QTest::newRow("all zero") << QList<double>{0, 0} << QString();
        QTest::newRow("negative only") << QList<double>{-5} << QString();
        // The ring starts at -pi / 2. Each arc is drawn in from both ends of its share by 0.04
        // rad, so the start moves by 0.04 and the sweep loses 0.08, even when one slice fills the
        // whole ring.
        const QString single = QString::number(-pi / 2 + 0.04, 'f', 4) + u'+' + QString::number(2 * pi - 0.08, 'f', 4);
        QTest::newRow("single") << QList<double>{100} << single;
        QTest::newRow("zero then single") << QList<double>{0, 100} << single;
        // Three quarters of the ring is 3 * pi / 2, so the second share begins at -pi / 2 + 3 * pi
        // / 2 = pi.
        QTest::newRow("three and one") << QList<double>{3, 1}
                                       << QString::number(-pi / 2 + 0.04, 'f', 4) + u'+' +
                                              QString::number(3 * pi / 2 - 0.08, 'f', 4) + u' ' +
                                              QString::number(pi + 0.04, 'f', 4) + u'+' +
                                              QString::number(pi / 2 - 0.08, 'f', 4);
        // The zero slice yields neither an arc nor a gap of its own, so the result equals the row
        // before.
        QTest::newRow("three, zero, one") << QList<double>{3, 0, 1}
                                          << QString::number(-pi / 2 + 0.04, 'f', 4) + u'+' +
                                                 QString::number(3 * pi / 2 - 0.08, 'f', 4) + u' ' +
                                                 QString::number(pi + 0.04, 'f', 4) + u'+' +
                                                 QString::number(pi / 2 - 0.08, 'f', 4);
    }
    void donutArcs() {
        QFETCH(QList<double>, amounts);
        QFETCH(QString, arcs);
        QList<DonutSlice> slices;
        for (double a : amounts)
            slices << DonutSlice{a, Qt::red};
        // The qualification is needed: inside the class, the plain name would find this test slot
        // and not the function under test.
        QCOMPARE(arcsText(charts::donutArcs(slices)), arcs);
    }

    void tinySlices_data() {
        QTest::addColumn<double>("tiny");
        QTest::addColumn<double>("sweep");
        // 1 of 1001: a share of 0.00628 rad, narrower than the shortest arc: drawn whole.
        QTest::newRow("narrower than the minimum") << 1.0 << 2 * pi / 1001;
        // 2 of 1002: a share of 0.01254 rad: the shortest arc, 0.01.
        QTest::newRow("narrower than its gaps") << 2.0 << 0.01;
        // 20 of 1020: a share of 0.1232 rad, wide enough for its gaps: 0.1232 - 0.08.
        QTest::newRow("wide enough") << 20.0 << 2 * pi * 20 / 1020 - 0.08;
    }
    void tinySlices() {
        QFETCH(double, tiny);
        QFETCH(double, sweep);
        // The zero slice at the end yields no arc, which leaves two: the large slice and the tiny
        // one.
        const QList<DonutArc> arcs = charts::donutArcs({{1000, Qt::red}, {tiny, Qt::blue}, {0.0, Qt::green}});
        QCOMPARE(arcs.size(), 2);
        // Bounds of the tiny slice's share before any gap is taken off. It comes last, so its
        // share ends one full turn after the ring's start.
        const double shareStart = -pi / 2 + 2 * pi * 1000 / (1000 + tiny);
        const double shareEnd = -pi / 2 + 2 * pi;
        QVERIFY2(qAbs(arcs[1].sweep - sweep) < 1e-9, qPrintable(QString::number(arcs[1].sweep)));
        QVERIFY(arcs[1].sweep > 0); // never backwards
        // Inside its own share of the ring: it never reaches a neighbour's.
        QVERIFY(arcs[1].start >= shareStart - 1e-12);
        QVERIFY(arcs[1].start + arcs[1].sweep <= shareEnd + 1e-12);
        // The large arc stops 0.04 rad before its share ends, so even a tiny arc that keeps no gap
        // of its own stays clear of it.
        QVERIFY(arcs[0].start + arcs[0].sweep <= arcs[1].start);
    }

    // The chart keeps its last picture; every input it paints from paints it anew, and going back
    // to the first inputs paints the first picture again.
    void trendChartPaintsWhatItWasLastGiven_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("points") << u"points"_s;
        QTest::newRow("series") << u"series"_s;
        QTest::newRow("bars") << u"bars"_s;
        QTest::newRow("size") << u"size"_s;
        QTest::newRow("dark theme") << u"theme"_s;
        QTest::newRow("site colour") << u"site"_s;
    }
    void trendChartPaintsWhatItWasLastGiven() {
        QFETCH(QString, change);
        // The theme is set without naming a widget, so it is put into a known state before the
        // first picture and again at the end.
        test::applyTheme(false);
        TrendChart chart;
        chart.resize(400, 240);
        chart.setPoints(points(5));
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        const QImage first = chart.grab().toImage();
        // Two grabs without a change must match; otherwise a difference found later would prove
        // nothing about the changed input.
        QCOMPARE(chart.grab().toImage(), first);
        QList<ReportTrendPoint> taller = points(5);
        // Raising one revenue from 100 to 400 changes the curve and also the scale, whose top goes
        // from 120 to 480.
        taller[2].revenue = 400;
        // Changes the one input the row names, or puts it back. Putting back means setting the
        // starting value explicitly, so the series and bars rows also rely on a new chart having
        // all series on and area mode on. The last branch likewise relies on "emerald" being the
        // colour the first picture was painted with.
        const auto apply = [&](bool changed) {
            if (change == u"points"_s)
                chart.setPoints(changed ? taller : points(5));
            else if (change == u"series"_s)
                chart.setSeries({!changed, true, true});
            else if (change == u"bars"_s)
                chart.setAreaMode(!changed);
            else if (change == u"size"_s)
                chart.resize(changed ? 360 : 400, 240);
            else if (change == u"theme"_s)
                test::applyTheme(changed);
            else
                test::applyTheme(false, changed ? u"rose"_s : u"emerald"_s);
            // Events queued by the change are handled before the next grab.
            QCoreApplication::processEvents();
        };
        apply(true);
        QVERIFY(chart.grab().toImage() != first);
        apply(false);
        QCOMPARE(chart.grab().toImage(), first);
        test::applyTheme(false);
    }

    void donutWidget() {
        DonutChart donut;
        donut.resize(170, 170);
        QCOMPARE(donut.radius(), 75.0);
        donut.setCenterTexts(u"CATEGORY SALES"_s, u"₹0"_s);
        // Centre texts alone create no arcs; those come from the slices set further down.
        QVERIFY(donut.arcs().isEmpty());
        QCOMPARE(donut.accessibleName(), u"CATEGORY SALES ₹0"_s);
        // The dashboard's ring: its own radius rule and spacing.
        donut.setRing(18, {0.03, 0.01}, [](const QSizeF& s) { return std::min(s.width(), s.height()) * 0.42 - 9; });
        // The rule passed to setRing replaces the default radius: 170 * 0.42 - 9 = 62.4 instead of
        // 75.
        QVERIFY(qAbs(donut.radius() - 62.4) < 1e-9);
        donut.setSlices({{3, Qt::red}, {1, Qt::blue}});
        // The ring's spacing of 0.03 takes the place of 0.04, so each start moves by 0.03 and each
        // sweep loses 0.06.
        QCOMPARE(arcsText(donut.arcs()), QString::number(-pi / 2 + 0.03, 'f', 4) + u'+' +
                                             QString::number(3 * pi / 2 - 0.06, 'f', 4) + u' ' +
                                             QString::number(pi + 0.03, 'f', 4) + u'+' +
                                             QString::number(pi / 2 - 0.06, 'f', 4));
    }

    void topProductColumns() {
        const QList<ReportTopProduct> items{{u"Tea"_s, u"Drinks"_s, 1000, 12}, {u"Bun"_s, u"Bakery"_s, 0, 0},
                                            {u"Jam"_s, u""_s, 500, 3}};
        const QList<TopProductsColumn> cols = TopProductsChart::columnsFor(600, items, 1000);
        QCOMPARE(cols.size(), 3);
        // Three items share 600 px, 200 each, and a column leaves 4 px free on both sides: 4 to
        // 196, then 204 to 396.
        QCOMPARE(cols[0].column, QRectF(4, TopProductsChart::headroom, 192, 220));
        QCOMPARE(cols[1].column.left(), 204.0);
        QCOMPARE(cols[0].bar.height(), 120.0);
        // A product without revenue still gets a visible bar, 8 % of the full height.
        QVERIFY(qAbs(cols[1].bar.height() - 9.6) < 1e-9); // 8 % of 120
        QCOMPARE(cols[2].bar.height(), 60.0);
        QCOMPARE(cols[0].bar.width(), 180.0); // the column less 6 each side
        // All bars stand on one line above the names.
        QCOMPARE(cols[0].bar.bottom(), cols[1].bar.bottom());
        QCOMPARE(cols[0].bar.bottom() + 8, cols[0].name.top());
        QCOMPARE(cols[0].value.bottom() + 6, cols[0].bar.top());
        // The card's place is measured from the bottom of the name, leaving room for a bar of the
        // full 120 px plus 38.
        QCOMPARE(cols[0].cardBottom, cols[0].name.bottom() - (120 + 38));
        // A scale of 0 or below counts as 1: any revenue of 1 or more fills the bar.
        const QList<TopProductsColumn> scaled =
            TopProductsChart::columnsFor(600, {{u"A"_s, u""_s, 5, 1}, {u"B"_s, u""_s, -3, 1}}, -3);
        // With the scale taken as 1, a revenue of 5 would be five times the full height and is cut
        // to 120; the negative revenue falls back to the 9.6 minimum.
        QCOMPARE(scaled[0].bar.height(), 120.0);
        QVERIFY(qAbs(scaled[1].bar.height() - 9.6) < 1e-9);
        QVERIFY(TopProductsChart::columnsFor(600, {}, 1000).isEmpty());
    }

    void topProductsPointer() {
        TopProductsChart chart;
        chart.setItems({{u"Tea"_s, u"Drinks"_s, 1000, 12}, {u"Bun"_s, u"Bakery"_s, 400, 2}}, 1000);
        // Only the width is chosen here. setItems sets the height, so it has to run first for
        // chart.height() to be the right one.
        chart.resize(400, chart.height());
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        // Near the foot of the 220 px columns, below the headroom. At a width of 400 the columns
        // span x 4 to 196 and 204 to 396.
        const int y = TopProductsChart::headroom + 200;
        const QPoint inFirst(100, y);
        const QPoint inSecond(300, y);
        const QPoint inGap(200, y); // between the two columns
        // The index is optional, so this asks whether anything is selected; index 0 is a real
        // selection and would fail it.
        QVERIFY(!chart.selectedIndex());
        QTest::mouseMove(&chart, inFirst);
        test::step();
        QCOMPARE(chart.selectedIndex(), std::optional<int>(0));
        QVERIFY(!chart.cardRect().isEmpty());
        QCOMPARE(chart.cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseMove(&chart, inSecond);
        test::step();
        QCOMPARE(chart.selectedIndex(), std::optional<int>(1));
        // A click on the hovered column clears it; moving within it keeps it clear.
        QTest::mouseClick(&chart, Qt::LeftButton, {}, inSecond);
        test::step();
        QVERIFY(!chart.selectedIndex());
        // x 305 is still inside the second column, so this move does not count as entering it and
        // must not undo the click.
        QTest::mouseMove(&chart, inSecond + QPoint(5, 0));
        test::step();
        QVERIFY(!chart.selectedIndex());
        // Out and back in selects it again.
        QTest::mouseMove(&chart, inGap);
        test::step();
        // Passing through the gap ends the cleared state: the next move into the same column
        // counts as a fresh entry.
        QVERIFY(!chart.selectedIndex());
        QCOMPARE(chart.cursor().shape(), Qt::ArrowCursor);
        QTest::mouseMove(&chart, inSecond);
        test::step();
        QCOMPARE(chart.selectedIndex(), std::optional<int>(1));
        // A click on the other column selects it; leaving the chart clears the selection.
        QTest::mouseClick(&chart, Qt::LeftButton, {}, inFirst);
        test::step();
        QCOMPARE(chart.selectedIndex(), std::optional<int>(0));
        // The leave event is sent by hand, as QTest's mouse calls only place the pointer inside
        // the widget.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&chart, &leave);
        test::step();
        QVERIFY(!chart.selectedIndex());
        // The keyboard: Right from nothing selects the first, again the second; Space clears.
        chart.setFocus();
        QTest::keyClick(&chart, Qt::Key_Right);
        QCOMPARE(chart.selectedIndex(), std::optional<int>(0));
        QTest::keyClick(&chart, Qt::Key_Right);
        QCOMPARE(chart.selectedIndex(), std::optional<int>(1));
        // The description follows the selection, so assistive tools get the name, revenue and
        // units that the card would show.
        QCOMPARE(chart.accessibleDescription(), u"Bun, ₹400, 2 units sold"_s);
        QTest::keyClick(&chart, Qt::Key_Space);
        QVERIFY(!chart.selectedIndex());
        // A new list keeps the position; one past the end shows no card.
        QTest::keyClick(&chart, Qt::Key_Right);
        QTest::keyClick(&chart, Qt::Key_Right);
        // The second product is selected at this point, and the new list has just one.
        chart.setItems({{u"Only"_s, u""_s, 10, 1}}, 10);
        // The index stays at 1 although the only valid one is now 0, so code that reads it must
        // check it against the list, as the empty card shows.
        QCOMPARE(chart.selectedIndex(), std::optional<int>(1));
        QVERIFY(chart.cardRect().isEmpty());
    }

    void emptyTopProducts() {
        TopProductsChart chart;
        chart.setItems({}, 1000);
        // An empty list also sets the height, to a fixed value that leaves room for a message in
        // place of columns.
        QCOMPARE(chart.height(), TopProductsChart::emptyHeight);
        QCOMPARE(TopProductsChart::emptyText(), u"No item sales found for this filter period"_s);
    }
};

// Supplies main() with the application object the widgets need and runs the slots. The moc include
// after it is required because a Q_OBJECT class is defined in a .cpp file, and it must follow the
// class definition.
QTEST_MAIN(TestReportCharts)
#include "tst_report_charts.moc"
