// The customer dialog: the list of the service's customers, filtering at once and searching after
// the debounce, choosing, and registering a new customer (refused, failing and running saves).

#include "dialogs_fixture.h"
#include "widget_helpers.h"

#include "views/common/look/notices.h"
#include "views/till/customer_select_modal.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace veskora;
using namespace veskora::dialogs_test;
using namespace Qt::StringLiterals;

namespace {

// Each test drives a real dialog over the fixture's till and repository, with the fake service
// answering its HTTP calls. init() scripts this list for the GET that opening sends; tests that
// save add a POST answer before clicking. A test then acts through widgets found by object name
// and checks three places: the rows the dialog shows, the requests the fake recorded, and the
// customer the till holds. Answers arrive through the event loop, so anything that depends on one
// is waited for, while filtering and choosing are checked at once.
const QByteArray kCustomers = R"([
 {"id":1,"business_id":12,"name":"Walk-in Customer","phone":"0000000000"},
 {"id":7,"business_id":12,"name":"Ravi Kumar","phone":"9876543210"},
 {"id":8,"business_id":12,"name":"Asha","email":"asha@example.com"},
 {"id":9,"business_id":12,"name":"","phone":null},
 {"id":10,"business_id":12,"name":"Anil Ra","phone":"91 22"}
])";

// Keeps the order and the empty names, so a comparison also proves the order of the rows and that
// customer 9, who has no name, is listed.
QStringList names(const QList<Customer>& list) {
    QStringList out;
    for (const Customer& c : list)
        out << c.name;
    return out;
}

} // namespace

// The fixture is rebuilt by init() and torn down by cleanup() around each test. Dialogs are locals
// of the tests, so they are destroyed before the till they were given goes away.
class TestCustomerSelectModal : public QObject {
    Q_OBJECT
    DialogsFixture f;

    // The debounce is cut to 60 ms so that the fixed waits in the tests are long enough to see a
    // search go out. QDialog::open() returns at once, so the caller gets the dialog while its
    // first load is still under way.
    std::unique_ptr<CustomerSelectModal> open() {
        auto dialog = std::make_unique<CustomerSelectModal>(f.pos.get(), *f.repo);
        dialog->setDebounce(std::chrono::milliseconds(60));
        dialog->open();
        return dialog;
    }

private slots:
    void initTestCase() { applyTheme(false); }
    void init() {
        f.setUp();
        // This has to be in place before open(), because opening the dialog already sends the
        // request.
        f.fake->on("GET", "/api/customers", 200, kCustomers);
    }
    void cleanup() { f.tearDown(); }

    void darkScreenshots() {
        applyTheme(true);
        {
            // The inner block destroys the dialog before the light theme is put back.
            auto dialog = open();
            // Five customers are sent and the walk-in one is left out, which makes four. Waiting
            // for them keeps the screenshot from showing an unfilled list.
            QVERIFY(test::waitUntil([&] { return dialog->shownCustomers().size() == 4; }));
            test::saveScreenshot(dialog.get(), u"customer_select_modal_dark"_s);
            dialog->setCreating(true);
            test::saveScreenshot(dialog.get(), u"customer_create_form_dark"_s);
        }
        applyTheme(false);
    }

