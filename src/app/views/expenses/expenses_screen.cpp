/*
 * Shows the shop's expenses as a table on wide windows and as cards on narrow ones, with filters,
 * two totals, a form for new expenses and a detail dialog. The loader fetches the whole list into
 * the model, and each filter control writes its part of _filter and then calls _applyFilter, which
 * refreshes totals, category box and model filter together. _syncing keeps the controls quiet
 * while the code itself changes them. Row numbers are worked out again after each model reset. A
 * saved expense is not added locally; the list is reloaded.
 */
#include "expenses_screen.h"

#include "config/style_tokens.h"
#include "models/user_session.h"
#include "providers/auth_provider.h"
#include "services/data_repository.h"
#include "utils/app_date_utils.h"
#include "utils/money_formatter.h"
#include "views/common/cards/record_detail_card.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/inputs/day_field.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"
#include "views/common/tables/modern_expandable_table_row.h"
#include "views/common/tables/record_table_model.h"
#include "views/expenses/add_expense_dialog.h"
#include "views/common/tables/page_scroll.h"
#include "views/common/tables/two_line_cells.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// kUnsetDay is computed from kFirstDay, so it must stay below it. It comes out as 31 December
// 2019, which means that no day is chosen.
const QDate kFirstDay(2020, 1, 1);
const QDate kLastDay(2035, 1, 1);
// The date fields show their placeholder on the day before the first one they offer.
const QDate kUnsetDay = kFirstDay.addDays(-1);

// The width that marks a column only a card shows; the table hides it.
constexpr int kCardOnlyWidth = 1;

// The page goes narrow below this window width.
constexpr int kNarrowBelow = 768;

QString dateOf(const Expense& e) {
    return e.createdAt ? AppDateUtils::format(*e.createdAt, AppDateUtils::DateForm::DateTime) : u"—"_s;
}

// For display only; sorting uses the amount itself.
QString moneyOut(const Expense& e) {
    return u"-"_s + MoneyFormatter::wholeRupees(e.amount);
}

QString kindOf(const Expense& e) {
    return ExpenseFilter::isRestock(e) ? u"Inventory Restock"_s : u"General Expense"_s;
}

// QDateEdit shows its special text only while the date equals the minimum. That is why the minimum
// and the starting date are both kUnsetDay; with a minimum of kFirstDay, the first real day would
// show as the placeholder.
QDateEdit* dayField(const QString& name, const QString& accessible, QWidget* parent) {
    auto* field = new DayField(parent);
    field->setObjectName(name);
    field->setAccessibleName(accessible);
    field->setCalendarPopup(true);
    field->setDisplayFormat(AppDateUtils::pattern(AppDateUtils::DateForm::MonthDayYear));
    field->setMinimumDate(kUnsetDay);
    field->setMaximumDate(kLastDay);
    field->setSpecialValueText(u"mm/dd/yyyy"_s);
    field->setDate(kUnsetDay);
    field->setMinimumWidth(130);
    return field;
}

std::optional<QDate> dayOf(const QDateEdit* field) {
    return field->date() <= kUnsetDay ? std::nullopt : std::optional<QDate>(field->date());
}

} // namespace

CellLines tableDateLines(const Expense& e) {
    if (!e.createdAt)
        return {u"—"_s, QString()};
    return {AppDateUtils::format(*e.createdAt, AppDateUtils::DateForm::Date),
            AppDateUtils::format(*e.createdAt, AppDateUtils::DateForm::Time)};
}

