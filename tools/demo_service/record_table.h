#pragma once

#include "http_response.h"

#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace veskora::demo {

// One kind of record, kept as the JSON objects the service answers with, by id in creation
// order. Ids are never reused.
class RecordTable {
public:
    qint64 nextId() { return m_nextId++; }
    // Stores a row whose "id" came from nextId().
    OrderedJson& add(OrderedJson row);
    OrderedJson* find(qint64 id);
    const OrderedJson* find(qint64 id) const;
    void remove(qint64 id) { m_rows.erase(id); }
    qsizetype size() const { return qsizetype(m_rows.size()); }

    // Rows that pass the test, oldest first.
    std::vector<OrderedJson*> where(const std::function<bool(const OrderedJson&)>& test);
    std::vector<const OrderedJson*> where(const std::function<bool(const OrderedJson&)>& test) const;
    std::vector<OrderedJson*> ofBusiness(qint64 businessId);
    std::vector<const OrderedJson*> ofBusiness(qint64 businessId) const;

    std::map<qint64, OrderedJson>& rows() { return m_rows; }
    const std::map<qint64, OrderedJson>& rows() const { return m_rows; }

private:
    std::map<qint64, OrderedJson> m_rows;
    qint64 m_nextId = 1;
};

// Readers of stored rows, which the service itself wrote: a missing or null value gives the
// fallback.
qint64 wholeOf(const OrderedJson& row, const char* key, qint64 fallback = 0);
double realOf(const OrderedJson& row, const char* key, double fallback = 0);
QString textOf(const OrderedJson& row, const char* key, const QString& fallback = QString());
bool flagOf(const OrderedJson& row, const char* key);
// A text value for a row.
inline OrderedJson jsonText(const QString& text) {
    return text.toStdString();
}
OrderedJson jsonText(const std::optional<QString>& text); // null for none
// Money to two decimals, kept as a real.
double money(double amount);

} // namespace veskora::demo
