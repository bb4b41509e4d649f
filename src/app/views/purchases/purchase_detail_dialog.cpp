/*
 * Shows one purchase order or receipt in a modal dialog and prints it as a PDF. The constructor
 * lays out everything once from the record it was given: a head, a scrolled body with summary,
 * products, totals and notes, and a foot with the buttons. The print button starts a coroutine
 * that builds the document from the same record, hands it to the platform's print service and
 * reports a failure in a notice. That coroutine can outlast the dialog, so it tests for it after
 * the wait.
 */
#include "purchase_detail_dialog.h"

#include "config/style_tokens.h"
#include "pdf_printing.h"
#include "platform.h"
#include "services/service_error.h"
#include "utils/money_formatter.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"
#include "views/purchases/purchase_document.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// Names and notes are shown as they were typed, because plain text keeps characters such as < from
// being read as markup. Long texts wrap and grow in height instead of widening the dialog.
QLabel* plain(const QString& text, QWidget* parent, const TextStyle& style, const QString& name = {}) {
    auto* l = new KitLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    style.applyTo(l);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// The style names this one object. Without the name the border would also be drawn around the
// labels and rules inside, as a QLabel is a QFrame too.
QFrame* box(QWidget* parent, const StyleTokens& t, const QString& name) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setStyleSheet(u"QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }"_s.arg(
        name, t.surfaceAlt.name(), t.border.name()));
    return f;
}

// Works on its own copy, so the style in the tokens keeps its colour.
TextStyle tinted(TextStyle s, const QColor& c) {
    s.color = c;
    return s;
}

} // namespace

