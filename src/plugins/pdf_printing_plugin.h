#pragma once

#include "pdf_printing.h"
#include "plugin_registry.h"

#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;

namespace veskora::plugins {

// Printing through the platform's print service (CUPS). The program's PDF is handed on as it is:
// written to the file chosen in the print dialog, or sent to the printer as a PDF job, so text
// stays text and each printer renders it at its own resolution.
class QtPdfPrinting : public engine::PdfPrinting {
public:
    // Shows a print dialog for `printer` and answers whether the user chose to print; what was
    // chosen (printer or file, copies, pages) is left on the printer. Tests put their own in
    // place of the system dialog.
    using PrintDialogRunner =
        std::function<QCoro::Task<bool>(std::shared_ptr<QPrinter> printer, QWidget* parent)>;

    explicit QtPdfPrinting(PrintDialogRunner runDialog = systemPrintDialog);

    QList<engine::PrinterInfo> listPrinters() override;
    QCoro::Task<bool> layoutPdf(QString jobName, engine::PdfLayoutCallback onLayout, QWidget* parent) override;
    QCoro::Task<bool> directPrintPdf(engine::PrinterInfo printer, QByteArray pdf, QString jobName) override;
    QCoro::Task<bool> sharePdf(QByteArray pdf, QString fileName, QWidget* parent) override;

    static QCoro::Task<bool> systemPrintDialog(std::shared_ptr<QPrinter> printer, QWidget* parent);
    // The CUPS job options ("name=value") for the dialog's choices of copies and pages.
    static QStringList jobOptions(const QPrinter& printer);
    // The CUPS option that gives the printer's page the size of the document's first page, for
    // roll printers; empty when the bytes are no PDF.
    static QString mediaOfDocument(const QByteArray& pdf);
    // Sends the document to a CUPS queue as a PDF job. Throws with the print service's own words
    // when the job is not taken.
    static QCoro::Task<> submitJob(QString queue, QByteArray pdf, QString jobName, QStringList options);
    // A file name with no folders or control characters, ending in .pdf.
    static QString safeFileName(const QString& name);

private:
    PrintDialogRunner _runDialog;
};

struct PdfPrintingPlugin {
    static void registerWithRegistrar(engine::PluginRegistrar* registrar);
};

} // namespace veskora::plugins
