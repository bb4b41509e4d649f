// The back-office kit through a sample page built from it: body states, the width switch, stale
// answers, destruction during a load, the same texts in table, cards and A4 export, the form
// dialog, the confirmation and what assistive technology sees.
#include "sample_order_page.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "page_helpers.h"
#include "pdf_text.h"
#include "services/a4_table_document.h"
#include "services/service_error.h"
#include "test_theme.h"
#include "views/common/cards/record_detail_card.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/dialog_frame.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/inputs/quantity_stepper_field.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/tables/expandable_detail_item.h"
#include "views/common/tables/leading_tile.h"
#include "views/common/tables/modern_expandable_table_row.h"
#include "views/common/tables/modern_pagination_bar.h"
#include "views/common/tables/record_delegates.h"
#include "views/common/tables/record_header_view.h"
#include "text_fit.h"
#include "widget_helpers.h"
#include "accessible_tree.h"

#include <QAccessible>
#include <QBuffer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QListView>
#include <QMenu>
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

// The colour of an icon's fully drawn pixels.
QColor iconColour(const QIcon& icon) {
    const QImage image = icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
    QColor best(Qt::transparent);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor c = image.pixelColor(x, y); c.alpha() > best.alpha())
                best = c;
    best.setAlpha(255);
    return best;
}

// Within a few steps per channel: antialiased and blended pixels round.
bool near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QString rgb(const QColor& c) {
    return u"(%1,%2,%3)"_s.arg(c.red()).arg(c.green()).arg(c.blue());
}