// The specs keep the three callbacks, so whatever these capture must live as long as the model.
// The STORE column is optional and shifts the columns after it, so code elsewhere should find a
// column by header or width and not by a fixed index.
std::vector<ColumnSpec<Expense>> expenseColumns(bool withStore, std::function<QString(qint64)> storeName,
                                                std::function<int(const Expense&)> rowNumber,
                                                std::function<bool()> onCards) {
    std::vector<ColumnSpec<Expense>> c;
    c.push_back({.header = u"#"_s, .text = [rowNumber](const Expense& e) {
                     // Zero means the expense has no place in the order shown, and the cell stays
                     // blank.
                     const int n = rowNumber ? rowNumber(e) : 0;
                     return n > 0 ? QString::number(n) : QString();
                 }, .tone = [](const Expense&) { return CellTone::Muted; }, .card = CardSlot::Hidden, .width = 44,
                 .sortable = false});
    // Sorts by the time itself, since the formatted text would not sort in order of time.
    c.push_back({.header = u"DATE"_s, .text = dateOf, .tone = [](const Expense&) { return CellTone::Muted; },
                 .sortKey = [](const Expense& e) { return QVariant(e.createdAt.value_or(QDateTime())); },
                 .card = CardSlot::Subtitle, .width = 140});
    if (withStore) {
        c.push_back({.header = u"STORE"_s, .text = [storeName](const Expense& e) {
                         return storeName ? storeName(e.businessId) : u"Store #"_s + QString::number(e.businessId);
                     }, .tone = [](const Expense&) { return CellTone::Success; }, .width = 130});
    }
    c.push_back({.header = u"TITLE"_s, .text = [](const Expense& e) { return e.title; },
                 .card = CardSlot::Title, .stretch = 3});
    c.push_back({.header = u"CATEGORY"_s,
                 .text = [](const Expense& e) { return e.expenseType.isEmpty() ? u"—"_s : e.expenseType; },
                 .tone = [](const Expense& e) { return ExpenseFilter::isRestock(e) ? CellTone::Amount : CellTone::Warning; },
                 .kind = CellKind::Badge, .card = CardSlot::Hidden, .width = 140});
    // What only a card shows (hidden in the table): the kind's badge and the detail lines.
    c.push_back({.header = u"Kind"_s,
                 .text = [](const Expense& e) { return ExpenseFilter::isRestock(e) ? u"STOCK"_s : u"NORMAL"_s; },
                 .tone = [](const Expense& e) { return ExpenseFilter::isRestock(e) ? CellTone::Info : CellTone::Danger; },
                 .card = CardSlot::Badge, .width = kCardOnlyWidth, .exported = false});
    c.push_back({.header = u"Expense Type"_s, .text = [](const Expense& e) {
                     return ExpenseFilter::isRestock(e) ? u"Stock Restocking"_s : u"General / Normal Shop Expense"_s;
                 }, .width = kCardOnlyWidth, .exported = false});
    // Empty for a general expense or a restock without a product name; otherwise it reads like
    // "Soap (+12)".
    c.push_back({.header = u"Restocked Product"_s, .text = [](const Expense& e) {
                     if (!ExpenseFilter::isRestock(e) || !e.productName)
                         return QString();
                     return *e.productName + u" (+"_s + QString::number(e.quantityAdded) + u")"_s;
                 }, .width = kCardOnlyWidth, .exported = false});
    c.push_back({.header = u"Supplier"_s, .text = [](const Expense& e) { return e.supplierName.value_or(QString()); },
                 .width = kCardOnlyWidth, .exported = false});
    c.push_back({.header = u"Notes"_s, .text = [](const Expense& e) { return e.notes.value_or(QString()); },
                 .width = kCardOnlyWidth, .exported = false});
    // The table's own notes column, apart from the card's "Notes" above: this one shows a dash
    // when there is nothing to show and is hidden on cards, while the other gives an empty text.
    c.push_back({.header = u"NOTES"_s,
                 .text = [](const Expense& e) { return e.notes && !e.notes->isEmpty() ? *e.notes : u"—"_s; },
                 .tone = [](const Expense&) { return CellTone::Muted; }, .card = CardSlot::Hidden, .stretch = 2});
    // The sort key is the plain number; the shown text carries a minus and money formatting and
    // would sort as characters.
    c.push_back({.header = u"AMOUNT"_s, .text = moneyOut,
                 .tone = [](const Expense&) { return CellTone::Danger; },
                 .sortKey = [](const Expense& e) { return QVariant(e.amount); }, .kind = CellKind::Amount,
                 .card = CardSlot::Amount, .width = 120});
    c.push_back({.header = u"VIEW"_s, .kind = CellKind::Actions, .width = 90,
                 .actions = {{u"view"_s, u"View"_s}, {u"viewDetails"_s, u"View Details"_s}},
                 .offers = [onCards](const Expense&, const QString& key) {
                     const bool cards = onCards && onCards();
                     // Exactly one of the two actions fits each layout: on cards "viewDetails"
                     // matches (true == true) and "view" does not, and in the table it is the
                     // other way round.
                     return cards == (key == "viewDetails"_L1);
                 }});
    return c;
}

