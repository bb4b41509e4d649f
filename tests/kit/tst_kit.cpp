// The back-office kit through a sample page built from it: body states, the width switch, stale
// answers, destruction during a load, the same texts in table, cards and A4 export, the form
// dialog, the confirmation and what assistive technology sees.
#include "sample_order_page.h"

#include "config/app_theme.h"
#include "services/a4_table_document.h"
#include "services/service_error.h"
#include "views/common/dialog_await.h"
#include "views/common/form_dialog.h"
#include "views/common/modern_expandable_table_row.h"
#include "views/common/modern_filter_pill.h"
#include "views/common/modern_pagination_bar.h"
#include "views/common/record_delegates.h"
#include "views/common/record_detail_card.h"
#include "views/common/summary_cards.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include <QAccessible>
#include <QBuffer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <qcoro/qcorosignal.h>

using namespace veskora;
using namespace veskora::test;
using namespace Qt::Literals::StringLiterals;

namespace {

class Gate : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

// One scripted answer: records, or a failure with this message; held until its gate opens
// unless it is immediate.
struct Answer {
    std::vector<SampleOrder> rows;
    QString error;
    bool immediate = true;
};

// The loader side of a test: every call takes the next answer.
struct Script {
    std::vector<Answer> answers;
    std::vector<std::unique_ptr<Gate>> gates;
    int calls = 0;
    int finished = 0; // loader coroutines that ran to their end

    SampleOrderPage::Loader loader() {
        return [this]() { return answer(this, calls++); };
    }
    Gate* gateFor(int call) {
        while (gates.size() <= size_t(call))
            gates.push_back(std::make_unique<Gate>());
        return gates.at(size_t(call)).get();
    }
    void open(int call) { Q_EMIT gateFor(call)->opened(); }

    static QCoro::Task<std::vector<SampleOrder>> answer(Script* script, int call) {
        const Answer a = script->answers.at(size_t(call));
        if (!a.immediate) {
            co_await qCoro(script->gateFor(call), &Gate::opened);
        }
        ++script->finished;
        if (!a.error.isEmpty())
            throw ServiceError(a.error);
        co_return a.rows;
    }
};

SampleOrder order(qint64 id, const QString& customer, const QString& status, double amount) {
    return {id, u"ORD-%1"_s.arg(id), customer, u"0%1 Dec 2026"_s.arg(id % 9 + 1), status, amount};
}

std::vector<SampleOrder> threeOrders() {
    return {order(1001, u"Asha Rao"_s, u"Paid"_s, 1250), order(1002, u"Vikram Shah"_s, u"Pending"_s, 480),
            order(1003, u"Meera Iyer"_s, u"Cancelled"_s, 12500)};
}

std::vector<SampleOrder> manyOrders(int n) {
    std::vector<SampleOrder> out;
    for (int i = 0; i < n; ++i)
        out.push_back(order(2000 + i, u"Customer %1"_s.arg(i), i % 2 ? u"Paid"_s : u"Pending"_s, 100 + i));
    return out;
}

// The page's margins are 24 at each side: this window width gives the body the width wanted.
constexpr int sideMargins = 48;

void showWithBodyWidth(QWidget* page, int bodyWidth, int height = 720) {
    page->resize(bodyWidth + sideMargins, height);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    step();
}

QStringList pdfPageTexts(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buffer);
    QStringList out;
    for (int i = 0; i < doc.pageCount(); ++i)
        out << doc.getAllText(i).text();
    return out;
}


} // namespace

Q_DECLARE_METATYPE(ListPage::BodyState)

class TestKit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { applyTheme(false); }
    void cleanup() { step(); }

    void bodyStates_data();
    void bodyStates();
    void sizeClass_data();
    void sizeClass();
    void staleAnswers_data();
    void staleAnswers();
    void destroyedDuringLoad_data();
    void destroyedDuringLoad();
    void filtersAndPaging();
    void sameTextsEverywhere();
    void a4HeaderOnEveryPage();
    void rowActions();
    void formDialog_data();
    void formDialog();
    void formDialogSavingState();
    void confirmation_data();
    void confirmation();
    void accessibleTree_data();
    void accessibleTree();
    void stretchColumns();
    void summaryColumns_data();
    void summaryColumns();
    void summaryCards();
    void screenshots_data();
    void screenshots();
};

