// What the frame around every page shows of where the user is and who is signed in: the
// sidebar's mark after pages opened from the dashboard's link and from the page switch, at a
// wide and a narrower window, and the header's user chip with room for its two lines.
#include "../main_screen/main_screen_fixture.h"

#include "views/shell/pos_header.h"
#include "views/shell/pos_screen.h"
#include "views/shell/sidebar/desktop_sidebar.h"
#include "views/shell/sidebar/sidebar_nav_item.h"

#include <QCursor>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace veskora;
using namespace veskora::main_screen_test;
using D = SidebarDestination;

class TestShellMarks : public QObject {
    Q_OBJECT
    MainScreenFixture f;

    // The entries marked as the open page (after the mark's fade has run).
    QStringList marked() const {
        QTest::qWait(400);
        QStringList out;
        for (DesktopSidebar* s : f.screen()->findChildren<DesktopSidebar*>())
            if (s->isVisible())
                for (SidebarNavItem* i : s->navItems())
                    if (i->isVisible() && i->isSelected())
                        out << i->label();
        return out;
    }
    void open(D d) {
        f.screen()->_navigateToDestination(d);
        test::step();
    }

private Q_SLOTS:
    void initTestCase() { MainScreenFixture::setUpOnce(); }
    void init() {
        f.setUp();
        f.fake->on("GET", "/api/suppliers", 200, "[]");
        f.fake->on("GET", "/api/bills", 200, "[]");
        f.fake->on("GET", "/api/dues", 200, R"({"count":2,"total":500})");
    }
    void cleanup() { f.tearDown(); }

    // Suppliers (its section closed) and Pending Dues (no entry) mark no entry; the page before
    // keeps no mark.
    void sidebarMarksOnlyTheOpenPage_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("1440") << 1440;
        QTest::newRow("1024") << 1024;
    }
    void sidebarMarksOnlyTheOpenPage() {
        QFETCH(int, width);
        QVERIFY(f.start(u"admin"_s, QSize(width, 800)));
        test::step();
        open(D::dashboard);
        QCOMPARE(marked(), QStringList{u"Dashboard"_s});
        auto* link = test::findByName<QWidget>(f.screen(), u"pendingDuesViewAll"_s);
        QVERIFY(link);
        link->setFocus(Qt::TabFocusReason);
        QTest::keyClick(link, Qt::Key_Space);
        test::step();
        QCOMPARE(f.screen()->currentDestination(), D::pendingDues);
        QCOMPARE(marked(), QStringList());
        open(D::purchaseOrders);
        QCOMPARE(marked(), QStringList{u"Purchase Orders"_s});
        open(D::suppliers);
        QCOMPARE(marked(), QStringList());
        open(D::purchaseOrders);
        open(D::pendingDues);
        QCOMPARE(marked(), QStringList());
    }

    // The wheel scrolls the list under a pointer that stays where it is: the entry that moved
    // away from under it loses its lit look and the one now under it takes it.
    void scrolledListLightsTheEntryUnderThePointer() {
        QVERIFY(f.start(u"admin"_s, QSize(1024, 560)));
        test::step();
        DesktopSidebar* sidebar = nullptr;
        for (DesktopSidebar* s : f.screen()->findChildren<DesktopSidebar*>())
            if (s->isVisible())
                sidebar = s;
        QVERIFY(sidebar);
        auto* list = test::findByName<QScrollArea>(sidebar, u"sidebarList"_s);
        QVERIFY(list);
        QVERIFY2(list->verticalScrollBar()->maximum() > 100, "the list should scroll at this height");
        const QList<SidebarNavItem*> items = sidebar->navItems();
        SidebarNavItem* first = nullptr;
        SidebarNavItem* next = nullptr; // two entries further down, in the same section
        for (qsizetype i = 0; i + 2 < items.size(); ++i)
            if (items[i]->label() == u"Orders"_s) {
                first = items[i];
                next = items[i + 2];
            }
        QVERIFY(first && next && next->isVisible());
        const QPoint at = first->mapToGlobal(first->rect().center());
        QCursor::setPos(at);
        QTest::mouseMove(first, first->rect().center());
        test::step();
        QVERIFY(first->isHovered());

        const int by = next->mapTo(sidebar, QPoint()).y() - first->mapTo(sidebar, QPoint()).y();
        QVERIFY(list->verticalScrollBar()->value() + by <= list->verticalScrollBar()->maximum());
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + by);
        test::step();
        QVERIFY(!first->isHovered());
        QVERIFY2(next->isHovered(), qPrintable(next->label()));
        SidebarNavItem* under = next;
        QStringList lit;
        for (SidebarNavItem* i : sidebar->navItems())
            if (i->isHovered())
                lit << i->label();
        QCOMPARE(lit, QStringList{under->label()});

        // The pointer moves on to another entry: Qt tells the one it last saw (the entry that
        // moved away) that the pointer left and the other that it came; the entry the scroll lit
        // goes out too.
        SidebarNavItem* other = nullptr;
        const QRect seen(list->viewport()->mapToGlobal(QPoint()), list->viewport()->size());
        for (SidebarNavItem* i : items)
            if (i != under && i != first && !other && seen.contains(i->mapToGlobal(i->rect().center())))
                other = i;
        QVERIFY(other);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(first, &leave);
        const QPointF inOther = other->rect().center();
        QEnterEvent enter(inOther, other->mapTo(other->window(), inOther), other->mapToGlobal(inOther));
        QCoreApplication::sendEvent(other, &enter);
        test::step();
        lit.clear();
        for (SidebarNavItem* i : sidebar->navItems())
            if (i->isHovered())
                lit << i->label();
        QCOMPARE(lit, QStringList{other->label()});
    }

    // The chip is as tall as its two lines, inside the bar with room above and below, and the
    // role line is the small one (9.5 against the name's 12).
    void userChipHasRoom_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("roleLine");
        QTest::newRow("admin") << u"admin"_s << u"ADMIN"_s;
        QTest::newRow("super-admin") << u"superadmin"_s << u"SuperAdmin"_s;
    }
    void userChipHasRoom() {
        QFETCH(QString, role);
        QFETCH(QString, roleLine);
        QVERIFY(f.start(role, QSize(1440, 800)));
        test::step();
        PosHeader* header = f.screen()->header();
        auto* chip = test::findByName<QWidget>(header, u"userChip"_s);
        auto* name = test::findByName<QLabel>(header, u"userName"_s);
        auto* line = test::findByName<QLabel>(header, u"userRole"_s);
        QVERIFY(chip && name && line);
        QCOMPARE(line->text(), roleLine);
        QCOMPARE(name->font().pointSizeF(), 9.0);   // 12 pixels
        QCOMPARE(line->font().pointSizeF(), 7.125); // 9.5 pixels
        const QRect inBar = chip->geometry();
        QVERIFY2(inBar.top() >= 4 && inBar.bottom() <= PosHeader::height - 5,
                 qPrintable(u"chip from %1 to %2"_s.arg(inBar.top()).arg(inBar.bottom())));
        for (QLabel* l : {name, line}) {
            QVERIFY2(chip->contentsRect().contains(l->geometry()), qPrintable(l->text()));
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
        }
        test::saveScreenshot(header, u"header_user_chip_"_s + role);
    }
};

QTEST_MAIN(TestShellMarks)
#include "tst_shell_marks.moc"
