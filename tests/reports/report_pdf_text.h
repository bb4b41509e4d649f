#pragma once

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QString>

namespace veskora::test {

// The text of every page of a PDF, as a reader extracts it; empty when it does not load.
inline QString reportPdfText(const QByteArray& pdf, int* pages = nullptr) {
    QByteArray copy = pdf;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buffer);
    if (doc.status() != QPdfDocument::Status::Ready)
        return {};
    if (pages)
        *pages = doc.pageCount();
    QString out;
    for (int i = 0; i < doc.pageCount(); ++i)
        out += doc.getAllText(i).text() + u'\n';
    return out;
}

} // namespace veskora::test
