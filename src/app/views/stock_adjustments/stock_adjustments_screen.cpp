/*
 * Builds the adjustments page from a column table, a loader coroutine, four summary cards and
 * reason pills. Each load reads the chosen pill and the search text, asks the repository, and
 * returns the rows while keeping the totals in _summary, from which _showSummary fills the cards
 * and the first pill. The constructor wires all this up and starts the first load as its last
 * step. Recording runs as a second coroutine that waits for the dialog, then refreshes the
 * point-of-sale catalog and finally the list, with _recording keeping a second dialog from opening
 * meanwhile.
 */
#include "stock_adjustments_screen.h"

#include "models/stock_adjustment_list_response.h"
#include "models/user_session.h"
#include "providers/auth_provider.h"
#include "providers/pos_provider.h"
#include "services/data_repository.h"
#include "utils/app_date_utils.h"
#include "utils/money_formatter.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/look/notices.h"
#include "views/common/tables/record_delegates.h"
#include "views/stock_adjustments/record_adjustment_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

// Searches the dialog's own reason list, so the badge in the table, the pills and the dialog share
// one set of labels.
QString StockAdjustmentsScreen::reasonLabel(const QString& code) {
    for (const auto& [c, label] : RecordAdjustmentDialog::reasons())
        if (c == code)
            return label;
    return code; // a code this client does not know is shown as it came
}

// Only the plus has to be added, since QString::number already writes the minus: 5 gives "+5", -3
// gives "-3" and 0 gives "0".
QString StockAdjustmentsScreen::quantityText(qint64 change) {
    return change > 0 ? u"+"_s + QString::number(change) : QString::number(change);
}

// Each entry pairs a header with functions that read one adjustment. Where the shown text is
// formatted from a date or an amount, sortKey hands over the raw value beside it, because as text
// "10" would come before "9".
std::vector<ColumnSpec<StockAdjustment>> stockAdjustmentColumns() {
    std::vector<ColumnSpec<StockAdjustment>> c;
    c.push_back({.header = u"Date & Time"_s, .text = [](const StockAdjustment& a) {
                     // An adjustment without a date shows a dash here and gives an invalid
                     // QVariant as its sort key, so the optional is not dereferenced in either
                     // place.
                     return a.createdAt ? AppDateUtils::format(*a.createdAt, AppDateUtils::DateForm::DateTime) : u"—"_s;
                 }, .tone = [](const StockAdjustment&) { return CellTone::Muted; },
                 .sortKey = [](const StockAdjustment& a) { return a.createdAt ? QVariant(*a.createdAt) : QVariant(); },
                 .width = 188});
    // The SKU is joined to the name only when it is present and not empty; otherwise the separator
    // would stand with nothing after it.
    c.push_back({.header = u"Product"_s, .text = [](const StockAdjustment& a) {
                     if (a.productSku && !a.productSku->isEmpty())
                         return a.productName + u" · SKU: "_s + *a.productSku;
                     return a.productName;
                 }, .card = CardSlot::Title, .stretch = 22});
    c.push_back({.header = u"Reason"_s,
                 .text = [](const StockAdjustment& a) { return StockAdjustmentsScreen::reasonLabel(a.reason); },
                 .tone = [](const StockAdjustment& a) {
                     // Only these two codes are coloured. The remaining reasons, and codes
                     // reasonLabel does not know, fall through to the normal tone.
                     if (a.reason == "expired"_L1)
                         return CellTone::Warning;
                     if (a.reason == "damaged"_L1)
                         return CellTone::Danger;
                     return CellTone::Normal;
                 }, .kind = CellKind::Badge, .card = CardSlot::Badge, .stretch = 15});
    // The figures stay whole where the table is tight (a 1024 window beside the sidebar); the
    // texts around them give way.
    c.push_back({.header = u"Qty Change"_s,
                 .text = [](const StockAdjustment& a) { return StockAdjustmentsScreen::quantityText(a.quantityChange); },
                 .tone = [](const StockAdjustment& a) { return a.quantityChange > 0 ? CellTone::Success : CellTone::Danger; },
                 .sortKey = [](const StockAdjustment& a) { return QVariant(a.quantityChange); },
                 .card = CardSlot::Amount, .stretch = 10, .minimumWidth = cellTextRoom(u"-000"_s)});
    // Shows the stock before and after in one cell: a previous stock of 12 and a new stock of 9
    // read "12 → 9".
    c.push_back({.header = u"Stock Trail"_s, .text = [](const StockAdjustment& a) {
                     return QString::number(a.previousStock) + u" → "_s + QString::number(a.newStock);
                 }, .card = CardSlot::Subtitle, .stretch = 12, .minimumWidth = cellTextRoom(u"000 → 000"_s)});
    c.push_back({.header = u"Value Impact"_s,
                 .text = [](const StockAdjustment& a) { return MoneyFormatter::wholeRupees(a.totalValue); },
                 .sortKey = [](const StockAdjustment& a) { return QVariant(a.totalValue); }, .stretch = 11,
                 .minimumWidth = cellTextRoom(u"₹00,000"_s)});
    // A missing name and an empty one are treated alike, so the cell is not left blank.
    c.push_back({.header = u"Recorded By"_s, .text = [](const StockAdjustment& a) {
                     return a.userName && !a.userName->isEmpty() ? *a.userName : u"Staff"_s;
                 }, .stretch = 12});
    c.push_back({.header = u"Notes"_s,
                 .text = [](const StockAdjustment& a) { return a.notes && !a.notes->isEmpty() ? *a.notes : u"—"_s; },
                 .tone = [](const StockAdjustment&) { return CellTone::Muted; }, .stretch = 18});
    return c;
}

