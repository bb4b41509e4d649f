#pragma once

#include "app_export.h"
#include "models/category.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/inputs/number_input.h"

#include <QPointer>
#include <optional>

class QLineEdit;

namespace veskora {

class DataRepository;
class PosProvider;

// "Add New Category": name, description and GST rate. Creating sends the category to the
// service, then reloads the till's catalogue (so every selector and GST rule sees it) and only
// then hands the new category back through categoryCreated() and closes. A blank name or a GST
// rate the field does not take is named under its field; a failure shows "Error: " and the
// failure in a notice and keeps what was typed.
// The categories page and the product editor's quick creation both open this one dialog; they
// differ only in what they do with the category handed back.
class VESKORA_APP_EXPORT CategoryCreateDialog : public FormDialog {
    Q_OBJECT
public:
    CategoryCreateDialog(DataRepository& repository, PosProvider* pos, QWidget* parent = nullptr);

    // A GST rate field's text: a whole rate from 0 to 100, blank for none (0). Anything else (a
    // fraction such as 5.5, a sign, letters, 20 digits) is refused, never sent as 0 or as typed.
    static NumberInput::Reading readGstRate(const QString& text);
    // What the category dialogs refuse, by field key ("name", "gst"), each message naming its
    // field and rule; empty when the category may be sent.
    static QMap<QString, QString> fieldErrors(const QString& name, const QString& gstText);

    // The category the service created; none until then.
    const std::optional<Category>& createdCategory() const { return _created; }

    QLineEdit* nameField() const { return _name; }
    QLineEdit* descriptionField() const { return _description; }
    QLineEdit* gstField() const { return _gst; }

Q_SIGNALS:
    // Sent once the catalogue has been reloaded with the category in it, just before the
    // dialog closes.
    void categoryCreated(const Category& category);

private:
    QCoro::Task<std::optional<QString>> _create();

    DataRepository& _repository;
    QPointer<PosProvider> _pos;
    QLineEdit* _name;
    QLineEdit* _description;
    QLineEdit* _gst;
    std::optional<Category> _created;
};

} // namespace veskora
