#pragma once

#include "pdf_printing.h"
#include "plugin_registry.h"

class QPrinter;

namespace veskora::plugins {

// Printing through Qt's print support (CUPS underneath on Linux). The PDF bytes are rendered page
// by page with QtPdf onto the printer, because a QPrinter can only be painted on.
class QtPdfPrinting : public engine::PdfPrinting {
public:
    QList<engine::PrinterInfo> listPrinters() override;
    QCoro::Task<bool> layoutPdf(QString jobName, engine::PdfLayoutCallback onLayout, QWidget* parent) override;
    QCoro::Task<bool> directPrintPdf(engine::PrinterInfo printer, QByteArray pdf, QString jobName) override;
    QCoro::Task<bool> sharePdf(QByteArray pdf, QString fileName, QWidget* parent) override;

    // Paints every page of the document onto the printer; false when the bytes are no PDF or the
    // printer refused the job. With fitPageToDocument the printer's page takes the first page's size.
    static bool renderPdf(QPrinter& printer, const QByteArray& pdf, bool fitPageToDocument);
    // A file name with no folders or control characters, ending in .pdf.
    static QString safeFileName(const QString& name);
};

struct PdfPrintingPlugin {
    static void registerWithRegistrar(engine::PluginRegistrar* registrar);
};

} // namespace veskora::plugins
