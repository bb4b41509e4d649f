#include "category_create_dialog.h"

#include "providers/pos_provider.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "views/common/look/notices.h"
#include "views/common/tables/catalogue_state.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

NumberInput::Reading CategoryCreateDialog::readGstRate(const QString& text) {
    return NumberInput::read(text, {NumberKind::WholeRate, u"GST Rate %"_s, 0, 0.0});
}

QMap<QString, QString> CategoryCreateDialog::fieldErrors(const QString& name, const QString& gstText) {
    QMap<QString, QString> errors;
    if (name.trimmed().isEmpty())
        errors.insert(u"name"_s, u"Category name is required"_s);
    const NumberInput::Reading gst = readGstRate(gstText);
    if (!gst.accepted())
        errors.insert(u"gst"_s, gst.rule);
    return errors;
}

CategoryCreateDialog::CategoryCreateDialog(DataRepository& repository, PosProvider* pos, QWidget* parent)
    : FormDialog(u"Add New Category"_s, u"Create Category"_s, parent), _repository(repository), _pos(pos) {
    setObjectName(u"categoryCreateDialog"_s);
    setFixedWidth(440);
    _name = new QLineEdit;
    _name->setObjectName(u"categoryNameField"_s);
    _description = new QLineEdit;
    _description->setObjectName(u"categoryDescriptionField"_s);
    _gst = new QLineEdit;
    _gst->setObjectName(u"categoryGstField"_s);
    _gst->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    addField(u"name"_s, u"Category &Name *"_s, _name);
    addField(u"description"_s, u"&Description (optional)"_s, _description);
    addField(u"gst"_s, u"&GST Rate % (e.g. 5, 12, 18)"_s, _gst);
    _name->setFocus(Qt::OtherFocusReason);

    setValidator([this]() { return fieldErrors(_name->text(), _gst->text()); });
    setSubmit([this]() { return _create(); });
}

QCoro::Task<std::optional<QString>> CategoryCreateDialog::_create() {
    QPointer self(this);
    // Read before the first wait: the page may take the dialog away while the answer is out.
    DataRepository& repository = _repository;
    QPointer<PosProvider> pos = _pos;
    const QString name = _name->text().trimmed();
    const QString description = _description->text().trimmed();
    const qint64 gst = readGstRate(_gst->text()).whole();
    bool lost = false;
    try {
        const Category created = co_await repository.createCategory(name, description, gst);
        // The category exists on the service now: the catalogue follows whatever became of the
        // dialog, so the till and the pages see it.
        if (pos)
            co_await pos->loadCatalog();
        if (!self)
            co_return std::nullopt;
        _created = created;
        Q_EMIT categoryCreated(created);
        co_return std::nullopt;
    } catch (const std::exception& e) {
        lost = answerLost(e);
        if (self && !lost)
            Notices::show(this, u"Error: "_s + ServiceError::describe(e));
    }
    if (lost) {
        // It may exist all the same: the catalogue shows what the service holds, and the dialog
        // keeps what was typed.
        const StateReader readState = pos ? catalogueStateReader(*pos) : StateReader{};
        QString text = co_await detail::readStateAfterLostAnswer(readState);
        if (!self)
            co_return std::nullopt;
        co_return text;
    }
    // An empty form error: the dialog stays open with what was typed, the notice says why.
    co_return QString();
}

} // namespace veskora
