/*
 * Shows a bill as a paper receipt in a modal dialog and prints it on request. The constructor
 * builds the whole dialog once from its own copies of the bill and the settings: header band,
 * scrolling paper, notice line, printed-on line and buttons. Most of the paper is painted text
 * rows filled in printed order, and a reading of the finished paper goes to screen readers.
 * Printing is a coroutine that makes a PDF, tries the selected printer, then the print dialog,
 * then sharing. The dialog deletes itself when closed, so whatever runs after a close works on
 * copies or through a guarded pointer.
 */
#include "receipt_dialog.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "models/json_readers.h"
#include "platform.h"
#include "services/qz_print_service.h"
#include "services/receipt_document.h"
#include "services/service_error.h"
#include "views/common/loaders/modern_button_spinner.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"
#include "views/sale_dialogs/receipt_rows.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace veskora {

namespace {

// The receipt paper keeps its printed look in both themes.
const QColor kInk = ConstantTones::get().receipt.ink;
const QColor kGrey = ConstantTones::get().receipt.grey;
const QColor kLightGrey = ConstantTones::get().receipt.rule;
const QColor kRed = ConstantTones::get().receipt.red;

// The style hint asks for another fixed-width family where Courier is not installed. Sizes are in
// pixels, so the receipt does not follow the point size of the application font.
QFont mono(int px, QFont::Weight weight = QFont::Normal) {
    QFont f(QStringLiteral("Courier"));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(px);
    f.setWeight(weight);
    return f;
}

// The ink is set through the label's palette, not a style sheet of its own: a receipt has dozens
// of labels, and a style sheet for each costs the dialog's first frame several milliseconds of
// style matching per line. No rule of the application's style sheet colours a plain label.
QLabel* label(const QString& text, const QFont& font, QColor color, Qt::Alignment align = Qt::AlignLeft) {
    auto* l = new KitLabel(text);
    // Without this QLabel guesses the format, and a text that looks like HTML would be rendered as
    // rich text.
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    // A horizontal flag alone would lose QLabel's usual vertical centring, so it is added back:
    // AlignLeft becomes AlignLeft | AlignVCenter. A caller that names a vertical part keeps it.
    l->setAlignment((align & Qt::AlignVertical_Mask) ? align : align | Qt::AlignVCenter);
    QPalette ink = l->palette();
    ink.setColor(QPalette::WindowText, color);
    ink.setColor(QPalette::Text, color);
    l->setPalette(ink);
    return l;
}

// A text of the painted rows.
ReceiptRows::Text text(const QString& s, const QFont& font, QColor color, bool wrap = false, int lines = 0) {
    return {s, font, color, wrap, lines};
}

// Bill numbers come from the service: keep them from naming folders or holding control characters.
QString safeFilePart(const QString& text) {
    // Each unwanted character becomes one underscore, so the length stays the same: "INV/24:7"
    // turns into "INV_24_7".
    QString out;
    for (QChar c : text)
        out += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
                c.category() == QChar::Other_Control)
                   ? QLatin1Char('_')
                   : c;
    return out;
}

// The four columns of the lines: item, quantity, rate, total.
const int kStretch[] = {3, 1, 2, 2};
// The heading row reads these by column index, in step with kStretch. _buildItemRow writes the
// same horizontal alignments out itself, so a change here has to be made there too.
const Qt::Alignment kColumnAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignRight};
// Above and below each line of the bill, so that lines stand apart as on the printed receipt.
constexpr int kItemPadding = 9;
// Between a label and its value.
constexpr int kRowSpacing = 6;

// What one widget says: its accessible name if it has one, else a label's own text, else the texts
// of the labels inside it. The cancelled mark takes the last way: its icon label has no text and
// is skipped, which leaves "CANCELLED ORDER".
QString textOfWidget(QWidget* w) {
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    QStringList parts;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            parts << l->text();
    return parts.join(QLatin1Char(' '));
}

