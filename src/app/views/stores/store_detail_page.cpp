/*
 * Builds the page of one store and runs its exchanges with the service: reading the detail, saving
 * the settings, adding and removing staff. openStore fills the form from the listing's record at
 * once and lays the detail answer over it when it arrives. The waits are coroutines, and the page
 * can close or switch store during them, so the store requests keep the id and _generation from
 * before the wait and compare them afterwards. _storeDetail is the last raw answer, from which the
 * staff list is read; _gstType, _siteColor and _logoUrl hold the form values that no input widget
 * is read for.
 */
#include "store_detail_page.h"

#include "config/style_tokens.h"
#include "models/business_update.h"
#include "models/store_user_creation.h"
#include "services/data_repository.h"
#include "services/image_cache.h"
#include "utils/money_formatter.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/inputs/site_colour_swatches.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"
#include "views/common/tables/change_request.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// Plain text format makes names, e-mails and descriptions from the service appear literally even
// when they contain markup. No buddy is set here, so QLabel draws the ampersand of a title such as
// "Store Staff & Admins" as typed instead of taking it for a shortcut.
QLabel* plain(const QString& text, QWidget* parent, const QString& name = {}) {
    auto* l = new KitLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

QLabel* heading(const QString& text, QWidget* parent);

// An outlined card with its column and a title row holding the heading.
struct TitledCard {
    QFrame* card;
    QVBoxLayout* column;
    QHBoxLayout* titleRow;
};
// The frame is made without a parent; it gets one when the constructor adds the card to the page's
// layout. The sides are two pixels wider than top and bottom: a margin of 18 gives 20 left and
// right.
TitledCard titledCard(const QString& name, const QString& title, int margin, int spacing) {
    auto* f = new QFrame;
    f->setObjectName(name);
    f->setProperty("card", true);
    auto* col = new QVBoxLayout(f);
    col->setContentsMargins(margin + 2, margin, margin + 2, margin);
    col->setSpacing(spacing);
    auto* titleRow = new QHBoxLayout;
    // Stretch 1 lets the heading take the spare width, so whatever a caller adds to the title row
    // later sits at the right edge.
    titleRow->addWidget(heading(title, f), 1);
    col->addLayout(titleRow);
    return {f, col, titleRow};
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: %1; border: none;"_s.arg(StyleTokens::forWidget(parent).border.name()));
    return line;
}

// A choice tile: the chosen one has the accent border, twice as thick, over an accent tint.
void styleChoiceTile(QPushButton* b) {
    const StyleTokens t = StyleTokens::forWidget(b);
    QColor tint = t.primary;
    // The alpha only reaches the style sheet because the colour is written below with HexArgb; the
    // default name() would drop it and paint the tile in the full accent colour.
    tint.setAlphaF(0.10);
    b->setStyleSheet(u"QPushButton { border: 1px solid %1; border-radius: 10px; padding: 8px 12px; background: %2; color: %3; }"
                     " QPushButton:checked { border: 2px solid %4; background: %5; color: %4; font-weight: 600; }"
                     " QPushButton:focus { border-color: %4; }"_s
                         .arg(t.border.name(), t.surface.name(), t.textPrimary.name(), t.primary.name(),
                              tint.name(QColor::HexArgb)));
}

QLabel* heading(const QString& text, QWidget* parent) {
    QLabel* l = plain(text, parent);
    StyleTokens::forWidget(parent).heading.applyTo(l);
    return l;
}

// The ampersand in the text marks the shortcut key, and the buddy is the widget that receives the
// focus when it is pressed. Each letter should stay unique on the page: N, D, G and S are taken by
// the settings form.
QLabel* labelFor(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* l = new KitLabel(text, parent);
    l->setBuddy(buddy);
    StyleTokens::forWidget(parent).fieldLabel.applyTo(l);
    return l;
}

// One colour serves for both parts of the chip: the text takes it as it is, the background takes a
// 12% tint of it, again written with its alpha.
QString chipCss(const QColor& c) {
    QColor fill = c;
    fill.setAlphaF(0.12);
    return u"QLabel { color: %1; background: %2; border-radius: 10px; padding: 3px 10px; font-weight: 600; }"_s.arg(
        c.name(), fill.name(QColor::HexArgb));
}

} // namespace

