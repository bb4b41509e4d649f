// The cart panel's customer row: the name and phone fields and the button to the customers.

#include "cart_panel.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "providers/pos_provider.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/notices.h"
#include "views/till/till_dialogs.h"
#include "views/till/till_input_limits.h"

#include <QAction>
#include <QDialog>
#include <QGridLayout>
#include <QToolButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// The customer row stays one row while the name keeps this much beside a whole phone number.
constexpr int kNameFieldMinWidth = 150;
const QString kPhoneSample = QStringLiteral("+91 98765 43210");

} // namespace

QWidget* CartPanel::_buildCustomerRow() {
    const StyleTokens t = StyleTokens::forWidget(this);
    _customerRow = new QWidget(this);
    _customerRow->setObjectName(u"customerRow"_s);
    // The row never sets the panel's width; where it is short of room the phone goes under the
    // name (_arrangeCustomerRow).
    _customerRow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* row = new QGridLayout(_customerRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->setColumnStretch(0, 5);
    row->setColumnStretch(1, 4);
    _customerGrid = row;
    const QColor muted = t.inactive;
    _customerNameController = new ElidingLineEdit(_customerRow);
    _customerNameController->setObjectName(u"customerNameField"_s);
    _customerNameController->setPlaceholderText(u"Customer Name"_s);
    // The fields have no label of their own: the placeholder is shown, the name is said.
    _customerNameController->setAccessibleName(u"Customer Name"_s);
    _customerNameController->addAction(glyphIcon(ComponentGlyph::Person, muted, 16), QLineEdit::LeadingPosition)
        ->setText(u"Customer"_s);
    // A refused key or paste says why, at the foot of the window, and keeps what was there.
    auto refused = [this](const QString& rule) { Notices::show(this, rule, Notices::warning, 3000); };
    TillInputLimits::limitCustomerName(_customerNameController, refused);
    connect(_customerNameController, &QLineEdit::textEdited, this,
            [this](const QString& text) { _pos->setCustomerDetails(text, std::nullopt); });
    _customerPhoneController = new ElidingLineEdit(_customerRow);
    _customerPhoneController->setObjectName(u"customerPhoneField"_s);
    _customerPhoneController->setPlaceholderText(u"Phone Number"_s);
    _customerPhoneController->setAccessibleName(u"Phone Number"_s);
    _customerPhoneController->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    TillInputLimits::limitPhone(_customerPhoneController, refused);
    _customerPhoneController->addAction(glyphIcon(ComponentGlyph::Phone, muted, 16), QLineEdit::LeadingPosition)
        ->setText(u"Phone"_s);
    connect(_customerPhoneController, &QLineEdit::textEdited, this,
            [this](const QString& text) { _pos->setCustomerDetails(std::nullopt, text); });
    // A field filled while the cashier works elsewhere (a chosen suggestion fills both) shows its
    // text from the start instead of scrolled to its end.
    // (A text set again unchanged moves the cursor to the end without a text change.)
    for (QLineEdit* field : {_customerNameController, _customerPhoneController})
        connect(field, &QLineEdit::cursorPositionChanged, field, [field](int, int now) {
            if (now != 0 && !field->hasFocus())
                field->setCursorPosition(0);
        });
    auto* contacts = new QToolButton(_customerRow);
    contacts->setObjectName(u"customersButton"_s);
    contacts->setToolTip(u"Select / View Customers"_s);
    contacts->setIcon(glyphIcon(ComponentGlyph::People, AppTheme::dynamicPrimary(), 20));
    contacts->setFixedSize(38, 38);
    nameForAssistiveTech(contacts);
    connect(contacts, &QToolButton::clicked, this, &CartPanel::_openCustomers);
    _customersButton = contacts;
    _placeCustomerFields();
    return _customerRow;
}

void CartPanel::_placeCustomerFields() {
    auto* grid = _customerGrid;
    for (QWidget* w : {static_cast<QWidget*>(_customerNameController), static_cast<QWidget*>(_customerPhoneController),
                       static_cast<QWidget*>(_customersButton)})
        grid->removeWidget(w);
    if (_customerRowStacked) {
        grid->addWidget(_customerNameController, 0, 0, 1, 2);
        grid->addWidget(_customersButton, 0, 2);
        grid->addWidget(_customerPhoneController, 1, 0, 1, 2);
    } else {
        grid->addWidget(_customerNameController, 0, 0);
        grid->addWidget(_customerPhoneController, 0, 1);
        grid->addWidget(_customersButton, 0, 2);
    }
    // In one row the phone takes the room of a whole grouped number, the name the rest.
    grid->setColumnMinimumWidth(1, _customerRowStacked ? 0 : _phoneFieldWidth());
}

int CartPanel::_phoneFieldWidth() const {
    const ElidingLineEdit* phone = _customerPhoneController;
    return phone->width() - phone->textRoom() + phone->fontMetrics().horizontalAdvance(kPhoneSample) + 4;
}

void CartPanel::_arrangeCustomerRow() {
    const int room = _customerRow->width() - _customersButton->width() - 2 * _customerGrid->spacing();
    const int phone = qMax(_phoneFieldWidth(), room * 4 / 9);
    const bool stacked = room - phone < kNameFieldMinWidth;
    if (stacked == _customerRowStacked)
        return;
    _customerRowStacked = stacked;
    _placeCustomerFields();
}

void CartPanel::_openCustomers() {
    if (_onOpenCustomers) {
        _onOpenCustomers();
        return;
    }
    if (QDialog* dialog = TillDialogs::customerSelectDialog(_context, window()))
        _openDialog(dialog);
}

} // namespace veskora
