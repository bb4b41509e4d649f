// What a keyboard and a screen reader meet in the kit, through the accessibility tree: paging
// reached with Tab and pressed with Enter or Space, figure cards read with their values, notices
// announced as alerts, the paging line read with the table, focus drawn on record tables and on
// the filter widgets, which say they are combo boxes.
#include "sample_order_page.h"

#include "config/style_tokens.h"
#include "test_theme.h"
#include "views/common/cards/card_parts.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/inputs/searchable_category_selector.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/notices.h"
#include "views/common/tables/modern_pagination_bar.h"
#include "widget_helpers.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace veskora;
using namespace veskora::test;
using namespace Qt::Literals::StringLiterals;

namespace {

SampleOrder order(qint64 id) {
    return {id, u"ORD-%1"_s.arg(id), u"Customer %1"_s.arg(id), u"01 Dec 2026"_s, u"Paid"_s, 100.0 + double(id)};
}

SampleOrderPage::Loader ordersLoader(int count) {
    return [count]() -> QCoro::Task<std::vector<SampleOrder>> {
        std::vector<SampleOrder> rows;
        for (int i = 1; i <= count; ++i)
            rows.push_back(order(i));
        co_return rows;
    };
}

// A page of 30 orders, ten a page, shown wide enough for the table and the page numbers.
struct PagedPage {
    SampleOrderPage page{ordersLoader(30)};
    PagedPage() {
        page.resize(1100, 760);
        page.show();
        page.reload();
        step();
    }
};

// A page of orders in a window too narrow for the table: its records are cards.
struct CardsPage {
    SampleOrderPage page;
    explicit CardsPage(int orders) : page(ordersLoader(orders)) {
        page.resize(748, 760);
        page.show();
        (void)QTest::qWaitForWindowExposed(&page);
        page.reload();
        step();
    }
};

QString nameOf(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : u"<none>"_s;
}

// Presses Tab on the focused widget until one whose accessible name is wanted has the focus.
QWidget* tabTo(const QString& wanted, int limit = 40) {
    for (int i = 0; i < limit; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus && nameOf(focus) == wanted)
            return focus;
        QTest::keyClick(focus, Qt::Key_Tab);
        step();
    }
    return nullptr;
}

// The announcements the kit gave the accessibility layer. The offscreen platform has no screen
// reader listening, so the layer itself drops them (and an update handler sees none).
struct Caught {
    QAccessible::Event type;
    QObject* object;
    int child;
    QAccessibleInterface* iface; // for an event of an interface with no object of its own
};
QList<Caught> caughtEvents;

bool caught(QAccessible::Event type, QObject* object) {
    for (const Caught& c : std::as_const(caughtEvents))
        if (c.type == type && c.object == object)
            return true;
    return false;
}

// Whether any pixel of the image area is within a few steps of the colour.
bool hasColourIn(const QImage& image, const QRect& area, const QColor& colour) {
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= 6 && std::abs(c.green() - colour.green()) <= 6 &&
                std::abs(c.blue() - colour.blue()) <= 6)
                return true;
        }
    return false;
}

} // namespace

class TestKitAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        applyTheme(false);
        followAnnouncements(
            [](const QAccessibleEvent& event) {
                caughtEvents.append({event.type(), event.object(), event.child(),
                                     event.object() ? nullptr : event.accessibleInterface()});
            });
    }
    void cleanupTestCase() { followAnnouncements({}); }
    void cleanup() {
        caughtEvents.clear();
        applyTheme(false);
        step();
    }

    void pagingByKeyboard_data();
    void pagingByKeyboard();
    void pagingKeepsFocusAtTheEnd();
    void figureCardsRead_data();
    void figureCardsRead();
    void figureOfAPageCard();
    void noticesAnnounced_data();
    void noticesAnnounced();
    void pageAndRangeRead();
    void filterWidgetsAreComboBoxes();
    void focusDrawn_data();
    void focusDrawn();
    void rowButtonsHeard_data();
    void rowButtonsHeard();
    void tableReadAsShownColumns();
    void cardNamedAsFocusComes();
    void cardsReadOneItemEach();
    void summaryTabbedAsLaidOut();
};

