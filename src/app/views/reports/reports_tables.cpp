// The reports page's tables: the paged list of all products' sales, the staff performance bars and
// the recent transactions.

#include "views/reports/reports_screen.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "utils/app_date_utils.h"
#include "views/common/cards/card_parts.h"
#include "views/common/look/component_glyph.h"
#include "views/reports/reports_parts.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using G = ComponentGlyph;
using reports::money;

namespace {

// Sets both the slice taken by _fillProductTable and its page count. Row object names run from
// productRow0_ up to productRow9_ on a full page, whichever page is open.
constexpr int productPageSize = 10;
// The bound is inclusive: a stock of 10 is drawn in the danger colour, 11 in the normal text
// colour.
constexpr int stockWarningAt = 10;
// The pill in _buildRecentTransactionsCard spells out the same 10 as plain text, so the two have
// to change together.
constexpr int billsShown = 10;

// Picks a pill colour by looking for a word inside the method's name, whatever its case, so
// "Credit Card" counts as card. The card test runs first and wins if both words occur. A method
// with neither word, an empty one included, gets the success colour.
QColor methodColor(const QString& method) {
    const QString m = method.toLower();
    if (m.contains(u"card"_s))
        return StyleTokens::current(false).info;
    if (m.contains(u"upi"_s))
        return AppTheme::dynamicPrimary();
    return StyleTokens::current(false).success;
}

// Keeps the rows whose name or category contains the search text, ignoring case and outer blanks:
// "  Tea " looks for "tea". The incoming order is kept, which matters because the row numbers and
// page slices are counted on this result. A missing name or category counts as empty text and so
// can't match.
QList<ReportProductRow> keptProducts(const QList<ReportProductRow>& rows, const QString& search) {
    const QString query = search.trimmed().toLower();
    // A search of blanks alone is no filter, so the whole list comes back.
    if (query.isEmpty())
        return rows;
    QList<ReportProductRow> out;
    for (const ReportProductRow& r : rows)
        if (r.name.value_or(QString()).toLower().contains(query) ||
            r.category.value_or(QString()).toLower().contains(query))
            out << r;
    return out;
}

} // namespace

// Builds the fixed part of the card, which is the title, the totals line and the search field,
// plus an empty host that _fillProductTable fills. The data argument is unused because the table
// is filled again long after this call, on typing and paging, and so reads _reportData instead.
QWidget* ReportsScreen::_buildAllProductsSalesCard(const ReportData&) {
    const StyleTokens t = StyleTokens::forWidget(this);
    QFrame* f = _card(u"allProductsCard"_s);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(18, 16, 18, 16);
    // Title and search share a line when there is room for both.
    QBoxLayout* head = _contentWidth() >= 620 ? static_cast<QBoxLayout*>(new QHBoxLayout)
                                               : static_cast<QBoxLayout*>(new QVBoxLayout);
    head->setSpacing(12);
    auto* left = new QWidget(f);
    auto* leftRow = new QHBoxLayout(left);
    leftRow->setContentsMargins(0, 0, 0, 0);
    leftRow->addWidget(iconLabel(G::Inventory, AppTheme::dynamicPrimary(), 16, left));
    auto* titles = new QVBoxLayout;
    titles->addWidget(textLabel(u"All Products Sales List"_s, t.heading, left));
    // Starts empty; _fillProductTable writes the counts into it. It must exist before the first
    // fill, which uses it without a check.
    _productHeaderLine = textLabel(QString(), t.caption, left, u"productsHeaderLine"_s);
    titles->addWidget(_productHeaderLine);
    leftRow->addLayout(titles);
    head->addWidget(left);
    head->addStretch(1);
    auto* search = new QLineEdit(f);
    search->setObjectName(u"productSearchField"_s);
    search->setPlaceholderText(u"Search product or category..."_s);
    search->setAccessibleName(u"Search product or category"_s);
    search->setClearButtonEnabled(true);
    QAction* lens = search->addAction(glyphIcon(G::Search, t.mutedText, 16), QLineEdit::LeadingPosition);
    lens->setText(u"Search"_s);
    // This is the object name Qt itself gives the clear button's action, which exists only once
    // the clear button is enabled above. The name is internal to Qt, so the result is checked, and
    // if it isn't found the button merely goes without a text.
    if (auto* clear = search->findChild<QAction*>(u"_q_qlineeditclearaction"_s))
        clear->setText(u"Clear search"_s);
    search->setFixedWidth(280);
    // Puts back the search kept from an earlier build of the card. It comes before the connect on
    // purpose: otherwise a kept search would fire the handler, reset the page to 1 and fill the
    // table before its new host is made.
    search->setText(_productSearch);
    // Each edit starts again at page 1, since the old page number meant a place in a different
    // list. The field sits outside the table host, so a refill while typing leaves its focus and
    // cursor alone.
    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
        _productSearch = text;
        _productPage = 1;
        _fillProductTable();
    });
    head->addWidget(search);
    col->addLayout(head);
    _productTableHost = new QWidget(f);
    _productTableHost->setObjectName(u"productTableHost"_s);
    // Passing the host as parent installs the layout on it. _fillProductTable relies on that
    // layout being there.
    new QVBoxLayout(_productTableHost);
    _productTableHost->layout()->setContentsMargins(0, 0, 0, 0);
    col->addWidget(_productTableHost);
    _fillProductTable();
    return f;
}

