/*
 * Shows one shift's Z-report in a modal window and prints it as a PDF. The constructor turns the
 * lines of ZReportDocument::screenLines into labels and keeps their texts for lineTexts().
 * Printing does not use those widgets: it has ZReportDocument build a separate document from the
 * dialog's own copy of the shift. The print run is a coroutine that can outlast the dialog, so
 * after its wait it checks that the dialog still exists before touching a member. While it runs,
 * _isPrinting is set and the print button is disabled.
 */
#include "z_report_dialog.h"

#include "config/style_tokens.h"
#include "platform.h"
#include "services/service_error.h"
#include "views/cash_drawer/z_report_document.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

} // namespace

// Normal leaves the switch and shares the final return with values outside the enum. With no
// default label, a compiler that warns about unhandled enum values can point here when a tone is
// added.
QColor zReportToneColor(ZReportDocument::Tone tone, const StyleTokens& t) {
    using Tone = ZReportDocument::Tone;
    switch (tone) {
    case Tone::Muted:
        return t.mutedText;
    case Tone::Primary:
        return t.primary;
    case Tone::Success:
        return t.success;
    case Tone::Danger:
        return t.danger;
    case Tone::Info:
        return t.info;
    case Tone::Normal:
        break;
    }
    return t.textPrimary;
}

