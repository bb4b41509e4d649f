/*
 * Shows a dialog with two pages, a searchable customer list and a form for a new customer; both
 * can end by setting the provider's selected customer and accepting. Typing filters the customers
 * the provider already holds at once and starts a search after a pause, and each change the
 * provider signals rebuilds the rows. _shown and the model are filled together in the same order,
 * so a clicked row number is an index into _shown. Saving is a coroutine that may outlast the
 * dialog, so after each wait it checks that the dialog still exists before touching it.
 */
#include "customer_select_modal.h"

#include "config/app_style.h"
#include "config/app_theme.h"
#include "providers/pos_provider.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "views/common/loaders/modern_button_spinner.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"
#include "views/till/customer_search_runner.h"
#include "views/till/till_input_limits.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRowHeight = 58;
constexpr int kListMaxHeight = 240;
// Counted up from Qt::UserRole so that they do not collide with the roles Qt defines;
// _refreshList() writes them and the delegate reads them.
enum Roles { NameRole = Qt::UserRole + 1, ContactRole, SelectedRole };

// A customer row: round avatar with the initial, name, contact line; the till's selected customer
// tinted and checked.
class CustomerRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The width is nominal: the list view stretches a row over its viewport, so a long name does
    // not widen the row and is elided instead.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {1, kRowHeight}; }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Paired with restore() at the end, so that the pen, brush and font set here do not carry
        // over into the next row.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // The inset of 2 on each side leaves 4 pixels between the tints of neighbouring rows and
        // turns the row height of 58 into 54 to draw in.
        const QRectF r = QRectF(option.rect).adjusted(2, 2, -2, -2);
        const QColor primary = AppTheme::dynamicPrimary();
        const bool selected = index.data(SelectedRole).toBool();
        if (selected || (option.state & QStyle::State_MouseOver)) {
            QColor tint = primary;
            // Selection wins over hover: a selected row under the pointer keeps the stronger tint.
            tint.setAlphaF(selected ? 0.12 : 0.05);
            p->setPen(Qt::NoPen);
            p->setBrush(tint);
            p->drawRoundedRect(r, 10, 10);
        }
        const QString name = index.data(NameRole).toString();
        // 18 is half of the circle's 36, which centres it in the row's height.
        const QRectF avatar(r.left() + 10, r.center().y() - 18, 36, 36);
        QColor avatarFill = primary;
        avatarFill.setAlphaF(0.15);
        p->setPen(Qt::NoPen);
        p->setBrush(avatarFill);
        p->drawEllipse(avatar);
        QFont af = option.font;
        af.setPixelSize(15);
        af.setWeight(QFont::Bold);
        p->setFont(af);
        p->setPen(primary);
        p->drawText(avatar, Qt::AlignCenter, CustomerSelectModal::avatarLetter(name));

        const qreal textLeft = avatar.right() + 12;
        // The check mark covers the span from 32 to 12 pixels before the right edge, so stopping
        // the text at 40 leaves a gap of 8 before it.
        const qreal textRight = r.right() - (selected ? 40 : 12);
        QFont nf = option.font;
        nf.setPixelSize(14);
        nf.setWeight(QFont::DemiBold);
        QFont sf = option.font;
        sf.setPixelSize(12);
        p->setFont(nf);
        p->setPen(option.palette.color(QPalette::Text));
        // The two lines are stacked by hand: 9 above, 20 for the name, 2 between and 18 for the
        // contact line end at 49 of the 54 available.
        const QRectF nameBox(textLeft, r.top() + 9, textRight - textLeft, 20);
        p->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetricsF(nf).elidedText(name, Qt::ElideRight, nameBox.width()));
        p->setFont(sf);
        p->setPen(option.palette.color(QPalette::PlaceholderText));
        const QRectF subBox(textLeft, nameBox.bottom() + 2, textRight - textLeft, 18);
        p->drawText(
            subBox, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(sf).elidedText(index.data(ContactRole).toString(), Qt::ElideRight, subBox.width()));
        if (selected)
            paintGlyph(*p, ComponentGlyph::Check, QRectF(r.right() - 32, r.center().y() - 10, 20, 20),
                       primary);
        p->restore();
    }
};

// Gives the four inputs of the form one look; the field belongs to the parent passed in.
QLineEdit* formField(const QString& hint, const QString& objectName, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(hint);
    // No label of its own: the hint shown is also what it is called.
    field->setAccessibleName(hint);
    field->setMinimumHeight(42);
    return field;
}