// Throws the old table away and builds a new one from _reportData, _productSearch and
// _productPage. The card builder, the search field and the page buttons all come through here, so
// a change to the search or the page needs no other update than calling this.
void ReportsScreen::_fillProductTable() {
    if (!_productTableHost)
        return;
    const StyleTokens t = StyleTokens::forWidget(this);
    // The focused page button is about to be replaced, so its object name is remembered and looked
    // up in the new table at the end. This has to be read before the loop below, because hiding a
    // focused widget takes its focus away.
    QString focusName;
    if (QWidget* fw = QApplication::focusWidget(); fw && _productTableHost->isAncestorOf(fw))
        focusName = fw->objectName();
    QLayout* host = _productTableHost->layout();
    // takeAt gives up ownership of the layout item but leaves the widget a child of the host, so
    // both need their own clean-up.
    while (QLayoutItem* item = host->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // Deletion waits for the event loop because this may be running inside the clicked
            // signal of a button in this very table. Hiding it first keeps the old table from
            // showing beside the new one until then.
            w->deleteLater();
        }
        delete item;
    }
    const QList<ReportProductRow> kept = keptProducts(_reportData.allProducts, _productSearch);
    const int n = int(kept.size());
    // The sum covers the whole filtered list, not just the open page. Fractions are added first
    // and cut off once at the end, whereas each row's pill cuts off its own.
    double units = 0;
    for (const ReportProductRow& r : kept)
        units += r.sold;
    _productHeaderLine->setText(QString::number(n) + u" products • "_s + QString::number(qint64(std::trunc(units))) +
                                u" total units sold"_s);
    // Rounds up: 23 products give 32 / 10 = 3 pages, 20 give 29 / 10 = 2. An empty list still
    // counts as one page, which keeps the bounds of the clamp below in order.
    const int pages = n == 0 ? 1 : (n + productPageSize - 1) / productPageSize;
    // The stored page may lie past the end once the report holds fewer products. The rest of the
    // method works with p, so such a page shows the last one there is.
    const int p = std::clamp(_productPage, 1, pages);
    // Half-open range into the kept list. With 23 products on page 3, s is 20 and e is min(30, 23)
    // = 23, giving the rows numbered 21 to 23.
    const int s = (p - 1) * productPageSize;
    const int e = std::min(p * productPageSize, n);
    auto* box = new QWidget(_productTableHost);
    box->setObjectName(u"productTable"_s);
    host->addWidget(box);
    // Since p is within the page count, this holds only when nothing was kept (s and e are both
    // 0).
    if (s >= e) {
        auto* empty = new QFrame(box);
        empty->setObjectName(u"productsEmpty"_s);
        empty->setStyleSheet(u"QFrame#productsEmpty { background: %1; border-radius: 12px; }"_s.arg(t.surfaceAlt.name()));
        // The box gets this layout or the grid further down, never both, as a widget can hold just
        // one. The early return below keeps them apart.
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(empty);
        auto* el = new QVBoxLayout(empty);
        auto* icon = iconLabel(G::Search, t.mutedText, 22, empty, false);
        el->addWidget(icon, 0, Qt::AlignHCenter);
        auto* text = textLabel(_productSearch.isEmpty() ? u"No products found for this store"_s
                                                        : u"No products match \""_s + _productSearch + u'"',
                               t.subtitle, empty, u"productsEmptyText"_s);
        text->setAlignment(Qt::AlignCenter);
        el->addWidget(text);
        return;
    }
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    const QStringList headers{u"#"_s, u"PRODUCT"_s, u"CATEGORY"_s, u"STOCK"_s, u"ITEMS SOLD"_s, u"REVENUE"_s};
    for (int c = 0; c < headers.size(); ++c) {
        auto* h = textLabel(headers[c], with(t.caption, 11, QFont::Bold), box);
        // From STOCK on the columns hold figures, so their headings are right-aligned like the
        // cells under them.
        h->setAlignment(c >= 3 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(h, 0, c);
    }
    // The number, stock, sold and revenue columns have minimum widths and no stretch, so spare
    // width goes to product and category at 3 to 2.
    grid->setColumnMinimumWidth(0, 36);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    grid->setColumnMinimumWidth(3, 70);
    grid->setColumnMinimumWidth(4, 90);
    grid->setColumnMinimumWidth(5, 110);
    for (int i = s; i < e; ++i) {
        const ReportProductRow& r = kept[i];
        // Grid row 0 holds the headings. On page 2 the first product has i = 10, so it prints 11,
        // sits in grid row 1 and is named productRow0_.
        const int row = 1 + (i - s);
        const QString prefix = u"productRow"_s + QString::number(i - s) + u"_"_s;
        grid->addWidget(textLabel(QString::number(i + 1), t.caption, box, prefix + u"index"_s), row, 0);
        auto* name = textLabel(r.shownName(), with(t.body, 13, QFont::Bold), box, prefix + u"name"_s);
        // An explicit minimum replaces the one the label derives from its text, so a long product
        // name can't force the whole table wider than the card.
        name->setMinimumWidth(40);
        grid->addWidget(name, row, 1);
        auto* cat = textLabel(r.shownCategory(), t.caption, box, prefix + u"category"_s);
        cat->setMinimumWidth(30);
        grid->addWidget(cat, row, 2);
        auto* stock = textLabel(QString::number(r.stock),
                                with(t.body, 13, QFont::DemiBold, r.stock <= stockWarningAt ? t.danger : t.textPrimary),
                                box, prefix + u"stock"_s);
        stock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(stock, row, 3);
        // Cut off, not rounded: 0.5 reads "0 sold" and takes the muted pill, because the colour
        // test uses the cut value too.
        const qint64 sold = qint64(std::trunc(r.sold));
        auto* soldPill = textLabel(QString::number(sold) + u" sold"_s, t.caption, box, prefix + u"sold"_s);
        soldPill->setStyleSheet(sold >= 1 ? pillCss(t.success, 0.12)
                                          : u"QLabel { background: %1; color: %2; border-radius: 9px; padding: 2px 8px; }"_s.arg(
                                                t.surfaceAlt.name(), t.mutedText.name()));
        grid->addWidget(soldPill, row, 4, Qt::AlignRight);
        auto* revenue = textLabel(money(r.revenue), with(t.body, 13, QFont::Bold), box, prefix + u"revenue"_s);
        revenue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(revenue, row, 5);
    }
    // The row after the last product: with three products on the page they take rows 1 to 3 and
    // the footer row 4.
    const int footerRow = 1 + (e - s);
    auto* footer = new QHBoxLayout;
    footer->addWidget(textLabel(u"Showing "_s + QString::number(s + 1) + u"–"_s + QString::number(e) + u" of "_s +
                                    QString::number(n) + u" products"_s,
                                t.caption, box, u"productsShowing"_s));
    footer->addStretch(1);
    // Makes one paging button. It captures by reference because it is called only within this
    // method, while the click handler inside it outlives the method and therefore copies its
    // target.
    const auto pageButton = [&](G glyph, bool enabled, const QString& name, const QString& tip, int target) {
        auto* b = new QPushButton(box);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setEnabled(enabled);
        b->setFixedSize(32, 32);
        b->setCursor(Qt::PointingHandCursor);
        b->setIcon(glyphIcon(glyph, enabled ? t.textPrimary : t.border, 16));
        // The target is fixed when the table is built, which is sound because each page change
        // builds new buttons. The first page's Previous would aim at 0 and the last page's Next
        // past the end, but those two are disabled.
        connect(b, &QPushButton::clicked, this, [this, target] {
            _productPage = target;
            _fillProductTable();
        });
        return b;
    };
    footer->addWidget(pageButton(G::ChevronLeft, p > 1, u"productsPrevious"_s, u"Previous page"_s, p - 1));
    auto* pageText = textLabel(u"Page "_s + QString::number(p) + u" of "_s + QString::number(pages), t.caption, box,
                               u"productsPage"_s);
    pageText->setStyleSheet(pageText->styleSheet() +
                            u"border: 1px solid %1; border-radius: 8px; padding: 4px 8px;"_s.arg(t.border.name()));
    footer->addWidget(pageText);
    footer->addWidget(pageButton(G::ChevronRight, p < pages, u"productsNext"_s, u"Next page"_s, p + 1));
    grid->addLayout(footer, footerRow, 0, 1, 6);
    // Lets a keyboard user keep pressing the same page button. On reaching the first or last page
    // that button comes back disabled and is not given the focus.
    if (!focusName.isEmpty())
        if (auto* again = box->findChild<QWidget*>(focusName); again && again->isEnabled())
            again->setFocus();
}

