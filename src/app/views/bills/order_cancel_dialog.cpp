/*
 * Dresses the kit's form dialog as the question asked before an order is voided. The base class
 * makes the title and both buttons; the constructor then finds the title by its object name, sets
 * a mark beside it, adds the question and the warning, and restyles the buttons. It sends no
 * request: the answer is the dialog's result.
 */
#include "order_cancel_dialog.h"

#include "config/app_style.h"
#include "config/style_tokens.h"
#include "utils/money_rounding.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_label.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// Spells a colour for a style sheet with its alpha as a fraction, which QColor::name() leaves out
// by default: 0.12 comes out as rgba(r, g, b, 0.12).
QString rgba(const QColor& c, double alpha) {
    return u"rgba(%1, %2, %3, %4)"_s.arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

// The row that holds the dialog's title, wherever the kit placed it.
QBoxLayout* rowHolding(QWidget* dialog, QWidget* title) {
    // indexOf() looks at a layout's direct items, so the match is the innermost row. With no match
    // the caller leaves the mark out and the dialog still works.
    for (QBoxLayout* l : dialog->findChildren<QBoxLayout*>())
        if (l->indexOf(title) >= 0)
            return l;
    return nullptr;
}

} // namespace

QString OrderCancelDialog::warningText(double totalAmount) {
    return u"This will void the order of ₹"_s + QString::number(MoneyRounding::wholeRupees(totalAmount)) +
           u" and restore stock items back into inventory."_s;
}

OrderCancelDialog::OrderCancelDialog(const QString& billNumber, double totalAmount, QWidget* parent)
    : FormDialog(u"Cancel Order #"_s + billNumber, u"Yes, Cancel Order"_s, parent) {
    setObjectName(u"confirmDialog"_s);
    const StyleTokens t = StyleTokens::forWidget(parent ? parent : this);
    const QColor red = AppStyle::errorColor;

    // The red cancel mark on its light tile, before the title.
    if (auto* title = findChild<QLabel*>(u"formDialogTitle"_s)) {
        title->setWordWrap(true);
        QFont bold = title->font();
        t.title.applyTo(bold);
        // Bold is set after the token's font, so it holds whatever weight the token brings.
        bold.setWeight(QFont::Bold);
        title->setFont(bold);
        if (QBoxLayout* row = rowHolding(this, title)) {
            auto* icon = new KitLabel(this);
            icon->setObjectName(u"orderCancelIcon"_s);
            icon->setAlignment(Qt::AlignCenter);
            icon->setFixedSize(44, 44);
            icon->setPixmap(glyphPixmap(ComponentGlyph::Close, red, 22));
            icon->setStyleSheet(u"#orderCancelIcon { background: %1; border-radius: 12px; }"_s.arg(rgba(red, 0.12)));
            // Inserting at the title's own index moves the title one place to the right.
            row->insertWidget(row->indexOf(title), icon, 0, Qt::AlignVCenter);
            row->setSpacing(12);
        }
    }
    addMessage(u"Are you sure you want to cancel this order?"_s)->setObjectName(u"orderCancelQuestion"_s);

    // The warning: what the money and the stock become, in a light red box with its mark.
    QLabel* warning = addMessage(warningText(totalAmount));
    warning->setObjectName(u"orderCancelWarning"_s);
    warning->setWordWrap(true);
    // The left padding of 38 clears the mark: it starts at 12 and is 18 wide, so 8 pixels remain
    // before the text.
    warning->setStyleSheet(
        u"#orderCancelWarning { background: %1; border: 1px solid %2; border-radius: 10px; color: %3;"
        " padding: 10px 12px 10px 38px; }"_s.arg(rgba(red, t.dark ? 0.16 : 0.08), rgba(red, 0.35),
                                                  (t.dark ? red.lighter(130) : red.darker(125)).name()));
    auto* info = new KitLabel(warning);
    info->setObjectName(u"orderCancelWarningIcon"_s);
    info->setPixmap(glyphPixmap(ComponentGlyph::Info, red, 18));
    info->setStyleSheet(u"background: transparent; border: none; padding: 0;"_s);
    info->move(12, 11);

    // Keeping the order is the quiet default; cancelling it is the red, deliberate press.
    keepButton()->setText(u"Keep Order"_s);
    keepButton()->setAccessibleName(u"Keep Order"_s);
    keepButton()->setDefault(true);
    // Without auto-default the red button does not become the default when it takes the focus, so
    // Enter still keeps the order.
    cancelOrderButton()->setAutoDefault(false);
    cancelOrderButton()->setIcon(glyphIcon(ComponentGlyph::Close, t.onDanger, 16));
    setPrimaryDanger(true);
    setMinimumWidth(420);
}

} // namespace veskora
