/*
 * Lays out a list of nodes on PDF pages and returns the file's bytes. add() and addTable() queue
 * items in print order; build() measures them all, derives the page height, then paints them from
 * top to bottom with the measured heights. Measuring must come first because roll paper is as long
 * as its content and the page size has to be set before painting starts. Positions are kept in
 * points, and the canvas carries the scale to device units.
 */
#include "pdf_document_builder.h"

#include <QBuffer>
#include <QDebug>
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <stdexcept>

namespace veskora {

namespace {

// Device units per inch: fine enough that glyph metrics are not hinted to whole device pixels.
constexpr int kResolution = 720;
// A point is 1/72 inch, so 720 units per inch make 10 device units per point.
constexpr double kScale = kResolution / 72.0;

const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

// QPdfWriter writes page sizes in whole points, which turns the 226.77 pt roll into 227 pt. The
// page box is rewritten in place with the exact width; padding keeps every byte offset of the
// file (and so its cross-reference table) valid.
void writeExactWidth(QByteArray& pdf, double width) {
    // For 226.77 the search text holds 227.000000 and the replacement 226.770000, which are
    // equally long. A shorter number is filled up with spaces; a longer one would shift the bytes
    // behind it and is not written.
    const double written = std::round(width);
    if (written == width)
        return;
    const QByteArray prefix = "/MediaBox [0 0 ";
    const QByteArray from = prefix + QByteArray::number(written, 'f', 6) + ' ';
    QByteArray to = prefix + QByteArray::number(width, 'f', 6) + ' ';
    if (to.size() > from.size())
        return;
    to.append(QByteArray(from.size() - to.size(), ' '));
    pdf.replace(from, to);
}

} // namespace

PdfDocumentBuilder::PdfDocumentBuilder(PdfPaper paper)
    : m_paper(paper), m_margins(paper.margin, paper.margin, paper.margin, paper.margin) {}

void PdfDocumentBuilder::add(PdfNode node) {
    // Null nodes are dropped here because build() dereferences each item's node without a test.
    if (node)
        m_items.push_back({std::move(node), nullptr});
}

// Splits the table so that a page can break between rows: a header and three rows become four
// items. Each row keeps a pointer to the header for repeating it; the header's own item has none.
void PdfDocumentBuilder::addTable(const PdfTable& table) {
    PdfNode header;
    if (!table.header.empty()) {
        PdfTable head = table;
        head.rows.clear();
        header = pdf::table(head);
        m_items.push_back({header, nullptr});
    }
    PdfTable body = table;
    body.header.clear();
    for (const auto& r : table.rows) {
        body.rows = {r};
        m_items.push_back({pdf::table(body), header});
    }
}

QString PdfDocumentBuilder::fontFamily() {
    // The static initialiser runs once, so the fonts are registered a single time per process. The
    // first family found gives the name.
    static const QString family = [] {
        QString name;
        for (const char* file : kFontFiles) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            if (id < 0) {
                qWarning().noquote() << "[PDF] could not load the document font" << file;
                continue;
            }
            if (name.isEmpty() && !QFontDatabase::applicationFontFamilies(id).isEmpty())
                name = QFontDatabase::applicationFontFamilies(id).first();
        }
        return name.isEmpty() ? QStringLiteral("DejaVu Sans") : name;
    }();
    return family;
}

QByteArray PdfDocumentBuilder::build() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setCreator(QStringLiteral("Veskora POS"));
    if (!m_title.isEmpty())
        writer.setTitle(m_title);

    // The painter is still null while measuring; the writer serves as the device for the metrics
    // until painting begins.
    PdfCanvas canvas{&writer, nullptr, kScale, fontFamily()};
    const double contentWidth = std::max(1.0, m_paper.width - m_margins.left() - m_margins.right());
    std::vector<double> heights;
    double total = 0;
    for (const Item& item : m_items) {
        heights.push_back(item.node->layout(canvas, contentWidth));
        total += heights.back();
    }
    double headerHeight = 0;
    for (const Item& item : m_items)
        if (item.header) {
            headerHeight = item.header->layout(canvas, contentWidth);
            break;
        }

    // Whole points, rounded up so that nothing of the content is cut off.
    const double pageHeight =
        m_paper.followsContent() ? std::ceil(m_margins.top() + total + m_margins.bottom()) : m_paper.height;
    // The width is rounded exactly as writeExactWidth rounds it, otherwise its search text would
    // not be found.
    writer.setPageSize(QPageSize(QSizeF(std::round(m_paper.width), pageHeight), QPageSize::Point, QString(),
                                 QPageSize::ExactMatch));
    // The writer's margins are zero because m_margins is already added to the positions below.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);

    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error("Could not start the PDF document");
    painter.setRenderHint(QPainter::Antialiasing);
    canvas.painter = &painter;

    const double bottom = pageHeight - m_margins.bottom();
    double y = m_margins.top();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        const bool pageHasContent = y > m_margins.top();
        // An item that does not fit moves to a new page unless it is the first on its page, so one
        // taller than a page is still painted and leaves no blank page before it.
        if (!m_paper.followsContent() && pageHasContent && y + heights[i] > bottom) {
            if (!writer.newPage()) {
                painter.end();
                throw std::runtime_error("Could not start a new PDF page");
            }
            y = m_margins.top();
            if (item.header) {
                item.header->paint(canvas, m_margins.left(), y, contentWidth);
                y += headerHeight;
            }
        }
        item.node->paint(canvas, m_margins.left(), y, contentWidth);
        y += heights[i];
    }
    if (!painter.end())
        throw std::runtime_error("Could not finish the PDF document");
    // The bytes are changed only after the painter has finished the file and the buffer is closed.
    buffer.close();
    writeExactWidth(bytes, m_paper.width);
    return bytes;
}

} // namespace veskora