// Builds every widget once; later calls only change their contents. The order of the addWidget
// calls is the order on the page from top to bottom: back button, header, figures, progress bar,
// banner, then the two cards.
StoreDetailPage::StoreDetailPage(DataRepository& repository, QWidget* parent)
    : QWidget(parent), _repository(repository) {
    setObjectName(u"storeDetailPage"_s);
    installKitAccessibility();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"storeDetailScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    content->setObjectName(u"storeDetailContent"_s);
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(14);

    QPushButton* back = kitButton(u"Back to All Stores"_s, KitButtonVariant::Text, content);
    back->setObjectName(u"storeDetailBack"_s);
    back->setIcon(glyphIcon(ComponentGlyph::ChevronLeft, StyleTokens::forWidget(this).mutedText, 16));
    connect(back, &QPushButton::clicked, this, &StoreDetailPage::backRequested);
    column->addWidget(back, 0, Qt::AlignLeft);
    column->addWidget(_buildHeader());

    _figures = new SummaryCards(u"storeDetailFigures"_s, content);
    _figures->addCard(u"revenue"_s, u"Total Revenue"_s, CellTone::Success);
    _figures->addCard(u"orders"_s, u"Total Orders"_s);
    _figures->addCard(u"products"_s, u"Catalog Products"_s);
    _figures->addCard(u"staff"_s, u"Assigned Staff"_s);
    // The rule looks at the width alone and ignores the card count it is given: four figures in
    // one row from figuresInRowFrom up, two rows of two below that.
    _figures->setColumnRule([](int width, int) { return width >= figuresInRowFrom ? 4 : 2; });
    column->addWidget(_figures);

    _progress = new QProgressBar(content);
    _progress->setObjectName(u"storeDetailProgress"_s);
    // An equal minimum and maximum puts a QProgressBar in its busy state, which fits a request
    // whose progress is not known.
    _progress->setRange(0, 0);
    _progress->setMaximumHeight(4);
    _progress->setTextVisible(false);
    _progress->setAccessibleName(u"Loading store details"_s);
    _progress->hide();
    column->addWidget(_progress);

    const StyleTokens t = StyleTokens::forWidget(this);
    _banner = plain({}, content, u"storeDetailBanner"_s);
    _banner->setStyleSheet(u"QLabel { color: %1; background: %2; border-radius: 10px; padding: 10px 14px; "
                           "font-weight: 600; }"_s.arg(t.onPrimary.name(), t.success.name()));
    _banner->hide();
    column->addWidget(_banner);

    _cardsRow = new QBoxLayout(QBoxLayout::TopToBottom);
    _cardsRow->setSpacing(20);
    // The stretches 64 and 36 share out the width once _relayout turns the row sideways. The row
    // starts as a column, the arrangement for narrow pages.
    _cardsRow->addWidget(_buildSettingsFormCard(), 64);
    _cardsRow->addWidget(_buildStaffUsersCard(), 36, Qt::AlignTop);
    column->addLayout(_cardsRow);
    column->addStretch(1);
    // The signal comes for any address in the shared cache, so only the one this form currently
    // holds redraws the preview. This is what replaces the storefront glyph once a logo has
    // loaded.
    connect(&ImageCache::instance(), &ImageCache::imageReady, this, [this](const QString& url) {
        if (_logoUrl && *_logoUrl == url)
            _showLogo();
    });
    // Must stay last: it writes to the title, the tag, the progress bar, the figures and the staff
    // list, which all have to exist by now. It shows the default record until openStore is called.
    _showRecord();
}

QWidget* StoreDetailPage::_buildHeader() {
    auto* header = new QWidget;
    header->setObjectName(u"storeDetailHeader"_s);
    takeNoTabStop(header);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    _title = plain({}, header, u"storeDetailTitle"_s);
    StyleTokens::forWidget(this).title.applyTo(_title);
    row->addWidget(_title);
    _statusChip = plain({}, header, u"storeDetailStatus"_s);
    row->addWidget(_statusChip);
    row->addStretch(1);
    QPushButton* add = kitButton(u"Add Store User"_s, KitButtonVariant::Filled, header);
    add->setObjectName(u"storeDetailAddUser"_s);
    add->setIcon(glyphIcon(ComponentGlyph::Add, Qt::white, 16));
    connect(add, &QPushButton::clicked, this, &StoreDetailPage::addUser);
    row->addWidget(add);
    column->addLayout(row);
    _description = plain({}, header, u"storeDetailDescription"_s);
    _description->setProperty("role", u"muted"_s);
    column->addWidget(_description);
    return header;
}

