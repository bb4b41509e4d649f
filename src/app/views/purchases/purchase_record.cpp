/*
 * Copies an order or a receipt into one flat record, so that its readers need not know which of
 * the two they show. Both of() overloads start from commonPart() and add the number, the date and
 * the fields of their own kind. The text helpers are static and take plain values, so they also
 * work without a record.
 */
#include "purchase_record.h"

#include "utils/app_date_utils.h"

#include <QLocale>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {
// What an order and a receipt both hold, under the same names.
template <class Document> PurchaseRecord commonPart(const Document& d) {
    // Compiles only while both models keep these field names. Absent notes become an empty string
    // here.
    PurchaseRecord r;
    r.supplierName = d.supplierName;
    r.userName = d.userName;
    r.userId = d.userId;
    r.subtotal = d.subtotal;
    r.taxAmount = d.taxAmount;
    r.discountAmount = d.discountAmount;
    r.totalAmount = d.totalAmount;
    r.notes = d.notes.value_or(QString());
    r.storeName = d.storeName;
    r.items = d.items;
    return r;
}
} // namespace

PurchaseRecord PurchaseRecord::of(const PurchaseOrder& o) {
    PurchaseRecord r = commonPart(o);
    r.isOrder = true;
    r.number = o.poNumber;
    r.date = o.orderDate;
    r.status = o.status;
    return r;
}

PurchaseRecord PurchaseRecord::of(const PurchaseReceipt& rc) {
    PurchaseRecord r = commonPart(rc);
    r.isOrder = false;
    r.number = rc.receiptNumber;
    r.date = rc.receiptDate;
    r.linkedPo = linkedNumber(rc.poNumber);
    return r;
}

QString PurchaseRecord::supplierText(const std::optional<QString>& name, const QString& none) {
    return name && !name->isEmpty() ? *name : none;
}

QString PurchaseRecord::createdByText(const std::optional<QString>& name, const std::optional<qint64>& id) {
    // An empty name counts as none: with id 12 the text is "User #12".
    if (name && !name->isEmpty())
        return *name;
    if (id)
        return u"User #"_s + QString::number(*id);
    return u"-"_s;
}

QString PurchaseRecord::listDate(const std::optional<QDateTime>& date) {
    // An invalid date is treated like an absent one.
    if (date && date->isValid())
        return AppDateUtils::format(*date, AppDateUtils::DateForm::Date);
    return AppDateUtils::format(AppDateUtils::nowAppTime(), AppDateUtils::DateForm::Date);
}

QString PurchaseRecord::documentDate(const std::optional<QDateTime>& date) {
    const QDateTime shown = date && date->isValid() ? *date : AppDateUtils::nowAppTime();
    return AppDateUtils::format(shown, AppDateUtils::DateForm::DateTime);
}

QString PurchaseRecord::itemsAndQuantity(qint64 items, qint64 quantity) {
    return u"%1 items (%2 qty)"_s.arg(items).arg(quantity);
}

std::optional<QString> PurchaseRecord::linkedNumber(const std::optional<QString>& poNumber) {
    // Trimming serves the blank test only; a number that passes is returned as stored.
    if (!poNumber || poNumber->trimmed().isEmpty())
        return std::nullopt;
    return poNumber;
}

} // namespace veskora