// The paper as a screen reader reads it: one line per printed row, in the printed order.
QString readingOf(QLayout* column) {
    QStringList lines;
    // A spacing item is neither a widget nor a layout, so its text stays empty and it adds no
    // line. The parts of a nested row are joined by spaces into one line.
    for (int i = 0; i < column->count(); ++i) {
        QLayoutItem* item = column->itemAt(i);
        QString text;
        if (QWidget* w = item->widget()) {
            text = textOfWidget(w);
        } else if (QLayout* row = item->layout()) {
            QStringList parts;
            for (int j = 0; j < row->count(); ++j)
                if (QWidget* w = row->itemAt(j)->widget(); w && !textOfWidget(w).isEmpty())
                    parts << textOfWidget(w);
            text = parts.join(QLatin1Char(' '));
        }
        if (!text.isEmpty())
            lines << text;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Either callback may be empty. Without onCancelOrder there is no cancel button; without onNewSale
// the New Sale button only closes the dialog.
ReceiptDialog::ReceiptDialog(Bill bill, StoreSettings settings, std::function<void()> onNewSale,
                             std::function<void()> onCancelOrder, QWidget* parent)
    : QDialog(parent), _bill(std::move(bill)), _settings(std::move(settings)),
      _onNewSale(std::move(onNewSale)), _onCancelOrder(std::move(onCancelOrder)) {
    setObjectName(QStringLiteral("receiptDialog"));
    // The dialog has to be created with new, and a pointer to it that outlives a close needs a
    // guard such as QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Order Receipt"));
    build();
}

// Both arguments are taken by value, so the coroutine owns them however long the caller's objects
// live. Nothing is awaited inside: the PDF is built in one go on the calling thread.
QCoro::Task<QByteArray> ReceiptDialog::generateReceiptPdfBytes(Bill bill, StoreSettings settings) {
    co_return ReceiptDocument::build(bill, settings);
}

void ReceiptDialog::build() {
    setFixedWidth(480);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(_buildHeader());

    auto* scroll = new QScrollArea;
    _scroll = scroll;
    scroll->setObjectName(QStringLiteral("receiptScroll"));
    // The holder takes the width of the viewport, so long texts wrap there. With the horizontal
    // bar switched off, content that insisted on more width would be cut at the right.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("receiptPaperHolder"));
    // The object name in the selector keeps the transparent background to the holder; a bare
    // declaration would pass down to the child widgets as well.
    holder->setStyleSheet(QStringLiteral("#receiptPaperHolder { background: transparent; }"));
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(20, 20, 20, 12);
    QWidget* paper = _buildPaper();
    holderLayout->addWidget(paper);
    scroll->setWidget(holder);
    // Tab stops on the receipt once, and hears all of it.
    scroll->setAccessibleName(QStringLiteral("Receipt"));
    // Read once, from the finished paper. The paper is not rebuilt later, so anything that came to
    // change its rows would have to set this description again.
    scroll->setAccessibleDescription(readingOf(paper->layout()));
    outer->addWidget(scroll, 1);

    _notice = new NoticeBar;
    auto* noticeRow = new QHBoxLayout;
    noticeRow->setContentsMargins(20, 0, 20, 0);
    noticeRow->addWidget(_notice);
    outer->addLayout(noticeRow);

    // Where a silent print went; hidden until there was one.
    const StyleTokens tokens = StyleTokens::forWidget(this);
    _printedOnRow = new QWidget;
    _printedOnRow->setObjectName(QStringLiteral("printedOnRow"));
    auto* printedRow = new QHBoxLayout(_printedOnRow);
    printedRow->setContentsMargins(20, 10, 20, 0);
    printedRow->setSpacing(8);
    auto* printedIcon = new KitLabel;
    printedIcon->setPixmap(glyphPixmap(ComponentGlyph::Print, tokens.success, 16));
    printedRow->addWidget(printedIcon);
    _printedOn = new KitLabel;
    _printedOn->setObjectName(QStringLiteral("printedOn"));
    // The text will end in a printer's name, which must show as written even where it looks like
    // markup.
    _printedOn->setTextFormat(Qt::PlainText);
    _printedOn->setWordWrap(true);
    QFont pf = _printedOn->font();
    pf.setPixelSize(13);
    pf.setWeight(QFont::DemiBold);
    _printedOn->setFont(pf);
    _printedOn->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tokens.success.name()));
    printedRow->addWidget(_printedOn, 1);
    _printedOnRow->hide();
    outer->addWidget(_printedOnRow);
    outer->addWidget(_buildButtons());
    // Has to come last: it reads the size hints of the complete layout and of the receipt inside
    // _scroll.
    _fitToWindow();
}

