/*
 * Runs the cash drawer page: a ledger of cash movements, a second tab with the history of register
 * closings, and above them the day's figures and a banner for the current shift. A single request
 * feeds all of it. The loader keeps the answer in _summary and returns its movements as the
 * table's rows, and _refreshSummary draws the cards, the banner and the history from that same
 * answer. Cash In, Cash Out and the register closing open dialogs from coroutines, and the page
 * loads again after a save.
 */
#include "cash_drawer_screen.h"

#include "config/style_tokens.h"
#include "models/user_session.h"
#include "providers/auth_provider.h"
#include "services/data_repository.h"
#include "utils/app_date_utils.h"
#include "utils/money_formatter.h"
#include "views/cash_drawer/cash_adjust_dialog.h"
#include "views/cash_drawer/close_shift_dialog.h"
#include "views/cash_drawer/z_report_dialog.h"
#include "views/cash_drawer/z_report_document.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/loaders/modern_table_skeleton.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"
#include "views/common/tables/record_delegates.h"
#include "views/common/tables/record_table_model.h"
#include "views/common/tables/page_scroll.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

using Tx = CashDrawerTransaction;

// The note wins over the reference number, and an empty text counts as missing, so a blank note
// does not hide a reference.
QString referenceOf(const Tx& t) {
    if (t.notes && !t.notes->isEmpty())
        return *t.notes;
    if (t.referenceNumber && !t.referenceNumber->isEmpty())
        return *t.referenceNumber;
    return u"-"_s;
}

// Falls back from the name to the id, so a movement with id 12 and no name reads "User #12", and
// then to a dash.
QString userOf(const Tx& t) {
    if (t.userName && !t.userName->isEmpty())
        return *t.userName;
    if (t.userId)
        return u"User #"_s + QString::number(*t.userId);
    return u"-"_s;
}

// The sign comes from the direction and not from the number, so amounts are expected without one:
// 250 taken out gets a leading minus.
QString signedTwo(bool in, double amount) {
    return (in ? u"+"_s : u"-"_s) + MoneyFormatter::plainTwoDecimals(amount);
}

QString twoDp(double v) {
    return MoneyFormatter::plainTwoDecimals(v);
}
QString zeroDp(double v) {
    return MoneyFormatter::plainWholeRounded(v);
}

// The width that marks a column only a narrow card shows; the table hides it.
constexpr int kCardOnlyWidth = 1;

CellTone typeTone(const Tx& t) {
    return t.isCashIn() ? CellTone::Success : CellTone::Danger;
}

// A narrow card starts with the movement's direction: an arrow down (in) or up (out) in the
// type's colour on a round tint of it.
class LedgerCardDelegate : public RecordCardDelegate {
public:
    using RecordCardDelegate::RecordCardDelegate;
    // The same width for each card, so the texts beside the mark line up.
    int leadingWidth(const QModelIndex&) const override { return 36; }
    void paintLeading(QPainter* painter, const QRect& box, const QModelIndex& index) const override {
        const auto* m = qobject_cast<const RecordTableModel*>(index.model());
        const int record = index.data(RecordTableModel::RecordIndexRole).toInt();
        // Checked before the record is fetched, since the index may belong to another model or to
        // a record that is no longer there.
        if (!m || record < 0 || record >= m->source().recordCount())
            return;
        const Tx& t = m->record<Tx>(record);
        // The parent is the card list, and its window's palette decides the shade; without a
        // widget the default palette serves.
        const auto* view = qobject_cast<const QWidget*>(parent());
        const QColor colour = cellToneColor(typeTone(t), view ? view->window()->palette() : QPalette());
        // Paired with restore() below, so the rotation and brush do not leak into the rest of the
        // card.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(withOpacity(colour, 0.12));
        painter->drawEllipse(QRectF(box));
        // The origin moves to the middle of the circle first, so the rotation turns the arrow in
        // place and the 18 by 18 glyph, drawn from -9, stays centred.
        painter->translate(QRectF(box).center());
        // The glyph points right and positive angles turn clockwise on screen, so 90 points it
        // down for cash in and -90 up for cash out.
        painter->rotate(t.isCashIn() ? 90 : -90);
        paintGlyph(*painter, ComponentGlyph::ArrowForward, QRectF(-9, -9, 18, 18), colour);
        painter->restore();
    }
};