// The pixel of an image area that stands out most from a background: a text's ink.
QColor inkIn(const QImage& image, const QRect& area, const QColor& background) {
    QColor best = background;
    int bestDistance = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int d = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                          std::abs(c.blue() - background.blue());
            if (d > bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
    return best;
}

// Columns whose titles need more than a narrow table gives them.
std::vector<ColumnSpec<SampleOrder>> longTitleColumns() {
    std::vector<ColumnSpec<SampleOrder>> columns(4);
    const QStringList titles{u"CUSTOMER NAME"_s, u"NORMAL PRICE"_s, u"CREATED"_s, u"STATUS"_s};
    for (int c = 0; c < 4; ++c) {
        columns[size_t(c)].header = titles.at(c);
        columns[size_t(c)].text = [](const SampleOrder& o) { return o.customer; };
        if (c < 3)
            columns[size_t(c)].stretch = 1;
        else
            columns[size_t(c)].width = 300;
    }
    return columns;
}

// A list whose row buttons each wear a tone: blue Edit, grey View, red Delete (by its flag).
std::vector<ColumnSpec<SampleOrder>> tonedActionColumns() {
    std::vector<ColumnSpec<SampleOrder>> columns = sampleOrderColumns();
    columns.back().width = 240;
    columns.back().actions = {{u"edit"_s, u"Edit"_s, false, CellTone::Info},
                              {u"view"_s, u"View"_s, false, CellTone::Muted},
                              {u"delete"_s, u"Delete"_s, true}};
    return columns;
}

// Where the buttons of a row's action cell stand in the table's viewport.
QList<QRect> buttonRectsIn(QTableView* table, int row, int column) {
    const auto* m = static_cast<RecordTableModel*>(table->model());
    const QModelIndex cell = m->index(row, column);
    return actionButtonRects(table->visualRect(cell).adjusted(12, 0, -12, 0), m->actionsAt(cell), table->font(),
                             false);
}

// The window with the dialog drawn where it stands, inside its rounded outline: what the user sees.
QImage withDialog(QWidget* window, QDialog* dialog) {
    QImage shot = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QPainter p(&shot);
    const QPoint at = window->mapFromGlobal(dialog->mapToGlobal(QPoint(0, 0)));
    p.setClipRegion(dialog->mask().translated(at));
    p.drawPixmap(at, dialog->grab());
    p.end();
    return shot;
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
    void themeSwitch_data();
    void themeSwitch();
    void longHeaderTexts_data();
    void longHeaderTexts();
    void selectedRow_data();
    void selectedRow();
    void summaryCaption();
    void detailCardActions_data();
    void detailCardActions();
    void stepperKeyboard_data();
    void stepperKeyboard();
    void paginationWholeList_data();
    void paginationWholeList();
    void headerTitles_data();
    void headerTitles();
    void shortWindowScrolls_data();
    void shortWindowScrolls();
    void dialogFrame_data();
    void dialogFrame();
    void rowButtonColours_data();
    void rowButtonColours();
    void rowButtonsFromKeyboard();
    void columnLeastWidth_data();
    void columnLeastWidth();
    void cardLeadingAndDetailLines_data();
    void cardLeadingAndDetailLines();
    void searchBesidePills_data();
    void searchBesidePills();
    void expandableRowLines_data();
    void expandableRowLines();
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
    QTest::addColumn<int>("tableFrom"); // 0: the kit's own 900
    QTest::addColumn<QList<int>>("widths"); // window widths, one after another
    QTest::addColumn<QList<int>>("states"); // 1 table, 2 cards
    QTest::newRow("720") << 0 << QList<int>{720} << QList<int>{2};
    // The body beside the sidebar is 1024 - 240 - 48 = 736 wide: the window, not the body, decides.
    QTest::newRow("1024") << 0 << QList<int>{1024} << QList<int>{1};
    QTest::newRow("1440") << 0 << QList<int>{1440} << QList<int>{1};
    QTest::newRow("899 then 900") << 0 << QList<int>{899, 900} << QList<int>{2, 1};
    QTest::newRow("1440 then 720 then 1024") << 0 << QList<int>{1440, 720, 1024} << QList<int>{1, 2, 1};
    QTest::newRow("own 768: 720") << 768 << QList<int>{720} << QList<int>{2};
    QTest::newRow("own 768: 767 then 768") << 768 << QList<int>{767, 768} << QList<int>{2, 1};
    QTest::newRow("own 820: 819, 820, 1440") << 820 << QList<int>{819, 820, 1440} << QList<int>{2, 1, 1};
    QTest::newRow("own 1100: 1024") << 1100 << QList<int>{1024} << QList<int>{2};
}

// Table or cards follows the width of the window the page is in (here beside a 240-wide
// sidebar), as it changes, against the page's own width or the kit's.
void TestKit::sizeClass() {
    QFETCH(int, tableFrom);
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, states);
    Script script;
    script.answers.push_back(Answer{threeOrders(), {}, true});
    auto* page = new SampleOrderPage(script.loader());
    if (tableFrom > 0)
        page->setTableFrom(tableFrom);
    QWidget window;
    QVERIFY(showBesideSidebar(window, page, widths.first(), 720, [] { return true; }));
    page->reload();
    step();
    for (int i = 0; i < widths.size(); ++i) {
        window.resize(widths.at(i), 720);
        step();
        QCOMPARE(window.width(), widths.at(i));
        QCOMPARE(page->width(), widths.at(i) - 240);
        const bool table = states.at(i) == 1;
        QCOMPARE(page->isWide(), table);
        QCOMPARE(page->bodyState(), table ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        QCOMPARE(page->tableView()->isVisible(), table);
        QCOMPARE(page->cardList()->isVisible(), !table);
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

    // The paging bar's steps turn the page over the records as filtered: a large list is not
    // filtered again at every step, and the rows are the next page's.
    int looked = 0;
    page.model()->setFilter<SampleOrder>([&looked](const SampleOrder&) {
        ++looked;
        return true;
    });
    QCOMPARE(looked, 25);
    const int firstOfPage2 = page.model()->shownOrder().at(10);
    QVERIFY(click(findByName(&page, u"paginationNext"_s)));
    step();
    QCOMPARE(page.paginationBar()->rangeText(), u"Showing 11-20 of 25 orders"_s);
    QCOMPARE(page.model()->recordAt(0), firstOfPage2);
    QVERIFY(click(findByName(&page, u"paginationPage3"_s)));
    step();
    QCOMPARE(page.paginationBar()->rangeText(), u"Showing 21-25 of 25 orders"_s);
    QCOMPARE(looked, 25);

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
        // The status chips are one of their row: radio buttons, the chosen one checked.
        if (role == QAccessible::RadioButton && node->state().checkable) {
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

    // The first row's first cell, or the first card, speaks for its whole record.
    const bool cards = bodyWidth < 900;
    QAbstractItemView* view = cards ? static_cast<QAbstractItemView*>(page.cardList()) : page.tableView();
    QAccessibleInterface* viewIface = QAccessible::queryAccessibleInterface(view);
    QVERIFY(viewIface && (cards || viewIface->tableInterface()));
    QAccessibleInterface* first = cards ? viewIface->child(0) : viewIface->tableInterface()->cellAt(0, 0);
    QVERIFY(first);
    QCOMPARE(first->text(QAccessible::Name), u"ORD-1001"_s);
    QCOMPARE(first->text(QAccessible::Description),
             cards ? u"Asha Rao, ₹1,250, Paid, Date: 03 Dec 2026"_s
                   : u"ORD-1001, Customer: Asha Rao, Date: 03 Dec 2026, Status: Paid, Amount: ₹1,250"_s);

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
    // Windows of 720, 1024 and 1440 less the page's side margins.
    for (const int window : {720, 1024, 1440})
        for (const bool dark : {false, true})
            QTest::newRow(qPrintable(u"%1 %2"_s.arg(window).arg(dark ? u"dark"_s : u"light"_s)))
                << window - sideMargins << dark;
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
    const bool wide = bodyWidth + sideMargins >= ListPage::wideFrom;
    QCOMPARE(page.bodyState(), wide ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
    QCOMPARE(page.paginationBar()->rangeText(), u"Showing 1-10 of 25 orders"_s);
    QCOMPARE(clippedTexts(&page), QStringList{});
    if (wide) {
        QCOMPARE(cutHeaders(page.tableView()), QStringList{});
        QCOMPARE(page.tableView()->horizontalScrollBar()->maximum(), 0);
    } else {
        // Each card holds its lines and its buttons: Edit and Delete inside the card.
        QListView* cards = page.cardList();
        const QModelIndex first = cards->model()->index(0, 0);
        const RecordCardDelegate::Texts t = RecordCardDelegate::textsOf(first);
        QCOMPARE(t.detailLines, (QList<QPair<QString, QString>>{{u"Date"_s, u"03 Dec 2026"_s}}));
        const QRect card = cards->visualRect(first);
        const QList<QRect> buttons = actionButtonRects(card.adjusted(15, 0, -22, -11), t.actions, cards->font(), true);
        QVERIFY(card.contains(buttons.first()) && card.contains(buttons.last()));
    }
    const QString path = saveScreenshot(&page, u"kit_sample_page_%1_%2"_s.arg(bodyWidth + sideMargins)
                                                   .arg(dark ? u"dark"_s : u"light"_s));
    QVERIFY(QFile::exists(path));
    applyTheme(false);
}

void TestKit::themeSwitch_data() {
    QTest::addColumn<bool>("builtDark");
    QTest::addColumn<bool>("dark"); // the theme switched to
    // The header is the border tone at 0.35 (light) or 0.25 (dark) over the card's surface:
    // light E2E8F0 over FFFFFF gives 245,247,250; dark 2E324E over 181A2A gives 30,32,51.
    QTest::addColumn<QColor>("headerFill");
    QTest::addColumn<QColor>("headerText"); // muted text
    QTest::addColumn<QColor>("iconColour"); // text on surfaces
    QTest::addColumn<QColor>("surface");
    QTest::addColumn<QColor>("border");
    QTest::newRow("light, then dark") << false << true << QColor(30, 32, 51) << QColor(0x94A3B8) << QColor(0xF8FAFC)
                                      << QColor(0x181A2A) << QColor(0x2E324E);
    QTest::newRow("dark, then light") << true << false << QColor(245, 247, 250) << QColor(0x64748B)
                                      << QColor(0x0F172A) << QColor(0xFFFFFF) << QColor(0xE2E8F0);
    QTest::newRow("dark from the start") << true << true << QColor(30, 32, 51) << QColor(0x94A3B8)
                                         << QColor(0xF8FAFC) << QColor(0x181A2A) << QColor(0x2E324E);
}

// A page stays open while the theme changes: what it painted from the old theme follows the new.
void TestKit::themeSwitch() {
    QFETCH(bool, builtDark);
    QFETCH(bool, dark);
    QFETCH(QColor, headerFill);
    QFETCH(QColor, headerText);
    QFETCH(QColor, iconColour);
    QFETCH(QColor, surface);
    QFETCH(QColor, border);
    applyTheme(builtDark);
    Script script;
    script.answers.push_back(Answer{threeOrders(), {}, true});
    SampleOrderPage page(script.loader());
    auto* figures = new SummaryCards(u"figures"_s);
    figures->addCard(u"orders"_s, u"TOTAL ORDERS"_s);
    figures->setValue(u"orders"_s, u"3"_s);
    page.setSummary(figures);
    showWithBodyWidth(&page, 1200);
    page.reload();
    step();
    ModernPaginationBar chipBar(3, 12, 120, 10, {}, {}, {10, 20, 50, 100}, u"orders"_s);
    chipBar.resize(400, 60);
    chipBar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chipBar));
    QPointer<FormDialog> dialog = page.openNewOrderDialog({});
    step();
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u", "_s, u"_"_s).replace(u' ', u'_');
    QVERIFY(QFile::exists(saveScreenshot(&page, u"kit_theme_%1_before"_s.arg(name))));

    applyTheme(dark);
    step();
    const QString after = saveScreenshot(&page, u"kit_theme_%1_after"_s.arg(name));
    QVERIFY(QFile::exists(after));

    // The table header: its fill beside the first column's caption, and the caption's ink.
    // (The header itself: the open dialog dims the page around it.)
    QHeaderView* header = page.tableView()->horizontalHeader();
    const QImage shot = header->grab().toImage();
    const QColor fill = shot.pixelColor(header->sectionSize(0) - 10, header->height() / 2);
    QVERIFY2(near(fill, headerFill, 2), qPrintable(rgb(fill)));
    const QColor ink = inkIn(shot, QRect(0, 0, header->sectionSize(0), header->height() - 2), fill);
    QVERIFY2(near(ink, headerText, 12), qPrintable(rgb(ink)));
    // The Refresh icon is drawn in the text colour of the new theme, never in the old one.
    QVERIFY2(near(::iconColour(page.refreshButton()->icon()), iconColour, 2),
             qPrintable(rgb(::iconColour(page.refreshButton()->icon()))));
    QVERIFY2(near(::iconColour(page.primaryButton()->icon()), QColor(0xFFFFFF), 2),
             qPrintable(rgb(::iconColour(page.primaryButton()->icon()))));
    // The pills' idle fill, the figure card's caption, the dialog's close glyph, the chip's border.
    auto* pill = findByName<ModernFilterPill>(&page, u"listPill_Paid"_s);
    QCOMPARE(pill->targetLook().fill, surface);
    QCOMPARE(pill->targetLook().text, headerText);
    QCOMPARE(figures->findChild<QLabel*>()->palette().color(QPalette::WindowText), headerText);
    QVERIFY2(near(::iconColour(dialog->closeButton()->icon()), headerText, 2),
             qPrintable(rgb(::iconColour(dialog->closeButton()->icon()))));
    auto* chip = findByName<QLabel>(&chipBar, u"paginationPosition"_s);
    QVERIFY(chip->isVisible());
    const QColor chipEdge = chip->grab().toImage().pixelColor(chip->width() / 2, 0);
    QVERIFY2(near(chipEdge, border, 3), qPrintable(rgb(chipEdge)));

    dialog->reject();
    step();
    applyTheme(false);
}

void TestKit::longHeaderTexts_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    const QString sentence = u"Every purchase order the store has raised with its suppliers, with what was received "
                             "against each line, what is still to come, what was paid and what is owed"_s;
    QTest::newRow("long subtitle") << u"Purchases"_s << sentence;
    QTest::newRow("long title") << u"Purchase orders raised with the suppliers of every store of this shop"_s
                                << u"Orders"_s;
}

