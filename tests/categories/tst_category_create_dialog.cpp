// The category create dialog against the fake service: what it sends, that the catalogue is read
// again before the new category is handed back, and that a blank name or a refusal keeps the
// dialog open with what was typed.

#include "accessible_tree.h"
#include "shop_fixture.h"
#include "widget_helpers.h"

#include "views/common/dialogs/category_create_dialog.h"
#include "views/common/look/notices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

// Makes std::optional<qint64> known to QVariant, which carries the cells of the rate column from
// the data slot to QFETCH. The macro specialises a Qt template, so it has to stand at global
// scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// Request bodies and answers, written out as the service sees them.
const QByteArray kBodyBakery = R"({"business_id":12,"name":"Bakery","description":"Fresh bread","gst_percentage":5})";
// An empty description is sent as an empty string and a blank rate as the number 0; neither key is
// left out. The bodies are compared byte for byte, so key order and the absence of spaces count
// too.
const QByteArray kBodyDairy = R"({"business_id":12,"name":"Dairy","description":"","gst_percentage":0})";
// Escaped twice, once for C++ and once for JSON: the service reads the name as Kids "Toys" and the
// description as a\b, the very texts typed in the row "quotes kept as text".
const QByteArray kBodyQuoted = "{\"business_id\":12,\"name\":\"Kids \\\"Toys\\\"\",\"description\":\"a\\\\b\",\"gst_percentage\":18}";
const QByteArray kCreated = R"({"id":77,"business_id":12,"name":"Bakery","gst_percentage":5})";
// Holds both id 1 and the new id 77. The POST answer has 77 alone, so finding 1 and 77 together in
// the till shows that this list was read.
const QByteArray kCategoriesAfter =
    R"([{"id":1,"business_id":12,"name":"Drinks","gst_percentage":12},{"id":77,"business_id":12,"name":"Bakery","gst_percentage":5}])";
// The notice quotes this body unparsed behind its own prefix, so a change here has to be made in
// refusalKeepsInput_data as well.
const QByteArray kRefusal = R"({"error":"Category exists"})";

} // namespace

// QtTest runs init before and cleanup after each test and each data row, so the fixture, the host
// window and the recorded requests start anew every time.
class TestCategoryCreateDialog : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Parent of the dialog under test. It owns a dialog that a failed check left open, so
    // resetting it removes that one too.
    std::unique_ptr<QWidget> host;

    // The returned pointer is good until the dialog closes, since closing deletes it. Tests that
    // look at the dialog after a possible close keep it in a QPointer, which turns null by itself.
    CategoryCreateDialog* openDialog() {
        auto* d = new CategoryCreateDialog(*fx.repo, fx.pos.get(), host.get());
        d->setAttribute(Qt::WA_DeleteOnClose);
        // open() returns at once, where exec() would run its own event loop and give the test no
        // turn to fill in fields and click.
        d->open();
        test::step();
        return d;
    }
    // setText puts the text in as given, with blanks around it, so trimming is left to the dialog
    // and can be tested.
    void fill(CategoryCreateDialog* d, const QString& name, const QString& description, const QString& gst) {
        d->nameField()->setText(name);
        d->descriptionField()->setText(description);
        d->gstField()->setText(gst);
    }
    // Gives the requests in the order they were recorded, as "POST /api/categories", so a test can
    // compare positions to prove that one came before another.
    QStringList trail() const {
        QStringList out;
        for (const test::RecordedRequest& r : fx.fake->requests())
            out << QString::fromLatin1(r.method + ' ' + r.path());
        return out;
    }

