// Navigation as a running program does it: a click on the real sidebar, then what the event loop
// would run before the next click (queued events and the deferred deletions of the page left),
// then the next click. The till opened again must be whole: its search field in the page,
// filtering and taking barcodes once.
#include "main_screen_fixture.h"

#include "models/customer.h"
#include "views/auth/login_screen.h"
#include "views/shell/pos_header.h"
#include "views/shell/sidebar/desktop_sidebar.h"
#include "views/shell/sidebar/sidebar_nav_item.h"
#include "views/till/cart_panel.h"
#include "views/till/cart_sheet.h"
#include "views/till/catalogue_pane.h"
#include "views/till/mobile_cart_bar.h"
#include "views/till/product_grid_model.h"

#include <QDeadlineTimer>
#include <QScrollArea>

using namespace veskora;
using namespace veskora::main_screen_test;
using D = SidebarDestination;

Q_DECLARE_METATYPE(SidebarDestination)

namespace {

const QByteArray kSavedBill = R"({"id":88,"bill_number":"ORD-9","total_amount":40,"items":[]})";

struct Entry {
    QString label;
    SidebarDestination destination;
};

// Counts the paints of the screen's page host while it holds no shown page (an empty frame).
class HostPaints : public QObject {
public:
    explicit HostPaints(QWidget* host) : m_host(host) { host->installEventFilter(this); }
    int emptyPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            bool pageShown = false;
            for (QWidget* child : m_host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                pageShown = pageShown || child->isVisible();
            emptyPaints += pageShown ? 0 : 1;
        }
        return false;
    }

private:
    QWidget* m_host;
};

} // namespace

Q_DECLARE_METATYPE(QList<Entry>)

class TestMainNavigation : public QObject {
    Q_OBJECT
    MainScreenFixture f;

    // The sidebar the user sees now: the inline one, or the one in the open drawer.
    DesktopSidebar* sidebar() const {
        for (DesktopSidebar* s : f.screen()->findChildren<DesktopSidebar*>())
            if (s->isVisible())
                return s;
        return nullptr;
    }

    static SidebarNavItem* item(DesktopSidebar* s, const QString& label) {
        if (!s)
            return nullptr;
        for (SidebarNavItem* i : s->navItems())
            if (i->label() == label && i->isVisible())
                return i;
        return nullptr;
    }

    static bool sectionOpen(DesktopSidebar* s, const QString& caption) {
        if (caption == u"INVENTORY"_s)
            return s->inventoryExpanded();
        if (caption == u"FINANCE & SALES"_s)
            return s->financeExpanded();
        return s->systemExpanded();
    }

    // Opens the section by a click on its caption, unless it is open.
    bool openSection(const QString& caption) {
        DesktopSidebar* s = sidebar();
        if (!s)
            return false;
        if (sectionOpen(s, caption))
            return true;
        if (!test::click(test::findByName(s, u"sidebarSection_"_s + caption)))
            return false;
        test::step();
        return sectionOpen(sidebar(), caption);
    }

    // A click on the sidebar entry, opening the sections first when it is not listed.
    bool choose(const QString& label) {
        SidebarNavItem* entry = item(sidebar(), label);
        if (!entry) {
            for (const QString& caption : {u"INVENTORY"_s, u"FINANCE & SALES"_s, u"SYSTEM & SETTINGS"_s})
                if (test::findByName(sidebar(), u"sidebarSection_"_s + caption))
                    openSection(caption);
            entry = item(sidebar(), label);
        }
        if (!entry)
            return false;
        if (auto* list = test::findByName<QScrollArea>(sidebar(), u"sidebarList"_s))
            list->ensureWidgetVisible(entry);
        const bool clicked = test::click(entry);
        test::step();
        return clicked;
    }

