/*
 * Exercises the desktop plug-ins for preferences, web links, file choosing and PDF printing,
 * mostly against real files, widgets and event loops. Plug-in calls that answer with a QCoro task
 * are run to their end by QCoro::waitFor, except the image chooser, whose dialog the test itself
 * has to close while the task is still pending. Slots ending in _data supply the rows for the slot
 * of the same name. The executable also has a second role: started with --write-preferences it
 * fills a preferences file and exits, which lets the restart test read values that another process
 * wrote.
 */
#include "file_chooser_plugin.h"
#include "pdf_printing_plugin.h"
#include "preference_store_plugin.h"
#include "print_choice.h"
#include "url_launcher_plugin.h"

#include <QCoro/QCoroTask>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace veskora;
using plugins::JsonPreferenceStore;

namespace {
// 2^40 is 1,099,511,627,776: too large for 32 bits, so a store that narrows its integers fails,
// yet below 2^53, so even a JSON number held as a double keeps it exactly.
constexpr qint64 kBigInt = 1LL << 40;

// Answers whatever `run` answers, with the failure's words when it throws.
QString outcome(QCoro::Task<bool> run) {
    // The lambda captures nothing and takes the task as a parameter, so the task lives in the
    // coroutine's own frame and nothing refers back to the closure while it is suspended.
    auto wrapped = [](QCoro::Task<bool> t) -> QCoro::Task<QString> {
        try {
            const bool done = co_await t;
            co_return done ? QStringLiteral("printed") : QStringLiteral("cancelled");
        } catch (const std::exception& e) {
            // A failure stored in the task is rethrown by co_await, so the try has to sit inside a
            // coroutine. Only std::exception is turned into text here.
            co_return QString::fromUtf8(e.what());
        }
    };
    // Spins an event loop until the wrapped task ends, so the callers can hand over references to
    // their locals.
    return QCoro::waitFor(wrapped(std::move(run)));
}

// Runs in a child process, so the values come back after a real restart of the program.
int writePreferences(const QString& path) {
    // Each value written here has its counterpart in preferencesKeepTheirTypeAcrossARestart;
    // change the two together. The &= does not short-circuit, so one failed write still lets the
    // later ones run, and the exit code is 0 only when all of them succeeded.
    JsonPreferenceStore store(path);
    bool ok = store.setString(QStringLiteral("text"), QStringLiteral("42"));
    ok &= store.setString(QStringLiteral("empty"), QString());
    ok &= store.setString(QStringLiteral("unicode"), QStringLiteral("₹ 1,234 ★"));
    ok &= store.setInt(QStringLiteral("int"), 42);
    ok &= store.setInt(QStringLiteral("negative"), -7);
    ok &= store.setInt(QStringLiteral("big"), kBigInt);
    ok &= store.setBool(QStringLiteral("flag"), true);
    ok &= store.setBool(QStringLiteral("off"), false);
    // Written and then removed, so the reading side can tell that a removal reaches the file too.
    ok &= store.setString(QStringLiteral("gone"), QStringLiteral("x"));
    ok &= store.remove(QStringLiteral("gone"));
    return ok ? 0 : 1;
}
} // namespace