// The base class needs the columns before _s and _isSuperAdmin are set, so the role is read from
// the argument here. The lambdas capture this for later use and must not run before the members
// they read are built.
ExpensesScreen::ExpensesScreen(Services services, QWidget* parent)
    : ListPage(u"Expenses"_s, u"Log shop expenses or restock inventory with automated stock calculation"_s,
               RecordTableModel::create(expenseColumns(
                   services.auth.user().isSuperAdmin(), [this](qint64 id) { return storeName(id); },
                   [this](const Expense& e) { return _numberOf(e); }, [this] { return !isWide(); })),
               parent),
      _s(services), _isSuperAdmin(services.auth.user().isSuperAdmin()) {
    setObjectName(u"expensesScreen"_s);
    if (auto* subtitle = findChild<QLabel*>(u"listPageSubtitle"_s))
        subtitle->setWordWrap(true);
    // The page holds the whole answer and filters it here: no pages to step through.
    setPagingShown(false);
    // Goes by the marker width and not by position, so the loop stays right with or without the
    // STORE column. A normal column must therefore never be given a width of 1.
    for (int c = 0; c < model()->columnCount(); ++c)
        if (model()->source().width(c) == kCardOnlyWidth)
            tableView()->setColumnHidden(c, true);
    // The table gives the day with the time under it.
    tableView()->setItemDelegate(new TwoLineCellDelegate(
        [this](const QModelIndex& index) -> std::optional<CellLines> {
            if (recordHeaderOf(index) != "DATE"_L1)
                return std::nullopt;
            // The row on screen differs from the record's place once the list is sorted or
            // filtered, so the record index is taken from the model's role.
            return tableDateLines(model()->record<Expense>(index.data(RecordTableModel::RecordIndexRole).toInt()));
        },
        tableView()));
    // Numbers follow the order shown, whatever filters or sorts it.
    connect(model(), &QAbstractItemModel::modelReset, this, &ExpensesScreen::_numberShown);
    setLoader<Expense>([this]() -> QCoro::Task<std::vector<Expense>> {
        const std::optional<QList<Expense>> answer = co_await whileAlive(this, _s.repository.getExpenses(), "expenses");
        if (!answer)
            co_return std::vector<Expense>{};
        co_return std::vector<Expense>(answer->begin(), answer->end());
    });
    // Runs after a failed load too, so the totals, the category list and the filter match whatever
    // records the model then holds.
    connect(this, &ListPage::loadFinished, this, [this](bool) { _applyFilter(); });

    QPushButton* add = setPrimaryAction(u"Add New Expense"_s);
    add->setObjectName(u"expensesAdd"_s);
    connect(this, &ListPage::primaryTriggered, this, [this] { runFor(this, showAddExpenseDialog(), "add expense"); });

    _cards = new SummaryCards(u"expensesCards"_s, sectionHost());
    _cards->addCard(u"total"_s, u"TOTAL EXPENSES"_s, CellTone::Danger);
    _cards->addCard(u"today"_s, u"TODAY'S EXPENSES"_s, CellTone::Warning);
    // As many columns as cards, which keeps them all on one row.
    _cards->setColumnRule([](int, int count) { return count; });
    setSummary(_cards);

    setSearchPlaceholder(u"Search expenses..."_s);
    searchField()->setAccessibleName(u"Search expenses"_s);
    searchField()->setAccessibleDescription({});
    // The search applies as it is typed, untrimmed.
    connect(searchField(), &QLineEdit::textChanged, this, [this](const QString& text) {
        _filter.search = text;
        _applyFilter();
    });

    _categoryBox = new QComboBox;
    _categoryBox->setObjectName(u"expensesCategory"_s);
    _categoryBox->setAccessibleName(u"Category"_s);
    _categoryBox->setMinimumWidth(170);
    // _applyFilter clears and refills this box, which fires the signal. Without the _syncing test
    // that would call setCategory from inside _applyFilter and overwrite the user's choice. An
    // index of -1 means the box is empty.
    connect(_categoryBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (_syncing || index < 0)
            return;
        // The data holds the plain category; the text of the first entry is "All Categories",
        // which the filter would not know.
        setCategory(_categoryBox->itemData(index).toString());
    });
    addFilterWidget(_categoryBox);
    _start = dayField(u"expensesStartDay"_s, u"From day"_s, nullptr);
    _end = dayField(u"expensesEndDay"_s, u"To day"_s, nullptr);
    addFilterWidget(_start);
    auto* to = new KitLabel(u"to"_s);
    to->setProperty("role", u"muted"_s);
    to->setBuddy(_end);
    addFilterWidget(to);
    addFilterWidget(_end);
    // setDays replaces both days, so both fields are read whichever one changed.
    const auto daysChanged = [this] {
        if (!_syncing)
            setDays(dayOf(_start), dayOf(_end));
    };
    connect(_start, &QDateEdit::dateChanged, this, daysChanged);
    connect(_end, &QDateEdit::dateChanged, this, daysChanged);
    _clearDates = new QToolButton;
    _clearDates->setObjectName(u"expensesClearDates"_s);
    _clearDates->setToolTip(u"Clear dates"_s);
    _clearDates->setAccessibleName(u"Clear dates"_s);
    _clearDates->setIcon(glyphIcon(ComponentGlyph::Close, palette().color(QPalette::Text), 16));
    _clearDates->setFocusPolicy(Qt::StrongFocus);
    connect(_clearDates, &QToolButton::clicked, this, [this] { setDays(std::nullopt, std::nullopt); });
    addFilterWidget(_clearDates);

    if (_isSuperAdmin) {
        // Lightness runs from 0 to 255, so a window colour below 128 counts as a dark theme.
        _storeFilter = new StoreFilterDropdown({}, std::nullopt, [this](std::optional<qint64> id) { setStore(id); },
                                               palette().color(QPalette::Window).lightness() < 128, true, true);
        _storeFilter->setObjectName(u"expensesStoreFilter"_s);
        setStoreFilter(_storeFilter);
        // Has to come after _storeFilter is created, because the task uses it at once.
        runFor(this, _loadStores(), "load stores");
    }

    setEmptyText(u"No expense records found."_s, u"Record an expense or change the filters."_s);
    setErrorTitle(u"Could not load expenses"_s);
    // The table and the wide header and filter bar go together.
    setTableFrom(kNarrowBelow);
    setItemLabel(u"expenses"_s);
    connect(this, &ListPage::actionTriggered, this, [this](int recordIndex, const QString&) {
        // "View" on a row and "View Details" on a card open the same dialog.
        showExpenseDetail(model()->record<Expense>(recordIndex));
    });
    connect(this, &ListPage::recordActivated, this,
            [this](int recordIndex) { showExpenseDetail(model()->record<Expense>(recordIndex)); });
    // Needs the cards, the category box and the clear button to exist. It fills the category list
    // with the built-in entries before any expense has arrived.
    _applyFilter();
    scrollPageWhenShort(this);
    // Queued, so the first load starts from the event loop after the constructor has returned, and
    // whoever creates the page can connect to its signals first.
    QMetaObject::invokeMethod(this, [this] { reload(); }, Qt::QueuedConnection);
}