void TestKitAccessibility::pagingByKeyboard_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("pageShown");
    QTest::newRow("page 2 with Enter") << u"Page 2"_s << int(Qt::Key_Return) << 2;
    QTest::newRow("page 3 with Space") << u"Page 3"_s << int(Qt::Key_Space) << 3;
    QTest::newRow("next page with Enter") << u"Next page"_s << int(Qt::Key_Enter) << 2;
    QTest::newRow("next page with Space") << u"Next page"_s << int(Qt::Key_Space) << 2;
}

void TestKitAccessibility::pagingByKeyboard() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, pageShown);
    PagedPage paged;
    SampleOrderPage& page = paged.page;
    QCOMPARE(page.bodyState(), ListPage::BodyState::Table);
    page.searchField()->setFocus(Qt::TabFocusReason);
    step();
    QWidget* stop = tabTo(control);
    QVERIFY2(stop, qPrintable(u"Tab never reached "_s + control));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(stop);
    QCOMPARE(iface->role(), QAccessible::Button);
    QTest::keyClick(stop, Qt::Key(key));
    step();
    QCOMPARE(page.model()->page(), pageShown);
    QCOMPARE(page.paginationBar()->currentPage(), pageShown);
    QCOMPARE(page.model()->data(page.model()->index(0, 0)).toString(), u"ORD-%1"_s.arg((pageShown - 1) * 10 + 1));
    // The keyboard stays in the bar to go on paging.
    QVERIFY(page.paginationBar()->isAncestorOf(QApplication::focusWidget()));

    // Back with "Previous page", now reachable too.
    QWidget* previous = tabTo(u"Previous page"_s);
    QVERIFY(previous);
    QTest::keyClick(previous, Qt::Key_Return);
    step();
    QCOMPARE(page.model()->page(), pageShown - 1);
}

void TestKitAccessibility::pagingKeepsFocusAtTheEnd() {
    PagedPage paged;
    SampleOrderPage& page = paged.page;
    page.model()->setPage(2);
    step();
    page.searchField()->setFocus(Qt::TabFocusReason);
    QWidget* next = tabTo(u"Next page"_s);
    QVERIFY(next);
    QTest::keyClick(next, Qt::Key_Return);
    step();
    QCOMPARE(page.model()->page(), 3);
    // "Next page" is disabled on the last page: the keyboard goes to the page shown, not out of the bar.
    QVERIFY(!next->isEnabled());
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(page.paginationBar()->isAncestorOf(focus));
    QCOMPARE(nameOf(focus), u"Page 3"_s);
}

void TestKitAccessibility::figureCardsRead_data() {
    QTest::addColumn<bool>("withAction");
    QTest::newRow("a plain figure") << false;
    QTest::newRow("a figure that opens its list") << true;
}

void TestKitAccessibility::figureCardsRead() {
    QFETCH(bool, withAction);
    SummaryCards row(u"figures"_s);
    row.addCard(u"orders"_s, u"TODAY ORDERS"_s);
    row.addCard(u"dues"_s, u"PENDING DUES"_s);
    row.setValue(u"orders"_s, u"3"_s);
    row.setValue(u"dues"_s, u"₹1,200"_s);
    row.setNote(u"dues"_s, u"4 customers"_s);
    if (withAction)
        row.setAction(u"orders"_s, [] {});
    row.resize(900, 120);
    row.show();
    step();

    QCOMPARE(nameOf(row.card(u"orders"_s)), u"TODAY ORDERS: 3"_s);
    QCOMPARE(nameOf(row.card(u"dues"_s)), u"PENDING DUES: ₹1,200"_s);
    // The value label says its value, not the caption a second time; the note says itself.
    QCOMPARE(nameOf(row.valueLabel(u"orders"_s)), u"3"_s);
    QCOMPARE(nameOf(findByName<QLabel>(&row, u"figures_dues_note"_s)), u"4 customers"_s);

    // A new value or caption is read at once.
    row.setValue(u"orders"_s, u"4"_s);
    QCOMPARE(nameOf(row.card(u"orders"_s)), u"TODAY ORDERS: 4"_s);
    row.setCaption(u"orders"_s, u"ORDERS"_s);
    QCOMPARE(nameOf(row.card(u"orders"_s)), u"ORDERS: 4"_s);
    // A card with no value yet is read by its caption alone.
    row.addCard(u"returns"_s, u"TODAY RETURNS"_s);
    QCOMPARE(nameOf(row.card(u"returns"_s)), u"TODAY RETURNS"_s);
}