// show(), open() and exec() all pass through this virtual function, so the dialog is measured
// whichever way it is opened.
void ReceiptDialog::setVisible(bool visible) {
    // The opener gives the dialog its window only after building it: measure that window now,
    // before the dialog is placed over it.
    if (visible)
        _fitToWindow();
    QDialog::setVisible(visible);
}

void ReceiptDialog::_fitToWindow() {
    // The window beneath sets the limit. Without a parent the primary screen's free height is
    // used, and without a screen a fixed 900.
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = window ? window->screen() : QApplication::primaryScreen();
    // The whole card, header and buttons included, stays inside the window it opens over; the
    // receipt scrolls within what is left.
    const int room = window ? window->height() : (screen ? screen->availableGeometry().height() : 900);
    // Leaves a tenth of the room free: over a window 800 high the dialog may grow to 720.
    setMaximumHeight(int(room * 0.9));
    // Qt caps a scroll area's own size hint, so it is swapped for the full height of the receipt.
    // With a dialog hint of 520, a scroll hint of 300 and a receipt of 700 this wants 520 - 300 +
    // 700 + 2 = 922; under a limit of 720 the dialog stays at 720 and the receipt scrolls.
    const int wanted = sizeHint().height() - _scroll->sizeHint().height() +
                       _scroll->widget()->sizeHint().height() + 2;
    resize(width(), std::min(maximumHeight(), wanted));
}

QWidget* ReceiptDialog::_buildHeader() {
    const QColor primary = AppTheme::currentPalette().primary;
    QColor faded = primary;
    faded.setAlphaF(0.88);
    auto* band = new QFrame;
    band->setObjectName(QStringLiteral("receiptHeader"));
    // HexArgb carries the alpha of the faded stop into the style sheet. Plain name() would drop
    // it, and both ends of the gradient would have the same colour.
    band->setStyleSheet(QStringLiteral("#receiptHeader { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                                       " stop:0 %1, stop:1 %2); }")
                            .arg(primary.name(QColor::HexArgb), faded.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(20, 16, 12, 16);
    auto* icon = new KitLabel;
    icon->setPixmap(glyphPixmap(ComponentGlyph::Receipt, Qt::white, 22));
    icon->setStyleSheet(QStringLiteral("background: transparent;"));
    row->addWidget(icon);
    auto* title = new KitLabel(QStringLiteral("Order Receipt"));
    QFont tf = title->font();
    tf.setPixelSize(18);
    tf.setWeight(QFont::Bold);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    row->addWidget(title, 1);
    auto* close = new QToolButton;
    close->setAccessibleName(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeButton"));
    close->setIcon(glyphIcon(ComponentGlyph::Close, Qt::white, 20));
    close->setIconSize(QSize(20, 20));
    close->setToolTip(QStringLiteral("Close"));
    close->setAutoRaise(true);
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 4px 8px; }"
                                        " QToolButton:hover { background: rgba(255, 255, 255, 0.16);"
                                        " border-radius: 6px; }"));
    // Rejecting runs neither callback: closing the receipt this way starts no new sale and cancels
    // no order.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    row->addWidget(close);
    return band;
}

