/*
 * Builds the product editor's widgets once, then arranges them for a narrow or a wide window.
 * _buildLayout creates the header, the scrolling body, the sections and the footer and connects
 * their clicks to the dialog's actions, but leaves the body and the footer row empty. _place fills
 * both, so it has to run after _buildLayout, whose members it works on. The sections outlive a
 * change of width: _place deletes layout items and hands the same widgets to new layouts, so typed
 * text and connections stay. It also sizes the dialog to the screen.
 */
#include "modern_product_dialog.h"

#include "config/style_tokens.h"
#include "models/category.h"
#include "providers/pos_provider.h"
#include "views/common/inputs/searchable_category_selector.h"
#include "views/common/loaders/modern_button_spinner.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

// The product editor's sections and how they sit in one column or two; what they show is
// filled in by the editor itself.

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

QLabel* fieldLabel(const QString& text, QWidget* parent) {
    auto* label = new KitLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    // The style is a copy, so the heavier weight and the 12 pixel size stay with this label and do
    // not reach the shared tokens.
    TextStyle style = StyleTokens::forWidget(parent).fieldLabel;
    style.weight = QFont::ExtraBold;
    style.pixelSize = 12;
    style.applyTo(label);
    return label;
}

// A link-like text button in the palette's colour ("Generate", "Create Category").
QPushButton* linkButton(const QString& text, ComponentGlyph glyph, QWidget* parent) {
    const StyleTokens t = StyleTokens::forWidget(parent);
    QPushButton* b = kitButton(text, KitButtonVariant::Text, parent);
    b->setIcon(glyphIcon(glyph, t.primary, 14));
    // The same primary colour goes into the icon and the style sheet, so the two match.
    // QColor::name() writes #rrggbb without alpha, so a translucent token would come out opaque
    // here.
    b->setStyleSheet(u"QPushButton { color: %1; font-weight: 700; border: none; padding: 2px 4px; }"_s.arg(
        t.primary.name()));
    return b;
}

// Makes the message line under a field, named after its key: "price" gives productError_price. It
// starts explicitly hidden, so it takes no room in its column and stays hidden when the dialog is
// shown, until code shows it.
QLabel* errorLabel(const QString& key, QWidget* parent) {
    auto* label = new KitLabel(parent);
    label->setObjectName(u"productError_"_s + key);
    label->setTextFormat(Qt::PlainText);
    label->setProperty("role", u"error"_s);
    const StyleTokens t = StyleTokens::forWidget(parent);
    TextStyle style = t.caption;
    style.color = t.danger;
    style.applyTo(label);
    label->hide();
    return label;
}

// Stacks the widgets from top to bottom in a box without margins. Adding them to the layout makes
// them children of the box, whatever parent they were created with, so hiding or moving the box
// carries them along.
QWidget* column(QWidget* parent, std::initializer_list<QWidget*> widgets, int spacing = 6) {
    auto* box = new QWidget(parent);
    takeNoTabStop(box);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    return box;
}

} // namespace