    // Notes pages that come into the screen's page host already built. A page built elsewhere and
    // moved in has every widget of it styled again (Qt restyles a subtree that changes parent).
    class ArrivalsWatch : public QObject {
    public:
        explicit ArrivalsWatch(QWidget* host) { host->installEventFilter(this); }
        int builtElsewhere = 0;

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::ChildAdded) {
                QObject* child = static_cast<QChildEvent*>(event)->child();
                if (child->isWidgetType() && !child->children().isEmpty())
                    ++builtElsewhere;
            }
            return false;
        }
    };

    // The till is whole: its page holds the screen's search field, which filters the grid and
    // adds a product by its barcode exactly once.
    void verifyWholeTill(const char* where) {
        PosScreen* s = f.screen();
        QVERIFY2(s->currentDestination() == D::pos, where);
        QWidget* page = s->currentPage();
        QVERIFY2(page && page->objectName() == u"tillPage"_s, where);
        QLineEdit* field = s->searchField();
        QVERIFY2(page->isAncestorOf(field), where);
        QVERIFY2(field->isVisible(), where);
        field->setText(u"soap"_s);
        test::step();
        QCOMPARE(f.pos()->searchQuery(), u"soap"_s);
        QCOMPARE(test::cataloguePaneOf(s)->gridModel()->productCount(), 2); // Soap Bar, Soap Twin
        const size_t linesBefore = f.pos()->cartItems().size();
        field->setText(u"4444"_s);
        if (!test::cataloguePaneOf(s)->isCompact()) {
            QTest::keyClick(field, Qt::Key_Return);
            test::step();
            QCOMPARE(f.pos()->cartItems().size(), linesBefore + 1);
            QCOMPARE(f.pos()->cartItems().back().quantity, 1); // one pane took the Enter, not two
            QCOMPARE(field->text(), QString());
        }
        field->clear();
        test::step();
    }

