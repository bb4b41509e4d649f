/*
 * Turns a shift record into report lines for the screen and for print, and lays the printed ones
 * out on an A4 page. Both lists are made of the same Line values through the small helpers below;
 * the dialog draws screenLines() while build() walks pdfLines(). Whether the shift is live decides
 * the titles and whether the closing, counted cash and difference rows appear. The figures are
 * formatted as the record holds them: totals and expected cash are not recalculated here, so a
 * mismatch between rows comes from the record.
 */
#include "z_report_document.h"

#include "services/pdf_document_builder.h"
#include "utils/app_date_utils.h"
#include "utils/money_formatter.h"

#include <cmath>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

using Line = ZReportDocument::Line;
using Kind = ZReportDocument::Line::Kind;
using Tone = ZReportDocument::Tone;

// A row may have an empty value; build() then prints its label as one text across the page instead
// of as two columns.
Line row(const QString& label, const QString& value, Tone tone = Tone::Normal, bool emphasised = false) {
    return {Kind::Row, label, value, tone, emphasised};
}
Line heading(const QString& text) {
    return {Kind::Heading, text, {}, Tone::Muted, false};
}
Line divider() {
    return {Kind::Divider, {}, {}, Tone::Normal, false};
}

// A record without a difference counts as 0, which differenceTone() shows as balanced.
double differenceOf(const CashierShift& s) {
    return s.cashDifference.value_or(0);
}


QString rupees(double amount) {
    return MoneyFormatter::plainTwoDecimals(amount);
}

} // namespace

// The currency symbol is taken out of the finished text, so "₹12.50" becomes "12.50" and a caller
// can put its own prefix before it.
QString ZReportDocument::figure(double amount) {
    // The rupee form without its sign: the same digits and rounding as the screen's amounts.
    QString text = MoneyFormatter::plainTwoDecimals(amount);
    return text.remove(MoneyFormatter::symbol);
}

// The limit is strict: 0.004 is still Success, 5 is Info and -25.5 is Danger. It absorbs the tiny
// remainders that sums of doubles leave behind.
ZReportDocument::Tone ZReportDocument::differenceTone(double d) {
    if (d == 0 || std::abs(d) < 0.01)
        return Tone::Success;
    return d > 0 ? Tone::Info : Tone::Danger;
}

QString ZReportDocument::closedAtText(const CashierShift& shift) {
    return shift.closedAt ? AppDateUtils::format(*shift.closedAt, AppDateUtils::DateForm::DateTime) : u"-"_s;
}

// The closing number is the shift's id and appears only once the shift is no longer open, as in
// "Day-End Z-Report (Closing #12)".
QString ZReportDocument::screenTitle(const CashierShift& shift) {
    return isLive(shift) ? u"Live Day-End Z-Report"_s
                         : u"Day-End Z-Report (Closing #"_s + QString::number(shift.id) + u")"_s;
}

// The order of the calls is the order on screen. Labels also feed the object names and line texts
// of the dialog, so rewording one reaches further than the display.
std::vector<Line> ZReportDocument::screenLines(const CashierShift& s) {
    const bool closed = !isLive(s);
    std::vector<Line> out;
    if (closed) {
        out.push_back(row(u"Closed At"_s, closedAtText(s)));
        out.push_back(row(u"Closed By"_s, s.closedByName.value_or(u"-"_s)));
        out.push_back(divider());
    }
    out.push_back(heading(u"SALES BREAKDOWN"_s));
    out.push_back(row(u"Cash Sales"_s, rupees(s.cashSales)));
    out.push_back(row(u"Card Sales"_s, rupees(s.cardSales)));
    out.push_back(row(u"UPI Sales"_s, rupees(s.upiSales)));
    out.push_back(row(u"Total Sales"_s, rupees(s.totalSales), Tone::Primary, true));
    out.push_back(divider());
    out.push_back(heading(u"DEDUCTIONS & MOVEMENTS"_s));
    out.push_back(row(u"Total Returns"_s, rupees(s.totalReturns)));
    out.push_back(row(u"Total Expenses"_s, rupees(s.totalExpenses)));
    // The signs of the two drawer rows are fixed text before the amount, so both totals are
    // expected as positive figures: 200 paid out shows as "-₹200.00".
    out.push_back(row(u"Drawer Cash In"_s, u"+"_s + rupees(s.totalCashIn), Tone::Success));
    out.push_back(row(u"Drawer Cash Out"_s, u"-"_s + rupees(s.totalCashOut), Tone::Danger));
    out.push_back(divider());
    out.push_back(heading(u"CASH RECONCILIATION"_s));
    out.push_back(row(u"Expected Cash"_s, rupees(s.expectedCash)));
    // A count and a difference belong to a closed shift. If the closed record holds no count, the
    // row still appears, with zero.
    if (closed) {
        out.push_back(row(u"Actual Counted Cash"_s, rupees(s.actualCash.value_or(0))));
        const double d = differenceOf(s);
        // Text and colour come from the same d, so they describe the same figure. This row uses
        // the formatter's own difference form instead of the plain amount of the other rows.
        out.push_back(row(u"Short / Over Difference"_s, MoneyFormatter::difference(d, 2), differenceTone(d), true));
    }
    return out;
}

