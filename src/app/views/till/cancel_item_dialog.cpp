/*
 * Lays out a question box in its constructor and wires its two buttons to the dialog's own result.
 * The line is read only while the box is being built and no reference to it is kept, so later
 * changes to the cart do not alter the text shown. Nothing here touches the bill: the buttons just
 * close the dialog as rejected or accepted, and the caller acts on that answer.
 */
#include "cancel_item_dialog.h"

#include "config/style_tokens.h"
#include "utils/money_formatter.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

CancelItemDialog::CancelItemDialog(const CartItem& line, QWidget* parent) : QDialog(parent) {
    const StyleTokens t = StyleTokens::forWidget(this);
    setObjectName(u"cancelItemDialog"_s);
    // The dialog deletes itself once closed, so it must be created with new, and a caller must not
    // use its pointer after it has finished.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Cancel Saved Item?"_s);
    setMinimumWidth(380);
    // This dialog groups in threes, unlike the rest of the till.
    const MoneyFormatter money(0, std::nullopt);
    // A line without a product gives an empty name, and the question then shows a pair of quotes
    // with nothing between them.
    const QString name = line.product ? line.product->name : QString();
    auto* root = new QVBoxLayout(this);
    root->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    auto* icon = new KitLabel(this);
    icon->setPixmap(glyphPixmap(ComponentGlyph::Info, t.danger, 24));
    titleRow->addWidget(icon);
    auto* title = new KitLabel(u"Cancel Saved Item?"_s, this);
    title->setStyleSheet(u"font-weight: 700; font-size: 16px;"_s);
    titleRow->addWidget(title, 1);
    root->addLayout(titleRow);

    auto* text = new KitLabel(this);
    // Plain text keeps a product name holding characters such as "<b>" from being read as markup.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setText(u"Are you sure you want to cancel \""_s + name + u"\" from this saved order?"_s);
    root->addWidget(text);

    auto* box = new QFrame(this);
    box->setProperty("card", true);
    auto* boxLayout = new QVBoxLayout(box);
    // Adds one label and value pair to the box. It captures the constructor's locals by reference,
    // so it must not outlive this constructor.
    auto addRow = [&](const QString& label, const QString& value, const QString& objectName, bool red) {
        auto* h = new QHBoxLayout;
        h->addWidget(new KitLabel(label, box), 1);
        auto* v = new KitLabel(value, box);
        v->setObjectName(objectName);
        v->setStyleSheet(red ? u"color: %1; font-weight: 700;"_s.arg(t.danger.name()) : u"font-weight: 700;"_s);
        h->addWidget(v);
        boxLayout->addLayout(h);
    };
    addRow(u"Quantity to void:"_s, QString::number(line.quantity), u"cancelQuantity"_s, false);
    addRow(u"Amount to deduct:"_s, money.format(line.subtotal()), u"cancelAmount"_s, true);
    root->addWidget(box);

    auto* note = new KitLabel(u"• The item will be marked as cancelled in the database.\n"
                            "• Its stock quantity will be returned to inventory.\n"
                            "• It will not appear on receipts or count towards revenue."_s,
                            this);
    note->setProperty("role", u"muted"_s);
    note->setWordWrap(true);
    root->addWidget(note);

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    auto* keep = new QPushButton(u"Keep Item"_s, this);
    keep->setProperty("variant", u"text"_s);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one. Both buttons turn this off, so there is no default button for a stray Enter to choose.
    keep->setAutoDefault(false);
    connect(keep, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(keep);
    auto* yes = new QPushButton(u"Yes, Cancel Item"_s, this);
    yes->setObjectName(u"confirmCancelItemButton"_s);
    yes->setAutoDefault(false);
    yes->setStyleSheet(u"QPushButton { background: %1; color: %2; border: none; border-radius: 10px;"
                       " padding: 8px 14px; font-weight: 700; }"_s.arg(t.danger.name(), t.onDanger.name()));
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    actions->addWidget(yes);
    root->addLayout(actions);
}

} // namespace veskora
