// The dashboard's last section: the ten latest bills, a table on a wide window and expandable
// rows on a narrow one. Read-only: it sorts, filters and opens nothing.

#include "views/dashboard/dashboard_screen.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "views/common/cards/card_parts.h"
#include "views/common/look/kit_label.h"
#include "views/common/tables/expandable_detail_item.h"
#include "views/common/tables/modern_expandable_table_row.h"
#include "views/common/tables/record_table_model.h"
#include "views/common/tables/record_table_view.h"
#include "views/dashboard/dashboard_parts.h"
#include "views/dashboard/dashboard_rules.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using G = ComponentGlyph;
using R = DashboardRules;

namespace {

// A bill with its place in the list, which the "#" column shows.
struct RecentOrderRow {
    int position = 0;
    Bill bill;
};

// The six columns and their shares of the table's width.
constexpr int columnShares[] = {1, 3, 3, 3, 2, 2};

// Describes the table's columns from left to right, in the same order as columnShares. The texts
// come from the same DashboardRules functions the narrow rows use, so both forms show a bill
// alike.
std::vector<ColumnSpec<RecentOrderRow>> recentOrderColumns() {
    using Row = RecentOrderRow;
    std::vector<ColumnSpec<Row>> c{
        {.header = u"#"_s, .text = [](const Row& r) { return QString::number(r.position); },
         .tone = [](const Row&) { return CellTone::Muted; }},
        {.header = u"ORDER #"_s, .text = [](const Row& r) { return r.bill.billNumber; }},
        {.header = u"CUSTOMER"_s, .text = [](const Row& r) { return R::customerOf(r.bill); }},
        {.header = u"DATE"_s, .text = [](const Row& r) { return R::billTime(r.bill); },
         .tone = [](const Row&) { return CellTone::Muted; }},
        {.header = u"PAYMENT"_s, .text = [](const Row& r) { return r.bill.paymentMethod.toUpper(); }},
        {.header = u"AMOUNT"_s, .text = [](const Row& r) { return R::groupedAmount(r.bill.totalAmount); },
         .kind = CellKind::Amount},
    };
    for (auto& spec : c) {
        // Rows stay in the order they were given, which keeps the "#" numbers running from 1
        // downwards.
        spec.sortable = false;
        spec.width = 40; // sized by share below
    }
    return c;
}

// Gives each column its share of the table's width whenever the table is resized.
class ShareSizer : public QObject {
public:
    // The viewport is kept apart from the table: while the table is being destroyed its viewport
    // still sends events here, and the table can no longer be asked for it then.
    explicit ShareSizer(QTableView* table) : QObject(table), _table(table), _viewport(table->viewport()) {
        _viewport->installEventFilter(this);
    }

protected:
    // Watches only for resizes of the viewport. The base class result is returned at the end, so
    // the event is not swallowed and the viewport still handles it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == _viewport) {
            const int total = _table->viewport()->width();
            int shares = 0;
            for (int s : columnShares)
                shares += s;
            int used = 0;
            // The 6 and the 5 here, the entries of columnShares and the columns in
            // recentOrderColumns() have to change together.
            for (int c = 0; c < 6; ++c) {
                // Whole-number division loses pixels, so the last column takes what is left. With
                // 14 shares and a width of 1000 the columns get 71, 214, 214, 214 and 142, which
                // is 855, and the last gets 145 instead of 142.
                const int w = c == 5 ? total - used : total * columnShares[c] / shares;
                _table->horizontalHeader()->resizeSection(c, std::max(w, 0));
                used += w;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView* _table;
    QObject* _viewport;
};

} // namespace

// Builds the whole card in one of two forms, chosen once from _ordersNarrow; changing the form
// means building the card again. Both forms share the frame, the heading and the count pill. The
// card is made without a parent, so the caller must put it in a layout or give it one.
QWidget* DashboardScreen::_buildRecentOrdersTable(const QList<Bill>& bills, bool) {
    const StyleTokens t = StyleTokens::forWidget(this);
    const QColor primary = AppTheme::dynamicPrimary();
    const bool narrow = _ordersNarrow;
    QFrame* f = dashboard::card(u"recentOrdersCard"_s, 24);
    // Records on the widget which form it was built in.
    f->setProperty("narrow", narrow);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(20, 18, 20, 18);
    col->setSpacing(12);
    auto* head = new QHBoxLayout;
    head->addWidget(textLabel(u"Recent Orders"_s, with(t.heading, 17, QFont::Bold), f, u"recentOrdersTitle"_s));
    head->addStretch(1);
    if (!bills.isEmpty())
        head->addWidget(dashboard::pill(R::ordersCount(bills.size()), t.mutedText, u"recentOrdersCount"_s, f));
    col->addLayout(head);
    // Adds the message at the current end of the column, so where it is called decides where the
    // message stands. It captures locals by reference and must not outlive this call.
    const auto noneRecorded = [&] {
        QLabel* none = textLabel(u"No recent orders recorded."_s, t.subtitle, f, u"noRecentOrders"_s);
        none->setAlignment(Qt::AlignCenter);
        none->setContentsMargins(0, 16, 0, 16);
        col->addWidget(none);
    };

    if (!narrow) {
        std::vector<RecentOrderRow> rows;
        for (int i = 0; i < bills.size(); ++i)
            rows.push_back({i + 1, bills[i]});
        auto* model = RecordTableModel::create(recentOrderColumns(), f);
        // rows is given away here; the code below counts from bills instead.
        model->setRecords(std::move(rows));
        QTableView* table = makeRecordTable(model, u"recentOrdersTable"_s, u"Recent Orders"_s, f);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The lines react to no tap: nothing to select or open.
        table->setSelectionMode(QAbstractItemView::NoSelection);
        table->setStyleSheet(u"QTableView { background: transparent; border: none; }"
                             " QHeaderView::section { background: transparent; color: %1; border: none;"
                             " border-bottom: 1px solid %2; padding: 0 8px; font-weight: 800; font-size: 11px; }"_s.arg(
                                 t.mutedText.name(), t.border.name()));
        for (int c = 0; c < 6; ++c)
            table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        // The table owns the sizer through its QObject parent, so no pointer is kept. It is
        // installed before the table enters the layout, so the resizes that follow reach it.
        new ShareSizer(table);
        const int rowsHeight = int(bills.size()) * table->verticalHeader()->defaultSectionSize();
        // With both scroll bars off, the table has to be tall enough for all its rows. Ten bills
        // with rows of 40 and a header minimum of 36 give 36 + 400 + 2 = 438. Without bills only
        // the header's height and the 2 remain.
        table->setFixedHeight(table->horizontalHeader()->minimumHeight() + rowsHeight + 2);
        col->addWidget(table);
        // The headings stay above the message.
        if (bills.isEmpty())
            noneRecorded();
        return f;
    }

    // The narrow form has no headings, so an empty list shows just the message under the card's
    // title.
    if (bills.isEmpty()) {
        noneRecorded();
        return f;
    }
    // Worked out once, then used for the icon square of each row.
    QColor tint = primary;
    tint.setAlphaF(0.12);
    for (int i = 0; i < bills.size(); ++i) {
        const Bill& b = bills[i];
        // Object names count from 0, unlike the table's "#" column: the first row is recentOrder0
        // and its parts are recentOrder0Number, recentOrder0Customer and so on.
        const QString name = u"recentOrder"_s + QString::number(i);
        // These four texts are prepared once because the row's closed part and its details below
        // both show them.
        const QString customer = R::customerOf(b);
        const QString amount = R::groupedAmount(b.totalAmount);
        const QString method = b.paymentMethod.toUpper();
        const QString when = R::billTime(b);
        // The icon, title and subtitle are made without a parent and passed to the row's
        // constructor below.
        auto* leading = new KitLabel;
        leading->setPixmap(glyphPixmap(G::Receipt, primary, 18));
        leading->setFixedSize(36, 36);
        leading->setAlignment(Qt::AlignCenter);
        leading->setStyleSheet(u"background: %1; border-radius: 10px;"_s.arg(tint.name(QColor::HexArgb)));
        QLabel* title = textLabel(b.billNumber, with(t.body, 14, QFont::Bold), nullptr, name + u"Number"_s);
        QLabel* subtitle = dashboard::elided(customer, t.caption, name + u"Customer"_s, nullptr);
        auto* trailing = new QWidget;
        auto* right = new QVBoxLayout(trailing);
        right->setContentsMargins(0, 0, 0, 0);
        right->setSpacing(4);
        QLabel* amountLabel = textLabel(amount, with(t.body, 14, QFont::Bold), trailing, name + u"Amount"_s);
        amountLabel->setAlignment(Qt::AlignRight);
        right->addWidget(amountLabel, 0, Qt::AlignRight);
        // The right alignment also keeps the pill at its own width; without it the layout would
        // stretch it across the column.
        right->addWidget(dashboard::pill(method, primary, name + u"Method"_s, trailing), 0, Qt::AlignRight);
        QList<QWidget*> details{
            new ExpandableDetailItem(u"Order ID"_s, b.billNumber, G::Tag),
            new ExpandableDetailItem(u"Customer"_s, customer, G::Person),
            new ExpandableDetailItem(u"Date & Time"_s, when, G::Clock),
            new ExpandableDetailItem(u"Payment Method"_s, method, G::CreditCard),
            new ExpandableDetailItem(u"Total Paid"_s, amount, G::Banknotes),
        };
        auto* row = new ModernExpandableTableRow(leading, title, subtitle, trailing, details, nullptr, false, f);
        row->setObjectName(name);
        // Gives screen readers one line for the row, such as "B-12, Walk-in Customer, ₹1,500".
        row->setAccessibleName(b.billNumber + u", "_s + customer + u", "_s + amount);
        col->addWidget(row);
    }
    return f;
}

} // namespace veskora
