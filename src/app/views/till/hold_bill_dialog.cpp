/*
 * Builds a small form around one text field, which starts with the till's suggested label, under
 * the cart's item count and total. The till is read during construction and not kept, and the form
 * parks nothing itself: accepting closes it, and the opener then acts on the result and label().
 */
#include "hold_bill_dialog.h"

#include "providers/pos_provider.h"
#include "utils/money_formatter.h"
#include "views/common/look/kit_label.h"
#include "views/till/till_input_limits.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

HoldBillDialog::HoldBillDialog(PosProvider* pos, QWidget* parent)
    // A long customer name makes a long suggestion: it is cut to what a label may hold, so the
    // field shows it whole and the bill is parked under what the field shows.
    : QDialog(parent), _suggested(TillInputLimits::fitHoldLabel(pos->suggestedHoldLabel())),
      _field(new QLineEdit(this)) {
    setObjectName(u"holdBillDialog"_s);
    // The dialog deletes itself once it finishes, so create it with new and read label() while
    // handling accepted or finished, not later.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Hold / Park Current Bill"_s);
    setMinimumWidth(360);
    auto* root = new QVBoxLayout(this);
    auto* title = new KitLabel(u"⏸  Hold / Park Current Bill"_s, this);
    title->setStyleSheet(u"font-weight: 700; font-size: 16px;"_s);
    root->addWidget(title);
    auto* summary = new KitLabel(QString::number(pos->totalItemCount()) + u" items • Total "_s +
                                   MoneyFormatter::plainWholeRounded(pos->grandTotal()),
                               this);
    summary->setObjectName(u"holdSummary"_s);
    summary->setProperty("role", u"muted"_s);
    root->addWidget(summary);
    auto* fieldLabel = new KitLabel(u"Hold Label / Customer Note"_s, this);
    fieldLabel->setBuddy(_field);
    root->addWidget(fieldLabel);
    _field->setObjectName(u"holdLabelField"_s);
    _field->setText(_suggested);
    // The placeholder repeats the suggestion, so a cleared field still shows the label that
    // label() will return.
    _field->setPlaceholderText(_suggested);
    connect(_field, &QLineEdit::returnPressed, this, &QDialog::accept);
    root->addWidget(_field);
    // Said under the field when a key or a paste goes past the limit.
    auto* hint = new KitLabel(this);
    hint->setObjectName(u"holdLabelHint"_s);
    hint->setProperty("role", u"error"_s);
    hint->setWordWrap(true);
    hint->hide();
    root->addWidget(hint);
    TillInputLimits::limitHoldLabel(_field, [hint](const QString& rule) {
        hint->setText(rule);
        hint->show();
    });
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    auto* cancel = new QPushButton(u"Cancel"_s, this);
    cancel->setProperty("variant", u"text"_s);
    // Auto-default is off on both buttons, so Return in the field accepts through returnPressed
    // alone and cannot click Cancel as well.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(cancel);
    auto* park = new QPushButton(u"Park Bill"_s, this);
    park->setObjectName(u"parkBillButton"_s);
    park->setAutoDefault(false);
    connect(park, &QPushButton::clicked, this, &QDialog::accept);
    actions->addWidget(park);
    root->addLayout(actions);
    // Focus is set on the next turn of the event loop, after an open() that directly follows
    // construction. With _field as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, _field, [field = _field] { field->setFocus(); });
}

QString HoldBillDialog::label() const {
    // "  Table 4 " gives "Table 4", while a field of spaces counts as empty and gives the
    // suggestion.
    const QString typed = _field->text().trimmed();
    return typed.isEmpty() ? _suggested : typed;
}

} // namespace veskora
