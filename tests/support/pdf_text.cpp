/*
 * Loads PDF bytes with QtPdf and copies out the page count, first page size and texts, so the
 * result outlives the document.
 */
#include "pdf_text.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>

namespace veskora::test {

QString PdfText::all() const {
    return pageTexts.join(QLatin1Char('\n'));
}

QString PdfText::plainText() const {
    QString text = all();
    // Pairs go first: replacing each "\r" alone first would turn "a\r\nb" into "a\n\nb".
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

PdfText readPdf(const QByteArray& bytes) {
    PdfText out;
    QByteArray copy = bytes;
    // Declared before doc and so destroyed after it, since the document reads from this device
    // while it is open.
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buffer);
    if (doc.status() != QPdfDocument::Status::Ready)
        return out;
    out.ok = true;
    out.pages = doc.pageCount();
    out.firstPage = doc.pagePointSize(0);
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QPdfSelection sel = doc.getAllText(i);
        out.pageTexts << sel.text();
        if (i == 0)
            out.firstPageTextBounds = sel.boundingRectangle();
    }
    return out;
}

QStringList pdfPageTexts(const QByteArray& bytes) {
    return readPdf(bytes).pageTexts;
}

} // namespace veskora::test