// A page's narrowest width must not follow the length of its header texts: they wrap.
void TestKit::longHeaderTexts() {
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    ListPage reference(u"Orders"_s, u"Every bill"_s, RecordTableModel::create(sampleOrderColumns()));
    ListPage page(title, subtitle, RecordTableModel::create(sampleOrderColumns()));
    const int narrowest = reference.minimumSizeHint().width();
    QVERIFY2(page.minimumSizeHint().width() <= narrowest,
             qPrintable(u"%1 against %2"_s.arg(page.minimumSizeHint().width()).arg(narrowest)));

    // In a narrow window the texts take more lines and stay whole.
    page.resize(640, 720);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    step();
    QCOMPARE(page.width(), 640);
    auto* titleLabel = findByName<QLabel>(&page, u"listPageTitle"_s);
    auto* subtitleLabel = findByName<QLabel>(&page, u"listPageSubtitle"_s);
    QCOMPARE(titleLabel->text(), title);
    QCOMPARE(subtitleLabel->text(), subtitle);
    QLabel* longOne = subtitle.size() > title.size() ? subtitleLabel : titleLabel;
    QVERIFY2(longOne->height() >= 2 * longOne->fontMetrics().lineSpacing(), qPrintable(QString::number(longOne->height())));
    QVERIFY(longOne->geometry().right() < page.refreshButton()->mapTo(&page, QPoint(0, 0)).x());
    QVERIFY(QFile::exists(saveScreenshot(&page, u"kit_long_header_%1"_s.arg(subtitle.size() > title.size() ? u"subtitle"_s : u"title"_s))));
}

void TestKit::selectedRow_data() {
    QTest::addColumn<bool>("dark");
    // The emerald primary 10B981 at 0.10 over the light surface FFFFFF gives 231,248,242; at 0.18
    // over the dark surface 181A2A it gives 23,55,58.
    QTest::addColumn<QColor>("rowFill");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("muted");
    QTest::newRow("light") << false << QColor(231, 248, 242) << QColor(0x0F172A) << QColor(0x64748B);
    QTest::newRow("dark") << true << QColor(23, 55, 58) << QColor(0xF8FAFC) << QColor(0x94A3B8);
}

void TestKit::selectedRow() {
    QFETCH(bool, dark);
    QFETCH(QColor, rowFill);
    QFETCH(QColor, text);
    QFETCH(QColor, muted);
    applyTheme(dark);
    Script script;
    script.answers.push_back(Answer{threeOrders(), {}, true});
    SampleOrderPage page(script.loader());
    showWithBodyWidth(&page, 1200, 560);
    page.reload();
    step();
    QTableView* table = page.tableView();
    table->setFocus();
    table->selectRow(1);
    step();
    QVERIFY(table->selectionModel()->isRowSelected(1, {}));
    QVERIFY(QFile::exists(saveScreenshot(&page, u"kit_selected_row_%1"_s.arg(dark ? u"dark"_s : u"light"_s))));

    const auto cellImage = [&](int column) {
        const QRect cell = table->visualRect(table->model()->index(1, column));
        return page.grab(QRect(table->viewport()->mapTo(&page, cell.topLeft()), cell.size())).toImage();
    };
    // A light tint, not the full primary colour, with the row's ordinary text on it.
    const QImage customer = cellImage(1);
    const QColor fill = customer.pixelColor(customer.width() - 20, customer.height() / 2);
    QVERIFY2(near(fill, rowFill, 2), qPrintable(rgb(fill)));
    const QRect textBand(0, 0, customer.width(), customer.height() - 2);
    QVERIFY2(near(inkIn(customer, textBand, fill), text, 12), qPrintable(rgb(inkIn(customer, textBand, fill))));
    const QImage date = cellImage(2);
    QVERIFY2(near(inkIn(date, textBand.intersected(date.rect()), fill), muted, 12),
             qPrintable(rgb(inkIn(date, textBand.intersected(date.rect()), fill))));
    // The Edit button keeps its label in the primary colour, the Delete button in the danger tone.
    const QImage actions = cellImage(5);
    const QList<QRect> buttons =
        actionButtonRects(QRect(12, 0, actions.width() - 24, actions.height()),
                          {{u"edit"_s, u"Edit"_s}, {u"delete"_s, u"Delete"_s, true}}, table->font(), false);
    QCOMPARE(buttons.size(), 2);
    const QColor editInk = inkIn(actions, buttons[0].adjusted(4, 4, -4, -4), fill);
    QVERIFY2(near(editInk, QColor(0x10B981), 24), qPrintable(rgb(editInk)));
    const QColor deleteInk = inkIn(actions, buttons[1].adjusted(4, 4, -4, -4), fill);
    QVERIFY2(near(deleteInk, dark ? QColor(0xF87171) : QColor(0xDC2626), 24), qPrintable(rgb(deleteInk)));

    // A selected card on a narrow body.
    showWithBodyWidth(&page, 700, 560);
    QListView* cards = page.cardList();
    cards->setFocus();
    cards->setCurrentIndex(cards->model()->index(1, 0));
    step();
    QVERIFY(cards->selectionModel()->isSelected(cards->model()->index(1, 0)));
    QVERIFY(QFile::exists(saveScreenshot(&page, u"kit_selected_card_%1"_s.arg(dark ? u"dark"_s : u"light"_s))));
    // The selected card keeps the surface (FFFFFF light, 181A2A dark) beside its title; only its
    // border marks it.
    const QRect item = cards->visualRect(cards->model()->index(1, 0));
    const QPoint beside = cards->viewport()->mapTo(&page, QPoint(item.center().x(), item.top() + 22));
    const QColor cardFill = page.grab(QRect(beside, QSize(1, 1))).toImage().pixelColor(0, 0);
    QVERIFY2(near(cardFill, dark ? QColor(0x181A2A) : QColor(0xFFFFFF), 2), qPrintable(rgb(cardFill)));
    applyTheme(false);
}

void TestKit::detailCardActions_data() {
    QTest::addColumn<int>("record");
    QTest::addColumn<QStringList>("buttons");
    // Paid orders may be edited and deleted, pending ones only edited, cancelled ones neither.
    QTest::newRow("offers both") << 0 << QStringList{u"detailAction_edit"_s, u"detailAction_delete"_s};
    QTest::newRow("offers fewer") << 1 << QStringList{u"detailAction_edit"_s};
    QTest::newRow("offers none") << 2 << QStringList{};
}

// The detail card shows the actions the record offers, as its table row does, not every action
// of the column.
void TestKit::detailCardActions() {
    QFETCH(int, record);
    QFETCH(QStringList, buttons);
    std::vector<ColumnSpec<SampleOrder>> columns = sampleOrderColumns();
    columns[5].offers = [](const SampleOrder& o, const QString& key) {
        if (o.status == "Cancelled"_L1)
            return false;
        return key == "edit"_L1 || o.status == "Paid"_L1;
    };
    RecordColumnsOf<SampleOrder> source(std::move(columns), threeOrders());
    std::unique_ptr<ModernExpandableTableRow> card(buildRecordDetailCard(source, record, {}, true));
    QStringList shown;
    for (QPushButton* b : card->findChildren<QPushButton*>())
        if (b->objectName().startsWith(u"detailAction_"_s))
            shown << b->objectName();
    QCOMPARE(shown, buttons);
}