CellTone toneOfDifference(double d) {
    // Takes the tone from the Z-report's own rule, so the history and the report colour the same
    // difference alike.
    switch (ZReportDocument::differenceTone(d)) {
    case ZReportDocument::Tone::Success:
        return CellTone::Success;
    case ZReportDocument::Tone::Danger:
        return CellTone::Danger;
    default:
        return CellTone::Amount;
    }
}

} // namespace

// Describes the ledger for both layouts at once: first the table's columns, then the ones meant
// for narrow cards. A movement without a time sorts by an empty date and not by the moment its
// text shows, so its place does not depend on when it is read.
std::vector<ColumnSpec<CashDrawerTransaction>> cashLedgerColumns() {
    std::vector<ColumnSpec<Tx>> c;
    // A movement the service sent without a time is shown at the moment it is read.
    const auto dateText = [](const Tx& t) {
        return AppDateUtils::format(t.createdAt.value_or(AppDateUtils::nowAppTime()), AppDateUtils::DateForm::DateTime);
    };
    // Widths hold a movement's usual texts whole ("PURCHASE ORDER", "User #12"); the table scrolls
    // sideways where the page is narrower than its columns.
    c.push_back({.header = u"Date & Time"_s, .text = dateText, .tone = [](const Tx&) { return CellTone::Muted; },
                 .sortKey = [](const Tx& t) { return QVariant(t.createdAt.value_or(QDateTime())); },
                 .card = CardSlot::Hidden, .width = 190});
    c.push_back({.header = u"Type"_s,
                 .text = [](const Tx& t) { return t.isCashIn() ? u"CASH IN"_s : u"CASH OUT"_s; },
                 .tone = typeTone, .kind = CellKind::Badge, .card = CardSlot::Hidden, .width = 110});
    // A source stored as purchase_order reads "PURCHASE ORDER" here, while the card's subtitle
    // below keeps the underscore.
    c.push_back({.header = u"Source"_s,
                 .text = [](const Tx& t) { return QString(t.source).replace(u'_', u' ').toUpper(); },
                 .card = CardSlot::Hidden, .width = 180});
    c.push_back({.header = u"Reference / Notes"_s, .text = referenceOf, .card = CardSlot::Hidden, .stretch = 1});
    c.push_back({.header = u"User"_s, .text = userOf, .card = CardSlot::Hidden, .width = 150});
    // Sorted by the signed value, in line with the shown text: +20, -500 and +300 come out as
    // -500, +20, +300 in ascending order.
    c.push_back({.header = u"Amount"_s, .text = [](const Tx& t) { return signedTwo(t.isCashIn(), t.amount); },
                 .tone = typeTone, .sortKey = [](const Tx& t) { return QVariant(t.isCashIn() ? t.amount : -t.amount); },
                 .kind = CellKind::Amount, .card = CardSlot::Title, .width = 130});
    c.push_back({.header = u"Balance After"_s, .text = [](const Tx& t) { return twoDp(t.balanceAfter); },
                 .tone = [](const Tx&) { return CellTone::Normal; },
                 .sortKey = [](const Tx& t) { return QVariant(t.balanceAfter); }, .kind = CellKind::Amount,
                 .card = CardSlot::Hidden, .width = 140});
    // What only a narrow card shows: the source as written (underscores kept) with the note, the
    // balance after as its badge, and the date, the user and the reference as its lines.
    const auto cardOnly = [&c](ColumnSpec<Tx> spec) {
        // The width is a mark and not a size, so no ordinary column may be given a width of 1 or
        // the table would hide it too.
        spec.width = kCardOnlyWidth;
        spec.sortable = false;
        // These columns repeat data the table's own columns already hold, so an export would carry
        // it twice.
        spec.exported = false;
        c.push_back(std::move(spec));
    };
    cardOnly({.header = u"Source and note"_s,
              .text = [](const Tx& t) { return t.source.toUpper() + u" • "_s + referenceOf(t); },
              .card = CardSlot::Subtitle});
    cardOnly({.header = u"Balance"_s, .text = [](const Tx& t) { return u"Bal: "_s + twoDp(t.balanceAfter); },
              .tone = [](const Tx&) { return CellTone::Muted; }, .card = CardSlot::Badge});
    cardOnly({.header = u"Date"_s, .text = dateText});
    cardOnly({.header = u"User"_s, .text = userOf});
    cardOnly({.header = u"Ref"_s, .text = [](const Tx& t) { return t.referenceNumber.value_or(QString()); }});
    return c;
}