// Turns the shown order, a list of record indexes, into a number for each record. With three
// records and the order {2, 0}, _numbers becomes {2, 0, 1}: record 2 is first, record 0 second,
// and record 1 is filtered out and keeps 0.
void ExpensesScreen::_numberShown() {
    _numbers.assign(_all().size(), 0);
    const std::vector<int>& order = model()->shownOrder();
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] >= 0 && size_t(order[i]) < _numbers.size())
            _numbers[size_t(order[i])] = int(i) + 1;
}

// Finds the record by its address, so it works only for a reference into the model's own records.
// A copy of an expense gets 0 and so no number.
int ExpensesScreen::_numberOf(const Expense& e) {
    const std::vector<Expense>& all = _all();
    if (all.empty() || &e < all.data() || &e >= all.data() + all.size())
        return 0;
    const size_t at = size_t(&e - all.data());
    // The records may already have changed while _numbers still has its former size, so the index
    // is checked here as well.
    return at < _numbers.size() ? _numbers[at] : 0;
}

void ExpensesScreen::resizeEvent(QResizeEvent* event) {
    ListPage::resizeEvent(event);
    _fitToWindow();
}

// Measures the window and not the page, with the same limit as the table: 767 is narrow, 768 is
// wide. _narrow starts without a value, so the first call always sets everything up; after that,
// work is done only when the limit is crossed.
void ExpensesScreen::_fitToWindow() {
    const bool narrow = window()->width() < kNarrowBelow;
    if (_narrow == narrow)
        return;
    _narrow = narrow;
    const QString add = narrow ? u"Add"_s : u"Add New Expense"_s;
    primaryButton()->setText(add);
    primaryButton()->setAccessibleName(add);
    setSubtitle(narrow ? u"Log shop expenses or restock inventory"_s
                       : u"Log shop expenses or restock inventory with automated stock calculation"_s);
    // The narrow bar keeps the search and the two days; a category chosen before keeps filtering.
    _categoryBox->setVisible(!narrow);
    const QString pattern = AppDateUtils::pattern(narrow ? AppDateUtils::DateForm::DayMonth
                                                         : AppDateUtils::DateForm::MonthDayYear);
    // The format and the placeholder shrink together with the minimum width, from 130 to 96, so
    // that both day fields fit the narrow bar.
    _start->setDisplayFormat(pattern);
    _end->setDisplayFormat(pattern);
    _start->setSpecialValueText(narrow ? u"From"_s : u"mm/dd/yyyy"_s);
    _end->setSpecialValueText(narrow ? u"To"_s : u"mm/dd/yyyy"_s);
    _start->setMinimumWidth(narrow ? 96 : 130);
    _end->setMinimumWidth(narrow ? 96 : 130);
    // The narrow bar has no clear button even while days are set; they go on filtering.
    // _applyFilter uses the same condition, and the two must stay alike.
    _clearDates->setVisible(!narrow && (_filter.startDay || _filter.endDay));
}

