/*
 * Lays out and paints rows of text, gaps and dashed rules in a single widget, stacked from top to
 * bottom. Adding a row appends it, drops the cached layout and tells the parent layout that the
 * size may have changed. Size queries and painting both go through placedFor(), which measures the
 * rows for one width and keeps the result until another width is asked for or a row is added. Text
 * widths are kept separately with their row, so a change of width does not measure them again.
 */
#include "receipt_rows.h"

#include "views/sale_dialogs/receipt_dashed_rule.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace veskora {

namespace {

// The paper's inner width in the receipt dialog, for a size asked before the first layout.
constexpr int kExpectedWidth = 402;

// Only the horizontal part of the alignment is passed on, since paintEvent() works out the
// vertical offset itself. Measuring and drawing both take their wrap flag from here, so the text
// breaks as it was measured.
int flagsOf(const ReceiptRows::Text& text, Qt::Alignment align) {
    return int(align & Qt::AlignHorizontal_Mask) | Qt::AlignTop | (text.wrap ? Qt::TextWordWrap : 0);
}

// Whether word wrap breaks the text only where it is too wide: no breaks or tabs of its own.
bool breaksOnlyByWidth(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}

// A negative value in kept means not measured yet. The kept width stays right only while the text
// and its font stay unchanged.
int advanceOf(const ReceiptRows::Text& text, int& kept) {
    if (kept < 0)
        kept = QFontMetrics(text.font).horizontalAdvance(text.text);
    return kept;
}

} // namespace

ReceiptRows::ReceiptRows(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ReceiptRows::addSpace(int height) {
    Row row;
    row.kind = Row::Kind::Space;
    row.height = height;
    _rows.push_back(std::move(row));
    // No width matches -1, so the next query lays out again. Without this, paintEvent() would
    // index a placement list shorter than the rows.
    _measuredWidth = -1;
    updateGeometry();
}

void ReceiptRows::addRule(QColor color) {
    Row row;
    row.kind = Row::Kind::Rule;
    row.height = 1;
    row.color = color;
    _rows.push_back(std::move(row));
    _measuredWidth = -1;
    updateGeometry();
}

// An empty reading is replaced by the row's non-empty texts joined with spaces: "Tea", "" and
// "40.00" become "Tea 40.00".
void ReceiptRows::addRow(QList<Cell> cells, int spacing, int padding, QString reading) {
    Row row;
    row.cells = std::move(cells);
    row.spacing = spacing;
    row.padding = padding;
    if (reading.isEmpty()) {
        QStringList parts;
        for (const Cell& c : row.cells)
            for (const Text& t : c.texts)
                if (!t.text.isEmpty())
                    parts << t.text;
        reading = parts.join(QLatin1Char(' '));
    }
    row.reading = std::move(reading);
    qsizetype texts = 0;
    for (const Cell& c : row.cells)
        texts += c.texts.size();
    // One slot per text, numbered straight through the cells. naturalWidth() and place() count in
    // the same order.
    row.advances.assign(size_t(texts), -1);
    _rows.push_back(std::move(row));
    _measuredWidth = -1;
    _readAloud();
    updateGeometry();
}

// The only cell stretches over the full width, so the alignment works against the whole widget.
void ReceiptRows::addLine(Text text, Qt::Alignment align) {
    Cell cell;
    cell.texts = {std::move(text)};
    cell.stretch = 1;
    cell.align = align;
    addRow({std::move(cell)});
}

// Unlike the accessible name, this keeps empty texts too.
QStringList ReceiptRows::texts() const {
    QStringList out;
    for (const Row& row : _rows)
        for (const Cell& c : row.cells)
            for (const Text& t : c.texts)
                out << t.text;
    return out;
}

void ReceiptRows::_readAloud() {
    QStringList lines;
    for (const Row& row : _rows)
        if (row.kind == Row::Kind::Cells && !row.reading.isEmpty())
            lines << row.reading;
    setAccessibleName(lines.join(QLatin1Char('\n')));
}

int ReceiptRows::textHeight(const Text& text, int width, int& advance) {
    const QFontMetrics fm(text.font);
    if (!text.wrap)
        return fm.height();
    // Most texts of a receipt fit on one line: known from their width alone, which is measured
    // once, where laying them out takes far longer and is done again for every width.
    if (breaksOnlyByWidth(text.text) && advanceOf(text, advance) < width)
        return fm.height();
    // The rectangle is at least 1 wide and very tall, so only the width limits the wrapping.
    const int needed =
        fm.boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), flagsOf(text, Qt::AlignLeft), text.text).height();
    if (text.lines <= 0)
        return needed;
    // With a line spacing of 16 and a limit of 2 lines, a text needing 48 gets 34, and drawing
    // clips the rest.
    return std::min(needed, fm.lineSpacing() * text.lines + 2);
}

// The widest text of the cell, unwrapped, or 0 for a cell without texts. The texts of earlier
// cells are counted first to find this cell's slots in advances.
int ReceiptRows::naturalWidth(const Row& row, qsizetype cell) {
    size_t first = 0;
    for (qsizetype i = 0; i < cell; ++i)
        first += size_t(row.cells[i].texts.size());
    int widest = 0;
    const Cell& c = row.cells[cell];
    for (qsizetype t = 0; t < c.texts.size(); ++t)
        widest = std::max(widest, advanceOf(c.texts[t], row.advances[first + size_t(t)]));
    return widest;
}