void TestKit::bodyStates_data() {
    QTest::addColumn<QList<int>>("answerKinds"); // per load: 0 records, 1 empty, 2 failure, 3 never answers
    QTest::addColumn<int>("bodyWidth");
    QTest::addColumn<ListPage::BodyState>("state");
    QTest::addColumn<QString>("shownText"); // the error, the empty title or the stale line
    QTest::newRow("loading") << QList<int>{3} << 1200 << ListPage::BodyState::Loading << QString();
    QTest::newRow("table") << QList<int>{0} << 1200 << ListPage::BodyState::Table << QString();
    QTest::newRow("cards") << QList<int>{0} << 700 << ListPage::BodyState::Cards << QString();
    QTest::newRow("empty") << QList<int>{1} << 1200 << ListPage::BodyState::Empty << u"No orders found"_s;
    QTest::newRow("error, not empty") << QList<int>{2} << 1200 << ListPage::BodyState::Error
                                      << u"Exception: Server is down"_s;
    QTest::newRow("failed reload keeps the table") << QList<int>{0, 2} << 1200 << ListPage::BodyState::Table
                                                   << u"Not refreshed: Exception: Server is down"_s;
    QTest::newRow("failed reload keeps the cards") << QList<int>{0, 2} << 700 << ListPage::BodyState::Cards
                                                   << u"Not refreshed: Exception: Server is down"_s;
    QTest::newRow("retry after an error shows records") << QList<int>{2, 0} << 1200 << ListPage::BodyState::Table
                                                        << QString();
}

void TestKit::bodyStates() {
    QFETCH(QList<int>, answerKinds);
    QFETCH(int, bodyWidth);
    QFETCH(ListPage::BodyState, state);
    QFETCH(QString, shownText);

    Script script;
    for (int kind : answerKinds) {
        Answer a;
        if (kind == 0)
            a.rows = threeOrders();
        if (kind == 2)
            a.error = u"Server is down"_s;
        if (kind == 3)
            a.immediate = false;
        script.answers.push_back(a);
    }
    auto page = std::make_unique<SampleOrderPage>(script.loader());
    showWithBodyWidth(page.get(), bodyWidth);
    for (int i = 0; i < answerKinds.size(); ++i) {
        if (i == 0)
            page->reload();
        else
            QTest::mouseClick(answerKinds.at(i - 1) == 2 ? static_cast<QWidget*>(findByName(page.get(), u"listPageRetry"_s))
                                                          : page->refreshButton(),
                              Qt::LeftButton);
        step();
    }
    QCOMPARE(page->bodyState(), state);
    switch (state) {
    case ListPage::BodyState::Error:
        QCOMPARE(page->errorText(), shownText);
        QVERIFY(findByName(page.get(), u"listPageRetry"_s)->isVisible());
        QVERIFY(!page->paginationBar()->isVisible());
        break;
    case ListPage::BodyState::Empty:
        QCOMPARE(findByName<QLabel>(page.get(), u"listPageEmptyTitle"_s)->text(), shownText);
        break;
    case ListPage::BodyState::Table:
    case ListPage::BodyState::Cards:
        QCOMPARE(page->staleText(), shownText);
        QCOMPARE(page->model()->rowCount(), 3); // the figures shown stay
        QCOMPARE(page->model()->index(0, 1).data().toString(), u"Asha Rao"_s);
        break;
    case ListPage::BodyState::Loading:
        QVERIFY(findByName(page.get(), u"listPageLoading"_s)->isVisible());
        break;
    }
    if (answerKinds.contains(3))
        script.open(0); // let the suspended loader end before the script goes
    step();
}

void TestKit::sizeClass_data() {
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<int>>("states"); // 1 table, 2 cards
    QTest::newRow("899") << QList<int>{899} << QList<int>{2};
    QTest::newRow("900") << QList<int>{900} << QList<int>{1};
    QTest::newRow("1200") << QList<int>{1200} << QList<int>{1};
    QTest::newRow("1200 then 899 then 900") << QList<int>{1200, 899, 900} << QList<int>{1, 2, 1};
    QTest::newRow("within one class") << QList<int>{950, 1400} << QList<int>{1, 1};
}

void TestKit::sizeClass() {
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, states);
    Script script;
    script.answers.push_back(Answer{threeOrders(), {}, true});
    SampleOrderPage page(script.loader());
    showWithBodyWidth(&page, widths.first());
    page.reload();
    step();
    for (int i = 0; i < widths.size(); ++i) {
        showWithBodyWidth(&page, widths.at(i));
        QCOMPARE(page.body()->width(), widths.at(i));
        QCOMPARE(page.bodyState(), states.at(i) == 1 ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        QCOMPARE(page.tableView()->isVisible(), states.at(i) == 1);
        QCOMPARE(page.cardList()->isVisible(), states.at(i) == 2);
    }
}