void TestKit::stepperKeyboard_data() {
    QTest::addColumn<QString>("fieldName"); // the field's own accessible name, if any
    QTest::addColumn<QStringList>("names");  // box, minus, plus
    QTest::newRow("unnamed field") << QString()
                                   << QStringList{u"Quantity"_s, u"Decrease quantity"_s, u"Increase quantity"_s};
    QTest::newRow("named by its form") << u"Boxes received"_s
                                       << QStringList{u"Boxes received"_s, u"Decrease Boxes received"_s,
                                                      u"Increase Boxes received"_s};
}

// The stepper's buttons are named and reached with Tab like its number box; Space presses them,
// and a click still leaves the focus where it was.
void TestKit::stepperKeyboard() {
    QFETCH(QString, fieldName);
    QFETCH(QStringList, names);
    QWidget window;
    window.resize(520, 60);
    auto* before = new QLineEdit(&window);
    before->setGeometry(10, 10, 150, 36);
    before->setAccessibleName(u"Before"_s);
    QList<int> reported;
    QuantityStepperField* field = nullptr;
    field = new QuantityStepperField(
        2, [&](int q) { reported << q; field->setValue(q); }, 1, StyleTokens::current(false).surfaceAlt,
        StyleTokens::current(false).border, StyleTokens::current(false).textPrimary,
        StyleTokens::current(false).success, &window);
    if (!fieldName.isEmpty())
        field->setAccessibleName(fieldName);
    auto* after = new QLineEdit(&window);
    after->setAccessibleName(u"After"_s);
    field->move(170, 10);
    after->setGeometry(360, 10, 150, 36);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    step();
    QCOMPARE((QStringList{field->numberBox()->accessibleName(), field->minusButton()->accessibleName(),
                          field->plusButton()->accessibleName()}),
             names);

    before->setFocus();
    QStringList stops;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << QApplication::focusWidget()->accessibleName();
    }
    QCOMPARE(stops, (QStringList{names[1], names[0], names[2], u"After"_s}));

    // Space on the focused plus, then on minus, steps from the owner's quantity.
    field->plusButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field->plusButton(), Qt::Key_Space);
    step();
    QCOMPARE(reported, QList<int>{3});
    field->minusButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field->minusButton(), Qt::Key_Space);
    step();
    QCOMPARE(reported, (QList<int>{3, 2}));
    QCOMPARE(field->text(), u"2"_s);

    // A click on plus while typing in the box leaves the focus in the box.
    field->numberBox()->setFocus();
    QVERIFY(click(field->plusButton()));
    step();
    QCOMPARE(QApplication::focusWidget(), field->numberBox());
    QCOMPARE(reported, (QList<int>{3, 2, 3}));
}

void TestKit::paginationWholeList_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<QString>("range");
    QTest::newRow("size 0") << 1 << 0 << u"Showing 1-25 of 25 orders"_s;
    QTest::newRow("size 0, a later page asked for") << 3 << 0 << u"Showing 1-25 of 25 orders"_s;
    QTest::newRow("negative size") << 1 << -10 << u"Showing 1-25 of 25 orders"_s;
    QTest::newRow("size 10, third page") << 3 << 10 << u"Showing 21-25 of 25 orders"_s;
}

// A page size of 0 is the whole list on one page, in the bar as in the model it pages.
void TestKit::paginationWholeList() {
    QFETCH(int, page);
    QFETCH(int, pageSize);
    QFETCH(QString, range);
    ModernPaginationBar bar(page, pageSize > 0 ? 3 : 1, 25, pageSize, {}, {}, {10, 20, 50, 100}, u"orders"_s);
    bar.resize(1000, 60);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(bar.rangeText(), range);
    QCOMPARE(findByName<QLabel>(&bar, u"paginationRange"_s)->text(), range);
    if (pageSize <= 0 && page == 1) {
        QVERIFY(!findByName(&bar, u"paginationPrevious"_s)->isEnabled());
        QVERIFY(!findByName(&bar, u"paginationNext"_s)->isEnabled());
    }

    // The list page's own bar, when the page asks its model for everything at once.
    Script script;
    script.answers.push_back(Answer{manyOrders(25), {}, true});
    SampleOrderPage list(script.loader());
    showWithBodyWidth(&list, 1200);
    list.reload();
    step();
    list.model()->setPageSize(pageSize);
    list.model()->setPage(page);
    step();
    QCOMPARE(list.paginationBar()->rangeText(), range);
    QCOMPARE(list.model()->rowCount(), pageSize > 0 ? 5 : 25);
}

