#pragma once

#include "app_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace veskora {

class ReportData;

// The figures the printed report summary shows.
struct ReportExportFigures {
    qint64 totalOrders = 0;
    double totalRevenue = 0;
    double totalReturns = 0;
    double netRevenue = 0;
    double totalExpenses = 0;
    double netProfit = 0;
    double gstCollected = 0;
    double totalPurchases = 0;
    double pendingDuesTotal = 0;
    double cashDrawerBalance = 0;

    static ReportExportFigures of(const ReportData& data);
};

// The one-page A4 "Financial & Operations Report" of a period.
class VESKORA_APP_EXPORT ReportPdfExport {
public:
    ReportPdfExport() = delete;

    // The document's bytes; `generated` is an app time (Indian wall clock). Throws
    // std::runtime_error when the PDF cannot be written.
    static QByteArray build(const ReportExportFigures& figures, const QString& storeName, const QString& period,
                            const QDateTime& generated);
    // A figure as the table writes it: two decimals, no symbol or grouping ("12500.00", "-25.50").
    static QString value(double amount);
};

} // namespace veskora