StockAdjustmentsScreen::StockAdjustmentsScreen(DataRepository& repository, PosProvider& pos, AuthProvider* auth,
                                               QWidget* parent)
    : ListPage(u"Stock Adjustments"_s,
               u"Record wastage, expired, damaged, lost & audit stock corrections with full audit trail"_s,
               RecordTableModel::create(stockAdjustmentColumns()), parent),
      _repository(repository), _pos(pos), _auth(auth) {
    setObjectName(u"stockAdjustmentsScreen"_s);
    // The line under the title is long: it wraps rather than hold a narrow window wide.
    if (auto* subtitle = findChild<QLabel*>(u"listPageSubtitle"_s))
        subtitle->setWordWrap(true);
    // Runs for every load. The filter and the search text are read here rather than passed in, so
    // a reload picks up whatever the page shows at that moment.
    setLoader<StockAdjustment>([this]() -> QCoro::Task<std::vector<StockAdjustment>> {
        // Taken before the wait, so that it can be compared with the page's generation afterwards.
        // If a newer load has begun in between, the two differ and this answer may not replace the
        // totals.
        const quint64 mine = generation();
        const QString reason = selectedPill();
        const QString search = searchField()->text().trimmed();
        const std::optional<StockAdjustmentListResponse> answer =
            co_await whileAlive(this, _repository.getStockAdjustments(businessId(), reason, search));
        // Without an answer the coroutine ends here, before it touches a member of the page.
        if (!answer)
            co_return std::vector<StockAdjustment>{};
        // The totals follow the list they came with: an earlier answer arriving late leaves them.
        if (mine == generation()) {
            _summary = answer->summary;
            _showSummary();
        }
        // The rows are returned even when the generation has moved on; only the totals are guarded
        // in this function.
        co_return std::vector<StockAdjustment>(answer->adjustments.begin(), answer->adjustments.end());
    });
    QPushButton* primary = setPrimaryAction(u"Record Adjustment"_s);
    primary->setObjectName(u"recordAdjustment"_s);
    // The button text changes with the page width, but the signal comes from the page itself, so
    // this connection does not depend on the text.
    connect(this, &ListPage::primaryTriggered, this, &StockAdjustmentsScreen::openAdjustmentDialog);
    setSearchPlaceholder(u"Search product, SKU, user, or notes..."_s);
    setEmptyText(u"No stock adjustments recorded yet"_s,
                 u"Use \"Record Adjustment\" to log expired, damaged, lost, or audit stock changes."_s);
    setErrorTitle(u"Could not load stock adjustments"_s);
    setItemLabel(u"adjustments"_s);
    // The same 820 decides the card columns below and the short action text in resizeEvent; change
    // the three together to keep one breakpoint.
    setTableFrom(820);
    model()->setPageSize(100);

    _cards = new SummaryCards(u"stockAdjustmentCards"_s, sectionHost());
    _cards->addCard(u"loss"_s, u"Total Loss Value"_s, CellTone::Danger);
    _cards->addCard(u"expired"_s, u"Expired Stock"_s, CellTone::Warning);
    _cards->addCard(u"damaged"_s, u"Damaged Stock"_s, CellTone::Danger);
    _cards->addCard(u"lostAudit"_s, u"Lost & Audit Logs"_s, CellTone::Normal);
    // Four in a row on a page 820 or more wide, two columns below that. Measured on the page: four
    // cards in a row are wider than a narrow page, so the row's own width would never shrink.
    _cards->setColumnRule([this](int, int count) { return width() >= 820 ? count : 2; });
    setSummary(_cards);
    // Fills the cards from the still untouched _summary, so they carry figures before the first
    // answer. The pills are set only further down, which is why _showSummary checks for them.
    _showSummary();

    // "All" has to stay first, because _showSummary writes the record count into the first pill.
    // The key of the chosen pill, "all" included, is what the loader sends as the reason.
    QList<Pill> pills{{u"all"_s, u"All (0)"_s}};
    for (const auto& [code, label] : RecordAdjustmentDialog::reasons())
        pills.append({code, label});
    setPills(pills, u"all"_s);
    connect(this, &ListPage::pillChosen, this, &ListPage::reload);
    connect(this, &ListPage::searchSubmitted, this, &ListPage::reload);
    // Comes last because an answer reaches _cards and the pills through _showSummary, so both must
    // exist by then.
    reload();
}

