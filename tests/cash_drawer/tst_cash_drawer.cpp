// The cash drawer page against the fake service: its figures, banner and history, cash in and
// out with their checks, shift closing with the live difference, and the Z-report on screen and
// as a printed A4 document.

#include "accessible_tree.h"
#include "page_helpers.h"
#include "painted_texts.h"
#include "pdf_text.h"
#include "shop_fixture.h"
#include "test_records.h"
#include "test_theme.h"
#include "text_fit.h"
#include "widget_helpers.h"

#include "models/cashier_shift.h"
#include "utils/app_clock.h"
#include "views/cash_drawer/cash_adjust_dialog.h"
#include "views/cash_drawer/cash_drawer_screen.h"
#include "views/cash_drawer/close_shift_dialog.h"
#include "views/cash_drawer/z_report_dialog.h"
#include "views/cash_drawer/z_report_document.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/look/notices.h"
#include "views/common/tables/record_delegates.h"
#include "views/common/tables/record_table_model.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

// Lets a tone travel through the data tables, whose cells are stored as QVariant. It has to stand
// outside any namespace and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(ZReportDocument::Tone)

namespace {

// Balance 1234.5, no open shift; two movements; two closed shifts.
const QByteArray kDrawer = R"({"current_balance":1234.5,"today_cash_in":500,"today_cash_out":120.25,
 "transactions":[
  {"id":1,"type":"cash_in","amount":500,"balance_after":1354.75,"source":"manual","notes":"Opening float",
   "reference_number":"R-1","user_name":"Asha","created_at":"2025-03-03T04:30:00Z"},
  {"id":2,"type":"cash_out","amount":120.25,"balance_after":1234.5,"source":"purchase_order",
   "reference_number":"PO-7","user_id":5,"created_at":"2025-03-03T06:00:00Z"}],
 "recent_shifts":[
  {"id":42,"status":"closed","expected_cash":1500,"actual_cash":1487.6,"cash_difference":-12.4,
   "total_sales":2400,"closed_by_name":"","closed_at":"2025-03-03T15:35:00Z"},
  {"id":41,"status":"closed","expected_cash":900,"cash_difference":3,"total_sales":900}]})";

// An open shift whose expected cash, 1500, differs from the drawer's balance, 2000. A dialog or
// banner that shows 1500 has therefore taken it from the shift.
const QByteArray kActive = R"({"current_balance":2000,"today_cash_in":0,"today_cash_out":0,"transactions":[],
 "recent_shifts":[],"active_shift":{"id":7,"status":"open","expected_cash":1500,"total_sales":3210.4,
 "total_returns":99.5,"total_expenses":300,"cash_sales":1000}})";

// Shift 42 also appears in kDrawer, there with a difference of -12.4 and here with -19.5. The two
// values tell which answer a report was filled from.
const QByteArray kClosedAnswer = R"({"shift":{"id":42,"status":"closed","expected_cash":1500,"actual_cash":1480.5,
 "cash_difference":-19.5,"total_sales":3210.4,"closed_by_name":"Admin","closed_at":"2025-03-03T15:35:00Z"}})";

} // namespace

// The tests drive a real page against the fake service. They steer it through drawerBody, which is
// the next answer to a read of the drawer, and follow its dialogs through opened.
class TestCashDrawer : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Its providers talk to the fake service's address, so it is built after fx.setUp() and
    // released before fx.tearDown().
    std::unique_ptr<test::AppProviders> app;
    // Read again at each request, so a test can change it between two loads without setting up a
    // new route. For the first load it has to be set before makePage().
    QByteArray drawerBody;
    // Entries are kept after a dialog has gone and merely turn null. The size thus counts the
    // dialogs ever opened in the test, and a null last entry means that the dialog was deleted.
    QList<QPointer<QDialog>> opened;

    // Returns null when the page does not finish its first load. Callers check that themselves,
    // because QVERIFY ends just the function it stands in and cannot be used in one that returns a
    // value. The default width is above 900, where the ledger is a table and not a list of cards.
    std::unique_ptr<CashDrawerScreen> makePage(int width = 1300) {
        auto page = std::make_unique<CashDrawerScreen>(CashDrawerScreen::Services{app->auth, app->repo()});
        // Connected before the page is shown, so no dialog can open unnoticed.
        connect(page.get(), &CashDrawerScreen::dialogOpened, this, [this](QDialog* d) { opened << d; });
        if (!test::showAndSettle(page.get(), width, 900, [&] { return page->hasLoaded() && !page->isLoading(); }))
            return nullptr;
        return page;
    }
    // Waits for the newest dialog to be visible and returns null if it has gone or is of another
    // type. It does not wait for a particular type: where one dialog follows another, wait for the
    // new one first, or the old one is found and the cast gives null.
    template <typename D> D* lastDialog() {
        test::waitUntil([this] { return !opened.isEmpty() && opened.last() && opened.last()->isVisible(); });
        return opened.isEmpty() ? nullptr : qobject_cast<D*>(opened.last().data());
    }
    // Counts the reads of the drawer itself. Adjustments and shift closings go to longer paths and
    // are not included, so a rise of one means one reload.
    int drawerReads() const { return int(fx.fake->requestsTo("/api/cash-drawer").size()); }