// Creates the inputs that _fillForm writes and form() reads. The logo, tax mode and colour
// controls go through setLogo, setGstType and setSiteColor, which change only the page's state;
// nothing is sent to the service before the save button is pressed.
QWidget* StoreDetailPage::_buildSettingsFormCard() {
    const auto [c, col, titleRow] =
        titledCard(u"storeSettingsCard"_s, u"Store Settings & Branding (SuperAdmin Control)"_s, 18, 10);
    _linkedTag = plain({}, c, u"storeSettingsLinked"_s);
    _linkedTag->setStyleSheet(chipCss(StyleTokens::forWidget(this).success));
    titleRow->addWidget(_linkedTag);

    col->addWidget(heading(u"1. Store Profile & Header Branding"_s, c));
    auto* profile = new QGridLayout;
    profile->setHorizontalSpacing(14);
    _nameField = new QLineEdit(c);
    _nameField->setObjectName(u"storeSettingsName"_s);
    _descriptionField = new QLineEdit(c);
    _descriptionField->setObjectName(u"storeSettingsDescription"_s);
    profile->addWidget(labelFor(u"Store / Business &Name *"_s, _nameField, c), 0, 0);
    profile->addWidget(labelFor(u"Store Subtitle / &Description"_s, _descriptionField, c), 0, 1);
    profile->addWidget(_nameField, 1, 0);
    profile->addWidget(_descriptionField, 1, 1);
    col->addLayout(profile);

    col->addWidget(plain(u"Store Logo (Optional)"_s, c));
    auto* logoRow = new QHBoxLayout;
    _logoPreview = plain({}, c, u"storeSettingsLogoPreview"_s);
    _logoPreview->setFixedSize(52, 52);
    _logoPreview->setAlignment(Qt::AlignCenter);
    _logoPreview->setProperty("card", true);
    logoRow->addWidget(_logoPreview);
    auto* logoButtons = new QVBoxLayout;
    auto* buttonRow = new QHBoxLayout;
    _logoButton = kitButton(u"Upload Store Logo"_s, KitButtonVariant::Outlined, c);
    _logoButton->setObjectName(u"storeSettingsLogo"_s);
    connect(_logoButton, &QPushButton::clicked, this, &StoreDetailPage::showLogoDialog);
    buttonRow->addWidget(_logoButton);
    _removeLogo = kitButton(u"Remove Logo"_s, KitButtonVariant::Text, c);
    _removeLogo->setObjectName(u"storeSettingsRemoveLogo"_s);
    _removeLogo->setStyleSheet(u"color: %1;"_s.arg(StyleTokens::forWidget(this).danger.name()));
    // Removing only empties the form's logo; _saveStoreSettings later sends that as an empty
    // address.
    connect(_removeLogo, &QPushButton::clicked, this, [this] { setLogo(std::nullopt); });
    buttonRow->addWidget(_removeLogo);
    buttonRow->addStretch(1);
    logoButtons->addLayout(buttonRow);
    QLabel* note = plain(u"PNG, JPG, or SVG. Displays on sidebar header and customer receipts."_s, c);
    note->setProperty("role", u"muted"_s);
    logoButtons->addWidget(note);
    logoRow->addLayout(logoButtons, 1);
    col->addLayout(logoRow);

    col->addWidget(divider(c));
    col->addWidget(heading(u"2. GST Tax Calculation Rules"_s, c));
    auto* gst = new QGridLayout;
    gst->setHorizontalSpacing(14);
    _gstField = new QLineEdit(c);
    _gstField->setObjectName(u"storeSettingsGst"_s);
    // An example of the form only: a store without a number saves none.
    _gstField->setPlaceholderText(StoreForm::gstHint());
    gst->addWidget(labelFor(u"&GSTIN Number"_s, _gstField, c), 0, 0);
    gst->addWidget(_gstField, 1, 0);
    gst->addWidget(plain(u"GST Inclusion Mode"_s, c), 0, 1);
    auto* tiles = new QHBoxLayout;
    _excludedTile = kitButton(u"Excluded (+ Tax)"_s, KitButtonVariant::Outlined, c);
    _excludedTile->setObjectName(u"storeSettingsGstExcluded"_s);
    _includedTile = kitButton(u"Included (Tax In)"_s, KitButtonVariant::Outlined, c);
    _includedTile->setObjectName(u"storeSettingsGstIncluded"_s);
    for (QPushButton* b : {_excludedTile, _includedTile}) {
        b->setCheckable(true);
        styleChoiceTile(b);
        tiles->addWidget(b, 1);
    }
    // The clicked signal comes from the user's press and not from setChecked, so _syncGstTiles can
    // set both tiles without calling back into setGstType.
    connect(_excludedTile, &QPushButton::clicked, this, [this] { setGstType(u"excluded"_s); });
    connect(_includedTile, &QPushButton::clicked, this, [this] { setGstType(u"included"_s); });
    gst->addLayout(tiles, 1, 1);
    col->addLayout(gst);

    col->addWidget(divider(c));
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(heading(u"3. Primary Store Color Theme"_s, c), 1);
    _currentColour = plain({}, c, u"storeSettingsCurrentColour"_s);
    _currentColour->setProperty("role", u"muted"_s);
    colourRow->addWidget(_currentColour);
    col->addLayout(colourRow);
    _swatches = new SiteColourSwatches(SiteColourSwatches::standard(), c);
    connect(_swatches, &SiteColourSwatches::chosen, this, &StoreDetailPage::setSiteColor);
    col->addWidget(_swatches);

    col->addWidget(divider(c));
    auto* statusRow = new QHBoxLayout;
    auto* statusText = new QVBoxLayout;
    _status = new QComboBox(c);
    _status->setObjectName(u"storeSettingsStatus"_s);
    // The item data, 1 or 0, is what form() and the save read. _fillForm selects by position
    // instead, so the active entry has to remain first and the disabled one second.
    _status->addItem(u"Active Store"_s, 1);
    _status->addItem(u"Disabled"_s, 0);
    statusText->addWidget(labelFor(u"Store Operating &Status"_s, _status, c));
    QLabel* statusNote = plain(u"Disabled stores prevent staff logins and terminal operations."_s, c);
    statusNote->setProperty("role", u"muted"_s);
    statusText->addWidget(statusNote);
    statusRow->addLayout(statusText, 1);
    statusRow->addWidget(_status);
    col->addLayout(statusRow);

    _save = kitButton(u"Save Store Settings"_s, KitButtonVariant::Filled, c);
    _save->setObjectName(u"storeSettingsSave"_s);
    connect(_save, &QPushButton::clicked, this, &StoreDetailPage::saveSettings);
    col->addWidget(_save, 0, Qt::AlignRight);
    return c;
}

