// The customer suggestions under the cart's customer row: the debounced search, the matches, the
// new-customer text, choosing, closing, the focus rules and late answers.

#include "dialogs_fixture.h"
#include "widget_helpers.h"

#include "views/till/customer_suggestions_overlay.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace veskora;
using namespace veskora::dialogs_test;
using namespace Qt::StringLiterals;

namespace {

// Each widget test builds a Host, types into its fields and follows the text through the overlay:
// at once to the till's customer details, then after the debounce to the fake service as a search,
// and back as the matches shown. The fake sends this whole list whatever the search text, so
// narrowing it is the overlay's work. The pure matching rules are tested apart from any window
// through the static matches(). A Host is a local built on the till that init() sets up, so it is
// gone before cleanup() tears the till down.
const QByteArray kCustomers = R"([
 {"id":1,"business_id":12,"name":"Walk-in Customer","phone":"0000000000"},
 {"id":7,"business_id":12,"name":"Ravi Kumar","phone":"9876543210"},
 {"id":8,"business_id":12,"name":"Ravina","phone":null},
 {"id":9,"business_id":12,"name":"Old WALK-IN Tab","phone":"555"},
 {"id":10,"business_id":12,"name":"Meera","phone":"9123400000"}
])";

// Passing {} as the phone gives a customer without one, like the null phone in the list above.
Customer customer(qint64 id, const QString& name, std::optional<QString> phone) {
    Customer c;
    c.id = id;
    c.name = name;
    c.phone = std::move(phone);
    return c;
}

// A stand-in cart panel: the customer row with its two fields, inside a window.
struct Host {
    // The window is held by value and is the ancestor of the panel, the row and the fields, so
    // these raw pointers are valid exactly as long as the Host and are not deleted by hand.
    QWidget window;
    QWidget* panel;
    QWidget* row;
    QLineEdit* name;
    QLineEdit* phone;
    QLineEdit* other;
    // This object watches the fields; its overlay() is the floating list itself, which is null
    // while no list is on screen.
    CustomerSuggestionsOverlay* overlay;

    explicit Host(PosProvider* pos) {
        window.resize(520, 520);
        auto* wl = new QHBoxLayout(&window);
        wl->setContentsMargins(0, 0, 0, 0);
        // The stretch pushes the 400 wide panel to the right edge of the 520 wide window, so it
        // starts at x 120. Window and panel coordinates then differ, and the position check can
        // tell them apart.
        wl->addStretch(1);
        panel = new QWidget(&window);
        panel->setFixedWidth(400);
        wl->addWidget(panel);
        auto* pl = new QVBoxLayout(panel);
        row = new QWidget(panel);
        auto* rl = new QHBoxLayout(row);
        name = new QLineEdit(row);
        name->setObjectName(u"customerName"_s);
        name->setPlaceholderText(u"Customer Name"_s);
        phone = new QLineEdit(row);
        phone->setObjectName(u"customerPhone"_s);
        phone->setPlaceholderText(u"Phone Number"_s);
        rl->addWidget(name);
        rl->addWidget(phone);
        pl->addWidget(row);
        other = new QLineEdit(panel);
        pl->addWidget(other);
        pl->addStretch(1);
        overlay = new CustomerSuggestionsOverlay(pos, name, phone, row, panel);
        // Both times are shortened to fit the tests' fixed waits: 150 ms is longer than either the
        // debounce or the focus grace.
        overlay->setDebounce(std::chrono::milliseconds(60));
        overlay->setFocusGrace(std::chrono::milliseconds(80));
        window.show();
        // A widget reports hasFocus() only in the active window, so the focus rules cannot be
        // tested before the window is active.
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
    }
};

QStringList names(const QList<Customer>& list) {
    QStringList out;
    for (const Customer& c : list)
        out << c.name;
    return out;
}

} // namespace

// The till and the fake are set up anew for each test, so request counts start from zero and no
// customer chosen earlier is left over.
class TestCustomerSuggestions : public QObject {
    Q_OBJECT
    DialogsFixture f;

private slots:
    void initTestCase() { applyTheme(false); }
    void init() {
        f.setUp();
        f.fake->on("GET", "/api/customers", 200, kCustomers);
    }
    void cleanup() { f.tearDown(); }

    void darkScreenshot() {
        applyTheme(true);
        {
            Host h(f.pos.get());
            h.name->setFocus();
            // "Rav" fits Ravi Kumar and Ravina. The "zz" typed further down makes it "Ravzz",
            // which fits nobody and brings up the new-customer text for the second picture.
            QTest::keyClicks(h.name, u"Rav"_s);
            QVERIFY(test::waitUntil([&] { return h.overlay->shownMatches().size() == 2; }));
            test::saveScreenshot(&h.window, u"customer_suggestions_dark"_s);
            QTest::keyClicks(h.name, u"zz"_s);
            QVERIFY(test::waitUntil([&] { return h.overlay->shownMatches().isEmpty(); }));
            test::saveScreenshot(&h.window, u"customer_suggestions_new_dark"_s);
        }
        applyTheme(false);
    }