// A compact caption for a narrow width: the card reads it, and so does a screen reader.
void TestKit::summaryCaption() {
    SummaryCards row(u"figures"_s);
    row.addCard(u"revenue"_s, u"TODAY'S REVENUE"_s, CellTone::Success);
    row.addCard(u"due"_s, u"PENDING"_s);
    row.setValue(u"revenue"_s, u"<b>₹1,250</b>"_s);
    row.setNote(u"due"_s, u"3 bills"_s);
    row.setCaption(u"revenue"_s, u"REVENUE"_s);
    row.setCaption(u"due"_s, u"DUE"_s);
    row.setCaption(u"missing"_s, u"NOTHING"_s);
    QCOMPARE(row.caption(u"revenue"_s), u"REVENUE"_s);
    QCOMPARE(findByName<QLabel>(&row, u"figures_revenue_caption"_s)->text(), u"REVENUE"_s);
    QCOMPARE(row.card(u"revenue"_s)->accessibleName(), u"REVENUE: <b>₹1,250</b>"_s);
    QCOMPARE(row.card(u"due"_s)->accessibleName(), u"DUE"_s);
    QCOMPARE(row.value(u"revenue"_s), u"<b>₹1,250</b>"_s);
    QCOMPARE(row.caption(u"missing"_s), QString());
    row.setCaption(u"due"_s, u"PENDING"_s);
    QCOMPARE(row.caption(u"due"_s), u"PENDING"_s);
    QCOMPARE(row.card(u"due"_s)->accessibleName(), u"PENDING"_s);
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

// Values and notes are plain text under their captions, and a card is read as its caption and
// value ("TODAY'S REVENUE: ₹1,250").
void TestKit::summaryCards() {
    SummaryCards row(u"figures"_s);
    row.addCard(u"revenue"_s, u"TODAY'S REVENUE"_s, CellTone::Success);
    row.addCard(u"due"_s, u"PENDING"_s);
    row.setValue(u"revenue"_s, u"<b>₹1,250</b>"_s);
    row.setNote(u"due"_s, u"3 bills"_s);
    QCOMPARE(row.value(u"revenue"_s), u"<b>₹1,250</b>"_s);
    QCOMPARE(row.valueLabel(u"revenue"_s)->textFormat(), Qt::PlainText);
    QCOMPARE(row.card(u"revenue"_s)->accessibleName(), u"TODAY'S REVENUE: <b>₹1,250</b>"_s);
    QCOMPARE(row.note(u"due"_s), u"3 bills"_s);
    QCOMPARE(row.note(u"revenue"_s), QString());
    QVERIFY(row.value(u"missing"_s).isEmpty());
    QVERIFY(row.valueLabel(u"revenue"_s)->palette().color(QPalette::WindowText) !=
            row.valueLabel(u"due"_s)->palette().color(QPalette::WindowText));
    QCOMPARE(row.focusPolicy(), Qt::NoFocus);
}


// Stretch columns share the width in proportion; a header wider than its share keeps its whole
// text while there is room for every header; with no room they give way, headers elided, and no
// column is pushed out of sight.
void TestKit::stretchColumns() {
    struct Row {
        QString a, b;
    };
    const auto makePage = [](int fixedWidth) {
        std::vector<ColumnSpec<Row>> columns(3);
        columns[0].header = u"ID"_s;
        columns[0].text = [](const Row&) { return u"1"_s; };
        columns[0].width = fixedWidth;
        columns[1].header = u"NAME"_s;
        columns[1].text = [](const Row& r) { return r.a; };
        columns[1].stretch = 2;
        columns[2].header = u"A VERY LONG COLUMN HEADER"_s;
        columns[2].text = [](const Row& r) { return r.b; };
        columns[2].stretch = 1;
        auto page = std::make_unique<ListPage>(u"Rows"_s, QString(), RecordTableModel::create(std::move(columns)));
        page->setLoader<Row>([]() -> QCoro::Task<std::vector<Row>> { co_return std::vector<Row>{{u"x"_s, u"y"_s}}; });
        return page;
    };
    const auto settle = [](ListPage& page, int width) {
        page.resize(width, 700);
        page.show();
        QCoro::waitFor(page.load());
        step();
        QCOMPARE(page.bodyState(), ListPage::BodyState::Table);
    };
    QFont bold;
    bold.setWeight(QFont::DemiBold);
    const int longText = QFontMetrics(bold).horizontalAdvance(u"A VERY LONG COLUMN HEADER"_s);

    auto roomy = makePage(100);
    settle(*roomy, 1400);
    QHeaderView* h = roomy->tableView()->horizontalHeader();
    const int left = roomy->tableView()->viewport()->width() - 100;
    QVERIFY(std::abs(h->sectionSize(1) - 2 * h->sectionSize(2)) <= 2);
    QVERIFY(std::abs(h->sectionSize(1) + h->sectionSize(2) - left) <= 2);

    auto tight = makePage(700);
    settle(*tight, 1400);
    h = tight->tableView()->horizontalHeader();
    QVERIFY2(h->sectionSize(2) >= longText + 24, "the long header is clipped");
    QVERIFY(h->sectionSize(1) < 2 * h->sectionSize(2));

    tight->resize(1000, 700);
    step();
    QCOMPARE(tight->bodyState(), ListPage::BodyState::Table);
    const int viewport = tight->tableView()->viewport()->width();
    QVERIFY2(h->sectionSize(0) + h->sectionSize(1) + h->sectionSize(2) <= viewport + 2, "a column is pushed out of sight");
    QVERIFY(h->sectionSize(2) < longText);
    QCOMPARE(h->textElideMode(), Qt::ElideRight);
}

void TestKit::headerTitles_data() {
    QTest::addColumn<bool>("sideways");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("elided");
    // 640 wide leaves the three stretch columns 290 between them, less than their titles need.
    QTest::newRow("elide, narrow") << false << 640 << true;
    QTest::newRow("elide, 1440") << false << 1440 << false;
    QTest::newRow("sideways, narrow") << true << 640 << false;
    QTest::newRow("sideways, 1440") << true << 1440 << false;
}

// A title that does not fit its column ends in "…" (the header is painted by the kit); a table
// that scrolls sideways keeps every title whole and scrolls instead.
void TestKit::headerTitles() {
    QFETCH(bool, sideways);
    QFETCH(int, width);
    QFETCH(bool, elided);
    ListPage page(u"Prices"_s, {}, RecordTableModel::create(longTitleColumns()));
    page.setTableFrom(600, sideways ? ListPage::TableOverflow::ScrollSideways : ListPage::TableOverflow::Elide);
    page.setLoader<SampleOrder>([]() -> QCoro::Task<std::vector<SampleOrder>> { co_return threeOrders(); });
    page.resize(width, 720);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.reload();
    step();
    QCOMPARE(page.bodyState(), ListPage::BodyState::Table);
    auto* header = qobject_cast<RecordHeaderView*>(page.tableView()->horizontalHeader());
    QVERIFY(header);
    const QStringList titles{u"CUSTOMER NAME"_s, u"NORMAL PRICE"_s};
    for (int c = 0; c < titles.size(); ++c) {
        const QString shown = header->shownText(c, header->sectionSize(c));
        if (elided) {
            QVERIFY2(shown.endsWith(u'…') && shown.size() < titles.at(c).size(), qPrintable(shown));
            QVERIFY2(titles.at(c).startsWith(shown.chopped(1)), qPrintable(shown));
        } else {
            QCOMPARE(shown, titles.at(c));
        }
    }
    QCOMPARE(page.tableView()->horizontalScrollBar()->maximum() > 0, sideways && width < 1000);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u", "_s, u"_"_s);
    QVERIFY(QFile::exists(saveScreenshot(&page, u"kit_header_titles_%1"_s.arg(name))));
}

void TestKit::shortWindowScrolls_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("dark");
    // Whether the page needs more than the window: at 1024 and 720 the figure cards take two and
    // three rows; at 1440 they stand in one.
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("1024x700 light") << 1024 << 700 << false << true;
    QTest::newRow("1024x700 dark") << 1024 << 700 << true << true;
    QTest::newRow("1440x700 light") << 1440 << 700 << false << false;
    QTest::newRow("720x700 dark") << 720 << 700 << true << true;
    QTest::newRow("1440x1000 light") << 1440 << 1000 << false << false;
}

// A window too short for the page scrolls it: no part is squashed below what it needs, the body
// keeps its least height and the paging line can be scrolled to; a tall one leaves no strip.
void TestKit::shortWindowScrolls() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, dark);
    QFETCH(bool, scrolls);
    applyTheme(dark);
    Script script;
    script.answers.push_back(Answer{manyOrders(25), {}, true});
    auto* page = new SampleOrderPage(script.loader());
    auto* figures = new SummaryCards(u"figures"_s);
    for (const QString& key : {u"orders"_s, u"paid"_s, u"due"_s}) {
        figures->addCard(key, key.toUpper());
        figures->setValue(key, u"₹1,250"_s);
    }
    page->setSummary(figures);
    QWidget window;
    QVERIFY(showBesideSidebar(window, page, width, height, [] { return true; }));
    page->reload();
    step();
    QCOMPARE(window.height(), height);
    auto* scroll = page->findChild<QScrollArea*>(u"listPageScroll"_s);
    QVERIFY(scroll);
    QVERIFY2(figures->height() >= figures->minimumSizeHint().height(),
             qPrintable(u"%1 < %2"_s.arg(figures->height()).arg(figures->minimumSizeHint().height())));
    QVERIFY2(page->body()->height() >= ListPage::bodyMinimumHeight, qPrintable(QString::number(page->body()->height())));
    QWidget* paging = page->paginationBar();
    QVERIFY(paging->isVisible());
    QVERIFY(paging->height() >= paging->minimumSizeHint().height());
    // The content is exactly as tall as it needs or as the window gives, whichever is more.
    QWidget* content = scroll->widget();
    const int needed = content->minimumSizeHint().height();
    const int shown = scroll->viewport()->height();
    QCOMPARE(content->height(), std::max(needed, shown));
    QVERIFY2((needed > shown) == scrolls, qPrintable(u"%1 / %2"_s.arg(needed).arg(shown)));
    QCOMPARE(scroll->verticalScrollBar()->maximum() > 0, scrolls);
    scroll->ensureWidgetVisible(paging);
    step();
    const QRect pagingInView(paging->mapTo(scroll->viewport(), QPoint(0, 0)), paging->size());
    QVERIFY(scroll->viewport()->rect().contains(pagingInView));
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
    scroll->verticalScrollBar()->setValue(0);
    step();
    QVERIFY(QFile::exists(saveScreenshot(&window, u"kit_short_window_%1"_s.arg(name))));
    applyTheme(false);
}

