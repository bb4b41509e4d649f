// The barcode-scanner capture on its own: key timings against the settable clock, fields with
// and without focus, modifiers, a covered till, and one action per key press although Qt shows a
// press to several receivers.
#include "utils/app_clock.h"
#include "views/till/barcode_scanner_capture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimeZone>
#include <QVBoxLayout>
#include <QtTest>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// A focusable widget that is not a text field and records the keys that reach it.
class KeyTarget : public QWidget {
public:
    // Strong focus lets both Tab and a click give this widget the keyboard, as a text field would
    // have it.
    explicit KeyTarget(QWidget* parent = nullptr) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Recorded before the event is ignored, so a key found in the list did reach this widget,
        // and a missing Return means the capture consumed it.
        keys.append(e->key());
        // Qt then offers the same press to the parent widget, which is the repeated delivery that
        // eachPressActsOnce() relies on.
        e->ignore(); // travels on to the parent, as most widgets let letters do
    }
};

// One step of a table row: a character after `gap` ms, or Enter.
struct Step {
    // Otherwise only the first character is sent, so a step holds exactly one; an empty text would
    // be out of range in send().
    QString text; // "\n" is Enter
    int gap = 10;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Gives the same gap to the first character, the later ones and the closing Enter. The modifiers
// go to the characters alone: with Control held, the Enter still arrives plain, so the rows can
// tell whether anything had been collected by then.
QList<Step> burst(const QString& chars, int gap, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QList<Step> steps;
    for (QChar c : chars)
        steps.append(Step{QString(c), gap, mods});
    steps.append(Step{u"\n"_s, gap, Qt::NoModifier});
    return steps;
}

// gapsBefore[i] is the wait before character i, so the first entry is the pause before the code
// starts and not a gap inside it. Characters past the end of the list, and the Enter, come after
// 10 ms. For "qrs" with {500, 10, 121}: q after 500, r after 10, s after 121, Enter after 10.
QList<Step> gaps(const QString& chars, const QList<int>& gapsBefore) {
    QList<Step> steps;
    for (int i = 0; i < chars.size(); ++i)
        steps.append(Step{QString(chars[i]), i < gapsBefore.size() ? gapsBefore[i] : 10});
    steps.append(Step{u"\n"_s, 10});
    return steps;
}

} // namespace

// Lets a list of steps travel as a column of the data tables and come back through QFETCH.
Q_DECLARE_METATYPE(QList<Step>)

class TestScannerCapture : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // Both widgets belong to the window: the pointers are replaced in init() and dangle once
    // cleanup() has dropped the window.
    QLineEdit* field = nullptr;
    KeyTarget* target = nullptr;
    std::unique_ptr<BarcodeScannerCapture> capture;
    QStringList scans;
    // Read by the capture's callback at the time of the call, so a test can change it after
    // init().
    bool active = true;
    // Entries must be lower case, because the lookup lowers the scanned code first: "ABCDE"
    // matches "abcde".
    QStringList known;

    // The clock moves before the key is pressed, so the press is seen `gap` ms after the previous
    // one however long the test really takes.
    void send(QWidget* to, const Step& step) {
        AppClock::advance(step.gap);
        if (step.text == u"\n"_s)
            QTest::keyClick(to, Qt::Key_Return, step.modifiers);
        else
            QTest::keyClick(to, step.text.at(0).toLatin1(), step.modifiers);
    }

    // What the field reported while the steps were sent.
    struct FieldSignals {
        // Counts returnPressed, which is how an Enter that got through to the field shows.
        int submitted = 0;
        QStringList edits;
    };
    // Focuses the field (or the key target) and sends it the steps.
    void play(bool inField, const QList<Step>& steps, FieldSignals& seen) {
        // The cast gives both branches a common type; QLineEdit* and KeyTarget* do not convert to
        // each other.
        QWidget* to = inField ? static_cast<QWidget*>(field) : target;
        to->setFocus();
        // A failed check returns from this helper only, so callers must look at
        // currentTestFailed() before they judge the results. It also needs a void function, hence
        // the results leave through `seen`.
        QVERIFY(test_focus(to));
        // The spies start after the focus has settled and before the first key, so they hold just
        // what the steps caused.
        QSignalSpy submitted(field, &QLineEdit::returnPressed);
        QSignalSpy edited(field, &QLineEdit::textEdited);
        for (const Step& step : steps)
            send(to, step);
        seen.submitted = int(submitted.count());
        for (const QList<QVariant>& edit : edited)
            seen.edits << edit.first().toString();
    }