std::vector<ColumnSpec<CashierShift>> shiftHistoryColumns() {
    using S = CashierShift;
    std::vector<ColumnSpec<S>> c;
    c.push_back({.header = u"Closing #"_s, .text = [](const S& s) { return u"#"_s + QString::number(s.id); },
                 .sortKey = [](const S& s) { return QVariant(s.id); }, .width = 100});
    // A closing without a name is shown as "Admin", and one without a time ends in a dash.
    c.push_back({.header = u"Closed By"_s, .text = [](const S& s) {
                     const QString name = s.closedByName.value_or(QString());
                     const QString when = s.closedAt ? AppDateUtils::format(*s.closedAt, AppDateUtils::DateForm::DayMonthTime) : u"-"_s;
                     return (name.isEmpty() ? u"Admin"_s : name) + u" · "_s + when;
                 }, .stretch = 2});
    c.push_back({.header = u"Sales"_s, .text = [](const S& s) { return zeroDp(s.totalSales); },
                 .tone = [](const S&) { return CellTone::Amount; }, .kind = CellKind::Amount, .width = 110});
    c.push_back({.header = u"Expected"_s, .text = [](const S& s) { return zeroDp(s.expectedCash); },
                 .tone = [](const S&) { return CellTone::Normal; }, .kind = CellKind::Amount, .width = 110});
    c.push_back({.header = u"Counted"_s,
                 .text = [](const S& s) { return s.actualCash ? zeroDp(*s.actualCash) : u"-"_s; },
                 .tone = [](const S&) { return CellTone::Normal; }, .kind = CellKind::Amount, .width = 110});
    // A missing difference is taken as 0 for the text and the tone alike, so the two cannot
    // disagree.
    c.push_back({.header = u"Diff"_s,
                 .text = [](const S& s) { return MoneyFormatter::difference(s.cashDifference.value_or(0), 0); },
                 .tone = [](const S& s) { return toneOfDifference(s.cashDifference.value_or(0)); },
                 .kind = CellKind::Amount, .width = 100});
    c.push_back({.header = u"Z-Report"_s, .kind = CellKind::Actions, .width = 120,
                 .actions = {{u"zreport"_s, u"Z-Report"_s}}});
    return c;
}