// Runs once per dialog, after the six line edits exist and the window title, _product and
// _selectedCategoryId are set: it uses the edits without creating them, copies the title into the
// header, words the save button by isEditing() and starts the category selector on the selected
// id.
void ModernProductDialog::_buildLayout() {
    const StyleTokens t = StyleTokens::forWidget(parentWidget() ? parentWidget() : this);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Header band.
    auto* header = new QWidget(this);
    header->setObjectName(u"productHeader"_s);
    takeNoTabStop(header);
    // The selector is the object name, so the border stays on the band; a bare rule would also
    // reach the child widgets. The name and the selector have to change together.
    header->setStyleSheet(u"#productHeader { border-bottom: 1px solid %1; }"_s.arg(t.border.name()));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(24, 16, 16, 16);
    _title = new KitLabel(windowTitle(), header);
    _title->setObjectName(u"productTitle"_s);
    t.title.applyTo(_title);
    headerRow->addWidget(_title, 1);
    _close = kitCloseButton(t.mutedText, header);
    _close->setObjectName(u"productClose"_s);
    // The close button and Cancel both run reject(), so leaving by either one ends the dialog with
    // Rejected.
    connect(_close, &QToolButton::clicked, this, &ModernProductDialog::reject);
    headerRow->addWidget(_close);
    root->addWidget(header);

    // Body, scrolling when it does not fit.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"productScroll"_s);
    // Lets the body follow the width of the viewport. Without it the body would keep its own size
    // and the fields would not stretch with the dialog.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    _bodyWidget = new QWidget(scroll);
    takeNoTabStop(_bodyWidget);
    // Stays empty here; _place puts the sections in, since their order and nesting depend on the
    // width.
    _body = new QVBoxLayout(_bodyWidget);
    _body->setSpacing(16);
    scroll->setWidget(_bodyWidget);
    // The stretch gives spare height to the body alone, so the header and footer keep their height
    // and stay in view while the form scrolls.
    root->addWidget(scroll, 1);

    // Name.
    _nameCtrl->setObjectName(u"productName"_s);
    _nameCtrl->setPlaceholderText(u"e.g. Chocolate Truffle Cake 1kg"_s);
    // Set apart from the visible label so that a screen reader is not given the asterisk that
    // marks a required field.
    _nameCtrl->setAccessibleName(u"Product Name"_s);
    QLabel* nameLabel = fieldLabel(u"Product Name *"_s, this);
    nameLabel->setBuddy(_nameCtrl);
    // The keys in _errors are name, stock, price, salePrice and gst; the barcode, type and
    // category have no message line. Indexing the map with another key would insert a null
    // pointer, so a new checked field needs its label created here first.
    _errors[u"name"_s] = errorLabel(u"name"_s, this);
    _nameSection = column(this, {nameLabel, _nameCtrl, _errors[u"name"_s]});

    // Barcode with its generator.
    _barcodeCtrl->setObjectName(u"productBarcode"_s);
    _barcodeCtrl->setPlaceholderText(u"Scan or enter barcode / SKU..."_s);
    _barcodeCtrl->setAccessibleName(u"Barcode / SKU"_s);
    // A fixed-pitch font gives the digits equal width, so codes are easier to compare by eye.
    _barcodeCtrl->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    _barcodeCtrl->addAction(glyphIcon(ComponentGlyph::Barcode, t.mutedText, 16), QLineEdit::LeadingPosition)
        ->setText(u"Barcode"_s);
    auto* barcodeRow = new QWidget(this);
    takeNoTabStop(barcodeRow);
    auto* barcodeLine = new QHBoxLayout(barcodeRow);
    barcodeLine->setContentsMargins(0, 0, 0, 0);
    auto* scanIcon = new KitLabel(barcodeRow);
    scanIcon->setPixmap(glyphPixmap(ComponentGlyph::Barcode, t.mutedText, 14));
    barcodeLine->addWidget(scanIcon);
    _barcodeLabel = fieldLabel(u"Barcode / SKU"_s, barcodeRow);
    _barcodeLabel->setBuddy(_barcodeCtrl);
    barcodeLine->addWidget(_barcodeLabel, 1);
    _generate = linkButton(u"Generate"_s, ComponentGlyph::Update, barcodeRow);
    _generate->setObjectName(u"productGenerateBarcode"_s);
    _generate->setAccessibleName(u"Generate barcode"_s);
    connect(_generate, &QPushButton::clicked, this, &ModernProductDialog::generateBarcode);
    barcodeLine->addWidget(_generate);
    _barcodeSection = column(this, {barcodeRow, _barcodeCtrl});

    // Type cards.
    auto* typeRow = new QWidget(this);
    takeNoTabStop(typeRow);
    auto* typeLine = new QHBoxLayout(typeRow);
    typeLine->setContentsMargins(0, 0, 0, 0);
    typeLine->setSpacing(10);
    // The first of each pair is the value handed to setType and the key in _typeCards; the second
    // is only the wording. "package" is also what _type starts with, so the two have to stay the
    // same.
    for (const auto& [key, label] : {std::pair{u"package"_s, u"Package"_s}, std::pair{u"cooked"_s, u"Cooked"_s}}) {
        QPushButton* card = kitButton(label, KitButtonVariant::Outlined, typeRow);
        card->setObjectName(u"productType_"_s + key);
        // There is no button group, so Qt does not keep the cards exclusive: a click flips the
        // card's own check before setType runs, even on the card already chosen. The checked state
        // therefore has to be written again from _type.
        card->setCheckable(true);
        card->setMinimumHeight(44);
        card->setAccessibleName(label + u" product type"_s);
        // key is captured by value because the list it comes from is gone once the loop ends,
        // while the click comes later.
        connect(card, &QPushButton::clicked, this, [this, key] { setType(key); });
        typeLine->addWidget(card, 1);
        _typeCards[key] = card;
    }
    _typeSection = column(this, {fieldLabel(u"Product Type"_s, this), typeRow});

    // Category with quick creation.
    auto* categoryRow = new QWidget(this);
    takeNoTabStop(categoryRow);
    auto* categoryLine = new QHBoxLayout(categoryRow);
    categoryLine->setContentsMargins(0, 0, 0, 0);
    categoryLine->addWidget(fieldLabel(u"Category"_s, categoryRow), 1);
    _createCategory = linkButton(u"Create Category"_s, ComponentGlyph::Add, categoryRow);
    _createCategory->setObjectName(u"productCreateCategory"_s);
    connect(_createCategory, &QPushButton::clicked, this, &ModernProductDialog::showAddCategoryDialog);
    categoryLine->addWidget(_createCategory);
    const QList<Category>& categories = _s.pos.categories();
    // Looks for a category of the store's own called "uncategorized" in any letter case, so
    // "UNCATEGORIZED" counts. The result goes inverted to the selector beside its "Uncategorized"
    // text: an empty list passes true, a list with such a category passes false.
    const bool hasUncategorized = std::any_of(categories.cbegin(), categories.cend(), [](const Category& c) {
        return c.name.toLower() == "uncategorized"_L1;
    });
    // Picks come back through setCategory as an optional id, where an empty one means no category.
    // Creation can be started from the selector too, and ends in the same showAddCategoryDialog as
    // the button above.
    _categorySelector = new SearchableCategorySelector(
        _selectedCategoryId, categories, [this](std::optional<qint64> id) { setCategory(id); },
        t.dark, u"Uncategorized"_s, !hasUncategorized, 44, std::numeric_limits<qreal>::infinity(),
        [this] { showAddCategoryDialog(); }, this);
    _categorySelector->setObjectName(u"productCategory"_s);
    _categorySelector->setAccessibleName(u"Category"_s);
    _categorySection = column(this, {categoryRow, _categorySelector});

    // Stock and prices.
    auto* numbers = new QWidget(this);
    takeNoTabStop(numbers);
    auto* numbersLine = new QHBoxLayout(numbers);
    numbersLine->setContentsMargins(0, 0, 0, 0);
    numbersLine->setSpacing(12);
    // label is the visible text and name the accessible one, which is why "Price *" is listed
    // beside "Price". key makes both the object name and the entry in _errors.
    const struct {
        QLineEdit* field;
        const char* key;
        const char* label;
        const char* name;
    } numberFields[] = {{_stockCtrl, "stock", "Stock", "Stock"},
                        {_priceCtrl, "price", "Price *", "Price"},
                        {_salePriceCtrl, "salePrice", "Sale Price", "Sale Price"}};
    for (const auto& f : numberFields) {
        const QString key = QString::fromLatin1(f.key);
        f.field->setObjectName(u"product_"_s + key);
        // Only asks an on-screen keyboard for a number layout. It does not check the text, so the
        // value still has to be validated when it is read.
        f.field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        f.field->setAccessibleName(QString::fromLatin1(f.name));
        QLabel* label = fieldLabel(QString::fromLatin1(f.label), numbers);
        label->setBuddy(f.field);
        _errors[key] = errorLabel(key, numbers);
        // Each field has a third of the row, so a long message wraps inside its column instead of
        // pushing the others aside.
        _errors[key]->setWordWrap(true);
        QWidget* box = column(numbers, {label, f.field, _errors[key]});
        // A message makes one column taller than its neighbours. Aligning to the top keeps the
        // three fields level instead of centring the shorter columns.
        box->layout()->setAlignment(Qt::AlignTop);
        numbersLine->addWidget(box, 1, Qt::AlignTop);
    }
    _numbersSection = numbers;

    // Image selectors: the compact row and the full panel; one of them is shown.
    for (ImageSelector* sel : {&_compactImage, &_fullImage}) {
        const bool compact = sel == &_compactImage;
        sel->side = compact ? 58 : 100;
        sel->box = new QWidget(this);
        // This name is also the prefix for the parts inside, as in productImageFull_choose, and
        // the compact box's style sheet selects by it.
        sel->box->setObjectName(compact ? u"productImageCompact"_s : u"productImageFull"_s);
        takeNoTabStop(sel->box);
        sel->thumbnail = new KitLabel(sel->box);
        sel->thumbnail->setFixedSize(sel->side, sel->side);
        sel->status = new KitLabel(sel->box);
        sel->status->setObjectName(sel->box->objectName() + u"_status"_s);
        sel->status->setTextFormat(Qt::PlainText);
        t.caption.applyTo(sel->status);
        sel->choose = kitButton(compact ? u"Upload"_s : u"Media Library"_s, KitButtonVariant::Filled, sel->box);
        sel->choose->setObjectName(sel->box->objectName() + u"_choose"_s);
        sel->choose->setIcon(glyphIcon(ComponentGlyph::Image, t.onPrimary, 16));
        connect(sel->choose, &QPushButton::clicked, this, &ModernProductDialog::chooseImage);
        if (compact) {
            auto* remove = new QToolButton(sel->box);
            remove->setIcon(glyphIcon(ComponentGlyph::Trash, t.danger, 18));
            remove->setToolTip(u"Remove"_s);
            remove->setAutoRaise(true);
            // A tool button takes focus by Tab only unless told otherwise; this adds focus by
            // click.
            remove->setFocusPolicy(Qt::StrongFocus);
            nameForAssistiveTech(remove);
            // Here the remove control is a tool button and in the full panel a push button. The
            // member is a QAbstractButton so that the naming and the connection after the branch
            // serve both.
            sel->remove = remove;
            sel->box->setStyleSheet(u"#productImageCompact { border: 1px solid %1; border-radius: 12px; }"_s.arg(
                t.border.name()));
            auto* row = new QHBoxLayout(sel->box);
            row->setContentsMargins(10, 10, 10, 10);
            row->addWidget(sel->thumbnail);
            auto* texts = new QVBoxLayout;
            QLabel* caption = fieldLabel(u"Product Image"_s, sel->box);
            texts->addWidget(caption);
            texts->addWidget(sel->status);
            row->addLayout(texts, 1);
            row->addWidget(remove);
            row->addWidget(sel->choose);
        } else {
            QPushButton* remove = kitButton(u"Remove"_s, KitButtonVariant::Text, sel->box);
            remove->setStyleSheet(u"QPushButton { color: %1; font-weight: 700; border: none; }"_s.arg(t.danger.name()));
            sel->remove = remove;
            auto* outer = new QVBoxLayout(sel->box);
            outer->setContentsMargins(0, 0, 0, 0);
            auto* head = new QHBoxLayout;
            head->addWidget(fieldLabel(u"Product Image"_s, sel->box), 1);
            head->addWidget(remove);
            outer->addLayout(head);
            auto* panel = new QWidget(sel->box);
            panel->setObjectName(u"productImagePanel"_s);
            takeNoTabStop(panel);
            panel->setStyleSheet(u"#productImagePanel { background: %1; border: 1px dashed %2; border-radius: 12px; }"_s.arg(
                t.surfaceAlt.name(), t.border.name()));
            auto* centre = new QVBoxLayout(panel);
            centre->setContentsMargins(16, 18, 16, 18);
            centre->setSpacing(10);
            // The thumbnail, status and choose button were created as children of the box; adding
            // them to this layout moves them into the dashed panel.
            centre->addWidget(sel->thumbnail, 0, Qt::AlignHCenter);
            sel->status->setAlignment(Qt::AlignCenter);
            centre->addWidget(sel->status, 0, Qt::AlignHCenter);
            centre->addWidget(sel->choose, 0, Qt::AlignHCenter);
            outer->addWidget(panel);
        }
        sel->remove->setObjectName(sel->box->objectName() + u"_remove"_s);
        connect(sel->remove, &QAbstractButton::clicked, this, &ModernProductDialog::removeImage);
    }

    // GST box.
    _gstSection = new QWidget(this);
    _gstSection->setObjectName(u"productGstBox"_s);
    takeNoTabStop(_gstSection);
    _gstSection->setStyleSheet(u"#productGstBox { background: %1; border: 1px solid %2; border-radius: 12px; }"_s.arg(
        t.surfaceAlt.name(), t.border.name()));
    auto* gst = new QVBoxLayout(_gstSection);
    gst->setContentsMargins(14, 12, 14, 12);
    gst->setSpacing(10);
    auto* gstHead = new QHBoxLayout;
    auto* tag = new KitLabel(_gstSection);
    tag->setPixmap(glyphPixmap(ComponentGlyph::Tag, t.mutedText, 14));
    gstHead->addWidget(tag);
    gstHead->addWidget(fieldLabel(u"Product GST Rate"_s, _gstSection), 1);
    _gstHeader = new KitLabel(_gstSection);
    _gstHeader->setObjectName(u"productGstHeader"_s);
    // Plain text keeps a header containing < or & from being read as markup.
    _gstHeader->setTextFormat(Qt::PlainText);
    _gstHeader->setStyleSheet(u"color: %1; font-weight: 800;"_s.arg(t.primary.name()));
    gstHead->addWidget(_gstHeader);
    gst->addLayout(gstHead);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(6);
    for (const auto& [source, key] : {std::pair{GstSource::Global, u"global"_s}, std::pair{GstSource::Category, u"category"_s},
                                       std::pair{GstSource::Custom, u"custom"_s}}) {
        // Created without text; the wording depends on the rates and is filled in later.
        QPushButton* tab = kitButton(QString(), KitButtonVariant::Outlined, _gstSection);
        tab->setObjectName(u"productGstTab_"_s + key);
        tab->setCheckable(true);
        tab->setMinimumHeight(48);
        tabs->addWidget(tab, 1);
        _gstTabs[source] = tab;
    }
    // Global and Category share one action because no member stores a choice between them: the
    // state holds only whether a custom rate is used and its value. Which of the two tabs lights
    // comes from gstSource(), not from the tab that was clicked.
    connect(_gstTabs[GstSource::Global], &QPushButton::clicked, this, &ModernProductDialog::useGlobalOrCategoryRate);
    connect(_gstTabs[GstSource::Category], &QPushButton::clicked, this, &ModernProductDialog::useGlobalOrCategoryRate);
    connect(_gstTabs[GstSource::Custom], &QPushButton::clicked, this, &ModernProductDialog::useCustomRate);
    gst->addLayout(tabs);
    // Holds the presets, the custom field, the clear button and the message, so showing or hiding
    // this one widget switches the whole custom part.
    _customRow = new QWidget(_gstSection);
    takeNoTabStop(_customRow);
    auto* custom = new QVBoxLayout(_customRow);
    custom->setContentsMargins(0, 0, 0, 0);
    auto* customHead = new QHBoxLayout;
    auto* presetLabel = new KitLabel(u"Select Preset or Enter:"_s, _customRow);
    t.caption.applyTo(presetLabel);
    customHead->addWidget(presetLabel, 1);
    _clearCustom = linkButton(u"Clear Custom"_s, ComponentGlyph::Close, _customRow);
    _clearCustom->setObjectName(u"productClearCustomGst"_s);
    connect(_clearCustom, &QPushButton::clicked, this, &ModernProductDialog::useGlobalOrCategoryRate);
    customHead->addWidget(_clearCustom);
    custom->addLayout(customHead);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    // 0 is a real preset: its chip calls choosePreset(0), which differs from having no custom
    // rate, held as an empty _customGst. The number is also the key in _presetChips and ends the
    // object name, as in productGstPreset_18.
    for (int preset : presets) {
        QPushButton* chip = kitButton(QString::number(preset) + u"%"_s, KitButtonVariant::Outlined, _customRow);
        chip->setObjectName(u"productGstPreset_"_s + QString::number(preset));
        chip->setCheckable(true);
        chip->setAccessibleName(u"GST "_s + QString::number(preset) + u"%"_s);
        connect(chip, &QPushButton::clicked, this, [this, preset] { choosePreset(preset); });
        chips->addWidget(chip);
        _presetChips[preset] = chip;
    }
    _customGstCtrl->setObjectName(u"productCustomGst"_s);
    _customGstCtrl->setPlaceholderText(u"Custom %"_s);
    _customGstCtrl->setAccessibleName(u"Custom GST %"_s);
    _customGstCtrl->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _customGstCtrl->setMinimumHeight(32);
    chips->addWidget(_customGstCtrl, 1);
    custom->addLayout(chips);
    // Sits inside the custom row, so a GST message cannot be seen while that row is hidden.
    _errors[u"gst"_s] = errorLabel(u"gst"_s, _customRow);
    custom->addWidget(_errors[u"gst"_s]);
    gst->addWidget(_customRow);

    // Footer band.
    auto* footer = new QWidget(this);
    footer->setObjectName(u"productFooter"_s);
    takeNoTabStop(footer);
    footer->setStyleSheet(u"#productFooter { border-top: 1px solid %1; }"_s.arg(t.border.name()));
    // The buttons are created as children of the footer but are not added to this row; _place does
    // that, with stretches that depend on the width.
    _footer = new QHBoxLayout(footer);
    _footer->setContentsMargins(24, 14, 24, 14);
    _footer->setSpacing(12);
    _cancel = kitButton(u"Cancel"_s, KitButtonVariant::Outlined, footer);
    _cancel->setObjectName(u"productCancel"_s);
    connect(_cancel, &QPushButton::clicked, this, &ModernProductDialog::reject);
    const QString saveText = isEditing() ? u"Save Changes"_s : u"Create Product"_s;
    _save = kitButton(saveText, KitButtonVariant::Filled, footer);
    _save->setObjectName(u"productSave"_s);
    _save->setMinimumHeight(40);
    // A layout on the button itself centres the spinner within it, wherever the button is placed
    // and however wide it gets.
    auto* inner = new QHBoxLayout(_save);
    inner->setContentsMargins(0, 0, 0, 0);
    _saveSpinner = new ModernButtonSpinner(16, t.onPrimary, _save);
    _saveSpinner->hide();
    inner->addWidget(_saveSpinner, 0, Qt::AlignCenter);
    connect(_save, &QPushButton::clicked, this, &ModernProductDialog::save);
    root->addWidget(footer);
}