QString ZReportDocument::pdfTitle(const CashierShift& shift) {
    return isLive(shift) ? u"LIVE DAY-END Z-REPORT"_s
                         : u"DAY-END Z-REPORT (CLOSING #"_s + QString::number(shift.id) + u")"_s;
}

// Follows the order of screenLines() with its own wording, so a row added there has to be added
// here as well. Tones are mostly left at their default because build() does not read them;
// emphasis in print is bold type.
std::vector<Line> ZReportDocument::pdfLines(const CashierShift& s) {
    const bool closed = !isLive(s);
    const auto inr = [](double v) { return u"INR "_s + figure(v); };
    std::vector<Line> out;
    // Status and closing details are joined into the label and the value stays empty, which makes
    // them full-width texts in build().
    out.push_back(row(u"Status: "_s + s.status.toUpper(), {}));
    if (closed)
        out.push_back(row(u"Closed: "_s + closedAtText(s) + u" ("_s + s.closedByName.value_or(u"-"_s) + u")"_s, {}));
    out.push_back(divider());
    out.push_back(heading(u"Sales Breakdown"_s));
    out.push_back(row(u"Cash Sales"_s, inr(s.cashSales)));
    out.push_back(row(u"Card Sales"_s, inr(s.cardSales)));
    out.push_back(row(u"UPI Sales"_s, inr(s.upiSales)));
    out.push_back(row(u"Total Sales"_s, inr(s.totalSales), Tone::Normal, true));
    out.push_back(divider());
    out.push_back(heading(u"Deductions & Drawer Movements"_s));
    out.push_back(row(u"Total Returns"_s, inr(s.totalReturns)));
    out.push_back(row(u"Total Expenses"_s, inr(s.totalExpenses)));
    out.push_back(row(u"Drawer Cash In"_s, u"+"_s + inr(s.totalCashIn)));
    out.push_back(row(u"Drawer Cash Out"_s, u"-"_s + inr(s.totalCashOut)));
    out.push_back(divider());
    out.push_back(heading(u"Cash Reconciliation"_s));
    out.push_back(row(u"Expected Cash"_s, inr(s.expectedCash), Tone::Normal, true));
    if (closed) {
        out.push_back(row(u"Actual Counted Cash"_s, inr(s.actualCash.value_or(0)), Tone::Normal, true));
        // The minus of a shortage comes from figure() and so follows the prefix: -25.5 prints as
        // "INR -25.50", whereas the cash out row puts its fixed sign first, as in "-INR 200.00".
        out.push_back(row(u"Short / Over Difference"_s, inr(differenceOf(s)), Tone::Normal, true));
    }
    return out;
}

// The title is used twice, once as the builder's title and once as the first text on the page,
// since pdfLines() does not contain it.
QByteArray ZReportDocument::build(const CashierShift& shift) {
    PdfDocumentBuilder builder(PdfPaper::a4());
    builder.setMargins(28);
    builder.setTitle(pdfTitle(shift));
    builder.add(pdf::text(pdfTitle(shift), {.size = 18, .bold = true}));
    builder.add(pdf::space(6));
    for (const Line& line : pdfLines(shift)) {
        switch (line.kind) {
        case Kind::Divider:
            builder.add(pdf::divider());
            break;
        case Kind::Heading:
            builder.add(pdf::text(line.label, {.size = 12, .bold = true}));
            break;
        case Kind::Row:
            if (line.value.isEmpty()) {
                builder.add(pdf::text(line.label, {.size = 10}));
            } else {
                // Both cells start from one style, so an emphasised row is bold on both sides;
                // only the alignment of the value differs.
                const PdfTextStyle left{.size = 10.5, .bold = line.emphasised};
                PdfTextStyle right = left;
                right.align = Qt::AlignRight;
                // The value column is as wide as its text and the label takes what is left, which
                // lines the amounts up at the right edge.
                builder.add(pdf::row({{pdf::text(line.label, left), PdfWidth::parts(1)},
                                      {pdf::text(line.value, right), PdfWidth::content()}},
                                     3, 3));
            }
            break;
        }
    }
    return builder.build();
}

} // namespace veskora
