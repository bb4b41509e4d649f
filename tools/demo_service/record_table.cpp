/*
 * Keeps JSON rows in a map by id and reads typed values out of them. Because nextId counts upwards
 * and the map is sorted, walking the rows gives them in creation order. find, where and add hand
 * out pointers or references into the map, and these stay valid while other rows are added or
 * removed, until their own row is removed. The free readers below do not throw on a wrong type as
 * JsonBody does; they return a fallback.
 */
#include "record_table.h"

#include <cmath>

namespace veskora::demo {

OrderedJson& RecordTable::add(OrderedJson row) {
    // The id is read before the row is moved from. It must be a number, as get throws otherwise,
    // and a row already stored under that id is replaced.
    const qint64 id = row["id"].get<qint64>();
    return m_rows[id] = std::move(row);
}

OrderedJson* RecordTable::find(qint64 id) {
    const auto it = m_rows.find(id);
    return it == m_rows.end() ? nullptr : &it->second;
}

const OrderedJson* RecordTable::find(qint64 id) const {
    const auto it = m_rows.find(id);
    return it == m_rows.end() ? nullptr : &it->second;
}

std::vector<OrderedJson*> RecordTable::where(const std::function<bool(const OrderedJson&)>& test) {
    std::vector<OrderedJson*> out;
    for (auto& [id, row] : m_rows)
        if (test(row))
            out.push_back(&row);
    return out;
}

std::vector<const OrderedJson*>
RecordTable::where(const std::function<bool(const OrderedJson&)>& test) const {
    std::vector<const OrderedJson*> out;
    for (const auto& [id, row] : m_rows)
        if (test(row))
            out.push_back(&row);
    return out;
}

// A row without a numeric business_id reads as 0, so asking for business 0 would return those rows
// too.
std::vector<OrderedJson*> RecordTable::ofBusiness(qint64 businessId) {
    return where([businessId](const OrderedJson& row) { return wholeOf(row, "business_id") == businessId; });
}

std::vector<const OrderedJson*> RecordTable::ofBusiness(qint64 businessId) const {
    return where([businessId](const OrderedJson& row) { return wholeOf(row, "business_id") == businessId; });
}

qint64 wholeOf(const OrderedJson& row, const char* key, qint64 fallback) {
    const auto it = row.find(key);
    if (it == row.end() || !it->is_number())
        return fallback;
    // Reals are cut towards zero, not rounded: 2.9 gives 2 and -2.9 gives -2.
    return it->is_number_integer() ? it->get<qint64>() : qint64(it->get<double>());
}

double realOf(const OrderedJson& row, const char* key, double fallback) {
    const auto it = row.find(key);
    // A number stored as text is not converted; "12" gives the fallback.
    return it == row.end() || !it->is_number() ? fallback : it->get<double>();
}

QString textOf(const OrderedJson& row, const char* key, const QString& fallback) {
    const auto it = row.find(key);
    return it == row.end() || !it->is_string() ? fallback : QString::fromStdString(it->get<std::string>());
}

bool flagOf(const OrderedJson& row, const char* key) {
    const auto it = row.find(key);
    if (it == row.end())
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    // Numbers other than 0 count as true; null and text count as false.
    return it->is_number() && it->get<double>() != 0;
}

OrderedJson jsonText(const std::optional<QString>& text) {
    // An empty text stays "" and only an absent one becomes null, so the two remain distinct in
    // the stored row.
    return text ? OrderedJson(text->toStdString()) : OrderedJson(nullptr);
}

double money(double amount) {
    // Halves round away from zero: 0.125 becomes 12.5, then 13, then 0.13, and -0.125 becomes
    // -0.13.
    return std::round(amount * 100.0) / 100.0;
}

} // namespace veskora::demo
