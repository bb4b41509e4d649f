// The expense book: its client-side filters and totals (the same on a machine in any zone, since
// days are the application's calendar days), the page against the fake service, and the
// recording of a new expense.

#include "accessible_tree.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_records.h"
#include "test_theme.h"
#include "text_fit.h"
#include "widget_helpers.h"

#include "utils/app_clock.h"
#include "utils/app_date_utils.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/look/notices.h"
#include "views/common/tables/expandable_detail_item.h"
#include "views/common/tables/modern_pagination_bar.h"
#include "views/common/tables/record_delegates.h"
#include "views/common/tables/record_table_model.h"
#include "views/expenses/add_expense_dialog.h"
#include "views/expenses/expense_filter.h"
#include "views/expenses/expenses_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeZone>
#include <ctime>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Times in UTC; the application's day is 5 h 30 min ahead.
//  1 "Rent" 1000 store 12, 4 Mar 20:00 IST      2 "rent" 250 store 12, 6 Mar 19:00 IST
//  3 "stock" 500 store 13, 6 Mar 23:59:59 IST   4 "Travel" 75.5 store 13, 7 Mar 00:00 IST
//  5 no time, "Supplies" 40 store 12
const QByteArray kExpenses = R"([
 {"id":1,"business_id":12,"title":"Shop rent","amount":1000,"expense_type":"Rent","notes":"March",
  "created_at":"2025-03-04T14:30:00Z"},
 {"id":2,"business_id":12,"title":"Back room","amount":250,"expense_type":"rent","supplier_name":"Lal Estates",
  "created_at":"2025-03-06T13:30:00Z"},
 {"id":3,"business_id":13,"title":"Tea restock","amount":500,"expense_type":"stock","product_name":"Tea",
  "quantity_added":12,"created_at":"2025-03-06T18:29:59Z"},
 {"id":4,"business_id":13,"title":"Auto fare","amount":75.5,"expense_type":"Travel","notes":"to the bank",
  "created_at":"2025-03-06T18:30:00Z"},
 {"id":5,"business_id":12,"title":"Paper rolls","amount":40,"expense_type":"Supplies"}
])";

// These are the same five records as kExpenses, parsed one at a time so the filter can be tested
// without a page or a service. Keep the two in step: the page tests read the array and the filter
// tests read these. The order counts too, as categoryList() takes the restock by its place, at(2).
std::vector<Expense> expenses() {
    std::vector<Expense> out;
    const QList<QByteArray> parts{
        R"({"id":1,"business_id":12,"title":"Shop rent","amount":1000,"expense_type":"Rent","notes":"March","created_at":"2025-03-04T14:30:00Z"})",
        R"({"id":2,"business_id":12,"title":"Back room","amount":250,"expense_type":"rent","supplier_name":"Lal Estates","created_at":"2025-03-06T13:30:00Z"})",
        R"({"id":3,"business_id":13,"title":"Tea restock","amount":500,"expense_type":"stock","product_name":"Tea","quantity_added":12,"created_at":"2025-03-06T18:29:59Z"})",
        R"({"id":4,"business_id":13,"title":"Auto fare","amount":75.5,"expense_type":"Travel","notes":"to the bank","created_at":"2025-03-06T18:30:00Z"})",
        R"({"id":5,"business_id":12,"title":"Paper rolls","amount":40,"expense_type":"Supplies"})"};
    for (const QByteArray& p : parts)
        out.push_back(test::recordFrom<Expense>(p));
    return out;
}

// Keeps the list's order, so a comparison with the expected ids checks the order of a filtered
// list as well as its contents.
QList<qint64> idsOf(const std::vector<Expense>& list) {
    QList<qint64> out;
    for (const Expense& e : list)
        out << e.id;
    return out;
}

// The C library reads TZ again when tzset() runs, so setting the variable alone could leave the
// old zone in force. The change holds for the whole process, which is why cleanup() puts UTC back
// after each row.
void setMachineZone(const QByteArray& tz) {
    qputenv("TZ", tz);
    tzset();
}

// One zone equals India's and two are behind it, so a day taken from the machine would show. 18:30
// UTC on 6 Mar is already midnight of the 7th in India but 13:30 on the 6th in New York.
const QList<QByteArray> kZones{"UTC", "Asia/Kolkata", "America/New_York"};

} // namespace

class TestExpenses : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Built anew in init() on the fake service's address and dropped in cleanup() before the
    // fixture is torn down, so it does not outlive the service it talks to.
    std::unique_ptr<test::AppProviders> app;
    // Filled by the page's dialogOpened signal. The pointers are guarded, so a dialog that was
    // destroyed along with its page reads as null here and does not dangle.
    QList<QPointer<QDialog>> opened;

    // Returns null when the page does not finish loading, so each caller checks it before going
    // on. The width picks the layout: below 768 the expenses are cards, from 768 a table. The
    // caller owns the page, and it is destroyed when the test function ends, before cleanup()
    // runs.
    std::unique_ptr<ExpensesScreen> makePage(int width = 1300) {
        auto page = std::make_unique<ExpensesScreen>(ExpensesScreen::Services{app->auth, app->repo()});
        // Connected before the page is shown, so no dialog can open unrecorded.
        connect(page.get(), &ExpensesScreen::dialogOpened, this, [this](QDialog* d) { opened << d; });
        if (!test::showAndSettle(page.get(), width, 900, [&] { return page->hasLoaded(); }))
            return nullptr;
        return page;
    }

    // "Add New Expense", and the dialog it opens.
    AddExpenseDialog* openRecording(ExpensesScreen* page) {
        // Gives null when the button cannot be clicked, when no dialog becomes visible in time,
        // or, through the cast, when the dialog that opened is of another type. The wait looks at
        // the last entry because that is the newest dialog.
        if (!test::click(page->primaryButton()) ||
            !test::waitUntil([&] { return !opened.isEmpty() && opened.last()->isVisible(); }))
            return nullptr;
        return qobject_cast<AddExpenseDialog*>(opened.last().data());
    }