    void helpers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("contact");
        // The phone wins although an e-mail is present, and the lower-case "ravi" gives a capital
        // "R".
        QTest::newRow("phone first") << "ravi"
                                     << "98"
                                     << "r@x"
                                     << "R"
                                     << "98";
        QTest::newRow("email without phone") << "Asha"
                                             << ""
                                             << "a@x"
                                             << "A"
                                             << "a@x";
        // An empty name falls back to the letter "C", so the avatar is never blank.
        QTest::newRow("neither, empty name") << ""
                                             << ""
                                             << ""
                                             << "C"
                                             << "No contact info";
    }
    void helpers() {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, email);
        Customer c;
        c.name = name;
        // An empty column leaves the member as a new Customer has it, so these rows test a missing
        // value and not an empty string.
        if (!phone.isEmpty())
            c.phone = phone;
        if (!email.isEmpty())
            c.email = email;
        QFETCH(QString, letter);
        QCOMPARE(CustomerSelectModal::avatarLetter(name), letter);
        QFETCH(QString, contact);
        QCOMPARE(CustomerSelectModal::contactLine(c), contact);
    }

    // Opening lists the unfiltered answer without the walk-in customer; typing filters at once
    // (untrimmed, by name or phone) and one trimmed search follows after the last keystroke.
    void listsFiltersAndSearches() {
        // A customer is already selected when the dialog opens; the list must still hold all four
        // rows in the service's order.
        f.pos->selectCustomer(Customer{.id = 7, .businessId = 12, .name = u"Ravi Kumar"_s});
        auto dialog = open();
        QVERIFY(f.fake->waitForRequests(1, 2000));
        // The opening load has no search key at all, not one with an empty value.
        QVERIFY(!f.fake->lastRequest().queryItems().hasQueryItem(u"search"_s));
        QVERIFY(test::waitUntil([&] { return dialog->shownCustomers().size() == 4; }));
        QCOMPARE(names(dialog->shownCustomers()), (QStringList{"Ravi Kumar", "Asha", "", "Anil Ra"}));
        test::saveScreenshot(dialog.get(), u"customer_select_modal_light"_s);

        auto* search = test::findByName<QLineEdit>(dialog.get(), u"customerSearchField"_s);
        search->setFocus();
        // "ra" is found in "Ravi Kumar" and "Anil Ra" whatever the case, but not in "Asha". The
        // check follows without a wait, so the filter works on the customers already loaded.
        QTest::keyClicks(search, u"ra"_s);
        QCOMPARE(names(dialog->shownCustomers()), (QStringList{"Ravi Kumar", "Anil Ra"}));
        QTest::keyClicks(search, u" "_s); // a trailing blank keeps only texts that hold it
        QCOMPARE(names(dialog->shownCustomers()), QStringList{});
        QTest::keyClick(search, Qt::Key_Backspace);
        search->setText(QString());
        // No name holds "91 "; Anil Ra is found through the phone "91 22".
        QTest::keyClicks(search, u"91 "_s);
        QCOMPARE(names(dialog->shownCustomers()), (QStringList{"Anil Ra"}));
        QVERIFY(f.fake->waitForRequests(2, 2000));
        // The wait is more than three debounce times, so a surplus search from the earlier
        // keystrokes would be recorded before the requests are counted.
        QTest::qWait(200);
        const auto sent = f.fake->requestsTo("/api/customers");
        QCOMPARE(sent.size(), 2); // the opening load and one search for the last text
        // The field holds "91 " with its blank: the local filter uses it as typed, while the
        // request carries the trimmed text.
        QCOMPARE(sent.last().queryItems().queryItemValue(u"search"_s), u"91"_s);
    }

    void choosingSelectsAndCloses() {
        auto dialog = open();
        QVERIFY(test::waitUntil([&] { return dialog->shownCustomers().size() == 4; }));
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        // The index counts shown rows from zero, without the walk-in customer: row 0 is Ravi Kumar
        // and row 1 is Asha, id 8.
        dialog->chooseRow(1);
        QCOMPARE(f.pos->selectedCustomer().id, 8);
        QCOMPARE(f.pos->customerName(), u"Asha"_s);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    }

    // A blank name sends nothing; a name alone is sent with null phone, e-mail and address, and
    // the created customer is selected after the catalogue reload; "Cancel" keeps the form.
    void createsCustomer() {
        // Id 44 is not in the customer list, so the till can only have got it from this answer.
        f.fake->on("POST", "/api/customers", 201,
                   R"({"id":44,"business_id":12,"name":"Nisha","phone":null,"email":null,"address":null})");
        auto dialog = open();
        QVERIFY(test::click(test::findByName(dialog.get(), u"createCustomerButton"_s)));
        QVERIFY(dialog->isCreating());
        QVERIFY(test::findByText(dialog.get(), u"Add New Customer"_s));
        auto* name = test::findByName<QLineEdit>(dialog.get(), u"newCustomerName"_s);
        name->setText(u"   "_s);
        QVERIFY(test::click(test::findByName(dialog.get(), u"saveCustomerButton"_s)));
        // Gives a wrongly sent POST time to reach the fake. The path is shared by loading and
        // saving, so the one request allowed below is the opening load.
        QTest::qWait(50);
        QVERIFY(f.fake->requestsTo("/api/customers").size() <= 1);
        QVERIFY(f.fake->lastRequest().method != "POST");

        name->setText(u" Nisha "_s);
        QVERIFY(test::click(test::findByName(dialog.get(), u"cancelCreateButton"_s)));
        QVERIFY(!dialog->isCreating());
        dialog->setCreating(true);
        QCOMPARE(name->text(), u" Nisha "_s);
        test::saveScreenshot(dialog.get(), u"customer_create_form_light"_s);

        // The spy must exist before the click, as it records only signals emitted after it is
        // connected.
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        QVERIFY(test::click(test::findByName(dialog.get(), u"saveCustomerButton"_s)));
        QVERIFY(finished.wait(3000));
        const auto posts = f.fake->requestsTo("/api/customers");
        QByteArray body;
        // The list mixes the GET and the POST to the same path, so the body is picked by method.
        for (const auto& r : posts)
            if (r.method == "POST")
                body = r.body;
        // The comparison is byte for byte: " Nisha " goes out trimmed, and fields left empty are
        // sent as null instead of "" or being left out.
        QCOMPARE(body,
                 QByteArray(R"({"business_id":12,"name":"Nisha","phone":null,"email":null,"address":null})"));
        QVERIFY(!f.fake->requestsTo("/api/products").isEmpty()); // the catalogue reloaded first
        QCOMPARE(f.pos->selectedCustomer().id, 44);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    }

    // The form takes a name of at most 100 characters and a phone of digits, spaces and a
    // leading "+": a pasted 500-character name keeps its first 100 and says so, letters in the
    // phone are refused, and what is saved is what the fields hold.
    void createFormLimits() {
        f.fake->on("POST", "/api/customers", 201,
                   R"({"id":45,"business_id":12,"name":"N","phone":"+91 98","email":null,"address":null})");
        auto dialog = open();
        dialog->setCreating(true);
        auto* name = test::findByName<QLineEdit>(dialog.get(), u"newCustomerName"_s);
        auto* phone = test::findByName<QLineEdit>(dialog.get(), u"newCustomerPhone"_s);
        QString longName;
        // The repeating alphabet shows which part was kept: the first 100 characters start with
        // "a", while the last 100 would start with "k", since 400 % 26 is 10.
        for (int i = 0; i < 500; ++i)
            longName += QChar(u'a' + i % 26);
        name->setFocus();
        // The text goes in through the clipboard and the paste shortcut, as a user's would, not
        // through setText().
        QGuiApplication::clipboard()->setText(longName);
        QTest::keySequence(name, QKeySequence::Paste);
        test::step();
        QCOMPARE(name->text(), longName.left(100));
        QLabel* notice = Notices::current(dialog.get());
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->text(), u"A customer name can have at most 100 characters."_s);

        phone->setFocus();
        // Only the "x" is dropped; the "8" typed after it is still accepted, which leaves "+91
        // 98".
        QTest::keyClicks(phone, u"+91 9x8"_s);
        test::step();
        QCOMPARE(phone->text(), u"+91 98"_s);
        QCOMPARE(Notices::current(dialog.get())->text(),
                 u"A phone number takes digits, spaces and a leading + only, at most 15 digits."_s);

        QSignalSpy finished(dialog.get(), &QDialog::finished);
        QVERIFY(test::click(test::findByName(dialog.get(), u"saveCustomerButton"_s)));
        QVERIFY(finished.wait(3000));
        QByteArray body;
        for (const auto& r : f.fake->requestsTo("/api/customers"))
            if (r.method == "POST")
                body = r.body;
        // The scripted answer names the customer "N", so this checks what was sent, not what came
        // back: the cut name, and the phone with its plus sign and inner blank.
        QCOMPARE(body, QByteArray(R"({"business_id":12,"name":")") + longName.left(100).toUtf8() +
                           QByteArray(R"(","phone":"+91 98","email":null,"address":null})"));
    }

    // A refused creation comes back with id 0: it is reported as not saved, nothing is selected
    // and the form stays; the save button is disabled only while the request runs.
    void refusedCreationIsNotSelected() {
        test::ScriptedResponse held;
        held.status = 500;
        held.body = R"({"error":"boom"})";
        // Holding the answer keeps the save running until releaseHeld(), so the saving state can
        // be checked without a race.
        held.hold = true;
        f.fake->on("POST", "/api/customers", held);
        auto dialog = open();
        dialog->setCreating(true);
        test::findByName<QLineEdit>(dialog.get(), u"newCustomerName"_s)->setText(u"Nisha"_s);
        test::findByName<QLineEdit>(dialog.get(), u"newCustomerPhone"_s)->setText(u" 98 "_s);
        auto* save = test::findByName<QPushButton>(dialog.get(), u"saveCustomerButton"_s);
        QVERIFY(test::click(save));
        // The request must have reached the fake first, or releaseHeld() would have nothing to
        // release.
        QVERIFY(test::waitUntil([&] { return f.fake->heldCount() == 1; }, 3000));
        QVERIFY(dialog->isSaving());
        QVERIFY(!save->isEnabled());
        f.fake->releaseHeld();
        QVERIFY(test::waitUntil([&] { return !dialog->isSaving(); }, 3000));
        QVERIFY(save->isEnabled());
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isCreating());
        // Id 1 is the walk-in customer, so the till's selection has not moved.
        QCOMPARE(f.pos->selectedCustomer().id, 1);
        QLabel* notice = Notices::current(dialog.get());
        QVERIFY(notice);
        QVERIFY(notice->text().startsWith(u"Error creating customer: "_s));
    }
};

QTEST_MAIN(TestCustomerSelectModal)
#include "tst_customer_select_modal.moc"
