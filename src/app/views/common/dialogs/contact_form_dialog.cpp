/*
 * Builds a contact form on top of FormDialog, choosing its layout once from the width of the
 * parent's window. The constructor fills the fields from the initial values and registers them
 * with the base dialog together with a check on the name. The fourth field is either a one-line or
 * a multi-line editor, so reading and writing it go through one pair of methods. values() then
 * turns the typed text into what is sent.
 */
#include "contact_form_dialog.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

// "  98 " gives "98", while "   " gives none, so a blank field is never sent as an empty string.
std::optional<QString> ContactValues::sentValue(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

ContactFormDialog::ContactFormDialog(const Texts& texts, const Initial& initial, QWidget* parent)
    : FormDialog(texts.title, texts.primaryLabel, parent) {
    const QWidget* window = parent ? parent->window() : nullptr;
    _narrow = window && window->width() < narrowBelow;
    if (_narrow) {
        // A window 400 wide gives a minimum of 384; one 290 wide would give 274, so 280 holds
        // instead.
        setMinimumWidth(std::max(280, window->width() - 16));
    } else {
        setMinimumWidth(texts.width);
        // The default width of 460 lets the form grow up to 580.
        setMaximumWidth(texts.width + 120);
    }
    const bool paired = texts.pairContactFields && !_narrow;
    setColumns(paired ? 2 : 1);

    _name = new QLineEdit(initial.name);
    _name->setPlaceholderText(texts.namePlaceholder);
    _phone = new QLineEdit(initial.phone);
    _phone->setPlaceholderText(texts.phonePlaceholder);
    _phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _email = new QLineEdit(initial.email);
    _email->setPlaceholderText(texts.emailPlaceholder);
    _email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    if (texts.extraMultiline) {
        auto* edit = new QPlainTextEdit(initial.extra);
        edit->setPlaceholderText(texts.extraPlaceholder);
        // Tab leaves the field, as in every other field of the form.
        edit->setTabChangesFocus(true);
        const QFontMetrics fm(edit->font());
        edit->setFixedHeight(fm.lineSpacing() * 2 + 18);
        _extra = edit;
    } else {
        auto* edit = new QLineEdit(initial.extra);
        edit->setPlaceholderText(texts.extraPlaceholder);
        _extra = edit;
    }
    addField(u"name"_s, texts.nameLabel, _name, 2);
    addField(u"phone"_s, texts.phoneLabel, _phone);
    addField(u"email"_s, texts.emailLabel, _email);
    addField(u"extra"_s, texts.extraLabel, _extra, 2);

    const QString required = texts.nameRequired;
    QLineEdit* name = _name;
    // The label text is copied into the check because texts is only a reference and may be gone
    // when the check runs.
    setValidator([name, required] {
        QMap<QString, QString> errors;
        if (name->text().trimmed().isEmpty())
            errors.insert(u"name"_s, required);
        return errors;
    });
    _name->setFocus(Qt::OtherFocusReason);
}

QString ContactFormDialog::_extraText() const {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(_extra))
        return plain->toPlainText();
    // The constructor makes only these two kinds of editor, so what is not a QPlainTextEdit is a
    // QLineEdit.
    return static_cast<QLineEdit*>(_extra)->text();
}

void ContactFormDialog::setExtraText(const QString& text) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(_extra))
        plain->setPlainText(text);
    else
        static_cast<QLineEdit*>(_extra)->setText(text);
}

ContactValues ContactFormDialog::values() const {
    return {_name->text().trimmed(), ContactValues::sentValue(_phone->text()),
            ContactValues::sentValue(_email->text()), ContactValues::sentValue(_extraText())};
}

} // namespace veskora