// A field left blank or holding only spaces becomes nullopt rather than an empty string, so
// createCustomer() can tell "not given" from a value. " 555 " gives "555".
std::optional<QString> trimmedOrNone(const QLineEdit* field) {
    const QString text = field->text().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

// The provider must not be null, because the first _refreshList() already reads from it. The
// runner is a child of the dialog and goes with it.
CustomerSelectModal::CustomerSelectModal(PosProvider* pos, DataRepository& repository, QWidget* parent)
    : QDialog(parent), _pos(pos), _repository(repository), _runner(new CustomerSearchRunner(pos, this)) {
    setObjectName(u"customerSelectModal"_s);
    setWindowTitle(u"Select Customer"_s);
    setModal(true);
    setFixedWidth(500);
    // Has to come before _refreshList(), which reads the search field and fills the list that are
    // created here.
    _build();
    connect(_pos, &PosProvider::changed, this, &CustomerSelectModal::_refreshList);
    // Shows the customers the provider already holds, without waiting for the first search.
    _refreshList();
}

void CustomerSelectModal::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be shown more than once; the unfiltered search is started for the first time
    // only.
    if (_started)
        return;
    _started = true;
    // After the first frame: the service's customers without a search.
    QTimer::singleShot(0, this, [this] { _runner->search(QString()); });
}

void CustomerSelectModal::_build() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 20, 24, 22);
    root->setSpacing(14);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* icon = new KitLabel(this);
    icon->setPixmap(glyphPixmap(ComponentGlyph::Person, AppTheme::dynamicPrimary(), 24));
    header->addWidget(icon);
    _title = new KitLabel(u"Select Customer"_s, this);
    _title->setObjectName(u"customerModalTitle"_s);
    _title->setProperty("role", u"title"_s);
    header->addWidget(_title, 1);
    auto* close = new QToolButton(this);
    close->setAccessibleName(u"Close"_s);
    close->setObjectName(u"customerModalClose"_s);
    close->setAutoRaise(true);
    close->setIcon(glyphIcon(ComponentGlyph::Close, palette().color(QPalette::PlaceholderText), 18));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    root->addLayout(header);

    _pages = new QStackedWidget(this);
    // The order of the two pages matters: setCreating() picks the list as index 0 and the form as
    // index 1.
    _pages->addWidget(_buildList());
    _pages->addWidget(_buildCreateForm());
    root->addWidget(_pages);
}

QWidget* CustomerSelectModal::_buildList() {
    auto* page = new QWidget(this);
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    _searchCtrl = new QLineEdit(page);
    _searchCtrl->setObjectName(u"customerSearchField"_s);
    _searchCtrl->setPlaceholderText(u"Search customer by name or phone..."_s);
    _searchCtrl->setAccessibleName(u"Search customer by name or phone"_s);
    _searchCtrl->setMinimumHeight(42);
    _searchCtrl->addAction(glyphIcon(ComponentGlyph::Search, palette().color(QPalette::PlaceholderText), 16),
                           QLineEdit::LeadingPosition);
    // textEdited reports the user's own typing, not text set by the program.
    connect(_searchCtrl, &QLineEdit::textEdited, this, &CustomerSelectModal::_onSearchChanged);
    l->addWidget(_searchCtrl);

    _model = new QStandardItemModel(page);
    _list = new QListView(page);
    _list->setObjectName(u"customerList"_s);
    _list->setModel(_model);
    _list->setItemDelegate(new CustomerRowDelegate(_list));
    _list->setFrameShape(QFrame::NoFrame);
    // Together with the hover attribute below, this lets the view follow the pointer with no
    // button pressed, which the delegate sees as State_MouseOver.
    _list->setMouseTracking(true);
    _list->viewport()->setAttribute(Qt::WA_Hover);
    // The view lies on the card or panel below it.
    _list->viewport()->setAutoFillBackground(false);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(_list, &QListView::clicked, this, [this](const QModelIndex& index) { chooseRow(index.row()); });
    l->addWidget(_list);
    _emptyLabel = new KitLabel(u"No customers found"_s, page);
    _emptyLabel->setObjectName(u"customerListEmpty"_s);
    _emptyLabel->setProperty("role", u"muted"_s);
    _emptyLabel->setAlignment(Qt::AlignCenter);
    _emptyLabel->setMinimumHeight(60);
    l->addWidget(_emptyLabel);

    auto* create = new QPushButton(u"Create New Customer"_s, page);
    create->setObjectName(u"createCustomerButton"_s);
    create->setIcon(glyphIcon(ComponentGlyph::Add, Qt::white, 18));
    create->setFixedHeight(48);
    connect(create, &QPushButton::clicked, this, [this] { setCreating(true); });
    l->addWidget(create);
    return page;
}