void TestKit::staleAnswers_data() {
    QTest::addColumn<QList<int>>("answerOrder"); // which load answers first
    QTest::addColumn<bool>("olderFails");
    QTest::newRow("older answers last") << QList<int>{1, 0} << false;
    QTest::newRow("older answers first") << QList<int>{0, 1} << false;
    QTest::newRow("older fails last") << QList<int>{1, 0} << true;
}

void TestKit::staleAnswers() {
    QFETCH(QList<int>, answerOrder);
    QFETCH(bool, olderFails);
    Script script;
    Answer older{{order(1, u"Old Customer"_s, u"Paid"_s, 10)}, olderFails ? u"late failure"_s : QString(), false};
    Answer newer{{order(2, u"New Customer"_s, u"Paid"_s, 20), order(3, u"Second New"_s, u"Paid"_s, 30)}, {}, false};
    script.answers = {older, newer};
    SampleOrderPage page(script.loader());
    showWithBodyWidth(&page, 1200);
    page.reload();
    page.reload();
    step();
    QCOMPARE(script.calls, 2);
    for (int which : answerOrder) {
        script.open(which);
        step();
    }
    QCOMPARE(script.finished, 2);
    QCOMPARE(page.bodyState(), ListPage::BodyState::Table);
    QCOMPARE(page.model()->rowCount(), 2);
    QCOMPARE(page.model()->index(0, 1).data().toString(), u"New Customer"_s);
    QCOMPARE(page.staleText(), QString());
}

void TestKit::destroyedDuringLoad_data() {
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("hadContent");
    QTest::newRow("answer after the page has gone") << false << false;
    QTest::newRow("failure after the page has gone") << true << false;
    QTest::newRow("reload answered after the page has gone") << false << true;
}

void TestKit::destroyedDuringLoad() {
    QFETCH(bool, fails);
    QFETCH(bool, hadContent);
    Script script;
    if (hadContent)
        script.answers.push_back(Answer{threeOrders(), {}, true});
    script.answers.push_back({threeOrders(), fails ? u"Server is down"_s : QString(), false});
    auto* page = new SampleOrderPage(script.loader());
    QPointer<SampleOrderPage> guard(page);
    showWithBodyWidth(page, 1200);
    if (hadContent) {
        page->reload();
        step();
    }
    page->reload();
    step();
    page->deleteLater();
    step();
    QVERIFY(guard.isNull());
    script.open(hadContent ? 1 : 0);
    step();
    QCOMPARE(script.finished, hadContent ? 2 : 1);
}

void TestKit::filtersAndPaging() {
    Script script;
    script.answers.push_back(Answer{manyOrders(25), {}, true});
    SampleOrderPage page(script.loader());
    showWithBodyWidth(&page, 1200);
    page.reload();
    step();
    QCOMPARE(page.paginationBar()->rangeText(), u"Showing 1-10 of 25 orders"_s);
    QCOMPARE(page.model()->rowCount(), 10);
    page.model()->setPage(3);
    QCOMPARE(page.model()->rowCount(), 5);
    QCOMPARE(page.paginationBar()->rangeText(), u"Showing 21-25 of 25 orders"_s);

    // Pills: Paid is every odd one, 12 of 25; the page goes back to the first.
    QVERIFY(click(findByName(&page, u"listPill_Paid"_s)));
    step();
    QCOMPARE(page.selectedPill(), u"Paid"_s);
    QCOMPARE(page.paginationBar()->rangeText(), u"Showing 1-10 of 12 orders"_s);

    // Search applies on Enter only; the clear control shows all of the pill's again.
    QLineEdit* search = page.searchField();
    search->setFocus();
    QTest::keyClicks(search, u"customer 13"_s);
    step();
    QCOMPARE(page.model()->filteredCount(), 12);
    QTest::keyClick(search, Qt::Key_Return);
    step();
    QCOMPARE(page.model()->filteredCount(), 1);
    QCOMPARE(page.model()->index(0, 0).data().toString(), u"ORD-2013"_s);
    search->clear();
    step();
    QCOMPARE(page.model()->filteredCount(), 12);

    // A search that matches nothing: the empty box, which is not an error.
    QTest::keyClicks(search, u"nobody"_s);
    QTest::keyClick(search, Qt::Key_Return);
    step();
    QCOMPARE(page.bodyState(), ListPage::BodyState::Empty);
    search->clear();
    step();
    QCOMPARE(page.bodyState(), ListPage::BodyState::Table);

    // Sorting by amount, highest first.
    QVERIFY(click(findByName(&page, u"listPill_all"_s)));
    page.model()->sort(4, Qt::DescendingOrder);
    QCOMPARE(page.model()->index(0, 0).data().toString(), u"ORD-2024"_s);
}

