// The media library against the fake service: the list and its filter, choosing and inserting,
// uploading through the fake file chooser, deleting after the confirmation, late answers, size
// texts and display addresses, and pictures of the dialog in both themes and both widths.

#include "accessible_tree.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "views/common/dialogs/form_dialog.h"
#include "views/common/dialogs/media_library_dialog.h"
#include "views/common/look/notices.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Three images of shop 12: a relative address in use by two products, an absolute one in no
// product, and one without a file name or size.
const QByteArray kLibrary = "[\n"
    " {\"id\":1,\"url\":\"/uploads/media/1/Cake Photo.png\",\"filename\":\"Cake Photo.png\",\"size\":1536,\"product_count\":2},\n"
    " {\"id\":2,\"url\":\"/uploads/media/2/tea.png\",\"filename\":\"tea.png\",\"size\":1048576,\"product_count\":0},\n"
    " {\"id\":3,\"url\":\"https://cdn.example.invalid/logo.png\"}\n"
    "]";

// Paints a 120 by 120 picture, a full coloured square with a white circle 60 wide in its middle
// (30 + 60 + 30), and encodes it in memory, so the thumbnails need no image files on disk.
QByteArray pngBytes(const QColor& colour) {
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setBrush(Qt::white);
    p.drawEllipse(30, 30, 60, 60);
    // The painter has to let go of the image before it is saved.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The status is left at the default of ScriptedResponse; only the body and its type are set.
test::ScriptedResponse pngAnswer(const QColor& colour) {
    test::ScriptedResponse r;
    r.body = pngBytes(colour);
    r.contentType = "image/png";
    return r;
}

// Callers that need a slow or held answer set delayMs or hold on the returned value.
test::ScriptedResponse answer(const QByteArray& body, int status = 200) {
    test::ScriptedResponse r;
    r.status = status;
    r.body = body;
    return r;
}

// Comparing the whole JSON text checks the order of the keys and a null value too, not just the
// fields one by one.
QString dumped(const OrderedJson& j) {
    return QString::fromStdString(j.dump());
}

// The names come in list order and after filtering. An entry without a file name appears under its
// fallback name, so the third entry of kLibrary gives "image.jpg".
QStringList shownNames(const MediaLibraryDialog& d) {
    QStringList names;
    for (const MediaEntry& e : d.shownEntries())
        names << e.shownName();
    return names;
}

} // namespace

// QtTest runs init() before and cleanup() after each test function and each of its data rows, so
// no row sees the requests, routes or window of the row before it.
class TestMediaLibraryDialog : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Parent of the dialog under test, which therefore goes with it. Tests hold the dialog as a
    // plain pointer and don't delete it, apart from the one that closes it during a load.
    std::unique_ptr<QWidget> window;

    // The dialog over a window of the given width, its first list read.
    MediaLibraryDialog* open(std::optional<qint64> id = std::nullopt, std::optional<QString> url = std::nullopt,
                             int windowWidth = 1300) {
        window = std::make_unique<QWidget>();
        window->resize(windowWidth, 900);
        window->show();
        auto* d = new MediaLibraryDialog(*fx.repo, id, std::move(url), window.get());
        d->open();
        // The list arrives through events, so the loop has to turn until the read has ended;
        // before that, shownEntries() and the badge don't yet reflect the answer.
        test::waitUntil([d] { return !d->isLoading(); });
        test::step();
        return d;
    }
    // Counts reads of the list alone: the query string doesn't matter, and a POST to
    // /api/media/upload isn't included. It is 1 after open() and 2 once something made the dialog
    // read again.
    int mediaReads() const { return int(fx.fake->requestsTo("/api/media").size()); }