void TestKitAccessibility::figureOfAPageCard() {
    // A page's own figure card (a frame with a caption and a value label) read the same way.
    QFrame card;
    auto* column = new QVBoxLayout(&card);
    auto* caption = new QLabel(u"TOTAL REVENUE"_s, &card);
    auto* value = new QLabel(u"₹12,500"_s, &card);
    value->setAccessibleName(u"TOTAL REVENUE"_s);
    column->addWidget(caption);
    column->addWidget(value);
    readAsFigure(&card, caption->text(), value);
    QCOMPARE(nameOf(&card), u"TOTAL REVENUE: ₹12,500"_s);
    QCOMPARE(nameOf(value), u"₹12,500"_s);
}

void TestKitAccessibility::noticesAnnounced_data() {
    QTest::addColumn<bool>("floating");
    QTest::newRow("floating notice") << true;
    QTest::newRow("notice bar in a layout") << false;
}

void TestKitAccessibility::noticesAnnounced() {
    QFETCH(bool, floating);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* bar = new NoticeBar(NoticeBar::Look::Print, &window);
    column->addWidget(bar);
    window.resize(600, 400);
    window.show();
    step();
    QLabel* shown = nullptr;
    const QString text = u"No product found for barcode: 8901"_s;
    if (floating) {
        Notices::show(&window, text, Notices::failure, 2000);
        shown = Notices::current(&window);
    } else {
        bar->showNotice(text, Notices::failure, 2000);
        shown = bar;
    }
    step();
    QVERIFY(shown);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(shown);
    // Readers speak a notification when it shows (an alert role is spoken only as a focused dialog).
    QCOMPARE(iface->role(), QAccessible::Notification);
    QCOMPARE(iface->text(QAccessible::Name), text);
    QVERIFY2(caught(QAccessible::Alert, shown), "no alert event when the notice was shown");
    // Its showing speaks it: a second show event would have it said twice.
    QVERIFY(!caught(QAccessible::ObjectShow, shown));

    // A second notice is announced too, with its own text.
    caughtEvents.clear();
    const QString second = u"Added Sugar 1 kg to cart"_s;
    if (floating) {
        Notices::show(&window, second, Notices::success, 2000);
        shown = Notices::current(&window);
    } else {
        bar->showNotice(second, Notices::success, 2000);
    }
    step();
    QCOMPARE(QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Name), second);
    QVERIFY(caught(QAccessible::Alert, shown));
    // A floating notice is a new one, spoken as it shows; the bar stood on screen with the first
    // words and must be shown to the reader again to be heard.
    QCOMPARE(caught(QAccessible::ObjectShow, shown), !floating);
}

void TestKitAccessibility::pageAndRangeRead() {
    PagedPage paged;
    SampleOrderPage& page = paged.page;
    QCOMPARE(nameOf(&page), u"Orders"_s);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(page.tableView());
    QVERIFY2(table->text(QAccessible::Description).startsWith(u"Showing 1-10 of 30 orders"_s),
             qPrintable(table->text(QAccessible::Description)));
    page.model()->setPage(3);
    step();
    QVERIFY2(table->text(QAccessible::Description).startsWith(u"Showing 21-30 of 30 orders"_s),
             qPrintable(table->text(QAccessible::Description)));
    // The cards, below the table's width, carry the same line.
    page.resize(700, 760);
    step();
    QCOMPARE(page.bodyState(), ListPage::BodyState::Cards);
    QVERIFY(QAccessible::queryAccessibleInterface(page.cardList())
                ->text(QAccessible::Description)
                .startsWith(u"Showing 21-30 of 30 orders"_s));
}