// Only the card's frame, its column heads and an empty list are made here; _showStaff fills
// _staffRows and replaces the rows on each refresh.
QWidget* StoreDetailPage::_buildStaffUsersCard() {
    const auto [c, col, titleRow] = titledCard(u"storeStaffCard"_s, u"Store Staff & Admins"_s, 16, 8);
    QPushButton* add = kitButton(u"Add"_s, KitButtonVariant::Text, c);
    add->setObjectName(u"storeStaffAdd"_s);
    add->setAccessibleName(u"Add staff user"_s);
    connect(add, &QPushButton::clicked, this, &StoreDetailPage::addUser);
    titleRow->addWidget(add);
    col->addWidget(divider(c));
    auto* heads = new QHBoxLayout;
    // The stretches 5, 3 and 0 repeat those of the rows in _showStaff, which keeps the heads
    // roughly above their columns. Change them together.
    for (const auto& [text, stretch] : {std::pair{u"NAME"_s, 5}, std::pair{u"ROLE"_s, 3}, std::pair{u"ACTION"_s, 0}}) {
        QLabel* h = plain(text, c);
        h->setProperty("role", u"muted"_s);
        heads->addWidget(h, stretch);
    }
    col->addLayout(heads);
    _staffList = new QWidget(c);
    _staffList->setObjectName(u"storeStaffList"_s);
    takeNoTabStop(_staffList);
    _staffRows = new QVBoxLayout(_staffList);
    _staffRows->setContentsMargins(0, 0, 0, 0);
    col->addWidget(_staffList);
    return c;
}

void StoreDetailPage::openStore(const BusinessModel& store) {
    runFor(this, _openStoreDetail(store), "open store detail");
}

// Raising _generation makes a detail answer still under way count as outdated when it arrives, and
// raising _bannerGeneration does the same for a pending hide timer. With the raw answer dropped,
// the next opening starts from the record even for the same store.
void StoreDetailPage::leave() {
    ++_generation;
    ++_bannerGeneration;
    _storeDetail.reset();
    _banner->hide();
}

// The store is taken by value because the coroutine outlives the call: callers pass _selectedStore
// itself, which is reassigned while this is running.
QCoro::Task<> StoreDetailPage::_openStoreDetail(BusinessModel store) {
    // Each opening is numbered: only the newest one's answer, for the store shown, is applied.
    const quint64 generation = ++_generation;
    ++_bannerGeneration;
    // Reopening the store already shown, as after adding or removing a user, keeps the old answer
    // until the new one arrives, so the staff list does not flash empty. A different store drops
    // it at once, or its page would show the previous store's staff. This has to be worked out
    // before _selectedStore is overwritten.
    const bool sameStore = _selectedStore.id == store.id && _storeDetail.has_value();
    _selectedStore = store;
    if (!sameStore)
        _storeDetail.reset();
    _isDetailLoading = true;
    _banner->hide();
    // The record fills the form before the first wait, so the page is usable during loading and
    // stays so if the request fails.
    _fillForm(StoreForm::fromRecord(store));
    _showRecord();
    // Two levels of optional: the outer one is empty when the page went away during the wait, the
    // inner one when the request finished without a detail.
    std::optional<std::optional<OrderedJson>> answer;
    try {
        answer = co_await whileAlive(this, _repository.getBusinessDetail(store.id));
    } catch (const std::exception&) {
        // Ends the loading state only; the form keeps the record's values.
        if (generation == _generation) {
            // Guarded by the number because a newer opening has its own loading state, which an
            // older failure must not end.
            _isDetailLoading = false;
            _progress->hide();
            Q_EMIT detailApplied();
        }
        co_return;
    }
    if (!answer || generation != _generation || _selectedStore.id != store.id)
        co_return;
    _storeDetail = *answer;
    // Without a detail the form keeps the record's values, and the loading state still ends below.
    if (_storeDetail) {
        const JsonDocument doc = JsonDocument::fromJson(*_storeDetail);
        // form() is passed as it stands now, so a site colour the answer does not name stays as
        // the form has it.
        _fillForm(StoreForm::fromAnswer(doc.root(), store, form()));
    }
    _isDetailLoading = false;
    _showRecord();
    Q_EMIT detailApplied();
}

// Makes the function that awaitChange and changeFromPage are given beside a change, to read the
// store again. It yields true only when a fresh answer was applied to the page, and false when the
// page is gone, no detail came, or another opening has taken over.
StateReader StoreDetailPage::_storeReader(qint64 storeId, quint64 generation) {
    // The store as the service holds it, for the store still shown with no newer opening since.
    QPointer<StoreDetailPage> self(this);
    // The closure holds a QPointer and not `this`, as it may run after the page is destroyed. The
    // pointer is tested again after the wait, before any member is touched.
    return [self, storeId, generation]() -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        const std::optional<OrderedJson> answer = co_await self->_repository.getBusinessDetail(storeId);
        if (!self || !answer || generation != self->_generation || self->_selectedStore.id != storeId)
            co_return false;
        self->_storeDetail = *answer;
        const JsonDocument doc = JsonDocument::fromJson(*answer);
        // The record is rebuilt from the answer first, because the next line uses it as the
        // fallback for keys the answer leaves out.
        self->_selectedStore = BusinessModel::fromMap(doc.root());
        self->_fillForm(StoreForm::fromAnswer(doc.root(), self->_selectedStore, self->form()));
        self->_showRecord();
        co_return true;
    };
}