private Q_SLOTS:
    // Runs before each test and each data row. The fixture has to be set up before the answer is
    // registered and before the providers are made, since both use its fake service. A test that
    // needs other expenses registers its own answer afterwards, before it makes the page.
    void init() {
        // 6 Mar 2025, 15:00 in India.
        AppClock::setNow(QDateTime(QDate(2025, 3, 6), QTime(9, 30), Qt::UTC));
        fx.setUp();
        opened.clear();
        fx.fake->on("GET", "/api/expenses", 200, kExpenses);
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
    }
    // Runs after each row, also after a failed one, so nothing a row changed reaches the next: the
    // clock, the zone and the theme are all process-wide. Dialogs go first, then the providers,
    // then the fixture they rest on.
    void cleanup() {
        // Deleting null does nothing, so entries whose dialog is already gone need no check.
        // as_const keeps the loop from detaching the shared list.
        for (const QPointer<QDialog>& d : std::as_const(opened))
            delete d.data();
        app.reset();
        fx.tearDown();
        AppClock::reset();
        setMachineZone("UTC");
        test::applyTheme(false);
    }

    // Which expenses a filter shows, on machines in three zones: always the same, since the days
    // are calendar days in India.
    void filters_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<qint64>>("shown");
        for (const QByteArray& zone : kZones) {
            const char* z = zone.constData();
            QTest::addRow("%s: nothing", z) << zone << u"All"_s << QDate() << QDate() << QString()
                                            << QList<qint64>{1, 2, 3, 4, 5};
            // 4 Mar 20:00 in India is before the 5th; 7 Mar 00:00 is after the 6th; no time passes.
            QTest::addRow("%s: 5th to 6th", z) << zone << u"All"_s << QDate(2025, 3, 5) << QDate(2025, 3, 6)
                                               << QString() << QList<qint64>{2, 3, 5};
            // The start day counts from its first instant: expense 4, at exactly 00:00 on the 7th,
            // is in. Expense 5 has no time and passes every range.
            QTest::addRow("%s: from the 7th", z) << zone << u"All"_s << QDate(2025, 3, 7) << QDate() << QString()
                                                 << QList<qint64>{4, 5};
            // The end day counts in full: expense 1, at 20:00 on the 4th, is still shown.
            QTest::addRow("%s: up to the 4th", z) << zone << u"All"_s << QDate() << QDate(2025, 3, 4) << QString()
                                                  << QList<qint64>{1, 5};
            // No dated expense can meet both bounds, so what is left is expense 5, which has no
            // date to test. The filter neither swaps the days nor drops them.
            QTest::addRow("%s: start after end", z) << zone << u"All"_s << QDate(2025, 3, 7) << QDate(2025, 3, 4)
                                                    << QString() << QList<qint64>{5};
            // The category is matched without regard to case, so "rent" takes both "Rent" (1) and
            // "rent" (2).
            QTest::addRow("%s: either spelling of rent", z) << zone << u"rent"_s << QDate() << QDate() << QString()
                                                            << QList<qint64>{1, 2};
            QTest::addRow("%s: text in a supplier", z) << zone << u"All"_s << QDate() << QDate() << u"LAL"_s
                                                       << QList<qint64>{2};
            QTest::addRow("%s: text in a product", z) << zone << u"All"_s << QDate() << QDate() << u"tea"_s
                                                      << QList<qint64>{3};
            // Untrimmed: " bank" is found after a space in the notes, " shop" not at a title's start.
            QTest::addRow("%s: leading space", z) << zone << u"All"_s << QDate() << QDate() << u" bank"_s
                                                  << QList<qint64>{4};
            QTest::addRow("%s: leading space at the start", z) << zone << u"All"_s << QDate() << QDate()
                                                               << u" shop"_s << QList<qint64>{};
            // A category missing from the list of choices counts as "All" and does not empty the
            // page; categoryList() checks the step behind this.
            QTest::addRow("%s: a category no expense has", z) << zone << u"Nothing like it"_s << QDate() << QDate()
                                                              << QString() << QList<qint64>{1, 2, 3, 4, 5};
        }
    }
    void filters() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, category);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, search);
        QFETCH(QList<qint64>, shown);
        // Set before the filter runs, so that any use of the machine's local time would move the
        // days and change the ids.
        setMachineZone(zone);
        ExpenseFilter f;
        f.category = category;
        // An invalid date in a row means no bound. The filter's field is then left unset, which is
        // different from holding an invalid day.
        if (start.isValid())
            f.startDay = start;
        if (end.isValid())
            f.endDay = end;
        f.search = search;
        QCOMPARE(idsOf(f.shown(expenses())), shown);
    }

    // Totals follow the store only; today is 6 Mar in India.
    void totals_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<qint64>("store");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("today");
        for (const QByteArray& zone : kZones) {
            const char* z = zone.constData();
            const QDateTime sixth(QDate(2025, 3, 6), QTime(9, 30), Qt::UTC);
            // 18:45 UTC on the 6th is already the 7th in India.
            const QDateTime seventh(QDate(2025, 3, 6), QTime(18, 45), Qt::UTC);
            // 0 stands for all stores here. The total is 1000 + 250 + 500 + 75.5 + 40 = 1865.5;
            // the 6th holds expenses 2 and 3, 250 + 500 = 750. Expense 5 has no time, so it counts
            // in the total but not in a day.
            QTest::addRow("%s: all stores on the 6th", z) << zone << sixth << qint64(0) << 1865.5 << 750.0;
            // Store 12 has expenses 1, 2 and 5: 1000 + 250 + 40 = 1290, of which 250 falls on the
            // 6th.
            QTest::addRow("%s: store 12 on the 6th", z) << zone << sixth << qint64(12) << 1290.0 << 250.0;
            // Store 13 has 500 + 75.5 = 575.5. With the clock at 00:15 on the 7th in India,
            // today's part is expense 4 alone, though the UTC date is still the 6th.
            QTest::addRow("%s: store 13 on the 7th", z) << zone << seventh << qint64(13) << 575.5 << 75.5;
        }
    }
    void totals() {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, now);
        QFETCH(qint64, store);
        QFETCH(double, total);
        QFETCH(double, today);
        setMachineZone(zone);
        // Replaces the time set by init(). todayInAppZone() below works from this clock, so it has
        // to be set before the day's total is taken.
        AppClock::setNow(now);
        ExpenseFilter f;
        if (store)
            f.store = store;
        // This category and this search would hide every expense if they were applied. The sums
        // still come out in full, which shows that scope() looks at the store and leaves the other
        // filters to shown().
        f.category = u"Rent"_s;
        f.search = u"nothing matches this"_s;
        const std::vector<Expense> scope = f.scope(expenses());
        QCOMPARE(ExpenseFilter::total(scope), total);
        QCOMPARE(ExpenseFilter::totalOn(scope, AppDateUtils::todayInAppZone()), today);
    }

    void categoryList() {
        // The choices are "All", a set of built-in names and the types found in the expenses.
        // Electricity, for one, is in no record here. Spellings that differ in case stay separate
        // entries, and the order is by character code, so "rent" and "stock" come after "Travel".
        QCOMPARE(ExpenseFilter::categoriesOf(expenses()),
                 (QStringList{u"All"_s, u"Electricity"_s, u"Maintenance"_s, u"Marketing"_s, u"Rent"_s, u"Salary"_s,
                              u"Supplies"_s, u"Transport"_s, u"Travel"_s, u"rent"_s, u"stock"_s}));
        // A choice the store's list lacks shows all, and applies again once the list has it.
        ExpenseFilter f;
        // Travel is no built-in name; it comes from expense 4, which belongs to store 13. With
        // store 12 chosen the list lacks it and the effective choice is "All". The stored category
        // is not overwritten, so Travel is back as soon as the store is reset.
        f.category = u"Travel"_s;
        f.store = 12;
        QCOMPARE(f.effectiveCategory(ExpenseFilter::categoriesOf(f.scope(expenses()))), u"All"_s);
        f.store.reset();
        QCOMPARE(f.effectiveCategory(ExpenseFilter::categoriesOf(f.scope(expenses()))), u"Travel"_s);
        // Unlike the category filter, this test minds the case: "stock" on expense 3 is a restock,
        // while an expense with just the type "Stock" is an ordinary one.
        QVERIFY(ExpenseFilter::isRestock(expenses().at(2)));
        Expense capital;
        capital.expenseType = u"Stock"_s;
        QVERIFY(!ExpenseFilter::isRestock(capital));
    }

    void pageFiguresAndFilters() {
        // New York is far enough behind India that a time shown in the machine's zone would fail
        // below: expense 1 would read 09:30 AM where 08:00 PM is expected.
        setMachineZone("America/New_York");
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Table);
        // The cards show whole rupees, so 1865.5 is rounded up to 1,866 while the sums underneath
        // keep their paise.
        QCOMPARE(page->summaryCards()->value(u"total"_s), u"₹1,866"_s);
        QCOMPARE(page->summaryCards()->value(u"today"_s), u"₹750"_s);
        QCOMPARE(page->model()->filteredCount(), 5);
        const RecordColumns& rows = page->model()->source();
        // Finds a column by its header, so the checks do not depend on column positions. It gives
        // -1 for a header that is not there.
        const auto column = [&rows](const QString& header) {
            for (int c = 0; c < rows.columnCount(); ++c)
                if (rows.header(c) == header)
                    return c;
            return -1;
        };
        // 14:30 UTC plus 5 h 30 min is 20:00 on the same day in India.
        QCOMPARE(rows.text(0, column(u"DATE"_s)), u"04 Mar 2025, 08:00 PM"_s);
        // The last expense has no created_at, and a dash stands in for the missing time. The same
        // dash marks empty notes in the next check.
        QCOMPARE(rows.text(4, column(u"DATE"_s)), u"—"_s);
        QCOMPARE(rows.text(1, column(u"NOTES"_s)), u"—"_s);
        // The amount is stored as a positive 1000; the minus sign is added for display because the
        // money went out.
        QCOMPARE(rows.text(0, column(u"AMOUNT"_s)), u"-₹1,000"_s);
        // Leaves expenses 2, 3 and 5, the last because it has no time. The steps that follow build
        // on this state, so their order matters.
        page->setDays(QDate(2025, 3, 5), QDate(2025, 3, 6));
        test::step();
        QCOMPARE(page->model()->filteredCount(), 3);
        QVERIFY(test::findByName(page.get(), u"expensesClearDates"_s)->isVisible());
        QCOMPARE(page->startField()->text(), u"03/05/2025"_s);
        // findText() minds the case by default, so this picks the entry "Rent" and not "rent". Of
        // the three expenses in the range, 2 is the one that matches, since the filter itself
        // ignores case.
        page->categoryBox()->setCurrentIndex(page->categoryBox()->findText(u"Rent"_s));
        test::step();
        QCOMPARE(page->model()->filteredCount(), 1);
        // The totals ignore these filters.
        QCOMPARE(page->summaryCards()->value(u"total"_s), u"₹1,866"_s);
        // Clearing the days leaves the category as it was, so the count goes to the two rent
        // expenses and not back to five.
        QVERIFY(test::click(test::findByName(page.get(), u"expensesClearDates"_s)));
        test::step();
        QCOMPARE(page->model()->filteredCount(), 2);
        QCOMPARE(page->startField()->text(), u"mm/dd/yyyy"_s);
        // Added to the Rent category still in force: of expenses 1 and 2, "Back room" contains the
        // text, whatever its case.
        page->searchField()->setText(u"ROOM"_s);
        test::step();
        QCOMPARE(page->model()->filteredCount(), 1);
        // After days, category, clearing and search there is still just the first read: filtering
        // works on the list already loaded and sends nothing.
        QCOMPARE(fx.fake->requestsTo("/api/expenses").size(), 1);
    }

    // Tab leaves a day field whether it is blank or holds a day (a blank one used to keep it for ever).
    void tabLeavesTheDayFields_data() {
        QTest::addColumn<bool>("withDays");
        QTest::newRow("blank") << false;
        QTest::newRow("days chosen") << true;
    }
    void tabLeavesTheDayFields() {
        QFETCH(bool, withDays);
        auto page = makePage();
        QVERIFY(page);
        if (withDays)
            page->setDays(QDate(2025, 3, 5), QDate(2025, 3, 6));
        test::step();
        QWidget* from = test::findByName(page.get(), u"expensesStartDay"_s);
        QWidget* to = test::findByName(page.get(), u"expensesEndDay"_s);
        // Focus may arrive a moment after it is asked for, so the test waits for it; a key sent
        // too early would go to another widget.
        from->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return from->hasFocus(); }));
        // Sent to whatever holds the focus, as a real key press would be, and not to the field by
        // name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        test::step();
        QCOMPARE(QApplication::focusWidget(), to);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        test::step();
        // Which widget comes next is left open. What counts is that neither day field holds on to
        // the focus.
        QVERIFY(QApplication::focusWidget() != to && QApplication::focusWidget() != from);
        // Starts the way back from a known place, whatever the last Tab reached.
        to->setFocus(Qt::TabFocusReason);
        QVERIFY(test::waitUntil([&] { return to->hasFocus(); }));
        // Qt delivers Shift+Tab as its own key, Backtab, so Tab with a Shift modifier would not be
        // the same event.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        test::step();
        QCOMPARE(QApplication::focusWidget(), from);
    }

    void recordingChecks_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("custom");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("error");
        // The title is blank and so is the amount, yet the title is the one reported: fields are
        // checked in order and the first problem wins. In the accepted rows both the field and the
        // error are empty.
        QTest::newRow("nothing") << u""_s << u""_s << u"Rent"_s << u""_s << u"title"_s
                                 << u"Please enter an expense title"_s;
        // There are two messages for an amount. Text that does not read as a number, and numbers
        // that are not above zero, get this one; a positive number of the wrong size or form gets
        // the rule with the limits.
        QTest::newRow("grouped amount") << u"Bill"_s << u"1,000"_s << u"Rent"_s << u""_s << u"amount"_s
                                        << u"Please enter a valid amount spent"_s;
        QTest::newRow("rupee sign") << u"Bill"_s << u"₹50"_s << u"Rent"_s << u""_s << u"amount"_s
                                    << u"Please enter a valid amount spent"_s;
        QTest::newRow("negative") << u"Bill"_s << u"-5"_s << u"Rent"_s << u""_s << u"amount"_s
                                  << u"Please enter a valid amount spent"_s;
        QTest::newRow("zero") << u"Bill"_s << u"0"_s << u"Rent"_s << u""_s << u"amount"_s
                              << u"Please enter a valid amount spent"_s;
        // "Other" makes the custom name required, and a name of spaces alone counts as blank.
        QTest::newRow("blank custom") << u"Bill"_s << u"10"_s << u"Other"_s << u"   "_s << u"custom"_s
                                      << u"Please enter a custom expense category"_s;
        QTest::newRow("a paisa") << u"Bill"_s << u"0.01"_s << u"Rent"_s << u""_s << QString() << QString();
        const QString rule = u"Amount Spent (₹): 0.01 to 9,999,999,999.99, digits only, at most 2 decimals."_s;
        QTest::newRow("twenty digits") << u"Bill"_s << u"12345678901234567890"_s << u"Rent"_s << u""_s << u"amount"_s
                                       << rule;
        // Too large for a double, whose limit is near 1.8e308. It has to get the rule on limits
        // and not be taken as text that is no number.
        QTest::newRow("past a double") << u"Bill"_s << u"1e309"_s << u"Rent"_s << u""_s << u"amount"_s << rule;
        // 1e3 is 1000 and well inside the range; it is refused for its form, since digits are the
        // one accepted way to write an amount.
        QTest::newRow("exponent") << u"Bill"_s << u"1e3"_s << u"Rent"_s << u""_s << u"amount"_s << rule;
        QTest::newRow("three decimals") << u"Bill"_s << u"10.005"_s << u"Rent"_s << u""_s << u"amount"_s << rule;
        // Exactly 0.01 above the largest amount, so together with the row after it this pins the
        // upper limit from both sides.
        QTest::newRow("a paisa past the largest") << u"Bill"_s << u"10000000000.00"_s << u"Rent"_s << u""_s
                                                  << u"amount"_s << rule;
        QTest::newRow("the largest") << u"Bill"_s << u"9999999999.99"_s << u"Rent"_s << u""_s << QString() << QString();
        // Spaces around a value are no error in any of the three typed fields;
        // recordingSendsAndReloads() checks that they are also gone from what is sent.
        QTest::newRow("spaces around") << u" Bill "_s << u" 10 "_s << u"Other"_s << u" Pest control "_s
                                       << QString() << QString();
    }
    void recordingChecks() {
        QFETCH(QString, title);
        QFETCH(QString, amount);
        QFETCH(QString, category);
        QFETCH(QString, custom);
        QFETCH(QString, field);
        QFETCH(QString, error);
        // Called without a dialog, so the rules can be tried on plain strings. No result means the
        // input is accepted, which is turned into empty strings to fit the table's columns.
        const auto found = AddExpenseDialog::firstError(title, amount, category, custom);
        QCOMPARE(found ? found->first : QString(), field);
        QCOMPARE(found ? found->second : QString(), error);
    }

    void recordingSendsAndReloads_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("deduct");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QByteArray>("body");
        // The body is compared byte for byte, so the order of the keys, the nulls and the way
        // numbers are written all count. A field added to the request has to be added to each of
        // these rows.
        QTest::newRow("built-in, from the counter")
            << u"Electricity"_s << true << u" 1200.5 "_s
            << QByteArray(R"({"business_id":12,"title":"Power bill","amount":1200.5,"expense_type":"Electricity","product_id":null,"quantity_added":0,"notes":null,"supplier_id":null,"deduct_from_cash":true})");
        QTest::newRow("custom, not from the counter")
            << u"Other"_s << false << u" 1200.5 "_s
            << QByteArray(R"({"business_id":12,"title":"Power bill","amount":1200.5,"expense_type":"Pest control","product_id":null,"quantity_added":0,"notes":null,"supplier_id":null,"deduct_from_cash":false})");
        // Twelve digits have to survive the trip through a number and back: no exponent, no
        // rounding to 10000000000.
        QTest::newRow("the largest amount")
            << u"Rent"_s << false << u"9999999999.99"_s
            << QByteArray(R"({"business_id":12,"title":"Power bill","amount":9999999999.99,"expense_type":"Rent","product_id":null,"quantity_added":0,"notes":null,"supplier_id":null,"deduct_from_cash":false})");
        QTest::newRow("a paisa")
            << u"Rent"_s << false << u"0.01"_s
            << QByteArray(R"({"business_id":12,"title":"Power bill","amount":0.01,"expense_type":"Rent","product_id":null,"quantity_added":0,"notes":null,"supplier_id":null,"deduct_from_cash":false})");
    }
    void recordingSendsAndReloads() {
        QFETCH(QString, category);
        QFETCH(bool, deduct);
        QFETCH(QString, amount);
        QFETCH(QByteArray, body);
        // Registered before the dialog is used. Reads and recordings share the path and differ by
        // method, so requestsTo() counts both together.
        fx.fake->on("POST", "/api/expenses", 201, R"({"id":9})");
        auto page = makePage();
        QVERIFY(page);
        AddExpenseDialog* dialog = openRecording(page.get());
        QVERIFY(dialog);
        dialog->titleField()->setText(u"  Power bill "_s);
        // Chosen before the custom name is typed. The name is filled in for every row, but it
        // replaces the type just for "Other": the Electricity row still sends "Electricity".
        dialog->categoryField()->setCurrentIndex(dialog->categoryField()->findText(category));
        test::step();
        dialog->customField()->setText(u" Pest control "_s);
        dialog->amountField()->setText(amount);
        // Notes made of spaces are sent as null, not as an empty or blank string.
        dialog->notesField()->setPlainText(u"   "_s);
        dialog->deductBox()->setChecked(deduct);
        test::step();
        QVERIFY(test::click(dialog->primaryButton()));
        // Request 0 is the page's first read and request 1 the recording. The test asks for at
        // least two because the reload may already have arrived by the time it looks.
        QVERIFY(test::waitUntil([&] { return fx.fake->requestsTo("/api/expenses").size() >= 2; }));
        test::step();
        QCOMPARE(fx.fake->requestsTo("/api/expenses").at(1).method, QByteArray("POST"));
        QCOMPARE(fx.fake->requestsTo("/api/expenses").at(1).body, body);
        // The third request is the reload after a successful recording, which brings the new
        // expense into the list.
        QVERIFY(test::waitUntil([&] { return fx.fake->requestsTo("/api/expenses").size() == 3; }));
        QLabel* notice = Notices::current(page.get());
        QVERIFY(notice);
        QCOMPARE(notice->text(), u"Expense logged successfully!"_s);
    }

    // An amount the field does not take is named under it and nothing is sent.
    void refusedAmountSendsNothing_data() {
        QTest::addColumn<QString>("amount");
        QTest::newRow("twenty digits") << u"12345678901234567890"_s;
        QTest::newRow("past a double") << u"1e309"_s;
    }
    void refusedAmountSendsNothing() {
        QFETCH(QString, amount);
        // One row runs in the dark theme, so the two rows together give a screenshot of the error
        // in each theme without a second table.
        const bool dark = QTest::currentDataTag() == "past a double"_L1;
        test::applyTheme(dark);
        // The service would accept a recording, so a request sent by mistake would succeed and
        // show up in the count below.
        fx.fake->on("POST", "/api/expenses", 201, R"({"id":9})");
        auto page = makePage();
        QVERIFY(page);
        AddExpenseDialog* dialog = openRecording(page.get());
        QVERIFY(dialog);
        dialog->titleField()->setText(u"Power bill"_s);
        dialog->amountField()->setText(amount);
        QVERIFY(test::click(dialog->primaryButton()));
        test::step();
        QCOMPARE(dialog->fieldError(u"amount"_s),
                 u"Amount Spent (₹): 0.01 to 9,999,999,999.99, digits only, at most 2 decimals."_s);
        QVERIFY(dialog->isVisible());
        // The refused text stays as typed, so the user can correct it and need not start again.
        QCOMPARE(dialog->amountField()->text(), amount);
        QCOMPARE(fx.fake->requestsTo("/api/expenses").size(), 1); // the page's first read only
        test::saveScreenshot(dialog, dark ? u"expense_amount_refused_dark"_s : u"expense_amount_refused"_s);
    }

    void failedRecordingKeepsTheDialog() {
        fx.fake->on("POST", "/api/expenses", 500, R"({"error":"down"})");
        auto page = makePage();
        QVERIFY(page);
        AddExpenseDialog* dialog = openRecording(page.get());
        QVERIFY(dialog);
        dialog->titleField()->setText(u"Power bill"_s);
        dialog->amountField()->setText(u"10"_s);
        QVERIFY(test::click(dialog->primaryButton()));
        // The dialog learns of the failure when the answer arrives, so the test waits for the
        // message; a check right after the click could come too soon.
        QVERIFY(test::waitUntil([&] { return !dialog->formError().isEmpty(); }));
        QCOMPARE(dialog->formError(), u"Failed to save expense. Please try again."_s);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->titleField()->text(), u"Power bill"_s);
        // The first read and the failed recording. There is no third request: the list is not
        // reloaded when nothing was saved, and the recording is not tried again by itself.
        QCOMPARE(fx.fake->requestsTo("/api/expenses").size(), 2);
    }

    // Cards name the kind ("NORMAL" / "STOCK", not the raw type), give the expense type, the
    // restocked product, the supplier and the notes, and open the details with "View Details".
    void cards_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<QStringList>("absent");
        // The absent texts are looked for anywhere in the details, so a label shown with an empty
        // value would fail the row too.
        QTest::newRow("general with notes") << qint64(1) << u"NORMAL"_s
            << QStringList{u"Expense Type: General / Normal Shop Expense"_s, u"Notes: March"_s}
            << QStringList{u"Restocked Product"_s, u"Supplier"_s, u"CATEGORY"_s};
        QTest::newRow("general with supplier") << qint64(2) << u"NORMAL"_s
            << QStringList{u"Supplier: Lal Estates"_s} << QStringList{u"Notes"_s};
        // The +12 is the quantity_added of expense 3, set behind the product's name.
        QTest::newRow("restock") << qint64(3) << u"STOCK"_s
            << QStringList{u"Expense Type: Stock Restocking"_s, u"Restocked Product: Tea (+12)"_s}
            << QStringList{u"Supplier"_s, u"Notes"_s};
    }
    void cards() {
        QFETCH(qint64, id);
        QFETCH(QString, badge);
        QFETCH(QStringList, details);
        QFETCH(QStringList, absent);
        // 720 is below the 768 limit, so the page shows cards.
        auto page = makePage(720);
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Cards);
        // Looked up by id, so the test does not depend on the order of the cards.
        const int row = test::rowWithId<Expense>(page->model(), id);
        QVERIFY(row >= 0);
        const RecordCardDelegate::Texts t = RecordCardDelegate::textsOf(page->model()->index(row, 0));
        QCOMPARE(t.badge, badge);
        for (const QString& d : details)
            QVERIFY2(t.details.contains(d), qPrintable(t.details));
        for (const QString& a : absent)
            QVERIFY2(!t.details.contains(a), qPrintable(t.details));
        QCOMPARE(t.actions.size(), 1);
        QCOMPARE(t.actions.at(0).label, u"View Details"_s);
        // Goes through the model with the key the card itself offers. The page has to answer by
        // opening the dialog and reporting it through dialogOpened, which fills the list awaited
        // next.
        page->model()->triggerAction(row, t.actions.at(0).key);
        QVERIFY(test::waitUntil([&] { return !opened.isEmpty() && opened.last()->isVisible(); }));
        QCOMPARE(opened.last()->objectName(), u"expenseDetailDialog"_s);
    }

    // The "#" column counts the shown list from 1, across filters.
    void rowNumbers() {
        auto page = makePage(1300);
        QVERIFY(page);
        RecordTableModel* m = page->model();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), u"#"_s);
        QStringList numbers, shown;
        for (int r = 0; r < m->rowCount(); ++r)
            numbers << m->index(r, 0).data().toString();
        QCOMPARE(numbers, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
        // The model also has columns that the view may hide; skipping those gives the headers a
        // user sees, in the model's order.
        for (int c = 0; c < m->columnCount(); ++c)
            if (!page->tableView()->isColumnHidden(c))
                shown << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(shown, (QStringList{u"#"_s, u"DATE"_s, u"TITLE"_s, u"CATEGORY"_s, u"NOTES"_s, u"AMOUNT"_s, u"VIEW"_s}));
        // The table's date: the day with the time under it; "—" alone without a time.
        const CellLines first = tableDateLines(m->record<Expense>(0));
        QCOMPARE(first.first, u"04 Mar 2025"_s);
        QCOMPARE(first.second, u"08:00 PM"_s);
        const CellLines none = tableDateLines(m->record<Expense>(4));
        QCOMPARE(none.first, u"—"_s);
        QCOMPARE(none.second, QString());
        QVERIFY(qobject_cast<TwoLineCellDelegate*>(page->tableView()->itemDelegate()));
        // "rent" keeps 1 and 2 (Rent and rent), numbered 1 and 2 again.
        page->setCategory(u"rent"_s);
        test::step();
        numbers.clear();
        // Column 0 is the number and column 2 the title. Joining the two shows that the numbers
        // start again from 1 for the filtered list and still stand beside the right expenses.
        for (int r = 0; r < m->rowCount(); ++r)
            numbers << m->index(r, 0).data().toString() + u":"_s + m->index(r, 2).data().toString();
        QCOMPARE(numbers, (QStringList{u"1:Shop rent"_s, u"2:Back room"_s}));
        QCOMPARE(m->index(0, m->columnCount() - 1).data().toString(), u"View"_s);
    }

    // The whole answer stands in the list, numbered through, with no paging bar to step.
    void everyExpenseWithoutPaging() {
        QStringList rows;
        // arg() fills both places marked %1, so expense 7 gets the id 7 and the title "Expense 7".
        // These records have neither a store nor a time, and the page lists them all the same.
        for (int i = 1; i <= 45; ++i)
            rows << uR"({"id":%1,"title":"Expense %1","amount":10,"expense_type":"Rent"})"_s.arg(i);
        const QByteArray many = (u"["_s + rows.join(u","_s) + u"]"_s).toUtf8();
        // Takes the place of the five expenses registered by init(), and so has to come before the
        // page is made.
        fx.fake->on("GET", "/api/expenses", 200, many);
        auto page = makePage(1300);
        QVERIFY(page);
        RecordTableModel* m = page->model();
        QCOMPARE(m->rowCount(), 45);
        // Rows count from 0 and numbers from 1, so row 44 is number 45.
        QCOMPARE(m->index(44, 0).data().toString(), u"45"_s);
        QCOMPARE(m->index(44, 2).data().toString(), u"Expense 45"_s);
        QVERIFY(!page->paginationBar()->isVisible());
    }

    // Below a 768 window the header and the filter bar go compact and the expenses show as cards;
    // from 768 the table.
    void narrowHeaderAndFilters_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("narrow");
        // 767 and 768 stand on the two sides of the limit, so a comparison that is off by one
        // fails here.
        QTest::newRow("720") << 720 << true;
        QTest::newRow("767") << 767 << true;
        QTest::newRow("768") << 768 << false;
        QTest::newRow("1024") << 1024 << false;
    }
    void narrowHeaderAndFilters() {
        QFETCH(int, width);
        QFETCH(bool, narrow);
        auto page = makePage(width);
        QVERIFY(page);
        QCOMPARE(page->bodyState(), narrow ? ListPage::BodyState::Cards : ListPage::BodyState::Table);
        QCOMPARE(page->primaryButton()->text(), narrow ? u"Add"_s : u"Add New Expense"_s);
        const QStringList texts = test::visibleTexts(page.get());
        QVERIFY(texts.contains(narrow ? u"Log shop expenses or restock inventory"_s
                                      : u"Log shop expenses or restock inventory with automated stock calculation"_s));
        QCOMPARE(page->categoryBox()->isVisible(), !narrow);
        // With no day chosen, the field shows what it is for: "From" where space is short, the
        // date pattern otherwise.
        QCOMPARE(page->startField()->text(), narrow ? u"From"_s : u"mm/dd/yyyy"_s);
        page->setDays(QDate(2025, 3, 4), QDate(2025, 3, 6));
        test::step();
        // The two forms order the date differently. 4 March is day first, "04/03", in the narrow
        // bar and month first, "03/04/2025", in the wide one.
        QCOMPARE(page->startField()->text(), narrow ? u"04/03"_s : u"03/04/2025"_s);
        // Days are set in both layouts at this point, so it is the width that decides whether the
        // button shows.
        QCOMPARE(test::findByName(page.get(), u"expensesClearDates"_s)->isVisible(), !narrow);
    }

    // A short window (1024 x 700 less the sidebar and the top bar) scrolls the page.
    void shortWindowScrolls() {
        // Made here and not with makePage(), which fixes the height at 900; this test needs a
        // window too low for the page.
        auto page = std::make_unique<ExpensesScreen>(ExpensesScreen::Services{app->auth, app->repo()});
        QVERIFY(test::showAndSettle(page.get(), 784, 560, [&] { return page->hasLoaded(); }));
        // Gives a description of what is wrong, or an empty text when the page scrolls as it
        // should, so a failure prints its own cause.
        const QString problem = test::shortWindowProblem(page.get(), 560, u"listPageScroll"_s);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void accessibleAndScreenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        // Three widths in two themes make six rows; 720 shows the cards and the other two the
        // table.
        for (const int w : {720, 1024, 1440})
            for (const bool dark : {false, true})
                QTest::newRow(qPrintable(u"%1 %2"_s.arg(dark ? u"dark"_s : u"light"_s).arg(w))) << dark << w;
    }
    void accessibleAndScreenshots() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        // Set before the page is built, so that it is styled in this theme from the start;
        // cleanup() goes back to the light one.
        test::applyTheme(dark);
        auto page = makePage(width);
        QVERIFY(page);
        QCOMPARE(page->bodyState(), width >= 768 ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        QCOMPARE(page->model()->filteredCount(), 5);
        // Each visible control needs a name for a screen reader. Nodes that are not widgets and
        // roles that are not controls are passed over.
        for (const test::AccessibleNode& n : test::accessibleTree(page.get()))
            if (auto* w = qobject_cast<QWidget*>(n.object); w && w->isVisible() && test::isAccessibleControl(n.role))
                QVERIFY2(!n.name.isEmpty(), w->metaObject()->className());
        QStringList stops;
        for (QWidget* w : test::tabStops(page.get()))
            stops << w->accessibleName();
        // Checks that these can be reached with Tab, not the order they come in. The category box
        // is asked for from 768 on, since it is hidden below that.
        QStringList wanted{u"Refresh"_s, u"Search expenses"_s, u"From day"_s, u"To day"_s};
        wanted << (width < 768 ? u"Add"_s : u"Add New Expense"_s);
        if (width >= 768)
            wanted << u"Category"_s;
        for (const QString& name : wanted)
            QVERIFY2(stops.contains(name), qPrintable(name + u" not in "_s + stops.join(u", "_s)));
        if (width >= 768) {
            const QStringList cut = test::cutHeaders(page->tableView());
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u" | "_s)));
        }
        const QStringList clipped = test::clippedTexts(page.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u" | "_s)));
        // The row's name becomes part of the picture's file name: "dark 1024" gives
        // "expenses_dark_1024", so no row overwrites another's picture.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        QVERIFY(!test::saveScreenshot(page.get(), u"expenses_"_s + tag).isEmpty());
        // Row 2 is the tea restock, expense 3, which has a product but neither a supplier nor
        // notes. The dialog should therefore show three items.
        page->showExpenseDetail(page->model()->record<Expense>(2));
        QVERIFY(test::waitUntil([&] { return !opened.isEmpty() && opened.last()->isVisible(); }));
        QStringList details;
        // Hidden items are skipped, as the dialog may hold some that do not apply to this expense.
        for (const ExpandableDetailItem* item : opened.last()->findChildren<ExpandableDetailItem*>())
            if (item->isVisible())
                details << item->value();
        // 18:29:59 UTC is 23:59:59 in India, the last second of the 6th, so a wrong zone would
        // change the time and could change the day.
        QCOMPARE(details, (QStringList{u"-₹500"_s, u"06 Mar 2025, 11:59 PM"_s, u"Tea (+12)"_s}));
        QVERIFY(!test::saveScreenshot(opened.last(), u"expenses_detail_"_s + tag).isEmpty());
    }
};

// Supplies main() with an application object and runs the private slots as tests. The class with
// Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included below it.
QTEST_MAIN(TestExpenses)
#include "tst_expenses.moc"
