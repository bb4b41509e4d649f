#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>

class QWidget;

namespace veskora::engine {

struct PrinterInfo {
    QString url;  // the printer's address as the platform names it
    QString name; // the name to print to
    bool isDefault = false;
    bool isAvailable = true;
    bool operator==(const PrinterInfo&) const = default;
};

// The page the system print dialog settled on, in points (1/72 inch).
struct PdfPageFormat {
    QSizeF size;
    double marginLeft = 0;
    double marginTop = 0;
    double marginRight = 0;
    double marginBottom = 0;
};

// Builds the document for the page format the user chose.
using PdfLayoutCallback = std::function<QByteArray(const PdfPageFormat&)>;

class PdfPrinting {
public:
    virtual ~PdfPrinting() = default;

    virtual QList<PrinterInfo> listPrinters() = 0;
    // The system print dialog under a job name; true when the document was sent to a printer (or
    // written to the file the user chose there), false when the user cancelled the dialog. Throws
    // when the document could not be laid out or printed.
    virtual QCoro::Task<bool> layoutPdf(QString jobName, PdfLayoutCallback onLayout, QWidget* parent) = 0;
    // Prints without a dialog; true only when the printer took the job.
    virtual QCoro::Task<bool> directPrintPdf(PrinterInfo printer, QByteArray pdf, QString jobName) = 0;
    // Hands the document to the user under a file name; true when it was handed over, false when
    // the user cancelled.
    virtual QCoro::Task<bool> sharePdf(QByteArray pdf, QString fileName, QWidget* parent) = 0;
};

} // namespace veskora::engine