// Refers to the model's own storage. _numberOf compares addresses against it, so returning a copy
// would leave the row numbers blank.
const std::vector<Expense>& ExpensesScreen::_all() {
    return model()->typed<Expense>().records();
}

// Until the stores have arrived, or when the id is not among them, the name is built from the
// number, as in "Store #7".
QString ExpensesScreen::storeName(qint64 businessId) const {
    for (const BusinessModel& b : _stores)
        if (b.id == businessId)
            return b.name;
    return u"Store #"_s + QString::number(businessId);
}

// Gives the labels as displayed, so the first is "All Categories" and not the "All" that
// setCategory takes.
QStringList ExpensesScreen::categoryChoices() const {
    QStringList out;
    for (int i = 0; i < _categoryBox->count(); ++i)
        out << _categoryBox->itemText(i);
    return out;
}

// A category that is not in the current list is kept but has no effect: _applyFilter then filters
// by "All" until the list holds it.
void ExpensesScreen::setCategory(const QString& category) {
    _filter.category = category;
    _applyFilter();
}

void ExpensesScreen::setDays(std::optional<QDate> start, std::optional<QDate> end) {
    _filter.startDay = start;
    _filter.endDay = end;
    // Each setDate can fire dateChanged. Without the flag, changing the start would apply the
    // filter with the new start and the old end before the end field is set.
    _syncing = true;
    _start->setDate(start.value_or(kUnsetDay));
    _end->setDate(end.value_or(kUnsetDay));
    _syncing = false;
    _applyFilter();
}