// ---- Staff and transactions ----

QWidget* ReportsScreen::_buildStaffPerformanceCard(const ReportData& d) {
    // Each staff member gets a line with name, orders and sales, a bar, and a caption, the last
    // two drawn from the same share of gross revenue. With no staff the card shows just its title.
    const StyleTokens t = StyleTokens::forWidget(this);
    const QColor primary = AppTheme::dynamicPrimary();
    QFrame* f = _card(u"staffCard"_s);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(18, 16, 18, 16);
    col->setSpacing(8);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(iconLabel(G::People, primary, 16, f, false));
    titleRow->addWidget(textLabel(u"Staff / Cashier Performance"_s, t.heading, f));
    titleRow->addStretch(1);
    col->addLayout(titleRow);
    const double gross = d.summary.totalRevenue;
    for (int i = 0; i < d.staff.size(); ++i) {
        const ReportStaffRow& r = d.staff[i];
        const QString prefix = u"staffRow"_s + QString::number(i) + u"_"_s;
        // With no revenue the share is 0, which avoids a division by zero. The clamp keeps
        // negative sales, or sales above the gross, within what the bar can show.
        const double share = gross > 0 ? std::clamp(r.totalSales / gross, 0.0, 1.0) : 0.0;
        auto* line = new QHBoxLayout;
        line->addWidget(textLabel(r.name + u" ("_s + QString::number(r.ordersCount) + u" orders)"_s,
                                  with(t.body, 14, QFont::Bold), f, prefix + u"name"_s));
        line->addStretch(1);
        line->addWidget(textLabel(money(r.totalSales), with(t.body, 14, QFont::Bold, primary), f, prefix + u"sales"_s));
        col->addLayout(line);
        auto* bar = new QProgressBar(f);
        bar->setObjectName(prefix + u"bar"_s);
        // A thousand steps let the bar move by 0.1%, the same precision as the caption. Sales of
        // 250 out of 1000 give a share of 0.25, a bar value of 250 and "25.0%".
        bar->setRange(0, 1000);
        bar->setValue(int(std::lround(share * 1000)));
        bar->setTextVisible(false);
        bar->setFixedHeight(7);
        bar->setAccessibleName(r.name + u" share of gross revenue"_s);
        bar->setStyleSheet(u"QProgressBar { background: %1; border: none; border-radius: 3px; }"
                           "QProgressBar::chunk { background: %2; border-radius: 3px; }"_s.arg(t.surfaceAlt.name(),
                                                                                                primary.name()));
        col->addWidget(bar);
        // Rounds to one decimal by way of thousandths: a share of one third gives 333 / 10 = 33.3,
        // in step with the bar's 333.
        const double pct = std::round(share * 1000.0) / 10.0;
        col->addWidget(textLabel(QString::number(pct, 'f', 1) + u"% of gross revenue"_s, t.caption, f,
                                 prefix + u"share"_s));
    }
    return f;
}

