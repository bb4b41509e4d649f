#include "pdf_printing_plugin.h"

#include <QBuffer>
#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

namespace veskora::plugins {

namespace {
// Enough for crisp text on receipt and office printers without page images of hundreds of MB.
constexpr int kMaxRenderDpi = 300;
} // namespace

QList<engine::PrinterInfo> QtPdfPrinting::listPrinters() {
    QList<engine::PrinterInfo> list;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        engine::PrinterInfo p;
        p.name = info.printerName();
        p.url = info.printerName();
        p.isDefault = info.isDefault() || info.printerName() == defaultName;
        p.isAvailable = info.state() != QPrinter::Error;
        list.append(p);
    }
    return list;
}

bool QtPdfPrinting::renderPdf(QPrinter& printer, const QByteArray& pdf, bool fitPageToDocument) {
    QByteArray copy = pdf;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buffer);
    if (doc.status() != QPdfDocument::Status::Ready || doc.pageCount() <= 0)
        return false;

    if (fitPageToDocument) {
        const QSizeF first = doc.pagePointSize(0);
        printer.setPageSize(QPageSize(first, QPageSize::Point, QString(), QPageSize::ExactMatch));
        printer.setPageOrientation(first.width() > first.height() ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);
        printer.setFullPage(true);
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    }

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const int dpi = std::min(printer.resolution(), kMaxRenderDpi);
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        const QSizeF pts = doc.pagePointSize(i);
        const QSize pixels((pts * dpi / 72.0).toSize());
        const QImage image = doc.render(i, pixels);
        if (image.isNull()) {
            painter.end();
            return false;
        }
        // Fit the page into the printable area, keeping its proportions.
        const QRectF target = painter.viewport();
        QSizeF scaled = QSizeF(pts).scaled(target.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(target.topLeft(), scaled), image);
    }
    return painter.end();
}

QCoro::Task<bool> QtPdfPrinting::layoutPdf(QString jobName, engine::PdfLayoutCallback onLayout, QWidget* parent) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    // Not deleted on close: the awaited answer arrives through a queued call addressed to the
    // dialog, which a delete-on-close would drop, leaving the caller waiting for good.
    QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), parent);
    // The dialog reads its printer until it is gone, which may be after this call has returned.
    QObject::connect(dialog.data(), &QObject::destroyed, [printer] {});
    dialog->setWindowTitle(jobName);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
    if (result != QDialog::Accepted)
        co_return false;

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
        bytes = onLayout ? onLayout(format) : QByteArray();
    } catch (const std::exception& e) {
        qWarning().noquote() << "[Printing] could not lay out the document:" << e.what();
        throw;
    }
    printer->setFullPage(true);
    // The user asked to print: a document that could not be printed is a failure, not a cancel.
    if (!renderPdf(*printer, bytes, false))
        throw std::runtime_error("The document could not be printed.");
    co_return true;
}

QCoro::Task<bool> QtPdfPrinting::directPrintPdf(engine::PrinterInfo target, QByteArray pdf, QString jobName) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(target.name);
    if (info.isNull()) {
        qWarning().noquote() << "[Printing] printer not found:" << target.name;
        co_return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(jobName);
    co_return renderPdf(printer, pdf, true);
}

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
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        co_return false;
    co_return f.commit();
}

void PdfPrintingPlugin::registerWithRegistrar(engine::PluginRegistrar* registrar) {
    registrar->publish(std::shared_ptr<engine::PdfPrinting>(std::make_shared<QtPdfPrinting>()));
}

} // namespace veskora::plugins
