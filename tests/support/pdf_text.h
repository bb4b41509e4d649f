#pragma once

// A PDF read back as a viewer reads it (QtPdf), for tests that check what a document says.

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace veskora::test {

struct PdfText {
    bool ok = false; // the bytes loaded as a PDF
    int pages = 0;
    QSizeF firstPage; // in points
    QStringList pageTexts;
    QRectF firstPageTextBounds;
    // Every page's text in page order, one line break between pages.
    QString all() const;
    // The same with the reader's line breaks ("\r\n" or "\r") written as "\n".
    QString plainText() const;
};

PdfText readPdf(const QByteArray& bytes);
// Each page's text in page order; empty when the bytes are no PDF.
QStringList pdfPageTexts(const QByteArray& bytes);

} // namespace veskora::test
