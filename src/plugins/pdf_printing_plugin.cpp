/*
 * Prints finished PDF bytes through the lp command and saves them to files. layoutPdf() awaits the
 * print dialog, asks the caller's callback for a document that fits the chosen page, then either
 * writes it to the chosen file or passes it to submitJob() with the options from jobOptions().
 * directPrintPdf() skips the dialog and sizes the paper from the document instead. submitJob()
 * reports trouble by throwing: layoutPdf() lets that reach its caller, while directPrintPdf() logs
 * it and returns false.
 */
#include "pdf_printing_plugin.h"

#include <QBuffer>
#include <QCoro/QCoroProcess>
#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QPageRanges>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

namespace veskora::plugins {

namespace {
// A local print server answers in well under a second; this only ends a hung client.
constexpr int kSubmitTimeoutMs = 30000;
} // namespace

QtPdfPrinting::QtPdfPrinting(PrintDialogRunner runDialog) : _runDialog(std::move(runDialog)) {}

QList<engine::PrinterInfo> QtPdfPrinting::listPrinters() {
    QList<engine::PrinterInfo> list;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        engine::PrinterInfo p;
        p.name = info.printerName();
        // Both fields hold the name; directPrintPdf() looks a printer up by name alone.
        p.url = info.printerName();
        p.isDefault = info.isDefault() || info.printerName() == defaultName;
        // Only the error state counts as unavailable; a printer busy with a job stays available.
        p.isAvailable = info.state() != QPrinter::Error;
        list.append(p);
    }
    return list;
}

// Turns the dialog's choices into lp options: three collated copies of pages 2 to 4 give copies=3,
// collate=true and page-ranges=2-4. One copy of the whole document gives an empty list, which
// leaves the queue's defaults in force.
QStringList QtPdfPrinting::jobOptions(const QPrinter& printer) {
    QStringList options;
    const int copies = printer.copyCount();
    if (copies > 1) {
        options << QStringLiteral("copies=%1").arg(copies);
        options << (printer.collateCopies() ? QStringLiteral("collate=true") : QStringLiteral("collate=false"));
    }
    if (printer.printRange() == QPrinter::PageRange) {
        const QPageRanges ranges = printer.pageRanges();
        if (!ranges.isEmpty())
            options << QStringLiteral("page-ranges=") + ranges.toString();
    }
    return options;
}

// Reads the first page's size in points and rounds it: 226.8 x 600.4 gives media=Custom.227x600.
// An empty result means the bytes did not load as a PDF with at least one page, which
// directPrintPdf() uses as its check.
QString QtPdfPrinting::mediaOfDocument(const QByteArray& pdf) {
    QByteArray copy = pdf;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buffer);
    if (doc.status() != QPdfDocument::Status::Ready || doc.pageCount() <= 0)
        return {};
    const QSizeF first = doc.pagePointSize(0);
    return QStringLiteral("media=Custom.%1x%2").arg(qRound(first.width())).arg(qRound(first.height()));
}

// The arguments are taken by value because the coroutine suspends and may outlive the caller's own
// copies.
QCoro::Task<> QtPdfPrinting::submitJob(QString queue, QByteArray pdf, QString jobName, QStringList options) {
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty())
        throw std::runtime_error("The system print service (CUPS) is not installed.");
    // Each value is an argument of its own: no shell reads the printer's or the job's name.
    QStringList args{QStringLiteral("-d"), queue, QStringLiteral("-t"), jobName};
    for (const QString& option : options)
        args << QStringLiteral("-o") << option;
    // Two dashes end the options, so the lone dash after them is read as the file operand.
    args << QStringLiteral("--") << QStringLiteral("-"); // the document comes on standard input

    QProcess process;
    // Kept apart so that the error text read below holds nothing from standard output.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    auto runner = qCoro(process);
    if (!co_await runner.start(lp, args)) {
        throw std::runtime_error(
            QStringLiteral("The print service could not be reached: %1").arg(process.errorString()).toStdString());
    }
    process.write(pdf);
    // lp reads until the end of its input; with the channel left open it would wait until the time
    // limit.
    process.closeWriteChannel();
    const bool finished = co_await runner.waitForFinished(kSubmitTimeoutMs);
    if (!finished) {
        // The killed client gets a second to end, so that the QProcess is not destroyed while it
        // still runs.
        process.kill();
        co_await runner.waitForFinished(1000);
        throw std::runtime_error(QStringLiteral("The printer \"%1\" did not answer.").arg(queue).toStdString());
    }
    // An exit code means something only after a normal exit, so a crash is tested first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // lp's own words, without its "lp: " and "Error - " prefixes.
        QString said = QString::fromLocal8Bit(process.readAllStandardError()).simplified();
        // The order matters: "lp: Error - no such queue" loses both prefixes, but tried the other
        // way round it would keep "Error - ".
        for (QLatin1String prefix : {QLatin1String("lp: "), QLatin1String("Error - ")})
            if (said.startsWith(prefix))
                said.remove(0, prefix.size());
        if (said.isEmpty())
            said = QStringLiteral("the print service refused the job");
        throw std::runtime_error(
            QStringLiteral("The printer \"%1\" did not take the document: %2").arg(queue, said).toStdString());
    }
}

