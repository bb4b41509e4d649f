/*
 * Builds a modal form dialog whose fields are added at run time under string keys, and carries it
 * from validation through an asynchronous save to acceptance. Callers set the columns and fields,
 * then await run(); the primary button enters submit(), which shows validation errors beside their
 * fields or starts _save(). _save() awaits the caller's step and ends in accept() or in an error
 * above the actions. Fields are held in a map for lookup by key, and their keys in a list that
 * keeps the order of adding. While _isSaving is set, submit(), reject() and closeEvent() all
 * refuse.
 */
#include "form_dialog.h"

#include "config/app_style.h"
#include "config/style_tokens.h"
#include "services/service_error.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/dialog_frame.h"
#include "views/common/loaders/modern_button_spinner.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

// The vertical order is fixed here: title, messages, grid, form error, actions. The message and
// grid layouts start empty and are filled later, so a message added after the fields still appears
// above them.
FormDialog::FormDialog(const QString& title, const QString& primaryLabel, QWidget* parent) : QDialog(parent) {
    setWindowTitle(title);
    setModal(true);
    setMinimumWidth(420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);

    auto* titleRow = new QHBoxLayout;
    _title = new KitLabel(title, this);
    _title->setObjectName(u"formDialogTitle"_s);
    _title->setTextFormat(Qt::PlainText);
    _title->setProperty("role", u"title"_s);
    titleRow->addWidget(_title, 1);
    _close = new QToolButton(this);
    _close->setObjectName(u"formDialogClose"_s);
    _close->setAutoRaise(true);
    _close->setToolTip(u"Close"_s);
    _close->setCursor(Qt::PointingHandCursor);
    nameForAssistiveTech(_close);
    connect(_close, &QToolButton::clicked, this, &FormDialog::reject);
    titleRow->addWidget(_close, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    _messages = new QVBoxLayout;
    _messages->setSpacing(8);
    column->addLayout(_messages);

    _grid = new QGridLayout;
    _grid->setHorizontalSpacing(16);
    _grid->setVerticalSpacing(14);
    column->addLayout(_grid);

    _formError = new KitLabel(this);
    _formError->setObjectName(u"formDialogError"_s);
    _formError->setTextFormat(Qt::PlainText);
    _formError->setWordWrap(true);
    _formError->setProperty("role", u"error"_s);
    _formError->hide();
    column->addWidget(_formError);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    actions->addStretch(1);
    _spinner = new ModernButtonSpinner(18, StyleTokens::forWidget(this).primary, this);
    _spinner->hide();
    actions->addWidget(_spinner);
    _cancel = kitButton(u"Cancel"_s, KitButtonVariant::Outlined, this);
    _cancel->setObjectName(u"formDialogCancel"_s);
    connect(_cancel, &QPushButton::clicked, this, &FormDialog::reject);
    actions->addWidget(_cancel);
    _primary = kitButton(primaryLabel, KitButtonVariant::Filled, this);
    _primary->setObjectName(u"formDialogPrimary"_s);
    // Enter in a single-line field presses the default button, so the keyboard reaches submit()
    // just as a click does.
    _primary->setDefault(true);
    connect(_primary, &QPushButton::clicked, this, &FormDialog::submit);
    actions->addWidget(_primary);
    column->addLayout(actions);
    // Gives the close button its first icon; the button has no text, so it would otherwise stay
    // blank until a theme change.
    _restyle();
    // Last: the frame's window flags restyle the dialog, which needs its parts.
    frameDialog(this);
    installDialogFrames();
}

// _restyle() changes only child widgets, not the dialog's own palette or style, so it does not
// lead back into this handler.
void FormDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        _restyle();
}

void FormDialog::_restyle() {
    const StyleTokens t = StyleTokens::forWidget(this);
    _close->setIcon(glyphIcon(ComponentGlyph::Close, t.mutedText, 18));
    _spinner->setColor(t.primary);
}

QLabel* FormDialog::addMessage(const QString& text) {
    auto* label = new KitLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setProperty("role", u"muted"_s);
    _messages->addWidget(label);
    return label;
}