private slots:
    void initTestCase() {
        MainScreenFixture::setUpOnce();
        QLocale::setDefault(QLocale::c());
    }
    void init() { f.setUp(); }
    void cleanup() {
        f.tearDown();
        test::step();
    }

    void tillToEveryPageAndBack_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QList<Entry>>("entries");
        // What the sidebar offers each role besides the till.
        QTest::newRow("cashier") << u"cashier"_s
                                 << QList<Entry>{{u"Orders"_s, D::orders},
                                                 {u"Customers"_s, D::customers},
                                                 {u"Products"_s, D::inventory},
                                                 {u"Categories"_s, D::categories},
                                                 {u"Return Items"_s, D::returnItems},
                                                 {u"Stock Adjustments"_s, D::stockAdjustments},
                                                 {u"Expenses"_s, D::expenses},
                                                 {u"Cash Drawer"_s, D::cashDrawer},
                                                 {u"Print Settings"_s, D::printSettings},
                                                 {u"My Profile"_s, D::profile}};
        QTest::newRow("admin") << u"admin"_s
                               << QList<Entry>{{u"Dashboard"_s, D::dashboard},
                                               {u"Orders"_s, D::orders},
                                               {u"Customers"_s, D::customers},
                                               {u"Products"_s, D::inventory},
                                               {u"Categories"_s, D::categories},
                                               {u"Purchase Receipts"_s, D::purchaseReceipts},
                                               {u"Purchase Orders"_s, D::purchaseOrders},
                                               {u"Return Items"_s, D::returnItems},
                                               {u"Stock Adjustments"_s, D::stockAdjustments},
                                               {u"Expenses"_s, D::expenses},
                                               {u"Cash Drawer"_s, D::cashDrawer},
                                               {u"Reports & Analytics"_s, D::finance},
                                               {u"Store Settings"_s, D::storeSettings},
                                               {u"Print Settings"_s, D::printSettings},
                                               {u"Suppliers"_s, D::suppliers},
                                               {u"User Management"_s, D::userManagement},
                                               {u"Activity Logs"_s, D::activityLogs},
                                               {u"My Profile"_s, D::profile}};
    }
    void tillToEveryPageAndBack() {
        QFETCH(QString, role);
        QFETCH(QList<Entry>, entries);
        QVERIFY(f.start(role));
        test::step();
        verifyWholeTill("at start");
        if (QTest::currentTestFailed())
            return;
        for (const Entry& e : entries) {
            const QByteArray where = e.label.toUtf8();
            ArrivalsWatch arrivals(f.screen()->currentPage()->parentWidget());
            QVERIFY2(choose(e.label), where);
            QVERIFY2(f.screen()->currentDestination() == e.destination, where);
            QVERIFY2(f.screen()->currentPage(), where);
            QVERIFY2(choose(u"POS Terminal"_s), where);
            QVERIFY2(arrivals.builtElsewhere == 0, where);
            verifyWholeTill(where.constData());
            if (QTest::currentTestFailed())
                return;
        }
    }

    void backNavigationReturnsToAWholeTill() {
        QVERIFY(f.start(u"cashier"_s));
        test::step();
        QVERIFY(choose(u"Orders"_s));
        QVERIFY(choose(u"Customers"_s));
        QTest::keyClick(f.screen(), Qt::Key_Left, Qt::AltModifier);
        test::step();
        QCOMPARE(f.screen()->currentDestination(), D::orders);
        QTest::mouseClick(f.screen(), Qt::BackButton);
        test::step();
        verifyWholeTill("after back");
        if (QTest::currentTestFailed())
            return;
        // Back from a page reached from the till, twice over.
        QVERIFY(choose(u"Print Settings"_s));
        f.screen()->_handleBackAttempt();
        test::step();
        verifyWholeTill("after back from print settings");
    }

    // A plain Save opens Orders by itself; the till must open again after it.
    void saveOpensOrdersThenTheTillOpensAgain() {
        f.fake->on("POST", "/api/bills", 201, kSavedBill);
        QVERIFY(f.start(u"cashier"_s));
        test::step();
        f.pos()->addToCart(f.product(1));
        test::step();
        auto* save = test::findByName<QPushButton>(test::cartPanelOf(f.screen()), u"saveButton"_s);
        QVERIFY(test::click(save));
        QVERIFY(test::waitUntil([&] { return f.screen()->currentDestination() == D::orders; }));
        test::step();
        // One bill saved (the orders page then reads the list, a GET to the same path).
        int saves = 0;
        for (const auto& r : f.fake->requestsTo("/api/bills"))
            saves += r.method == "POST" ? 1 : 0;
        QCOMPARE(saves, 1);
        QVERIFY(choose(u"POS Terminal"_s));
        verifyWholeTill("after the save");
    }

    void narrowLayout() {
        QVERIFY(f.start(u"cashier"_s, QSize(700, 800)));
        test::step();
        PosScreen* s = f.screen();
        QVERIFY(!s->isWide());
        verifyWholeTill("narrow at start");
        if (QTest::currentTestFailed())
            return;
        for (const QString& label : {u"Orders"_s, u"Print Settings"_s, u"Customers"_s}) {
            QVERIFY(test::click(test::findByName(s, u"headerMenuButton"_s)));
            test::step();
            QVERIFY(s->isDrawerOpen());
            QVERIFY2(choose(label), qPrintable(label));
            QVERIFY(!s->isDrawerOpen());
            QVERIFY(s->currentDestination() != D::pos);
            QVERIFY(test::click(test::findByName(s, u"headerMenuButton"_s)));
            test::step();
            QVERIFY(choose(u"POS Terminal"_s));
            verifyWholeTill(qPrintable(label));
            if (QTest::currentTestFailed())
                return;
        }
        // Narrow to wide and back rebuilds the till in the other arrangement each time.
        f.app->resize(1440, 900);
        QVERIFY(test::waitUntil([&] { return s->isWide(); }));
        test::step();
        verifyWholeTill("widened");
        if (QTest::currentTestFailed())
            return;
        f.app->resize(600, 800);
        QVERIFY(test::waitUntil([&] { return !s->isWide(); }));
        test::step();
        verifyWholeTill("narrowed again");
    }

    void openSectionStaysOpenAcrossNavigation() {
        QVERIFY(f.start(u"admin"_s));
        test::step();
        QPointer<DesktopSidebar> first = sidebar();
        QVERIFY(first);
        QVERIFY(!first->systemExpanded()); // closed at first
        QVERIFY(openSection(u"SYSTEM & SETTINGS"_s));
        QVERIFY(test::click(test::findByName(first, u"sidebarSection_INVENTORY"_s))); // close one
        test::step();
        QVERIFY(!first->inventoryExpanded());

        QVERIFY(choose(u"Print Settings"_s));
        QCOMPARE(f.screen()->currentDestination(), D::printSettings);
        QCOMPARE(sidebar(), first.data()); // the same sidebar, not a new one
        QVERIFY(first->systemExpanded());
        QVERIFY(!first->inventoryExpanded());
        SidebarNavItem* chosen = item(first, u"Print Settings"_s);
        QVERIFY(chosen && chosen->isVisible());
        QVERIFY(chosen->isSelected());
        QVERIFY(!item(first, u"POS Terminal"_s)->isSelected());

        // Collapsing and expanding keeps the sections as they were.
        QVERIFY(test::click(test::findByName(first, u"sidebarToggle"_s)));
        test::step();
        QCOMPARE(sidebar(), first.data());
        QVERIFY(first->isCollapsedForm());
        QCOMPARE(first->width(), 84);
        QVERIFY(item(first, u"Print Settings"_s)->isSelected());
        QVERIFY(test::click(test::findByName(first, u"sidebarToggle"_s)));
        test::step();
        QVERIFY(!first->isCollapsedForm());
        QCOMPARE(first->width(), 240);
        QVERIFY(first->systemExpanded());
        QVERIFY(!first->inventoryExpanded());
        QVERIFY(item(first, u"Print Settings"_s)->isSelected());

        // Back navigation moves the mark back as well.
        f.screen()->_handleBackAttempt();
        test::step();
        QCOMPARE(sidebar(), first.data());
        QVERIFY(item(first, u"POS Terminal"_s)->isSelected());
        QVERIFY(!item(first, u"Print Settings"_s)->isSelected());
        QVERIFY(first->systemExpanded());
    }

    // Each visit builds the till anew: a scan is taken once whether the tills left before still
    // wait for their deletion or are gone, and none is taken while another page is shown.
    void scanTakenOnceAfterComingBack_data() {
        QTest::addColumn<bool>("deletesRun");
        QTest::newRow("left tills still there") << false;
        QTest::newRow("left tills deleted") << true;
    }
    void scanTakenOnceAfterComingBack() {
        QFETCH(bool, deletesRun);
        QVERIFY(f.start(u"cashier"_s));
        test::step();
        const auto settle = [&] {
            if (deletesRun)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        const auto scan = [&] { MainScreenFixture::typeAndEnter(f.app->windowHandle(), u"8901234567890"_s, 8); };
        for (int visit = 1; visit <= 2; ++visit) {
            const QByteArray where = "visit " + QByteArray::number(visit);
            f.screen()->_navigateToDestination(D::orders);
            settle();
            const size_t linesBefore = f.pos()->cartItems().size();
            scan();
            QVERIFY2(f.pos()->cartItems().size() == linesBefore, where);
            f.screen()->_navigateToDestination(D::pos);
            settle();
            QVERIFY2(f.pos()->cartItems().empty(), where); // the till's reload starts a new sale
            scan();
            QCOMPARE(f.pos()->cartItems().size(), size_t(1));
            QCOMPARE(f.pos()->cartItems().front().product->name, u"Soap Bar"_s);
            QCOMPARE(f.pos()->cartItems().front().quantity, 1);
        }
        test::step();
        QVERIFY(test::tillOf(f.screen()));
    }

    // Going back to the till builds it in steps, as at sign-in: the catalogue and the search field
    // first, the cart in later frames. Once built it is the whole till: the sale the way asked
    // for, the search field focused and keeping what was typed during the steps.
    void tillRevisitIsBuiltInSteps_data() {
        QTest::addColumn<bool>("customerChosen");
        QTest::addColumn<int>("linesAfter");
        QTest::newRow("from the sidebar: a new sale") << false << 0;
        QTest::newRow("a customer chosen for the bill: the sale kept") << true << 1;
    }
    void tillRevisitIsBuiltInSteps() {
        QFETCH(bool, customerChosen);
        QFETCH(int, linesAfter);
        QVERIFY(f.start(u"cashier"_s));
        test::step();
        f.pos()->addToCart(f.product(3));
        QVERIFY(choose(u"Orders"_s));
        QVERIFY(test::waitUntil([&] { return f.screen()->isPageBuilt(); }));
        PosScreen* s = f.screen();
        if (customerChosen) {
            Customer ravi;
            ravi.id = 5;
            ravi.name = u"Ravi"_s;
            s->selectCustomerForBill(ravi);
        } else
            s->_navigateToDestination(D::pos);
        QPointer<TillPage> till = test::tillOf(s);
        QVERIFY(till);
        // The catalogue's part is there at once; the cart waits for its step.
        QVERIFY(till->cataloguePane());
        QVERIFY(till->isAncestorOf(s->searchField()));
        QVERIFY(!till->cartPanel());
        QVERIFY(!s->isPageBuilt());
        QCOMPARE(f.pos()->cartItems().size(), size_t(linesAfter));
        if (customerChosen)
            QCOMPARE(f.pos()->selectedCustomer().name, u"Ravi"_s);
        // Typed while the steps run: the first key reaches the field, which has the focus.
        // One pass of the event loop at a time: the focus comes within the first, the steps take frames.
        QDeadlineTimer deadline(5000);
        while (!s->searchField()->hasFocus() && !s->isPageBuilt() && !deadline.hasExpired())
            QCoreApplication::processEvents();
        QVERIFY(s->searchField()->hasFocus());
        QVERIFY(!s->isPageBuilt());
        QTest::keyClicks(QApplication::focusWidget(), u"soa"_s);
        QVERIFY(test::waitUntil([&] { return s->isPageBuilt(); }));
        QTest::keyClicks(QApplication::focusWidget(), u"p"_s);
        test::step();
        QCOMPARE(test::tillOf(s), till.data());
        QVERIFY(test::cartPanelOf(s) && test::cartPanelOf(s)->isVisible());
        QVERIFY(!test::findByName(till, u"cartPanelPlace"_s));
        QCOMPARE(s->searchField()->text(), u"soap"_s);
        QVERIFY(s->searchField()->hasFocus());
        QVERIFY(test::waitUntil([&] { return !f.pos()->isLoading(); }));
        test::step();
        QCOMPARE(test::cataloguePaneOf(s)->gridModel()->productCount(), 2); // Soap Bar, Soap Twin
        QVERIFY(test::cataloguePaneOf(s)->grid()->isVisible());
        QCOMPARE(f.pos()->cartItems().size(), size_t(linesAfter));
        if (customerChosen)
            QCOMPARE(f.pos()->selectedCustomer().name, u"Ravi"_s);
        QVERIFY(item(sidebar(), u"POS Terminal"_s)->isSelected());
    }

    // A page left while the till still builds its parts, or a sign-out then: the till goes (its
    // deletion runs) and no step of it runs after; the page opened then is whole.
    void leavingTheTillMidSteps_data() {
        QTest::addColumn<bool>("signOut");
        QTest::newRow("another page") << false;
        QTest::newRow("signed out") << true;
    }
    void leavingTheTillMidSteps() {
        QFETCH(bool, signOut);
        QVERIFY(f.start(u"cashier"_s));
        test::step();
        QVERIFY(choose(u"Orders"_s));
        QPointer<PosScreen> s = f.screen();
        s->_navigateToDestination(D::pos);
        QPointer<TillPage> till = test::tillOf(s);
        QVERIFY(till && !till->cartPanel());
        if (signOut) {
            QCoro::waitFor(f.context()->auth()->logout());
            QVERIFY(!s || !s->currentPage());
        } else {
            s->_navigateToDestination(D::customers);
            QCOMPARE(s->currentDestination(), D::customers);
        }
        test::step();
        QVERIFY(!till); // deleted, its steps with it
        QTest::qWait(100);
        test::step();
        if (signOut) {
            QVERIFY(test::waitUntil([&] { return qobject_cast<LoginScreen*>(f.app->navigator()->currentPage()); }));
            return;
        }
        QVERIFY(s->isPageBuilt());
        QVERIFY(choose(u"POS Terminal"_s));
        QVERIFY(test::waitUntil([&] { return s->isPageBuilt(); }));
        verifyWholeTill("after leaving mid-steps");
    }

    // A page opened from another is made in the click's turn and shown in the next, so the two
    // are not one long stall: meanwhile the window keeps the page left, never an empty host, and
    // a second choice before the first is shown leaves only the second.
    void aPageIsShownTheTurnAfterItIsMade() {
        QVERIFY(f.start(u"admin"_s));
        test::step();
        QPointer<QWidget> till = f.screen()->currentPage();
        HostPaints paints(till->parentWidget());
        f.screen()->_navigateToDestination(D::orders);
        QPointer<QWidget> orders = f.screen()->currentPage();
        QVERIFY(orders && orders != till);
        QVERIFY(!orders->isVisible());
        QVERIFY(till); // still there until the new page is drawn
        test::step();
        QVERIFY(orders->isVisible());
        QVERIFY(test::waitUntil([&] { return orders->isAncestorOf(QApplication::focusWidget()); }));
        QVERIFY(test::waitUntil([&] { return !till; }));

        // Two choices in one turn.
        f.screen()->_navigateToDestination(D::customers);
        QPointer<QWidget> customers = f.screen()->currentPage();
        f.screen()->_navigateToDestination(D::suppliers);
        QPointer<QWidget> suppliers = f.screen()->currentPage();
        test::step();
        QVERIFY(test::waitUntil([&] { return !customers && !orders; }));
        QVERIFY(suppliers && suppliers->isVisible());
        QCOMPARE(f.screen()->currentDestination(), D::suppliers);
        QVERIFY(f.screen()->isPageBuilt());
        QCOMPARE(paints.emptyPaints, 0);
    }

    // Esc closes the narrow till's cart sheet; a window widened to the wide layout closes it too.
    void cartSheetClosesOnEscAndOnWidening() {
        QVERIFY(f.start(u"cashier"_s, QSize(700, 800)));
        test::step();
        PosScreen* s = f.screen();
        f.pos()->addToCart(f.product(1));
        test::step();
        QVERIFY(test::click(test::findByName(test::mobileCartBarOf(s), u"viewCartButton"_s)));
        test::step();
        QCOMPARE(f.app->navigator()->openOverlays().size(), 1);
        QPointer<QWidget> sheet = f.app->navigator()->openOverlays().first();
        QVERIFY(qobject_cast<CartSheet*>(sheet.data()));
        QTest::keyClick(sheet->focusWidget() ? sheet->focusWidget() : sheet.data(), Qt::Key_Escape);
        test::step();
        QVERIFY(f.app->navigator()->openOverlays().isEmpty());
        QVERIFY(!sheet);
        QCOMPARE(s->currentDestination(), D::pos);
        QCOMPARE(f.pos()->cartItems().size(), size_t(1)); // closing the sheet keeps the cart

        QVERIFY(test::click(test::findByName(test::mobileCartBarOf(s), u"viewCartButton"_s)));
        test::step();
        QCOMPARE(f.app->navigator()->openOverlays().size(), 1);
        sheet = f.app->navigator()->openOverlays().first();
        f.app->resize(1440, 900);
        QVERIFY(test::waitUntil([&] { return s->isWide() && s->isPageBuilt(); }));
        test::step();
        QVERIFY(f.app->navigator()->openOverlays().isEmpty());
        QVERIFY(!sheet);
        QVERIFY(test::cartPanelOf(s) && test::cartPanelOf(s)->isVisible());
        QCOMPARE(f.pos()->cartItems().size(), size_t(1));
    }
};

QTEST_MAIN(TestMainNavigation)
#include "tst_main_navigation.moc"