// Can be called without a store dropdown, which is created only for a super admin; the filter
// applies either way.
void ExpensesScreen::setStore(std::optional<qint64> store) {
    _filter.store = store;
    if (_storeFilter)
        _storeFilter->setSelectedBusinessId(store);
    _applyFilter();
}

void ExpensesScreen::_applyFilter() {
    // The totals follow the store alone. Search, category and days change the rows shown but not
    // these two cards.
    const std::vector<Expense> scope = _filter.scope(_all());
    _cards->setValue(u"total"_s, MoneyFormatter::wholeRupees(ExpenseFilter::total(scope)));
    // Today is taken in the application's zone because totalOn compares calendar days in that
    // zone; the machine's date could be a day off.
    _cards->setValue(u"today"_s,
                     MoneyFormatter::wholeRupees(ExpenseFilter::totalOn(scope, AppDateUtils::todayInAppZone())));

    // The category list depends on the store's expenses, so it is rebuilt each time, and the
    // effective category has to be worked out from it before the box and the model can use it.
    const QStringList categories = ExpenseFilter::categoriesOf(scope);
    const QString effective = _filter.effectiveCategory(categories);
    _syncing = true;
    _categoryBox->clear();
    for (const QString& c : categories)
        _categoryBox->addItem(c == "All"_L1 ? u"All Categories"_s : c, c);
    // The index is always valid: the effective category is either in the list or "All", which is
    // the first entry.
    _categoryBox->setCurrentIndex(int(categories.indexOf(effective)));
    _syncing = false;
    // Before the first resize _narrow has no value and the page counts as wide.
    _clearDates->setVisible(!_narrow.value_or(false) && (_filter.startDay || _filter.endDay));

    // The model keeps the function, so it gets its own copy. A later change to _filter has no
    // effect on the rows until _applyFilter runs again.
    const ExpenseFilter filter = _filter;
    // The store is tested here because passes() does not look at it.
    model()->setFilter<Expense>([filter, effective](const Expense& e) {
        return (!filter.store || e.businessId == *filter.store) && filter.passes(e, effective);
    });
}

// Runs only when _storeFilter exists. If the request fails, _stores stays empty, the store column
// shows numbers such as "Store #7", and the loading state still ends.
QCoro::Task<> ExpensesScreen::_loadStores() {
    _storeFilter->setLoading(true);
    std::optional<QList<BusinessModel>> answer;
    try {
        answer = co_await whileAlive(this, _s.repository.getBusinesses(), "stores");
        // Leaves without using any member again, so nothing below may be moved above this test.
        if (!answer)
            co_return;
    } catch (const std::exception&) {
        // The filter then offers only "All Stores".
    }
    if (answer) {
        _stores = *answer;
        _storeFilter->setBusinesses(_stores);
        // The STORE texts come from _stores and not from the records, so the model can't tell that
        // they changed. Taking the filter off and setting it again has it go through the records
        // with the names in place.
        model()->setFilter<Expense>(nullptr);
        _applyFilter();
    }
    _storeFilter->setLoading(false);
}

