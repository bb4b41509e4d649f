#pragma once

#include "app_export.h"
#include "models/business_model.h"
#include "models/json_readers.h"

#include <QList>
#include <QString>
#include <optional>

namespace veskora {

// What the store settings form holds: filled first from the listing's record, then from the
// service's detail answer.
struct VESKORA_APP_EXPORT StoreForm {
    QString name;
    QString description;
    QString gstNumber; // empty when the store has none; the field then shows the hint
    QString gstType = QStringLiteral("excluded");
    QString siteColor = QStringLiteral("purple");
    int activeFlag = 1;
    std::optional<QString> logoUrl;

    // The GSTIN field's hint: an example of the form, never a value of its own.
    static QString gstHint() { return QStringLiteral("27AAAAA0000A1Z5"); }
    static StoreForm fromRecord(const BusinessModel& record);
    // The answer over what the record gave: a key missing from the answer keeps what the form has
    // from the record (the site colour keeps the form's value).
    static StoreForm fromAnswer(const JsonValue& answer, const BusinessModel& record, const StoreForm& before);
    bool operator==(const StoreForm&) const = default;
};

// One staff account of the detail answer's "users".
struct VESKORA_APP_EXPORT StoreStaffUser {
    qint64 id = 0;
    QString name = QStringLiteral("User");
    QString email;
    QString role = QStringLiteral("CASHIER"); // upper-cased

    // Entries that are not objects are skipped; a "users" that is not a list gives none.
    static QList<StoreStaffUser> listOf(const JsonValue& answer);
};

// The four figures of the detail page: the answer's, else the record's.
struct VESKORA_APP_EXPORT StoreFigures {
    double revenue = 0;
    qint64 orders = 0;
    qint64 products = 0;
    int staff = 0;

    static StoreFigures of(const std::optional<OrderedJson>& answer, const BusinessModel& record);
};

// True for the text "1" or "true", the number 1 and true.
VESKORA_APP_EXPORT bool storeActiveFlag(const JsonValue& value);

} // namespace veskora