private Q_SLOTS:
    // The fixture comes first, because the fake service belongs to it. These routes are defaults:
    // a test that needs other answers registers its own, before open() if the first read is to get
    // them.
    void init() {
        fx.setUp();
        fx.fake->on("GET", "/api/media", 200, kLibrary);
        fx.fake->on("GET", "/uploads/*", pngAnswer(QColor(0x10, 0xB9, 0x81)));
    }
    // The order matters: the dialog was given a reference to the fixture's repository, so the
    // window with the dialog goes first, then pending events get a turn, and only then is the
    // fixture taken down.
    void cleanup() {
        window.reset();
        test::step();
        fx.tearDown();
    }

    // Sizes under 1024 are shown in whole bytes, larger ones divided by 1024 or 1048576 with one
    // decimal. Zero, negative and unreadable sizes give an empty text.
    void sizeTexts_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << QByteArray(R"({"size":0})") << QString();
        QTest::newRow("missing") << QByteArray(R"({})") << QString();
        // A JSON number written with a fraction isn't taken as a size even when it is whole, while
        // the text "2048" further down is.
        QTest::newRow("written with a fraction") << QByteArray(R"({"size":2048.0})") << QString();
        QTest::newRow("negative") << QByteArray(R"({"size":-5})") << QString();
        QTest::newRow("not a number") << QByteArray(R"({"size":"big"})") << QString();
        QTest::newRow("one byte") << QByteArray(R"({"size":1})") << u"1 B"_s;
        QTest::newRow("1023 bytes") << QByteArray(R"({"size":1023})") << u"1023 B"_s;
        QTest::newRow("1024 bytes") << QByteArray(R"({"size":1024})") << u"1.0 KB"_s;
        QTest::newRow("as text") << QByteArray(R"({"size":"2048"})") << u"2.0 KB"_s;
        QTest::newRow("1536 bytes") << QByteArray(R"({"size":1536})") << u"1.5 KB"_s;
        // 1100 / 1024 is about 1.074, which one decimal shows as 1.1.
        QTest::newRow("1100 bytes rounds up") << QByteArray(R"({"size":1100})") << u"1.1 KB"_s;
        // The unit is picked from the byte count before rounding: 1048575 is below 1048576 and
        // stays in KB, although 1023.999 then rounds to 1024.0.
        QTest::newRow("1048575 bytes") << QByteArray(R"({"size":1048575})") << u"1024.0 KB"_s;
        QTest::newRow("1048576 bytes") << QByteArray(R"({"size":1048576})") << u"1.0 MB"_s;
        // 5767168 / 1048576 is exactly 5.5.
        QTest::newRow("5.5 MB") << QByteArray(R"({"size":5767168})") << u"5.5 MB"_s;
    }
    // Runs reading and formatting as one chain, so an empty text covers both a size that
    // fromJson() couldn't read and one that formatSize() leaves out.
    void sizeTexts() {
        QFETCH(QByteArray, entry);
        QFETCH(QString, text);
        const MediaEntry e = MediaEntry::fromJson(OrderedJson::parse(entry.toStdString()));
        QCOMPARE(MediaLibraryDialog::formatSize(e.sizeBytes), text);
    }

    // Missing or unreadable fields fall back to id 0, name "image.jpg" and a product count of 0
    // instead of failing the entry.
    void entryFields_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("inUse");
        QTest::newRow("whole") << QByteArray(R"({"id":7,"filename":"a.png","product_count":3})") << qint64(7)
                               << u"a.png"_s << qint64(3);
        QTest::newRow("id as text") << QByteArray(R"({"id":"8","filename":"b.png"})") << qint64(8) << u"b.png"_s
                                    << qint64(0);
        // The same rule as for sizes: 9.0 isn't read as 9, so the id falls back to 0.
        QTest::newRow("id with a fraction") << QByteArray(R"({"id":9.0})") << qint64(0) << u"image.jpg"_s
                                            << qint64(0);
        QTest::newRow("nothing") << QByteArray(R"({})") << qint64(0) << u"image.jpg"_s << qint64(0);
    }
    void entryFields() {
        QFETCH(QByteArray, entry);
        QFETCH(qint64, id);
        QFETCH(QString, name);
        QFETCH(qint64, inUse);
        const MediaEntry e = MediaEntry::fromJson(OrderedJson::parse(entry.toStdString()));
        QCOMPARE(e.id, id);
        QCOMPARE(e.shownName(), name);
        QCOMPARE(e.productCount, inUse);
    }

    // Addresses with http or https pass unchanged. Others are put behind the service's base
    // address with exactly one slash between, whether or not they start with one.
    void displayAddresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shown");
        QTest::newRow("https") << u"https://cdn.example.invalid/a.png"_s << u"https://cdn.example.invalid/a.png"_s;
        QTest::newRow("http") << u"http://cdn.example.invalid/a.png"_s << u"http://cdn.example.invalid/a.png"_s;
        QTest::newRow("relative with a slash") << u"/uploads/a.png"_s << u"http://shop.example.invalid/uploads/a.png"_s;
        QTest::newRow("relative without one") << u"uploads/a.png"_s << u"http://shop.example.invalid/uploads/a.png"_s;
    }
    void displayAddresses() {
        QFETCH(QString, url);
        QFETCH(QString, shown);
        QCOMPARE(MediaLibraryDialog::displayUrl(url, u"http://shop.example.invalid"_s), shown);
    }

    // The list is read once for shop 12; the count holds all entries while the filter narrows.
    void listAndFilter() {
        MediaLibraryDialog* d = open();
        QCOMPARE(mediaReads(), 1);
        // The query carries the shop of the fixture's session, so the list is limited to shop 12.
        QCOMPARE(fx.fake->requestsTo("/api/media").first().target, QByteArray("/api/media?business_id=12"));
        QCOMPARE(d->bodyState(), MediaLibraryDialog::BodyState::Grid);
        QCOMPARE(d->countBadge()->text(), u"3"_s);
        QCOMPARE(shownNames(*d), (QStringList{u"Cake Photo.png"_s, u"tea.png"_s, u"image.jpg"_s}));

        // One text for the filter field and the names it should leave, in list order.
        struct Case {
            QString typed;
            QStringList names;
        };
        // The filter trims the text, ignores case and matches a part of the file name: "  tea "
        // becomes "tea", and three spaces become an empty filter that lets all three entries
        // through. The address isn't searched, since ".png" misses the third entry although its
        // address ends that way.
        const QList<Case> cases{
            {u"PHOTO"_s, {u"Cake Photo.png"_s}},
            {u"  tea "_s, {u"tea.png"_s}},
            {u"   "_s, {u"Cake Photo.png"_s, u"tea.png"_s, u"image.jpg"_s}},
            // The entry without a file name passes only an empty filter, though it shows "image.jpg".
            {u"image"_s, {}},
            {u".png"_s, {u"Cake Photo.png"_s, u"tea.png"_s}},
        };
        for (const Case& c : cases) {
            d->searchField()->setText(c.typed);
            test::step();
            QCOMPARE(shownNames(*d), c.names);
            QCOMPARE(d->countBadge()->text(), u"3"_s);
        }
        // A filter without matches switches the body from the grid to the empty state, whose title
        // quotes the typed text.
        d->searchField()->setText(u"zzz"_s);
        test::step();
        QCOMPARE(d->bodyState(), MediaLibraryDialog::BodyState::Empty);
        QCOMPARE(d->emptyTitle()->text(), u"No media matching \"zzz\""_s);
        // The filter sends nothing.
        QCOMPARE(mediaReads(), 1);
    }

    void emptyStates_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::newRow("empty library") << 200 << QByteArray("[]") << QString() << u"No media items found"_s;
        // A failed read ends in the same empty state and title as a library without images.
        QTest::newRow("failed read") << 500 << QByteArray(R"({"error":"down"})") << QString()
                                     << u"No media items found"_s;
        // The title goes by the text as typed, not by the trimmed filter: two spaces count as a
        // search here and are quoted as they stand.
        QTest::newRow("spaces over an empty library")
            << 200 << QByteArray("[]") << u"  "_s << u"No media matching \"  \""_s;
    }
    void emptyStates() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, typed);
        QFETCH(QString, title);
        // Has to be registered before open(), because the dialog sends its first read on opening.
        fx.fake->on("GET", "/api/media", status, body);
        MediaLibraryDialog* d = open();
        d->searchField()->setText(typed);
        test::step();
        QCOMPARE(d->bodyState(), MediaLibraryDialog::BodyState::Empty);
        QCOMPARE(d->emptyTitle()->text(), title);
        QVERIFY(test::findByText(d, u"Click \"Upload New Media\" above to upload product photos"_s));
        QCOMPARE(d->countBadge()->text(), u"0"_s);
    }

    // Nothing chosen: Insert waits for a tile; a click chooses it and Insert hands back its id
    // and its address as the service gave it.
    void chooseByClickAndInsert() {
        MediaLibraryDialog* d = open();
        QVERIFY(!d->insertButton()->isEnabled());
        QCOMPARE(d->statusLabel()->text(), u"Click any image above to select it"_s);
        QListView* grid = d->grid();
        // visualRect() gives viewport coordinates, which is why the click below goes to the
        // viewport and not to the grid.
        const QRect second = grid->visualRect(grid->model()->index(1, 0));
        QVERIFY(second.isValid());
        // The point lies 20 pixels under the tile's centre, clear of the bin in the top left
        // corner, which would ask about deleting instead of choosing.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center() + QPoint(0, 20));
        test::step();
        QCOMPARE(d->selectedId(), std::optional<qint64>(2));
        QVERIFY(d->insertButton()->isEnabled());
        QCOMPARE(d->statusLabel()->text(), u"Image selected ready to attach"_s);
        QVERIFY(test::click(d->insertButton()));
        test::step();
        QVERIFY(d->choice());
        QCOMPARE(dumped(d->choice()->toMap()), QString::fromLatin1(R"({"id":2,"url":"/uploads/media/2/tea.png"})"));
        // Insert both fills choice() and closes the dialog as accepted.
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }

    // run() hands back the choice of a dialog that deletes itself when it closes, as openers
    // make it.
    void runGivesTheChoice() {
        MediaLibraryDialog* d = open();
        d->setAttribute(Qt::WA_DeleteOnClose);
        // Turns null when the dialog is deleted, which lets the test see the deletion without
        // touching the freed object.
        QPointer<MediaLibraryDialog> guard(d);
        // Two layers: the outer one stays empty until run() has finished, the inner one is the
        // choice and is empty when the dialog was closed without inserting.
        std::optional<std::optional<MediaChoice>> got;
        // The lambda captures nothing and takes pointers as parameters, because a coroutine copies
        // its parameters into its own frame, while captures stay in the lambda object.
        auto waiting = [](MediaLibraryDialog* dialog,
                          std::optional<std::optional<MediaChoice>>* out) -> QCoro::Task<> {
            *out = co_await dialog->run();
        };
        // A QCoro task starts at once and runs up to its first wait, so run() is already waiting
        // when Insert is clicked below.
        auto task = waiting(d, &got);
        d->selectShown(0);
        QVERIFY(test::click(d->insertButton()));
        test::step();
        // Turns the event loop until the coroutine has stored its result. From here on the dialog
        // is gone, so the choice can only be read from got.
        QCoro::waitFor(std::move(task));
        QVERIFY(!guard);
        QVERIFY(got && *got);
        QCOMPARE(dumped((*got)->toMap()), QString::fromLatin1(R"({"id":1,"url":"/uploads/media/1/Cake Photo.png"})"));
    }

    // The logo case: only an address; Insert at once gives a null id and that address.
    void logoKnownOnlyByAddress() {
        MediaLibraryDialog* d = open(std::nullopt, u"https://cdn.example.invalid/logo.png"_s);
        QVERIFY(d->insertButton()->isEnabled());
        // Without an id the tile is matched by its address; the entry at index 2 has the same one.
        QVERIFY(d->isTileSelected(d->shownEntries().at(2)));
        QVERIFY(!d->isTileSelected(d->shownEntries().at(0)));
        d->insert();
        test::step();
        // The id stays null although the matching entry has id 3: a tile that merely looks
        // selected doesn't add its id to the choice.
        QCOMPARE(dumped(d->choice()->toMap()), QString::fromLatin1("{\"id\":null,\"url\":\"https://cdn.example.invalid/logo.png\"}"));
    }

    // Keyboard: Tab reaches the grid, arrows move, Enter chooses.
    void chooseWithTheKeyboard() {
        MediaLibraryDialog* d = open();
        d->grid()->setFocus();
        // Fixes the starting point: from index 0 one step to the right lands on index 1, the image
        // with id 2.
        d->grid()->setCurrentIndex(d->grid()->model()->index(0, 0));
        QTest::keyClick(d->grid(), Qt::Key_Right);
        QTest::keyClick(d->grid(), Qt::Key_Return);
        test::step();
        QCOMPARE(d->selectedId(), std::optional<qint64>(2));
    }

    void closingGivesNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << u"cancel"_s;
        QTest::newRow("close button") << u"close"_s;
        QTest::newRow("escape") << u"escape"_s;
    }
    // The dialog opens with a choice and another tile is chosen before closing, so an empty result
    // shows that neither the earlier nor the new choice leaks out.
    void closingGivesNothing() {
        QFETCH(QString, how);
        MediaLibraryDialog* d = open(5, u"/uploads/old.png"_s);
        std::optional<std::optional<MediaChoice>> got;
        auto waiting = [](MediaLibraryDialog* dialog,
                          std::optional<std::optional<MediaChoice>>* out) -> QCoro::Task<> {
            *out = co_await dialog->run();
        };
        auto task = waiting(d, &got);
        d->selectShown(0);
        if (how == "cancel"_L1)
            QVERIFY(test::click(d->cancelButton()));
        else if (how == "close"_L1)
            QVERIFY(test::click(d->closeButton()));
        else
            QTest::keyClick(d, Qt::Key_Escape);
        QCoro::waitFor(std::move(task));
        // The outer value proves that run() ended; the empty inner one means that no choice was
        // made. The dialog isn't set to delete itself here, so it can still be asked afterwards.
        QVERIFY(got);
        QVERIFY(!*got);
        QVERIFY(!d->choice());
    }

    // An upload sends the chosen file with the shop's id, reads the list again and chooses the
    // new image; the button is off while it runs.
    void uploadChoosesTheNewImage() {
        // Shared by both routes: the list holds the fourth image only after the upload was served,
        // so a count of 4 can only come from a second read.
        bool uploaded = false;
        fx.fake->route("GET", "/api/media", [&uploaded](const test::RecordedRequest&) {
            // The copy ends in a line break and "]". Replacing that end with a comma, the new
            // entry and "]" keeps the text a valid array.
            QByteArray list = kLibrary;
            if (uploaded)
                list.replace("\n]", R"(,{"id":9,"url":"/uploads/media/9/shop.png","filename":"shop.png","size":2048}])");
            return answer(list);
        });
        fx.fake->route("POST", "/api/media/upload", [&uploaded](const test::RecordedRequest&) {
            uploaded = true;
            test::ScriptedResponse r = answer(R"({"data":{"id":9,"url":"/uploads/media/9/shop.png"}})", 201);
            // Keeps the upload running long enough for the disabled button and its "Uploading..."
            // text to be seen.
            r.delayMs = 150;
            return r;
        });
        MediaLibraryDialog* d = open(1, u"/uploads/media/1/Cake Photo.png"_s);
        // The fake chooser hands this file over instead of showing a window. The length of 10 is
        // the byte 0x89 plus the nine characters after it, and the same ten bytes must come back
        // in the request.
        fx.platform->fileChooser->next = engine::PickedFile{u"shop.png"_s, QByteArray("\x89PNG-bytes", 10)};
        QVERIFY(test::click(d->uploadButton()));
        QVERIFY(test::waitUntil([&] { return d->isUploading(); }));
        QVERIFY(!d->uploadButton()->isEnabled());
        QCOMPARE(d->uploadButton()->text(), u"Uploading..."_s);
        QVERIFY(test::waitUntil([&] { return !d->isUploading(); }));
        test::step();

        const QList<test::RecordedRequest> posts = fx.fake->requestsTo("/api/media/upload");
        QCOMPARE(posts.size(), 1);
        const QList<test::MultipartPart> parts = test::FakeService::parseMultipart(posts.first());
        // Two parts in a fixed order: the shop's id as a plain field, then the file under the name
        // "image".
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.at(0).header("content-disposition"), QByteArray(R"(form-data; name="business_id")"));
        QCOMPARE(parts.at(0).body, QByteArray("12"));
        QVERIFY2(parts.at(1).header("content-disposition").contains(R"(name="image"; filename="shop.png")"),
                 parts.at(1).header("content-disposition").constData());
        QCOMPARE(parts.at(1).body, QByteArray("\x89PNG-bytes", 10));

        QCOMPARE(mediaReads(), 2);
        QCOMPARE(d->countBadge()->text(), u"4"_s);
        // The choice moves from image 1 to the uploaded one without a click.
        QCOMPARE(d->selectedId(), std::optional<qint64>(9));
        QCOMPARE(d->selectedUrl(), std::optional<QString>(u"/uploads/media/9/shop.png"_s));
        QCOMPARE(test::noticeOn(d), u"Uploaded \"shop.png\" successfully!"_s);
        QVERIFY(d->uploadButton()->isEnabled());
        QCOMPARE(d->uploadButton()->text(), u"Upload New Media"_s);
    }

    // The fields may stand at the top level or inside "data". Each is taken over by itself, and
    // one that is missing or empty leaves the earlier value alone.
    void uploadAnswers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("url");
        // A URL without an id moves only the address; the id chosen before stays.
        QTest::newRow("url, no id") << QByteArray(R"({"url":"/uploads/n.png"})") << qint64(1) << u"/uploads/n.png"_s;
        // An id of 0 counts as no id, so 1 stays while the address changes.
        QTest::newRow("id 0") << QByteArray(R"({"data":{"id":0,"url":"/uploads/n.png"}})") << qint64(1)
                              << u"/uploads/n.png"_s;
        QTest::newRow("id, empty url") << QByteArray(R"({"data":{"id":4,"url":""}})") << qint64(4)
                                       << u"/uploads/media/1/Cake Photo.png"_s;
    }
    void uploadAnswers() {
        QFETCH(QByteArray, answer);
        QFETCH(qint64, id);
        QFETCH(QString, url);
        // The list stays at its three entries, none with id 4, so the choice checked below comes
        // from the upload's answer and not from the list.
        fx.fake->on("POST", "/api/media/upload", 200, answer);
        MediaLibraryDialog* d = open(1, u"/uploads/media/1/Cake Photo.png"_s);
        fx.platform->fileChooser->next = engine::PickedFile{u"n.png"_s, QByteArray("x")};
        d->upload();
        // Not uploading is also true before the upload has begun; the second read shows that it
        // went all the way through.
        QVERIFY(test::waitUntil([&] { return !d->isUploading() && mediaReads() == 2; }));
        test::step();
        QCOMPARE(d->selectedId(), std::optional<qint64>(id));
        QCOMPARE(d->selectedUrl(), std::optional<QString>(url));
    }

    // A refused upload says so in red, keeps the choice and does not read the list again; a
    // cancelled pick sends nothing.
    void failedOrCancelledUpload() {
        fx.fake->on("POST", "/api/media/upload", 413, R"({"error":"too big"})");
        MediaLibraryDialog* d = open(1, u"/uploads/media/1/Cake Photo.png"_s);
        // An empty pick stands for a file chooser that was cancelled.
        fx.platform->fileChooser->next = std::nullopt;
        d->upload();
        test::step();
        // The chooser was asked once, yet no request followed.
        QCOMPARE(fx.platform->fileChooser->calls, 1);
        QCOMPARE(fx.fake->requestsTo("/api/media/upload").size(), 0);

        fx.platform->fileChooser->next = engine::PickedFile{u"big.png"_s, QByteArray("x")};
        d->upload();
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(d).isEmpty(); }));
        // The notice wraps the text of the exception, which itself holds the service's raw answer;
        // hence the repeated wording.
        QCOMPARE(test::noticeOn(d), QString::fromLatin1(R"(Failed to upload image: Exception: Failed to upload image: {"error":"too big"})"));
        QVERIFY(!d->isUploading());
        QVERIFY(d->uploadButton()->isEnabled());
        QCOMPARE(mediaReads(), 1);
        QCOMPARE(d->selectedId(), std::optional<qint64>(1));
    }

    // Deleting asks first; "Delete" removes the image, drops a choice that showed it (by id or
    // only by its address) and reads the list again; "Cancel" sends nothing.
    void deleteAfterConfirmation_data() {
        // The tile is an index into the unfiltered list: 0, 1 and 2 are the images with ids 1, 2
        // and 3.
        QTest::addColumn<std::optional<qint64>>("initialId");
        QTest::addColumn<std::optional<QString>>("initialUrl");
        QTest::addColumn<int>("tile");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("chosen by id") << std::optional<qint64>(2) << std::optional<QString>(u"/uploads/media/2/tea.png"_s)
                                      << 1 << true << true;
        // The choice has no id to compare with the deleted image's 3, so only the equal address
        // can clear it.
        QTest::newRow("chosen only by address")
            << std::optional<qint64>() << std::optional<QString>(u"https://cdn.example.invalid/logo.png"_s) << 2 << true
            << true;
        QTest::newRow("another image") << std::optional<qint64>(2) << std::optional<QString>(u"/uploads/media/2/tea.png"_s)
                                       << 0 << true << false;
        QTest::newRow("cancelled") << std::optional<qint64>(2) << std::optional<QString>(u"/uploads/media/2/tea.png"_s)
                                   << 1 << false << false;
    }
    void deleteAfterConfirmation() {
        QFETCH(std::optional<qint64>, initialId);
        QFETCH(std::optional<QString>, initialUrl);
        QFETCH(int, tile);
        QFETCH(bool, confirmed);
        QFETCH(bool, cleared);
        // The list route isn't changed, so the second read still returns three images. What counts
        // here is that the read happens and what becomes of the choice.
        fx.fake->on("DELETE", "/api/media/*", 200, "{}");
        MediaLibraryDialog* d = open(initialId, initialUrl);
        const qint64 id = d->shownEntries().at(size_t(tile)).id;
        // The bin of the tile, at its top left corner.
        QListView* grid = d->grid();
        const QRect r = grid->visualRect(grid->model()->index(tile, 0));
        // A click on the bin opens the question and leaves the choice as it was: in the "another
        // image" row image 2 stays chosen although tile 0 was clicked.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.topLeft() + QPoint(20, 20));
        FormDialog* ask = nullptr;
        // The question is a child of the dialog and is looked up by its object name; the
        // assignment inside the condition keeps the pointer for the checks below.
        QVERIFY(test::waitUntil([&] { return (ask = d->findChild<FormDialog*>(u"confirmDialog"_s)) != nullptr; }));
        QCOMPARE(ask->windowTitle(), u"Delete Image"_s);
        QVERIFY(test::findByText(ask, u"Are you sure you want to permanently delete this image from the Media Library?"_s));
        QVERIFY(test::clickText(ask, confirmed ? u"Delete"_s : u"Cancel"_s));
        // After "Cancel" there is no request to wait for. After "Delete" the end of the second
        // read marks the end of the whole chain.
        if (confirmed)
            QVERIFY(test::waitUntil([&] { return mediaReads() == 2 && !d->isLoading(); }));
        test::step();
        const QList<test::RecordedRequest> deletes = fx.fake->requestsTo("/api/media/" + QByteArray::number(id));
        QCOMPARE(deletes.size(), confirmed ? 1 : 0);
        if (confirmed)
            QCOMPARE(deletes.first().method, QByteArray("DELETE"));
        // Cleared means that both the id and the address are gone; a leftover of either would keep
        // Insert enabled.
        QCOMPARE(!d->selectedId() && !d->selectedUrl(), cleared);
        QCOMPARE(d->insertButton()->isEnabled(), !cleared);
        QCOMPARE(d->statusLabel()->text(),
                 cleared ? u"Click any image above to select it"_s : u"Image selected ready to attach"_s);
    }

    // An older read that answers after a newer one began never replaces the newer list.
    void lateAnswerIsDropped() {
        MediaLibraryDialog* d = open();
        // Counts from 1 after the opening read, because the route that uses it is set only once
        // open() has returned.
        int call = 0;
        fx.fake->route("GET", "/api/media", [&call](const test::RecordedRequest&) {
            ++call;
            test::ScriptedResponse r = answer(call == 1 ? QByteArray(R"([{"id":1,"filename":"old.png"}])")
                                                        : QByteArray(R"([{"id":2,"filename":"new.png"}])"));
            // Only the first answer is held back; the second goes out at once and so overtakes it.
            r.hold = call == 1;
            return r;
        });
        // Started but not awaited: the request goes out while the test carries on.
        auto first = d->fetchMedia();
        QVERIFY(fx.fake->waitForRequests(2));
        // The older request must have reached its route before the next one starts, or the two
        // would swap their answers.
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        QCoro::waitFor(d->fetchMedia());
        QCOMPARE(shownNames(*d), QStringList{u"new.png"_s});
        QVERIFY(fx.fake->releaseHeld());
        // The older read still has to run to its end, even though its result is thrown away.
        QCoro::waitFor(std::move(first));
        test::step();
        QCOMPARE(shownNames(*d), QStringList{u"new.png"_s});
        QVERIFY(!d->isLoading());
    }

    // Closed while the list is still out: the late answer changes nothing and ends nothing.
    void closedDuringLoad() {
        // The member open() can't be used in this test: it waits for the list, and this answer is
        // held.
        test::ScriptedResponse held = answer(kLibrary);
        held.hold = true;
        fx.fake->on("GET", "/api/media", held);
        window = std::make_unique<QWidget>();
        window->show();
        QPointer<MediaLibraryDialog> d = new MediaLibraryDialog(*fx.repo, std::nullopt, std::nullopt, window.get());
        d->open();
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        QCOMPARE(d->bodyState(), MediaLibraryDialog::BodyState::Loading);
        // Deleting the dialog directly also takes it off the window's children, so cleanup()
        // doesn't delete it a second time.
        delete d.data();
        test::step();
        fx.fake->releaseAllHeld();
        // Gives the released answer time to come in and be handled while the dialog no longer
        // exists.
        QTest::qWait(50);
        test::step();
        QVERIFY(!d);
    }

    // Every control has a name and Tab reaches them; pictures in both themes and widths.
    void lookAndReach_data() {
        // Fills the "dark" and "width" columns that the test fetches.
        test::addThemeLookRows(1300, 600);
    }
    void lookAndReach() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        test::applyTheme(dark);
        fx.fake->on("GET", "/uploads/media/2/*",
                    pngAnswer(QColor(0x8B, 0x5C, 0xF6)));
        // One picture that cannot be had shows the crossed-out image.
        fx.fake->on("GET", "/uploads/media/1/*", 404, "{}");
        MediaLibraryDialog* d = open(2, u"/uploads/media/2/tea.png"_s, width);
        // The limit itself still counts as wide, since only widths below it are compact.
        const bool compact = width < MediaLibraryDialog::compactBelow;
        QCOMPARE(d->isCompact(), compact);
        QCOMPARE(d->uploadButton()->text(), compact ? u"Upload"_s : u"Upload New Media"_s);
        QCOMPARE(d->insertButton()->text(), compact ? u"Insert"_s : u"Insert Selected Image"_s);
        QCOMPARE(d->statusLabel()->text(), compact ? u"Selected"_s : u"Image selected ready to attach"_s);
        QCOMPARE(test::findByName(d, u"mediaSubtitle"_s)->isVisible(), !compact);
        // Tiles no wider than 175 (140 compact), as many columns as fit.
        QVERIFY(d->gridColumns() >= 2);
        // The lower limits matter as well: a tile that is too narrow would mean one column too
        // many was squeezed in.
        const int tileWidth = d->grid()->visualRect(d->grid()->model()->index(0, 0)).width();
        QVERIFY2(tileWidth <= (compact ? 140 : 175) && tileWidth > (compact ? 90 : 110), qPrintable(QString::number(tileWidth)));
        // Both "Cake Photo.png" and "tea.png" contain an "a", so the grid stays on screen and can
        // be found among the tab stops.
        d->searchField()->setText(u"a"_s);
        test::step();
        QVERIFY_CONTROLS_NAMED(d);
        const QList<QWidget*> stops = test::tabStops(d);
        for (QWidget* w : QList<QWidget*>{d->closeButton(), d->searchField(), d->uploadButton(), d->grid(),
                                          d->cancelButton(), d->insertButton()})
            QVERIFY2(stops.contains(w), qPrintable(w->objectName()));
        d->searchField()->clear();
        // Let the thumbnails arrive (or fail) before the picture is taken.
        test::waitUntil([] { return false; }, 400);
        test::step();
        QCOMPARE(d->bodyState(), MediaLibraryDialog::BodyState::Grid);
        const QString path = test::saveScreenshot(
            d, u"media_library_%1_%2"_s.arg(compact ? u"narrow"_s : u"wide"_s, dark ? u"dark"_s : u"light"_s));
        QVERIFY(QFile::exists(path));
        // Puts the light theme back for whatever runs next, since cleanup() only deals with the
        // window and the fixture.
        test::applyTheme(false);
    }
};

// Creates the application object and runs the private slots as tests. The .moc include below is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestMediaLibraryDialog)
#include "tst_media_library_dialog.moc"