// Announces the dialog before running it, so a listener can reach it before the user answers. The
// dialog deletes itself on close and must not be used after the co_await.
QCoro::Task<> ExpensesScreen::showAddExpenseDialog() {
    auto* dialog = new AddExpenseDialog(
        [this](QString title, double amount, QString type, std::optional<QString> notes, bool deduct) {
            return _s.repository.addExpenseChecked(title, amount, type, notes, deduct);
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    Q_EMIT dialogOpened(dialog);
    const std::optional<bool> saved = co_await whileAlive(this, dialog->run(), "add expense dialog");
    // Two different cases end here: no result came back at all, or the dialog closed without
    // saving. Neither reloads the list.
    if (!saved || !*saved)
        co_return;
    reload();
    Notices::show(this, u"Expense logged successfully!"_s);
}

// Builds a new dialog for each call and returns at once, since open() does not block. The dialog
// deletes itself when closed. Which boxes appear is decided from this one expense, so missing
// details leave no empty box.
void ExpensesScreen::showExpenseDetail(const Expense& expense) {
    auto* dialog = new QDialog(this);
    dialog->setObjectName(u"expenseDetailDialog"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(u"Expense Details"_s);
    dialog->setAccessibleName(u"Expense Details"_s);
    dialog->setFixedWidth(440);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(12);
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* title = new KitLabel(u"Expense Details"_s, dialog);
    t.title.applyTo(title);
    column->addWidget(title);

    // The detail boxes are the page's own columns, so the dialog reads as the row does.
    std::vector<ColumnSpec<Expense>> specs;
    // Shortens the entries that differ only in header and text; the order of the calls is the
    // order of the boxes.
    const auto box = [&specs](const QString& header, std::function<QString(const Expense&)> text) {
        specs.push_back({.header = header, .text = std::move(text), .card = CardSlot::Detail});
    };
    specs.push_back({.header = u"TITLE"_s, .text = [](const Expense& e) { return e.title; },
                     .card = CardSlot::Title});
    specs.push_back({.header = u"KIND"_s, .text = kindOf,
                     .tone = [](const Expense& e) { return ExpenseFilter::isRestock(e) ? CellTone::Amount : CellTone::Warning; },
                     .card = CardSlot::Badge});
    box(u"AMOUNT SPENT"_s, moneyOut);
    box(u"DATE & TIME"_s, dateOf);
    // Only a restock has a product and a quantity. Without a product name the box reads like "—
    // (+5)".
    if (ExpenseFilter::isRestock(expense))
        box(u"PRODUCT RESTOCKED"_s, [](const Expense& e) {
            return e.productName.value_or(u"—"_s) + u" (+"_s + QString::number(e.quantityAdded) + u")"_s;
        });
    if (expense.supplierName)
        box(u"SUPPLIER"_s, [](const Expense& e) { return e.supplierName.value_or(QString()); });
    if (expense.notes && !expense.notes->isEmpty())
        box(u"NOTES"_s, [](const Expense& e) { return e.notes.value_or(QString()); });
    if (_isSuperAdmin)
        box(u"STORE"_s, [this](const Expense& e) { return storeName(e.businessId); });
    // Holds its own copy of the expense as the single record, hence index 0 in the next call. The
    // dialog therefore does not depend on the model's records, which a reload replaces.
    const RecordColumnsOf<Expense> source(std::move(specs), {expense});
    column->addWidget(buildRecordDetailCard(source, 0, {}, true, dialog));

    QPushButton* close = kitButton(u"Close"_s, KitButtonVariant::Filled, dialog);
    close->setObjectName(u"expenseDetailClose"_s);
    connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    column->addWidget(close);
    // Sent once the content is complete and before the dialog is shown, so a listener finds all
    // its widgets in place.
    Q_EMIT dialogOpened(dialog);
    dialog->open();
}

} // namespace veskora