private Q_SLOTS:
    // The script is complete before setUp takes it. A failed check in here makes QtTest skip the
    // test itself, so no dialog is opened over a host that never came up.
    void init() {
        test::ShopScript script;
        script.withTill = true;
        fx.setUp(script);
        host = std::make_unique<QWidget>();
        host->resize(900, 700);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    }
    // The order matters: the dialog was built on fx.repo and fx.pos, so the host and a dialog
    // still under it go first, then pending events get a turn, and the fixture is taken down last.
    void cleanup() {
        host.reset();
        test::step();
        fx.tearDown();
    }

    // The GST field takes a whole rate from 0 to 100, blank for 0; anything else is refused.
    void gstRateText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("rate"); // none: refused
        // No value stands for a refusal. Blank text is something else: it is accepted and expects
        // the value 0.
        const std::optional<qint64> refused;
        QTest::newRow("plain") << u"18"_s << std::optional<qint64>(18);
        QTest::newRow("blanks around") << u"  18 "_s << std::optional<qint64>(18);
        QTest::newRow("leading zero") << u"05"_s << std::optional<qint64>(5);
        QTest::newRow("zero") << u"0"_s << std::optional<qint64>(0);
        QTest::newRow("a hundred") << u"100"_s << std::optional<qint64>(100);
        QTest::newRow("empty") << QString() << std::optional<qint64>(0);
        QTest::newRow("one past a hundred") << u"101"_s << refused;
        QTest::newRow("plus sign") << u"+5"_s << refused;
        QTest::newRow("minus sign") << u"-1"_s << refused;
        QTest::newRow("fraction") << u"5.5"_s << refused;
        // The text decides, not its value: 12.0 and 1e1 are whole numbers, yet a point or an
        // exponent is refused.
        QTest::newRow("whole real") << u"12.0"_s << refused;
        QTest::newRow("exponent") << u"1e1"_s << refused;
        QTest::newRow("letters") << u"abc"_s << refused;
        QTest::newRow("blank inside") << u"1 8"_s << refused;
        QTest::newRow("percent sign") << u"18%"_s << refused;
        QTest::newRow("hex") << u"0x12"_s << refused;
        // Above the largest qint64, 9223372036854775807, so it must be refused and not wrap round
        // to some other number.
        QTest::newRow("twenty digits") << u"12345678901234567890"_s << refused;
        // Unicode counts these as decimal digits and QChar::isDigit accepts them, so a check built
        // on that would let them through. The field takes 0 to 9 alone.
        QTest::newRow("other digits") << u"١٨"_s << refused;
    }
    void gstRateText() {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, rate);
        const NumberInput::Reading r = CategoryCreateDialog::readGstRate(text);
        // Compared first because a mismatch ends the test here; whole() is then read only from a
        // reading that was accepted.
        QCOMPARE(r.accepted(), rate.has_value());
        if (rate)
            QCOMPARE(r.whole(), *rate);
        else
            QCOMPARE(CategoryCreateDialog::fieldErrors(u"Tea"_s, text).value(u"gst"_s),
                     u"GST Rate %: a whole number from 0 to 100."_s);
    }

    void opensEmptyWithItsTexts() {
        CategoryCreateDialog* d = openDialog();
        QCOMPARE(d->windowTitle(), u"Add New Category"_s);
        QCOMPARE(d->primaryButton()->text(), u"Create Category"_s);
        // An ampersand in a label's text marks its shortcut letter. It is taken out so that the
        // check holds wherever the shortcut sits.
        QCOMPARE(d->labelFor(u"name"_s)->text().remove(u'&'), u"Category Name *"_s);
        QCOMPARE(d->labelFor(u"description"_s)->text().remove(u'&'), u"Description (optional)"_s);
        QCOMPARE(d->labelFor(u"gst"_s)->text().remove(u'&'), u"GST Rate % (e.g. 5, 12, 18)"_s);
        QVERIFY(d->nameField()->text().isEmpty() && d->descriptionField()->text().isEmpty() &&
                d->gstField()->text().isEmpty());
        QCOMPARE(d->width(), 440);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->nameField()));
        // Checks that the five controls can be reached with Tab, not the order in which they come.
        const QList<QWidget*> stops = test::tabStops(d);
        for (QWidget* w : {static_cast<QWidget*>(d->nameField()), static_cast<QWidget*>(d->descriptionField()),
                           static_cast<QWidget*>(d->gstField()), static_cast<QWidget*>(d->primaryButton()),
                           static_cast<QWidget*>(d->cancelButton())})
            QVERIFY2(stops.contains(w), qPrintable(w->objectName()));
        QVERIFY_CONTROLS_NAMED(d);
        d->reject();
    }

    // A blank name or a rate the field does not take: nothing is sent, the field says why, and
    // everything typed stays.
    void refusedFieldsAreNamed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gst");
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("gstError");
        const QString required = u"Category name is required"_s;
        const QString rule = u"GST Rate %: a whole number from 0 to 100."_s;
        QTest::newRow("blank name") << u"   "_s << u"5"_s << required << QString();
        QTest::newRow("negative rate") << u"Bakery"_s << u"-1"_s << QString() << rule;
        QTest::newRow("twenty-digit rate") << u"Bakery"_s << u"12345678901234567890"_s << QString() << rule;
        QTest::newRow("fractional rate") << u"Bakery"_s << u"12.5"_s << QString() << rule;
        QTest::newRow("rate above 100") << u"Bakery"_s << u"101"_s << QString() << rule;
        // Both messages are expected from one click, so the check of the fields must not stop at
        // the first one in error.
        QTest::newRow("both") << QString() << u"abc"_s << required << rule;
    }
    void refusedFieldsAreNamed() {
        QFETCH(QString, name);
        QFETCH(QString, gst);
        QFETCH(QString, nameError);
        QFETCH(QString, gstError);
        // If the dialog closed in spite of the error, this pointer would be null and the check of
        // d below would fail cleanly instead of reading a deleted object.
        QPointer<CategoryCreateDialog> d = openDialog();
        fill(d, name, u"Fresh"_s, gst);
        QTest::mouseClick(d->primaryButton(), Qt::LeftButton);
        test::step();
        QVERIFY(d && d->isVisible());
        QCOMPARE(fx.fake->requestCount(), 0);
        QCOMPARE(d->fieldError(u"name"_s), nameError);
        QCOMPARE(d->fieldError(u"gst"_s), gstError);
        // The message widget has to exist in both cases, as it is looked up either way; it shows
        // just when its field has an error.
        QCOMPARE(test::findByName(d, u"formError_name"_s)->isVisible(), !nameError.isEmpty());
        QCOMPARE(test::findByName(d, u"formError_gst"_s)->isVisible(), !gstError.isEmpty());
        QCOMPARE((QStringList{d->nameField()->text(), d->descriptionField()->text(), d->gstField()->text()}),
                 (QStringList{name, u"Fresh"_s, gst}));
        // The first field in error takes the focus, so its message is read out.
        QCOMPARE(QApplication::focusWidget(),
                 static_cast<QWidget*>(nameError.isEmpty() ? d->gstField() : d->nameField()));
        if (QTest::currentDataTag() == "both"_L1)
            test::saveScreenshot(d, u"category_create_refused"_s);
        d->reject();
    }

    void createsReloadsThenHandsBack_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("gst");
        QTest::addColumn<QByteArray>("body");
        // Blanks around the three texts are dropped before sending: "  Bakery " goes out as
        // "Bakery" and " 5 " as the number 5.
        QTest::newRow("trimmed, rate 5") << u"  Bakery "_s << u" Fresh bread  "_s << u" 5 "_s
                                         << kBodyBakery;
        QTest::newRow("blank rate is 0, no description")
            << u"Dairy"_s << QString() << u"  "_s
            << kBodyDairy;
        QTest::newRow("the highest rate")
            << u"Bakery"_s << u"Fresh bread"_s << u"100"_s
            << QByteArray(R"({"business_id":12,"name":"Bakery","description":"Fresh bread","gst_percentage":100})");
        QTest::newRow("quotes kept as text") << u"Kids \"Toys\""_s << u"a\\b"_s << u"18"_s
                                             << kBodyQuoted;
    }
    // The POST is held halfway to look at the busy dialog, then released. The scripted answer is
    // the same in each row, so the category handed back is Bakery with id 77 whatever was typed;
    // what was typed is checked in the body alone.
    void createsReloadsThenHandsBack() {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, gst);
        QFETCH(QByteArray, body);
        fx.fake->on("POST", "/api/categories",
                    test::ScriptedResponse{201, kCreated, "application/json", {}, 0, true});
        QPointer<CategoryCreateDialog> d = openDialog();
        QSignalSpy created(d.data(), &CategoryCreateDialog::categoryCreated);
        QSignalSpy finished(d.data(), &QDialog::finished);
        // What the till has in its catalogue when the new category is handed back.
        QList<qint64> catalogueIdsAtHandBack;
        // The lambda runs while the signal is being emitted, so it records the catalogue at that
        // very moment. Reading it after the close could not tell a reload before the signal from
        // one after it.
        connect(d.data(), &CategoryCreateDialog::categoryCreated, this, [&](const Category&) {
            for (const Category& c : fx.pos->categories())
                catalogueIdsAtHandBack << c.id;
        });
        // Scripted after the dialog is open, so nothing read earlier can have brought in id 77.
        fx.fake->on("GET", "/api/categories", 200, kCategoriesAfter);
        fill(d, name, description, gst);
        QTest::mouseClick(d->primaryButton(), Qt::LeftButton);
        QVERIFY(fx.fake->waitForRequests(1));
        test::step();
        // While the request runs nothing can be pressed twice or closed.
        QVERIFY(!d->primaryButton()->isEnabled());
        QVERIFY(!d->cancelButton()->isEnabled());
        // Stands for Escape or the window's close button, which a disabled Cancel button does not
        // stop. The dialog itself has to ignore the call while the request runs.
        d->reject();
        QVERIFY(d->isVisible());
        QVERIFY(fx.fake->releaseHeld());
        QVERIFY(test::waitUntil([&] { return !finished.isEmpty(); }));
        test::step();
        // Has to be the POST: a read of the catalogue before it would come first here and fail the
        // next check.
        const test::RecordedRequest post = fx.fake->requestsTo("/api/categories").first();
        QCOMPARE(post.method, QByteArray("POST"));
        QCOMPARE(post.body, body);
        QCOMPARE(post.header("x-business-id"), QByteArray("12"));
        QCOMPARE(created.size(), 1);
        QCOMPARE(created.first().first().value<Category>().id, qint64(77));
        QCOMPARE(created.first().first().value<Category>().name, u"Bakery"_s);
        QCOMPARE(catalogueIdsAtHandBack, (QList<qint64>{1, 77}));
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
        // If the catalogue were not read at all, lastIndexOf would give -1 and the comparison
        // would fail, so this proves both the read and its place after the POST.
        QVERIFY(trail().indexOf(u"POST /api/categories"_s) < trail().lastIndexOf(u"GET /api/categories"_s));
        QVERIFY(!d); // it closed and went
    }

    void refusalKeepsInput_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("notice");
        QTest::newRow("refused") << 409 << kRefusal
                                 << u"Error: Exception: Failed to create category: {\"error\":\"Category exists\"}"_s;
        // An answer that is not JSON is quoted in the notice in the same way.
        QTest::newRow("server error") << 500 << QByteArray("oops")
                                      << u"Error: Exception: Failed to create category: oops"_s;
    }
    void refusalKeepsInput() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, notice);
        fx.fake->on("POST", "/api/categories", status, answer);
        QPointer<CategoryCreateDialog> d = openDialog();
        QSignalSpy created(d.data(), &CategoryCreateDialog::categoryCreated);
        fill(d, u"Bakery"_s, u"Fresh"_s, u"5"_s);
        QTest::mouseClick(d->primaryButton(), Qt::LeftButton);
        // The button is off while the request runs, so its coming back on marks the end of the
        // refusal's handling.
        QVERIFY(test::waitUntil([&] { return d && d->primaryButton()->isEnabled(); }));
        test::step();
        QVERIFY(d && d->isVisible());
        QVERIFY(Notices::current(d));
        QCOMPARE(Notices::current(d)->text(), notice);
        QCOMPARE(created.size(), 0);
        QVERIFY(!d->createdCategory());
        QCOMPARE((QStringList{d->nameField()->text(), d->descriptionField()->text(), d->gstField()->text()}),
                 (QStringList{u"Bakery"_s, u"Fresh"_s, u"5"_s}));
        QVERIFY(d->nameField()->isEnabled());
        // No catalogue read after a refusal.
        QCOMPARE(fx.fake->requestsTo("/api/categories").size(), 1);
        d->reject();
    }
};

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestCategoryCreateDialog)
#include "tst_category_create_dialog.moc"
