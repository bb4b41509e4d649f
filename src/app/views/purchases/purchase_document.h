#pragma once

#include "app_export.h"
#include "views/purchases/purchase_record.h"

#include <QByteArray>
#include <QString>

namespace veskora {

// The A4 document of a purchase order or receipt: store and title, number and date, supplier
// lines, the table of lines (its header repeated on every further page), totals and notes.
class VESKORA_APP_EXPORT PurchaseDocument {
public:
    // The store name printed is the record's, else `fallbackStore`. Throws std::runtime_error
    // when the PDF cannot be written.
    static QByteArray build(const PurchaseRecord& record, const QString& fallbackStore);
};

} // namespace veskora