CashDrawerScreen::CashDrawerScreen(Services services, QWidget* parent)
    : ListPage(u"Cash Drawer"_s, u"Cash bills add to counter automatically; expenses & POs deduct when selected"_s,
               RecordTableModel::create(cashLedgerColumns()), parent),
      _s(services) {
    setObjectName(u"cashDrawerScreen"_s);
    // The long subtitle wraps rather than holding the page wide.
    if (auto* subtitle = findChild<QLabel*>(u"listPageSubtitle"_s))
        subtitle->setWordWrap(true);
    // The ledger shows 20 movements to a page.
    model()->setPageSize(20);
    setLoader<CashDrawerTransaction>([this]() -> QCoro::Task<std::vector<CashDrawerTransaction>> {
        // The list page numbers each load; an answer to an older one must not replace a newer
        // one's figures either.
        const quint64 mine = generation();
        _isLoading = true;
        _refreshSummary();
        // The pill's key is copied before the request starts, so a later choice does not change a
        // request already on its way.
        const QString filter = selectedPill();
        std::optional<CashDrawerSummary> answer =
            co_await whileAlive(this, _s.repository.getCashDrawer(businessId(), searchText(), filter), "cash drawer");
        // The missing answer is tested first: it means the page is gone, and calling generation()
        // on it would touch a destroyed object.
        if (!answer || mine != generation())
            co_return std::vector<CashDrawerTransaction>{};
        // This is the one place that sets _summary. A failed request leaves the last answer
        // standing, so the cards and the history keep their figures.
        _summary = std::move(answer);
        co_return _summary->transactions;
    });
    connect(this, &ListPage::loadFinished, this, [this](bool ok) {
        // Both flags are set before the refresh, which reads them to decide on the banner and the
        // skeleton.
        _isLoading = false;
        _failed = !ok;
        _refreshSummary();
    });

    QPushButton* cashIn = setPrimaryAction(u"Cash In"_s);
    cashIn->setObjectName(u"cashDrawerCashIn"_s);
    _cashIn = cashIn;
    _cashOut = kitButton(u"Cash Out"_s, KitButtonVariant::Filled, this);
    _cashOut->setObjectName(u"cashDrawerCashOut"_s);
    _cashOut->setIcon(glyphIcon(ComponentGlyph::Remove, Qt::white, 16));
    const StyleTokens t = StyleTokens::forWidget(this);
    _cashOut->setStyleSheet(u"QPushButton { background: %1; color: %2; }"_s.arg(t.danger.name(), t.onDanger.name()));
    addHeaderButton(_cashOut);
    // The primary button reports through the list page's own signal, while Cash Out, added by this
    // page, is connected directly. Both lead to the same dialog and differ in the type.
    connect(this, &ListPage::primaryTriggered, this,
            [this] { runFor(this, showAdjustDialog(u"cash_in"_s), "cash in"); });
    connect(_cashOut, &QPushButton::clicked, this, [this] { runFor(this, showAdjustDialog(u"cash_out"_s), "cash out"); });

    setSearchPlaceholder(u"Search bill #, PO #, notes..."_s);
    searchField()->setAccessibleName(u"Search cash movements"_s);
    setPills({{u"all"_s, u"All"_s}, {u"cash_in"_s, u"Cash In"_s}, {u"cash_out"_s, u"Cash Out"_s}}, u"all"_s);
    setEmptyText(u"No Cash Drawer Transactions Yet"_s,
                 u"Paid cash bills, cash expenses, and manual adjustments will appear here."_s);
    setErrorTitle(u"Failed to load cash drawer"_s);
    setItemLabel(u"movements"_s);
    setTableFrom(ListPage::wideFrom, TableOverflow::ScrollSideways);
    // Hidden in the table alone. The card list works from the same model, so the columns must stay
    // in it.
    for (int c = 0; c < model()->columnCount(); ++c)
        tableView()->setColumnHidden(c, model()->source().width(c) == kCardOnlyWidth);
    cardList()->setItemDelegate(new LedgerCardDelegate(cardList()));
    // Search text and pill are part of the request, so a change of either asks the service again
    // instead of filtering the loaded rows.
    connect(this, &ListPage::searchSubmitted, this, &ListPage::reload);
    connect(this, &ListPage::pillChosen, this, &ListPage::reload);

    setSummary(_buildTop());
    setAlternateSection(_buildShiftHistorySection());
    // The three figures stack on a narrow window: a short one scrolls the page instead.
    scrollPageWhenShort(this);
    // Needs the cards, the banner and the history widgets, so it must follow both build calls.
    // Until the first answer it shows zeros.
    _refreshSummary();
    // The first load once the page is up, as every list page starts.
    QMetaObject::invokeMethod(this, [this] { reload(); }, Qt::QueuedConnection);
}