PurchaseDetailDialog::PurchaseDetailDialog(PurchaseRecord record, QString fallbackStore, QWidget* parent)
    : QDialog(parent), _record(std::move(record)), _fallbackStore(std::move(fallbackStore)) {
    setObjectName(u"purchaseDetailDialog"_s);
    setWindowTitle(_record.number);
    setModal(true);
    setMaximumSize(680, 680);
    resize(640, 640);
    const StyleTokens t = StyleTokens::forWidget(parent ? parent : this);
    const QString title = _record.isOrder ? u"Purchase Order Details"_s : u"Purchase Receipt Details"_s;
    // The number comes first in the spoken name, followed by the kind of document, as in "PO-7
    // Purchase Order Details".
    setAccessibleName(_record.number + u" "_s + title);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 18, 20, 18);
    root->setSpacing(12);

    // Head
    auto* head = new QHBoxLayout;
    auto* icon = new KitLabel(this);
    icon->setPixmap(glyphIcon(_record.isOrder ? ComponentGlyph::Assignment : ComponentGlyph::Receipt, t.primary, 26)
                        .pixmap(26, 26));
    head->addWidget(icon, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(plain(_record.number, this, t.title, u"purchaseDetailNumber"_s));
    titles->addWidget(plain(title, this, t.subtitle, u"purchaseDetailKind"_s));
    head->addLayout(titles, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(u"purchaseDetailClose"_s);
    close->setIcon(glyphIcon(ComponentGlyph::Close, t.mutedText, 18));
    close->setToolTip(u"Close"_s);
    close->setAccessibleName(u"Close"_s);
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::StrongFocus);
    // Both close controls reject the dialog, as the Escape key does, so a caller sees the same
    // result for each of them.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    head->addWidget(close, 0, Qt::AlignTop);
    root->addLayout(head);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"purchaseDetailScroll"_s);
    // The content follows the width of the visible area, so long texts wrap again there instead of
    // making the area scroll sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(scroll);
    content->setObjectName(u"purchaseDetailContent"_s);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(12);

    // Summary box
    QFrame* summary = box(content, t, u"purchaseDetailSummary"_s);
    auto* metaRow = new QHBoxLayout(summary);
    metaRow->setContentsMargins(14, 12, 14, 12);
    metaRow->setSpacing(16);
    metaRow->addWidget(_meta(u"Supplier"_s, PurchaseRecord::supplierText(_record.supplierName, u"General / Walk-in"_s),
                             t.textPrimary, summary));
    metaRow->addWidget(_meta(u"Created By"_s, PurchaseRecord::createdByText(_record.userName, _record.userId),
                             t.textPrimary, summary));
    metaRow->addWidget(_meta(u"Date"_s, PurchaseRecord::documentDate(_record.date), t.textPrimary, summary));
    // An order shows its status. A receipt shows the order it came from, or nothing in this place
    // if it has none, which leaves three entries in the row.
    if (_record.isOrder)
        metaRow->addWidget(_meta(u"Status"_s, _record.status.toUpper(), t.primary, summary));
    else if (_record.linkedPo)
        metaRow->addWidget(_meta(u"From PO"_s, *_record.linkedPo, t.primary, summary));
    column->addWidget(summary);

    // Products
    column->addWidget(plain(u"Products"_s, content, t.heading));
    QFrame* products = box(content, t, u"purchaseDetailProducts"_s);
    auto* lines = new QVBoxLayout(products);
    lines->setContentsMargins(14, 8, 14, 8);
    lines->setSpacing(0);
    // A rule is drawn before each line except the first, so three products get two rules and none
    // is left at the end. Without products the box stays empty.
    bool first = true;
    for (const PurchaseLine& line : _record.items) {
        if (!first) {
            auto* rule = new QFrame(products);
            rule->setFrameShape(QFrame::HLine);
            rule->setStyleSheet(u"color: %1;"_s.arg(t.border.name()));
            lines->addWidget(rule);
        }
        first = false;
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 8, 0, 8);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(plain(line.productName, products, t.body));
        // Each arg() fills the lowest numbered place still open, so the order of the calls
        // matters. A quantity of 3, a cost of 12.5 and a rate of 5 give "Qty: 3  ×  12.50  (Tax
        // 5.0%)"; the last percent sign has no digit after it and stays.
        texts->addWidget(plain(u"Qty: %1  ×  %2  (Tax %3%)"_s.arg(line.quantity)
                                   .arg(MoneyFormatter::plainTwoDecimals(line.unitCost))
                                   .arg(QString::number(line.taxRate, 'f', 1)),
                               products, t.caption));
        row->addLayout(texts, 1);
        row->addWidget(plain(MoneyFormatter::plainTwoDecimals(line.lineTotal), products, tinted(t.body, t.primary)),
                       0, Qt::AlignRight | Qt::AlignVCenter);
        lines->addLayout(row);
    }
    column->addWidget(products);

    // Totals
    QFrame* totals = box(content, t, u"purchaseDetailTotals"_s);
    auto* totalsColumn = new QVBoxLayout(totals);
    totalsColumn->setContentsMargins(14, 12, 14, 12);
    totalsColumn->setSpacing(6);
    totalsColumn->addWidget(_row(u"Subtotal"_s, MoneyFormatter::plainTwoDecimals(_record.subtotal), t.textPrimary, false, totals));
    totalsColumn->addWidget(_row(u"Tax"_s, MoneyFormatter::plainTwoDecimals(_record.taxAmount), t.textPrimary, false, totals));
    // The minus sign is added here, so the record is expected to hold the discount as a positive
    // amount: 15 is shown as -15.00.
    totalsColumn->addWidget(_row(u"Discount"_s, u"-"_s + MoneyFormatter::plainTwoDecimals(_record.discountAmount),
                                 t.warning, false, totals));
    auto* rule = new QFrame(totals);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(u"color: %1;"_s.arg(t.border.name()));
    totalsColumn->addWidget(rule);
    totalsColumn->addWidget(_row(u"Total Amount"_s, MoneyFormatter::plainTwoDecimals(_record.totalAmount), t.primary, true, totals));
    column->addWidget(totals);

    // Empty notes get no label at all, so the bare word "Notes:" does not appear.
    if (!_record.notes.isEmpty())
        column->addWidget(plain(u"Notes: "_s + _record.notes, content, t.body, u"purchaseDetailNotes"_s));
    // Takes up spare height, so a short document keeps its boxes together at the top.
    column->addStretch(1);
    // The content gets its layout before it is handed over, as Qt asks for; from here on the
    // scroll area owns it.
    scroll->setWidget(content);
    root->addWidget(scroll, 1);

    // Foot
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    QPushButton* closeButton = kitButton(u"Close"_s, KitButtonVariant::Outlined, this);
    closeButton->setObjectName(u"purchaseDetailCloseButton"_s);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    foot->addWidget(closeButton);
    _print = kitButton(u"Print / Save PDF"_s, KitButtonVariant::Filled, this);
    _print->setObjectName(u"purchaseDetailPrint"_s);
    _print->setIcon(glyphIcon(ComponentGlyph::Print, t.onPrimary, 16));
    connect(_print, &QPushButton::clicked, this, [this] { runFor(this, print(), "print purchase document"); });
    foot->addWidget(_print);
    root->addLayout(foot);
}

