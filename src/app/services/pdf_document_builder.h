#pragma once

#include "app_export.h"
#include "services/pdf_element.h"

#include <QByteArray>
#include <QMarginsF>
#include <QString>
#include <vector>

namespace veskora {

// A page format in points. A height of 0 makes a single page exactly as tall as its content.
struct VESKORA_APP_EXPORT PdfPaper {
    double width = 595.28;
    double height = 841.89;
    double margin = 56.69; // the format's own margin on every side

    // The 80 mm thermal roll: fixed width, endless paper, 5 mm margins.
    static PdfPaper roll80() { return {226.77, 0, 14.17}; }
    static PdfPaper a4() { return {}; }
    bool followsContent() const { return height <= 0; }
};

// Lays out a column of elements and writes it as PDF with DejaVu Sans embedded, so that every
// character (₹ and ★ included) reads back from the file as it was written.
class VESKORA_APP_EXPORT PdfDocumentBuilder {
public:
    explicit PdfDocumentBuilder(PdfPaper paper = PdfPaper::a4());

    // Replaces the format's own margins.
    void setMargins(const QMarginsF& margins) { m_margins = margins; }
    void setMargins(double all) { m_margins = QMarginsF(all, all, all, all); }
    void setTitle(const QString& title) { m_title = title; }

    void add(PdfNode node);
    // A table whose rows may run over several pages; the header is repeated on each.
    void addTable(const PdfTable& table);

    // The finished document. Throws std::runtime_error when the PDF cannot be written.
    QByteArray build() const;

    const PdfPaper& paper() const { return m_paper; }
    // The family every text of a document uses; registers the embedded font on first use.
    static QString fontFamily();

private:
    struct Item {
        PdfNode node;
        PdfNode header; // painted first when the item starts a page
    };

    PdfPaper m_paper;
    QMarginsF m_margins;
    QString m_title;
    std::vector<Item> m_items;
};

} // namespace veskora