void TestKitAccessibility::filterWidgetsAreComboBoxes() {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* stores = new StoreFilterDropdown({}, std::nullopt, [](std::optional<qint64>) {}, false, false, true);
    auto* categories = new SearchableCategorySelector(std::nullopt, {}, [](std::optional<qint64>) {}, false,
                                                      u"All Categories"_s, true);
    column->addWidget(stores);
    column->addWidget(categories);
    window.show();
    step();
    QAccessibleInterface* storeIface = QAccessible::queryAccessibleInterface(stores);
    QCOMPARE(storeIface->role(), QAccessible::ComboBox);
    QCOMPARE(storeIface->text(QAccessible::Name), u"Store"_s);
    QCOMPARE(storeIface->text(QAccessible::Value), u"All Stores"_s);
    QVERIFY(storeIface->state().focusable);
    QAccessibleInterface* categoryIface = QAccessible::queryAccessibleInterface(categories);
    QCOMPARE(categoryIface->role(), QAccessible::ComboBox);
    QCOMPARE(categoryIface->text(QAccessible::Name), u"Category"_s);
    QCOMPARE(categoryIface->text(QAccessible::Value), u"All Categories"_s);
    // A page's own name stays.
    stores->setAccessibleName(u"Store filter"_s);
    QCOMPARE(storeIface->text(QAccessible::Name), u"Store filter"_s);
}

void TestKitAccessibility::focusDrawn_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("what");
    for (const bool dark : {false, true}) {
        const QString theme = dark ? u"dark: "_s : u"light: "_s;
        QTest::newRow(qPrintable(theme + u"record table"_s)) << dark << u"table"_s;
        QTest::newRow(qPrintable(theme + u"store filter"_s)) << dark << u"stores"_s;
        QTest::newRow(qPrintable(theme + u"category selector"_s)) << dark << u"categories"_s;
        QTest::newRow(qPrintable(theme + u"page number"_s)) << dark << u"page"_s;
    }
}

// Keyboard focus paints a ring in the palette's primary colour where there was none.
void TestKitAccessibility::focusDrawn() {
    QFETCH(bool, dark);
    QFETCH(QString, what);
    applyTheme(dark);
    const QColor ring = StyleTokens::current(dark).primary;
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    column->addWidget(other);
    std::unique_ptr<SampleOrderPage> page;
    QWidget* target = nullptr;
    QRect area; // where the ring is drawn, in the target's coordinates
    if (what == "table"_L1) {
        page = std::make_unique<SampleOrderPage>(ordersLoader(30));
        column->addWidget(page.get());
        target = page->tableView();
    } else if (what == "stores"_L1) {
        target = new StoreFilterDropdown({}, std::nullopt, [](std::optional<qint64>) {}, dark, false, true,
                                         std::nullopt, &window);
        column->addWidget(target);
    } else if (what == "categories"_L1) {
        target = new SearchableCategorySelector(std::nullopt, {}, [](std::optional<qint64>) {}, dark,
                                                u"All Categories"_s, true, 38, std::nullopt, {}, &window);
        column->addWidget(target);
    } else {
        page = std::make_unique<SampleOrderPage>(ordersLoader(30));
        column->addWidget(page.get());
    }
    window.resize(1100, what == "table"_L1 || what == "page"_L1 ? 760 : 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (page) {
        page->reload();
        step();
    }
    if (what == "page"_L1)
        target = findByName(page->paginationBar(), u"paginationPage2"_s);
    QVERIFY(target);
    step();
    if (what == "table"_L1) {
        auto* table = page->tableView();
        table->setCurrentIndex(table->model()->index(1, 0));
        const QRect first = table->visualRect(table->model()->index(1, 0));
        area = QRect(table->viewport()->mapTo(table, first.topLeft()), first.size()).adjusted(0, 0, 0, 0);
        area.setHeight(3); // the ring's top edge along the row
    } else {
        area = target->rect();
    }
    other->setFocus(Qt::TabFocusReason);
    step();
    const QImage idle = target->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRect scaled(area.topLeft() * idle.devicePixelRatio(), area.size() * idle.devicePixelRatio());
    QVERIFY2(!hasColourIn(idle, scaled, ring), "the ring's colour is there before the focus");
    target->setFocus(Qt::TabFocusReason);
    step();
    QVERIFY(target->hasFocus());
    const QImage focused = target->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(hasColourIn(focused, scaled, ring), "no focus ring drawn");
    saveScreenshot(&window, u"kit_focus_%1_%2"_s.arg(dark ? u"dark"_s : u"light"_s, what));
}

void TestKitAccessibility::rowButtonsHeard_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("cards");
    QTest::newRow("table") << 1248 << false;
    QTest::newRow("cards") << 748 << true;
}