// _compact starts empty and equals neither true nor false, so the first resize sets the text in
// any case. After that, going from 900 to 800 switches to "Adjust", while 800 to 700 returns
// early.
void StockAdjustmentsScreen::resizeEvent(QResizeEvent* event) {
    ListPage::resizeEvent(event);
    // The shorter action text below 820, changed only when the size class changes.
    const bool compact = width() < 820;
    if (_compact == compact)
        return;
    _compact = compact;
    setPrimaryAction(compact ? u"Adjust"_s : u"Record Adjustment"_s);
}

// The loader and the dialog both ask here, so the list and a new adjustment follow the same rule
// for choosing the shop.
qint64 StockAdjustmentsScreen::businessId() const {
    if (_auth && _auth->user().businessId)
        return *_auth->user().businessId;
    return _repository.businessIdFor();
}

QString StockAdjustmentsScreen::cardValue(const QString& key) const {
    return _cards->value(key);
}

// Writes the whole of _summary out again, so it can be called at any time after _cards is created.
void StockAdjustmentsScreen::_showSummary() {
    _cards->setValue(u"loss"_s, MoneyFormatter::wholeRupees(_summary.totalLossValue));
    _cards->setValue(u"expired"_s, QString::number(_summary.expiredQty) + u" units"_s);
    _cards->setValue(u"damaged"_s, QString::number(_summary.damagedQty) + u" units"_s);
    _cards->setValue(u"lostAudit"_s, QString::number(_summary.lostQty) + u" lost • "_s +
                                         QString::number(_summary.auditCount) + u" audits"_s);
    if (!pills().isEmpty())
        pills().first()->setLabel(u"All ("_s + QString::number(_summary.totalRecords) + u")"_s);
}

// QCoro tasks start running at once, so _record has set the flag before this call returns and a
// second click finds it set.
void StockAdjustmentsScreen::openAdjustmentDialog() {
    if (!_recording)
        runFor(this, _record(), "record adjustment");
}

// The stages run strictly one after the other: dialog, notice, catalog, list. After each wait the
// result is checked before a member is used again.
QCoro::Task<> StockAdjustmentsScreen::_record() {
    _recording = true;
    auto* dialog = new RecordAdjustmentDialog(_repository, businessId(), this);
    // The dialog frees itself on closing, so the pointer must not be used once the wait below is
    // over.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Two answers in one value: an empty optional means the wait ended without a result, while a
    // contained false means the dialog closed with nothing saved.
    const std::optional<bool> saved = co_await whileAlive(this, dialog->run());
    if (!saved)
        co_return;
    // Cleared before the refresh, and also when nothing was saved, so the next adjustment can be
    // started while the catalog is still loading.
    _recording = false;
    if (!*saved)
        co_return;
    Notices::show(this, u"Stock adjustment recorded and audit trail updated."_s, Notices::success);
    // The till's stock follows before the list is read again.
    const bool alive = co_await whileAlive(this, _pos.loadCatalog());
    if (!alive)
        co_return;
    // Reads the list again with the current pill and search, so a new adjustment that does not
    // match them need not appear among the rows.
    co_await load();
}

} // namespace veskora
