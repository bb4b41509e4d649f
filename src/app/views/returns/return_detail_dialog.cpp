/*
 * Shows one item return in a scrolling dialog and turns the same return into a PDF receipt for
 * printing or saving. The constructor fills the window once from its own copy of the return, and
 * nothing on it changes afterwards. The print button starts print(), which builds the receipt
 * afresh with buildPdf and passes it to the platform's print service. Window and receipt share the
 * small text helpers for customer, user and date, so a change to those shows in both.
 */
#include "return_detail_dialog.h"

#include "config/style_tokens.h"
#include "platform.h"
#include "services/pdf_document_builder.h"
#include "services/pdf_element.h"
#include "services/service_error.h"
#include "utils/app_date_utils.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/dialog_header.h"
#include "views/common/dialogs/dialog_scroll_column.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/flow_layout.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/notices.h"
#include "views/common/look/plain_label.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

QString twoDecimals(double v) {
    return QString::number(v, 'f', 2);
}

// Treats an empty text like a missing one, so optional entries are left out instead of showing a
// bare label. Callers read the value only after this has returned true.
bool present(const std::optional<QString>& s) {
    return s && !s->isEmpty();
}

const QColor kGrey(0x61, 0x61, 0x61);
// The reason's amber.
const QColor kAmber(0xF5, 0x9E, 0x0B);

} // namespace

// The fallback stands in for a missing name; a name that is there is shown as it is.
QString ReturnDetailDialog::customerText(const ItemReturn& r) {
    return r.customerName ? *r.customerName : u"Walk-in / General"_s;
}

// Falls back step by step: the name, then the id as in "User #7", then a dash.
QString ReturnDetailDialog::userText(const ItemReturn& r) {
    if (r.userName)
        return *r.userName;
    if (r.userId)
        return u"User #"_s + QString::number(*r.userId);
    return u"-"_s;
}

// A return without a date shows the given time instead. The dialog passes the moment it was built
// and print() the moment of printing, so for an undated return the two can differ.
QString ReturnDetailDialog::dateText(const ItemReturn& r, const QDateTime& now) {
    return AppDateUtils::format(r.returnDate.value_or(now), AppDateUtils::DateForm::DateTime);
}

// Works from its arguments alone and touches neither the window nor the clock, so the same input
// gives the same texts. The parts appear on paper in the order they are added.
QByteArray ReturnDetailDialog::buildPdf(const ItemReturn& r, const QString& settingsStoreName, const QDateTime& now) {
    PdfDocumentBuilder doc(PdfPaper::a4());
    doc.setMargins(28);
    doc.setTitle(u"Return "_s + r.returnNumber);
    // The store name saved with the return comes first; the one from the settings is used only
    // when the return has none.
    const QString store = r.storeName.value_or(settingsStoreName).toUpper();

    auto left = pdf::column({pdf::text(store, {18, true}), pdf::space(4),
                             pdf::text(u"RETURN RECEIPT"_s, {13, false, kGrey})});
    auto right = pdf::column({pdf::text(r.returnNumber, {14, true, Qt::black, Qt::AlignRight}),
                              pdf::text(dateText(r, now), {10, false, Qt::black, Qt::AlignRight})});
    doc.add(pdf::row({{left, PdfWidth::parts(1)}, {right, PdfWidth::parts(1)}}));
    doc.add(pdf::space(16));
    doc.add(pdf::divider());
    doc.add(pdf::space(8));
    doc.add(pdf::text(u"Customer: "_s + customerText(r), {11}));
    doc.add(pdf::text(u"Created By: "_s + userText(r), {11}));
    // Without a reason the line is dropped altogether, as the dialog does with its own entry.
    if (present(r.reason))
        doc.add(pdf::text(u"Reason: "_s + *r.reason, {11}));
    doc.add(pdf::space(16));

    PdfTable table;
    // Number, quantity and the two amounts take 28 + 50 + 90 + 90 = 258 points, and the product
    // name gets the rest. The header and each row below must supply five cells in this same order.
    table.columns = {PdfWidth::points(28), PdfWidth::parts(1), PdfWidth::points(50), PdfWidth::points(90),
                     PdfWidth::points(90)};
    const PdfTextStyle head{10, true};
    const PdfTextStyle cell{10};
    for (const char* h : {"#", "Product", "Qty", "Unit Price", "Line Total"})
        table.header.push_back(pdf::text(QString::fromLatin1(h), head));
    int n = 0;
    for (const ItemReturnLine& line : r.items) {
        // Lines are numbered from 1 in the order of the return. The line total is printed as
        // stored, not worked out from quantity and price.
        table.rows.push_back({pdf::text(QString::number(++n), cell), pdf::text(line.productName, cell),
                              pdf::text(QString::number(line.quantity), cell),
                              pdf::text(twoDecimals(line.unitPrice), cell), pdf::text(twoDecimals(line.lineTotal), cell)});
    }
    doc.addTable(table);
    doc.add(pdf::space(16));
    doc.add(pdf::text(u"Total Return Value: "_s + twoDecimals(r.totalAmount), {14, true, Qt::black, Qt::AlignRight}));
    if (present(r.notes)) {
        doc.add(pdf::space(14));
        doc.add(pdf::text(u"Notes: "_s + *r.notes, {10, false, kGrey}));
    }
    return doc.build();
}