void TestKit::sameTextsEverywhere() {
    Script script;
    script.answers.push_back(Answer{threeOrders(), {}, true});
    SampleOrderPage page(script.loader());
    showWithBodyWidth(&page, 1200);
    page.reload();
    step();

    // Written out by hand: what each record reads in every place.
    const QList<QStringList> expected = {
        {u"ORD-1001"_s, u"Asha Rao"_s, u"03 Dec 2026"_s, u"Paid"_s, u"₹1,250"_s},
        {u"ORD-1002"_s, u"Vikram Shah"_s, u"04 Dec 2026"_s, u"Pending"_s, u"₹480"_s},
        {u"ORD-1003"_s, u"Meera Iyer"_s, u"05 Dec 2026"_s, u"Cancelled"_s, u"₹12,500"_s},
    };
    QAbstractItemModel* tableModel = page.tableView()->model();
    QCOMPARE(tableModel->headerData(4, Qt::Horizontal).toString(), u"Amount"_s);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 5; ++c)
            QCOMPARE(tableModel->index(r, c).data().toString(), expected[r][c]);
        QCOMPARE(tableModel->index(r, 5).data().toString(), u"Edit, Delete"_s);
    }

    showWithBodyWidth(&page, 700);
    QCOMPARE(page.bodyState(), ListPage::BodyState::Cards);
    for (int r = 0; r < 3; ++r) {
        const auto texts = RecordCardDelegate::textsOf(page.cardList()->model()->index(r, 0));
        QCOMPARE(texts.title, expected[r][0]);
        QCOMPARE(texts.subtitle, expected[r][1]);
        QCOMPARE(texts.details, u"Date: "_s + expected[r][2]);
        QCOMPARE(texts.badge, expected[r][3]);
        QCOMPARE(texts.amount, expected[r][4]);
        QCOMPARE(texts.actions.size(), 2);
    }

    // The expandable card of the same record.
    std::unique_ptr<ModernExpandableTableRow> card(buildRecordDetailCard(page.model()->source(), 2, {}, true));
    QCOMPARE(findByName<QLabel>(card.get(), u"detailTitle"_s)->text(), u"ORD-1003"_s);
    QCOMPARE(findByName<QLabel>(card.get(), u"detailAmount"_s)->text(), u"₹12,500"_s);
    QCOMPARE(findByName<QLabel>(card.get(), u"detailBadge"_s)->text(), u"Cancelled"_s);
    QVERIFY(findByName(card.get(), u"detailAction_delete"_s));

    const QByteArray pdf = A4TableDocument::build(page.model()->source(), page.model()->shownOrder(),
                                                  {u"Orders"_s, u"Sample Store"_s, u"31 Dec 2026, 02:30 PM"_s});
    const QStringList pages = pdfPageTexts(pdf);
    QCOMPARE(pages.size(), 1);
    const QString text = pages.first();
    for (const QString& s : {u"Orders"_s, u"Sample Store"_s, u"31 Dec 2026, 02:30 PM"_s, u"Order"_s, u"Customer"_s,
                             u"Date"_s, u"Status"_s, u"Amount"_s})
        QVERIFY2(text.contains(s), qPrintable(s + u" not in: "_s + text));
    for (const QStringList& row : expected)
        for (const QString& s : row)
            QVERIFY2(text.contains(s), qPrintable(s + u" not in: "_s + text));
    QVERIFY(!text.contains(u"Delete"_s)); // actions are not printed
}