QWidget* CustomerSelectModal::_buildCreateForm() {
    auto* page = new QWidget(this);
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    _nameCtrl = formField(u"Customer Name *"_s, u"newCustomerName"_s, page);
    _nameCtrl->addAction(glyphIcon(ComponentGlyph::Person, palette().color(QPalette::PlaceholderText), 16),
                         QLineEdit::LeadingPosition);
    _phoneCtrl = formField(u"Phone Number"_s, u"newCustomerPhone"_s, page);
    _phoneCtrl->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // A refused key or paste says why and keeps what was typed.
    auto refused = [this](const QString& rule) { Notices::show(this, rule, Notices::warning, 3000); };
    TillInputLimits::limitCustomerName(_nameCtrl, refused);
    TillInputLimits::limitPhone(_phoneCtrl, refused);
    _emailCtrl = formField(u"Email Address"_s, u"newCustomerEmail"_s, page);
    _emailCtrl->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    _addressCtrl = formField(u"Address"_s, u"newCustomerAddress"_s, page);
    for (QLineEdit* f : {_nameCtrl, _phoneCtrl, _emailCtrl, _addressCtrl})
        l->addWidget(f);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    auto* cancel = new QPushButton(u"Cancel"_s, page);
    cancel->setObjectName(u"cancelCreateButton"_s);
    cancel->setProperty("variant", u"outlined"_s);
    cancel->setMinimumHeight(44);
    connect(cancel, &QPushButton::clicked, this, [this] { setCreating(false); });
    _saveButton = new QPushButton(u"Save Customer"_s, page);
    _saveButton->setObjectName(u"saveCustomerButton"_s);
    _saveButton->setMinimumHeight(44);
    // The returned task is dropped here, so saveCustomer() has to report its failures itself.
    connect(_saveButton, &QPushButton::clicked, this, [this] { saveCustomer(); });
    // A child of the button, so it is placed in the button's own coordinates by _setSaving().
    _saveSpinner = new ModernButtonSpinner(18, Qt::white, _saveButton);
    _saveSpinner->hide();
    actions->addWidget(cancel, 1);
    actions->addWidget(_saveButton, 1);
    l->addSpacing(4);
    l->addLayout(actions);
    return page;
}

// Names and phones are lower-cased here but the filter text is not, so the caller must do that:
// "ann" finds "Joanna", while "Ann" would find nobody. The order of the input is kept.
QList<Customer> CustomerSelectModal::filtered(const QList<Customer>& customers, const QString& filterText) {
    QList<Customer> out;
    for (const Customer& c : customers) {
        if (c.id == 1)
            continue; // the walk-in customer takes no row
        // A customer without a phone is compared as an empty string, which cannot contain a
        // non-empty filter.
        if (filterText.isEmpty() || c.name.toLower().contains(filterText) ||
            c.phone.value_or(QString()).toLower().contains(filterText))
            out.append(c);
    }
    return out;
}

QString CustomerSelectModal::avatarLetter(const QString& name) {
    return name.isEmpty() ? u"C"_s : name.left(1).toUpper();
}

// A missing value and an empty string count alike: a phone of "" with an e-mail present shows the
// e-mail.
QString CustomerSelectModal::contactLine(const Customer& customer) {
    if (customer.phone && !customer.phone->isEmpty())
        return *customer.phone;
    if (customer.email && !customer.email->isEmpty())
        return *customer.email;
    return u"No contact info"_s;
}

// Builds the rows anew from the provider's customers and the text now in the field. It runs on
// each edit and on each change the provider signals, so it must not depend on earlier rows.
void CustomerSelectModal::_refreshList() {
    _shown = filtered(_pos->customers(), _searchCtrl->text().toLower());
    const qint64 selectedId = _pos->selectedCustomer().id;
    // The model owns its items, so this also frees those of the previous build.
    _model->clear();
    for (const Customer& c : std::as_const(_shown)) {
        auto* item = new QStandardItem;
        item->setEditable(false);
        item->setData(c.name, NameRole);
        item->setData(contactLine(c), ContactRole);
        // Stored as it is now; a later change of the selected customer shows only after the next
        // refresh.
        item->setData(c.id == selectedId, SelectedRole);
        _model->appendRow(item);
    }
    // The list is as high as its rows up to the cap: 2 customers give 2 * 58 + 4 = 120, while 5
    // would need 294 and are held at 240 and scroll.
    _list->setFixedHeight(std::min<int>(kListMaxHeight, int(_shown.size()) * kRowHeight + 4));
    _list->setVisible(!_shown.isEmpty());
    _emptyLabel->setVisible(_shown.isEmpty());
}