private slots:
    void init() {
        // A fixed start gives each row the same times.
        AppClock::setNow(QDateTime::fromMSecsSinceEpoch(1'700'000'000'000LL, QTimeZone::utc()));
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        field = new QLineEdit(window.get());
        field->setObjectName(u"field"_s);
        target = new KeyTarget(window.get());
        layout->addWidget(field);
        layout->addWidget(target);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        scans.clear();
        known = {u"8901234567890"_s, u"abcde"_s};
        active = true;
        // A new capture for each row, so no buffer, fast-key count or time of the last key is
        // carried over from the row before.
        capture = std::make_unique<BarcodeScannerCapture>();
        capture->isActive = [this] { return active; };
        // Only the lookup ignores case; the code handed to onScan is compared as it was typed.
        capture->isKnownBarcode = [this](const QString& code) { return known.contains(code.toLower()); };
        capture->onScan = [this](const QString& code) { scans.append(code); };
        capture->install();
    }

    void cleanup() {
        // The capture goes before the window, so its callbacks cannot run while the widgets they
        // may refer to are being destroyed.
        capture.reset();
        window.reset();
        AppClock::reset();
    }

    // The rows sit on both sides of each limit. A gap up to 55 ms is fast, and one up to 120 ms
    // still belongs to the burst. In a field an unknown code needs more than two fast gaps, while
    // a known one is taken with fewer. Without a field, "qrs" passes with a single fast gap. The
    // last two columns are not checked when the field is not focused.
    void keyTimings_data() {
        QTest::addColumn<bool>("inField");
        QTest::addColumn<bool>("isActive");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QString>("scanned");   // empty: no scan taken
        QTest::addColumn<QString>("fieldText"); // what the field holds afterwards (when focused)
        QTest::addColumn<bool>("fieldSubmitted");

        QTest::newRow("burst, no field") << false << true << burst(u"8901234567890"_s, 10) << u"8901234567890"_s
                                         << QString() << false;
        QTest::newRow("burst in field: tail removed") << true << true << burst(u"8901234567890"_s, 10)
                                                      << u"8901234567890"_s << QString() << false;
        QTest::newRow("fast unknown code in field still a scan")
            << true << true << burst(u"zq771"_s, 10) << u"zq771"_s << QString() << false;
        QTest::newRow("two characters pass") << true << true << burst(u"ab"_s, 10) << QString() << u"ab"_s << true;
        // At 200 ms each key starts a new burst, so the Enter finds at most the final "c" and goes
        // to the field.
        QTest::newRow("slow typing restarts each key")
            << true << true << burst(u"abc"_s, 200) << QString() << u"abc"_s << true;
        // The 500 comes before the first character. Inside the code the gaps are 10, 10, 80 and
        // 80: one unbroken burst with two fast gaps, too few for a code that is not known.
        QTest::newRow("two fast gaps, unknown code: the field's")
            << true << true << gaps(u"zzzzz"_s, {500, 10, 10, 80, 80}) << QString() << u"zzzzz"_s << true;
        QTest::newRow("two fast gaps, known code in any case: a scan")
            << true << true << gaps(u"ABCDE"_s, {500, 10, 10, 80, 80}) << u"ABCDE"_s << QString() << false;
        // Gaps of 100 ms are not fast but do not break the burst either, so being a known code is
        // what decides here.
        QTest::newRow("slow known code in field: a scan")
            << true << true << burst(u"abcde"_s, 100) << u"abcde"_s << QString() << false;
        // Three gaps at the limit are enough for "wxyz", which is not a known code; the next row
        // adds 1 ms to each and loses all three.
        QTest::newRow("55 ms counts as fast") << true << true << gaps(u"wxyz"_s, {500, 55, 55, 55}) << u"wxyz"_s
                                              << QString() << false;
        QTest::newRow("56 ms is not fast") << true << true << gaps(u"wxyz"_s, {500, 56, 56, 56}) << QString()
                                           << u"wxyz"_s << true;
        QTest::newRow("120 ms keeps the burst") << false << true << gaps(u"qrs"_s, {500, 10, 120}) << u"qrs"_s
                                                << QString() << false;
        // The 121 ms before "s" drops "qr", and the single character left is no scan, so the Enter
        // goes on to the target.
        QTest::newRow("121 ms restarts it") << false << true << gaps(u"qrs"_s, {500, 10, 121}) << QString()
                                            << QString() << false;
        QTest::newRow("control held: nothing collected")
            << false << true << burst(u"8901234567890"_s, 10, Qt::ControlModifier) << QString() << QString() << false;
        QTest::newRow("alt held: nothing collected")
            << false << true << burst(u"8901234567890"_s, 10, Qt::AltModifier) << QString() << QString() << false;
        // This table sets no covering dialog, so an inactive capture has to leave both the
        // characters and the Enter alone.
        QTest::newRow("till not shown: characters reach the field")
            << true << false << burst(u"8901234567890"_s, 10) << QString() << u"8901234567890"_s << true;
    }
    void keyTimings() {
        QFETCH(bool, inField);
        QFETCH(bool, isActive);
        QFETCH(QList<Step>, steps);
        QFETCH(QString, scanned);
        QFETCH(QString, fieldText);
        QFETCH(bool, fieldSubmitted);
        // Set before any key is sent, since init() leaves the capture active.
        active = isActive;
        FieldSignals seen;
        play(inField, steps, seen);
        // Stops here when play() could not get the focus; the checks below would only report
        // follow-on failures.
        if (QTest::currentTestFailed())
            return;

        // Comparing the whole list also catches a code delivered twice.
        QCOMPARE(scans, scanned.isEmpty() ? QStringList() : QStringList{scanned});
        if (inField) {
            QCOMPARE(field->text(), fieldText);
            // A scan must keep its Enter from the field, or the field's own submit action would
            // run as well.
            QCOMPARE(seen.submitted > 0, fieldSubmitted);
            if (!scanned.isEmpty()) {
                QVERIFY(!field->hasFocus()); // a scan takes the focus away
                // QLineEdit does not emit textEdited for setText(), so removing the characters
                // that way alone would leave an earlier, longer text as the last edit reported.
                QCOMPARE(seen.edits.last(), fieldText); // the field's change action ran
            }
        } else {
            // A consumed Enter never reaches its target; a passed one does.
            QCOMPARE(target->keys.contains(Qt::Key_Return), scanned.isEmpty());
        }
        QVERIFY(capture->buffer().isEmpty()); // Enter always ends the burst
    }

    // A dialog over the till: a scan leaves every field as it was before the burst and its Enter
    // reaches nothing, while keys typed by hand behave as without the capture.
    void scanOverADialog_data() {
        QTest::addColumn<bool>("inField");
        QTest::addColumn<QString>("before"); // the field's text before the keys
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QString>("fieldText");
        QTest::addColumn<bool>("refused"); // the scan was kept from the dialog

        QTest::newRow("known code at scanner speed") << true << QString() << burst(u"8901234567890"_s, 10)
                                                     << QString() << true;
        // The burst is typed behind the "12", and taking it out again must remove the thirteen
        // scanned characters and no others.
        QTest::newRow("unknown code after typed text: the typed text stays")
            << true << u"12"_s << burst(u"8901234500011"_s, 8) << u"12"_s << true;
        // Two fast gaps suffice because "abcde" is known; "12345" below has the same timing, is
        // unknown and stays in the field.
        QTest::newRow("known code, slow but for two gaps") << true << u"5"_s
                                                           << gaps(u"ABCDE"_s, {500, 10, 10, 80, 80}) << u"5"_s << true;
        QTest::newRow("typed by hand") << true << QString() << burst(u"150"_s, 200) << u"150"_s << false;
        QTest::newRow("typed quickly, but for two gaps") << true << QString() << gaps(u"12345"_s, {500, 10, 10, 80, 80})
                                                         << u"12345"_s << false;
        QTest::newRow("two characters") << true << QString() << burst(u"10"_s, 10) << u"10"_s << false;
        QTest::newRow("no field: a scan's Enter reaches nothing")
            << false << QString() << burst(u"8901234500011"_s, 8) << QString() << true;
        // Here the Enter must arrive: at 200 ms a key no burst ever builds up.
        QTest::newRow("no field: keys by hand reach their target")
            << false << QString() << burst(u"abc"_s, 200) << QString() << false;
    }
    void scanOverADialog() {
        QFETCH(bool, inField);
        QFETCH(QString, before);
        QFETCH(QList<Step>, steps);
        QFETCH(QString, fieldText);
        QFETCH(bool, refused);
        // The till counts as covered, so onScan must stay silent and the covered-scan callbacks
        // take over.
        active = false;
        QList<QWidget*> told;
        // The test window plays the dialog, so the field and the key target lie inside it.
        capture->coveringDialog = [this]() -> QWidget* { return window.get(); };
        // `told` is a local held by reference, so this callback must not run once the test
        // function has returned; cleanup() drops the capture before another key is sent.
        capture->onCoveredScan = [&told](QWidget* dialog) { told << dialog; };
        // setText() leaves the cursor at the end, so the keys are added after this text, and it
        // does not count as an edit.
        field->setText(before);
        FieldSignals seen;
        play(inField, steps, seen);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(scans.isEmpty()); // nothing reaches the till
        // One notice for each refused scan, naming the dialog, and none for keys typed by hand.
        QCOMPARE(told, refused ? QList<QWidget*>{window.get()} : QList<QWidget*>{});
        if (inField) {
            QCOMPARE(field->text(), fieldText);
            QCOMPARE(seen.submitted > 0, !refused);
            // Unlike a scan taken at the till, which removes the focus from the field.
            QVERIFY(field->hasFocus()); // the dialog stays as the cashier left it
            if (refused)
                QCOMPARE(seen.edits.last(), fieldText); // its change action ran
        } else {
            QCOMPARE(target->keys.contains(Qt::Key_Return), !refused);
        }
        QVERIFY(capture->buffer().isEmpty());
    }

    // The burst is cleared by elapsed real time and not by a gap between keys: the test does not
    // advance the settable clock during the wait.
    void enterAfterTheClearTimerFindsNothing() {
        target->setFocus();
        for (QChar c : u"8901234567890"_s) {
            AppClock::advance(10);
            QTest::keyClick(target, c.toLatin1());
        }
        QCOMPARE(capture->buffer(), u"8901234567890"_s);
        // Waits with the event loop running, which a timer needs to fire, and 60 ms beyond the
        // delay as a margin.
        QTest::qWait(BarcodeScannerCapture::clearAfterMs + 60);
        QVERIFY(capture->buffer().isEmpty());
        QCOMPARE(capture->fastKeyCount(), 0);
        QTest::keyClick(target, Qt::Key_Return);
        QVERIFY(scans.isEmpty());
        QVERIFY(target->keys.contains(Qt::Key_Return));
    }

    // With "c" at 30 ms and Enter at 40, "x" comes at 70: 40 ms after the last character and 30
    // after the Enter, fast either way. The count is therefore 1, where the first key of a new
    // capture counts 0.
    void firstKeyAfterAnEnterIsTimedAgainstTheLastBurst() {
        target->setFocus();
        for (QChar c : u"abc"_s) {
            AppClock::advance(10);
            QTest::keyClick(target, c.toLatin1());
        }
        AppClock::advance(10);
        QTest::keyClick(target, Qt::Key_Return);
        AppClock::advance(30);
        QTest::keyClick(target, 'x');
        QCOMPARE(capture->fastKeyCount(), 1);
    }

    // Letters ignored by the focused widget travel on to its parent; each is counted once, also
    // when the press comes through the window as real input does.
    void eachPressActsOnce_data() {
        QTest::addColumn<bool>("throughWindow");
        QTest::newRow("sent to the widget") << false;
        QTest::newRow("through the window") << true;
    }
    void eachPressActsOnce() {
        QFETCH(bool, throughWindow);
        target->setFocus();
        // A press sent to the window goes to whichever widget has the focus, so the target must
        // hold it first.
        QVERIFY(test_focus(target));
        for (QChar c : u"a1b2c3"_s) {
            AppClock::advance(5);
            if (throughWindow)
                QTest::keyClick(window->windowHandle(), c.toLatin1());
            else
                QTest::keyClick(target, c.toLatin1());
        }
        // A press collected again at the parent would double its character here.
        QCOMPARE(capture->buffer(), u"a1b2c3"_s);
        // Six characters have five gaps between them; a press seen twice would add a gap of 0 ms
        // and raise the count.
        QCOMPARE(capture->fastKeyCount(), 5);
        AppClock::advance(5);
        if (throughWindow)
            QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        else
            QTest::keyClick(target, Qt::Key_Return);
        // A single entry shows that the Enter, too, acted once.
        QCOMPARE(scans, QStringList{u"a1b2c3"_s});
    }

    void keyRepeatIsNotCollected() {
        target->setFocus();
        // Built by hand for its last argument, which marks the press as auto-repeat, as from a key
        // held down. sendEvent() delivers it at once and leaves ownership here, so it can live on
        // the stack.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s, true);
        QApplication::sendEvent(target, &repeat);
        QVERIFY(capture->buffer().isEmpty());
    }

private:
    // Processes events for up to a second until the focus arrives, and returns false if it does
    // not.
    static bool test_focus(QWidget* w) {
        return QTest::qWaitFor([w] { return w->hasFocus() || QApplication::focusWidget() == w; }, 1000);
    }
};

// Provides main() with the application object that the widgets and the key events need.
QTEST_MAIN(TestScannerCapture)
#include "tst_scanner_capture.moc"