// Qt Test calls the private slots one by one, and a slot with a _data partner once per row. A
// failed QVERIFY or QCOMPARE returns from the slot at once, so checks that need an earlier result
// come after it.
class TestPlugins : public QObject {
    Q_OBJECT
private slots:
    // A child process writes and this one only reads, so nothing can be answered from memory. The
    // permission check at the end masks with 0x0777, which keeps the user, group and other bits
    // and drops the separate owner bits (0x7000); read and write for the user alone leaves 0x0600.
    void preferencesKeepTheirTypeAcrossARestart() {
        QTemporaryDir dir;
        // The cfg folder does not exist yet, so the store has to create it before it can save.
        const QString path = dir.filePath(QStringLiteral("cfg/preferences.json"));
        // Blocks until the child has exited and answers its exit code. A child that cannot start
        // or crashes gives a negative number, which fails here as well.
        QCOMPARE(QProcess::execute(QCoreApplication::applicationFilePath(),
                                   {QStringLiteral("--write-preferences"), path}),
                 0);
        JsonPreferenceStore store(path);
        QCOMPARE(store.getString(QStringLiteral("text")), std::optional<QString>(QStringLiteral("42")));
        QCOMPARE(store.getInt(QStringLiteral("text")), std::nullopt); // a text is not an integer
        // An empty text must come back as a present value, not as std::nullopt, which stands for a
        // missing key or one of another type.
        QCOMPARE(store.getString(QStringLiteral("empty")), std::optional<QString>(QString()));
        QCOMPARE(store.getString(QStringLiteral("unicode")), std::optional<QString>(QStringLiteral("₹ 1,234 ★")));
        QCOMPARE(store.getInt(QStringLiteral("int")), std::optional<qint64>(42));
        // Types are not converted in either direction: the integer 42 reads neither as the text
        // "42" nor as true, and further down false does not read as 0.
        QCOMPARE(store.getString(QStringLiteral("int")), std::nullopt);
        QCOMPARE(store.getBool(QStringLiteral("int")), std::nullopt);
        QCOMPARE(store.getInt(QStringLiteral("negative")), std::optional<qint64>(-7));
        QCOMPARE(store.getInt(QStringLiteral("big")), std::optional<qint64>(kBigInt));
        QCOMPARE(store.getBool(QStringLiteral("flag")), std::optional<bool>(true));
        QCOMPARE(store.getBool(QStringLiteral("off")), std::optional<bool>(false));
        QCOMPARE(store.getInt(QStringLiteral("off")), std::nullopt);
        QVERIFY(!store.contains(QStringLiteral("gone")));
        QVERIFY(store.contains(QStringLiteral("flag")));
        // Owner-only: nothing for group or others.
        QCOMPARE(int(QFile::permissions(path) & 0x0777), int(QFileDevice::ReadUser | QFileDevice::WriteUser));
    }

    void unreadablePreferencesFileStartsEmptyAndIsReplaced() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{not json");
        // Closing flushes the broken text to disk; the store below opens the file by its path and
        // would otherwise find it empty.
        f.close();
        // Has to be announced before the store is built, because the warning comes from loading.
        // Qt Test also fails the test if the announced message never arrives.
        QTest::ignoreMessage(QtWarningMsg, "[Preferences] unreadable preferences file, starting empty");
        JsonPreferenceStore store(path);
        QVERIFY(!store.contains(QStringLiteral("anything")));
        QVERIFY(store.setInt(QStringLiteral("n"), 1));
        // A second store reads the file afresh, so this holds only if setInt has already replaced
        // the broken content on disk.
        QCOMPARE(JsonPreferenceStore(path).getInt(QStringLiteral("n")), std::optional<qint64>(1));
    }

    void secureTextsNeverReachThePlainFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        JsonPreferenceStore store(path, QStringLiteral("veskora-test"));
        // An ordinary value makes sure the file exists; without it the search for the secret below
        // would have nothing to open.
        store.setString(QStringLiteral("plain"), QStringLiteral("visible"));
        // The time in milliseconds makes the text differ from run to run, so an entry left behind
        // by an earlier run cannot pass for this one.
        const QString secret = QStringLiteral("tok-%1").arg(QDateTime::currentMSecsSinceEpoch());
        const bool saved = QCoro::waitFor(store.secureSet(QStringLiteral("session_token"), secret));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains(secret.toUtf8()));
        const auto back = QCoro::waitFor(store.secureGet(QStringLiteral("session_token")));
        if (saved) {
            QCOMPARE(back, std::optional<QString>(secret));
            // Checks removal and also clears the test's entry out of the machine's credential
            // store.
            QVERIFY(QCoro::waitFor(store.secureRemove(QStringLiteral("session_token"))));
            QCOMPARE(QCoro::waitFor(store.secureGet(QStringLiteral("session_token"))), std::nullopt);
        } else {
            // No credential store on this machine: nothing is kept anywhere else instead.
            QCOMPARE(back, std::nullopt);
        }
    }

    void urlLauncherRefusesAnythingButWebAddresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://example.com/download/app.dmg" << true;
        QTest::newRow("http") << "http://example.com/x" << true;
        // QUrl lower-cases the scheme while parsing, so HTTPS and https have to be treated alike.
        QTest::newRow("upper-case scheme") << "HTTPS://example.com/" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("custom scheme") << "veskora://open" << false;
        QTest::newRow("mailto") << "mailto:a@b.c" << false;
        QTest::newRow("relative") << "/downloads/app" << false;
        // The scheme is right but the host between the second and third slash is empty, so the
        // scheme alone must not decide.
        QTest::newRow("http without host") << "http:///x" << false;
        QTest::newRow("empty") << "" << false;
    }
    void urlLauncherRefusesAnythingButWebAddresses() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(engine::UrlLauncher::isAllowed(QUrl(url)), allowed);
        // Only refused addresses go on to launchUrl; an allowed one would open a browser on the
        // machine running the tests.
        if (!allowed) {
            plugins::DesktopUrlLauncher launcher;
            QTest::ignoreMessage(QtWarningMsg, "[UrlLauncher] refused a non-web address");
            QVERIFY(!QCoro::waitFor(launcher.launchUrl(QUrl(url), engine::LaunchMode::ExternalApplication)));
        }
    }

    void sharedFileNamesCannotLeaveTheirFolder_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Receipt-12.pdf" << "Receipt-12.pdf";
        QTest::newRow("no suffix") << "Receipt 12" << "Receipt 12.pdf";
        // The slashes become underscores, giving ".._.._etc_passwd"; the leading dots go, giving
        // "_.._etc_passwd"; the missing suffix is added last.
        QTest::newRow("folders") << "../../etc/passwd" << "_.._etc_passwd.pdf";
        QTest::newRow("backslash") << "a\\b.pdf" << "a_b.pdf";
        QTest::newRow("control") << QStringLiteral("a\nb.pdf") << "a_b.pdf";
        // Leading dots have to go before the suffix is looked at: ".pdf" becomes "pdf", which has
        // no suffix and gets one. The other way round the result would be a bare "pdf".
        QTest::newRow("hidden") << ".pdf" << "pdf.pdf";
        QTest::newRow("empty") << "" << "document.pdf";
    }
    void sharedFileNamesCannotLeaveTheirFolder() {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        QCOMPARE(plugins::QtPdfPrinting::safeFileName(given), expected);
    }

    // The chooser's answer must come back after the dialog closes, picked or cancelled; a
    // dialog deleted on close once dropped it and the caller waited for good.
    void imageChooserAnswersAfterTheDialogCloses_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("image picked") << true;
        QTest::newRow("dialog cancelled") << false;
    }
    void imageChooserAnswersAfterTheDialogCloses() {
        QFETCH(bool, accept);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("logo.png"));
        {
            // The inner scope closes the file, so its bytes are on disk before the chooser reads
            // them. They are no real image: the chooser hands back content without decoding it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\x89PNG-bytes");
        }
        QWidget window;
        window.resize(640, 480);
        window.show();
        plugins::DialogFileChooser chooser;
        bool done = false;
        std::optional<engine::PickedFile> picked;
        // Not waitFor: that would block here with nobody left to close the dialog. The task runs
        // up to its first suspension and returns, and the continuation fills the locals once the
        // dialog has closed.
        chooser.pickImageFile(&window).then([&](std::optional<engine::PickedFile> r) {
            picked = std::move(r);
            done = true;
        });
        QFileDialog* dialog = nullptr;
        // The dialog is searched for below the window, so it is found only if the chooser makes it
        // a child of the widget it was given.
        QVERIFY(QTest::qWaitFor([&] {
            dialog = window.findChild<QFileDialog*>();
            return dialog && dialog->isVisible();
        }, 5000));
        if (accept) {
            dialog->setDirectory(dir.path());
            dialog->selectFile(path);
            // QFileDialog overrides accept() as protected. Calling it through QDialog, where it is
            // public, still reaches the override by virtual dispatch.
            static_cast<QDialog*>(dialog)->accept();
        } else {
            dialog->reject();
        }
        QVERIFY2(QTest::qWaitFor([&] { return done; }, 5000), "the chooser never answered");
        if (accept) {
            QVERIFY(picked);
            QCOMPARE(picked->name, QStringLiteral("logo.png"));
            QCOMPARE(picked->bytes, QByteArray("\x89PNG-bytes"));
        } else {
            QVERIFY(!picked);
        }
        // The dialog goes once its answer is read.
        QTRY_VERIFY(window.findChild<QFileDialog*>() == nullptr);
    }

    // What the print dialog settled on reaches the print service as its options.
    void dialogChoicesBecomeJobOptions_data() {
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QString>("pages");
        QTest::addColumn<QStringList>("options");
        // A single copy yields no copies option and no collate option either; collate is sent only
        // along with a count above one.
        QTest::newRow("one copy of all") << 1 << true << QString() << QStringList();
        QTest::newRow("three collated") << 3 << true << QString() << QStringList{"copies=3", "collate=true"};
        QTest::newRow("two apart") << 2 << false << QString() << QStringList{"copies=2", "collate=false"};
        QTest::newRow("pages 2 to 3") << 1 << true << QStringLiteral("2-3") << QStringList{"page-ranges=2-3"};
        QTest::newRow("pages 1 and 3 to 4, twice")
            << 2 << true << QStringLiteral("1,3-4") << QStringList{"copies=2", "collate=true", "page-ranges=1,3-4"};
    }
    void dialogChoicesBecomeJobOptions() {
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(QString, pages);
        QFETCH(QStringList, options);
        QPrinter printer;
        printer.setCopyCount(copies);
        printer.setCollateCopies(collate);
        // With no pages given the range stays at the printer's default of all pages, and no
        // page-ranges option is expected.
        if (!pages.isEmpty()) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setPageRanges(QPageRanges::fromString(pages));
        }
        QCOMPARE(plugins::QtPdfPrinting::jobOptions(printer), options);
    }

    // "Print to File (PDF)" writes the program's document as it is; a cancelled dialog writes
    // nothing and builds nothing; a file that cannot be written or a document that is no PDF is
    // a failure with its reason.
    void printToFile_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("answer");
        // Just enough to be recognised as a PDF. It is never drawn, only compared byte for byte
        // with the written file.
        const QByteArray pdf("%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n");
        QTest::newRow("written") << false << QStringLiteral("out.pdf") << pdf << QStringLiteral("printed");
        QTest::newRow("cancelled") << true << QStringLiteral("out.pdf") << pdf << QStringLiteral("cancelled");
        // The answers are compared as prefixes, because the path and the system's reason follow
        // these words.
        QTest::newRow("no such folder") << false << QStringLiteral("missing/out.pdf") << pdf
                                        << QStringLiteral("Could not save");
        QTest::newRow("no PDF") << false << QStringLiteral("out.pdf") << QByteArray("<html>")
                                << QStringLiteral("The document could not be printed.");
    }
    void printToFile() {
        QFETCH(bool, cancel);
        QFETCH(QString, file);
        QFETCH(QByteArray, document);
        QFETCH(QString, answer);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        auto choice = std::make_shared<test::PrintChoice>();
        choice->cancel = cancel;
        choice->file = dir.filePath(file);
        auto printing = test::printingThatChooses(choice);
        // Counts how often the document is asked for: never after a cancel, exactly once
        // otherwise, even when the bytes then turn out to be no PDF or cannot be saved.
        int layouts = 0;
        const engine::PdfLayoutCallback layout = [&](const engine::PdfPageFormat&) {
            ++layouts;
            return document;
        };
        const QString got = outcome(printing->layoutPdf(QStringLiteral("Z-Report"), layout, nullptr));
        QVERIFY2(got.startsWith(answer), qPrintable(got));
        QCOMPARE(choice->dialogs, 1);
        QCOMPARE(choice->jobName, QStringLiteral("Z-Report"));
        QCOMPARE(layouts, cancel ? 0 : 1);
        QFile written(choice->file);
        if (answer == QLatin1String("printed")) {
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(), document);
        } else {
            // Holds for rejected content too: "<html>" must not leave a file behind, not even an
            // empty one.
            QVERIFY(!written.exists());
        }
    }

    // The silent path has no dialog to report through: an unknown printer is answered with false
    // and a warning that carries the printer's name, not with an exception.
    void silentPrintToAnUnknownPrinterFails() {
        plugins::QtPdfPrinting printing;
        engine::PrinterInfo missing{QStringLiteral("ipp://nowhere"), QStringLiteral("NoSuchPrinter-xyz"), false,
                                    true};
        QTest::ignoreMessage(QtWarningMsg, "[Printing] printer not found: NoSuchPrinter-xyz");
        QVERIFY(!QCoro::waitFor(printing.directPrintPdf(missing, QByteArray("%PDF-1.4"), QStringLiteral("x"))));
    }
};

int main(int argc, char** argv) {
    // Checked before Qt Test sees the arguments, since qExec would reject the unknown option. This
    // branch is why the file has its own main instead of QTEST_MAIN.
    if (argc == 3 && qstrcmp(argv[1], "--write-preferences") == 0) {
        QCoreApplication app(argc, argv);
        return writePreferences(QString::fromLocal8Bit(argv[2]));
    }
    // The chooser test shows widgets, which need a full QApplication; the writing child above gets
    // by with QCoreApplication.
    QApplication app(argc, argv);
    TestPlugins tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_plugins.moc"