// Filters what is already there first, then debounces the search. Each edit starts its own timer
// and remembers the counter's value. Two quick keystrokes leave timers 1 and 2; when they fire the
// counter stands at 2, so only the second one searches.
void CustomerSelectModal::_onSearchChanged(const QString& text) {
    _refreshList();
    const int generation = ++_searchGeneration;
    // Trimmed for the search only; the filter of the list takes the text as typed, spaces
    // included.
    const QString query = text.trimmed();
    // With the dialog as context object, a timer still pending when the dialog is destroyed does
    // not fire into it.
    QTimer::singleShot(_debounce, this, [this, generation, query] {
        if (generation == _searchGeneration)
            _runner->search(query);
    });
}

// Takes a row of the current list; a row outside it is ignored and the dialog stays open.
void CustomerSelectModal::chooseRow(int row) {
    if (row < 0 || row >= _shown.size())
        return;
    _pos->selectCustomer(_shown.at(row));
    accept();
}

// Only switches the page, title and focus. Neither page is cleared, so a form left with Cancel
// still holds its values when it is opened again.
void CustomerSelectModal::setCreating(bool creating) {
    _isCreating = creating;
    _title->setText(creating ? u"Add New Customer"_s : u"Select Customer"_s);
    _pages->setCurrentIndex(creating ? 1 : 0);
    if (creating)
        _nameCtrl->setFocus();
    adjustSize();
}

// Keeps the flag, the button and the spinner in step. The caption is emptied so that the spinner
// stands alone in the button.
void CustomerSelectModal::_setSaving(bool saving) {
    _isSaving = saving;
    _saveButton->setEnabled(!saving);
    _saveButton->setText(saving ? QString() : u"Save Customer"_s);
    _saveSpinner->setVisible(saving);
    // Centred at each start of saving, when the button has its laid-out size: an 18 by 18 spinner
    // in a 200 by 44 button goes to 91, 13.
    if (saving)
        _saveSpinner->move((_saveButton->width() - _saveSpinner->width()) / 2,
                           (_saveButton->height() - _saveSpinner->height()) / 2);
}

QCoro::Task<> CustomerSelectModal::saveCustomer() {
    const QString name = _nameCtrl->text().trimmed();
    // The flag covers calls that do not come through the disabled button; a second save started
    // during the first would register the customer twice.
    if (name.isEmpty() || _isSaving)
        co_return;
    // Both locals live in the coroutine's frame. The dialog may be destroyed during a wait, which
    // turns self null, and from then on no member may be read, hence the copy of _pos.
    QPointer self(this);
    PosProvider* pos = _pos;
    _setSaving(true);
    try {
        // Read before the first wait, while the dialog is sure to exist, so edits made during the
        // save do not change what is sent.
        const std::optional<QString> phone = trimmedOrNone(_phoneCtrl);
        const std::optional<QString> email = trimmedOrNone(_emailCtrl);
        const std::optional<QString> address = trimmedOrNone(_addressCtrl);
        const Customer created = co_await _repository.createCustomer(name, phone, email, address);
        if (created.id == 0) {
            // The service did not register the customer: say so and keep the form, rather than
            // selecting a customer that exists only here.
            if (self) {
                _setSaving(false);
                Notices::show(this,
                              u"Error creating customer: the customer was not saved. Please try again."_s,
                              Notices::failure, 4000);
            }
            co_return;
        }
        // The new customer is selected after the reload, and also when the dialog has gone
        // meanwhile; only closing it depends on self.
        co_await pos->loadCatalog();
        pos->selectCustomer(created);
        if (self)
            accept();
    } catch (const std::exception& e) {
        // Ending the saving state enables the button again, and the form keeps its text for
        // another try.
        if (self) {
            _setSaving(false);
            Notices::show(this, u"Error creating customer: "_s + ServiceError::describe(e), Notices::failure,
                          4000);
        }
    } catch (...) {
        // For anything thrown that is not a std::exception there is no description to ask for, so
        // the message is fixed; the state is reset in the same way.
        if (self) {
            _setSaving(false);
            Notices::show(this, u"Error creating customer: Exception: unknown error"_s, Notices::failure,
                          4000);
        }
    }
}

} // namespace veskora
