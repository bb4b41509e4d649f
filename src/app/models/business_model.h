#pragma once

#include "app_export.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace veskora {

class JsonValue;

// One shop (tenant) of the platform, with the totals the service adds to its list answers.
class VESKORA_APP_EXPORT BusinessModel {
public:
    // An answer without a readable id names the first store.
    qint64 id = 1;
    // False when the answer had no readable id: the id above is then only a stand-in, and no
    // change may be sent for it.
    bool hasReadableId = true;
    QString name = QStringLiteral("Store");
    std::optional<QString> description;
    std::optional<QString> gstNumber;
    std::optional<QString> gstType;
    std::optional<QString> siteColor;
    std::optional<QString> logoUrl;
    bool isActive = false;
    std::optional<QDateTime> createdAt;
    qint64 userCount = 0;
    qint64 productCount = 0;
    qint64 totalBills = 0;
    double totalRevenue = 0;

    static BusinessModel fromMap(const JsonValue& map);
};

} // namespace veskora
