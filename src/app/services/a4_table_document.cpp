#include "a4_table_document.h"

#include "services/pdf_document_builder.h"

#include <numeric>

namespace veskora {

namespace {

const QColor grey(0x616161);

QColor toneColor(CellTone tone) {
    switch (tone) {
    case CellTone::Muted:
        return grey;
    case CellTone::Success:
        return QColor(0x15803D);
    case CellTone::Warning:
        return QColor(0xB45309);
    case CellTone::Danger:
        return QColor(0xB91C1C);
    case CellTone::Normal:
    case CellTone::Amount:
    case CellTone::Info:
    case CellTone::Accent:
    case CellTone::Primary:
        break;
    }
    return Qt::black;
}

Qt::Alignment horizontal(Qt::Alignment a) {
    return a & Qt::AlignHorizontal_Mask ? a & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
}

} // namespace

QByteArray A4TableDocument::build(const RecordColumns& source, const Heading& heading) {
    std::vector<int> all(size_t(source.recordCount()));
    std::iota(all.begin(), all.end(), 0);
    return build(source, all, heading);
}

QByteArray A4TableDocument::build(const RecordColumns& source, const std::vector<int>& records,
                                  const Heading& heading) {
    PdfDocumentBuilder doc(PdfPaper::a4());
    doc.setMargins(36);
    doc.setTitle(heading.title);

    std::vector<PdfNode> block;
    block.push_back(pdf::text(heading.title, {16, true}));
    if (!heading.subtitle.isEmpty()) {
        block.push_back(pdf::space(2));
        block.push_back(pdf::text(heading.subtitle, {10, false, grey}));
    }
    if (!heading.dateLine.isEmpty()) {
        block.push_back(pdf::space(2));
        block.push_back(pdf::text(heading.dateLine, {9, false, grey}));
    }
    block.push_back(pdf::space(10));
    doc.add(pdf::column(std::move(block)));

    std::vector<int> columns;
    for (int c = 0; c < source.columnCount(); ++c)
        if (source.exported(c))
            columns.push_back(c);

    PdfTable table;
    table.cellPadding = 4;
    table.borderColor = QColor(0xBDBDBD);
    table.headerFill = QColor(0xF1F5F9);
    for (int c : columns) {
        // Screen widths are in pixels; on paper a fixed column becomes parts of the line instead,
        // so that any number of columns fits the page.
        const double parts = source.stretch(c) > 0 ? source.stretch(c) * 2.0
                             : source.width(c) > 0 ? source.width(c) / 60.0
                                                   : 2.0;
        table.columns.push_back(PdfWidth::parts(parts));
        table.header.push_back(pdf::text(source.header(c), {8.5, true, Qt::black, horizontal(source.alignment(c))}));
    }
    for (int r : records) {
        std::vector<PdfNode> cells;
        for (int c : columns) {
            const bool amount = source.kind(c) == CellKind::Amount;
            cells.push_back(pdf::text(source.text(r, c), {8.5, amount || source.kind(c) == CellKind::Badge,
                                                          toneColor(source.tone(r, c)),
                                                          horizontal(source.alignment(c))}));
        }
        table.rows.push_back(std::move(cells));
    }
    if (!columns.empty())
        doc.addTable(table);
    return doc.build();
}

} // namespace veskora
