/*
 * Measures and paints the blocks of a PDF page: text, gaps, rules, columns, rows, padding and
 * tables. The functions in the pdf namespace wrap them in shared nodes, which containers nest.
 * Work runs in two passes: layout goes down the tree with a width and returns heights in points,
 * then paint goes down again with positions. Columns, rows and tables index the sizes kept by
 * layout without a check, so layout must come first, with the same width. Points become device
 * units only where Qt is called.
 */
#include "pdf_element.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace veskora {

namespace {

// Widths of the shares: fixed ones as given, the rest split by their parts of what is left.
std::vector<double> shareOut(const std::vector<PdfWidth>& shares, double width) {
    // With a width of 200 and shares points(50), parts(1) and parts(2), 150 is left and the
    // results are 50, 50 and 100.
    double fixed = 0, parts = 0;
    for (const PdfWidth& s : shares) {
        fixed += s.fixed;
        parts += s.flex;
    }
    // Fixed shares wider than the whole leave 0 to split; they are not shrunk, so the total can
    // exceed the width.
    const double left = std::max(0.0, width - fixed);
    std::vector<double> out;
    out.reserve(shares.size());
    for (const PdfWidth& s : shares)
        out.push_back(s.fixed + (parts > 0 ? left * s.flex / parts : 0));
    return out;
}

// Text that wraps at the given width. The measured height is kept for the rectangle in paint, so a
// node placed twice holds only its latest measurement.
class TextElement : public PdfElement {
public:
    TextElement(QString text, PdfTextStyle style) : m_text(std::move(text)), m_style(std::move(style)) {}

    double layout(const PdfCanvas& canvas, double width) override {
        const QFontMetricsF fm(font(canvas), canvas.device);
        // An empty text still takes the height of one line.
        if (m_text.isEmpty())
            return fm.height() / canvas.scale;
        // Font metrics count in device units, so the width is scaled up and the result scaled down
        // again. The 1e9 height sets no practical limit, leaving the width alone to decide the
        // wrapping.
        const QRectF r = fm.boundingRect(QRectF(0, 0, width * canvas.scale, 1e9), flags(), m_text);
        m_height = std::max(r.height(), fm.height()) / canvas.scale;
        return m_height;
    }

    double naturalWidth(const PdfCanvas& canvas) const override {
        const QFontMetricsF fm(font(canvas), canvas.device);
        double widest = 0;
        for (const QString& part : m_text.split(QLatin1Char('\n')))
            widest = std::max(widest, fm.horizontalAdvance(part));
        return widest / canvas.scale;
    }

    void paint(const PdfCanvas& canvas, double x, double y, double width) const override {
        if (m_text.isEmpty())
            return;
        const double s = canvas.scale;
        canvas.painter->setFont(font(canvas));
        canvas.painter->setPen(m_style.color);
        canvas.painter->drawText(QRectF(x * s, y * s, width * s, m_height * s), flags(), m_text);
    }

private:
    QFont font(const PdfCanvas& canvas) const {
        QFont f(canvas.fontFamily);
        // Qt resolves a point size against the device's resolution, so canvas.scale has to be that
        // device's units per point for text and boxes to match.
        f.setPointSizeF(m_style.size);
        f.setBold(m_style.bold);
        f.setStrikeOut(m_style.strikeThrough);
        f.setKerning(false); // keeps the extracted text free of split words
        // No ligatures either: "fi" drawn as one glyph is read back, searched and copied as "ﬁ".
        f.setStyleStrategy(QFont::PreferNoShaping);
        return f;
    }
    // Shared by layout and paint, since different flags could wrap the text differently from what
    // was measured.
    int flags() const { return int(m_style.align | Qt::AlignTop) | Qt::TextWordWrap; }

    QString m_text;
    PdfTextStyle m_style;
    double m_height = 0;
};

class SpaceElement : public PdfElement {
public:
    explicit SpaceElement(double h) : m_height(h) {}
    double layout(const PdfCanvas&, double) override { return m_height; }
    void paint(const PdfCanvas&, double, double, double) const override {}

private:
    double m_height;
};

// A rule centred in a band: with a height of 9 and a thickness of 1, the rule starts 4 below the
// top.
class DividerElement : public PdfElement {
public:
    explicit DividerElement(PdfDividerStyle style) : m_style(std::move(style)) {}
    double layout(const PdfCanvas&, double) override { return band(); }