QLabel* FormDialog::addHeading(const QString& text) {
    // _nextCell counts grid cells from the top left, row by row. With 2 columns and _nextCell at
    // 3, the remainder is 1, so it moves on to 4 and the heading lands in row 2, leaving one cell
    // empty.
    if (_nextCell % _columns != 0)
        _nextCell += _columns - _nextCell % _columns; // a heading starts its own row
    const int row = _nextCell / _columns;
    auto* cell = new QVBoxLayout;
    cell->setSpacing(10);
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background: %1; border: none;"_s.arg(StyleTokens::forWidget(this).border.name()));
    auto* heading = new KitLabel(text, this);
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    heading->setProperty("role", u"sectionHeading"_s);
    QFont f = heading->font();
    f.setWeight(QFont::Bold);
    heading->setFont(f);
    QPalette pal = heading->palette();
    pal.setColor(QPalette::WindowText, StyleTokens::forWidget(this).success);
    heading->setPalette(pal);
    cell->addWidget(divider);
    cell->addWidget(heading);
    _grid->addLayout(cell, row, 0, 1, _columns);
    // The heading uses up a whole row of cells, so the next field starts in the first column below
    // it.
    _nextCell += _columns;
    return heading;
}

// Stacks caption, field and hidden error label in one grid cell and records them under the key.
// The dialog becomes the field's parent and so owns it. Set the columns before adding anything:
// positions are worked out from the current column count. After three cells in 2 columns, a switch
// to 3 would put the next field at row 1, column 0, which is already taken.
QWidget* FormDialog::addField(const QString& key, const QString& label, QWidget* field, int columnSpan) {
    auto* cell = new QVBoxLayout;
    cell->setSpacing(6);
    auto* caption = new KitLabel(label, this);
    caption->setTextFormat(Qt::PlainText);
    caption->setObjectName(u"formLabel_"_s + key);
    QFont f = caption->font();
    f.setWeight(QFont::DemiBold);
    caption->setFont(f);
    caption->setBuddy(field);
    field->setParent(this);
    field->setObjectName(field->objectName().isEmpty() ? u"formField_"_s + key : field->objectName());
    // A name the caller has set is kept. Otherwise the label serves without its mnemonic marker,
    // so "&Name" is read out as "Name".
    if (field->accessibleName().isEmpty())
        field->setAccessibleName(QString(label).remove(u'&'));
    auto* error = new KitLabel(this);
    error->setObjectName(u"formError_"_s + key);
    error->setTextFormat(Qt::PlainText);
    error->setWordWrap(true);
    error->setProperty("role", u"error"_s);
    error->hide();
    cell->addWidget(caption);
    cell->addWidget(field);
    cell->addWidget(error);

    const int span = std::clamp(columnSpan, 1, _columns);
    // With 2 columns, _nextCell at 1 and a span of 2, 1 + 2 exceeds 2, so _nextCell becomes 2 and
    // the field starts row 1. The clamp above keeps the span within one row, so the field fits
    // there.
    if (_nextCell % _columns + span > _columns)
        _nextCell += _columns - _nextCell % _columns; // does not fit on this row: start the next
    _grid->addLayout(cell, _nextCell / _columns, _nextCell % _columns, 1, span);
    _nextCell += span;

    // Keys must be unique within a form: the map holds one record per key, while _order takes a
    // new entry on each call.
    _fields.insert(key, {caption, field, error});
    _order << key;
    // Tab runs through the fields in the order they were added, then to the actions.
    QWidget* previous = _order.size() > 1 ? _fields.value(_order.at(_order.size() - 2)).widget : _close;
    // Each new field is linked in after the previous one and the two actions are chained behind it
    // again, so they stay last however many fields follow. The first field comes after the close
    // button.
    setTabOrder(previous, field);
    setTabOrder(field, _cancel);
    setTabOrder(_cancel, _primary);
    return field;
}

// An unknown key gives null, because value() then returns a Field whose pointers are all null.
QWidget* FormDialog::field(const QString& key) const {
    return _fields.value(key).widget;
}

QLabel* FormDialog::labelFor(const QString& key) const {
    return _fields.value(key).label;
}