void TestKit::dialogFrame_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("width");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<QColor>("surface");
    // The page behind under black at 110/255: light F4F6FB gives 139,140,143; dark 0F111D 9,10,16.
    QTest::addColumn<QColor>("dimmedPage");
    for (int width : {720, 1024, 1440}) {
        QTest::addRow("light %d", width) << false << width << QColor(0xE2E8F0) << QColor(0xFFFFFF)
                                         << QColor(139, 140, 143);
        QTest::addRow("dark %d", width) << true << width << QColor(0x2E324E) << QColor(0x181A2A)
                                        << QColor(9, 10, 16);
    }
}

// A dialog stands in a rounded, bordered frame over its window, which is dimmed behind it; any
// dialog, not only the kit's, and never larger than the window.
void TestKit::dialogFrame() {
    QFETCH(bool, dark);
    QFETCH(int, width);
    QFETCH(QColor, border);
    QFETCH(QColor, surface);
    QFETCH(QColor, dimmedPage);
    applyTheme(dark);
    installDialogFrames();
    Script script;
    script.answers.push_back(Answer{threeOrders(), {}, true});
    auto* page = new SampleOrderPage(script.loader());
    QWidget window;
    QVERIFY(showBesideSidebar(window, page, width, 700, [] { return true; }));
    page->reload();
    step();
    const QColor pageBefore = window.grab().toImage().pixelColor(4, 4);
    QPointer<FormDialog> dialog = page->openNewOrderDialog({});
    QVERIFY(waitUntil([&] { return dialog && dialog->isVisible(); }));
    step();

    QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
    // Rounded: the corner pixel is outside the outline, the middle of each edge inside.
    const QRegion outline = dialog->mask();
    const int w = dialog->width();
    const int h = dialog->height();
    QVERIFY(!outline.contains(QPoint(1, 1)) && !outline.contains(QPoint(w - 2, h - 2)));
    QVERIFY(outline.contains(QPoint(w / 2, 0)) && outline.contains(QPoint(0, h / 2)));
    QVERIFY(outline.contains(QPoint(dialogframe::radius, dialogframe::radius)));
    // Bordered: the top edge is the border colour, just inside it the dialog's surface.
    const QImage face = dialog->grab().toImage();
    QVERIFY2(near(face.pixelColor(w / 2, 0), border, 12), qPrintable(rgb(face.pixelColor(w / 2, 0))));
    QVERIFY2(near(face.pixelColor(w / 2, 4), surface, 2), qPrintable(rgb(face.pixelColor(w / 2, 4))));

    // The window behind is dimmed over its whole size, far from the dialog too.
    DialogBackdrop* backdrop = DialogBackdrop::of(dialog);
    QVERIFY(backdrop && backdrop->isVisible());
    QCOMPARE(backdrop->geometry(), window.rect());
    const QImage seen = withDialog(&window, dialog);
    const QColor pageAfter = seen.pixelColor(4, 4);
    QVERIFY2(near(pageAfter, dimmedPage, 3), qPrintable(rgb(pageBefore) + u" -> "_s + rgb(pageAfter)));
    // Seen over the window, the dialog's corner pixel is the backdrop, not the dialog's surface.
    const QPoint corner = window.mapFromGlobal(dialog->mapToGlobal(QPoint(1, 1)));
    QVERIFY2(!near(seen.pixelColor(corner), surface, 4), qPrintable(rgb(seen.pixelColor(corner))));
    QVERIFY2(near(seen.pixelColor(corner + QPoint(w / 2, 5)), surface, 2), qPrintable(rgb(seen.pixelColor(corner + QPoint(w / 2, 5)))));
    // A shadow: just under the dialog's bottom edge the backdrop is darker than far away.
    const QPoint below = window.mapFromGlobal(dialog->mapToGlobal(QPoint(w / 2, h + 4)));
    QVERIFY2(seen.pixelColor(below).lightness() < pageAfter.lightness(), qPrintable(rgb(seen.pixelColor(below))));
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
    seen.save(saveScreenshot(nullptr, u"kit_dialog_%1"_s.arg(name)));

    // Closed: the backdrop goes with it.
    QPointer<DialogBackdrop> gone(backdrop);
    dialog->reject();
    step();
    QVERIFY(!gone);

    // Any dialog gets the frame, sized within its window and centred over it.
    auto* plain = new QDialog(&window);
    plain->setAttribute(Qt::WA_DeleteOnClose);
    plain->resize(1600, 1200);
    plain->open();
    QVERIFY(waitUntil([&] { return plain->isVisible(); }));
    step();
    QVERIFY(plain->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(DialogBackdrop::of(plain));
    QCOMPARE(plain->size(), QSize(width - 32, 700 - 32));
    const QPoint centre = plain->mapToGlobal(plain->rect().center()) - window.mapToGlobal(window.rect().center());
    QVERIFY2(centre.manhattanLength() <= 2, qPrintable(u"%1,%2"_s.arg(centre.x()).arg(centre.y())));
    plain->reject();
    step();
    applyTheme(false);
}



void TestKit::rowButtonColours_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("button"); // Edit, View, Delete
    QTest::addColumn<QColor>("ink");
    // Blue 2563EB on light, the lighter 3B82F6 on dark; grey muted text 64748B / 94A3B8; red
    // DC2626 / F87171.
    QTest::newRow("light edit") << false << 0 << QColor(0x2563EB);
    QTest::newRow("light view") << false << 1 << QColor(0x64748B);
    QTest::newRow("light delete") << false << 2 << QColor(0xDC2626);
    QTest::newRow("dark edit") << true << 0 << QColor(0x3B82F6);
    QTest::newRow("dark view") << true << 1 << QColor(0x94A3B8);
    QTest::newRow("dark delete") << true << 2 << QColor(0xF87171);
}

// Each row button is drawn in its own colour, in either theme: its label's ink on the table.
void TestKit::rowButtonColours() {
    QFETCH(bool, dark);
    QFETCH(int, button);
    QFETCH(QColor, ink);
    applyTheme(dark);
    ListPage page(u"Orders"_s, {}, RecordTableModel::create(tonedActionColumns()));
    page.setLoader<SampleOrder>([]() -> QCoro::Task<std::vector<SampleOrder>> { co_return threeOrders(); });
    showWithBodyWidth(&page, 1200);
    page.reload();
    step();
    QTableView* table = page.tableView();
    const int actions = page.model()->columnCount() - 1;
    QCOMPARE(actionColor(page.model()->actionsAt(page.model()->index(0, actions)).at(button), page.window()->palette()),
             ink);
    const QList<QRect> rects = buttonRectsIn(table, 0, actions);
    QCOMPARE(rects.size(), 3);
    const QImage shot = table->viewport()->grab().toImage();
    const QRect label = rects.at(button).adjusted(8, 6, -8, -6);
    const QColor background = shot.pixelColor(rects.at(button).left() + 3, rects.at(button).top() + 4);
    const QColor seen = inkIn(shot, label, background);
    QVERIFY2(near(seen, ink, 24), qPrintable(rgb(seen)));
    QVERIFY(QFile::exists(saveScreenshot(&page, u"kit_row_buttons_%1"_s.arg(dark ? u"dark"_s : u"light"_s))));
    applyTheme(false);
}