qint64 CashDrawerScreen::businessId() const {
    // The signed-in user's own business comes first; a user without one gets the repository's
    // choice.
    const std::optional<qint64> own = _s.auth.user().businessId;
    return own ? *own : _s.repository.businessIdFor();
}

CashierShift CashDrawerScreen::bannerShift() const {
    if (_summary && _summary->activeShift)
        return *_summary->activeShift;
    CashierShift placeholder;
    placeholder.id = 0;
    placeholder.status = u"open"_s;
    placeholder.expectedCash = _summary ? _summary->currentBalance : 0;
    return placeholder;
}

QString CashDrawerScreen::bannerLine() const {
    return _bannerLine->text();
}

// Builds the part above both tabs and keeps pointers to the widgets that _refreshSummary fills
// later. The texts that depend on data stay empty here.
QWidget* CashDrawerScreen::_buildTop() {
    auto* top = new QWidget(sectionHost());
    top->setObjectName(u"cashDrawerTop"_s);
    takeNoTabStop(top);
    auto* column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    _cards = new SummaryCards(u"cashDrawerCards"_s, top);
    _cards->addCard(u"balance"_s, u"Cash Counter Balance"_s, CellTone::Amount);
    _cards->addCard(u"in"_s, u"Today's Cash In"_s, CellTone::Success);
    _cards->addCard(u"out"_s, u"Today's Cash Out"_s, CellTone::Danger);
    // All cards share one row from 750 pixels; at 749 they stack in a single column.
    _cards->setColumnRule([](int width, int count) { return width >= 750 ? count : 1; });
    column->addWidget(_cards);

    const StyleTokens t = StyleTokens::forWidget(this);
    auto* banner = new QFrame(top);
    banner->setObjectName(u"cashDrawerShiftBanner"_s);
    // The colours are see-through, so they are written with their alpha; the default form of
    // name() would drop it and give a solid box.
    banner->setStyleSheet(u"QFrame#cashDrawerShiftBanner { background: %1; border: 1px solid %2; border-radius: 12px; }"_s
                              .arg(withOpacity(t.primary, t.dark ? 0.16 : 0.08).name(QColor::HexArgb),
                                   withOpacity(t.primary, 0.45).name(QColor::HexArgb)));
    auto* bannerRow = new QHBoxLayout(banner);
    bannerRow->setContentsMargins(16, 12, 16, 12);
    auto* texts = new QVBoxLayout;
    auto* bannerTitle = new KitLabel(u"Day-End Register Closing & Z-Report"_s, banner);
    bannerTitle->setObjectName(u"cashDrawerBannerTitle"_s);
    t.heading.applyTo(bannerTitle);
    _bannerLine = new KitLabel(banner);
    _bannerLine->setObjectName(u"cashDrawerBannerLine"_s);
    _bannerLine->setTextFormat(Qt::PlainText);
    _bannerLine->setWordWrap(true);
    t.subtitle.applyTo(_bannerLine);
    texts->addWidget(bannerTitle);
    texts->addWidget(_bannerLine);
    bannerRow->addLayout(texts, 1);
    QPushButton* live = kitButton(u"Live Z-Report"_s, KitButtonVariant::Outlined, banner);
    live->setObjectName(u"cashDrawerLiveZReport"_s);
    // bannerShift() is called at the press and not while building, so the report gets the shift of
    // the latest answer.
    connect(live, &QPushButton::clicked, this, [this] { runFor(this, showZReportDialog(bannerShift()), "live Z-report"); });
    // The doubled ampersand shows as a single one; a lone one would be taken as a shortcut mark.
    // The accessible name is plain text and needs no doubling.
    QPushButton* close = kitButton(u"Close Register && Z-Report"_s, KitButtonVariant::Filled, banner);
    close->setAccessibleName(u"Close Register & Z-Report"_s);
    close->setObjectName(u"cashDrawerCloseRegister"_s);
    connect(close, &QPushButton::clicked, this,
            [this] { runFor(this, showCloseShiftDialog(bannerShift()), "close register"); });
    bannerRow->addWidget(live, 0, Qt::AlignVCenter);
    bannerRow->addWidget(close, 0, Qt::AlignVCenter);
    _banner = banner;
    column->addWidget(banner);

    auto* tabs = new QWidget(top);
    tabs->setObjectName(u"cashDrawerTabs"_s);
    takeNoTabStop(tabs);
    auto* tabRow = new QHBoxLayout(tabs);
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->setSpacing(8);
    // The position in this list is the tab's number: setTab, the event filter and the test for the
    // history all count 0 as the ledger and 1 as the closings.
    const QStringList labels{u"Drawer Ledger"_s, u"Closing History & Z-Reports"_s};
    for (int i = 0; i < labels.size(); ++i) {
        auto* pill = new ModernFilterPill(labels[i], i == 0, [this, i] { setTab(i); }, std::nullopt, std::nullopt, 36,
                                          13, 18, tabs);
        pill->setObjectName(u"cashDrawerTab"_s + QString::number(i));
        pill->setFocusPolicy(Qt::StrongFocus);
        pill->setAccessibleName(labels[i]);
        // The page handles the pills' keys itself in eventFilter, and the focus policy above lets
        // the keyboard reach them at all.
        pill->installEventFilter(this);
        _tabs << pill;
        tabRow->addWidget(pill);
    }
    tabRow->addStretch(1);
    column->addWidget(tabs);
    return top;
}

