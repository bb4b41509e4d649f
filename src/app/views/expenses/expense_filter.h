#pragma once

#include "app_export.h"
#include "models/expense.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace veskora {

// What the expenses page filters on, all on the client. Days are calendar days in the
// application's zone (India), whatever the machine's zone.
struct VESKORA_APP_EXPORT ExpenseFilter {
    QString category = QStringLiteral("All");
    std::optional<QDate> startDay;
    std::optional<QDate> endDay;
    QString search; // as typed, spaces included
    std::optional<qint64> store;

    static const QStringList builtInCategories;

    // A restock expense is typed exactly "stock"; everything else is a general expense.
    static bool isRestock(const Expense& e) { return e.expenseType == QLatin1String("stock"); }

    // The expenses of the chosen store (all of them without one); totals and categories work on it.
    std::vector<Expense> scope(const std::vector<Expense>& all) const;
    // "All", then the built-in categories and every type of the scope, sorted by character code.
    static QStringList categoriesOf(const std::vector<Expense>& scope);
    // The chosen category while the list holds it, else "All".
    QString effectiveCategory(const QStringList& categories) const;
    bool passes(const Expense& e, const QString& effective) const;
    // The scope's expenses that pass, in their order.
    std::vector<Expense> shown(const std::vector<Expense>& all) const;

    static double total(const std::vector<Expense>& scope);
    // Expenses recorded on the given calendar day in the application's zone.
    static double totalOn(const std::vector<Expense>& scope, const QDate& day);
};

} // namespace veskora
