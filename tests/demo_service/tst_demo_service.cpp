// The demo service binary driven through the client's own repository: sign-in, the catalogue,
// a sale and its cancellation, settling a due, confirming a purchase order, the super-admin's
// shop list, image uploads, and the key and session checks.

#include "config/app_config.h"
#include "config/db_config.h"
#include "models/bill.h"
#include "models/bill_draft.h"
#include "models/business_model.h"
#include "models/product.h"
#include "models/purchase_order.h"
#include "models/purchase_receipt.h"
#include "services/api_service.h"
#include "services/data_repository.h"

#include <QBuffer>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include "demo_service_process.h"
#include "task_failures.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

using namespace veskora;
using namespace Qt::StringLiterals;

namespace {

// Starts one service process for the whole run and checks its answers through repositories signed
// in as different demo accounts, and through raw GET requests where the headers or the exact bytes
// matter. The tests share the state of that process and nothing resets it between them, so changes
// in stock and dues are measured against values read earlier in the same test. A settled due and a
// confirmed order stay that way, so those tests use up the data they start from. Calls that may
// throw go through attempt(), which turns the exception into an empty result and a message.
const qint64 grocerId = 1;

// Runs a task that may throw; the failure's message comes back instead.
template <typename T> QCoro::Task<std::optional<T>> attempt(QCoro::Task<T> task, QString* failure) {
    // The task is moved because it has a single owner. The string behind the pointer must outlive
    // the task, which holds here because each caller waits for the result in the same statement.
    return test::valueOrFailure(std::move(task), failure);
}

// Gives -1 for a product that is not listed. In the purchase test a product missing from both
// lists would compare -1 with -1 + 10 = 9 for a line of ten, and so fail.
qint64 stockOf(const QList<Product>& products, qint64 id) {
    for (const Product& p : products)
        if (p.id == id)
            return p.stock;
    return -1;
}

} // namespace

class TestDemoService : public QObject {
    Q_OBJECT

private:
    test::DemoServiceProcess m_service;
    // Ends with the port number and has no slash after it, so a path given to rawGet must begin
    // with one.
    QString m_baseUrl;

    // A repository signed in as the given account, with its shop chosen as the app does.
    std::unique_ptr<DataRepository> signedIn(const QString& login, const QString& password) {
        // The repository comes back even when sign-in failed, with only a warning in the log; the
        // failure then shows in the calling test's own checks.
        auto repo = std::make_unique<DataRepository>(DbConfig::fromSettings());
        const SignInResult result = QCoro::waitFor(repo->authenticateUser(login, password));
        if (!result.success)
            qWarning() << "sign-in failed:" << result.error;
        // The shop is set only when the account has one; otherwise the repository keeps the shop
        // setting it was built with.
        if (result.user && result.user->businessId)
            repo->setBusinessId(*result.user->businessId);
        return repo;
    }

    // One raw request with chosen headers: status and body.
    QPair<int, QByteArray> rawGet(const QString& path, const QList<QPair<QByteArray, QByteArray>>& headers) {
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl(m_baseUrl + path));
        for (const auto& [name, value] : headers)
            request.setRawHeader(name, value);
        QNetworkReply* reply = manager.get(request);
        // The spy is connected before the event loop runs again, so the end of the request cannot
        // slip by between the two lines.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // After five seconds without an end the status is 0, which matches neither the 200 nor the
        // 401 the tests expect. The reply is a child of the manager and is deleted with it on
        // return.
        if (!finished.wait(5000))
            return {0, {}};
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return {status, body};
    }

