/*
 * Lays out a bill as a narrow PDF receipt and holds the rules that decide which texts and rows
 * appear on it. build() adds nodes to one PdfDocumentBuilder from top to bottom, so the order of
 * its calls is the order on paper: shop heading, bill details, item table, totals, closing lines.
 * The small helpers in the unnamed namespace make the rows and dividers, while the ReceiptDocument
 * methods choose between the bill's own values and the settings'. Amounts are taken from the bill
 * as stored; only the struck-out price of a discounted line is worked out here.
 */
#include "receipt_document.h"

#include "models/bill.h"
#include "models/store_settings.h"
#include "services/pdf_document_builder.h"
#include "utils/money_rounding.h"

#include <QLocale>
#include <cmath>

namespace veskora {

namespace {

// Plain RGB values: QColor ignores the alpha byte of such a number and makes the colour opaque.
const QColor kGrey(0x616161);
const QColor kDarkGrey(0x424242);
const QColor kRed(0xF44336);

PdfTextStyle style(double size, bool bold = false, QColor color = Qt::black,
                   Qt::Alignment align = Qt::AlignLeft, bool strike = false) {
    return PdfTextStyle{size, bold, color, align, strike};
}

PdfNode centred(const QString& text, double size, bool bold = false, QColor color = Qt::black) {
    return pdf::text(text, style(size, bold, color, Qt::AlignHCenter));
}

// Rounds through ReceiptDocument::fixed, so item amounts (0 decimals) and totals (2 decimals)
// follow the same rule.
QString rupees(double amount, int decimals) {
    return QStringLiteral("Rs ") + ReceiptDocument::fixed(amount, decimals);
}

// A label on the left, its value on the right.
PdfNode labelRow(const QString& label, const QString& value, double pad) {
    // The label takes the width of its text and the value gets the rest, right-aligned, so values
    // line up at the right edge whatever the label's length.
    return pdf::row({{pdf::text(label, style(8.5, false, kGrey)), PdfWidth::content()},
                     {pdf::text(value, style(8.5, true, Qt::black, Qt::AlignRight)), PdfWidth::parts(1)}},
                    pad, pad);
}

// Shares of the row's width for item, quantity, rate and total. They add up to 13, so a row 130
// units wide splits into 50, 20, 30 and 30.
const std::vector<PdfWidth> kItemColumns = {PdfWidth::parts(5), PdfWidth::parts(2), PdfWidth::parts(3),
                                            PdfWidth::parts(3)};

// Pairs cells with kItemColumns by position, for the heading and the item lines alike, which keeps
// them aligned. Pass at most four cells: the index into the widths is not checked.
PdfNode itemRow(std::vector<PdfNode> cells, double pad) {
    std::vector<PdfCell> row;
    for (size_t i = 0; i < cells.size(); ++i)
        row.push_back({cells[i], kItemColumns[i]});
    return pdf::row(std::move(row), pad, pad);
}

void addDashedBreak(PdfDocumentBuilder& doc, double above, double below) {
    doc.add(pdf::space(above));
    doc.add(pdf::dashedDivider(1));
    doc.add(pdf::space(below));
}

void addSolid(PdfDocumentBuilder& doc, double thickness) {
    PdfDividerStyle s;
    s.thickness = thickness;
    doc.add(pdf::divider(s));
}

// A discounted line grows to two rows in its outer cells: the discount note goes under the name,
// and the undiscounted price is struck out above the total. With quantity 2, rate 50 and total 90,
// it shows 100 struck out over 90. Otherwise both columns hold a single text.
PdfNode itemLine(const BillItem& item) {
    const bool discounted = ReceiptDocument::isDiscounted(item);
    std::vector<PdfNode> name{pdf::text(item.productName, style(8.5))};
    std::vector<PdfNode> total;
    if (discounted) {
        // A percentage prints the rate that was entered; any other discount type prints the amount
        // in whole rupees.
        const QString note =
            item.discountType == QLatin1String("percentage")
                ? QStringLiteral("Disc: -") + ReceiptDocument::percentText(item.discountValue) +
                      QStringLiteral("%")
                : QStringLiteral("Disc: -Rs ") + ReceiptDocument::fixed(item.discountAmount, 0);
        name.push_back(pdf::text(note, style(7.5, false, kGrey)));
        total.push_back(pdf::text(rupees(item.quantity * item.priceUsed, 0),
                                  style(7.5, false, kGrey, Qt::AlignRight, true)));
    }
    total.push_back(pdf::text(rupees(item.totalPrice, 0), style(8.5, true, Qt::black, Qt::AlignRight)));
    return itemRow({pdf::column(std::move(name)),
                    pdf::text(QString::number(item.quantity), style(8.5, false, Qt::black, Qt::AlignHCenter)),
                    pdf::text(rupees(item.priceUsed, 0), style(8.5, false, Qt::black, Qt::AlignRight)),
                    pdf::column(std::move(total))},
                   2);
}

} // namespace

QString ReceiptDocument::fixed(double value, int decimals) {
    // Rounding comes first, so the digits follow MoneyRounding and QString::number only writes
    // them out: 2.5 with 0 decimals gives "3".
    return QString::number(MoneyRounding::round(value, decimals), 'f', decimals);
}

StoreSettings ReceiptDocument::receiptSettings(const StoreSettings& settings, bool settingsLoaded) {
    // Works on a copy, so the caller's settings keep their number. An empty number makes build()
    // skip the GSTIN line unless the bill carries its own. build() does not call this; the caller
    // passes the result in.
    StoreSettings s = settings;
    if (!settingsLoaded)
        s.gstNumber.clear();
    return s;
}

bool ReceiptDocument::isDue(const Bill& bill) {
    return !bill.isPaid && !bill.isCancelled;
}

QString ReceiptDocument::storeName(const Bill& bill, const StoreSettings& settings) {
    // Trimming serves only the blank test; the chosen name is printed with its spaces kept.
    const bool own = bill.storeName && !bill.storeName->trimmed().isEmpty();
    return (own ? *bill.storeName : settings.storeName).toUpper();
}

QString ReceiptDocument::tagline(const Bill& bill, const StoreSettings& settings) {
    // value_or falls back only when the bill has no value at all. An empty text on the bill wins
    // over the settings, and build() then leaves the line out.
    return bill.storeDescription.value_or(settings.storeDescription);
}

QString ReceiptDocument::gstNumber(const Bill& bill, const StoreSettings& settings) {
    return bill.gstNumber.value_or(settings.gstNumber);
}

QString ReceiptDocument::gstType(const Bill& bill, const StoreSettings& settings) {
    // Unlike the tagline and GST number, a blank mode counts as missing here, since the mode is
    // printed inside the "GST (...)" label.
    return bill.gstType.trimmed().isEmpty() ? settings.gstType : bill.gstType;
}

bool ReceiptDocument::showsCustomerName(const Bill& bill) {
    // Matches "walk-in" anywhere and in any case, so "Walk-In Customer" is hidden too.
    return bill.customerName && !bill.customerName->trimmed().isEmpty() &&
           !bill.customerName->toLower().contains(QLatin1String("walk-in"));
}

bool ReceiptDocument::showsCustomerPhone(const Bill& bill) {
    return bill.customerPhone && !bill.customerPhone->trimmed().isEmpty() &&
           *bill.customerPhone != QLatin1String("0000000000");
}

bool ReceiptDocument::isDiscounted(const BillItem& item) {
    return item.discountAmount > 0 || item.quantity * item.priceUsed > item.totalPrice;
}

QString ReceiptDocument::percentText(double value) {
    // Whole rates lose their decimals, others keep one: 12.25 prints as "12.3".
    return value == std::floor(value) ? fixed(value, 0) : fixed(value, 1);
}

QString ReceiptDocument::formatDate(const QDateTime& moment) {
    // A fixed English locale keeps month names and AM/PM the same whatever the system language.
    // The moment is printed in the time zone it carries, without conversion.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(moment, QStringLiteral("dd MMM yyyy, hh:mm AP"));
}

QByteArray ReceiptDocument::build(const Bill& bill, const StoreSettings& settings) {
    PdfDocumentBuilder doc(PdfPaper::roll80());
    doc.setMargins(12);
    doc.setTitle(QStringLiteral("Receipt ") + bill.billNumber);

    doc.add(centred(storeName(bill, settings), 16, true));
    if (const QString line = tagline(bill, settings); !line.isEmpty()) {
        doc.add(pdf::space(2));
        doc.add(centred(line, 9, false, kGrey));
    }
    if (const QString number = gstNumber(bill, settings); !number.isEmpty()) {
        doc.add(pdf::space(2));
        doc.add(centred(QStringLiteral("GSTIN: ") + number, 9, false, kDarkGrey));
    }
    addDashedBreak(doc, 6, 4);
    doc.add(bill.isCancelled ? centred(QStringLiteral("★ CANCELLED INVOICE ★"), 11, true, kRed)
                             : centred(QStringLiteral("TAX INVOICE"), 11, true));
    doc.add(pdf::space(6));

    doc.add(labelRow(QStringLiteral("Bill No:"), bill.billNumber, 1.5));
    doc.add(labelRow(QStringLiteral("Date:"), formatDate(bill.createdAt), 1.5));
    if (showsCustomerName(bill))
        doc.add(labelRow(QStringLiteral("Customer:"), *bill.customerName, 1.5));
    if (showsCustomerPhone(bill))
        doc.add(labelRow(QStringLiteral("Phone:"), *bill.customerPhone, 1.5));
    doc.add(labelRow(QStringLiteral("Cashier:"), bill.userName.value_or(QStringLiteral("Store Admin")), 1.5));
    QString payment = bill.paymentSummary();
    // The summary may hold the rupee sign; it is replaced so that this row writes the currency as
    // the other amounts do.
    payment.replace(QStringLiteral("₹"), QStringLiteral("Rs "));
    doc.add(labelRow(QStringLiteral("Payment:"), payment, 1.5));
    // The method alone would read as paid.
    if (isDue(bill))
        doc.add(labelRow(QStringLiteral("Status:"), QStringLiteral("UNPAID - PAYMENT DUE"), 1.5));
    addDashedBreak(doc, 6, 4);

    const PdfTextStyle head = style(8.5, true);
    doc.add(itemRow({pdf::text(QStringLiteral("ITEM"), head),
                     pdf::text(QStringLiteral("QTY"), style(8.5, true, Qt::black, Qt::AlignHCenter)),
                     pdf::text(QStringLiteral("RATE"), style(8.5, true, Qt::black, Qt::AlignRight)),
                     pdf::text(QStringLiteral("TOTAL"), style(8.5, true, Qt::black, Qt::AlignRight))},
                    0));
    doc.add(pdf::space(3));
    addSolid(doc, 0.5);
    // Cancelled items are left out of the table. The totals below are the bill's stored figures,
    // not sums of the rows printed here.
    for (const BillItem& item : bill.items)
        if (!item.isCancelled)
            doc.add(itemLine(item));
    addDashedBreak(doc, 6, 4);

    doc.add(labelRow(QStringLiteral("Subtotal:"), rupees(bill.subtotal, 2), 1));
    if (bill.discountAmount > 0)
        doc.add(
            labelRow(QStringLiteral("Discount:"), QStringLiteral("- ") + rupees(bill.discountAmount, 2), 1));
    doc.add(labelRow(QStringLiteral("GST (") + gstType(bill, settings) + QStringLiteral("):"),
                     rupees(bill.gstAmount, 2), 1));
    doc.add(pdf::space(4));
    addSolid(doc, 1);
    doc.add(pdf::space(4));
    doc.add(pdf::row({{pdf::text(QStringLiteral("GRAND TOTAL:"), style(11, true)), PdfWidth::content()},
                      {pdf::text(rupees(bill.totalAmount, 2), style(12, true, Qt::black, Qt::AlignRight)),
                       PdfWidth::parts(1)}}));
    // Repeats the grand total in red. A cancelled bill is never due, so it gets neither this row
    // nor the status row.
    if (isDue(bill)) {
        doc.add(pdf::space(4));
        doc.add(pdf::row({{pdf::text(QStringLiteral("AMOUNT DUE:"), style(11, true, kRed)), PdfWidth::content()},
                          {pdf::text(rupees(bill.totalAmount, 2), style(12, true, kRed, Qt::AlignRight)),
                           PdfWidth::parts(1)}}));
    }
    addDashedBreak(doc, 10, 6);
    doc.add(centred(QStringLiteral("*** THANK YOU FOR YOUR PURCHASE! ***"), 8.5, true));
    doc.add(pdf::space(2));
    doc.add(centred(QStringLiteral("Please visit us again"), 8, false, kGrey));
    return doc.build();
}

} // namespace veskora
