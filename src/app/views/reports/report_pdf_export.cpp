/*
 * Turns a period's report data into the bytes of a printable A4 summary. ReportExportFigures::of
 * first flattens the report into plain numbers, and build then lays out a heading block, a divider
 * and a two-column table from those numbers, the shop name, the period and the time. Each amount
 * passes through value on its way into the table. Calls share no state, since build makes its own
 * document builder.
 */
#include "views/reports/report_pdf_export.h"

#include "config/fixed_colours.h"
#include "models/report_data.h"
#include "services/pdf_document_builder.h"
#include "services/pdf_element.h"
#include "utils/app_date_utils.h"

#include <cmath>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

ReportExportFigures ReportExportFigures::of(const ReportData& d) {
    const ReportSummary& s = d.summary;
    // The values are matched to the fields by position, so this order must follow the declaration
    // order in the struct. Nine of the ten fields are doubles: swapping two of them still compiles
    // and prints the figures under the wrong metric.
    return {s.totalOrders,   s.totalRevenue,      s.totalReturns,   d.netRevenue(),     s.totalExpenses,
            s.netProfit,     s.totalGstCollected, s.totalPurchases, s.pendingDuesTotal, s.cashDrawerBalance};
}

QString ReportPdfExport::value(double amount) {
    // NaN and infinity have no two-decimal form, so they print as a dash instead of "nan" or
    // "inf".
    if (!std::isfinite(amount))
        return u"-"_s;
    // QString::number ignores the locale, so the separator is a point everywhere. For example,
    // -0.004 formats as "-0.00" and is returned as "0.00", while -25.5 keeps its sign as "-25.50".
    const QString text = QString::number(amount, 'f', 2);
    // A tiny negative figure rounds to zero without a sign.
    return text == u"-0.00"_s ? u"0.00"_s : text;
}

QByteArray ReportPdfExport::build(const ReportExportFigures& f, const QString& storeName, const QString& period,
                                  const QDateTime& generated) {
    PdfDocumentBuilder doc(PdfPaper::a4());
    doc.setMargins(28);
    doc.setTitle(u"Financial & Operations Report"_s);
    doc.add(pdf::text(storeName.toUpper(), {.size = 18, .bold = true}));
    doc.add(pdf::space(4));
    doc.add(pdf::text(u"Financial & Operations Report ("_s + period + u')', {.size = 12, .color = QColor(FixedColours::a4ReportTitle)}));
    doc.add(pdf::text(u"Generated: "_s + AppDateUtils::format(generated, AppDateUtils::DateForm::DateTime),
                      {.size = 10, .color = QColor(FixedColours::a4ReportGenerated)}));
    doc.add(pdf::space(16));
    doc.add(pdf::divider());
    doc.add(pdf::space(12));

    const PdfTextStyle head{.size = 11, .bold = true, .align = Qt::AlignHCenter};
    const PdfTextStyle cell{.size = 11};
    PdfTable table;
    table.columns = {PdfWidth::parts(1), PdfWidth::parts(1)};
    table.header = {pdf::text(u"Metric"_s, head), pdf::text(u"Value"_s, head)};
    table.cellPadding = 5;
    table.borderWidth = 1;
    table.borderColor = Qt::black;
    table.headerFill = QColor();
    // The rows print in this order. The order count sits inside the first label because a row
    // carries a single amount, which would print a count of 12 as "12.00".
    const std::pair<QString, double> rows[] = {
        {u"Gross Revenue ("_s + QString::number(f.totalOrders) + u" orders)"_s, f.totalRevenue},
        {u"Total Returns"_s, f.totalReturns},
        {u"Net Revenue"_s, f.netRevenue},
        {u"Total Expenses"_s, f.totalExpenses},
        {u"Net Profit"_s, f.netProfit},
        {u"GST Collected"_s, f.gstCollected},
        {u"Confirmed Purchases (PO)"_s, f.totalPurchases},
        {u"Pending Credit Dues"_s, f.pendingDuesTotal},
        {u"Cash Counter Balance"_s, f.cashDrawerBalance},
    };
    for (const auto& [metric, amount] : rows)
        table.rows.push_back({pdf::text(metric, cell), pdf::text(value(amount), cell)});
    doc.addTable(table);
    return doc.build();
}

} // namespace veskora