// Stacks a skeleton, an empty text and the table in one column. _refreshSummary chooses which of
// them shows, so none is hidden here.
QWidget* CashDrawerScreen::_buildShiftHistorySection() {
    auto* section = new QFrame(sectionHost());
    section->setObjectName(u"cashDrawerHistory"_s);
    section->setProperty("card", true);
    section->setFocusPolicy(Qt::NoFocus);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(1, 1, 1, 1);

    auto* skeleton = new ModernTableSkeleton(5, section);
    skeleton->setAccessibleName(u"Loading"_s);
    _historySkeleton = skeleton;
    column->addWidget(skeleton);

    _historyEmpty = new KitLabel(u"No cashier shifts recorded yet. Start a shift to generate Z-Reports."_s, section);
    _historyEmpty->setObjectName(u"cashDrawerHistoryEmpty"_s);
    _historyEmpty->setAlignment(Qt::AlignCenter);
    _historyEmpty->setProperty("role", u"muted"_s);
    _historyEmpty->setContentsMargins(20, 40, 20, 40);
    column->addWidget(_historyEmpty);

    _historyModel = RecordTableModel::create(shiftHistoryColumns(), this);
    _historyTable = new QTableView(section);
    _historyTable->setObjectName(u"cashDrawerHistoryTable"_s);
    _historyTable->setAccessibleName(u"Closing history"_s);
    _historyTable->setAccessibleDescription(u"Press Enter for the shift's Z-report"_s);
    _historyTable->setModel(_historyModel);
    _historyTable->setItemDelegate(new RecordCellDelegate(_historyTable));
    _historyTable->setFrameShape(QFrame::NoFrame);
    _historyTable->setShowGrid(false);
    _historyTable->setMouseTracking(true);
    _historyTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    _historyTable->setSelectionMode(QAbstractItemView::SingleSelection);
    _historyTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of walking through its cells; the arrow keys still move between
    // rows.
    _historyTable->setTabKeyNavigation(false);
    _historyTable->verticalHeader()->hide();
    _historyTable->verticalHeader()->setDefaultSectionSize(RecordCellDelegate::rowHeight);
    _historyTable->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _historyTable->horizontalHeader()->setMinimumHeight(40);
    const RecordColumns& source = _historyModel->source();
    for (int c = 0; c < source.columnCount(); ++c) {
        QHeaderView* h = _historyTable->horizontalHeader();
        // Columns with a stretch share the space the fixed ones leave. Here that is "Closed By",
        // whose text varies most in length.
        if (source.stretch(c) > 0) {
            h->setSectionResizeMode(c, QHeaderView::Stretch);
        } else {
            h->setSectionResizeMode(c, QHeaderView::Fixed);
            h->resizeSection(c, source.width(c));
        }
    }
    _historyTable->setStyleSheet(u"QTableView { background: transparent; border: none; }"_s);
    const auto openRow = [this](int recordIndex) {
        // A copy, because a reload may replace the model's records while the report is still open.
        const CashierShift shift = _historyModel->record<CashierShift>(recordIndex);
        runFor(this, showZReportDialog(shift), "history Z-report");
    };
    // The action already carries a record index. The table's activated signal below gives a row,
    // which recordAt must first turn into one. The action's key is ignored because the column has
    // a single action.
    connect(_historyModel, &RecordTableModel::actionTriggered, this, [openRow](int recordIndex, const QString&) {
        openRow(recordIndex);
    });
    connect(_historyTable, &QTableView::activated, this,
            [this, openRow](const QModelIndex& index) { openRow(_historyModel->recordAt(index.row())); });
    column->addWidget(_historyTable, 1);
    return section;
}

