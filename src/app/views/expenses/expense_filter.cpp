/*
 * Narrows a list of expenses in two stages and adds up amounts. scope() applies the store alone,
 * and its result feeds both the totals and the category list; passes() then tests one expense
 * against category, days and search. shown() runs both stages in order. Nothing here changes the
 * filter or the expenses.
 */
#include "expense_filter.h"

#include <set>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

const QStringList ExpenseFilter::builtInCategories{u"Rent"_s,      u"Electricity"_s, u"Salary"_s,   u"Maintenance"_s,
                                                   u"Supplies"_s,  u"Transport"_s,   u"Marketing"_s};

std::vector<Expense> ExpenseFilter::scope(const std::vector<Expense>& all) const {
    if (!store)
        return all;
    std::vector<Expense> out;
    for (const Expense& e : all)
        if (e.businessId == *store)
            out.push_back(e);
    return out;
}

// The set drops exact duplicates only, so a custom type "rent" is listed beside "Rent". Blank
// types get no entry.
QStringList ExpenseFilter::categoriesOf(const std::vector<Expense>& scope) {
    // QString's operator< compares UTF-16 code units: capitals before small letters.
    std::set<QString> set(builtInCategories.begin(), builtInCategories.end());
    for (const Expense& e : scope)
        if (!e.expenseType.trimmed().isEmpty())
            set.insert(e.expenseType);
    QStringList out{u"All"_s};
    for (const QString& c : set)
        out << c;
    return out;
}

// The chosen category itself stays untouched, so it takes effect again once the list holds it, for
// instance after switching back to another store.
QString ExpenseFilter::effectiveCategory(const QStringList& categories) const {
    return categories.contains(category) ? category : u"All"_s;
}

// Does not test the store; the caller must have done that. Both days are inclusive, so the same
// start and end day keeps that one day. An expense without a time skips the day test and passes
// any range.
bool ExpenseFilter::passes(const Expense& e, const QString& effective) const {
    if (effective != "All"_L1 && e.expenseType.toLower() != effective.toLower())
        return false;
    // An app time's fields are the Indian wall clock: its date() is the Indian calendar day.
    if (e.createdAt) {
        const QDate day = e.createdAt->date();
        if (startDay && day < *startDay)
            return false;
        if (endDay && day > *endDay)
            return false;
    }
    if (!search.isEmpty()) {
        const QString needle = search.toLower();
        const auto has = [&needle](const std::optional<QString>& v) { return v && v->toLower().contains(needle); };
        if (!e.title.toLower().contains(needle) && !has(e.productName) && !has(e.supplierName) && !has(e.notes))
            return false;
    }
    return true;
}

// The categories come from the scope before days and search apply, so narrowing those cannot make
// the chosen category fall back to "All".
std::vector<Expense> ExpenseFilter::shown(const std::vector<Expense>& all) const {
    const std::vector<Expense> inScope = scope(all);
    const QString effective = effectiveCategory(categoriesOf(inScope));
    std::vector<Expense> out;
    for (const Expense& e : inScope)
        if (passes(e, effective))
            out.push_back(e);
    return out;
}

double ExpenseFilter::total(const std::vector<Expense>& scope) {
    double sum = 0;
    for (const Expense& e : scope)
        sum += e.amount;
    return sum;
}

// An expense without a time counts in total() but on no day here.
double ExpenseFilter::totalOn(const std::vector<Expense>& scope, const QDate& day) {
    double sum = 0;
    for (const Expense& e : scope)
        if (e.createdAt && e.createdAt->date() == day)
            sum += e.amount;
    return sum;
}

} // namespace veskora