void TestKit::a4HeaderOnEveryPage() {
    auto source = RecordColumnsOf<SampleOrder>(sampleOrderColumns(), manyOrders(120));
    const QStringList pages = pdfPageTexts(A4TableDocument::build(source, {u"Orders"_s, {}, {}}));
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    for (int i = 0; i < pages.size(); ++i) {
        // The rows hold "ORD-…", "Customer n", "Paid"/"Pending" and amounts: these words come from the header.
        QVERIFY2(pages[i].contains(u"Order"_s), qPrintable(pages[i].left(200)));
        QVERIFY2(pages[i].contains(u"Status"_s) && pages[i].contains(u"Amount"_s), qPrintable(pages[i].left(200)));
    }
    QVERIFY(pages.first().contains(u"ORD-2000"_s));
    QVERIFY(pages.last().contains(u"ORD-2119"_s));
    QCOMPARE(pages.join(u'\n').count(u"ORD-2"_s), 120);
}

void TestKit::rowActions() {
    Script script;
    script.answers.push_back(Answer{threeOrders(), {}, true});
    SampleOrderPage page(script.loader());
    showWithBodyWidth(&page, 1200);
    page.reload();
    step();
    QTableView* table = page.tableView();
    const QRect cell = table->visualRect(table->model()->index(1, 5));
    // The buttons start 12 in from the cell's left edge: Edit first, then Delete.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 20, cell.center().y()));
    step();
    QCOMPARE(page.lastAction, u"edit"_s);
    QCOMPARE(page.lastActionRecord, 1);

    showWithBodyWidth(&page, 700);
    QListView* cards = page.cardList();
    const QRect item = cards->visualRect(cards->model()->index(0, 0));
    // On a card the actions sit at the bottom right: Delete is the last.
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, QPoint(item.right() - 30, item.bottom() - 28));
    step();
    QCOMPARE(page.lastAction, u"delete"_s);
    QCOMPARE(page.lastActionRecord, 0);

    // From the keyboard: the menu key on the current card lists the same actions.
    cards->setFocus();
    cards->setCurrentIndex(cards->model()->index(2, 0));
    QTest::keyClick(cards, Qt::Key_Menu);
    step();
    auto* menu = page.findChild<QMenu*>(u"listPageRowActions"_s);
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), u"Edit"_s);
    menu->actions().at(0)->trigger();
    QCOMPARE(page.lastAction, u"edit"_s);
    QCOMPARE(page.lastActionRecord, 2);
    menu->close();
}

void TestKit::formDialog_data() {
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("saveError"); // empty: the save succeeds
    QTest::addColumn<QString>("customerError");
    QTest::addColumn<QString>("amountError");
    QTest::addColumn<QString>("formError");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("saved") << u"Asha"_s << u"250"_s << QString() << QString() << QString() << QString() << true;
    QTest::newRow("both missing") << QString() << QString() << QString() << u"Enter the customer's name"_s
                                  << u"Enter an amount above 0"_s << QString() << false;
    QTest::newRow("amount zero") << u"Asha"_s << u"0"_s << QString() << QString() << u"Enter an amount above 0"_s
                                 << QString() << false;
    QTest::newRow("save fails") << u"Asha"_s << u"250"_s << u"Order number taken"_s << QString() << QString()
                                << u"Exception: Order number taken"_s << false;
}

void TestKit::formDialog() {
    QFETCH(QString, customer);
    QFETCH(QString, amount);
    QFETCH(QString, saveError);
    QFETCH(QString, customerError);
    QFETCH(QString, amountError);
    QFETCH(QString, formError);
    QFETCH(bool, accepted);
    Script script;
    script.answers.push_back(Answer{threeOrders(), {}, true});
    SampleOrderPage page(script.loader());
    showWithBodyWidth(&page, 1200);
    int saves = 0;
    QPointer<FormDialog> dialog = page.openNewOrderDialog([&saves, saveError]() -> QCoro::Task<std::optional<QString>> {
        ++saves;
        if (!saveError.isEmpty())
            throw ServiceError(saveError);
        co_return std::nullopt;
    });
    step();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->labelFor(u"customer"_s)->buddy(), dialog->field(u"customer"_s));
    QCOMPARE(dialog->field(u"amount"_s)->accessibleName(), u"Amount"_s);
    bool result = false;
    bool done = false;
    auto waiting = [&]() -> QCoro::Task<> {
        result = co_await dialog->run();
        done = true;
    };
    auto task = waiting();
    qobject_cast<QLineEdit*>(dialog->field(u"customer"_s))->setText(customer);
    qobject_cast<QLineEdit*>(dialog->field(u"amount"_s))->setText(amount);
    QVERIFY(click(dialog->primaryButton()));
    step();
    if (accepted) {
        QVERIFY(waitUntil([&] { return done; }, 2000));
        QVERIFY(result);
        QVERIFY(dialog.isNull()); // it deleted itself on closing
        QCOMPARE(saves, 1);
        return;
    }
    QVERIFY(!done);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->fieldError(u"customer"_s), customerError);
    QCOMPARE(dialog->fieldError(u"amount"_s), amountError);
    QCOMPARE(dialog->formError(), formError);
    QCOMPARE(saves, saveError.isEmpty() ? 0 : 1);
    if (!customerError.isEmpty())
        QCOMPARE(dialog->field(u"customer"_s)->accessibleDescription(), customerError);
    if (!customerError.isEmpty() && !amountError.isEmpty()) {
        QVERIFY(findByName(dialog, u"formError_customer"_s)->isVisible());
        QVERIFY(QFile::exists(saveScreenshot(dialog, u"kit_form_dialog_errors"_s)));
    }
    QVERIFY(click(dialog->cancelButton()));
    QVERIFY(waitUntil([&] { return done; }, 2000));
    QVERIFY(!result);
}

