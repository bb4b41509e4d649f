#pragma once

#include "app_export.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace veskora {

// The dates a period asks the service for: calendar dates in India, "yyyy-MM-dd", none for an
// open end.
struct ReportPeriodDates {
    std::optional<QString> start;
    std::optional<QString> end;
    bool operator==(const ReportPeriodDates&) const = default;
};

using ReportDateRange = std::pair<QDate, QDate>;

// The reports page's periods. Every date is a calendar day in the application's zone (India),
// whatever the machine's zone, so "Today" shortly after midnight in India is that Indian day.
class VESKORA_APP_EXPORT ReportPeriod {
public:
    ReportPeriod() = delete;

    static const QStringList& options(); // in the filter bar's order
    static QString defaultPeriod() { return QStringLiteral("Last 7 Days"); }
    static QString customRange() { return QStringLiteral("Custom Range"); }

    // The dates the period sends on the given Indian calendar day.
    static ReportPeriodDates datesFor(const QString& period, const QDate& today,
                                      const std::optional<ReportDateRange>& custom);
    // The line of the "ACTIVE FILTER PERIOD" panel.
    static QString labelFor(const QString& period, const QDate& today,
                            const std::optional<ReportDateRange>& custom);
    // The range the picker opens on when none was picked yet: the last seven days.
    static ReportDateRange initialPickerRange(const QDate& today);
};

} // namespace veskora
