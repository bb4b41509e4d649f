// The catalogue grid made ready behind the loading placeholder, and the cart's line list behind
// the empty cart: each draws its first items exactly as one that was not, and a pane that goes
// before its turn to prepare leaves nothing behind.

#include "till_fixture.h"
#include "widget_helpers.h"

#include "providers/pos_provider.h"
#include "views/till/cart_line_model.h"
#include "views/till/cart_line_view.h"
#include "views/till/catalogue_pane.h"
#include "views/till/product_grid_model.h"
#include "views/till/product_grid_view.h"

#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QtTest>

using namespace veskora;
using namespace veskora::till_test;

class TestGridFirstDrawing : public QObject {
    Q_OBJECT
    TillFixture f;

    void loadCatalogue(PosProvider& pos) {
        QCoro::waitFor(pos.loadCatalog());
        QCOMPARE(int(pos.products().size()), 6);
    }

    // The grid alone in a window of this width, shown and drawn once.
    static QImage firstDrawing(ProductGridView& grid, QWidget& window) {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return {};
        QCoreApplication::processEvents();
        return grid.viewport()->grab().toImage();
    }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.tearDown();
    }

    void preparedGridDrawsAsOneThatWasNot_data() {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("width");
        QTest::newRow("wide, 4 columns") << false << 820;
        QTest::newRow("wide, 5 columns") << false << 1100;
        QTest::newRow("compact, 3 columns") << true << 520;
    }
    void preparedGridDrawsAsOneThatWasNot() {
        QFETCH(bool, compact);
        QFETCH(int, width);
        auto pos = f.makeTill();
        loadCatalogue(*pos);
        ProductGridModel model(pos.get());
        QImage drawings[2];
        for (int prepared = 0; prepared < 2; ++prepared) {
            QWidget window;
            window.resize(width, 700);
            auto* grid = new ProductGridView(&model, &window);
            grid->setCompact(compact);
            grid->setGeometry(0, 0, width, 700);
            if (prepared)
                grid->prepareFirstDrawing(width);
            drawings[prepared] = firstDrawing(*grid, window);
            QVERIFY(!drawings[prepared].isNull());
        }
        QCOMPARE(drawings[1].size(), drawings[0].size());
        QVERIFY(drawings[1] == drawings[0]);
    }

    // A discounted line and a plain one, drawn by a list that drew its sample line first and by
    // one that did not.
    void preparedCartDrawsItsFirstLinesAsOneThatWasNot_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("wide cart") << 420;
        QTest::newRow("narrow cart") << 300;
    }
    void preparedCartDrawsItsFirstLinesAsOneThatWasNot() {
        QFETCH(int, width);
        auto pos = f.makeTill();
        loadCatalogue(*pos);
        pos->addToCart(pos->products().front());
        pos->addToCart(pos->products().back());
        CartLineModel model(pos.get());
        model.refresh();
        QImage drawings[2];
        for (int prepared = 0; prepared < 2; ++prepared) {
            QWidget window;
            window.resize(width, 300);
            auto* lines = new CartLineView(&model, &window);
            lines->setGeometry(0, 0, width, 300);
            if (prepared)
                lines->prepareFirstLine(width);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCoreApplication::processEvents();
            drawings[prepared] = lines->viewport()->grab().toImage();
        }
        QVERIFY(!drawings[0].isNull());
        QVERIFY(drawings[1] == drawings[0]);
    }

    // The pane asks for its grid's preparation when the load begins, and shows the grid a turn
    // after the products come; whether the pane is deleted before either or the products come
    // first, nothing runs on a pane that is gone and the screen's search field goes back home.
    void paneGoneOrLoadedBeforeItsPreparation_data() {
        QTest::addColumn<bool>("deleteFirst");
        QTest::addColumn<bool>("deleteAsTheyCome");
        QTest::newRow("pane deleted while it loads") << true << false;
        QTest::newRow("products shown before the turn comes") << false << false;
        QTest::newRow("pane deleted as the products come") << false << true;
    }
    void paneGoneOrLoadedBeforeItsPreparation() {
        QFETCH(bool, deleteFirst);
        QFETCH(bool, deleteAsTheyCome);
        f.fake->on("GET", "/api/products", 200, kProducts, 200);
        auto pos = f.makeTill();
        QWidget home;
        auto* field = new QLineEdit(&home);
        QWidget window;
        window.resize(1000, 700);
        QPointer<CataloguePane> pane = new CataloguePane(pos.get(), field, &window);
        pane->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto load = pos->loadCatalog();
        QVERIFY(pos->isLoading());
        auto* area = pane->grid()->parentWidget();
        QVERIFY(qobject_cast<QStackedWidget*>(area));
        QVERIFY(static_cast<QStackedWidget*>(area)->currentWidget() != pane->grid());
        if (deleteFirst) {
            pane->deleteLater();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!pane);
            QCOMPARE(field->parentWidget(), &home);
            QTest::qWait(20);
            QCoro::waitFor(std::move(load));
            QCOMPARE(int(pos->products().size()), 6);
            QTest::qWait(20);
            return;
        }
        QCoro::waitFor(std::move(load));
        if (deleteAsTheyCome) {
            // The grid's showing waits for a turn of its own, which never comes.
            pane->deleteLater();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!pane);
            QCOMPARE(field->parentWidget(), &home);
            QTest::qWait(20);
            return;
        }
        QTest::qWait(20);
        QVERIFY(pane);
        QCOMPARE(static_cast<QStackedWidget*>(area)->currentWidget(), pane->grid());
        QCOMPARE(pane->gridModel()->productCount(), 6);
        delete pane.data();
        QCOMPARE(field->parentWidget(), &home);
    }

    // A pane built in steps shows its heading and placeholder first and makes its grid and the
    // failed load's page in a part of its own. What lands before that part is shown at once; the
    // grid made before a catalogue waits laid out for its place (its columns those of the area's
    // width), so the catalogue's intake does not lay its rows out again.
    void paneBuiltInSteps_data() {
        QTest::addColumn<bool>("partFirst");
        QTest::addColumn<int>("status");
        QTest::newRow("its part, then the catalogue") << true << 200;
        QTest::newRow("the catalogue before its part") << false << 200;
        QTest::newRow("a failed load before its part") << false << 500;
    }
    void paneBuiltInSteps() {
        QFETCH(bool, partFirst);
        QFETCH(int, status);
        f.fake->on("GET", "/api/products", status, status == 200 ? kProducts : QByteArray("{}"));
        auto pos = f.makeTill();
        QWidget home;
        auto* field = new QLineEdit(&home);
        QWidget window;
        window.resize(1000, 700);
        QPointer<CataloguePane> pane = new CataloguePane(pos.get(), field, &window, true);
        pane->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!pane->grid());
        QVERIFY(!test::findByName<QWidget>(pane, u"catalogueLoadFailed"_s));
        if (partFirst) {
            QVERIFY(pane->buildNextPart());
            QVERIFY(!pane->buildNextPart());
            ProductGridView* grid = pane->grid();
            QVERIFY(grid && !grid->isVisible());
            // 1000 wide less nothing: the area is the pane's width, five columns of 195.
            QCOMPARE(grid->parentWidget()->width(), 1000);
            QCOMPARE(pane->gridModel()->columns(), 5);
        }
        QCoro::waitFor(pos->loadCatalog());
        QTest::qWait(40);
        QVERIFY(pane->grid());
        auto* area = qobject_cast<QStackedWidget*>(pane->grid()->parentWidget());
        QVERIFY(area);
        if (status == 200) {
            QCOMPARE(area->currentWidget(), pane->grid());
            QCOMPARE(pane->gridModel()->productCount(), 6);
            QCOMPARE(pane->gridModel()->columns(), 5);
        } else {
            QCOMPARE(area->currentWidget()->objectName(), u"catalogueLoadFailed"_s);
        }
        // Its part was made with what landed: there is none left.
        QVERIFY(!pane->buildNextPart());
        delete pane.data();
        QCOMPARE(field->parentWidget(), &home);
    }

    // A pane built in steps over a catalogue the till already holds (the till opened again) does
    // not make its grid in its first frame: the placeholder shows until the grid's part, which
    // shows the catalogue.
    void paneBuiltInStepsOverAHeldCatalogue() {
        f.fake->on("GET", "/api/products", 200, kProducts);
        auto pos = f.makeTill();
        QCoro::waitFor(pos->loadCatalog());
        QWidget home;
        auto* field = new QLineEdit(&home);
        QWidget window;
        window.resize(1000, 700);
        QPointer<CataloguePane> pane = new CataloguePane(pos.get(), field, &window, true);
        pane->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!pane->grid());
        auto* area = pane->findChild<QStackedWidget*>();
        QVERIFY(area);
        QVERIFY(test::findByName<QWidget>(area->currentWidget(), u"productGridSkeleton"_s));
        QVERIFY(pane->buildNextPart());
        QVERIFY(!pane->buildNextPart());
        QVERIFY(pane->grid());
        QVERIFY(test::waitUntil([&] { return area->currentWidget() == pane->grid(); }, 500));
        QCOMPARE(pane->gridModel()->productCount(), 6);
        delete pane.data();
    }
};

QTEST_MAIN(TestGridFirstDrawing)
#include "tst_grid_first_drawing.moc"