void TestKit::formDialogSavingState() {
    Script script;
    script.answers.push_back(Answer{threeOrders(), {}, true});
    SampleOrderPage page(script.loader());
    showWithBodyWidth(&page, 1200);
    Gate gate;
    QPointer<FormDialog> dialog = page.openNewOrderDialog([&gate]() -> QCoro::Task<std::optional<QString>> {
        co_await qCoro(&gate, &Gate::opened);
        co_return std::nullopt;
    });
    step();
    qobject_cast<QLineEdit*>(dialog->field(u"customer"_s))->setText(u"Asha"_s);
    qobject_cast<QLineEdit*>(dialog->field(u"amount"_s))->setText(u"10"_s);
    QVERIFY(click(dialog->primaryButton()));
    step();
    QVERIFY(dialog->isSaving());
    QVERIFY(!dialog->primaryButton()->isEnabled());
    QVERIFY(!dialog->cancelButton()->isEnabled());
    QVERIFY(!dialog->closeButton()->isEnabled());
    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->close();
    step();
    QVERIFY(dialog && dialog->isVisible()); // a save under way keeps the dialog open
    Q_EMIT gate.opened();
    step();
    QVERIFY(waitUntil([&] { return dialog.isNull(); }, 2000));
}

void TestKit::confirmation_data() {
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("expected");
    QTest::newRow("confirmed") << u"formDialogPrimary"_s << true;
    QTest::newRow("cancelled") << u"formDialogCancel"_s << false;
    QTest::newRow("closed") << u"formDialogClose"_s << false;
}

void TestKit::confirmation() {
    QFETCH(QString, press);
    QFETCH(bool, expected);
    QWidget parent;
    parent.resize(600, 400);
    parent.show();
    std::optional<bool> answer;
    auto asking = [&]() -> QCoro::Task<> {
        answer = co_await confirm(&parent, u"Delete order?"_s, u"ORD-1001 will be removed."_s, u"Delete"_s, true);
    };
    auto task = asking();
    QWidget* dialog = nullptr;
    QVERIFY(waitUntil([&] { return (dialog = findByName(&parent, u"confirmDialog"_s)) && dialog->isVisible(); }, 2000));
    QVERIFY(findByText(dialog, u"ORD-1001 will be removed."_s));
    QCOMPARE(findByName<QPushButton>(dialog, u"formDialogPrimary"_s)->text(), u"Delete"_s);
    QVERIFY(click(findByName(dialog, press)));
    QVERIFY(waitUntil([&] { return answer.has_value(); }, 2000));
    QCOMPARE(*answer, expected);
    step();
    QVERIFY(!findByName(&parent, u"confirmDialog"_s));
}

void TestKit::accessibleTree_data() {
    QTest::addColumn<int>("bodyWidth");
    QTest::newRow("wide: table") << 1200;
    QTest::newRow("narrow: cards") << 700;
}