    void matches_data() {
        QTest::addColumn<QString>("nameQuery");
        QTest::addColumn<QString>("phoneQuery");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("by name") << "ravi"
                                 << "" << QStringList{"Ravi Kumar", "Ravina"};
        // The empty name query must match nobody; if it matched every name, Ravina and Meera would
        // be listed as well.
        QTest::newRow("by phone only") << ""
                                       << "987" << QStringList{"Ravi Kumar"};
        // One hit on either query is enough, and the result keeps the order of the list, not of
        // the queries: Ravi Kumar by phone comes before Meera by name.
        QTest::newRow("either query") << "meera"
                                      << "987" << QStringList{"Ravi Kumar", "Meera"};
        // Customer 9 fits both queries and is still left out, because the name contains "walk-in"
        // in another case.
        QTest::newRow("walk-in never, any case") << "walk-in"
                                                 << "555" << QStringList{};
        // Ravina has no phone and so cannot contain "0". The walk-in customer's zeros would fit,
        // but that entry is excluded by name.
        QTest::newRow("missing phone is empty") << ""
                                                << "0" << QStringList{"Ravi Kumar", "Meera"};
        QTest::newRow("no query") << ""
                                  << "" << QStringList{};
    }
    void matches() {
        QFETCH(QString, nameQuery);
        QFETCH(QString, phoneQuery);
        QFETCH(QStringList, expected);
        const QList<Customer> all{customer(1, u"Walk-in Customer"_s, u"0000000000"_s),
                                  customer(7, u"Ravi Kumar"_s, u"9876543210"_s), customer(8, u"Ravina"_s, {}),
                                  customer(9, u"Old WALK-IN Tab"_s, u"555"_s),
                                  customer(10, u"Meera"_s, u"9123400000"_s)};
        QCOMPARE(names(CustomerSuggestionsOverlay::matches(all, nameQuery, phoneQuery)), expected);
    }

    // Five quick letters send one search, with the trimmed text, after the last one; the typed
    // details reach the till as typed; the list then shows the matches.
    void debouncedSearchAndList() {
        Host h(f.pos.get());
        h.name->setFocus();
        QVERIFY(h.name->hasFocus());
        QTest::keyClicks(h.name, u" Ravi "_s);
        // The till gets the blanks too; only the search request is trimmed.
        QCOMPARE(f.pos->customerName(), u" Ravi "_s);
        // The list is up as soon as text is typed, while the next check shows that no request has
        // gone out yet.
        QVERIFY(h.overlay->overlay());
        QVERIFY(f.fake->requestsTo("/api/customers").isEmpty());
        QVERIFY(f.fake->waitForRequests(1, 2000));
        // Waits for more than two further debounce times, so a second search would be recorded
        // before the count.
        QTest::qWait(150);
        const auto sent = f.fake->requestsTo("/api/customers");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().queryItems().queryItemValue(u"search"_s), u"Ravi"_s);
        QVERIFY(test::waitUntil([&] { return h.overlay->shownMatches().size() == 2; }));
        auto* title = test::findByName<QLabel>(h.overlay->overlay(), u"suggestionsTitle"_s);
        QCOMPARE(title->text(), u"Select Existing Customer (2)"_s);
        test::saveScreenshot(&h.window, u"customer_suggestions_light"_s);

