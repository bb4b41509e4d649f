/*
 * Lays out one purchase record as an A4 PDF and returns its bytes. The page is filled from top to
 * bottom in the order of the add calls, so moving a block in the code moves it on paper. Figures
 * are taken from the record as they stand and only formatted here; no total is worked out again.
 */
#include "purchase_document.h"

#include "config/fixed_colours.h"
#include "services/pdf_document_builder.h"

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor grey(FixedColours::a4DocumentKind);

// Two fixed decimals, a point and no thousands separators, whatever the locale: 1234.5 gives
// "1234.50".
QString two(double v) {
    return QString::number(v, 'f', 2);
}

} // namespace

QByteArray PurchaseDocument::build(const PurchaseRecord& r, const QString& fallbackStore) {
    PdfDocumentBuilder doc(PdfPaper::a4());
    doc.setMargins(28);
    doc.setTitle(r.number);

    // A store name that is absent and one that is present but empty both lead to the fallback.
    const QString store = r.storeName && !r.storeName->isEmpty() ? *r.storeName : fallbackStore;
    std::vector<PdfNode> left{
        pdf::text(store.toUpper(), {18, true}),
        pdf::text(r.isOrder ? u"PURCHASE ORDER"_s : u"PURCHASE RECEIPT"_s, {13, false, grey}),
    };
    std::vector<PdfNode> right{
        pdf::text(r.number, {14, true, Qt::black, Qt::AlignRight}),
        pdf::text(PurchaseRecord::documentDate(r.date), {10, false, Qt::black, Qt::AlignRight}),
    };
    doc.add(pdf::row({{pdf::column(std::move(left)), PdfWidth::parts(1)},
                      {pdf::column(std::move(right)), PdfWidth::parts(1)}}));
    doc.add(pdf::space(16));
    doc.add(pdf::divider({0.8, false, 3, 3, QColor(FixedColours::a4HeadRule)}));
    doc.add(pdf::space(8));

    std::vector<PdfNode> meta{
        pdf::text(u"Supplier: "_s + PurchaseRecord::supplierText(r.supplierName, u"General / Walk-in"_s), {11}),
        pdf::text(u"Created By: "_s + PurchaseRecord::createdByText(r.userName, r.userId), {11}),
    };
    // The two extra lines exclude each other: an order shows its status, a receipt shows its
    // linked order if it has one. A linked order held by a record with isOrder set is not printed.
    if (r.isOrder)
        meta.push_back(pdf::text(u"Status: "_s + r.status.toUpper(), {11}));
    else if (r.linkedPo)
        meta.push_back(pdf::text(u"Linked PO: "_s + *r.linkedPo, {11}));
    doc.add(pdf::column(std::move(meta), 2));
    doc.add(pdf::space(16));

    PdfTable table;
    // Widths, headers and the cells of each row are matched by position, so a new column has to be
    // added in all three places.
    table.columns = {PdfWidth::parts(0.6), PdfWidth::parts(5), PdfWidth::parts(1), PdfWidth::parts(1.6),
                     PdfWidth::parts(1.2), PdfWidth::parts(1.8)};
    const QStringList headers{u"#"_s, u"Product"_s, u"Qty"_s, u"Unit Cost"_s, u"Tax %"_s, u"Line Total"_s};
    for (int c = 0; c < headers.size(); ++c)
        table.header.push_back(pdf::text(headers.at(c), {10, true, Qt::black, c >= 2 ? Qt::AlignRight : Qt::AlignLeft}));
    int position = 0;
    for (const PurchaseLine& line : r.items) {
        ++position;
        // The first cell is the running number from 1, not an id. A tax rate of 18 prints as
        // "18.0%".
        table.rows.push_back({
            pdf::text(QString::number(position), {10}),
            pdf::text(line.productName, {10}),
            pdf::text(QString::number(line.quantity), {10, false, Qt::black, Qt::AlignRight}),
            pdf::text(two(line.unitCost), {10, false, Qt::black, Qt::AlignRight}),
            pdf::text(QString::number(line.taxRate, 'f', 1) + u"%"_s, {10, false, Qt::black, Qt::AlignRight}),
            pdf::text(two(line.lineTotal), {10, false, Qt::black, Qt::AlignRight}),
        });
    }
    doc.addTable(table);

    doc.add(pdf::space(16));
    // The minus sign is part of the label, so a discount of 50 prints as "-50.00" and none as
    // "-0.00".
    doc.add(pdf::column({
        pdf::text(u"Subtotal: "_s + two(r.subtotal), {10, false, Qt::black, Qt::AlignRight}),
        pdf::text(u"Tax: "_s + two(r.taxAmount), {10, false, Qt::black, Qt::AlignRight}),
        pdf::text(u"Discount: -"_s + two(r.discountAmount), {10, false, Qt::black, Qt::AlignRight}),
        pdf::space(4),
        pdf::text(u"Grand Total: "_s + two(r.totalAmount), {14, true, Qt::black, Qt::AlignRight}),
    }, 2));
    if (!r.notes.isEmpty()) {
        doc.add(pdf::space(16));
        doc.add(pdf::text(u"Notes: "_s + r.notes, {10, false, grey}));
    }
    return doc.build();
}

} // namespace veskora