private Q_SLOTS:
    void initTestCase() {
        m_baseUrl = m_service.start();
        QVERIFY2(!m_baseUrl.isEmpty(), qPrintable(m_service.error()));
        // Set before any test builds a repository from DbConfig::fromSettings().
        qputenv("VESKORA_API_BASE_URL", m_baseUrl.toUtf8());
        ApiService::timeLimits() = {std::chrono::seconds(5), std::chrono::seconds(5),
                                    std::chrono::seconds(5)};
    }


    void signInChecksThePassword() {
        auto repo = std::make_unique<DataRepository>(DbConfig::fromSettings());
        const SignInResult wrong =
            QCoro::waitFor(repo->authenticateUser(u"cashier"_s, u"not-the-password"_s));
        QVERIFY(!wrong.success);
        QCOMPARE(wrong.error, u"Invalid username or password"_s);
        // A refused sign-in must leave no token behind, or later requests of this repository could
        // carry one.
        QVERIFY(!repo->apiService().userToken);

        // The same repository is used again after the refusal, and the spaces around the name must
        // not matter.
        const SignInResult right = QCoro::waitFor(repo->authenticateUser(u"  cashier "_s, u"cashier123"_s));
        QVERIFY(right.success);
        QVERIFY(right.token && right.token->size() == 64);
        QCOMPARE(right.user->role, u"cashier"_s);
        // Ties grocerId to the cashier account; the tests that pass this id to the repository rely
        // on it.
        QCOMPARE(right.user->businessId, std::optional<qint64>(grocerId));
        // The e-mail signs in as well as the user name.
        QVERIFY(QCoro::waitFor(repo->authenticateUser(u"ravi@greenbasket.demo"_s, u"cashier123"_s)).success);
    }

    void saleTakesStockAndCancellationPutsItBack() {
        auto repo = signedIn(u"cashier"_s, u"cashier123"_s);
        const QList<Product> before = QCoro::waitFor(repo->fetchProducts());
        QVERIFY(before.size() >= 40);
        std::vector<std::shared_ptr<const Product>> picked;
        // Takes the first two products with at least 5 in stock, enough for the 2 and 3 sold
        // below. They are copies, so their stock keeps the figure from before the sale and serves
        // as the baseline.
        for (const Product& p : before)
            if (p.stock >= 5 && picked.size() < 2)
                picked.push_back(std::make_shared<const Product>(p));
        QCOMPARE(picked.size(), size_t(2));
        QVERIFY(picked[0]->imageUrl && picked[0]->imageUrl->startsWith(m_baseUrl));

        BillDraft draft;
        draft.billNumber = u"TEST-0001"_s;
        draft.items.emplace_back(picked[0], 2);
        draft.items.emplace_back(picked[1], 3);
        // The draft's totals start from its own defaults and are summed from the same items that
        // are sent, so they agree with the lines.
        for (const CartItem& item : draft.items) {
            draft.subtotal += item.subtotal();
            draft.gstAmount += item.gstAmount();
        }
        draft.totalAmount = draft.subtotal + draft.gstAmount;
        QString failure;
        const std::optional<Bill> bill = QCoro::waitFor(attempt(repo->createBill(draft), &failure));
        QVERIFY2(bill, qPrintable(failure));
        QCOMPARE(bill->billNumber, u"TEST-0001"_s);
        QCOMPARE(bill->items.size(), size_t(2));
        QVERIFY(!bill->isCancelled);

        const QList<Product> afterSale = QCoro::waitFor(repo->fetchProducts());
        // With 10 in stock before the sale, 8 must be left here and, for the second product, 7.
        QCOMPARE(stockOf(afterSale, picked[0]->id), picked[0]->stock - 2);
        QCOMPARE(stockOf(afterSale, picked[1]->id), picked[1]->stock - 3);
        const QList<Bill> listed = QCoro::waitFor(repo->fetchBillsWithItems());
        // Looked up by id, so the check does not depend on the order of the list.
        QVERIFY(std::any_of(listed.begin(), listed.end(), [&](const Bill& b) { return b.id == bill->id; }));

        QVERIFY(QCoro::waitFor(repo->cancelBill(bill->id)));
        const QList<Product> afterCancel = QCoro::waitFor(repo->fetchProducts());
        QCOMPARE(stockOf(afterCancel, picked[0]->id), picked[0]->stock);
        QCOMPARE(stockOf(afterCancel, picked[1]->id), picked[1]->stock);
        // A second cancellation is refused and moves nothing.
        QVERIFY(!QCoro::waitFor(repo->cancelBill(bill->id)));
        // Stock is read again because a refusal alone would not show that the goods were not put
        // back twice.
        QCOMPARE(stockOf(QCoro::waitFor(repo->fetchProducts()), picked[0]->id), picked[0]->stock);
    }

    void settlingADueMarksItPaid() {
        auto repo = signedIn(u"cashier"_s, u"cashier123"_s);
        const QList<Bill> dues = QCoro::waitFor(repo->fetchPendingBills());
        QVERIFY(!dues.isEmpty());
        const OrderedJson summaryBefore = QCoro::waitFor(repo->fetchPendingDues());
        // The summary and the list come from two separate calls and must agree before the change,
        // or the differences checked below would mean little.
        QCOMPARE(summaryBefore["count"].get<qint64>(), qint64(dues.size()));

        const Bill due = dues.first();
        QVERIFY(!due.isPaid);
        QVERIFY(QCoro::waitFor(repo->settleBill(due.id, u"upi"_s)));
        const QList<Bill> remaining = QCoro::waitFor(repo->fetchPendingBills());
        QCOMPARE(remaining.size(), dues.size() - 1);
        const OrderedJson summaryAfter = QCoro::waitFor(repo->fetchPendingDues());
        QCOMPARE(summaryAfter["count"].get<qint64>(), summaryBefore["count"].get<qint64>() - 1);
        // QCOMPARE allows doubles a tiny relative difference, so rounding in the subtraction does
        // not fail the check.
        QCOMPARE(summaryAfter["total"].get<double>(), summaryBefore["total"].get<double>() - due.totalAmount);
        // A due can be settled once; a second try, even with another payment method, must be
        // refused.
        QVERIFY(!QCoro::waitFor(repo->settleBill(due.id, u"cash"_s)));
    }

    void confirmingAPurchaseOrderAddsStock() {
        auto repo = signedIn(u"admin"_s, u"admin123"_s);
        QString failure;
        const auto drafts =
            QCoro::waitFor(attempt(repo->getPurchaseOrders(grocerId, QString(), u"draft"_s), &failure));
        // Exactly one draft is expected, and confirming it below uses it up, so this test cannot
        // pass twice against the same process.
        QVERIFY2(drafts && drafts->size() == 1, qPrintable(failure));
        const PurchaseOrder order = drafts->first();
        QVERIFY(order.isDraft());
        QVERIFY(!order.items.empty());
        const QList<Product> before = QCoro::waitFor(repo->fetchProducts());

        const auto answer =
            QCoro::waitFor(attempt(repo->confirmPurchaseOrder(order.id, grocerId, false, false), &failure));
        QVERIFY2(answer, qPrintable(failure));
        const QString receiptNumber = QString::fromStdString((*answer)["receipt_number"].get<std::string>());
        QVERIFY(receiptNumber.startsWith(u"GRN-"_s));

        const QList<Product> after = QCoro::waitFor(repo->fetchProducts());
        // Each line is checked by itself, which needs a product to appear once per order: lines of
        // 10 and 5 for one product would raise its stock by 15 and match neither.
        for (const PurchaseOrderItem& line : order.items)
            QCOMPARE(stockOf(after, line.productId), stockOf(before, line.productId) + line.quantity);
        const auto receipts =
            QCoro::waitFor(attempt(repo->getPurchaseReceipts(grocerId, receiptNumber), &failure));
        QVERIFY2(receipts && receipts->size() == 1, qPrintable(failure));
        // The receipt is found by its own number, then must lead back to the order it came from.
        QCOMPARE(receipts->first().poNumber, std::optional<QString>(order.poNumber));

        // Confirming twice would add the goods twice: refused with the service's own text.
        QVERIFY(
            !QCoro::waitFor(attempt(repo->confirmPurchaseOrder(order.id, grocerId, false, false), &failure)));
        // The string is shared by all the attempts in this test, so it now holds the text of the
        // last one.
        QCOMPARE(failure, u"Only draft orders can be confirmed"_s);
    }

    void superAdminListsTheShops() {
        auto admin = signedIn(u"superadmin"_s, u"super123"_s);
        const QList<BusinessModel> shops = QCoro::waitFor(admin->getBusinesses());
        QCOMPARE(shops.size(), 2);
        // The names are compared by position, so the order of the list is checked too.
        QCOMPARE(shops[0].name, u"Green Basket Grocers"_s);
        QCOMPARE(shops[1].name, u"Chai Corner Cafe"_s);
        QVERIFY(shops[0].isActive);
        QVERIFY(shops[0].productCount >= 40);
        // The shop list is the super-admin's alone.
        auto cashier = signedIn(u"cashier"_s, u"cashier123"_s);
        // Here the refusal arrives as an empty list and not as an exception, so attempt() is not
        // needed.
        QVERIFY(QCoro::waitFor(cashier->getBusinesses()).isEmpty());
    }

    void uploadedImagesAreKeptAndServed() {
        auto repo = signedIn(u"admin"_s, u"admin123"_s);
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        // The image is encoded in memory, and the buffer has to be open for writing before save()
        // can use it.
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");

        QString failure;
        const auto entry = QCoro::waitFor(attempt(repo->uploadMedia(png, u"shelf photo.png"_s), &failure));
        QVERIFY2(entry, qPrintable(failure));
        const QString url = QString::fromStdString((*entry)["url"].get<std::string>());
        QVERIFY2(url.startsWith(m_baseUrl + u"/uploads/media/"_s), qPrintable(url));
        // The service's address is cut off because rawGet puts it in front again. No headers are
        // passed, so the image must be served without key or session.
        const auto [status, body] = rawGet(url.mid(m_baseUrl.size()), {});
        QCOMPARE(status, 200);
        // Compared byte for byte, so the service must keep the upload as it came and not encode it
        // anew.
        QCOMPARE(body, png);
        const QList<OrderedJson> library = QCoro::waitFor(repo->fetchMediaList());
        QVERIFY(std::any_of(library.begin(), library.end(),
                            [&](const OrderedJson& m) { return m["url"] == url.toStdString(); }));

        // Bytes that are no image are refused.
        QVERIFY(!QCoro::waitFor(attempt(repo->uploadMedia("not an image", u"notes.txt"_s), &failure)));
        QVERIFY2(failure.startsWith(u"Failed to upload image: "_s), qPrintable(failure));
    }

    void requestsNeedTheKeyAndASession_data() {
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<QString>("error");
        // Key and token are both absent in this row, and the expected text is about the key, so
        // the key has to be checked first.
        QTest::newRow("no key") << false << QByteArray() << u"Invalid API key"_s;
        QTest::newRow("key, no token") << true << QByteArray() << u"Authentication required"_s;
        // The token has the 64 characters of a real one, so it is its being unknown that is tested
        // and not its length.
        QTest::newRow("key, unknown token")
            << true << QByteArray(64, 'a') << u"Session expired. Please sign in again."_s;
    }

    void requestsNeedTheKeyAndASession() {
        QFETCH(bool, withKey);
        QFETCH(QByteArray, token);
        QFETCH(QString, error);
        QList<QPair<QByteArray, QByteArray>> headers;
        if (withKey)
            headers.append({"x-api-key", AppConfig::apiKey().toUtf8()});
        // An empty token means that the header is left out, not sent empty.
        if (!token.isEmpty())
            headers.append({"x-user-token", token});
        const auto [status, body] = rawGet(u"/api/products?business_id=1"_s, headers);
        // All three rows share the status; only the error text in the body tells them apart.
        QCOMPARE(status, 401);
        QCOMPARE(QString::fromStdString(OrderedJson::parse(body.toStdString())["error"].get<std::string>()),
                 error);
    }

    void signedInRequestsReachOnlyTheirShop() {
        auto cashier = signedIn(u"cafe.cashier"_s, u"cashier123"_s);
        // The cafe's cashier asking for the grocer's catalogue is refused, not answered.
        QString failure;
        // The account belongs to shop 2 and asks for shop 1 by passing its id explicitly, while
        // fetchProducts below uses the shop set at sign-in.
        QVERIFY(!QCoro::waitFor(attempt(cashier->searchProducts(grocerId, 40, QString()), &failure)));
        QCOMPARE(failure, u"Failed to search products (403)"_s);
        const QList<Product> own = QCoro::waitFor(cashier->fetchProducts());
        QVERIFY(!own.isEmpty());
        // all_of is true for an empty list, which is why the list is first checked to hold
        // something.
        QVERIFY(std::all_of(own.begin(), own.end(), [](const Product& p) { return p.businessId == 2; }));
    }
};

// No windows are needed here, so a core application is enough: it supplies the event loop for the
// requests, and QImage can write a PNG without a GUI.
QTEST_GUILESS_MAIN(TestDemoService)
#include "tst_demo_service.moc"