// Writes every value of the form, both into the widgets and into the three members behind the
// tiles, swatches and logo. The tiles and the preview read those members, so they are refreshed
// after the assignments.
void StoreDetailPage::_fillForm(const StoreForm& f) {
    _nameField->setText(f.name);
    _descriptionField->setText(f.description);
    _gstField->setText(f.gstNumber);
    _gstType = f.gstType;
    _siteColor = f.siteColor;
    _logoUrl = f.logoUrl;
    // Position 0 is the active entry and position 1 the disabled one; a flag other than 1 selects
    // disabled.
    _status->setCurrentIndex(f.activeFlag == 1 ? 0 : 1);
    _syncGstTiles();
    _swatches->setCurrent(_siteColor);
    _currentColour->setText(u"CURRENT: "_s + _siteColor.toUpper());
    _showLogo();
}

// The reverse of _fillForm, giving the texts as typed. Trimming is left to the save, so a name
// with a trailing blank still has it here.
StoreForm StoreDetailPage::form() const {
    StoreForm f;
    f.name = _nameField->text();
    f.description = _descriptionField->text();
    f.gstNumber = _gstField->text();
    f.gstType = _gstType;
    f.siteColor = _siteColor;
    f.activeFlag = _status->currentData().toInt();
    f.logoUrl = _logoUrl;
    return f;
}

// Parsed afresh from the raw answer on each call, so the list cannot drift from _storeDetail.
// Before an answer is there it is empty, which _showStaff shows as no users assigned.
QList<StoreStaffUser> StoreDetailPage::users() const {
    if (!_storeDetail)
        return {};
    const JsonDocument doc = JsonDocument::fromJson(*_storeDetail);
    return StoreStaffUser::listOf(doc.root());
}

// Brings everything outside the form in line with _selectedStore, _storeDetail and
// _isDetailLoading, so callers set those three first. The form's inputs are left alone, which lets
// the save refresh the header without rewriting them.
void StoreDetailPage::_showRecord() {
    const StyleTokens t = StyleTokens::forWidget(this);
    _title->setText(_selectedStore.name);
    _statusChip->setText(_selectedStore.isActive ? u"Active Store"_s : u"Inactive"_s);
    _statusChip->setStyleSheet(chipCss(_selectedStore.isActive ? t.success : t.mutedText));
    const QString description = _selectedStore.description.value_or(QString());
    _description->setText(description);
    // Hidden when empty, so the header does not keep a blank line for it.
    _description->setVisible(!description.isEmpty());
    _linkedTag->setText(u"Linked to Business ID #"_s + QString::number(_selectedStore.id));
    _progress->setVisible(_isDetailLoading);
    _showFigures();
    _showStaff();
}

void StoreDetailPage::_showFigures() {
    const StoreFigures f = figures();
    _figures->setValue(u"revenue"_s, MoneyFormatter::wholeRupees(f.revenue));
    _figures->setValue(u"orders"_s, QString::number(f.orders));
    _figures->setValue(u"products"_s, QString::number(f.products));
    _figures->setValue(u"staff"_s, QString::number(f.staff));
}

QString StoreDetailPage::figureText(const QString& key) const {
    return _figures->value(key);
}

void StoreDetailPage::_showStaff() {
    // Taking an item out of a layout leaves its widget alive, so the two are freed separately. The
    // widget goes through deleteLater, which waits for the event loop in case one of its own
    // signals is still being handled.
    while (QLayoutItem* item = _staffRows->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    const StyleTokens t = StyleTokens::forWidget(this);
    const QList<StoreStaffUser> list = users();
    if (list.isEmpty()) {
        QLabel* empty = plain(u"No users assigned to this store yet."_s, _staffList, u"storeStaffEmpty"_s);
        empty->setAlignment(Qt::AlignCenter);
        empty->setProperty("role", u"muted"_s);
        empty->setMinimumHeight(60);
        _staffRows->addWidget(empty);
        return;
    }
    for (const StoreStaffUser& u : list) {
        auto* row = new QWidget(_staffList);
        row->setObjectName(u"storeStaffRow_"_s + QString::number(u.id));
        takeNoTabStop(row);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 6, 0, 6);
        auto* who = new QVBoxLayout;
        QLabel* name = plain(u.name, row, u"storeStaffName"_s);
        QFont bold = name->font();
        bold.setWeight(QFont::DemiBold);
        name->setFont(bold);
        who->addWidget(name);
        QLabel* email = plain(u.email, row, u"storeStaffEmail"_s);
        email->setProperty("role", u"muted"_s);
        who->addWidget(email);
        h->addLayout(who, 5);
        QLabel* role = plain(u.role, row, u"storeStaffRole"_s);
        // The comparison is exact and works for any spelling from the service because
        // StoreStaffUser::listOf upper-cases the role: "admin" arrives here as "ADMIN".
        role->setStyleSheet(chipCss(u.role == "ADMIN"_L1 ? t.success : t.mutedText));
        h->addWidget(role, 3, Qt::AlignLeft | Qt::AlignVCenter);
        auto* remove = new QToolButton(row);
        remove->setObjectName(u"storeStaffRemove"_s);
        remove->setIcon(glyphIcon(ComponentGlyph::Trash, t.mutedText, 18));
        remove->setToolTip(u"Remove User"_s);
        remove->setAccessibleName(u"Remove User "_s + u.name);
        remove->setAutoRaise(true);
        remove->setFocusPolicy(Qt::StrongFocus);
        // The id and name are copied into the closure, since the list they come from ends with
        // this function while the button lives on.
        connect(remove, &QToolButton::clicked, this, [this, id = u.id, n = u.name] { removeUser(id, n); });
        h->addWidget(remove);
        _staffRows->addWidget(row);
    }
}