QCoro::Task<bool> QtPdfPrinting::systemPrintDialog(std::shared_ptr<QPrinter> printer, QWidget* parent) {
    // Not deleted on close: the awaited answer arrives through a queued call addressed to the
    // dialog, which a delete-on-close would drop, leaving the caller waiting for good.
    QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), parent);
    // The dialog reads its printer until it is gone, which may be after this call has returned.
    QObject::connect(dialog.data(), &QObject::destroyed, [printer] {});
    dialog->setWindowTitle(printer->docName());
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    // The parent may have destroyed the dialog during the wait.
    if (dialog)
        dialog->deleteLater();
    co_return result == QDialog::Accepted;
}

QCoro::Task<bool> QtPdfPrinting::layoutPdf(QString jobName, engine::PdfLayoutCallback onLayout, QWidget* parent) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    const bool accepted = co_await _runDialog(printer, parent);
    if (!accepted)
        co_return false;

    // Read only after the dialog was accepted, since it may have changed paper, orientation and
    // margins. Upright A4 gives 595 x 842 points.
    const QPageLayout layout = printer->pageLayout();
    engine::PdfPageFormat format;
    format.size = layout.fullRect(QPageLayout::Point).size();
    const QMarginsF m = layout.margins(QPageLayout::Point);
    format.marginLeft = m.left();
    format.marginTop = m.top();
    format.marginRight = m.right();
    format.marginBottom = m.bottom();
    QByteArray bytes;
    try {
        // Without a callback the bytes stay empty and fail the PDF test below.
        bytes = onLayout ? onLayout(format) : QByteArray();
    } catch (const std::exception& e) {
        qWarning().noquote() << "[Printing] could not lay out the document:" << e.what();
        throw;
    }
    // The user asked to print: a document that could not be handed on is a failure, not a cancel.
    if (!bytes.startsWith("%PDF"))
        throw std::runtime_error("The document could not be printed.");

    const QString file = printer->outputFileName();
    if (!file.isEmpty()) {
        // Print to file: the document itself, whole; copies and pages are for paper.
        QSaveFile out(file);
        // commit() puts the finished file in place in one step; a failed write before it leaves an
        // older file untouched.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            throw std::runtime_error(
                QStringLiteral("Could not save \"%1\": %2").arg(file, out.errorString()).toStdString());
        co_return true;
    }
    const QString queue = printer->printerName();
    if (queue.isEmpty())
        throw std::runtime_error("No printer was chosen.");
    co_await submitJob(queue, bytes, jobName, jobOptions(*printer));
    co_return true;
}

QCoro::Task<bool> QtPdfPrinting::directPrintPdf(engine::PrinterInfo target, QByteArray pdf, QString jobName) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(target.name);
    if (info.isNull()) {
        qWarning().noquote() << "[Printing] printer not found:" << target.name;
        co_return false;
    }
    // The printer's page takes the document's size, so a roll printer cuts where the receipt ends.
    const QString media = mediaOfDocument(pdf);
    if (media.isEmpty()) {
        qWarning().noquote() << "[Printing] the document to print is no PDF";
        co_return false;
    }
    const QStringList options{media};
    try {
        co_await submitJob(info.printerName(), pdf, jobName, options);
    } catch (const std::exception& e) {
        qWarning().noquote() << "[Printing]" << e.what();
        co_return false;
    }
    co_return true;
}

// Makes a suggested name fit for a single file in a folder: "Bill 12/2024" becomes "Bill
// 12_2024.pdf", "../x" becomes "_x.pdf", and "..." leaves nothing and becomes "document.pdf". An
// ending such as ".PDF" is kept.
QString QtPdfPrinting::safeFileName(const QString& name) {
    QString out;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            out += QLatin1Char('_');
        else
            out += c;
    }
    out = out.trimmed();
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    if (out.isEmpty())
        out = QStringLiteral("document");
    if (!out.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        out += QStringLiteral(".pdf");
    return out;
}

QCoro::Task<bool> QtPdfPrinting::sharePdf(QByteArray pdf, QString fileName, QWidget* parent) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QPointer<QFileDialog> dialog =
        new QFileDialog(parent, QStringLiteral("Save PDF"), QDir(folder).filePath(safeFileName(fileName)));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(QStringLiteral("PDF documents (*.pdf)"));
    // Added when the user types a name without an ending.
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->open();
    // Deleted after its answer, not on close, for the same reason as the print dialog.
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    const QStringList chosen = dialog ? dialog->selectedFiles() : QStringList();
    if (dialog)
        dialog->deleteLater();
    if (result != QDialog::Accepted || chosen.isEmpty())
        co_return false;
    QSaveFile f(chosen.first());
    // Returning before commit() discards what was written, so an older file of that name survives
    // a failed save.
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        co_return false;
    co_return f.commit();
}

void PdfPrintingPlugin::registerWithRegistrar(engine::PluginRegistrar* registrar) {
    registrar->publish(std::shared_ptr<engine::PdfPrinting>(std::make_shared<QtPdfPrinting>()));
}

} // namespace veskora::plugins
