#include "order_cancel_dialog.h"

#include "config/app_style.h"
#include "config/style_tokens.h"
#include "utils/money_rounding.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

QString rgba(const QColor& c, double alpha) {
    return u"rgba(%1, %2, %3, %4)"_s.arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

QLabel* textLabel(const QString& text, QWidget* parent, const QString& name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

QString OrderCancelDialog::warningText(double totalAmount) {
    return u"This will void the order of ₹"_s + QString::number(MoneyRounding::wholeRupees(totalAmount)) +
           u" and restore stock items back into inventory."_s;
}

OrderCancelDialog::OrderCancelDialog(const QString& billNumber, double totalAmount, QWidget* parent)
    : QDialog(parent) {
    setObjectName(u"orderCancelDialog"_s);
    setWindowTitle(u"Cancel Order #"_s + billNumber);
    setModal(true);
    const StyleTokens t = StyleTokens::forWidget(parent ? parent : this);
    const QColor red = AppStyle::errorColor;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 20);
    column->setSpacing(16);

    // Title: the red cancel mark on its light tile, the order, and the question under it.
    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    auto* icon = new QLabel(this);
    icon->setObjectName(u"orderCancelIcon"_s);
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(44, 44);
    icon->setPixmap(glyphPixmap(ComponentGlyph::Close, red, 22));
    icon->setStyleSheet(u"#orderCancelIcon { background: %1; border-radius: 12px; }"_s.arg(rgba(red, 0.12)));
    head->addWidget(icon, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    QLabel* title = textLabel(u"Cancel Order #"_s + billNumber, this, u"orderCancelTitle"_s);
    t.title.applyTo(title);
    QLabel* question = textLabel(u"Are you sure you want to cancel this order?"_s, this, u"orderCancelQuestion"_s);
    t.subtitle.applyTo(question);
    titles->addWidget(title);
    titles->addWidget(question);
    head->addLayout(titles, 1);
    column->addLayout(head);

    // The warning: what the money and the stock become.
    auto* box = new QFrame(this);
    box->setObjectName(u"orderCancelWarning"_s);
    box->setStyleSheet(u"#orderCancelWarning { background: %1; border: 1px solid %2; border-radius: 10px; }"_s.arg(
        rgba(red, t.dark ? 0.16 : 0.08), rgba(red, 0.35)));
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 10, 12, 10);
    boxRow->setSpacing(10);
    auto* info = new QLabel(box);
    info->setPixmap(glyphPixmap(ComponentGlyph::Info, red, 18));
    boxRow->addWidget(info, 0, Qt::AlignTop);
    QLabel* warning = textLabel(warningText(totalAmount), box, u"orderCancelWarningText"_s);
    warning->setStyleSheet(u"color: %1;"_s.arg((t.dark ? red.lighter(130) : red.darker(125)).name()));
    boxRow->addWidget(warning, 1);
    column->addWidget(box);

    // Keeping the order is the quiet default; cancelling it is the red, deliberate press.
    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    actions->addStretch(1);
    _keep = kitButton(u"Keep Order"_s, KitButtonVariant::Text, this);
    _keep->setObjectName(u"orderCancelKeep"_s);
    _keep->setDefault(true);
    _keep->setAutoDefault(true);
    _cancelOrder = kitButton(u"Yes, Cancel Order"_s, KitButtonVariant::Filled, this);
    _cancelOrder->setObjectName(u"orderCancelConfirm"_s);
    _cancelOrder->setAutoDefault(false);
    _cancelOrder->setIcon(glyphIcon(ComponentGlyph::Close, t.onDanger, 16));
    _cancelOrder->setStyleSheet(u"QPushButton { background: %1; color: %2; } QPushButton:hover { background: %3; }"_s.arg(
        red.name(), t.onDanger.name(), red.darker(115).name()));
    actions->addWidget(_keep);
    actions->addWidget(_cancelOrder);
    column->addLayout(actions);
    connect(_keep, &QPushButton::clicked, this, &QDialog::reject);
    connect(_cancelOrder, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(420);
    setMaximumWidth(520);
}

} // namespace veskora