// Runs when the form's logo changes and again when the cache reports that address as loaded. An
// absent and an empty address are treated alike: glyph, upload wording, no remove button.
void StoreDetailPage::_showLogo() {
    const bool has = _logoUrl && !_logoUrl->isEmpty();
    // The image at the address as given; the storefront while it loads or when it cannot be.
    const QImage image = has ? ImageCache::instance().image(*_logoUrl) : QImage();
    // Expanding fills the whole square and lets the longer side run over: a 200 by 100 image
    // becomes 100 by 50, and the label shows its centre.
    if (!image.isNull())
        _logoPreview->setPixmap(QPixmap::fromImage(image.scaled(50, 50, Qt::KeepAspectRatioByExpanding,
                                                                Qt::SmoothTransformation)));
    else
        _logoPreview->setPixmap(glyphPixmap(ComponentGlyph::Storefront, StyleTokens::forWidget(this).mutedText, 26));
    _logoPreview->setToolTip(has ? *_logoUrl : QString());
    _logoButton->setText(has ? u"Change Store Logo"_s : u"Upload Store Logo"_s);
    _logoButton->setAccessibleName(_logoButton->text());
    _removeLogo->setVisible(has);
}

// Derives both tiles from _gstType, so they can never both be checked.
void StoreDetailPage::_syncGstTiles() {
    _excludedTile->setChecked(_gstType == "excluded"_L1);
    _includedTile->setChecked(_gstType == "included"_L1);
}

// The sync is needed even when the type does not change: pressing the chosen tile again makes Qt
// uncheck it, and this checks it once more.
void StoreDetailPage::setGstType(const QString& type) {
    _gstType = type;
    _syncGstTiles();
}

// Called when a swatch is chosen. The member is what gets saved; the swatches and the caption only
// follow it.
void StoreDetailPage::setSiteColor(const QString& colour) {
    _siteColor = colour;
    _swatches->setCurrent(colour);
    _currentColour->setText(u"CURRENT: "_s + colour.toUpper());
}

void StoreDetailPage::setLogo(std::optional<QString> url) {
    _logoUrl = std::move(url);
    _showLogo();
}

void StoreDetailPage::showLogoDialog() {
    runFor(this, _logoDialog(), "logo dialog");
}