// Left and Right walk the keyboard through the current row's buttons, each ringed in its colour
// while the keyboard is on it; Enter presses it. Another row starts again from the row itself.
void TestKit::rowButtonsFromKeyboard() {
    Script script;
    script.answers.push_back(Answer{threeOrders(), {}, true});
    SampleOrderPage page(script.loader());
    showWithBodyWidth(&page, 1200);
    page.reload();
    step();
    QTableView* table = page.tableView();
    const int actions = page.model()->columnCount() - 1;
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentIndex(page.model()->index(1, 0));
    step();
    const QList<QRect> rects = buttonRectsIn(table, 1, actions);
    QCOMPARE(rects.size(), 2); // Edit, Delete
    // The ring's 2-pixel line runs just outside the button's left edge.
    const auto ringAt = [&](int button) {
        const QRect r = rects.at(button);
        return table->viewport()->grab().toImage().pixelColor(r.left() - 2, r.center().y());
    };
    const QColor primary = StyleTokens::current(false).primary;
    const QColor red = StyleTokens::current(false).dangerText;
    QVERIFY2(!near(ringAt(0), primary, 30), qPrintable(rgb(ringAt(0))));

    QTest::keyClick(table, Qt::Key_Right);
    step();
    QCOMPARE(focusedRowAction(table), 0);
    QVERIFY2(near(ringAt(0), primary, 30), qPrintable(rgb(ringAt(0))));
    QTest::keyClick(table, Qt::Key_Right);
    QTest::keyClick(table, Qt::Key_Right); // the last button stays
    step();
    QCOMPARE(focusedRowAction(table), 1);
    QVERIFY2(near(ringAt(1), red, 30), qPrintable(rgb(ringAt(1))));
    QVERIFY2(!near(ringAt(0), primary, 30), qPrintable(rgb(ringAt(0))));
    QTest::keyClick(table, Qt::Key_Return);
    step();
    QCOMPARE(page.lastAction, u"delete"_s);
    QCOMPARE(page.lastActionRecord, page.model()->recordAt(1));

    // Left of the first button is the row: Enter there opens the record, not a button.
    QTest::keyClick(table, Qt::Key_Left);
    QTest::keyClick(table, Qt::Key_Left);
    QCOMPARE(focusedRowAction(table), -1);
    page.lastAction.clear();
    QSignalSpy opened(&page, &ListPage::recordActivated);
    QTest::keyClick(table, Qt::Key_Return);
    step();
    QCOMPARE(opened.size(), 1);
    QVERIFY(page.lastAction.isEmpty());

    QTest::keyClick(table, Qt::Key_Right);
    QCOMPARE(focusedRowAction(table), 0);
    QTest::keyClick(table, Qt::Key_Down);
    step();
    QCOMPARE(table->currentIndex().row(), 2);
    QCOMPARE(focusedRowAction(table), -1);
}

void TestKit::columnLeastWidth_data() {
    QTest::addColumn<bool>("sideways");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("least");    // NORMAL PRICE's own least width
    QTest::addColumn<int>("expected"); // its width; 0: its share, above the least
    QTest::addColumn<bool>("scrolls");
    // 640 wide: the three stretch columns have 290 beside the 300-wide one. With a least of 200
    // NORMAL PRICE keeps 200; two floors of 56 would make 312, so the other two share the 90 left
    // (45 each) rather than push the last column out of sight.
    QTest::newRow("elide, narrow, 200") << false << 640 << 200 << 200 << false;
    // 250 leaves 20 each, under the last floor of 24: 298 in all, so the table scrolls.
    QTest::newRow("elide, narrow, 250") << false << 640 << 250 << 250 << true;
    // 170 and two floors of 56 fit the 290.
    QTest::newRow("elide, narrow, 170") << false << 640 << 170 << 170 << false;
    QTest::newRow("elide, 1440, 200") << false << 1440 << 200 << 0 << false;
    QTest::newRow("sideways, narrow, 200") << true << 640 << 200 << 200 << true;
}

// A column never gives way below its own least width: the other titles end in "…" first, down
// to a floor of 56 or, where that does not fit, of 24; only when even that does not fit does the
// table scroll sideways.
void TestKit::columnLeastWidth() {
    QFETCH(bool, sideways);
    QFETCH(int, width);
    QFETCH(int, least);
    QFETCH(int, expected);
    QFETCH(bool, scrolls);
    std::vector<ColumnSpec<SampleOrder>> columns = longTitleColumns();
    columns[1].minimumWidth = least;
    ListPage page(u"Prices"_s, {}, RecordTableModel::create(std::move(columns)));
    page.setTableFrom(600, sideways ? ListPage::TableOverflow::ScrollSideways : ListPage::TableOverflow::Elide);
    page.setLoader<SampleOrder>([]() -> QCoro::Task<std::vector<SampleOrder>> { co_return threeOrders(); });
    page.resize(width, 720);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.reload();
    step();
    QCOMPARE(page.bodyState(), ListPage::BodyState::Table);
    QHeaderView* header = page.tableView()->horizontalHeader();
    if (expected > 0)
        QCOMPARE(header->sectionSize(1), expected);
    else
        QVERIFY2(header->sectionSize(1) > least && header->sectionSize(1) == header->sectionSize(0),
                 qPrintable(QString::number(header->sectionSize(1))));
    // Its title stays whole at its least width.
    auto* painted = qobject_cast<RecordHeaderView*>(header);
    QCOMPARE(painted->shownText(1, header->sectionSize(1)), u"NORMAL PRICE"_s);
    QCOMPARE(page.tableView()->horizontalScrollBar()->maximum() > 0, scrolls);
}

void TestKit::cardLeadingAndDetailLines_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// A card opens with the tile its page gives (an icon on its tone's tint, or an avatar) and
// lists each detail on a line of its own, the card as tall as its lines need.
void TestKit::cardLeadingAndDetailLines() {
    QFETCH(bool, dark);
    applyTheme(dark);
    using O = SampleOrder;
    std::vector<ColumnSpec<O>> columns = sampleOrderColumns();
    // The date and a note are details; the note only where there is one.
    columns[2].card = CardSlot::Detail;
    columns.insert(columns.end() - 1, ColumnSpec<O>{.header = u"Note"_s, .text = [](const O& o) {
                                                        return o.id == 1001 ? u"Deliver after 6 pm"_s : QString();
                                                    }});
    ListPage page(u"Orders"_s, {}, RecordTableModel::create(std::move(columns)));
    page.setCardLeading<O>([](const O& o) -> std::optional<RecordCardDelegate::Leading> {
        if (o.status == "Paid"_L1)
            return RecordCardDelegate::Leading{ComponentGlyph::Check, {}, CellTone::Success};
        return RecordCardDelegate::Leading{std::nullopt, o.customer, CellTone::Warning};
    });
    page.setLoader<O>([]() -> QCoro::Task<std::vector<O>> { co_return threeOrders(); });
    showWithBodyWidth(&page, 640);
    page.reload();
    step();
    QCOMPARE(page.bodyState(), ListPage::BodyState::Cards);
    QListView* cards = page.cardList();
    const QModelIndex first = cards->model()->index(0, 0);
    const RecordCardDelegate::Texts t = RecordCardDelegate::textsOf(first);
    using Line = QPair<QString, QString>;
    // Order 1001 is dated the 3rd (1001 mod 9 is 2, plus 1), 1002 the 4th.
    QCOMPARE(t.detailLines, (QList<Line>{{u"Date"_s, u"03 Dec 2026"_s}, {u"Note"_s, u"Deliver after 6 pm"_s}}));
    QCOMPARE(RecordCardDelegate::textsOf(cards->model()->index(1, 0)).detailLines,
             (QList<Line>{{u"Date"_s, u"04 Dec 2026"_s}}));
    // Two lines make the first card one line taller than the second, and each holds its lines.
    const QRect tall = cards->visualRect(first);
    const QRect short_ = cards->visualRect(cards->model()->index(1, 0));
    QCOMPARE(tall.height(), RecordCardDelegate::heightFor(2, true, cards->font()));
    QCOMPARE(short_.height(), RecordCardDelegate::heightFor(1, true, cards->font()));
    const QFont small = [&] {
        QFont f = cards->font();
        f.setPointSizeF(9.5);
        return f;
    }();
    QVERIFY2(tall.height() >= short_.height() + QFontMetrics(small).height(),
             qPrintable(u"%1 against %2"_s.arg(tall.height()).arg(short_.height())));

    // The tile stands at the card's top left: the paid card's tint of green, the other's of amber,
    // each over the card's surface (white, or 181A2A when dark) at 12 % (20 % when dark).
    const auto *delegate = qobject_cast<RecordCardDelegate*>(cards->itemDelegate());
    QVERIFY(delegate);
    QVERIFY(delegate->leadingOf(first)->glyph);
    QCOMPARE(delegate->leadingOf(cards->model()->index(1, 0))->letter, u"Vikram Shah"_s);
    const QImage shot = cards->viewport()->grab().toImage();
    // light: 15803D at 0.12 over FFFFFF gives 227,240,232; dark: 4ADE80 at 0.20 over 181A2A gives 34,65,59.
    const QColor paidTint = dark ? QColor(34, 65, 59) : QColor(227, 240, 232);
    const QPoint inTile(tall.left() + 1 + 16 + 4, tall.top() + 5 + 12 + RecordCardDelegate::leadingSize / 2);
    QVERIFY2(near(shot.pixelColor(inTile), paidTint, 3), qPrintable(rgb(shot.pixelColor(inTile))));
    QVERIFY(QFile::exists(saveScreenshot(&page, u"kit_card_lines_%1"_s.arg(dark ? u"dark"_s : u"light"_s))));
    applyTheme(false);
}