// Lays the same bills out as a five-column grid, or as stacked panels when the given width is
// below 650. Both forms use the same object names for a bill's parts (billRow0_number,
// billRow0_amount and so on), so a part added to one belongs in the other too.
QWidget* ReportsScreen::_buildRecentTransactionsCard(const ReportData& d, int width) {
    const StyleTokens t = StyleTokens::forWidget(this);
    const QColor primary = AppTheme::dynamicPrimary();
    const bool narrow = width < 650;
    QFrame* f = _card(u"transactionsCard"_s);
    f->setProperty("narrow", narrow);
    auto* col = new QVBoxLayout(f);
    const int pad = narrow ? 14 : 18;
    col->setContentsMargins(pad, pad, pad, pad);
    auto* head = new QHBoxLayout;
    head->addWidget(iconLabel(G::Receipt, primary, 16, f, false));
    head->addWidget(textLabel(u"Recent Transactions"_s, with(t.heading, narrow ? 14 : 15, QFont::Bold), f));
    head->addStretch(1);
    auto* pill = textLabel(u"Last 10 Orders"_s, t.caption, f);
    pill->setStyleSheet(u"QLabel { background: %1; color: %2; border-radius: 9px; padding: 2px 8px; }"_s.arg(
        t.surfaceAlt.name(), t.mutedText.name()));
    head->addWidget(pill);
    col->addLayout(head);
    col->addWidget(textLabel(u"Latest customer orders & payment receipts"_s, t.caption, f));
    if (d.recentBills.isEmpty()) {
        auto* none = textLabel(u"No recent orders found"_s, t.subtitle, f, u"noRecentOrders"_s);
        none->setAlignment(Qt::AlignCenter);
        col->addWidget(none);
        return f;
    }
    // Used by both layouts. The text is put in capitals for show, while the colour is chosen from
    // the method as it was given.
    const auto methodPill = [&](const QString& method, QWidget* parent, const QString& name) {
        auto* l = textLabel(method.toUpper(), t.caption, parent, name);
        l->setStyleSheet(pillCss(methodColor(method), 0.12));
        return l;
    };
    // A bill without a creation time shows a dash instead of a made-up date.
    const auto dateText = [](const ReportBillRow& b) {
        return b.createdAt ? AppDateUtils::format(*b.createdAt, AppDateUtils::DateForm::DateTime) : u"-"_s;
    };
    // Takes the first bills in the order the report lists them; nothing is sorted here.
    const int shown = std::min(int(d.recentBills.size()), billsShown);
    if (!narrow) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(10);
        const QStringList headers{u"BILL NUMBER"_s, u"CUSTOMER"_s, u"PAYMENT METHOD"_s, u"DATE"_s, u"TOTAL AMOUNT"_s};
        // Read with the same index as the headings, so both lists must keep the same length.
        const int stretch[] = {22, 20, 14, 20, 14};
        for (int c = 0; c < headers.size(); ++c) {
            auto* h = textLabel(headers[c], with(t.caption, 11, QFont::Bold), f);
            if (c == 4)
                h->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(h, 0, c);
            grid->setColumnStretch(c, stretch[c]);
        }
        for (int i = 0; i < shown; ++i) {
            const ReportBillRow& b = d.recentBills[i];
            const QString prefix = u"billRow"_s + QString::number(i) + u"_"_s;
            grid->addWidget(textLabel(b.billNumber, with(t.body, 13, QFont::Bold), f, prefix + u"number"_s), i + 1, 0);
            grid->addWidget(textLabel(b.customerName, with(t.body, 13, QFont::Normal, t.mutedText), f,
                                      prefix + u"customer"_s),
                            i + 1, 1);
            // The alignment keeps the pill at its own size; without it the coloured background
            // would fill the cell.
            grid->addWidget(methodPill(b.paymentMethod, f, prefix + u"method"_s), i + 1, 2, Qt::AlignLeft);
            grid->addWidget(textLabel(dateText(b), with(t.caption, 12, QFont::Normal, t.inactive), f, prefix + u"date"_s),
                            i + 1, 3);
            auto* amount = textLabel(money(b.totalAmount), with(t.body, 13, QFont::Bold), f, prefix + u"amount"_s);
            amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(amount, i + 1, 4);
        }
        col->addLayout(grid);
        return f;
    }
    // Narrow form: number and amount on the first line, customer and method on the second, the
    // date below.
    for (int i = 0; i < shown; ++i) {
        const ReportBillRow& b = d.recentBills[i];
        const QString prefix = u"billRow"_s + QString::number(i) + u"_"_s;
        auto* panel = new QFrame(f);
        panel->setObjectName(prefix + u"panel"_s);
        // The rule names this one panel because QLabel is itself a QFrame, so a plain QFrame rule
        // would also paint the labels inside. The object name has to be set first, as it is copied
        // into the rule.
        panel->setStyleSheet(u"QFrame#%1 { background: %2; border-radius: 10px; }"_s.arg(panel->objectName(),
                                                                                          t.surfaceAlt.name()));
        auto* pc = new QVBoxLayout(panel);
        auto* l1 = new QHBoxLayout;
        l1->addWidget(textLabel(b.billNumber, with(t.body, 13, QFont::Bold), panel, prefix + u"number"_s));
        l1->addStretch(1);
        l1->addWidget(textLabel(money(b.totalAmount), with(t.body, 15, QFont::Bold), panel, prefix + u"amount"_s));
        pc->addLayout(l1);
        auto* l2 = new QHBoxLayout;
        // The stretch gives the customer name the spare width and so pushes the method pill to the
        // right edge.
        l2->addWidget(textLabel(b.customerName, with(t.body, 13, QFont::Normal, t.mutedText), panel,
                                prefix + u"customer"_s),
                      1);
        l2->addWidget(methodPill(b.paymentMethod, panel, prefix + u"method"_s));
        pc->addLayout(l2);
        pc->addWidget(textLabel(dateText(b), with(t.caption, 12, QFont::Normal, t.inactive), panel, prefix + u"date"_s));
        col->addWidget(panel);
    }
    return f;
}

} // namespace veskora