void FormDialog::setFieldError(const QString& key, const QString& error) {
    // A key without a field is ignored, so callers need not check it first.
    const auto it = _fields.constFind(key);
    if (it == _fields.cend())
        return;
    it->error->setText(error);
    it->error->setVisible(!error.isEmpty());
    // A screen reader hears the error with the field.
    it->widget->setAccessibleDescription(error);
    it->widget->setProperty("invalid", !error.isEmpty());
}

QString FormDialog::fieldError(const QString& key) const {
    const auto it = _fields.constFind(key);
    return it == _fields.cend() ? QString() : it->error->text();
}

void FormDialog::clearErrors() {
    for (const QString& key : std::as_const(_order))
        setFieldError(key, {});
    setFormError({});
}

void FormDialog::setFormError(const QString& error) {
    _formError->setText(error);
    _formError->setVisible(!error.isEmpty());
}

QString FormDialog::formError() const {
    return _formError->text();
}

// The style sheet is set on this one button; passing false clears it, and the button returns to
// its ordinary filled look.
void FormDialog::setPrimaryDanger(bool danger) {
    _primary->setStyleSheet(danger ? u"QPushButton { background: %1; } QPushButton:hover { background: %2; }"_s.arg(
                                         AppStyle::errorColor.name(), AppStyle::errorColor.darker(115).name())
                                   : QString());
}

QCoro::Task<bool> FormDialog::run() {
    const int result = co_await openDialog(this);
    co_return result == QDialog::Accepted;
}

// Old errors are cleared before validating, so a field corrected since the last attempt loses its
// message even if another field still fails.
void FormDialog::submit() {
    if (_isSaving)
        return;
    clearErrors();
    if (_validator) {
        const QMap<QString, QString> errors = _validator();
        if (!errors.isEmpty()) {
            // The walk follows _order rather than the error map, which is sorted by key, so the
            // focus goes to the first failing field in the order of adding. An entry in the map
            // blocks the save even if its text is empty.
            QWidget* first = nullptr;
            for (const QString& key : std::as_const(_order))
                if (errors.contains(key)) {
                    setFieldError(key, errors.value(key));
                    if (!first)
                        first = field(key);
                }
            if (first)
                first->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Without a save step the form only collects input: passing validation is enough to accept it.
    if (!_submit) {
        accept();
        return;
    }
    // The task runs at once up to its first suspension, so _isSaving is already set when a second
    // click could arrive.
    runFor(this, _save(), "FormDialog");
}

QCoro::Task<> FormDialog::_save() {
    // The dialog may be destroyed while the save is awaited. This pointer lives in the coroutine's
    // frame and turns null then, so it is checked before any member is touched again.
    QPointer self(this);
    _setSaving(true);
    std::optional<QString> failure;
    // The step is copied into this frame: a coroutine lambda's captures must outlive its run.
    const Submit submit = _submit;
    try {
        std::optional<QString> answer = co_await submit();
        failure = std::move(answer);
    } catch (const std::exception& e) {
        // An exception ends up as an error text, just like a failure the step returns itself.
        failure = ServiceError::describe(e);
    }
    if (!self)
        co_return;
    // The controls come back before the outcome is shown, so after a failure the user can correct
    // the values, which are still in place, and try again.
    _setSaving(false);
    if (failure)
        setFormError(*failure);
    else
        accept();
}

void FormDialog::_setSaving(bool saving) {
    _isSaving = saving;
    _primary->setEnabled(!saving);
    _cancel->setEnabled(!saving);
    _close->setEnabled(!saving);
    for (const Field& f : std::as_const(_fields))
        f.widget->setEnabled(!saving);
    _spinner->setVisible(saving);
}

// Cancel, the close button and the Escape key all arrive here, so this one check covers them.
void FormDialog::reject() {
    if (_isSaving)
        return; // a save under way finishes first
    QDialog::reject();
}

// Closing from the window frame comes as an event; ignoring it keeps the window open until the
// save has ended.
void FormDialog::closeEvent(QCloseEvent* event) {
    if (_isSaving) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace veskora