void TestKit::accessibleTree() {
    QFETCH(int, bodyWidth);
    Script script;
    script.answers.push_back(Answer{threeOrders(), {}, true});
    SampleOrderPage page(script.loader());
    showWithBodyWidth(&page, bodyWidth);
    page.reload();
    step();
    page.setSelectedPill(u"all"_s);

    struct Seen {
        int buttons = 0, fields = 0, toggles = 0, items = 0;
        QStringList unnamed;
        QStringList toggleStates;
    } seen;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node, int depth) {
        if (!node || depth > 40 || node->state().invisible)
            return;
        const QAccessible::Role role = node->role();
        const QString name = node->text(QAccessible::Name);
        const auto need = [&](int& counter) {
            ++counter;
            if (name.trimmed().isEmpty())
                seen.unnamed << u"%1 (%2 %3)"_s.arg(int(role)).arg(node->object() ? QString::fromLatin1(node->object()->metaObject()->className()) : u"item"_s, node->object() ? node->object()->objectName() : QString());
        };
        if (role == QAccessible::Button && node->state().checkable) {
            need(seen.toggles);
            seen.toggleStates << name + (node->state().checked ? u"=on"_s : u"=off"_s);
        } else if (role == QAccessible::Button || role == QAccessible::PushButton) {
            need(seen.buttons);
        } else if (role == QAccessible::EditableText) {
            need(seen.fields);
        } else if (role == QAccessible::Cell || role == QAccessible::ListItem) {
            need(seen.items);
        }
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(&page), 0);
    QVERIFY2(seen.unnamed.isEmpty(), qPrintable(seen.unnamed.join(u", "_s)));
    QVERIFY2(seen.buttons >= 3, qPrintable(QString::number(seen.buttons))); // Refresh, New Order, pagination
    QCOMPARE(seen.fields, 1);
    QCOMPARE(seen.toggleStates, (QStringList{u"All=on"_s, u"Paid=off"_s, u"Pending=off"_s, u"Cancelled=off"_s}));
    QVERIFY(seen.items >= 3);

    // The first card or row speaks for its whole record.
    QAbstractItemView* view = bodyWidth >= 900 ? static_cast<QAbstractItemView*>(page.tableView()) : page.cardList();
    QAccessibleInterface* viewIface = QAccessible::queryAccessibleInterface(view);
    QVERIFY(viewIface && viewIface->tableInterface());
    QAccessibleInterface* first = viewIface->tableInterface()->cellAt(0, 0);
    QVERIFY(first);
    QCOMPARE(first->text(QAccessible::Name), u"ORD-1001"_s);
    QCOMPARE(first->text(QAccessible::Description),
             u"ORD-1001, Customer: Asha Rao, Date: 03 Dec 2026, Status: Paid, Amount: ₹1,250"_s);

    // A pill is pressed through its accessible action, as a screen reader does.
    QAccessibleInterface* paid = QAccessible::queryAccessibleInterface(findByName(&page, u"listPill_Paid"_s));
    QVERIFY(paid->actionInterface());
    paid->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    step();
    QCOMPARE(page.selectedPill(), u"Paid"_s);
    QVERIFY(paid->state().checked);

    // Every Tab stop has something to say; containers take none.
    QStringList silent;
    int stops = 0;
    QWidget* w = &page;
    do {
        w = w->nextInFocusChain();
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && page.isAncestorOf(w)) {
            ++stops;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
                silent << QString::fromLatin1(w->metaObject()->className()) + u":"_s + w->objectName();
        }
    } while (w != &page);
    QVERIFY2(silent.isEmpty(), qPrintable(silent.join(u", "_s)));
    QVERIFY(stops >= 7); // Refresh, New Order, search, four pills, the records
}

void TestKit::screenshots_data() {
    QTest::addColumn<int>("bodyWidth");
    QTest::addColumn<bool>("dark");
    QTest::newRow("wide light") << 1200 << false;
    QTest::newRow("wide dark") << 1200 << true;
    QTest::newRow("narrow light") << 640 << false;
    QTest::newRow("narrow dark") << 640 << true;
}

void TestKit::screenshots() {
    QFETCH(int, bodyWidth);
    QFETCH(bool, dark);
    applyTheme(dark);
    Script script;
    script.answers.push_back(Answer{manyOrders(3), {}, true});
    std::vector<SampleOrder> rows = threeOrders();
    for (const SampleOrder& o : manyOrders(22))
        rows.push_back(o);
    script.answers.back().rows = rows;
    SampleOrderPage page(script.loader());
    showWithBodyWidth(&page, bodyWidth, 820);
    page.reload();
    step();
    const bool wide = bodyWidth >= 900;
    QCOMPARE(page.bodyState(), wide ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
    QCOMPARE(page.paginationBar()->rangeText(), u"Showing 1-10 of 25 orders"_s);
    const QString path = saveScreenshot(&page, u"kit_sample_page_%1_%2"_s.arg(wide ? u"wide"_s : u"narrow"_s,
                                                                             dark ? u"dark"_s : u"light"_s));
    QVERIFY(QFile::exists(path));
    applyTheme(false);
}


void TestKit::summaryColumns_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("columns");
    QTest::newRow("wide: one row of four") << 900 << 4 << 4;
    QTest::newRow("just under wide: two a row") << 899 << 4 << 2;
    QTest::newRow("medium: two a row") << 480 << 4 << 2;
    QTest::newRow("narrow: one a row") << 479 << 4 << 1;
    QTest::newRow("one card never takes two columns") << 600 << 1 << 1;
}