// Both values are moved into members, so the body reads _return and no longer the emptied
// argument. _builtAt is taken once, so the window has one fixed time to fall back on.
ReturnDetailDialog::ReturnDetailDialog(ItemReturn itemReturn, QString settingsStoreName, QWidget* parent)
    : QDialog(parent), _return(std::move(itemReturn)), _settingsStoreName(std::move(settingsStoreName)),
      _builtAt(AppDateUtils::nowAppTime()) {
    setObjectName(u"returnDetailDialog"_s);
    setWindowTitle(_return.returnNumber);
    const StyleTokens t = StyleTokens::forWidget(parent ? parent : this);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 18, 20, 16);
    root->setSpacing(12);
    const DialogHeader header = addDialogHeader(root, this, ComponentGlyph::AssignmentReturn, _return.returnNumber,
                                                u"Return Details (Added Back to Stock)"_s);
    header.title->setObjectName(u"returnDetailNumber"_s);
    // font() gives read access only, so a copy is changed and set back. Just the weight differs
    // from what the header chose.
    QFont bold = header.title->font();
    bold.setWeight(QFont::Bold);
    header.title->setFont(bold);
    header.close->setObjectName(u"returnDetailClose"_s);
    connect(header.close, &QPushButton::clicked, this, &QDialog::reject);

    const DialogScrollColumn body = addDialogScrollColumn(this, QMargins(0, 0, 6, 0), 12);
    QScrollArea* scroll = body.scroll;
    QWidget* middle = body.content;
    QVBoxLayout* col = body.column;

    auto* info = new QFrame(middle);
    info->setObjectName(u"returnDetailInfo"_s);
    info->setStyleSheet(u"QFrame#returnDetailInfo { background: %1; border: 1px solid %2; border-radius: 10px; }"_s.arg(
        t.surfaceAlt.name(), t.border.name()));
    // Entries sit side by side and wrap to a new line when the width runs out, so a long customer
    // name or reason doesn't need a fixed grid.
    auto* flow = new FlowLayout(info, 24);
    flow->setContentsMargins(14, 10, 14, 10);
    // Adds one caption with its value below. The key completes the value's object name, so "Date"
    // gives returnDetailDate. Passing a colour also makes the value semi-bold. It captures by
    // reference and is used only while the constructor runs.
    auto entry = [&](const QString& label, const QString& value, const QString& key, std::optional<QColor> color) {
        auto* box = new QWidget(info);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        v->addWidget(plainLabel(label, t.caption, box));
        auto* value_ = plainLabel(value, t.body, box);
        value_->setObjectName(u"returnDetail"_s + key);
        if (color)
            value_->setStyleSheet(u"color: %1; font-weight: 600;"_s.arg(color->name()));
        v->addWidget(value_);
        flow->addWidget(box);
    };
    entry(u"Customer"_s, customerText(_return), u"Customer"_s, std::nullopt);
    entry(u"Created By"_s, userText(_return), u"User"_s, std::nullopt);
    entry(u"Date"_s, dateText(_return, _builtAt), u"Date"_s, std::nullopt);
    if (present(_return.reason))
        entry(u"Reason"_s, *_return.reason, u"Reason"_s, kAmber);
    col->addWidget(info);

    col->addWidget(plainLabel(u"Returned Products"_s, t.heading, middle));
    auto* lines = new QFrame(middle);
    lines->setObjectName(u"returnDetailLines"_s);
    lines->setStyleSheet(u"QFrame#returnDetailLines { border: 1px solid %1; border-radius: 10px; }"_s.arg(t.border.name()));
    auto* linesCol = new QVBoxLayout(lines);
    linesCol->setContentsMargins(12, 6, 12, 6);
    bool first = true;
    for (const ItemReturnLine& l : _return.items) {
        // The separator goes in front of each line but the first, so three products get two rules
        // and none hangs at the end.
        if (!first) {
            auto* rule = new QFrame(lines);
            rule->setFixedHeight(1);
            rule->setStyleSheet(u"background: %1; border: none;"_s.arg(t.border.name()));
            linesCol->addWidget(rule);
        }
        first = false;
        auto* row = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(plainLabel(l.productName, t.body, lines));
        // The plus marks goods going back into stock. A quantity of 2 at 45.5 reads "Returned Qty:
        // +2  ×  ₹45.50".
        texts->addWidget(plainLabel(u"Returned Qty: +"_s + QString::number(l.quantity) + u"  ×  ₹"_s +
                                       twoDecimals(l.unitPrice),
                                   t.caption, lines));
        row->addLayout(texts, 1);
        auto* total = plainLabel(u"₹"_s + twoDecimals(l.lineTotal), t.body, lines);
        total->setObjectName(u"returnDetailLineTotal"_s);
        total->setStyleSheet(u"color: %1; font-weight: 700;"_s.arg(t.primary.name()));
        row->addWidget(total);
        linesCol->addLayout(row);
    }
    col->addWidget(lines);

    auto* totalBox = new QFrame(middle);
    totalBox->setObjectName(u"returnDetailTotalBox"_s);
    totalBox->setStyleSheet(u"QFrame#returnDetailTotalBox { background: %1; border: 1px solid %2; border-radius: 10px; }"_s.arg(
        t.surfaceAlt.name(), t.border.name()));
    auto* totalRow = new QHBoxLayout(totalBox);
    totalRow->setContentsMargins(14, 10, 14, 10);
    totalRow->addWidget(plainLabel(u"Total Return Value"_s, t.heading, totalBox), 1);
    // Taken from the return itself, not added up from the lines above.
    auto* totalValue = plainLabel(u"₹"_s + twoDecimals(_return.totalAmount), t.amountText, totalBox);
    totalValue->setObjectName(u"returnDetailTotal"_s);
    totalRow->addWidget(totalValue);
    col->addWidget(totalBox);
    if (present(_return.notes)) {
        auto* notes = plainLabel(u"Notes: "_s + *_return.notes, t.caption, middle);
        notes->setObjectName(u"returnDetailNotes"_s);
        notes->setWordWrap(true);
        col->addWidget(notes);
    }
    // Keeps a short return at the top instead of spreading its parts over the height.
    col->addStretch(1);
    // The middle takes the spare height and scrolls, while header and buttons stay in view.
    root->addWidget(scroll, 1);

    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    _closeFooter = kitButton(u"Close"_s, KitButtonVariant::Text, this);
    _closeFooter->setObjectName(u"returnDetailFooterClose"_s);
    connect(_closeFooter, &QPushButton::clicked, this, &QDialog::reject);
    foot->addWidget(_closeFooter);
    _print = kitButton(u"Print / Save PDF"_s, KitButtonVariant::Filled, this);
    _print->setObjectName(u"returnDetailPrint"_s);
    _print->setIcon(glyphIcon(ComponentGlyph::Print, t.onPrimary, 18));
    connect(_print, &QPushButton::clicked, this, [this] { runFor(this, print(), "print return receipt"); });
    foot->addWidget(_print);
    root->addLayout(foot);

    setMaximumSize(660, 640);
    resize(660, 600);
}