QWidget* PurchaseDetailDialog::_meta(const QString& label, const QString& value, const QColor& valueColor,
                                     QWidget* parent) {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* w = new QWidget(parent);
    auto* c = new QVBoxLayout(w);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(2);
    c->addWidget(plain(label, w, t.caption));
    TextStyle v = t.body;
    v.weight = QFont::DemiBold;
    // The object name is made from the label without its spaces: "From PO" gives
    // "purchaseDetailMeta_FromPO". The label is copied first because remove() changes the string
    // it is called on. _row names its values in the same way.
    c->addWidget(plain(value, w, tinted(v, valueColor), u"purchaseDetailMeta_"_s + QString(label).remove(u' ')));
    return w;
}

// A caption on the left and an amount on the right. The caption takes all spare width, which lines
// the amounts up at the right edge. The large form, used for the total, has the heading and amount
// styles in place of the body style.
QWidget* PurchaseDetailDialog::_row(const QString& label, const QString& value, const QColor& valueColor, bool large,
                                    QWidget* parent) {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* w = new QWidget(parent);
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    TextStyle l = large ? t.heading : t.body;
    r->addWidget(plain(label, w, l), 1);
    TextStyle v = large ? t.amountText : t.body;
    v.color = valueColor;
    QLabel* valueLabel = plain(value, w, v, u"purchaseDetailTotal_"_s + QString(label).remove(u' '));
    valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r->addWidget(valueLabel);
    return w;
}

QCoro::Task<> PurchaseDetailDialog::print() {
    // The flag is set before the wait, so a second call returns here even if it does not come from
    // the disabled button.
    if (_isPrinting)
        co_return;
    // The user may close the dialog while the print service is still at work. This pointer then
    // becomes null, and it is the only thing the code may ask before it uses a member again.
    QPointer<PurchaseDetailDialog> self(this);
    _isPrinting = true;
    _print->setEnabled(false);
    const PurchaseRecord record = _record;
    const QString fallback = _fallbackStore;
    std::optional<QString> failure;
    try {
        const QByteArray pdf = PurchaseDocument::build(record, fallback);
        engine::PdfPrinting* printing = engine::Platform::pdfPrinting();
        // Thrown inside the try block, so a missing print service is logged and shown in the same
        // way as any other failure.
        if (!printing)
            throw std::runtime_error("No print service is available.");
        // The callback holds the finished bytes itself, so it does not depend on this function's
        // locals. The page format it is offered goes unused, because the document has already been
        // built.
        const engine::PdfLayoutCallback layout = [pdf](const engine::PdfPageFormat&) { return pdf; };
        const QString jobName = u"Document"_s;
        QWidget* const parent = self.data();
        // False: the user closed the print dialog, which is no failure.
        co_await printing->layoutPdf(jobName, layout, parent);
    } catch (const std::exception& e) {
        failure = ServiceError::describe(e);
    } catch (...) {
        // Catches what is not a std::exception as well; otherwise it would leave the coroutine
        // with the flag set and the button disabled.
        failure = u"Exception: unknown error"_s;
    }
    if (!self)
        co_return;
    // Set back on success, on cancelling and on failure alike, so the user can print again.
    _isPrinting = false;
    _print->setEnabled(true);
    if (failure) {
        qDebug().noquote() << u"[PurchaseDetailDialog] print failed: "_s + *failure;
        Notices::show(this, u"Could not print the document: "_s + *failure, Notices::failure);
    }
}

} // namespace veskora