    void paint(const PdfCanvas& canvas, double x, double y, double width) const override {
        const double s = canvas.scale;
        const double t = m_style.thickness;
        const double top = y + (band() - t) / 2;
        if (!m_style.dashed) {
            canvas.painter->fillRect(QRectF(x * s, top * s, width * s, t * s), m_style.color);
            return;
        }
        // The lower bound keeps the loop advancing when dash and gap are both 0.
        const double step = std::max(0.1, m_style.dash + m_style.gap);
        for (double at = 0; at < width; at += step) {
            // The last dash is cut at the right edge: a width of 8 with dash 3 and gap 3 gives a
            // dash of 3 at 0 and one of 2 at 6.
            const double len = std::min(m_style.dash, width - at);
            canvas.painter->fillRect(QRectF((x + at) * s, top * s, len * s, t * s), m_style.color);
        }
    }

private:
    double band() const { return std::max(m_style.height, m_style.thickness); }
    PdfDividerStyle m_style;
};

// Stacks children downwards, each at the full width. A null child has no height but still counts
// for spacing: heights 10, null and 20 with spacing 4 give 38, with the third child starting at
// 18.
class ColumnElement : public PdfElement {
public:
    ColumnElement(std::vector<PdfNode> children, double spacing)
        : m_children(std::move(children)), m_spacing(spacing) {}

    double layout(const PdfCanvas& canvas, double width) override {
        m_heights.clear();
        double total = 0;
        for (const PdfNode& c : m_children) {
            m_heights.push_back(c ? c->layout(canvas, width) : 0);
            total += m_heights.back();
        }
        if (m_children.size() > 1)
            total += m_spacing * double(m_children.size() - 1);
        return total;
    }

    void paint(const PdfCanvas& canvas, double x, double y, double width) const override {
        for (size_t i = 0; i < m_children.size(); ++i) {
            if (m_children[i])
                m_children[i]->paint(canvas, x, y, width);
            y += m_heights[i] + m_spacing;
        }
    }

private:
    std::vector<PdfNode> m_children;
    double m_spacing;
    std::vector<double> m_heights;
};

// Places cells side by side with their tops level; the tallest one sets the height. Widths are
// settled in layout, and paint uses those and ignores its own width.
class RowElement : public PdfElement {
public:
    RowElement(std::vector<PdfCell> cells, double padTop, double padBottom)
        : m_cells(std::move(cells)), m_padTop(padTop), m_padBottom(padBottom) {}

    double layout(const PdfCanvas& canvas, double width) override {
        std::vector<PdfWidth> shares;
        for (const PdfCell& c : m_cells) {
            PdfWidth share = c.width;
            if (share.fit) // a little slack so that measuring and painting never disagree on a wrap
                share =
                    PdfWidth::points(std::min(width, c.content ? c.content->naturalWidth(canvas) + 0.5 : 0));
            shares.push_back(share);
        }
        // Fitted shares are fixed widths by now: in 200 points, a text 40 wide takes 40.5 and a
        // single parts(1) neighbour gets 159.5.
        m_widths = shareOut(shares, width);
        double tallest = 0;
        for (size_t i = 0; i < m_cells.size(); ++i)
            if (m_cells[i].content)
                tallest = std::max(tallest, m_cells[i].content->layout(canvas, m_widths[i]));
        return m_padTop + tallest + m_padBottom;
    }

    void paint(const PdfCanvas& canvas, double x, double y, double) const override {
        for (size_t i = 0; i < m_cells.size(); ++i) {
            if (m_cells[i].content)
                m_cells[i].content->paint(canvas, x, y + m_padTop, m_widths[i]);
            x += m_widths[i];
        }
    }

private:
    std::vector<PdfCell> m_cells;
    double m_padTop, m_padBottom;
    std::vector<double> m_widths;
};

// Insets a child; a null child leaves just the vertical padding. Both passes derive the inner
// width by the same formula, stopping at 0, so the child is painted at the width it was measured
// for.
class PaddedElement : public PdfElement {
public:
    PaddedElement(PdfNode child, QMarginsF padding) : m_child(std::move(child)), m_padding(padding) {}

    double layout(const PdfCanvas& canvas, double width) override {
        const double inner = std::max(0.0, width - m_padding.left() - m_padding.right());
        return m_padding.top() + (m_child ? m_child->layout(canvas, inner) : 0) + m_padding.bottom();
    }

    void paint(const PdfCanvas& canvas, double x, double y, double width) const override {
        if (m_child)
            m_child->paint(canvas, x + m_padding.left(), y + m_padding.top(),
                           std::max(0.0, width - m_padding.left() - m_padding.right()));
    }

private:
    PdfNode m_child;
    QMarginsF m_padding;
};

// A grid whose row heights sit in one list, the header first when there is one. Cells beyond the
// last column are skipped, and missing or null cells stay blank.
class TableElement : public PdfElement {
public:
    explicit TableElement(PdfTable table) : m_table(std::move(table)) {}