// Builds the receipt, then waits for the print service. A failure in building, a missing service
// and an error while printing all end in the one handler below.
QCoro::Task<> ReturnDetailDialog::print() {
    try {
        // Built once, before the service is called. The layout callback holds its own copy and
        // returns it whatever page format it is handed, so the receipt stays A4 as laid out in
        // buildPdf.
        const QByteArray bytes = buildPdf(_return, _settingsStoreName, AppDateUtils::nowAppTime());
        engine::PdfPrinting* printing = engine::Platform::pdfPrinting();
        // Thrown instead of returned, so that the user gets a notice through the handler below and
        // not a button that does nothing.
        if (!printing)
            throw std::runtime_error("No print service is available.");
        // Named values: GCC 12 mishandles temporaries built inside a co_await expression.
        const engine::PdfLayoutCallback layout = [bytes](const engine::PdfPageFormat&) { return bytes; };
        const QString jobName = u"Document"_s;
        // Printed, saved or cancelled: none of them needs a word.
        const std::optional<bool> shown = co_await whileAlive(this, printing->layoutPdf(jobName, layout, this), "print");
        Q_UNUSED(shown);
    } catch (const std::exception& e) {
        // Thrown on only while the dialog is still there.
        qDebug().noquote() << u"Print return receipt error: "_s + ServiceError::describe(e);
        // The user sees the same description that went to the log.
        Notices::show(this, u"Error printing return receipt: "_s + ServiceError::describe(e), Notices::failure);
    }
}

} // namespace veskora
