#pragma once

#include "app_export.h"

#include <QList>
#include <QPair>
#include <QString>

namespace veskora {

// The one encoder of query values. Letters, digits and "-", ".", "_", "~" stay; every other byte
// of the UTF-8 form becomes "%" and two upper-case hexadecimal digits; a blank becomes "+" or
// "%20", as the request needs. Ids are added from integers.
//
//   QueryString q;
//   q.add("business_id", businessId).add("limit", 40).addIfNotEmpty("search", text.trimmed());
//   QString path = u"/api/products"_s + q.toString(); // "/api/products?business_id=3&limit=40"
class VESKORA_APP_EXPORT QueryString {
public:
    enum class Blank { Plus, Percent20 };

    explicit QueryString(Blank blank = Blank::Plus) : m_blank(blank) {}

    QueryString& add(const QString& key, const QString& value);
    QueryString& add(const QString& key, qint64 value);
    QueryString& add(const QString& key, int value) { return add(key, qint64(value)); }
    // Adds nothing for an empty value.
    QueryString& addIfNotEmpty(const QString& key, const QString& value);

    bool isEmpty() const { return m_pairs.isEmpty(); }
    // "?k=v&k2=v2", or the empty text when nothing was added.
    QString toString() const;
    // "k=v&k2=v2" without the "?", to follow an address that already has a query ("&" + it).
    QString pairs() const;

    // One value (or key) encoded.
    static QString encode(const QString& value, Blank blank = Blank::Plus);

private:
    Blank m_blank;
    QList<QPair<QString, QString>> m_pairs;
};

} // namespace veskora