// Cells without stretch take their natural width and the others share what remains. The top is
// left for placedFor() to fill in.
ReceiptRows::Placed ReceiptRows::place(const Row& row, int width) const {
    Placed out;
    if (row.kind != Row::Kind::Cells) {
        out.height = row.height;
        return out;
    }
    const qsizetype n = row.cells.size();
    out.x.resize(size_t(n));
    out.width.resize(size_t(n));
    out.cellHeight.resize(size_t(n));
    int fixed = 0, stretch = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (row.cells[i].stretch > 0)
            stretch += row.cells[i].stretch;
        else
            fixed += naturalWidth(row, i);
    }
    // When the fixed cells alone are too wide, stretching cells get 0 and the row runs past the
    // right edge.
    const int shared = std::max(0, width - fixed - row.spacing * std::max<int>(0, int(n) - 1));
    // The shares are rounded from their running sums, so they add up to the width exactly.
    int x = 0, stretchSoFar = 0, sharedSoFar = 0;
    size_t text = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const Cell& c = row.cells[i];
        int w = 0;
        if (c.stretch > 0) {
            stretchSoFar += c.stretch;
            // With 100 to share among three cells of stretch 1, the running ends are 33, 66 and
            // 100, giving widths 33, 33 and 34.
            const int upTo = int(qint64(shared) * stretchSoFar / stretch);
            w = upTo - sharedSoFar;
            sharedSoFar = upTo;
        } else {
            w = naturalWidth(row, i);
        }
        out.x[size_t(i)] = x;
        out.width[size_t(i)] = w;
        x += w + row.spacing;
        int height = c.gap * std::max<int>(0, int(c.texts.size()) - 1);
        for (const Text& t : c.texts) {
            // Heights go into one flat list across all cells, which paintEvent() reads back in the
            // same order.
            out.textHeight.push_back(textHeight(t, w, row.advances[text++]));
            height += out.textHeight.back();
        }
        out.cellHeight[size_t(i)] = height;
        out.height = std::max(out.height, height);
    }
    out.height += 2 * row.padding;
    return out;
}

// The reference points into the cache, so its contents change with the next call for another
// width.
const std::vector<ReceiptRows::Placed>& ReceiptRows::placedFor(int width) const {
    if (width != _measuredWidth) {
        _placed.clear();
        _placed.reserve(_rows.size());
        _measuredHeight = 0;
        for (const Row& row : _rows) {
            _placed.push_back(place(row, width));
            _placed.back().top = _measuredHeight;
            _measuredHeight += _placed.back().height;
        }
        _measuredWidth = width;
    }
    return _placed;
}

int ReceiptRows::heightForWidth(int width) const {
    placedFor(width);
    return _measuredHeight;
}

QSize ReceiptRows::sizeHint() const {
    // Until the widget has been given a size, width() is only a default, so the expected width is
    // used instead.
    const int width = testAttribute(Qt::WA_Resized) && this->width() > 0 ? this->width() : kExpectedWidth;
    return QSize(kExpectedWidth, heightForWidth(width));
}

QSize ReceiptRows::minimumSizeHint() const {
    // The zero width lets a layout make the widget narrower than its hint.
    return QSize(0, heightForWidth(width() > 0 ? width() : kExpectedWidth));
}

void ReceiptRows::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

void ReceiptRows::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const int w = width();
    const std::vector<Placed>& placed = placedFor(w);
    // Only the rows in the part shown: a long receipt scrolls, and most of it is out of sight.
    const QRect shown = event->rect();
    for (size_t r = 0; r < _rows.size(); ++r) {
        const Row& row = _rows[r];
        const Placed& at = placed[r];
        const int y = at.top;
        // Rows are stored from top to bottom, so the first one below the shown part ends the loop.
        if (y > shown.bottom())
            break;
        if (y + at.height <= shown.top())
            continue;
        if (row.kind == Row::Kind::Rule)
            ReceiptDashedRule::paint(p, QRectF(0, y, w, 1), row.color);
        if (row.kind != Row::Kind::Cells)
            continue;
        // The height between the paddings, in which shorter cells are aligned: a 16 high cell
        // centred in 40 moves down by 12, and without a vertical flag it stays at the top.
        const int inner = at.height - 2 * row.padding;
        size_t text = 0;
        for (size_t i = 0; i < at.x.size(); ++i) {
            const Cell& c = row.cells[qsizetype(i)];
            int ty = y + row.padding;
            if (c.align & Qt::AlignVCenter)
                ty += (inner - at.cellHeight[i]) / 2;
            else if (c.align & Qt::AlignBottom)
                ty += inner - at.cellHeight[i];
            for (const Text& t : c.texts) {
                const int th = at.textHeight[text++];
                p.setFont(t.font);
                p.setPen(t.color);
                p.drawText(QRect(at.x[i], ty, at.width[i], th), flagsOf(t, c.align), t.text);
                ty += th + c.gap;
            }
        }
    }
}

} // namespace veskora
