#pragma once

// The desktop print plug-in with its print dialog answered by a test, the way the system dialog
// leaves its printer, and poppler's reading of a printed PDF. For tests that link the plug-ins.

#include "pdf_printing_plugin.h"

#include <QCoro/QCoroTask>
#include <QPageRanges>
#include <QPrinter>
#include <QProcess>
#include <QStringList>
#include <memory>

namespace veskora::test {

// What the user settles on in the print dialog.
struct PrintChoice {
    bool cancel = false;
    QString file;    // "Print to File (PDF)" under this name; empty for a printer
    QString printer; // the queue chosen when no file is
    int copies = 1;
    QString pages;   // the dialog's page range as typed ("2", "1-3"); empty for all pages

    // What the plug-in asked: how many dialogs, and the job name of the last.
    int dialogs = 0;
    QString jobName;
};

// The real plug-in whose dialog takes `choice` instead of opening.
inline std::shared_ptr<plugins::QtPdfPrinting> printingThatChooses(std::shared_ptr<PrintChoice> choice) {
    return std::make_shared<plugins::QtPdfPrinting>(
        [choice](std::shared_ptr<QPrinter> printer, QWidget*) -> QCoro::Task<bool> {
            ++choice->dialogs;
            choice->jobName = printer->docName();
            if (choice->cancel)
                co_return false;
            if (!choice->file.isEmpty()) {
                printer->setOutputFileName(choice->file);
            } else {
                printer->setOutputFileName(QString());
                printer->setPrinterName(choice->printer);
            }
            printer->setCopyCount(choice->copies);
            if (!choice->pages.isEmpty()) {
                printer->setPrintRange(QPrinter::PageRange);
                printer->setPageRanges(QPageRanges::fromString(choice->pages));
            }
            co_return true;
        });
}

// The text of a PDF file as poppler lays it out, one entry per line with its runs of spaces
// made one; empty lines left out. Empty when pdftotext fails.
inline QStringList popplerLines(const QString& pdfPath) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            lines << simple;
    }
    return lines;
}

} // namespace veskora::test
