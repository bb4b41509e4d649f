// The main screen's way back, without widgets: where each step lands, the page counter that names
// each page, and the two-second window of "press back again".

#include "views/shell/navigation_history.h"

#include <QtTest>

using namespace veskora;
using D = SidebarDestination;

// The data table below holds lists of destinations, and QTest columns and QFETCH carry their
// values as meta-types, so the list type is declared to Qt here.
Q_DECLARE_METATYPE(QList<D>)

class TestNavigationHistory : public QObject {
    Q_OBJECT

private slots:
    void startsAtTheFirstDestination() {
        NavigationHistory history(D::orders);
        QCOMPARE(history.current(), D::orders);
        QVERIFY(history.backStack().isEmpty());
        QCOMPARE(history.pageCounter(), 0);
        QCOMPARE(history.visited(), QList<D>{D::orders});
    }

    // The way back may hold a page more than once, while visited() may not. The third move returns
    // to pos, which pushes customers onto the stack and raises the counter to 3, but leaves
    // visited() at three entries.
    void movingOnRemembersWhereItCameFrom() {
        NavigationHistory history(D::pos);
        QVERIFY(history.moveTo(D::orders));
        QVERIFY(history.moveTo(D::customers));
        QVERIFY(history.moveTo(D::pos));
        QCOMPARE(history.current(), D::pos);
        QCOMPARE(history.backStack(), (QList<D>{D::pos, D::orders, D::customers}));
        QCOMPARE(history.pageCounter(), 3);
        // Each destination once, in the order first shown.
        QCOMPARE(history.visited(), (QList<D>{D::pos, D::orders, D::customers}));
    }

    // moveTo() returns false for the page already shown, so the stack does not gain a step that
    // leads nowhere.
    void theCurrentDestinationAgainChangesNothing() {
        NavigationHistory history(D::pos);
        QVERIFY(history.moveTo(D::orders));
        QVERIFY(!history.moveTo(D::orders));
        QCOMPARE(history.backStack(), QList<D>{D::pos});
        QCOMPARE(history.pageCounter(), 1);
    }

    // Back from the end of a path: each step lands where the table says; once nothing is
    // behind, home; at home with nothing behind, nowhere.
    void backSteps_data() {
        QTest::addColumn<D>("first");
        QTest::addColumn<QList<D>>("path");
        QTest::addColumn<D>("home");
        QTest::addColumn<QList<D>>("landings");
        QTest::addColumn<int>("counterAfter");
        // The counter rises on steps back as well as forward: two moves and two steps back make 4.
        QTest::newRow("two pages back to the till")
            << D::pos << QList<D>{D::orders, D::customers} << D::pos << QList<D>{D::orders, D::pos} << 4;
        QTest::newRow("started away from home") << D::orders << QList<D>{} << D::pos << QList<D>{D::pos} << 1;
        // One move makes 1, back to profile makes 2, and home with an empty stack makes 3.
        QTest::newRow("super-admin's home") << D::profile << QList<D>{D::stores} << D::dashboard
                                            << QList<D>{D::profile, D::dashboard} << 3;
        QTest::newRow("already home") << D::pos << QList<D>{} << D::pos << QList<D>{} << 0;
    }
    void backSteps() {
        QFETCH(D, first);
        QFETCH(QList<D>, path);
        QFETCH(D, home);
        QFETCH(QList<D>, landings);
        QFETCH(int, counterAfter);
        NavigationHistory history(first);
        for (D d : path)
            history.moveTo(d);
        // canGoBack() and back() must agree at each step: while the first is true, the second
        // returns the page landed on, which is then current().
        for (D expected : landings) {
            QVERIFY(history.canGoBack(home));
            const std::optional<D> landed = history.back(home);
            QVERIFY(landed);
            QCOMPARE(*landed, expected);
            QCOMPARE(history.current(), expected);
        }
        QVERIFY(!history.canGoBack(home));
        // A refused step returns nullopt and leaves both the page and the counter alone.
        QCOMPARE(history.back(home), std::nullopt);
        QCOMPARE(history.current(), home);
        QCOMPARE(history.pageCounter(), counterAfter);
    }

    void exitNeedsASecondPressWithinTwoSeconds_data() {
        QTest::addColumn<qint64>("gapMs");
        QTest::addColumn<bool>("exits");
        QTest::newRow("at once") << qint64(300) << true;
        // The window includes its end: 2000 ms still exits, 2001 ms does not.
        QTest::newRow("at exactly two seconds") << qint64(2000) << true;
        QTest::newRow("just too late") << qint64(2001) << false;
        QTest::newRow("much later") << qint64(9000) << false;
    }
    void exitNeedsASecondPressWithinTwoSeconds() {
        QFETCH(qint64, gapMs);
        QFETCH(bool, exits);
        NavigationHistory history(D::pos);
        // The time of each press is passed in, so the test moves the clock by adding to it and
        // never waits.
        const QDateTime first(QDate(2026, 3, 14), QTime(10, 0, 0), Qt::UTC);
        QVERIFY(!history.confirmsExit(first));
        QCOMPARE(history.confirmsExit(first.addMSecs(gapMs)), exits);
    }

    // A late second press starts a new window: a third press soon after it closes.
    void aLatePressStartsANewWindow() {
        NavigationHistory history(D::pos);
        const QDateTime first(QDate(2026, 3, 14), QTime(10, 0, 0), Qt::UTC);
        QVERIFY(!history.confirmsExit(first));
        QVERIFY(!history.confirmsExit(first.addSecs(5)));
        // This press is 6 s after the first but 1 s after the second, so it exits only if the late
        // press at 5 s became the new start.
        QVERIFY(history.confirmsExit(first.addSecs(6)));
    }
};

// No application object is created, because the history is tested without widgets or an event
// loop.
QTEST_APPLESS_MAIN(TestNavigationHistory)
#include "tst_navigation_history.moc"