// Asks for an address and puts it in the form. An empty field counts as no logo, so accepting a
// blank text has the same effect as the remove button, while a cancelled dialog leaves the logo as
// it was.
QCoro::Task<> StoreDetailPage::_logoDialog() {
    auto* dialog = new FormDialog(u"Store Logo URL"_s, u"Set Logo"_s, this);
    dialog->setObjectName(u"storeLogoDialog"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* field = new QLineEdit(_logoUrl.value_or(QString()));
    dialog->addField(u"url"_s, u"&Image URL (e.g. https://... or /uploads/...)"_s, field);
    // The text is shared with the submit step because the dialog deletes itself on closing, and
    // the field must not be read after that. Submitting copies the trimmed address here, and the
    // code after the wait reads only the copy.
    auto text = std::make_shared<QString>();
    dialog->setSubmit([field, text]() -> QCoro::Task<std::optional<QString>> {
        *text = field->text().trimmed();
        co_return std::nullopt;
    });
    const std::optional<bool> set = co_await whileAlive(this, dialog->run());
    if (!set || !*set)
        co_return;
    setLogo(text->isEmpty() ? std::nullopt : std::optional<QString>(*text));
}

// A second press during a running save is ignored; _isSaving covers callers that do not go through
// the disabled button.
void StoreDetailPage::saveSettings() {
    if (!_isSaving)
        runFor(this, _saveStoreSettings(), "save store settings");
}

// Checks the name, sends the whole form, then reads the store back for the header, figures and
// staff. saveFinished tells the result, but is not emitted when the save never starts or the page
// closes during a wait.
QCoro::Task<> StoreDetailPage::_saveStoreSettings() {
    if (!_selectedStore.hasReadableId)
        co_return;
    const QString name = _nameField->text().trimmed();
    if (name.isEmpty()) {
        Notices::show(this, u"Store name is required"_s, Notices::failure);
        co_return;
    }
    // Both are taken before the first wait, so the update goes to the store the button was pressed
    // for and the later check can tell whether that store is still open.
    const qint64 id = _selectedStore.id;
    const quint64 generation = _generation;
    BusinessUpdate u;
    u.name = name;
    u.description = _descriptionField->text().trimmed();
    u.isActive = _status->currentData().toInt() == 1;
    u.gstNumber = _gstField->text().trimmed();
    u.gstType = _gstType;
    u.siteColor = _siteColor;
    // No logo goes as an empty address: null is what the service reads as "keep the logo".
    u.logoUrl = _logoUrl.value_or(QString());
    _isSaving = true;
    _save->setEnabled(false);
    _save->setText(u"Saving Settings..."_s);
    // Exactly one way out is chosen from these: `lost` holds the text for an answer that got lost,
    // and `ok` is false for a refusal or an exception. `ok` is set on every path that gets past
    // the try block.
    std::optional<bool> ok;
    std::optional<QString> lost;
    try {
        const ChangeOutcome<bool> change =
            co_await awaitChange(this, _repository.updateBusinessChecked(id, u), _storeReader(id, generation));
        // With the page gone nothing more may be touched, so this leaves before the button and the
        // flag are reset.
        if (change.ownerGone())
            co_return;
        ok = change.answer.has_value();
        lost = change.lostText;
    } catch (const std::exception&) {
        ok = false;
    }
    // The button is given back as soon as the change itself is settled, before the result is
    // looked at, so a failed save can be tried again. The reading back below does not hold it.
    _isSaving = false;
    _save->setEnabled(true);
    _save->setText(u"Save Store Settings"_s);
    if (lost) {
        tellLostAnswer(this, *lost);
        Q_EMIT saveFinished(false);
        co_return;
    }
    if (!*ok) {
        Notices::show(this, u"Failed to save store settings"_s, Notices::failure);
        Q_EMIT saveFinished(false);
        co_return;
    }
    // Numbers this showing of the banner, so that the timer started for it can tell whether a
    // later save, an opening or leave() has come since.
    const quint64 banner = ++_bannerGeneration;
    _banner->setText(u"Store settings and branding saved successfully!"_s);
    _banner->show();
    std::optional<std::optional<OrderedJson>> answer;
    try {
        answer = co_await whileAlive(this, _repository.getBusinessDetail(id));
    } catch (const std::exception&) {
        // An engaged outer value with nothing inside means the page is there but the reading
        // failed. The settings are already saved, so the run goes on and still reports success.
        answer = std::optional<OrderedJson>{};
    }
    if (!answer)
        co_return;
    // Only for the store still shown, with no newer opening since.
    if (*answer && generation == _generation && _selectedStore.id == id) {
        // The form is not refilled here, since it already holds what was just saved.
        _storeDetail = *answer;
        const JsonDocument doc = JsonDocument::fromJson(*_storeDetail);
        _selectedStore = BusinessModel::fromMap(doc.root());
        _showRecord();
    }
    Q_EMIT saveFinished(true);
    QPointer self(this);
    // The number decides: if a second save shows the banner again before the first timer fires,
    // that timer finds a newer number and leaves the banner to the second one.
    QTimer::singleShot(_bannerMs, this, [self, banner] {
        if (self && banner == self->_bannerGeneration)
            self->_banner->hide();
    });
}

// isVisibleTo(this) asks whether the banner would show if the page did, so the text is also right
// while the page itself is hidden.
QString StoreDetailPage::bannerText() const {
    return _banner->isVisibleTo(this) ? _banner->text() : QString();
}

void StoreDetailPage::addUser() {
    runFor(this, _showAddStoreUserDialog(), "add store user");
}

// Runs the dialog for a new staff account. Checks and the request happen inside it through the
// validator and the submit step, so this function goes on only once the dialog has closed, and
// reloads the store after a success.
QCoro::Task<> StoreDetailPage::_showAddStoreUserDialog() {
    if (!_selectedStore.hasReadableId)
        co_return;
    // The account belongs to the store shown when the dialog was opened, whatever the page shows
    // by the time it is submitted.
    const qint64 businessId = _selectedStore.id;
    const quint64 generation = _generation;
    auto* dialog = new FormDialog(u"Add Store User"_s, u"Add User"_s, this);
    dialog->setObjectName(u"storeAddUserDialog"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumWidth(440);
    auto* name = new QLineEdit;
    auto* email = new QLineEdit;
    auto* password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    dialog->addField(u"name"_s, u"&Full Name *"_s, name);
    dialog->addField(u"email"_s, u"&Email / Username *"_s, email);
    dialog->addField(u"password"_s, u"&Password *"_s, password);
    auto* roles = new QWidget;
    auto* roleRow = new QHBoxLayout(roles);
    roleRow->setContentsMargins(0, 0, 0, 0);
    QPushButton* admin = kitButton(u"ADMIN"_s, KitButtonVariant::Outlined, roles);
    admin->setObjectName(u"roleAdmin"_s);
    QPushButton* cashier = kitButton(u"CASHIER"_s, KitButtonVariant::Outlined, roles);
    cashier->setObjectName(u"roleCashier"_s);
    for (QPushButton* b : {admin, cashier}) {
        b->setCheckable(true);
        styleChoiceTile(b);
        // Auto-exclusive buttons with the same parent behave like radio buttons, so one role stays
        // chosen once admin is checked below. The submit step can therefore read the cashier
        // button alone.
        b->setAutoExclusive(true);
        roleRow->addWidget(b);
    }
    admin->setChecked(true);
    roleRow->addStretch(1);
    dialog->addField(u"role"_s, u"&Role"_s, roles);
    // The role field is a plain container, so its label's shortcut is pointed at the first button
    // inside it.
    dialog->labelFor(u"role"_s)->setBuddy(admin);
    // Blank fields are reported first, each under its own key; the length is only tested when none
    // is blank. A password of blanks alone is refused as empty, although blanks around other
    // characters are kept.
    dialog->setValidator([=] {
        QMap<QString, QString> errors;
        for (const auto& [key, edit] : {std::pair{u"name"_s, name}, std::pair{u"email"_s, email},
                                        std::pair{u"password"_s, password}})
            if (edit->text().trimmed().isEmpty())
                errors.insert(key, u"Please fill all fields"_s);
        // The staff editor's and the profile's rule for a password.
        if (errors.isEmpty() && passwordAsTyped(password->text()).size() < minPasswordLength)
            errors.insert(u"password"_s, u"Password must be at least 4 characters long."_s);
        return errors;
    });
    DataRepository* repo = &_repository;
    // The submit step can be running when the page is destroyed, so it reaches the page only
    // through this pointer and the repository through its own.
    QPointer<StoreDetailPage> self(this);
    dialog->setSubmit([=]() -> QCoro::Task<std::optional<QString>> {
        StoreUserCreation u;
        u.name = name->text().trimmed();
        u.email = email->text().trimmed();
        u.password = password->text(); // exactly as typed: blanks around it are part of it
        u.role = cashier->isChecked() ? u"cashier"_s : u"admin"_s;
        u.businessId = businessId;
        try {
            // Checked before the request, because the reader is made from the page. Returning no
            // text ends the submit step without an error.
            if (!self)
                co_return std::nullopt;
            const ChangeOutcome<bool> change = co_await awaitChange(self.data(), repo->createStoreUserChecked(u),
                                                                    self->_storeReader(businessId, generation));
            if (change.lostText)
                co_return change.lostText; // the dialog stays open with what was typed
        } catch (const std::exception& e) {
            // The dialog stays open with what was typed, and names why (a login already taken).
            const QString text = failureNotice(u"Failed to add user"_s, e, u"Failed to add user"_s);
            // The page may have gone during the request, so the notice is shown only if it is
            // still there, while the text goes back to the dialog in either case.
            if (self)
                Notices::show(self, text, Notices::failure);
            co_return text;
        }
        co_return std::nullopt;
    });
    const std::optional<bool> done = co_await whileAlive(this, dialog->run());
    if (!done || !*done)
        co_return;
    Notices::show(this, u"User added successfully!"_s, Notices::success);
    // Reloading brings the new user into the staff list and its count. It is skipped when another
    // store, or the same one again, has been opened since the dialog came up.
    if (generation == _generation && _selectedStore.id == businessId)
        openStore(_selectedStore);
}

void StoreDetailPage::removeUser(qint64 userId, const QString& name) {
    runFor(this, _confirmDeleteUser(userId, name), "remove store user");
}

// The name is taken by value because it is used after the call that started this has returned. The
// store's id and number are read before the question is asked, so an opening while it is on screen
// counts as newer.
QCoro::Task<> StoreDetailPage::_confirmDeleteUser(qint64 userId, QString name) {
    const qint64 businessId = _selectedStore.id;
    const quint64 generation = _generation;
    const std::optional<bool> yes = co_await whileAlive(
        this, confirm(this, u"Remove User?"_s,
                      u"Are you sure you want to remove user \""_s + name + u"\" from this store?"_s, u"Remove"_s, true));
    if (!yes || !*yes)
        co_return;
    try {
        const bool done = co_await changeFromPage(this, _repository.deleteStoreUserChecked(userId),
                                                  _storeReader(businessId, generation));
        // A false result ends the removal here, with neither the success notice nor the reload.
        if (!done)
            co_return;
    } catch (const std::exception& e) {
        Notices::show(this, failureNotice(u"Failed to delete user"_s, e, u"Failed to delete user"_s),
                      Notices::failure);
        co_return;
    }
    Notices::show(this, u"User removed successfully"_s, Notices::success);
    // Reloaded only while the same store's page is still the one open.
    if (generation == _generation && _selectedStore.id == businessId)
        openStore(_selectedStore);
}

bool StoreDetailPage::cardsSideBySide() const {
    return _cardsRow->direction() == QBoxLayout::LeftToRight;
}

void StoreDetailPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The 48 pixels are the content's left and right margins of 24 each, so the cards are judged
    // by the room they really get: a page 1000 wide passes 952.
    _relayout(event->size().width() - 48);
}

void StoreDetailPage::_relayout(int width) {
    const int wide = width >= cardsSideBySideFrom ? 1 : 0;
    // Resizing sends many events, and the direction is only set when the width crosses the limit.
    // The limit itself counts as wide.
    if (_wideClass == wide)
        return;
    _wideClass = wide;
    _cardsRow->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

} // namespace veskora
