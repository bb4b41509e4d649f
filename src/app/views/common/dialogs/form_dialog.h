#pragma once

#include "app_export.h"

#include <QDialog>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace veskora {

class ModernButtonSpinner;

// The kit's dialog: a title row with a close button, an optional message, a grid of labelled
// fields each with its own inline error, and Cancel beside the primary action. The primary
// action validates, then runs the save step; while it runs the actions are disabled and the
// dialog cannot be closed. It is opened with open() (never exec()) and awaited with run().
class VESKORA_APP_EXPORT FormDialog : public QDialog {
    Q_OBJECT
public:
    // What validation finds: field key -> error text. Empty: the form may be saved.
    using Validator = std::function<QMap<QString, QString>()>;
    // The save step: none when it succeeded (the dialog is accepted), else the error to show.
    using Submit = std::function<QCoro::Task<std::optional<QString>>()>;

    explicit FormDialog(const QString& title, const QString& primaryLabel = QStringLiteral("Save"),
                        QWidget* parent = nullptr);

    // Adds a field under its label. The label names the field for screen readers and, with its
    // mnemonic, moves the focus to it. A field spanning 2 takes a whole row of a two-column grid.
    QWidget* addField(const QString& key, const QString& label, QWidget* field, int columnSpan = 1);
    // A paragraph of plain text above the fields (a confirmation's question).
    QLabel* addMessage(const QString& text);
    // A divider and a heading across the whole grid, before the fields added after it (a group
    // of optional fields).
    QLabel* addHeading(const QString& text);
    void setColumns(int columns) { _columns = std::max(1, columns); }

    QWidget* field(const QString& key) const;
    QLabel* labelFor(const QString& key) const;
    // Empty text clears the error.
    void setFieldError(const QString& key, const QString& error);
    QString fieldError(const QString& key) const;
    void clearErrors();
    // An error of the whole form (a failed save), shown above the actions.
    void setFormError(const QString& error);
    QString formError() const;

    void setValidator(Validator validator) { _validator = std::move(validator); }
    void setSubmit(Submit submit) { _submit = std::move(submit); }
    void setPrimaryDanger(bool danger);

    bool isSaving() const { return _isSaving; }
    QPushButton* primaryButton() const { return _primary; }
    QPushButton* cancelButton() const { return _cancel; }
    QToolButton* closeButton() const { return _close; }

    // Opens the dialog and gives true once it has been accepted, false when it was cancelled.
    QCoro::Task<bool> run();

public Q_SLOTS:
    // What the primary action does: validate, then save.
    void submit();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Field {
        QLabel* label;
        QWidget* widget;
        QLabel* error;
    };
    QCoro::Task<> _save();
    void _setSaving(bool saving);
    // The close glyph and the spinner are painted in the theme's colours: set again on a change.
    void _restyle();

    QLabel* _title;
    QToolButton* _close;
    QVBoxLayout* _messages;
    QGridLayout* _grid;
    QLabel* _formError;
    QPushButton* _cancel;
    QPushButton* _primary;
    ModernButtonSpinner* _spinner;
    QMap<QString, Field> _fields;
    QStringList _order;
    int _columns = 1;
    int _nextCell = 0;
    Validator _validator;
    Submit _submit;
    bool _isSaving = false;
};

} // namespace veskora
