#pragma once

#include "app_export.h"

#include <QColor>
#include <QMarginsF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace veskora {

struct PdfTextStyle {
    double size = 10; // points
    bool bold = false;
    QColor color = Qt::black;
    Qt::Alignment align = Qt::AlignLeft;
    bool strikeThrough = false;
};

struct PdfDividerStyle {
    double thickness = 1;
    bool dashed = false;
    double dash = 3; // length of a dash and of the gap after it
    double gap = 3;
    QColor color = Qt::black;
    // The band the rule is centred in; 0 gives a band as thick as the rule.
    double height = 0;
};

// Where layout and painting happen: the device gives the font metrics, `scale` turns points into
// device units.
struct PdfCanvas {
    QPaintDevice* device = nullptr;
    QPainter* painter = nullptr;
    double scale = 1;
    QString fontFamily;
};

// One element of a document's content, laid out for a given width in points.
class VESKORA_APP_EXPORT PdfElement {
public:
    virtual ~PdfElement() = default;
    // The height the element needs at this width; called before paint with the same width.
    virtual double layout(const PdfCanvas& canvas, double width) = 0;
    virtual void paint(const PdfCanvas& canvas, double x, double y, double width) const = 0;
    // The width the element takes unwrapped; what a fitted share of a row is given.
    virtual double naturalWidth(const PdfCanvas& canvas) const { return 0; }
};

using PdfNode = std::shared_ptr<PdfElement>;

// A share of a row or table: a fixed width in points, the content's own width (rows only), or a
// part of what those leave.
struct PdfWidth {
    double fixed = 0;
    double flex = 1;
    bool fit = false;
    static PdfWidth points(double w) { return {w, 0}; }
    static PdfWidth parts(double f) { return {0, f}; }
    static PdfWidth content() { return {0, 0, true}; }
};

struct PdfCell {
    PdfNode content;
    PdfWidth width = PdfWidth::parts(1);
};

struct PdfTable {
    std::vector<PdfWidth> columns;
    std::vector<PdfNode> header; // may be empty
    std::vector<std::vector<PdfNode>> rows;
    double cellPadding = 4;
    double borderWidth = 0.5;
    QColor borderColor = QColor(0x9E9E9E);
    QColor headerFill = QColor(0xEEEEEE);
};

namespace pdf {
VESKORA_APP_EXPORT PdfNode text(const QString& text, const PdfTextStyle& style = {});
VESKORA_APP_EXPORT PdfNode space(double height);
VESKORA_APP_EXPORT PdfNode divider(const PdfDividerStyle& style = {});
VESKORA_APP_EXPORT PdfNode dashedDivider(double thickness = 1, QColor color = Qt::black);
VESKORA_APP_EXPORT PdfNode column(std::vector<PdfNode> children, double spacing = 0);
VESKORA_APP_EXPORT PdfNode row(std::vector<PdfCell> cells, double padTop = 0, double padBottom = 0);
VESKORA_APP_EXPORT PdfNode padded(PdfNode child, QMarginsF padding);
VESKORA_APP_EXPORT PdfNode table(PdfTable table);
} // namespace pdf

} // namespace veskora