namespace {

// Plain text format keeps Qt from reading markup into texts that come from the record, such as the
// name of the person who closed the shift.
QLabel* plain(const QString& text, QWidget* parent) {
    auto* label = new KitLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

ZReportDialog::ZReportDialog(const CashierShift& shift, QWidget* parent) : QDialog(parent), _shift(shift) {
    installKitAccessibility();
    setObjectName(u"zReportDialog"_s);
    setWindowTitle(ZReportDocument::screenTitle(shift));
    setAccessibleName(ZReportDocument::screenTitle(shift));
    setModal(true);
    setFixedWidth(450);
    const StyleTokens t = StyleTokens::forWidget(parent ? parent : this);
    const bool live = ZReportDocument::isLive(shift);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(14);

    auto* titleRow = new QHBoxLayout;
    QLabel* title = plain(ZReportDocument::screenTitle(shift), this);
    title->setObjectName(u"zReportTitle"_s);
    t.title.applyTo(title);
    title->setWordWrap(true);
    // The title takes the spare width and may wrap, while the badge keeps its own size and stays
    // level with the first line.
    titleRow->addWidget(title, 1);
    QLabel* badge = plain(live ? u"LIVE"_s : u"CLOSED"_s, this);
    badge->setObjectName(u"zReportBadge"_s);
    const QColor badgeColor = live ? t.success : t.mutedText;
    // HexArgb writes the alpha into the background colour. The short name() form drops it, which
    // would put the text on a solid field of its own colour.
    badge->setStyleSheet(u"QLabel { color: %1; background: %2; border-radius: 8px; padding: 3px 10px; font-weight: 700; }"_s
                             .arg(badgeColor.name(), withOpacity(badgeColor, 0.14).name(QColor::HexArgb)));
    titleRow->addWidget(badge, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* box = new QFrame(scroll);
    box->setObjectName(u"zReportLines"_s);
    // The selector names this one frame because QLabel is itself a QFrame: a bare QFrame rule
    // would also draw the border and background on the labels inside.
    box->setStyleSheet(u"QFrame#zReportLines { background: %1; border: 1px solid %2; border-radius: 12px; }"_s
                           .arg(t.surfaceAlt.name(), t.border.name()));
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(16, 14, 16, 14);
    lines->setSpacing(8);
    for (const ZReportDocument::Line& line : ZReportDocument::screenLines(shift)) {
        using Kind = ZReportDocument::Line::Kind;
        // A divider is drawn but adds no entry to _lines, so positions in lineTexts() do not match
        // positions in screenLines().
        if (line.kind == Kind::Divider) {
            auto* rule = new QFrame(box);
            rule->setFrameShape(QFrame::HLine);
            rule->setStyleSheet(u"color: %1;"_s.arg(t.border.name()));
            lines->addWidget(rule);
            continue;
        }
        if (line.kind == Kind::Heading) {
            QLabel* h = plain(line.label, box);
            t.caption.applyTo(h);
            // The font is read back after the caption style has been applied, so spacing and
            // weight are added to that style instead of replacing it.
            QFont f = h->font();
            f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
            f.setWeight(QFont::DemiBold);
            h->setFont(f);
            QPalette p = h->palette();
            p.setColor(QPalette::WindowText, t.mutedText);
            h->setPalette(p);
            lines->addWidget(h);
            _lines << line.label;
            continue;
        }
        auto* r = new QHBoxLayout;
        QLabel* label = plain(line.label, box);
        QLabel* value = plain(line.value, box);
        // The object name is the label without blanks and slashes: "Short / Over Difference" gives
        // zReportValue_ShortOverDifference. remove() works in place, hence the copy of the const
        // label. Rewording a label also changes the name by which its value can be found.
        value->setObjectName(u"zReportValue_"_s + QString(line.label).remove(u' ').remove(u'/'));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (line.emphasised) {
            QFont f = label->font();
            f.setWeight(QFont::Bold);
            label->setFont(f);
            value->setFont(f);
        }
        QPalette p = value->palette();
        p.setColor(QPalette::WindowText, zReportToneColor(line.tone, t));
        value->setPalette(p);
        r->addWidget(label, 1);
        r->addWidget(value);
        lines->addLayout(r);
        _lines << line.label + u": "_s + line.value;
    }
    // The box goes in with its lines already laid out, because its size hint is read just below: a
    // hint of 400 gives a minimum height of 402, while 700 is held at 560.
    scroll->setWidget(box);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tall enough for the whole report where the screen allows; it scrolls beyond that.
    scroll->setMinimumHeight(std::min(box->sizeHint().height() + 2, 560));
    column->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* close = kitButton(u"Close"_s, KitButtonVariant::Outlined, this);
    close->setObjectName(u"zReportClose"_s);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    _print = kitButton(u"Print / PDF Z-Report"_s, KitButtonVariant::Filled, this);
    _print->setObjectName(u"zReportPrint"_s);
    // A click handler cannot wait for a coroutine, so the task is handed to runFor together with a
    // text that names it.
    connect(_print, &QPushButton::clicked, this, [this] { runFor(this, printZReportPdf(), "print Z-report"); });
    buttons->addWidget(close, 1);
    buttons->addWidget(_print, 1);
    column->addLayout(buttons);
    // The opening height follows the content up to 720; the width repeats the fixed 450.
    resize(450, std::min(sizeHint().height(), 720));
}

QStringList ZReportDialog::lineTexts() const {
    return _lines;
}

QCoro::Task<> ZReportDialog::printZReportPdf() {
    // The flag is set before the first wait, so a second call during a print completes at once,
    // without a second print dialog and without a printFinished of its own.
    if (_isPrinting)
        co_return;
    _isPrinting = true;
    _print->setEnabled(false);
    // Stays empty on success. Both handlers store their text here instead of returning, so the
    // flag and the button are restored on failure too.
    QString failure;
    try {
        // Building inside the try sends a document that cannot be written down the same failure
        // path as a missing print service. The layout callback holds its own copy of the bytes and
        // does not depend on this frame.
        const QByteArray document = ZReportDocument::build(_shift);
        engine::PdfPrinting* printing = engine::Platform::pdfPrinting();
        if (!printing)
            throw std::runtime_error("No print service is available.");
        // The document is ready before the dialog opens; the chosen page format does not change it.
        const engine::PdfLayoutCallback layout = [document](const engine::PdfPageFormat&) { return document; };
        const QString jobName = u"Document"_s;
        // An empty result means the dialog went away during the wait, so the code returns without
        // touching a member. The answered value itself is not looked at: a false also ends as a
        // run without failure.
        const std::optional<bool> sent = co_await whileAlive(this, printing->layoutPdf(jobName, layout, this));
        if (!sent)
            co_return;
    } catch (const std::exception& e) {
        failure = ServiceError::describe(e);
    } catch (...) {
        failure = u"unknown error"_s;
    }
    // The state is restored before the notice and the signal, so a slot on printFinished may start
    // the next print straight away.
    _isPrinting = false;
    _print->setEnabled(true);
    if (!failure.isEmpty()) {
        qDebug().noquote() << u"Print Z-report error: "_s + failure;
        Notices::show(this, u"Error printing Z-report: "_s + failure, Notices::failure);
    }
    Q_EMIT printFinished(failure.isEmpty());
}

} // namespace veskora