bool CashDrawerScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Anything that is not one of the pills gives -1 here and goes on to the base class.
        const int at = _tabs.indexOf(qobject_cast<ModernFilterPill*>(watched));
        if (at >= 0 && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
            setTab(at);
            // Stops the event, so the pill does not act on the same key a second time.
            return true;
        }
    }
    return ListPage::eventFilter(watched, event);
}

void CashDrawerScreen::setTab(int tab) {
    // Any number other than 1 means the ledger, so _tab stays within the two tabs.
    _tab = tab == 1 ? 1 : 0;
    for (int i = 0; i < _tabs.size(); ++i)
        _tabs[i]->setSelected(i == _tab);
    showSection(_tab == 1);
    _refreshSummary();
}

// Brings the widgets outside the ledger into line with _summary, _isLoading and _failed. It starts
// no request, so it can be called whenever one of them changes.
void CashDrawerScreen::_refreshSummary() {
    const CashDrawerSummary empty;
    // Before the first answer the empty summary stands in, which spares each line below a check of
    // its own.
    const CashDrawerSummary& s = _summary ? *_summary : empty;
    _cards->setValue(u"balance"_s, twoDp(s.currentBalance));
    _cards->setValue(u"in"_s, u"+"_s + twoDp(s.todayCashIn));
    _cards->setValue(u"out"_s, u"-"_s + twoDp(s.todayCashOut));

    const CashierShift shift = bannerShift();
    _bannerLine->setText(u"Sales: "_s + zeroDp(shift.totalSales) + u"  •  Returns: "_s + zeroDp(shift.totalReturns) +
                         u"  •  Expenses: "_s + zeroDp(shift.totalExpenses) + u"  •  Expected Cash: "_s +
                         zeroDp(shift.expectedCash));
    // Hidden during a load and after a failure, so its buttons cannot be pressed on figures that
    // are being replaced or could not be renewed.
    _banner->setVisible(_summary.has_value() && !_isLoading && !_failed);

    // The history keeps the shifts of the last answer received.
    const bool waiting = _isLoading && !_summary;
    // While a load runs and the number of shifts is unchanged, the model is left alone, so the
    // table is not reset for nothing. Once the load ends the records are set regardless of the
    // count, which brings in shifts that changed in place.
    if (_historyModel->source().recordCount() != int(s.recentShifts.size()) || !_isLoading)
        _historyModel->setRecords<CashierShift>(s.recentShifts);
    // The three conditions exclude each other, so one of skeleton, empty text and table is shown.
    // A reload with an earlier answer at hand keeps the table instead of going back to the
    // skeleton.
    _historySkeleton->setVisible(waiting);
    _historyEmpty->setVisible(!waiting && s.recentShifts.empty());
    _historyTable->setVisible(!waiting && !s.recentShifts.empty());
}

