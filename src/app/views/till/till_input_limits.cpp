#include "till_input_limits.h"

#include "models/held_bill.h"

#include <QLineEdit>
#include <QTimer>
#include <QValidator>
#include <memory>

namespace veskora::TillInputLimits {

using namespace Qt::StringLiterals;

const QString customerNameRule = u"A customer name can have at most 100 characters."_s;
const QString phoneRule = u"A phone number takes digits, spaces and a leading + only, at most 15 digits."_s;
const QString holdLabelRule = u"A hold label can have at most 40 characters."_s;

bool isPhoneText(const QString& text) {
    if (text.size() > phoneMaxLength)
        return false;
    int digits = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (!(c == u' ' || (c == u'+' && i == 0)))
            return false;
    }
    return digits <= phoneMaxDigits;
}

QString fitHoldLabel(const QString& label) {
    return HeldBill::fitTitle(label);
}

namespace {

class PhoneValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override { return isPhoneText(input) ? Acceptable : Invalid; }
};

// A length limit refuses only what is typed or pasted past it, so every signal is a refusal.
void limitLength(QLineEdit* field, int maxLength, const QString& rule, Refused refused) {
    field->setMaxLength(maxLength);
    field->setAccessibleDescription(rule);
    QObject::connect(field, &QLineEdit::inputRejected, field, [rule, refused = std::move(refused)] {
        if (refused)
            refused(rule);
    });
}

} // namespace

void limitCustomerName(QLineEdit* field, Refused refused) {
    limitLength(field, customerNameMaxLength, customerNameRule, std::move(refused));
}

void limitHoldLabel(QLineEdit* field, Refused refused) {
    limitLength(field, holdLabelMaxLength, holdLabelRule, std::move(refused));
}

void limitPhone(QLineEdit* field, Refused refused) {
    field->setValidator(new PhoneValidator(field));
    field->setAccessibleDescription(phoneRule);
    // The field signals for every text its rule does not accept: an edit it undoes, but also a
    // text the program puts in and any edit of a text already outside the rule, which it keeps.
    // Only the first is a refusal: the text before it was within the rule and the offered text
    // never shows (a kept one is announced as changed straight away).
    struct Watch {
        QString last;
        QString offered;
        bool pending = false;
    };
    auto watch = std::make_shared<Watch>();
    watch->last = field->text();
    QObject::connect(field, &QLineEdit::textChanged, field, [watch](const QString& text) {
        watch->last = text;
        if (watch->pending && text == watch->offered)
            watch->pending = false;
    });
    QObject::connect(field, &QLineEdit::inputRejected, field, [field, watch, refused = std::move(refused)] {
        if (!isPhoneText(watch->last))
            return;
        watch->pending = true;
        watch->offered = field->text();
        QTimer::singleShot(0, field, [watch, refused] {
            if (!watch->pending)
                return;
            watch->pending = false;
            if (refused)
                refused(phoneRule);
        });
    });
}

} // namespace veskora::TillInputLimits