void TestKit::searchBesidePills_data() {
    QTest::addColumn<int>("bodyWidth");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("withStore");
    QTest::newRow("wide bar") << 1200 << true << false;
    QTest::newRow("700 wide") << 700 << true << false;
    QTest::newRow("699 wide") << 699 << false << false;
    QTest::newRow("narrow") << 560 << false << false;
    QTest::newRow("wide bar, store picker") << 1200 << true << true;
    QTest::newRow("narrow, store picker") << 560 << false << true;
}

// From the page's own width the search ends the pill row; below it, it heads the bar across its
// width, and Tab follows the places.
void TestKit::searchBesidePills() {
    QFETCH(int, bodyWidth);
    QFETCH(bool, beside);
    QFETCH(bool, withStore);
    Script script;
    script.answers.push_back(Answer{threeOrders(), {}, true});
    SampleOrderPage page(script.loader());
    StoreFilterDropdown* store = nullptr;
    if (withStore) {
        store = new StoreFilterDropdown({}, std::nullopt, [](std::optional<qint64>) {}, false, false, true);
        page.setStoreFilter(store);
    }
    page.setSearchBesidePills(700, 280);
    showWithBodyWidth(&page, bodyWidth);
    page.reload();
    step();
    QWidget* bar = findByName(&page, u"listPageFilterBar"_s);
    QWidget* pills = findByName(&page, u"listPagePills"_s);
    QLineEdit* search = page.searchField();
    QCOMPARE(bar->width(), bodyWidth);
    QCOMPARE(page.isSearchBesidePills(), beside);
    const QRect s(search->mapTo(bar, QPoint(0, 0)), search->size());
    const QRect p(pills->mapTo(bar, QPoint(0, 0)), pills->size());
    if (beside) {
        QCOMPARE(s.width(), 280);
        QCOMPARE(s.right(), bar->width() - 1);
        QVERIFY(s.top() < p.bottom() && p.right() < s.left());
    } else {
        QCOMPARE(s.width(), bar->width());
        QVERIFY(s.bottom() < p.top());
    }
    QVERIFY(search->height() >= 38);
    const QList<QWidget*> stops = tabStops(&page);
    const qsizetype searchAt = stops.indexOf(search);
    const qsizetype firstPill = stops.indexOf(page.pills().first());
    const qsizetype lastPill = stops.indexOf(page.pills().last());
    QVERIFY(searchAt >= 0 && firstPill >= 0);
    // Beside the pills, Tab goes pills, store picker, search, as the row stands; above them,
    // search, store picker, pills.
    const qsizetype storeAt = store ? stops.indexOf(store) : -1;
    if (!store)
        QVERIFY2(beside ? searchAt == lastPill + 1 : searchAt == firstPill - 1,
                 qPrintable(u"%1 %2 %3"_s.arg(searchAt).arg(firstPill).arg(lastPill)));
    else if (beside)
        QVERIFY2(storeAt == lastPill + 1 && searchAt == storeAt + 1,
                 qPrintable(u"%1 %2 %3"_s.arg(lastPill).arg(storeAt).arg(searchAt)));
    else
        QVERIFY2(storeAt == searchAt + 1 && firstPill == storeAt + 1,
                 qPrintable(u"%1 %2 %3"_s.arg(searchAt).arg(storeAt).arg(firstPill)));
    QCOMPARE(clippedTexts(&page), QStringList{});
}

void TestKit::expandableRowLines_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// An expandable row with a leading tile and full-width details: each detail on a line of its
// own across the row, a value too long for it ending in "…", the tile in its tone's tint.
void TestKit::expandableRowLines() {
    QFETCH(bool, dark);
    applyTheme(dark);
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* tile = new LeadingTile({ComponentGlyph::Clock, {}, CellTone::Warning});
    auto* title = new QLabel(u"INV-A2"_s);
    auto* subtitle = new QLabel(u"Ravi Kumar"_s);
    const QString longNote = u"Deliver to the back door of the shop beside the temple on the main road"_s;
    QList<QWidget*> details{new ExpandableDetailItem(u"Date & Time"_s, u"11 Mar 2026, 01:10 AM"_s, ComponentGlyph::Clock,
                                                     std::nullopt, true),
                            new ExpandableDetailItem(u"Payment Method"_s, u"CARD"_s, ComponentGlyph::CreditCard,
                                                     std::nullopt, true),
                            new ExpandableDetailItem(u"Note"_s, longNote, ComponentGlyph::Info, std::nullopt, true)};
    auto* row = new ModernExpandableTableRow(tile, title, subtitle, nullptr, details, nullptr, true);
    column->addWidget(row);
    column->addStretch(1);
    host.resize(360, 400);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    step();
    QList<int> tops;
    for (QWidget* d : details) {
        auto* item = static_cast<ExpandableDetailItem*>(d);
        tops << item->y();
        QCOMPARE(item->width(), item->parentWidget()->width());
        QVERIFY2(item->displayedValue() == item->value() || item->displayedValue().endsWith(u'…'),
                 qPrintable(item->displayedValue()));
    }
    QVERIFY2(tops.at(0) < tops.at(1) && tops.at(1) < tops.at(2), qPrintable(u"%1 %2 %3"_s.arg(tops.at(0)).arg(tops.at(1)).arg(tops.at(2))));
    auto* note = static_cast<ExpandableDetailItem*>(details.last());
    QVERIFY2(note->displayedValue().endsWith(u'…') && note->displayedValue().size() < longNote.size(),
             qPrintable(note->displayedValue()));
    // The tile over the row's card: B45309 at 0.12 over the light surface FFFFFF gives
    // 246,235,225; FBBF24 at 0.20 over the dark 181A2A gives 69,59,41. Read at its left edge,
    // clear of the icon.
    const QColor tint = dark ? QColor(69, 59, 41) : QColor(246, 235, 225);
    const QColor seen = host.grab().toImage().pixelColor(tile->mapTo(&host, QPoint(4, tile->height() / 2)));
    QVERIFY2(near(seen, tint, 3), qPrintable(rgb(seen)));
    QVERIFY(QFile::exists(saveScreenshot(&host, u"kit_expandable_row_%1"_s.arg(dark ? u"dark"_s : u"light"_s))));
    applyTheme(false);
}

QTEST_MAIN(TestKit)
#include "tst_kit.moc"