// Fills the paper from top to bottom, so the order of the calls is the order on the receipt. The
// gaps are explicit rows too, which is why an optional line has to bring its own gap with it.
QWidget* ReceiptDialog::_buildPaper() {
    auto* paper = new QFrame;
    paper->setObjectName(QStringLiteral("receiptPaper"));
    paper->setStyleSheet(QStringLiteral("#receiptPaper { background: %1; border: 1px solid %2;"
                                        " border-radius: 6px; }")
                             .arg(ConstantTones::get().receipt.paper.name(), ConstantTones::get().receipt.paperBorder.name()));
    auto* col = new QVBoxLayout(paper);
    col->setContentsMargins(18, 18, 18, 18);
    col->setSpacing(0);

    // The shop's lines, then (on a cancelled bill) the cancelled mark, then the rest of the paper.
    auto* head = new ReceiptRows;
    head->setObjectName(QStringLiteral("receiptHead"));
    head->addLine(text(ReceiptDocument::storeName(_bill, _settings), mono(19, QFont::ExtraBold), kInk, true),
                  Qt::AlignHCenter);
    // An empty tagline drops its gap along with its line, so the head shows no hole. The GSTIN
    // line below works the same way.
    if (const QString line = ReceiptDocument::tagline(_bill, _settings); !line.isEmpty()) {
        head->addSpace(4);
        head->addLine(text(line, mono(11), kGrey, true), Qt::AlignHCenter);
    }
    if (const QString number = ReceiptDocument::gstNumber(_bill, _settings); !number.isEmpty()) {
        head->addSpace(4);
        head->addLine(text(QStringLiteral("GSTIN: ") + number, mono(11, QFont::DemiBold), kInk, true),
                      Qt::AlignHCenter);
    }
    col->addWidget(head);
    // The mark is a framed widget of its own, so the painted rows are split into two blocks, one
    // above it and one below.
    if (_bill.isCancelled) {
        col->addSpacing(10);
        auto* pill = new QFrame;
        pill->setObjectName(QStringLiteral("cancelledMark"));
        // The markers are filled by number, not by place: %1 is the red of the border, %2 the tint
        // behind it.
        pill->setStyleSheet(QStringLiteral("#cancelledMark { background: %2; border: 1.5px solid %1;"
                                           " border-radius: 14px; }")
                                .arg(kRed.name(), ConstantTones::get().receipt.redTint.name()));
        auto* pillRow = new QHBoxLayout(pill);
        pillRow->setContentsMargins(12, 4, 14, 4);
        pillRow->setSpacing(6);
        auto* mark = new KitLabel;
        mark->setPixmap(glyphPixmap(ComponentGlyph::Close, kRed, 14));
        mark->setStyleSheet(QStringLiteral("background: transparent;"));
        pillRow->addWidget(mark);
        pillRow->addWidget(label(QStringLiteral("CANCELLED ORDER"), mono(12, QFont::Bold), kRed));
        col->addWidget(pill, 0, Qt::AlignHCenter);
    }

    auto* rows = new ReceiptRows;
    rows->setObjectName(QStringLiteral("receiptRows"));
    ReceiptRows& r = *rows;
    r.addSpace(12);
    _dashedDivider(r);
    r.addSpace(10);

    _buildMetaRow(r, QStringLiteral("Bill No:"), _bill.billNumber);
    _buildMetaRow(r, QStringLiteral("Date:"), ReceiptDocument::formatDate(_bill.createdAt));
    // The star reads the name unchecked, so showsCustomerName must be false when no name is set.
    // The same goes for the phone below.
    if (ReceiptDocument::showsCustomerName(_bill))
        _buildMetaRow(r, QStringLiteral("Customer:"), *_bill.customerName);
    if (ReceiptDocument::showsCustomerPhone(_bill))
        _buildMetaRow(r, QStringLiteral("Phone:"), *_bill.customerPhone);
    // Only an unset name falls back to "Counter Admin"; a name that is set but empty is shown as
    // an empty value.
    _buildMetaRow(r, QStringLiteral("Cashier:"), _bill.userName.value_or(QStringLiteral("Counter Admin")));
    _buildMetaRow(r, QStringLiteral("Payment Mode:"), _bill.paymentSummary());
    // An unpaid bill must not read as paid: the screen says what the printed receipt says.
    if (ReceiptDocument::isDue(_bill))
        _buildMetaRow(r, QStringLiteral("Status:"), QStringLiteral("UNPAID - PAYMENT DUE"));

    r.addSpace(10);
    _dashedDivider(r);
    r.addSpace(8);
    const QString headTexts[] = {QStringLiteral("ITEM"), QStringLiteral("QTY"), QStringLiteral("RATE"),
                                 QStringLiteral("TOTAL")};
    // The headings use the same stretch factors as the item rows, which keeps each heading over
    // its column.
    QList<ReceiptRows::Cell> heads;
    for (int i = 0; i < 4; ++i)
        heads.append({{text(headTexts[i], mono(11, QFont::Bold), kInk)}, kStretch[i], kColumnAlign[i] | Qt::AlignVCenter});
    r.addRow(heads);
    r.addSpace(8);
    _dashedDivider(r);
    r.addSpace(4);
    // Cancelled items get no row. The totals below are the bill's stored figures and nothing is
    // summed here, so leaving a row out changes no amount.
    for (const BillItem& item : _bill.items)
        if (!item.isCancelled)
            _buildItemRow(r, item);
    r.addSpace(6);
    _dashedDivider(r);
    r.addSpace(8);

    _buildTotalRow(r, QStringLiteral("Subtotal:"), _money.format(_bill.subtotal));
    // A percentage discount names its rate in the label; any other type reads "Discount (Fixed):".
    // The amount is stored as a positive number and gets its minus sign here. A zero discount has
    // no row, while the GST row is shown even at zero.
    if (_bill.discountAmount > 0) {
        const QString kind = _bill.discountType == QLatin1String("percentage")
                                 ? json::realText(_bill.discountValue) + QStringLiteral("%")
                                 : QStringLiteral("Fixed");
        _buildTotalRow(r, QStringLiteral("Discount (") + kind + QStringLiteral("):"),
                       QStringLiteral("-") + _money.format(_bill.discountAmount));
    }
    _buildTotalRow(r, QStringLiteral("GST (") + ReceiptDocument::gstType(_bill, _settings) + QStringLiteral("):"),
                   _money.format(_bill.gstAmount));
    r.addSpace(8);
    _dashedDivider(r);
    r.addSpace(10);
    r.addRow({{{text(QStringLiteral("GRAND TOTAL:"), mono(15, QFont::Black), kInk)}},
              {{text(_money.format(_bill.totalAmount), mono(17, QFont::Black), kInk)}, 1, Qt::AlignRight | Qt::AlignVCenter}},
             0);
    // isDue decides both this row and the Status row above, so the two appear together or not at
    // all. The figure is the bill's whole total.
    if (ReceiptDocument::isDue(_bill)) {
        r.addSpace(4);
        r.addRow({{{text(QStringLiteral("AMOUNT DUE:"), mono(13, QFont::Bold), kRed)}},
                  {{text(_money.format(_bill.totalAmount), mono(14, QFont::Bold), kRed)}, 1, Qt::AlignRight | Qt::AlignVCenter}},
                 0);
    }
    r.addSpace(10);
    _dashedDivider(r);
    r.addSpace(14);
    r.addLine(text(QStringLiteral("*** THANK YOU FOR YOUR VISIT! ***"), mono(11, QFont::Bold), kInk, true),
              Qt::AlignHCenter);
    r.addSpace(6);
    r.addLine(text(QStringLiteral("Billing by Talvik POS"), mono(9), kLightGrey, true), Qt::AlignHCenter);
    col->addWidget(rows);
    return paper;
}