// Arranges the sections for one column or two and resizes the dialog. A call that asks for the
// current arrangement returns at once, so the size is worked out only on the first call and when
// the arrangement changes.
void ModernProductDialog::_place(bool narrow) {
    // _placed is needed because _narrow starts as false: without it a first wide call would look
    // already done and leave the body empty.
    if (_placed && narrow == _narrow)
        return;
    _placed = true;
    _narrow = narrow;
    // Take the sections out of the body and put them back in the layout of this width.
    while (QLayoutItem* item = _body->takeAt(0)) {
        // In the wide form the item is the row of two columns. Its inner layouts are deleted
        // first, and with them their items, then the row itself. Deleting a layout item does not
        // delete its widget, so the sections live on as children of their parent.
        if (QLayout* l = item->layout()) {
            while (QLayoutItem* inner = l->takeAt(0))
                delete inner;
        }
        delete item;
    }
    _body->setContentsMargins(narrow ? 12 : 24, 18, narrow ? 12 : 24, 18);
    _barcodeLabel->setText(narrow ? u"Barcode / SKU"_s : u"Product Barcode / SKU"_s);
    // The selector not in use is left out of the layouts below but remains a child widget, so it
    // must be hidden or it would be drawn over the form at its old position.
    _compactImage.box->setVisible(narrow);
    _fullImage.box->setVisible(!narrow);
    if (narrow) {
        for (QWidget* w : {_nameSection, _barcodeSection, _typeSection, _categorySection, _numbersSection,
                           _compactImage.box, _gstSection})
            _body->addWidget(w);
    } else {
        auto* columns = new QHBoxLayout;
        columns->setSpacing(24);
        auto* left = new QVBoxLayout;
        left->setSpacing(16);
        for (QWidget* w : {_nameSection, _typeSection, _categorySection, _numbersSection, _gstSection})
            left->addWidget(w);
        left->addStretch(1);
        auto* right = new QVBoxLayout;
        right->setSpacing(16);
        right->addWidget(_barcodeSection);
        right->addWidget(_fullImage.box);
        right->addStretch(1);
        // The columns share the width 7 to 5. At 860 wide, less margins of 48 and a gap of 24, 788
        // is left: about 460 for the left and 328 for the right, when no scroll bar takes room.
        columns->addLayout(left, 7);
        columns->addLayout(right, 5);
        _body->addLayout(columns);
    }
    // Takes up spare height below the form, so the sections stay together at the top.
    _body->addStretch(1);

    // Footer: a third and two thirds when narrow; natural widths at the start when wide.
    _footer->removeWidget(_cancel);
    _footer->removeWidget(_save);
    while (QLayoutItem* item = _footer->takeAt(0))
        delete item;
    if (narrow) {
        // With a dialog 336 wide, margins of 24 and a gap of 12 leave 300: 100 for Cancel and 200
        // for save, if their minimum widths allow.
        _footer->addWidget(_cancel, 1);
        _footer->addWidget(_save, 2);
    } else {
        _footer->addWidget(_cancel);
        _footer->addWidget(_save);
        _footer->addStretch(1);
    }
    _footer->parentWidget()->layout()->setContentsMargins(narrow ? 12 : 24, 14, narrow ? 12 : 24, 14);

    // Measures the parent's screen, so with several monitors the limits come from the one the
    // parent is on. Without any screen, 1440 by 900 is assumed.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QSize avail = screen ? screen->availableGeometry().size() : QSize(1440, 900);
    const int margin = narrow ? 12 : 24;
    // At most 860, and on a small screen the available width less a margin on both sides: 360
    // available in the narrow form gives 336.
    const int width = std::min(860, avail.width() - 2 * margin);
    const int height = int(avail.height() * (narrow ? 0.96 : 0.92));
    setMaximumHeight(height);
    // As tall as the form when the screen allows it; the body scrolls beyond that.
    _bodyWidget->adjustSize();
    // The body's own hint leaves out the header and footer bands, hence the added 150.
    const int wanted = _bodyWidget->sizeHint().height() + 150;
    // The screen limit is applied last, so it wins over the floor of 520. With 768 available in
    // the wide form the limit is 706: a body of 700 wants 850 and gets 706, a body of 300 wants
    // 450 and gets 520. With 400 available the limit of 368 holds.
    resize(width, std::min(height, std::max(520, wanted)));
}

} // namespace veskora