// Left and Right move the keyboard over a row's painted buttons, and a screen reader is told of
// each step: the button, a child of the table's action cell or of the card, takes the focus (read
// with its role and place); back on the row the cell or card is focused again, with its own name.
void TestKitAccessibility::rowButtonsHeard() {
    QFETCH(int, width);
    QFETCH(bool, cards);
    SampleOrderPage page(ordersLoader(3));
    page.resize(width, 760);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.reload();
    step();
    QCOMPARE(page.bodyState(), cards ? ListPage::BodyState::Cards : ListPage::BodyState::Table);
    QAbstractItemView* view = cards ? static_cast<QAbstractItemView*>(page.cardList()) : page.tableView();
    view->setFocus(Qt::TabFocusReason);
    view->setCurrentIndex(page.model()->index(1, 0));
    step();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    QVERIFY(list);
    // A table reads a row by its first cell; the cards are one item each.
    QVERIFY(cards || list->tableInterface());
    QAccessibleInterface* second = cards ? list->child(1) : list->tableInterface()->cellAt(1, 0);
    QAccessibleInterface* third = cards ? list->child(2) : list->tableInterface()->cellAt(2, 0);
    QVERIFY(second && third);
    const int secondAt = list->indexOfChild(second);
    QCOMPARE(second->text(QAccessible::Name), u"ORD-2"_s);
    // What a screen reader is told: the keyboard goes onto the row's button (its own interface) or
    // back onto the row's cell or card.
    const auto heard = [&]() -> QString {
        QString said;
        for (const Caught& c : std::as_const(caughtEvents)) {
            if (c.type == QAccessible::Focus && c.iface && c.iface->role() == QAccessible::Button)
                said = c.iface->text(QAccessible::Name) + u", button "_s + c.iface->text(QAccessible::Description);
            if (c.type == QAccessible::Focus && c.object == view)
                said = list->child(c.child)->text(QAccessible::Name);
        }
        return said;
    };

    struct Step {
        Qt::Key key;
        QString heard;
    };
    const QList<Step> steps{{Qt::Key_Right, u"Edit, button 1 of 2"_s},
                            {Qt::Key_Right, u"Delete, button 2 of 2"_s},
                            {Qt::Key_Left, u"Edit, button 1 of 2"_s},
                            {Qt::Key_Left, u"ORD-2"_s}};
    for (const Step& s : steps) {
        caughtEvents.clear();
        QTest::keyClick(view, s.key);
        step();
        QCOMPARE(heard(), s.heard);
        // The row keeps its name; the button the keyboard is on is the focused child of the card,
        // or of the table's focused cell (the action cell, in the row the keyboard is on).
        QCOMPARE(second->text(QAccessible::Name), u"ORD-2"_s);
        QAccessibleInterface* holder = cards ? second : list->focusChild();
        QVERIFY(holder);
        QVERIFY(holder->state().focused);
        QAccessibleInterface* button = holder->focusChild();
        QCOMPARE(button ? button->text(QAccessible::Name) + u", button "_s + button->text(QAccessible::Description)
                        : holder->text(QAccessible::Name),
                 s.heard);
        if (button) {
            QCOMPARE(button->role(), QAccessible::Button);
            QVERIFY(button->state().focused);
            QCOMPARE(button->parent(), holder);
        }
        if (!cards)
            QCOMPARE(holder->tableCellInterface()->rowIndex(), 1);
    }
    // Left of the row is nothing more: no word.
    caughtEvents.clear();
    QTest::keyClick(view, Qt::Key_Left);
    step();
    QCOMPARE(heard(), QString());

    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Down);
    step();
    QCOMPARE(view->currentIndex().row(), 2);
    QCOMPARE(second->text(QAccessible::Name), u"ORD-2"_s);
    QCOMPARE(third->text(QAccessible::Name), u"ORD-3"_s);
    QVERIFY(!second->focusChild() && !third->focusChild());
    if (!cards)
        QCOMPARE(list->focusChild(), third);
}

