#pragma once

#include "app_export.h"
#include "models/business_model.h"
#include "models/expense.h"
#include "services/record_columns.h"
#include "views/common/tables/list_page.h"
#include "views/expenses/expense_filter.h"
#include "views/common/tables/two_line_cells.h"

#include <QCoro/QCoroTask>
#include <optional>
#include <vector>

class QComboBox;
class QDateEdit;
class QToolButton;

namespace veskora {

class AuthProvider;
class DataRepository;
class StoreFilterDropdown;
class SummaryCards;

// What the table's DATE cell shows: the day, and the time under it ("—" and nothing without a
// time).
VESKORA_APP_EXPORT CellLines tableDateLines(const Expense& e);

// The expense columns. rowNumber gives a record's place in the list shown (none: no numbers);
// onCards tells whether the list shows cards, whose button reads "View Details".
VESKORA_APP_EXPORT std::vector<ColumnSpec<Expense>> expenseColumns(bool withStore,
                                                                   std::function<QString(qint64)> storeName = {},
                                                                   std::function<int(const Expense&)> rowNumber = {},
                                                                   std::function<bool()> onCards = {});

// The shop's expense book: two totals, filters by category, calendar days, text and (for a
// super-admin) store, all on the client over the whole loaded list, the expenses as a table or
// as cards, a detail dialog, and the recording of a new expense.
class VESKORA_APP_EXPORT ExpensesScreen : public ListPage {
    Q_OBJECT
public:
    struct Services {
        AuthProvider& auth;
        DataRepository& repository;
    };
    explicit ExpensesScreen(Services services, QWidget* parent = nullptr);

    const ExpenseFilter& filter() const { return _filter; }
    void setCategory(const QString& category);
    void setDays(std::optional<QDate> start, std::optional<QDate> end);
    void setStore(std::optional<qint64> store);
    QString storeName(qint64 businessId) const;
    QStringList categoryChoices() const;

    SummaryCards* summaryCards() const { return _cards; }
    QComboBox* categoryBox() const { return _categoryBox; }
    QDateEdit* startField() const { return _start; }
    QDateEdit* endField() const { return _end; }
    StoreFilterDropdown* storeFilter() const { return _storeFilter; }

    QCoro::Task<> showAddExpenseDialog();
    void showExpenseDetail(const Expense& expense);

Q_SIGNALS:
    void dialogOpened(QDialog* dialog);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _applyFilter();
    void _fitToWindow();
    void _numberShown();
    int _numberOf(const Expense& e);
    QCoro::Task<> _loadStores();
    const std::vector<Expense>& _all();

    Services _s;
    bool _isSuperAdmin;
    ExpenseFilter _filter;
    QList<BusinessModel> _stores;
    SummaryCards* _cards = nullptr;
    QComboBox* _categoryBox = nullptr;
    QDateEdit* _start = nullptr;
    QDateEdit* _end = nullptr;
    QToolButton* _clearDates = nullptr;
    StoreFilterDropdown* _storeFilter = nullptr;
    bool _syncing = false;
    std::optional<bool> _narrow;
    std::vector<int> _numbers; // by record index: its place in the shown list, from 1
};

} // namespace veskora