// Builds one row of four cells aligned to the top, because the first and last cell may hold two
// texts. For 2 pieces at 50 sold for 90, the name cell gets the discount mark after the name, and
// the total cell gets a struck-out 100 before the 90.
void ReceiptDialog::_buildItemRow(ReceiptRows& rows, const BillItem& item) {
    const bool discounted = ReceiptDocument::isDiscounted(item);
    const Qt::Alignment top = Qt::AlignTop;

    // Two lines of the name at most.
    ReceiptRows::Cell name{{text(item.productName, mono(11, QFont::DemiBold), kInk, true, 2)}, kStretch[0],
                           Qt::AlignLeft | top, 2};
    // The row's wording in one line, passed along with the cells. It names each figure, as in
    // "Tea, QTY 2, RATE ..., TOTAL ...", and includes the discount mark but not the struck-out
    // price.
    QString reading = item.productName;
    if (discounted) {
        const QString mark = item.discountType == QLatin1String("percentage")
                                 ? QStringLiteral("Disc: -") +
                                       ReceiptDocument::percentText(item.discountValue) + QStringLiteral("%")
                                 : QStringLiteral("Disc: -") + _money.format(item.discountAmount);
        name.texts.append(text(mark, mono(10, QFont::DemiBold), AppTheme::currentPalette().primary));
        reading += QStringLiteral(", ") + mark;
    }
    ReceiptRows::Cell total{{}, kStretch[3], Qt::AlignRight | top, 1};
    if (discounted) {
        QFont struck = mono(10);
        struck.setStrikeOut(true);
        // The price before the discount is worked out here from quantity and rate, whereas the
        // price charged is the stored totalPrice.
        total.texts.append(text(_money.format(item.quantity * item.priceUsed), struck, kGrey));
    }
    total.texts.append(text(_money.format(item.totalPrice), mono(11, QFont::Bold), kInk));
    // In the last argument arg() fills only the literal, and the product name is joined on
    // afterwards, so a product called "Juice %1" keeps its text. Giving all three values in one
    // call also keeps one value from being searched for markers by the next.
    rows.addRow({name,
                 {{text(QString::number(item.quantity), mono(11), kInk)}, kStretch[1], Qt::AlignHCenter | top},
                 {{text(_money.format(item.priceUsed), mono(11), kInk)}, kStretch[2], Qt::AlignRight | top},
                 total},
                4, kItemPadding,
                reading + QStringLiteral(", QTY %1, RATE %2, TOTAL %3")
                              .arg(QString::number(item.quantity), _money.format(item.priceUsed),
                                   _money.format(item.totalPrice)));
}