        // The list floats 16 right of and 52 below the row, as wide as the panel less 32.
        const QPoint rowAt = h.row->mapTo(&h.window, QPoint(0, 0));
        // The row's position is mapped to the window, so this holds only if the list is placed in
        // the window's coordinates and not in the panel's.
        QCOMPARE(h.overlay->overlay()->pos(), rowAt + QPoint(16, 52));
        // With the panel fixed at 400, the list is 368 wide.
        QCOMPARE(h.overlay->overlay()->width(), h.panel->width() - 32);
        // The field keeps the focus while the list is shown.
        QVERIFY(h.name->hasFocus());
    }

    // Choosing fills both fields, unfocuses them and closes the list; no search follows.
    void choosingSelectsWithoutSearch() {
        Host h(f.pos.get());
        h.phone->setFocus();
        QTest::keyClicks(h.phone, u"987"_s);
        QVERIFY(test::waitUntil([&] { return h.overlay->shownMatches().size() == 1; }));
        // Counted once the match is shown, so the search for "987" is already included and any
        // increase must come from choosing.
        const int before = int(f.fake->requestsTo("/api/customers").size());
        h.overlay->choose(0);
        QCOMPARE(f.pos->selectedCustomer().id, 7);
        QCOMPARE(h.name->text(), u"Ravi Kumar"_s);
        QCOMPARE(h.phone->text(), u"9876543210"_s);
        QVERIFY(!h.name->hasFocus() && !h.phone->hasFocus());
        QVERIFY(!h.overlay->overlay());
        // Choosing changes the text of both fields, which could start the debounce as typing does;
        // 200 ms is long enough for such a search to appear.
        QTest::qWait(200);
        QCOMPARE(int(f.fake->requestsTo("/api/customers").size()), before);
    }

    void newCustomerText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("shown");
        // The trailing blank is part of the expected text: the name is shown as typed, not
        // trimmed.
        QTest::newRow("typed name") << "Zed "
                                    << ""
                                    << "New Customer \"Zed \"";
        // No customer's phone contains "111", so the new-customer text appears, with the phone in
        // place of the missing name.
        QTest::newRow("phone when name blank") << ""
                                               << "111"
                                               << "New Customer \"111\"";
    }
    void newCustomerText() {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, shown);
        Host h(f.pos.get());
        // Only one field is typed into and the other stays blank, so each row shows which of the
        // two the text is taken from.
        QLineEdit* field = name.isEmpty() ? h.phone : h.name;
        field->setFocus();
        QTest::keyClicks(field, name.isEmpty() ? phone : name);
        QVERIFY(h.overlay->overlay());
        QVERIFY(f.fake->waitForRequests(1, 2000));
        auto* label = test::findByName<QLabel>(h.overlay->overlay(), u"suggestionsNewCustomer"_s);
        // Polled because the request reaching the fake does not mean that its answer has been
        // handled yet.
        QVERIFY(test::waitUntil([&] { return label && label->isVisible() && label->text() == shown; }));
        QVERIFY(test::findByText(h.overlay->overlay(), u"Will be automatically registered upon checkout"_s));
    }

    // Blank fields remove the list; so does the close icon; leaving both fields removes it after
    // the grace time, and moving between the two fields keeps one on screen.
    void removalRules() {
        Host h(f.pos.get());
        h.name->setFocus();
        QTest::keyClicks(h.name, u"a"_s);
        QVERIFY(h.overlay->overlay());
        QTest::keyClick(h.name, Qt::Key_Backspace);
        QVERIFY(!h.overlay->overlay());
        // Two blanks count as no text. They stay in the field, so the next key makes it "  r".
        QTest::keyClicks(h.name, u"  "_s);
        QVERIFY(!h.overlay->overlay());

        QTest::keyClicks(h.name, u"r"_s);
        QVERIFY(h.overlay->overlay());
        h.phone->setFocus();
        // Longer than the 80 ms grace, so a removal started by leaving the name field would have
        // happened by now.
        QTest::qWait(150);
        QVERIFY(h.overlay->overlay());

        h.other->setFocus();
        QVERIFY(h.overlay->overlay()); // still there during the grace time
        QVERIFY(test::waitUntil([&] { return !h.overlay->overlay(); }, 1000));

        // The name field still holds its text, so focus alone brings the list back without a
        // keystroke.
        h.name->setFocus();
        QVERIFY(h.overlay->overlay());
        QVERIFY(test::click(test::findByName(h.overlay->overlay(), u"suggestionsClose"_s)));
        QVERIFY(!h.overlay->overlay());
        // Closing also takes the focus from the field; as shown just above, gaining focus on a
        // filled field opens the list.
        QVERIFY(!h.name->hasFocus());
    }

    // The answer for an older text that comes late does not replace the one for the text typed
    // after it.
    void lateAnswerDoesNotWin() {
        // The answer depends on the search text: "ra" is held back for 400 ms and anything else is
        // answered without delay, so the newer search can overtake the older one.
        f.fake->route("GET", "/api/customers", [](const test::RecordedRequest& r) {
            test::ScriptedResponse answer;
            const QString search = r.queryItems().queryItemValue(u"search"_s);
            if (search == u"ra") {
                answer.delayMs = 400;
                answer.body = R"([{"id":20,"name":"Ra Old","phone":"1"}])";
            } else {
                answer.body = R"([{"id":21,"name":"Ravi New","phone":"2"}])";
            }
            return answer;
        });
        Host h(f.pos.get());
        h.name->setFocus();
        QTest::keyClicks(h.name, u"ra"_s);
        // The search for "ra" must be on its way before more is typed; otherwise the debounce
        // would merge both into a single search for "ravi".
        QVERIFY(f.fake->waitForRequests(1, 2000));
        QTest::keyClicks(h.name, u"vi"_s);
        QVERIFY(f.fake->waitForRequests(2, 3000));
        QTest::qWait(300);
        // This reads the till's own customer list, not the overlay's matches, so the newer answer
        // has to win in the state behind the list.
        QCOMPARE(f.pos->customers().size(), 1);
        QCOMPARE(f.pos->customers().first().name, u"Ravi New"_s);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCustomerSuggestions)
#include "tst_customer_suggestions.moc"