// A table is read as the columns it shows, in their order on screen: a column the page hides
// (one only its cards show) is in no count, no header and no row, and the headers say their
// titles. Its cells keep the numbers the view's own focus events give them.
void TestKitAccessibility::tableReadAsShownColumns() {
    SampleOrderPage page(ordersLoader(3));
    page.resize(1248, 760);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.reload();
    step();
    QCOMPARE(page.bodyState(), ListPage::BodyState::Table);
    QTableView* table = page.tableView();
    table->setColumnHidden(2, true);                 // Date
    table->horizontalHeader()->moveSection(4, 3);    // Amount before Status
    step();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(table);
    QVERIFY(iface && iface->tableInterface());
    QAccessibleTableInterface* t = iface->tableInterface();
    QCOMPARE(t->columnCount(), 5);
    QCOMPARE(t->rowCount(), 3);
    const QStringList titles{u"Order"_s, u"Customer"_s, u"Amount"_s, u"Status"_s, u"Actions"_s};
    const QStringList second{u"ORD-2"_s, u"Customer 2"_s, u"₹102"_s, u"Paid"_s, u"Edit, Delete"_s};
    for (int column = 0; column < titles.size(); ++column) {
        QCOMPARE(t->columnDescription(column), titles.at(column));
        QAccessibleInterface* cell = t->cellAt(1, column);
        QVERIFY(cell && cell->tableCellInterface());
        QCOMPARE(cell->text(QAccessible::Name), second.at(column));
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), column);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 1);
        const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers.first()->role(), QAccessible::ColumnHeader);
        QCOMPARE(headers.first()->text(QAccessible::Name), titles.at(column));
        QCOMPARE(iface->indexOfChild(cell) >= 0, true);
        QCOMPARE(iface->child(iface->indexOfChild(cell)), cell);
    }
    QVERIFY(!t->cellAt(1, 5));
    // The row's first cell speaks for the record by what the row shows, in its order.
    QCOMPARE(t->cellAt(1, 0)->text(QAccessible::Description), u"ORD-2, Customer: Customer 2, Amount: ₹102, Status: Paid"_s);
    // The view names its current cell (row 1, model column 4) as the table's child
    // (1 + 1) * (6 + 1) + 4 + 1 = 19: a header row first, a place for row headers in each row.
    QCOMPARE(iface->child(19)->text(QAccessible::Name), u"₹102"_s);
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentIndex(page.model()->index(1, 4));
    step();
    QCOMPARE(iface->focusChild(), iface->child(19));
    QVERIFY(iface->child(19)->state().focused && iface->child(19)->state().selected);
    // Shown again, the column is counted again, in its place.
    table->setColumnHidden(2, false);
    QCOMPARE(t->columnCount(), 6);
    QCOMPARE(t->columnDescription(2), u"Date"_s);
    QCOMPARE(t->cellAt(0, 2)->text(QAccessible::Name), u"01 Dec 2026"_s);
}

// The card list is read as one item a card, not a cell for each of the model's six columns: as
// the keyboard comes, the item named is the current card.
void TestKitAccessibility::cardNamedAsFocusComes() {
    CardsPage cardsPage(3);
    SampleOrderPage& page = cardsPage.page;
    QCOMPARE(page.bodyState(), ListPage::BodyState::Cards);
    QListView* cards = page.cardList();
    cards->setCurrentIndex(page.model()->index(2, 0));
    page.searchField()->setFocus(Qt::TabFocusReason);
    step();
    caughtEvents.clear();
    cards->setFocus(Qt::TabFocusReason);
    step();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(cards);
    QVERIFY(list);
    QCOMPARE(list->childCount(), 3);
    int named = -1;
    for (const Caught& c : std::as_const(caughtEvents))
        if (c.type == QAccessible::Focus && c.object == cards)
            named = c.child;
    QCOMPARE(named, 2);
    QCOMPARE(list->child(named)->text(QAccessible::Name), u"ORD-3"_s);
    QCOMPARE(list->focusChild(), list->child(2));
}