// The value may wrap, since a customer's name or a payment summary can run long. _buildTotalRow
// leaves that out, so amounts are not broken over two lines.
void ReceiptDialog::_buildMetaRow(ReceiptRows& rows, const QString& labelText, const QString& value) {
    rows.addRow({{{text(labelText, mono(11), kGrey)}},
                 {{text(value, mono(11, QFont::DemiBold), kInk, true)}, 1, Qt::AlignRight | Qt::AlignVCenter}},
                kRowSpacing, 2);
}

void ReceiptDialog::_buildTotalRow(ReceiptRows& rows, const QString& labelText, const QString& value) {
    rows.addRow({{{text(labelText, mono(12), kInk)}},
                 {{text(value, mono(12, QFont::Bold), kInk)}, 1, Qt::AlignRight | Qt::AlignVCenter}},
                kRowSpacing, 2);
}

void ReceiptDialog::_dashedDivider(ReceiptRows& rows) {
    rows.addRule(kLightGrey);
}

QWidget* ReceiptDialog::_buildButtons() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("receiptButtons"));
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(16, 12, 16, 16);
    h->setSpacing(10);

    // The click handler below calls the action without testing it, so it relies on this check that
    // one was given. A bill already cancelled offers no second cancelling.
    if (_onCancelOrder && !_bill.isCancelled) {
        auto* cancel = new QPushButton(QStringLiteral("Cancel Order"));
        cancel->setObjectName(QStringLiteral("cancelOrderButton"));
        cancel->setIcon(glyphIcon(ComponentGlyph::Close, kRed, 16));
        cancel->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1;"
                                             " border: 1px solid %1; padding: 11px 12px; }"
                                             " QPushButton:hover { background: rgba(244, 67, 54, 0.08); }")
                                  .arg(kRed.name()));
        // Measured after text, icon and style sheet are set, so that it covers all three. The
        // other two buttons stretch, and this minimum keeps them from squeezing the label.
        cancel->setMinimumWidth(cancel->sizeHint().width());
        connect(cancel, &QPushButton::clicked, this, [this] {
            // Copied to the stack before close(), which sets the dialog's deletion going; the
            // action must not depend on a member from then on. It runs with the receipt already
            // closed.
            const auto action = _onCancelOrder;
            close();
            action();
        });
        h->addWidget(cancel);
    }

    _printButton = new QPushButton(QStringLiteral("Print / PDF"));
    _printButton->setObjectName(QStringLiteral("printButton"));
    _printButton->setProperty("variant", QStringLiteral("outlined"));
    _printButton->setIcon(glyphIcon(ComponentGlyph::Print, AppTheme::currentPalette().primary, 16));
    // The spinner sits in a layout inside the button, held at the left by the stretch after it.
    // _showPrinting removes the button's icon while it turns.
    auto* spinnerLayout = new QHBoxLayout(_printButton);
    spinnerLayout->setContentsMargins(14, 0, 0, 0);
    _printSpinner = new ModernButtonSpinner(14, AppTheme::currentPalette().primary);
    _printSpinner->hide();
    spinnerLayout->addWidget(_printSpinner);
    spinnerLayout->addStretch(1);
    // The returned task is dropped and the coroutine carries on by itself. No caller is left to
    // receive a failure, so _handlePrintPdf has to report its own.
    connect(_printButton, &QPushButton::clicked, this, [this] { _handlePrintPdf(); });
    h->addWidget(_printButton, 1);

    auto* newSale = new QPushButton(QStringLiteral("New Sale"));
    newSale->setObjectName(QStringLiteral("newSaleButton"));
    newSale->setIcon(glyphIcon(ComponentGlyph::ShoppingBag, StyleTokens::forWidget(this).onPrimary, 16));
    // This button is there even without a callback, hence the test before the call. The action is
    // copied before accept() for the same reason as in the cancel button.
    connect(newSale, &QPushButton::clicked, this, [this] {
        const auto action = _onNewSale;
        accept();
        if (action)
            action();
    });
    h->addWidget(newSale, 1);
    return bar;
}