// The type is taken by value because the coroutine goes on using it after the caller has returned.
QCoro::Task<> CashDrawerScreen::showAdjustDialog(QString type) {
    // Without an answer the balance counts as 0, and the dialog then refuses any withdrawal.
    const double balance = _summary ? _summary->currentBalance : 0;
    auto* dialog = new CashAdjustDialog(
        type, balance,
        [this](QString t, double amount, std::optional<QString> notes) -> QCoro::Task<> {
            // A refusal comes out of this wait as an exception, which the dialog turns into its
            // error text and its failed() signal.
            co_await _s.repository.adjustCashDrawer(businessId(), t, amount, notes);
        },
        this);
    // The dialog frees itself on closing, so the pointer must not be used once run() has returned.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &CashAdjustDialog::failed, this, [this](const QString& text) {
        Notices::show(this, text, Notices::failure);
    });
    Q_EMIT dialogOpened(dialog);
    const bool saved = co_await dialog->run();
    // A cancelled dialog changed nothing, so the page is loaded again after a save and not
    // otherwise.
    if (saved)
        reload();
}

// Runs the closing in three steps: the dialog, a reload of the page, then the report of the shift
// just closed. Each step needs the one before, and the method stops quietly when the user cancels
// or the page goes away.
QCoro::Task<> CashDrawerScreen::showCloseShiftDialog(CashierShift shift) {
    auto* dialog = new CloseShiftDialog(
        shift,
        [this](double actual, std::optional<QString> notes, bool adjust) -> QCoro::Task<CashierShift> {
            // The service's answer is the closed shift, which the dialog holds on to until
            // closedShift() is read below.
            CashierShift closed = co_await _s.repository.closeCashShift(businessId(), actual, notes, adjust);
            co_return closed;
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &CloseShiftDialog::failed, this, [this](const QString& text) {
        Notices::show(this, text, Notices::failure);
    });
    QPointer<CloseShiftDialog> guard(dialog);
    Q_EMIT dialogOpened(dialog);
    std::optional<CashierShift> closed;
    // The shift is copied out while the dialog reports its acceptance. It deletes itself on
    // closing, so it may be gone by the time run() returns.
    connect(dialog, &QDialog::accepted, this, [&closed, guard] {
        if (guard)
            closed = guard->closedShift();
    });
    const std::optional<bool> saved = co_await whileAlive(this, dialog->run(), "close shift dialog");
    // Covers a page that is gone, a cancelled dialog and an accepted one that left no shift, in
    // that order, since *saved may be read only when saved has a value.
    if (!saved || !*saved || !closed)
        co_return;
    // The page shows the closing before the report of it opens.
    const bool alive = co_await whileAlive(this, load(), "reload after closing");
    if (!alive)
        co_return;
    co_await showZReportDialog(*closed);
}

// Serves the live report, the history rows and the report after a closing. The shift comes by
// value, so the caller's copy may go away during the wait.
QCoro::Task<> CashDrawerScreen::showZReportDialog(CashierShift shift) {
    auto* dialog = new ZReportDialog(shift, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    Q_EMIT dialogOpened(dialog);
    // Nothing follows the wait, so it does not matter here whether the page outlived the dialog.
    co_await whileAlive(this, openDialog(dialog), "Z-report dialog");
}

} // namespace veskora