    double layout(const PdfCanvas& canvas, double width) override {
        m_widths = shareOut(m_table.columns, width);
        m_rowHeights.clear();
        double total = 0;
        const auto measure = [&](const std::vector<PdfNode>& cells) {
            double tallest = 0;
            for (size_t i = 0; i < cells.size() && i < m_widths.size(); ++i)
                if (cells[i])
                    tallest = std::max(tallest, cells[i]->layout(canvas, innerWidth(i)));
            // Padding counts above and below: a tallest cell of 12 with padding 4 makes a row of
            // 20.
            m_rowHeights.push_back(tallest + 2 * m_table.cellPadding);
            total += m_rowHeights.back();
        };
        if (!m_table.header.empty())
            measure(m_table.header);
        for (const auto& r : m_table.rows)
            measure(r);
        return total;
    }

    void paint(const PdfCanvas& canvas, double x, double y, double width) const override {
        const double s = canvas.scale;
        QPainter* p = canvas.painter;
        const double top = y;
        size_t rowIndex = 0;
        const auto paintRow = [&](const std::vector<PdfNode>& cells, bool header) {
            // The index moves on with each call, so rows must be painted in the order layout
            // measured them, header first.
            const double h = m_rowHeights[rowIndex++];
            if (header && m_table.headerFill.isValid())
                p->fillRect(QRectF(x * s, y * s, width * s, h * s), m_table.headerFill);
            double cx = x;
            for (size_t i = 0; i < cells.size() && i < m_widths.size(); ++i) {
                if (cells[i])
                    cells[i]->paint(canvas, cx + m_table.cellPadding, y + m_table.cellPadding, innerWidth(i));
                cx += m_widths[i];
            }
            // y is captured by reference, so it ends at the table's bottom edge and gives the
            // vertical borders their length.
            y += h;
        };
        if (!m_table.header.empty())
            paintRow(m_table.header, true);
        for (const auto& r : m_table.rows)
            paintRow(r, false);

        // Borders come after the rows so that the header fill does not cover them.
        if (m_table.borderWidth <= 0)
            return;
        const double b = m_table.borderWidth;
        const QColor c = m_table.borderColor;
        double ly = top;
        // One line more than there are rows, each centred on its edge, so the outer ones reach
        // half a border width beyond the table.
        for (size_t i = 0; i <= m_rowHeights.size(); ++i) {
            p->fillRect(QRectF(x * s, (ly - b / 2) * s, width * s, b * s), c);
            if (i < m_rowHeights.size())
                ly += m_rowHeights[i];
        }
        double lx = x;
        for (size_t i = 0; i <= m_widths.size(); ++i) {
            p->fillRect(QRectF((lx - b / 2) * s, top * s, b * s, (y - top) * s), c);
            if (i < m_widths.size())
                lx += m_widths[i];
        }
    }

private:
    double innerWidth(size_t i) const { return std::max(0.0, m_widths[i] - 2 * m_table.cellPadding); }

    PdfTable m_table;
    std::vector<double> m_widths;
    std::vector<double> m_rowHeights;
};

} // namespace

namespace pdf {

PdfNode text(const QString& text, const PdfTextStyle& style) {
    return std::make_shared<TextElement>(text, style);
}

PdfNode space(double height) {
    return std::make_shared<SpaceElement>(height);
}

PdfNode divider(const PdfDividerStyle& style) {
    return std::make_shared<DividerElement>(style);
}

// Dash, gap and height keep their defaults of 3, 3 and 0, so the band is as thick as the rule.
PdfNode dashedDivider(double thickness, QColor color) {
    PdfDividerStyle s;
    s.thickness = thickness;
    s.dashed = true;
    s.color = color;
    return divider(s);
}

PdfNode column(std::vector<PdfNode> children, double spacing) {
    return std::make_shared<ColumnElement>(std::move(children), spacing);
}

PdfNode row(std::vector<PdfCell> cells, double padTop, double padBottom) {
    return std::make_shared<RowElement>(std::move(cells), padTop, padBottom);
}

PdfNode padded(PdfNode child, QMarginsF padding) {
    return std::make_shared<PaddedElement>(std::move(child), padding);
}

PdfNode table(PdfTable table) {
    return std::make_shared<TableElement>(std::move(table));
}

} // namespace pdf

} // namespace veskora