private Q_SLOTS:
    void init() {
        // A fixed time keeps the page independent of the day the tests run on. The expected texts
        // are 5:30 ahead of UTC: 04:30Z appears as 10:00 AM.
        AppClock::setNow(QDateTime(QDate(2025, 3, 3), QTime(16, 0), Qt::UTC));
        fx.setUp();
        opened.clear();
        drawerBody = kDrawer;
        // The answer is built when a request comes in and not here, which is what lets a later
        // change of drawerBody take effect.
        fx.fake->route("GET", "/api/cash-drawer",
                       [this](const test::RecordedRequest&) { return test::ScriptedResponse{200, drawerBody}; });
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
    }
    void cleanup() {
        // Dialogs still open are deleted before the providers they may be using. One that has
        // already gone is null in the list, and deleting null does nothing.
        for (const QPointer<QDialog>& d : std::as_const(opened))
            delete d.data();
        app.reset();
        fx.tearDown();
        // Clock and theme are shared by the whole test program, so both are put back for the next
        // test.
        AppClock::reset();
        test::applyTheme(false);
    }

    // Without an open shift the banner stands for the counter: its balance as the expected cash.
    void figuresBannerAndHistory() {
        auto page = makePage();
        QVERIFY(page);
        // The cards show two decimals and the sign of the movement, while the banner below rounds
        // to whole rupees: the same 1234.5 is ₹1234.50 here and ₹1235 there.
        QCOMPARE(page->summaryCards()->value(u"balance"_s), u"₹1234.50"_s);
        QCOMPARE(page->summaryCards()->value(u"in"_s), u"+₹500.00"_s);
        QCOMPARE(page->summaryCards()->value(u"out"_s), u"-₹120.25"_s);
        QVERIFY(page->shiftBanner()->isVisible());
        QCOMPARE(page->bannerLine(), u"Sales: ₹0  •  Returns: ₹0  •  Expenses: ₹0  •  Expected Cash: ₹1235"_s);
        // An id of 0 marks the banner's figures as belonging to no shift of the service.
        QCOMPARE(page->bannerShift().id, 0);
        // The ledger, in the service's order.
        const RecordColumns& ledger = page->model()->source();
        QCOMPARE(ledger.recordCount(), 2);
        QCOMPARE(ledger.text(0, 1), u"CASH IN"_s);
        QCOMPARE(ledger.text(0, 3), u"Opening float"_s);
        QCOMPARE(ledger.text(0, 4), u"Asha"_s);
        QCOMPARE(ledger.text(0, 5), u"+₹500.00"_s);
        // 06:00Z plus 5:30.
        QCOMPARE(ledger.text(1, 0), u"03 Mar 2025, 11:30 AM"_s);
        // In the table the source loses its underscore. The narrow cards, tested further down,
        // keep it.
        QCOMPARE(ledger.text(1, 2), u"PURCHASE ORDER"_s);
        // This movement has no notes, so its reference number takes their place.
        QCOMPARE(ledger.text(1, 3), u"PO-7"_s);
        // With no user name in the record, the cell is made from user_id.
        QCOMPARE(ledger.text(1, 4), u"User #5"_s);
        QCOMPARE(ledger.text(1, 5), u"-₹120.25"_s);
        QCOMPARE(ledger.tone(1, 5), CellTone::Danger);
        // The history tab shows the last answer at once, without a request.
        const int reads = drawerReads();
        // Changing tabs swaps the ledger for the history of closed shifts, which came with the
        // same answer.
        page->setTab(1);
        test::step();
        QCOMPARE(drawerReads(), reads);
        QVERIFY(page->historyTable()->isVisible());
        QVERIFY(!page->body()->isVisible());
        const RecordColumns& history = page->historyModel()->source();
        QCOMPARE(history.text(0, 0), u"#42"_s);
        // The record's closed_by_name is blank, and the history falls back to "Admin". 15:35Z
        // becomes 09:05 PM.
        QCOMPARE(history.text(0, 1), u"Admin · 03 Mar, 09:05 PM"_s);
        QCOMPARE(history.text(0, 4), u"₹1488"_s);
        // -12.4 is rounded to -12, with the minus after the currency sign; a surplus, as in the
        // next row, has its plus in front.
        QCOMPARE(history.text(0, 5), u"₹-12"_s);
        QCOMPARE(history.tone(0, 5), CellTone::Danger);
        // Shift 41 has neither a closing time nor a counted amount. Both show a dash, so a missing
        // count cannot be mistaken for a count of ₹0.
        QCOMPARE(history.text(1, 1), u"Admin · -"_s);
        QCOMPARE(history.text(1, 4), u"-"_s);
        QCOMPARE(history.text(1, 5), u"+₹3"_s);
        page->setTab(0);
        test::step();
        QVERIFY(page->body()->isVisible());
    }

    void filterAndSearchAreSent() {
        auto page = makePage();
        QVERIFY(page);
        // Forgets the first load, so the counts below start from zero.
        fx.fake->clearRequests();
        QVERIFY(test::click(page->pills().at(2)));
        // Waiting for the load to end as well keeps the search from starting while the filter's
        // request is still running.
        QVERIFY(test::waitUntil([&] { return drawerReads() == 1 && !page->isLoading(); }));
        // The blanks around the text are typed on purpose: the query below carries PO-7 without
        // them. Return is what starts the search.
        page->searchField()->setText(u" PO-7 "_s);
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        QVERIFY(test::waitUntil([&] { return drawerReads() == 2 && !page->isLoading(); }));
        const auto reads = fx.fake->requestsTo("/api/cash-drawer");
        QCOMPARE(reads.at(0).query(), QByteArray("business_id=12&type=cash_out"));
        // The search is added to the filter already chosen and does not replace it.
        QCOMPARE(reads.at(1).query(), QByteArray("business_id=12&type=cash_out&search=PO-7"));
    }

    // A late answer to an older filter never replaces the newer one's figures.
    void lateAnswerIsDropped() {
        auto page = makePage();
        QVERIFY(page);
        // The late answer differs visibly from the right one: it would bring a balance of 2000 and
        // shift 7.
        test::ScriptedResponse held{200, kActive};
        held.hold = true;
        // Replaces the route from init() and chooses by the query, so the cash-in request hangs
        // while the cash-out request is answered at once.
        fx.fake->route("GET", "/api/cash-drawer", [&](const test::RecordedRequest& r) {
            return r.query().contains("cash_in") ? held : test::ScriptedResponse{200, kDrawer};
        });
        // Cash in is asked for first and stays unanswered; cash out is asked for second and
        // finishes first.
        QVERIFY(test::click(page->pills().at(1)));
        test::step();
        QVERIFY(test::click(page->pills().at(2)));
        QVERIFY(test::waitUntil([&] { return !page->isLoading(); }));
        QVERIFY(fx.fake->releaseHeld());
        // Nothing announces that an answer was ignored, so the test gives it a fixed time to
        // arrive before looking at the figures.
        QTest::qWait(150);
        test::step();
        QCOMPARE(page->summaryCards()->value(u"balance"_s), u"₹1234.50"_s);
        QCOMPARE(page->bannerShift().id, 0);
    }

    void failedLoadSaysSo() {
        fx.fake->route("GET", "/api/cash-drawer",
                       [](const test::RecordedRequest&) { return test::ScriptedResponse{500, "{}"}; });
        // Made by hand, as makePage() waits for a finished load and this test waits for the error
        // state.
        auto page = std::make_unique<CashDrawerScreen>(CashDrawerScreen::Services{app->auth, app->repo()});
        page->resize(1300, 900);
        page->show();
        QVERIFY(test::waitUntil([&] { return page->bodyState() == ListPage::BodyState::Error; }));
        test::step();
        QCOMPARE(page->errorText(), u"Exception: Failed to load cash drawer (500)"_s);
        QVERIFY(!page->shiftBanner()->isVisible());
        // The cards stay in place and show zero, while the banner is hidden, as there is no answer
        // to fill it from.
        QCOMPARE(page->summaryCards()->value(u"balance"_s), u"₹0.00"_s);
    }

    void adjustmentChecks_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("error");
        // There are two refusals. This one is for text that gives no finite number above zero; the
        // rule further down is for text that does look like a number but breaks the limits or the
        // notation.
        const QString invalid = u"Please enter a valid amount > 0"_s;
        QTest::newRow("zero") << u"cash_in"_s << u"0"_s << 100.0 << invalid;
        QTest::newRow("negative") << u"cash_in"_s << u"-10"_s << 100.0 << invalid;
        QTest::newRow("letters") << u"cash_in"_s << u"abc"_s << 100.0 << invalid;
        QTest::newRow("empty") << u"cash_out"_s << u""_s << 100.0 << invalid;
        // A grouped number is refused rather than read as 1000 or cut to 1.
        QTest::newRow("grouped") << u"cash_in"_s << u"1,000"_s << 100.0 << invalid;
        QTest::newRow("infinite") << u"cash_in"_s << u"inf"_s << 100.0 << invalid;
        const QString rule = u"Amount (₹): 0.01 to 9,999,999,999.99, digits only, at most 2 decimals."_s;
        QTest::newRow("twenty digits") << u"cash_in"_s << u"12345678901234567890"_s << 100.0 << rule;
        // Too large for a double, yet it gets the rule's message, while a typed "inf" gets the
        // other one.
        QTest::newRow("past a double") << u"cash_in"_s << u"1e309"_s << 100.0 << rule;
        // It would be 1000, well within the limits. The notation alone is refused.
        QTest::newRow("exponent") << u"cash_in"_s << u"1e3"_s << 100.0 << rule;
        // One paisa more than 9999999999.99, the largest amount accepted two rows below.
        QTest::newRow("a paisa past the largest") << u"cash_in"_s << u"10000000000.00"_s << 0.0 << rule;
        QTest::newRow("three decimals") << u"cash_in"_s << u"10.005"_s << 0.0 << rule;
        QTest::newRow("the largest") << u"cash_in"_s << u"9999999999.99"_s << 0.0 << QString();
        QTest::newRow("half") << u"cash_in"_s << u"0.5"_s << 0.0 << QString();
        QTest::newRow("blanks around") << u"cash_in"_s << u"  250 "_s << 0.0 << QString();
        // The balance limits withdrawals and not deposits: 5000 may go into a drawer that holds
        // 100.
        QTest::newRow("cash in above balance") << u"cash_in"_s << u"5000"_s << 100.0 << QString();
        // The drawer may be emptied completely. One paisa more, in the next row, is refused with
        // the balance in the message.
        QTest::newRow("cash out of all of it") << u"cash_out"_s << u"1234.50"_s << 1234.5 << QString();
        QTest::newRow("cash out above balance") << u"cash_out"_s << u"1234.51"_s << 1234.5
                                                << u"Cannot withdraw more than the drawer's balance of ₹1234.50"_s;
        QTest::newRow("cash out of an empty drawer") << u"cash_out"_s << u"1"_s << 0.0
                                                     << u"Cannot withdraw more than the drawer's balance of ₹0.00"_s;
    }
    void adjustmentChecks() {
        QFETCH(QString, type);
        QFETCH(QString, amount);
        QFETCH(double, balance);
        QFETCH(QString, error);
        // The check takes text, type and balance and returns an empty text for an accepted amount,
        // so it runs without a page or a dialog.
        QCOMPARE(CashAdjustDialog::amountError(type, amount, balance), error);
    }

    void adjustmentIsSentAndReloads_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QByteArray>("body");
        // Notes of nothing but blanks are sent as null, not as an empty text.
        QTest::newRow("cash in, blank notes") << u"cashDrawerCashIn"_s << u"0.5"_s << u"   "_s
                                              << QByteArray(R"({"business_id":12,"type":"cash_in","amount":0.5,"notes":null})");
        // Amount and notes both lose their outer blanks, and the whole number 250 is written as
        // 250.0.
        QTest::newRow("cash out with notes") << u"cashDrawerCashOut"_s << u"  250 "_s << u" Bank deposit "_s
                                             << QByteArray(R"({"business_id":12,"type":"cash_out","amount":250.0,"notes":"Bank deposit"})");
        // The largest accepted amount must reach the service with both decimals and without an
        // exponent.
        QTest::newRow("cash in of the largest amount") << u"cashDrawerCashIn"_s << u"9999999999.99"_s << QString()
                                                       << QByteArray(R"({"business_id":12,"type":"cash_in","amount":9999999999.99,"notes":null})");
    }
    void adjustmentIsSentAndReloads() {
        QFETCH(QString, button);
        QFETCH(QString, amount);
        QFETCH(QString, notes);
        QFETCH(QByteArray, body);
        fx.fake->on("POST", "/api/cash-drawer/adjust", 201, R"({"success":true})");
        auto page = makePage();
        QVERIFY(page);
        // The page has already read the drawer, so reloads are counted from here.
        const int reads = drawerReads();
        QVERIFY(test::click(test::findByName(page.get(), button)));
        auto* dialog = lastDialog<CashAdjustDialog>();
        QVERIFY(dialog);
        dialog->amountField()->setText(amount);
        dialog->notesField()->setPlainText(notes);
        QVERIFY(test::click(dialog->primaryButton()));
        // Sending the adjustment starts one new read of the drawer. Its end shows that the answer
        // was accepted and the page is up to date again.
        QVERIFY(test::waitUntil([&] { return drawerReads() == reads + 1 && !page->isLoading(); }));
        test::step();
        const auto posts = fx.fake->requestsTo("/api/cash-drawer/adjust");
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.at(0).body, body);
        // The entry in opened has turned null: after success the dialog has closed and been
        // deleted.
        QVERIFY(!opened.last());
    }

    void refusedAdjustmentKeepsTheDialog() {
        fx.fake->on("POST", "/api/cash-drawer/adjust", 400, R"({"error":"Drawer is locked"})");
        auto page = makePage();
        QVERIFY(page);
        const int reads = drawerReads();
        QVERIFY(test::click(page->cashOutButton()));
        auto* dialog = lastDialog<CashAdjustDialog>();
        QVERIFY(dialog);
        dialog->amountField()->setText(u"100"_s);
        QVERIFY(test::click(dialog->primaryButton()));
        // Not saving is also true of a dialog that has sent nothing, so the message is waited for
        // too.
        QVERIFY(test::waitUntil([&] { return !dialog->isSaving() && !dialog->formError().isEmpty(); }));
        test::step();
        // The words come from the error field of the service's answer and not from its status, and
        // they appear on the page as well as in the dialog.
        QCOMPARE(test::noticeOn(page.get()), u"Error: Exception: Drawer is locked"_s);
        QVERIFY(dialog->isVisible());
        // What was typed stays, so the user can try again without entering it a second time.
        QCOMPARE(dialog->amountField()->text(), u"100"_s);
        QCOMPARE(drawerReads(), reads);
        // Cancel sends nothing more and does not reload.
        QVERIFY(test::click(dialog->cancelButton()));
        test::step();
        QCOMPARE(fx.fake->requestsTo("/api/cash-drawer/adjust").size(), 1);
        QCOMPARE(drawerReads(), reads);
    }

    void liveDifference_data() {
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("counted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<ZReportDocument::Tone>("tone");
        using T = ZReportDocument::Tone;
        // 1480.50 - 1500 = -19.50; the text names the size of the gap and the direction in words.
        QTest::newRow("short") << 1500.0 << u"1480.5"_s << u"Short by ₹19.50"_s << T::Danger;
        // The gap is 0.004, less than half a paisa, and is treated as no difference.
        QTest::newRow("within a paisa") << 1500.004 << u"1500"_s << u"Balanced (₹0.00)"_s << T::Success;
        // The form takes two decimals at most: a third is no count it would send.
        QTest::newRow("three decimals") << 1500.0 << u"1500.004"_s << QString() << T::Normal;
        QTest::newRow("over") << 1500.0 << u"1510"_s << u"Over by +₹10.00"_s << T::Info;
        // An empty field is not a count of zero, which would read as short by the whole 1500.
        QTest::newRow("nothing typed") << 1500.0 << u""_s << QString() << T::Normal;
        QTest::newRow("blanks only") << 1500.0 << u"   "_s << QString() << T::Normal;
        // The smallest gap that counts. Here "0" is typed and is a real count.
        QTest::newRow("a paisa short") << 0.01 << u"0"_s << u"Short by ₹0.01"_s << T::Danger;
        // A count the form refuses shows no difference: an overflowed figure would be no count.
        QTest::newRow("twenty digits") << 1500.0 << u"12345678901234567890"_s << QString() << T::Normal;
        QTest::newRow("past a double") << 1500.0 << u"1e309"_s << QString() << T::Normal;
    }
    void liveDifference() {
        QFETCH(double, expected);
        QFETCH(QString, counted);
        QFETCH(QString, text);
        QFETCH(ZReportDocument::Tone, tone);
        // Works on the typed text and the expected cash alone, so no dialog is needed.
        const CloseShiftDialog::Difference d = CloseShiftDialog::differenceOf(counted, expected);
        QCOMPARE(d.text, text);
        QCOMPARE(d.tone, tone);
    }

    // What a closing sends, by switch, count, check box and notes; or the check that stops it.
    void closingIsSent_data() {
        QTest::addColumn<bool>("matches");
        QTest::addColumn<QString>("counted");
        QTest::addColumn<bool>("adjust");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        const QString invalid = u"Please enter a valid counted cash amount"_s;
        // With the switch on, the expected 1500 is sent as the count. The box is ticked, but
        // adjust_drawer goes out as false, as there is no difference to adjust.
        QTest::newRow("matches, box on") << true << u""_s << true << u""_s
                                         << QByteArray(R"({"business_id":12,"actual_cash":1500.0,"notes":null,"adjust_drawer":false})")
                                         << QString();
        QTest::newRow("counted, adjusted") << false << u"1400"_s << true << u"  short day  "_s
                                           << QByteArray(R"({"business_id":12,"actual_cash":1400.0,"notes":"short day","adjust_drawer":true})")
                                           << QString();
        // Zero is a valid count, since a drawer can be empty, whereas an adjustment of zero is
        // refused.
        QTest::newRow("counted zero, not adjusted") << false << u"0"_s << false << u"   "_s
                                                    << QByteArray(R"({"business_id":12,"actual_cash":0.0,"notes":null,"adjust_drawer":false})")
                                                    << QString();
        // A negative, empty or unreadable count gets this message; one that is out of range or
        // badly written gets the rule below. An empty body column means that nothing may be sent.
        QTest::newRow("negative") << false << u"-5"_s << true << u""_s << QByteArray() << invalid;
        QTest::newRow("emptied") << false << u""_s << true << u""_s << QByteArray() << invalid;
        QTest::newRow("letters") << false << u"abc"_s << true << u""_s << QByteArray() << invalid;
        const QString rule = u"Actual Counted Cash in Drawer (₹): 0 to 9,999,999,999.99, digits only, at most 2 decimals."_s;
        QTest::newRow("twenty digits") << false << u"12345678901234567890"_s << true << u""_s << QByteArray() << rule;
        QTest::newRow("past a double") << false << u"1e309"_s << true << u""_s << QByteArray() << rule;
        QTest::newRow("the largest") << false << u"9999999999.99"_s << false << u""_s
                                     << QByteArray(R"({"business_id":12,"actual_cash":9999999999.99,"notes":null,"adjust_drawer":false})")
                                     << QString();
    }
    void closingIsSent() {
        QFETCH(bool, matches);
        QFETCH(QString, counted);
        QFETCH(bool, adjust);
        QFETCH(QString, notes);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        fx.fake->on("POST", "/api/cash-drawer/shifts/close", 200, kClosedAnswer);
        // Set before the page is made, so that its first load already finds the open shift.
        drawerBody = kActive;
        auto page = makePage();
        QVERIFY(page);
        QVERIFY(test::click(test::findByName(page.get(), u"cashDrawerCloseRegister"_s)));
        auto* dialog = lastDialog<CloseShiftDialog>();
        QVERIFY(dialog);
        // The expected cash is filled in even while the field is hidden, so turning the switch off
        // starts from 1500.00 and not from an empty field.
        QCOMPARE(dialog->countedField()->text(), u"1500.00"_s);
        QVERIFY(!dialog->countedField()->isVisible());
        // In the row where the cash matches, the field stays hidden and its counted column is not
        // used.
        if (!matches) {
            dialog->matchesSwitch()->click();
            test::step();
            QVERIFY(dialog->countedField()->isVisible());
            dialog->countedField()->setText(counted);
        }
        dialog->adjustBox()->setChecked(adjust);
        dialog->notesField()->setPlainText(notes);
        QVERIFY(test::click(dialog->primaryButton()));
        test::step();
        // A refused count is told at the field itself. The dialog stays open and no request has
        // left, so the row ends here.
        if (!error.isEmpty()) {
            QCOMPARE(dialog->fieldError(u"counted"_s), error);
            QVERIFY(dialog->isVisible());
            QCOMPARE(fx.fake->requestsTo("/api/cash-drawer/shifts/close").size(), 0);
            return;
        }
        // The body can be read once the request has arrived, and at(0) needs it to be there.
        QVERIFY(test::waitUntil([&] { return fx.fake->requestsTo("/api/cash-drawer/shifts/close").size() == 1; }));
        QCOMPARE(fx.fake->requestsTo("/api/cash-drawer/shifts/close").at(0).body, body);
    }

    void switchingBackResetsTheCount() {
        drawerBody = kActive;
        auto page = makePage();
        QVERIFY(page);
        QVERIFY(test::click(test::findByName(page.get(), u"cashDrawerCloseRegister"_s)));
        auto* dialog = lastDialog<CloseShiftDialog>();
        QVERIFY(dialog);
        // The first click turns the switch off and opens the count; 1400 against 1500 is short by
        // 100.
        dialog->matchesSwitch()->click();
        dialog->countedField()->setText(u"1400"_s);
        QCOMPARE(dialog->differenceLabel()->text(), u"Short by ₹100.00"_s);
        // On and off again. The 1400 is discarded on the way and the expected amount is back in
        // the field, so an abandoned count cannot return unnoticed.
        dialog->matchesSwitch()->click();
        dialog->matchesSwitch()->click();
        QCOMPARE(dialog->countedField()->text(), u"1500.00"_s);
        QCOMPARE(dialog->differenceLabel()->text(), u"Balanced (₹0.00)"_s);
        dialog->countedField()->clear();
        // Clearing the field removes the difference instead of reporting a shortage of 1500.
        QCOMPARE(dialog->differenceLabel()->text(), QString());
    }

    // Close, then the page reloads, then the closed shift's Z-report opens.
    void closeThenReloadThenZReport() {
        fx.fake->on("POST", "/api/cash-drawer/shifts/close", 201, kClosedAnswer);
        drawerBody = kActive;
        auto page = makePage();
        QVERIFY(page);
        // Whole rupees again: 3210.4 gives 3210, and 99.5 gives 100. The expected cash is now the
        // shift's 1500 and not the balance of 2000.
        QCOMPARE(page->bannerLine(),
                 u"Sales: ₹3210  •  Returns: ₹100  •  Expenses: ₹300  •  Expected Cash: ₹1500"_s);
        // From here the record holds just what the closing causes, which the trail below compares
        // in full.
        fx.fake->clearRequests();
        QVERIFY(test::click(test::findByName(page.get(), u"cashDrawerCloseRegister"_s)));
        auto* close = lastDialog<CloseShiftDialog>();
        QVERIFY(close);
        // The switch is read as what it says, its hint as its description.
        auto* matches = test::findByName<QCheckBox>(close, u"closeShiftMatches"_s);
        // Asks for what a screen reader would be given, as the visible label alone does not prove
        // it.
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(matches);
        QCOMPARE(node->text(QAccessible::Name), u"Cash Matches Expected (₹1500.00)"_s);
        QCOMPARE(node->text(QAccessible::Description), u"Toggle off if counted cash is different"_s);
        matches->setChecked(false);
        QCOMPARE(node->text(QAccessible::Description), u"Enter actual counted cash below to adjust"_s);
        // Back to matching, so the closing takes the expected amount as its count.
        matches->setChecked(true);
        // Changed before the click that closes the shift. The reload then brings a different
        // balance and no open shift, which tells fresh figures from the old ones.
        drawerBody = kDrawer;
        QVERIFY(test::click(close->primaryButton()));
        // The closing dialog stays the newest one until the report opens. Calling lastDialog() at
        // once could find it and return null for the wrong type.
        QVERIFY(test::waitUntil([&] { return qobject_cast<ZReportDialog*>(opened.last().data()); }));
        auto* report = lastDialog<ZReportDialog>();
        QVERIFY(report);
        QStringList trail;
        for (const test::RecordedRequest& r : fx.fake->requests())
            trail << QString::fromLatin1(r.method + ' ' + r.path());
        // Comparing the whole list proves the order and also that the drawer is read just once.
        QCOMPARE(trail, (QStringList{u"POST /api/cash-drawer/shifts/close"_s, u"GET /api/cash-drawer"_s}));
        // The page shows the reloaded answer before the report opens.
        QCOMPARE(page->summaryCards()->value(u"balance"_s), u"₹1234.50"_s);
        // The number alone would fit the reloaded history too, which also lists shift 42. The
        // difference of -19.50 in the next line can come from the closing's own answer alone, as
        // the history has -12.40.
        QCOMPARE(report->shift().id, 42);
        QVERIFY(report->lineTexts().contains(u"Short / Over Difference: ₹-19.50"_s));
        QVERIFY(report->lineTexts().contains(u"Closed By: Admin"_s));
    }

    // Accepted, but without the closed shift: the service may have closed it, so the drawer is
    // read again and the dialog keeps the count and says so, rather than reporting an error.
    void unreadableClosingKeepsTheDialog() {
        // A successful status whose body has no shift in it.
        fx.fake->on("POST", "/api/cash-drawer/shifts/close", 200, R"({"ok":true})");
        drawerBody = kActive;
        auto page = makePage();
        QVERIFY(page);
        const int reads = drawerReads();
        QVERIFY(test::click(test::findByName(page.get(), u"cashDrawerCloseRegister"_s)));
        auto* dialog = lastDialog<CloseShiftDialog>();
        QVERIFY(dialog);
        QVERIFY(test::click(dialog->primaryButton()));
        // The message marks the end of the attempt; the dialog is also not saving before it
        // starts.
        QVERIFY(test::waitUntil([&] { return !dialog->isSaving() && !dialog->formError().isEmpty(); }));
        test::step();
        QCOMPARE(dialog->formError(), u"The change may have gone through; this is the current state."_s);
        // The message stands in the dialog alone. A notice on the page would present the closing
        // as failed.
        QVERIFY(test::noticeOn(page.get()).isEmpty());
        QVERIFY(dialog->isVisible());
        // One reload, so the page behind the dialog shows what the service now holds.
        QCOMPARE(drawerReads(), reads + 1);
        // The closing dialog is still the only one opened: without a closed shift there is no
        // report to show.
        QCOMPARE(opened.size(), 1);
    }

    void zReportOnScreen_data() {
        QTest::addColumn<QByteArray>("shift");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        // An open shift has no closing time, no counted cash and no difference, so those lines are
        // absent. Returns and expenses are missing from the record and appear as zero.
        QTest::newRow("open") << QByteArray(R"({"id":7,"status":"open","expected_cash":1500,"cash_sales":1000,
            "card_sales":200.5,"upi_sales":10,"total_sales":1210.5,"total_cash_in":50,"total_cash_out":20})")
                              << u"Live Day-End Z-Report"_s
                              << QStringList{u"SALES BREAKDOWN"_s, u"Cash Sales: ₹1000.00"_s, u"Card Sales: ₹200.50"_s,
                                             u"UPI Sales: ₹10.00"_s, u"Total Sales: ₹1210.50"_s,
                                             u"DEDUCTIONS & MOVEMENTS"_s, u"Total Returns: ₹0.00"_s,
                                             u"Total Expenses: ₹0.00"_s, u"Drawer Cash In: +₹50.00"_s,
                                             u"Drawer Cash Out: -₹20.00"_s, u"CASH RECONCILIATION"_s,
                                             u"Expected Cash: ₹1500.00"_s};
        // The difference is printed as the record gives it, +10, and not worked out from the
        // missing count, which shows as ₹0.00. The missing name appears as a dash here, where the
        // history table writes "Admin".
        QTest::newRow("closed over") << QByteArray(R"({"id":42,"status":"closed","expected_cash":1500,"cash_difference":10,
            "closed_at":"2025-03-03T15:35:00Z"})")
                                     << u"Day-End Z-Report (Closing #42)"_s
                                     << QStringList{u"Closed At: 03 Mar 2025, 09:05 PM"_s, u"Closed By: -"_s,
                                                    u"SALES BREAKDOWN"_s, u"Cash Sales: ₹0.00"_s, u"Card Sales: ₹0.00"_s,
                                                    u"UPI Sales: ₹0.00"_s, u"Total Sales: ₹0.00"_s,
                                                    u"DEDUCTIONS & MOVEMENTS"_s, u"Total Returns: ₹0.00"_s,
                                                    u"Total Expenses: ₹0.00"_s, u"Drawer Cash In: +₹0.00"_s,
                                                    u"Drawer Cash Out: -₹0.00"_s, u"CASH RECONCILIATION"_s,
                                                    u"Expected Cash: ₹1500.00"_s, u"Actual Counted Cash: ₹0.00"_s,
                                                    u"Short / Over Difference: +₹10.00"_s};
    }
    void zReportOnScreen() {
        QFETCH(QByteArray, shift);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        ZReportDialog dialog(test::recordFrom<CashierShift>(shift));
        QCOMPARE(dialog.windowTitle(), title);
        // The full list is compared, so an extra line or a changed order fails as well as a wrong
        // figure.
        QCOMPARE(dialog.lineTexts(), lines);
    }

    void differenceTones_data() {
        // The report judges a difference by the same limits as the live text of the closing
        // dialog: below a paisa it is balanced, a shortage is Danger and a surplus is Info.
        QTest::addColumn<double>("difference");
        QTest::addColumn<ZReportDocument::Tone>("tone");
        using T = ZReportDocument::Tone;
        QTest::newRow("short") << -25.5 << T::Danger;
        QTest::newRow("zero") << 0.0 << T::Success;
        QTest::newRow("below a paisa") << 0.004 << T::Success;
        QTest::newRow("over") << 10.0 << T::Info;
    }
    void differenceTones() {
        QFETCH(double, difference);
        QFETCH(ZReportDocument::Tone, tone);
        QCOMPARE(ZReportDocument::differenceTone(difference), tone);
    }

    // The printed text, read back from the PDF.
    void zReportPdf_data() {
        QTest::addColumn<QByteArray>("shift");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // On paper amounts carry INR in place of the rupee sign. The id 0 is the report of a
        // drawer without an open shift, and the parts that belong to a closed one must not be
        // printed.
        QTest::newRow("open") << QByteArray(R"({"id":0,"status":"open","expected_cash":1234.5})")
                              << QStringList{u"LIVE DAY-END Z-REPORT"_s, u"Status: OPEN"_s, u"Sales Breakdown"_s,
                                             u"Cash Sales"_s, u"INR 0.00"_s, u"Deductions & Drawer Movements"_s,
                                             u"+INR 0.00"_s, u"-INR 0.00"_s, u"Cash Reconciliation"_s,
                                             u"Expected Cash"_s, u"INR 1234.50"_s}
                              << QStringList{u"Closed:"_s, u"Actual Counted Cash"_s, u"Short / Over Difference"_s};
        // Here the status is closed, so the number is in the title and the closing line joins the
        // time and the name.
        QTest::newRow("closed short") << QByteArray(R"({"id":42,"status":"closed","expected_cash":1500,"actual_cash":1474.5,
            "cash_difference":-25.5,"total_sales":3210.4,"closed_by_name":"Admin","closed_at":"2025-03-03T15:35:00Z"})")
                                      << QStringList{u"DAY-END Z-REPORT (CLOSING #42)"_s, u"Status: CLOSED"_s,
                                                     u"Closed: 03 Mar 2025, 09:05 PM (Admin)"_s, u"INR 3210.40"_s,
                                                     u"Actual Counted Cash"_s, u"INR 1474.50"_s,
                                                     u"Short / Over Difference"_s, u"INR -25.50"_s}
                                      << QStringList{u"LIVE"_s};
        // The status is compared exactly, and just the lower-case "open" makes a live report. The
        // status line still prints OPEN, while the title and the dashes for time and name are
        // those of a closing.
        QTest::newRow("capital OPEN is closed") << QByteArray(R"({"id":9,"status":"OPEN","expected_cash":10})")
                                                << QStringList{u"DAY-END Z-REPORT (CLOSING #9)"_s, u"Status: OPEN"_s,
                                                               u"Closed: - (-)"_s, u"INR 0.00"_s}
                                                << QStringList{u"LIVE"_s};
    }
    void zReportPdf() {
        QFETCH(QByteArray, shift);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // The built PDF is parsed back to text, so the check covers what ends up in the document
        // and not just the values handed to it.
        const QString text = test::readPdf(ZReportDocument::build(test::recordFrom<CashierShift>(shift))).all();
        for (const QString& p : present)
            QVERIFY2(text.contains(p), qPrintable(p + u" not in: "_s + text));
        for (const QString& a : absent)
            QVERIFY2(!text.contains(a), qPrintable(a + u" in: "_s + text));
    }

    void printingAndItsFailure() {
        auto page = makePage();
        QVERIFY(page);
        QVERIFY(test::click(test::findByName(page.get(), u"cashDrawerLiveZReport"_s)));
        auto* report = lastDialog<ZReportDialog>();
        QVERIFY(report);
        QCOMPARE(report->windowTitle(), u"Live Day-End Z-Report"_s);
        // No shift is open in kDrawer, so the live report takes the drawer's balance of 1234.5 as
        // the expected cash.
        QVERIFY(report->lineTexts().contains(u"Expected Cash: ₹1234.50"_s));
        QVERIFY(test::click(report->printButton()));
        // Waits for the end of the printing as well as for the job, so that the second click finds
        // the button ready again.
        QVERIFY(test::waitUntil([&] { return fx.platform->pdfPrinting->jobs.size() == 1 && !report->isPrinting(); }));
        QCOMPARE(fx.platform->pdfPrinting->jobs.at(0).jobName, u"Document"_s);
        QVERIFY(test::readPdf(fx.platform->pdfPrinting->jobs.at(0).pdf).all().contains(u"LIVE DAY-END Z-REPORT"_s));
        // A failing print service is told in red; the dialog stays and can print again.
        fx.platform->pdfPrinting->dialogFailure = u"printer offline"_s;
        QVERIFY(test::click(report->printButton()));
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(report).isEmpty(); }));
        QCOMPARE(test::noticeOn(report), u"Error printing Z-report: Exception: printer offline"_s);
        QVERIFY(report->isVisible());
        // The failed attempt must not leave the report in its printing state, with the button
        // disabled.
        QVERIFY(report->printButton()->isEnabled());
    }

    void historyRowOpensItsReport() {
        auto page = makePage();
        QVERIFY(page);
        page->setTab(1);
        test::step();
        // Row 1 is the second closed shift, number 41. The action is triggered through the model,
        // without a click on the cell.
        page->historyModel()->triggerAction(1, u"zreport"_s);
        auto* report = lastDialog<ZReportDialog>();
        QVERIFY(report);
        QCOMPARE(report->windowTitle(), u"Day-End Z-Report (Closing #41)"_s);
    }

    void leavingDuringALoad() {
        // The answer is held so that it arrives after the page has been destroyed.
        test::ScriptedResponse held{200, kDrawer};
        held.hold = true;
        fx.fake->route("GET", "/api/cash-drawer", [&](const test::RecordedRequest&) { return held; });
        auto page = std::make_unique<CashDrawerScreen>(CashDrawerScreen::Services{app->auth, app->repo()});
        page->show();
        // The request has to reach the service first, or there would be nothing to hold back.
        QVERIFY(test::waitUntil([&] { return drawerReads() == 1; }));
        page.reset();
        test::step();
        // The answer now comes in with no page to receive it. Getting through the wait below
        // without a crash is the result tested here.
        QVERIFY(fx.fake->releaseHeld());
        QTest::qWait(100);
        test::step();
    }

    // A window too short for the page: the figure cards and the banner keep the height their
    // texts and buttons need, and the page scrolls instead.
    void shortWindowScrolls_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("columns");
        // The two sizes reach both arrangements of the figure cards, and both are too low for the
        // whole page.
        QTest::newRow("784x640, cards stacked") << 784 << 640 << 1;
        QTest::newRow("1200x600, cards side by side") << 1200 << 600 << 3;
    }
    void shortWindowScrolls() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, columns);
        // Built here and not by makePage(), which sets the height to 900.
        auto page = std::make_unique<CashDrawerScreen>(CashDrawerScreen::Services{app->auth, app->repo()});
        QVERIFY(test::showAndSettle(page.get(), width, height, [&] { return page->hasLoaded() && !page->isLoading(); }));
        QCOMPARE(page->summaryCards()->columnCount(), columns);
        for (const QString& key : {u"balance"_s, u"in"_s, u"out"_s}) {
            QLabel* value = page->summaryCards()->valueLabel(key);
            QVERIFY(value);
            // The size hint is what the text needs, so a lower label would be cut.
            QVERIFY2(value->height() >= value->sizeHint().height(), qPrintable(key));
            auto* card = value->parentWidget();
            QVERIFY2(card->height() >= card->minimumSizeHint().height(), qPrintable(key));
        }
        QWidget* banner = page->shiftBanner();
        QVERIFY(banner->isVisible());
        // When the banner's contents wrap, its height depends on its width. The plain size hint
        // knows nothing of the actual width and is used only when no such dependence exists.
        const int wanted = banner->hasHeightForWidth() ? banner->heightForWidth(banner->width())
                                                       : banner->sizeHint().height();
        QVERIFY2(banner->height() >= wanted, qPrintable(u"%1 < %2"_s.arg(banner->height()).arg(wanted)));
        for (const QString& name : {u"cashDrawerLiveZReport"_s, u"cashDrawerCloseRegister"_s}) {
            QWidget* button = test::findByName(page.get(), name);
            QVERIFY(button);
            QVERIFY2(button->height() >= button->sizeHint().height(), qPrintable(name));
            QVERIFY(banner->rect().contains(button->geometry()));
        }
        // The ledger too keeps a usable height and is not squeezed to make room for the cards and
        // the banner.
        QVERIFY(page->body()->height() >= 300);
        QVERIFY(page->pageScroll());
        // A maximum above zero means that part of the page lies outside the window and can be
        // scrolled to.
        QVERIFY(page->pageScroll()->verticalScrollBar()->maximum() > 0);
        const QStringList clipped = test::clippedTexts(page.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u" | "_s)));
        test::saveScreenshot(page.get(), u"cash_drawer_short_%1x%2"_s.arg(width).arg(height));
    }

    // Below a 900 window each movement is a card: its signed amount, the source as written
    // (underscores kept) with the note or reference, the balance after as its badge, and the
    // date, user and reference lines. Every text it paints is whole or ends in "…", inside the
    // card, none over another.
    void narrowLedgerCards_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        QTest::newRow("720 light") << 720 << false;
        QTest::newRow("720 dark") << 720 << true;
        // The last width with cards; from 900 on the ledger is a table.
        QTest::newRow("899 light") << 899 << false;
    }
    void narrowLedgerCards() {
        QFETCH(int, width);
        QFETCH(bool, dark);
        test::applyTheme(dark);
        // A third movement with a long note and no reference.
        drawerBody = QByteArray(kDrawer).replace(R"("user_id":5,"created_at":"2025-03-03T06:00:00Z"}])",
                           R"("user_id":5,"created_at":"2025-03-03T06:00:00Z"},
  {"id":3,"type":"cash_in","amount":75,"balance_after":1309.5,"source":"bill_payment",
   "notes":"Float handed over by the morning shift for the evening counter and the change tray",
   "user_name":"Meenakshi Sundaram","created_at":"2025-03-03T09:15:00Z"}])");
        auto page = makePage(width);
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Cards);
        QCOMPARE(page->model()->rowCount(), 3);
        // Each entry lists title, subtitle, badge and details. The note is preferred to the
        // reference in the subtitle, and the third movement, which has no reference, has no "Ref"
        // part instead of an empty one.
        const QList<QStringList> expected{
            {u"+₹500.00"_s, u"MANUAL • Opening float"_s, u"Bal: ₹1354.75"_s,
             u"Date: 03 Mar 2025, 10:00 AM  ·  User: Asha  ·  Ref: R-1"_s},
            {u"-₹120.25"_s, u"PURCHASE_ORDER • PO-7"_s, u"Bal: ₹1234.50"_s,
             u"Date: 03 Mar 2025, 11:30 AM  ·  User: User #5  ·  Ref: PO-7"_s},
            {u"+₹75.00"_s,
             u"BILL_PAYMENT • Float handed over by the morning shift for the evening counter and the change tray"_s,
             u"Bal: ₹1309.50"_s, u"Date: 03 Mar 2025, 02:45 PM  ·  User: Meenakshi Sundaram"_s}};
        QListView* cards = page->cardList();
        for (int r = 0; r < 3; ++r) {
            const QModelIndex index = page->model()->index(r, 0);
            const RecordCardDelegate::Texts t = RecordCardDelegate::textsOf(index);
            QCOMPARE((QStringList{t.title, t.subtitle, t.badge, t.details}), expected.at(r));
            // The signed amount is already the title, so the card's separate place for an amount
            // stays empty.
            QCOMPARE(t.amount, QString());
            // A card has to be in view before its painted texts can be collected.
            cards->scrollTo(index);
            test::step();
            QStringList painted;
            for (const test::PaintedText& p : test::paintedTexts(cards, index))
                painted << p.text;
            // The amount and the badge are never shortened.
            QVERIFY2(painted.contains(expected.at(r).at(0)) && painted.contains(expected.at(r).at(2)),
                     qPrintable(painted.join(u" | "_s)));
            // Each detail stands on its own line: its label with ": ", then its value.
            QStringList whole = expected.at(r);
            QStringList joined;
            // The label keeps its ": " and is listed apart from the value, because the two are
            // painted as separate texts. The joined form rebuilds the line for the comparison
            // below.
            for (const auto& [label, value] : t.detailLines) {
                whole << label + u": "_s << value;
                joined << label + u": "_s + value;
            }
            // The details as one text and the details as separate lines must say the same; a field
            // added to just one of them fails here.
            QCOMPARE(joined.join(u"  ·  "_s), expected.at(r).at(3));
            // Compares what was painted with the complete texts and returns those that break the
            // card's rules, so an empty list is the good result.
            const QStringList wrong = test::cutPaintedTexts(cards, index, whole);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u" | "_s)));
        }
        const QStringList clipped = test::clippedTexts(page.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u" | "_s)));
        test::saveScreenshot(page.get(), u"cash_drawer_cards_%1_%2"_s.arg(width).arg(dark ? u"dark"_s : u"light"_s));
    }

    void accessibleAndScreenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        // Three widths in two themes make six rows, with names such as "dark 720".
        for (const int w : {720, 1024, 1440})
            for (const bool dark : {false, true})
                QTest::newRow(qPrintable(u"%1 %2"_s.arg(dark ? u"dark"_s : u"light"_s).arg(w))) << dark << w;
    }
    void accessibleAndScreenshots() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        test::applyTheme(dark);
        auto page = makePage(width);
        QVERIFY(page);
        // Of the three widths, 720 gives cards and the other two the table.
        QCOMPARE(page->bodyState(), width >= 900 ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        QCOMPARE(page->summaryCards()->columnCount(), width >= 750 ? 3 : 1);
        // Walks the page as assistive technology sees it. Each visible control needs a name, and
        // the message gives the class of one that has none.
        for (const test::AccessibleNode& n : test::accessibleTree(page.get()))
            if (auto* w = qobject_cast<QWidget*>(n.object); w && w->isVisible() && test::isAccessibleControl(n.role))
                QVERIFY2(!n.name.isEmpty(), n.object->metaObject()->className());
        QStringList stops;
        // Collects the names of the controls that Tab reaches, so a button left out of the
        // keyboard path is missing from this list even if it is visible and named.
        for (QWidget* w : test::tabStops(page.get()))
            stops << w->accessibleName();
        for (const QString& name : {u"Refresh"_s, u"Cash Out"_s, u"Cash In"_s, u"Live Z-Report"_s,
                                    u"Close Register & Z-Report"_s, u"Drawer Ledger"_s,
                                    u"Closing History & Z-Reports"_s, u"Search cash movements"_s, u"All"_s})
            QVERIFY2(stops.contains(name), qPrintable(name + u" not in "_s + stops.join(u", "_s)));
        const QStringList clipped = test::clippedTexts(page.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u" | "_s)));
        if (width >= 900) {
            // The ledger's cells hold their texts whole (12 of padding on each side), the table
            // scrolling sideways where the page is narrower.
            QTableView* view = page->tableView();
            QFont bold = view->font();
            // The texts are measured in the heavier weight, so the width also suffices for cells
            // painted in bold.
            bold.setWeight(QFont::DemiBold);
            for (int r = 0; r < page->model()->rowCount(); ++r)
                for (int c = 0; c < page->model()->columnCount(); ++c) {
                    // Hidden columns have no width to fill, and badge cells are left out of this
                    // measurement.
                    if (view->isColumnHidden(c) || page->model()->source().kind(c) == CellKind::Badge)
                        continue;
                    const QString text = page->model()->index(r, c).data().toString();
                    const int need = QFontMetrics(bold).horizontalAdvance(text) + 24;
                    // The message names the text with the needed and the actual width, enough to
                    // see which column is too narrow.
                    QVERIFY2(need <= view->columnWidth(c),
                             qPrintable(text + u" needs "_s + QString::number(need) + u" in "_s +
                                        QString::number(view->columnWidth(c))));
                }
        }
        // A 900-high window holds the whole page at these widths: nothing to scroll.
        if (width >= 1000)
            QCOMPARE(page->pageScroll()->verticalScrollBar()->maximum(), 0);
        // The row's name becomes part of the file names, "dark 720" as dark_720, so the six rows
        // do not overwrite each other's pictures.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        QVERIFY(!test::saveScreenshot(page.get(), u"cash_drawer_ledger_"_s + tag).isEmpty());
        page->setTab(1);
        test::step();
        QVERIFY(page->historyTable()->isVisible());
        QVERIFY(!test::saveScreenshot(page.get(), u"cash_drawer_history_"_s + tag).isEmpty());
        QVERIFY(test::click(test::findByName(page.get(), u"cashDrawerCloseRegister"_s)));
        auto* close = lastDialog<CloseShiftDialog>();
        QVERIFY(close);
        close->matchesSwitch()->click();
        close->countedField()->setText(u"1200"_s);
        test::step();
        // No shift is open, so the count is held against the drawer's balance: 1200 - 1234.50 =
        // -34.50.
        QCOMPARE(close->differenceLabel()->text(), u"Short by ₹34.50"_s);
        QVERIFY(!test::saveScreenshot(close, u"cash_drawer_close_"_s + tag).isEmpty());
        close->reject();
        test::step();
        QVERIFY(test::click(test::findByName(page.get(), u"cashDrawerLiveZReport"_s)));
        auto* report = lastDialog<ZReportDialog>();
        QVERIFY(report);
        QVERIFY(!test::saveScreenshot(report, u"cash_drawer_zreport_"_s + tag).isEmpty());
    }
};

// As the class is defined in this .cpp, its moc output is included after it.
QTEST_MAIN(TestCashDrawer)
#include "tst_cash_drawer.moc"