// Ten cards are ten items, each named by its title and described by its other lines, its row
// buttons its actions; the item the list says is focused follows the card under the keyboard.
void TestKitAccessibility::cardsReadOneItemEach() {
    CardsPage cardsPage(10);
    SampleOrderPage& page = cardsPage.page;
    QCOMPARE(page.bodyState(), ListPage::BodyState::Cards);
    QListView* cards = page.cardList();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(cards);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 10);
    for (int i = 0; i < 10; ++i) {
        QAccessibleInterface* card = list->child(i);
        QVERIFY(card);
        QCOMPARE(card->role(), QAccessible::ListItem);
        QCOMPARE(card->text(QAccessible::Name), u"ORD-%1"_s.arg(i + 1));
        QCOMPARE(list->indexOfChild(card), i);
    }
    QCOMPARE(list->child(3)->text(QAccessible::Description), u"Customer 4, ₹104, Paid, Date: 01 Dec 2026"_s);
    QVERIFY(list->child(3)->actionInterface());
    QCOMPARE(list->child(3)->actionInterface()->actionNames(), (QStringList{u"Edit"_s, u"Delete"_s}));

    cards->setFocus(Qt::TabFocusReason);
    cards->setCurrentIndex(page.model()->index(0, 0));
    step();
    const QList<std::pair<Qt::Key, int>> moves{{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Up, 2}};
    for (const auto& [key, row] : moves) {
        QTest::keyClick(cards, key);
        step();
        QCOMPARE(cards->currentIndex().row(), row);
        QAccessibleInterface* focused = list->focusChild();
        QVERIFY(focused);
        QCOMPARE(list->indexOfChild(focused), row);
        QCOMPARE(focused->text(QAccessible::Name), u"ORD-%1"_s.arg(row + 1));
        QVERIFY(focused->state().focused);
        QVERIFY(focused->state().selected);
        for (int other : {row - 1, row + 1})
            QVERIFY(!list->child(other)->state().selected && !list->child(other)->state().focused);
    }

    // The card's buttons are its children, pressed as they are clicked.
    QAccessibleInterface* fifth = list->child(4);
    QCOMPARE(fifth->childCount(), 2);
    QCOMPARE(fifth->child(0)->text(QAccessible::Name), u"Edit"_s);
    QCOMPARE(fifth->child(1)->text(QAccessible::Name), u"Delete"_s);
    QCOMPARE(fifth->child(1)->role(), QAccessible::Button);
    QCOMPARE(fifth->indexOfChild(fifth->child(1)), 1);
    QCOMPARE(fifth->child(1)->parent(), fifth);
    fifth->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    step();
    QCOMPARE(page.lastAction, u"delete"_s);
    QCOMPARE(page.lastActionRecord, 4);

    // An item's action does what its card's button does, for that card's record.
    list->child(6)->actionInterface()->doAction(u"Delete"_s);
    step();
    QCOMPARE(page.lastAction, u"delete"_s);
    QCOMPARE(page.lastActionRecord, 6);
    list->child(1)->actionInterface()->doAction(u"Edit"_s);
    step();
    QCOMPARE(page.lastAction, u"edit"_s);
    QCOMPARE(page.lastActionRecord, 1);
}

// A page's summary stands between its header and its filters: Tab goes header, the summary's
// controls in their order, then the search (the summary is made after both).
void TestKitAccessibility::summaryTabbedAsLaidOut() {
    SampleOrderPage page(ordersLoader(3));
    auto* summary = new QFrame;
    auto* row = new QHBoxLayout(summary);
    auto* first = new QPushButton(u"Live Report"_s, summary);
    auto* second = new QPushButton(u"Close Register"_s, summary);
    row->addWidget(first);
    row->addWidget(second);
    page.setSummary(summary);
    page.resize(1248, 760);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.reload();
    step();
    page.primaryButton()->setFocus(Qt::TabFocusReason);
    const QList<QWidget*> wanted{first, second, page.searchField()};
    for (QWidget* next : wanted) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        step();
        QCOMPARE(nameOf(QApplication::focusWidget()), nameOf(next));
    }
}

QTEST_MAIN(TestKitAccessibility)
#include "tst_kit_accessibility.moc"