void TestKit::summaryColumns() {
    QFETCH(int, width);
    QFETCH(int, cards);
    QFETCH(int, columns);
    SummaryCards row(u"figures"_s);
    for (int i = 0; i < cards; ++i)
        row.addCard(QString::number(i), u"CARD %1"_s.arg(i));
    row.resize(width, 200);
    row.show();
    step();
    QCOMPARE(row.columnCount(), columns);
}

// Values and notes are plain text under their captions, and the value's accessible name is the
// caption, so a screen reader reads "TODAY'S REVENUE, ₹1,250".
void TestKit::summaryCards() {
    SummaryCards row(u"figures"_s);
    row.addCard(u"revenue"_s, u"TODAY'S REVENUE"_s, CellTone::Success);
    row.addCard(u"due"_s, u"PENDING"_s);
    row.setValue(u"revenue"_s, u"<b>₹1,250</b>"_s);
    row.setNote(u"due"_s, u"3 bills"_s);
    QCOMPARE(row.value(u"revenue"_s), u"<b>₹1,250</b>"_s);
    QCOMPARE(row.valueLabel(u"revenue"_s)->textFormat(), Qt::PlainText);
    QCOMPARE(row.valueLabel(u"revenue"_s)->accessibleName(), u"TODAY'S REVENUE"_s);
    QCOMPARE(row.note(u"due"_s), u"3 bills"_s);
    QCOMPARE(row.note(u"revenue"_s), QString());
    QVERIFY(row.value(u"missing"_s).isEmpty());
    QVERIFY(row.valueLabel(u"revenue"_s)->palette().color(QPalette::WindowText) !=
            row.valueLabel(u"due"_s)->palette().color(QPalette::WindowText));
    QCOMPARE(row.focusPolicy(), Qt::NoFocus);
}


// Stretch columns share the width in proportion; a header wider than its share keeps its whole
// text and the other column gives way.
void TestKit::stretchColumns() {
    struct Row {
        QString a, b;
    };
    std::vector<ColumnSpec<Row>> columns(3);
    columns[0].header = u"ID"_s;
    columns[0].text = [](const Row&) { return u"1"_s; };
    columns[0].width = 100;
    columns[1].header = u"NAME"_s;
    columns[1].text = [](const Row& r) { return r.a; };
    columns[1].stretch = 2;
    columns[2].header = u"A VERY LONG COLUMN HEADER"_s;
    columns[2].text = [](const Row& r) { return r.b; };
    columns[2].stretch = 1;
    auto* model = RecordTableModel::create(std::move(columns));
    ListPage page(u"Rows"_s, {}, model);
    page.setLoader<Row>([]() -> QCoro::Task<std::vector<Row>> { co_return std::vector<Row>{{u"x"_s, u"y"_s}}; });
    page.resize(1400, 700);
    page.show();
    QCoro::waitFor(page.load());
    step();
    QHeaderView* h = page.tableView()->horizontalHeader();
    const int left = page.tableView()->viewport()->width() - 100;
    QVERIFY(std::abs(h->sectionSize(1) - 2 * h->sectionSize(2)) <= 2);
    QVERIFY(std::abs(h->sectionSize(1) + h->sectionSize(2) - left) <= 2);

    page.resize(560, 700);
    step();
    QFont bold = h->font();
    bold.setWeight(QFont::DemiBold);
    const int longText = QFontMetrics(bold).horizontalAdvance(u"A VERY LONG COLUMN HEADER"_s);
    QVERIFY2(h->sectionSize(2) >= longText + 24, "the long header is clipped");
    QVERIFY(h->sectionSize(1) < 2 * h->sectionSize(2));
}

QTEST_MAIN(TestKit)
#include "tst_kit.moc"