// Brings the button in line with _isPrinting, so the flag has to be changed before the call. It
// runs at the start of a print and again from Reset at its end.
void ReceiptDialog::_showPrinting() {
    _printButton->setText(_isPrinting ? QStringLiteral("Printing...") : QStringLiteral("Print / PDF"));
    _printButton->setIcon(_isPrinting ? QIcon()
                                      : glyphIcon(ComponentGlyph::Print, AppTheme::currentPalette().primary, 16));
    _printButton->setEnabled(!_isPrinting);
    _printSpinner->setVisible(_isPrinting);
}

// The reason is set between two fixed texts and should end with its own full stop: "Receipt not
// printed: Out of paper. Use Print / PDF to print it."
void ReceiptDialog::showPrintProblem(const QString& reason) {
    _notice->showNotice(QStringLiteral("Receipt not printed: ") + reason +
                            QStringLiteral(" Use Print / PDF to print it."),
                        Notices::printFailure, 8000);
}

// The row stays once it is shown; a later print only replaces the printer's name.
void ReceiptDialog::showPrintedOn(const QString& printer) {
    _printedOn->setText(QStringLiteral("Printed on ") + printer);
    _printedOnRow->show();
}

// Each way of printing is tried only when the one before it was not available or threw: selected
// printer, print dialog, sharing. Cancelling the print dialog counts as an end, not a failure, so
// nothing is shared then. A call while a print is running returns at once.
QCoro::Task<> ReceiptDialog::_handlePrintPdf() {
    if (_isPrinting)
        co_return;
    // The user may close the dialog during any co_await below, which deletes it. After the first
    // one, members are reached through self and only once it has been tested, never through this.
    QPointer<ReceiptDialog> self(this);
    _isPrinting = true;
    _showPrinting();
    // However the steps below end (printed, dialog cancelled, a failure, an exception of any
    // kind), the button comes back when the dialog is still there.
    struct Reset {
        QPointer<ReceiptDialog> dialog;
        ~Reset() {
            if (dialog) {
                dialog->_isPrinting = false;
                dialog->_showPrinting();
            }
        }
    } reset{self};
    // Copies, so that the steps after a close still have what they need.
    const Bill bill = _bill;
    const StoreSettings settings = _settings;
    try {
        const QByteArray pdf = co_await generateReceiptPdfBytes(bill, settings);
        QzPrintService& service = QzPrintService::instance();
        co_await service.init();

        // Stays false when direct printing is off, no printer is selected or the attempt throws.
        // The inner catch only logs, so the user sees the print dialog instead of an error.
        bool printedDirectly = false;
        if (service.directPrintEnabled() && service.selectedPrinter()) {
            try {
                // The printer that took it: the chosen one, or the first listed when that is gone.
                const QString printer = co_await service.printPdfBytes(pdf);
                // Set whether or not the dialog is still there: a receipt that printed after the
                // close must not bring up the print dialog as well.
                printedDirectly = true;
                if (self) {
                    self->_notice->showNotice(QStringLiteral("Directly printed to \"%1\"!").arg(printer),
                                              Notices::printSuccess);
                    self->showPrintedOn(printer);
                }
            } catch (const std::exception& e) {
                qDebug().noquote() << QStringLiteral("Direct print failed, falling back to print dialog: ") +
                                          QString::fromUtf8(e.what());
            }
        }

        if (!printedDirectly) {
            engine::PdfPrinting* printing = engine::Platform::pdfPrinting();
            if (!printing)
                throw std::runtime_error("No print service is available.");
            // Named arguments: GCC 12 mishandles temporaries built inside a co_await expression.
            QWidget* const parent = self ? self.data() : nullptr;
            // The print job carries the bill number unchanged, while the file name for sharing
            // goes through safeFilePart: bill "A/12" gives the job "Receipt_A/12" and the file
            // "Receipt_A_12.pdf".
            const QString jobName = QStringLiteral("Receipt_") + bill.billNumber;
            // The PDF is already laid out, so the page format asked for is ignored and the same
            // bytes are returned. They are captured by value, so the callback does not depend on
            // this coroutine's variables.
            const engine::PdfLayoutCallback layout = [pdf](const engine::PdfPageFormat&) { return pdf; };
            // C++ does not allow co_await inside a catch block, so the handler only raises this
            // flag and the sharing is awaited after it.
            bool dialogFailed = false;
            try {
                // False: the user cancelled the dialog, which needs no word.
                co_await printing->layoutPdf(jobName, layout, parent);
            } catch (const std::exception& e) {
                qDebug().noquote() << QStringLiteral("Print dialog failed, trying to share the PDF: ") +
                                          QString::fromUtf8(e.what());
                dialogFailed = true;
            }
            if (dialogFailed) {
                const QString fileName =
                    QStringLiteral("Receipt_") + safeFilePart(bill.billNumber) + QStringLiteral(".pdf");
                // Tested afresh, because the receipt may have been closed while the print dialog
                // was awaited; the earlier parent pointer could dangle by now.
                QWidget* const shareParent = self ? self.data() : nullptr;
                co_await printing->sharePdf(pdf, fileName, shareParent);
            }
        }
    } catch (const std::exception& e) {
        // Failures in building the PDF, starting the service or sharing end up here, as does a
        // missing print service. If the dialog is gone, the log is the only trace.
        qDebug().noquote() << QStringLiteral("Print PDF error: ") + QString::fromUtf8(e.what());
        if (self)
            self->_notice->showNotice(QStringLiteral("Error printing receipt: ") + ServiceError::describe(e),
                                      Notices::printFailure);
    } catch (...) {
        // Takes whatever is not a std::exception and so has no message to show. Without it such a
        // failure would vanish with the dropped task.
        qDebug().noquote() << QStringLiteral("Print PDF error: unknown failure");
        if (self)
            self->_notice->showNotice(QStringLiteral("Error printing receipt."), Notices::printFailure);
    }
}

} // namespace veskora
