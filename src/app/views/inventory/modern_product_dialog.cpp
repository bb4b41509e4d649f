#include "modern_product_dialog.h"

#include "config/style_tokens.h"
#include "models/category.h"
#include "models/json_readers.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "services/data_repository.h"
#include "services/image_cache.h"
#include "services/service_error.h"
#include "utils/money_rounding.h"
#include "views/common/dialogs/category_create_dialog.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/media_library_dialog.h"
#include "views/common/inputs/searchable_category_selector.h"
#include "views/common/loaders/modern_button_spinner.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/notices.h"
#include "views/common/tables/catalogue_state.h"
#include "views/common/tables/change_request.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

QLabel* fieldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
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
    b->setStyleSheet(u"QPushButton { color: %1; font-weight: 700; border: none; padding: 2px 4px; }"_s.arg(
        t.primary.name()));
    return b;
}

QLabel* errorLabel(const QString& key, QWidget* parent) {
    auto* label = new QLabel(parent);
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

QString wholeText(double value) {
    return QString::number(std::round(value), 'f', 0);
}

const NumberRule priceRule{NumberKind::Money, u"Price"_s, 0, std::nullopt};
// An empty sale price is no offer.
const NumberRule salePriceRule{NumberKind::Money, u"Sale Price"_s, 0, 0.0};
const NumberRule stockRule{NumberKind::Quantity, u"Stock"_s, 0, std::nullopt};
const NumberRule customGstRule{NumberKind::Rate, u"Custom GST %"_s, 0, std::nullopt};

// The thumbnail of an image: covering the square, rounded; a crossed-out picture when it cannot
// be loaded, a plain one when there is no image.
QPixmap thumbnailOf(const QString& url, bool hasImage, int side, const StyleTokens& t) {
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(side, side) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, side, side), 10, 10);
    p.setClipPath(clip);
    p.fillRect(QRect(0, 0, side, side), t.surfaceAlt);
    const QRectF icon(side * 0.28, side * 0.28, side * 0.44, side * 0.44);
    if (!hasImage) {
        paintGlyph(p, ComponentGlyph::Image, icon, t.mutedText);
        return pm;
    }
    ImageCache& cache = ImageCache::instance();
    const QImage image = ImageCache::isFetchable(QUrl(url)) ? cache.image(url) : QImage();
    if (!image.isNull()) {
        const QSizeF scaled = QSizeF(image.size()).scaled(QSizeF(side, side), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF((side - scaled.width()) / 2, (side - scaled.height()) / 2, scaled.width(), scaled.height()),
                    image);
    } else if (!ImageCache::isFetchable(QUrl(url)) || cache.hasFailed(url)) {
        paintGlyph(p, ComponentGlyph::BrokenImage, icon, t.mutedText);
    }
    return pm;
}

} // namespace

QString ModernProductDialog::numberText(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

qint64 ModernProductDialog::randomBarcode() {
    // bounded() excludes its upper end.
    return QRandomGenerator::global()->bounded(qint64(100000000000), qint64(1000000000000));
}

ModernProductDialog::ModernProductDialog(Services services, std::optional<Product> product, QWidget* parent)
    : QDialog(parent), _s(services), _product(std::move(product)) {
    setObjectName(u"productDialog"_s);
    setModal(true);
    setWindowTitle(isEditing() ? u"Edit Product"_s : u"Add New Product"_s);

    _nameCtrl = new QLineEdit(this);
    _barcodeCtrl = new QLineEdit(this);
    _stockCtrl = new QLineEdit(this);
    _priceCtrl = new QLineEdit(this);
    _salePriceCtrl = new QLineEdit(this);
    _customGstCtrl = new QLineEdit(this);

    if (_product) {
        const Product& p = *_product;
        _nameCtrl->setText(p.name);
        _barcodeCtrl->setText(p.barcode.value_or(QString()));
        _stockCtrl->setText(QString::number(p.stock));
        // The stored values exactly: opening and saving never changes a price.
        _priceCtrl->setText(numberText(p.price));
        _salePriceCtrl->setText(p.salePrice > 0 ? numberText(p.salePrice) : u"0"_s);
        _openedWith.insert(_stockCtrl, {_stockCtrl->text(), double(p.stock)});
        _openedWith.insert(_priceCtrl, {_priceCtrl->text(), p.price});
        _openedWith.insert(_salePriceCtrl, {_salePriceCtrl->text(), p.salePrice > 0 ? p.salePrice : 0.0});
        _type = p.type;
        _selectedCategoryId = p.categoryId;
        _mediaId = p.mediaId;
        _imageUrl = p.imageUrl;
        if (p.gstPercentage) {
            _useCustomGst = true;
            _customGst = p.gstPercentage;
            _customGstCtrl->setText(wholeText(*p.gstPercentage));
        }
    } else {
        _stockCtrl->setText(u"0"_s);
        _priceCtrl->setText(u"0"_s);
        _salePriceCtrl->setText(u"0"_s);
    }

    _buildLayout();

    // Typing a rate takes it when the field takes it; anything else keeps the last one for the box
    // to show, and the save refuses the text.
    connect(_customGstCtrl, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (const std::optional<double> v = NumberInput::read(text, customGstRule).value)
            _customGst = *v;
        _refreshGstBox();
    });
    connect(&_s.pos, &PosProvider::changed, this, [this] {
        _categorySelector->setCategories(_s.pos.categories());
        _refresh();
    });
    connect(&_s.settings, &SettingsProvider::changed, this, &ModernProductDialog::_refresh);
    connect(&ImageCache::instance(), &ImageCache::imageReady, this, &ModernProductDialog::_refreshImage);
    connect(&ImageCache::instance(), &ImageCache::imageFailed, this, &ModernProductDialog::_refreshImage);

    const QWidget* window = parent ? parent->window() : nullptr;
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int width = window ? window->width() : (screen ? screen->availableGeometry().width() : 1440);
    _place(width < narrowBelow);
    _refresh();
    if (!isEditing())
        _nameCtrl->setFocus(Qt::OtherFocusReason);
}

ModernProductDialog::~ModernProductDialog() = default;

void ModernProductDialog::_buildLayout() {
    const StyleTokens t = StyleTokens::forWidget(parentWidget() ? parentWidget() : this);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Header band.
    auto* header = new QWidget(this);
    header->setObjectName(u"productHeader"_s);
    takeNoTabStop(header);
    header->setStyleSheet(u"#productHeader { border-bottom: 1px solid %1; }"_s.arg(t.border.name()));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(24, 16, 16, 16);
    _title = new QLabel(windowTitle(), header);
    _title->setObjectName(u"productTitle"_s);
    t.title.applyTo(_title);
    headerRow->addWidget(_title, 1);
    _close = kitCloseButton(t.mutedText, header);
    _close->setObjectName(u"productClose"_s);
    connect(_close, &QToolButton::clicked, this, &ModernProductDialog::reject);
    headerRow->addWidget(_close);
    root->addWidget(header);

    // Body, scrolling when it does not fit.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"productScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    _bodyWidget = new QWidget(scroll);
    takeNoTabStop(_bodyWidget);
    _body = new QVBoxLayout(_bodyWidget);
    _body->setSpacing(16);
    scroll->setWidget(_bodyWidget);
    root->addWidget(scroll, 1);

    // Name.
    _nameCtrl->setObjectName(u"productName"_s);
    _nameCtrl->setPlaceholderText(u"e.g. Chocolate Truffle Cake 1kg"_s);
    _nameCtrl->setAccessibleName(u"Product Name"_s);
    QLabel* nameLabel = fieldLabel(u"Product Name *"_s, this);
    nameLabel->setBuddy(_nameCtrl);
    _errors[u"name"_s] = errorLabel(u"name"_s, this);
    _nameSection = column(this, {nameLabel, _nameCtrl, _errors[u"name"_s]});

    // Barcode with its generator.
    _barcodeCtrl->setObjectName(u"productBarcode"_s);
    _barcodeCtrl->setPlaceholderText(u"Scan or enter barcode / SKU..."_s);
    _barcodeCtrl->setAccessibleName(u"Barcode / SKU"_s);
    _barcodeCtrl->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    _barcodeCtrl->addAction(glyphIcon(ComponentGlyph::Barcode, t.mutedText, 16), QLineEdit::LeadingPosition)
        ->setText(u"Barcode"_s);
    auto* barcodeRow = new QWidget(this);
    takeNoTabStop(barcodeRow);
    auto* barcodeLine = new QHBoxLayout(barcodeRow);
    barcodeLine->setContentsMargins(0, 0, 0, 0);
    auto* scanIcon = new QLabel(barcodeRow);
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
    for (const auto& [key, label] : {std::pair{u"package"_s, u"Package"_s}, std::pair{u"cooked"_s, u"Cooked"_s}}) {
        QPushButton* card = kitButton(label, KitButtonVariant::Outlined, typeRow);
        card->setObjectName(u"productType_"_s + key);
        card->setCheckable(true);
        card->setMinimumHeight(44);
        card->setAccessibleName(label + u" product type"_s);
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
    const bool hasUncategorized = std::any_of(categories.cbegin(), categories.cend(), [](const Category& c) {
        return c.name.toLower() == "uncategorized"_L1;
    });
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
        f.field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        f.field->setAccessibleName(QString::fromLatin1(f.name));
        QLabel* label = fieldLabel(QString::fromLatin1(f.label), numbers);
        label->setBuddy(f.field);
        _errors[key] = errorLabel(key, numbers);
        _errors[key]->setWordWrap(true);
        QWidget* box = column(numbers, {label, f.field, _errors[key]});
        box->layout()->setAlignment(Qt::AlignTop);
        numbersLine->addWidget(box, 1, Qt::AlignTop);
    }
    _numbersSection = numbers;

    // Image selectors: the compact row and the full panel; one of them is shown.
    for (ImageSelector* sel : {&_compactImage, &_fullImage}) {
        const bool compact = sel == &_compactImage;
        sel->side = compact ? 58 : 100;
        sel->box = new QWidget(this);
        sel->box->setObjectName(compact ? u"productImageCompact"_s : u"productImageFull"_s);
        takeNoTabStop(sel->box);
        sel->thumbnail = new QLabel(sel->box);
        sel->thumbnail->setFixedSize(sel->side, sel->side);
        sel->status = new QLabel(sel->box);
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
            remove->setFocusPolicy(Qt::StrongFocus);
            nameForAssistiveTech(remove);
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
    auto* tag = new QLabel(_gstSection);
    tag->setPixmap(glyphPixmap(ComponentGlyph::Tag, t.mutedText, 14));
    gstHead->addWidget(tag);
    gstHead->addWidget(fieldLabel(u"Product GST Rate"_s, _gstSection), 1);
    _gstHeader = new QLabel(_gstSection);
    _gstHeader->setObjectName(u"productGstHeader"_s);
    _gstHeader->setTextFormat(Qt::PlainText);
    _gstHeader->setStyleSheet(u"color: %1; font-weight: 800;"_s.arg(t.primary.name()));
    gstHead->addWidget(_gstHeader);
    gst->addLayout(gstHead);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(6);
    for (const auto& [source, key] : {std::pair{GstSource::Global, u"global"_s}, std::pair{GstSource::Category, u"category"_s},
                                       std::pair{GstSource::Custom, u"custom"_s}}) {
        QPushButton* tab = kitButton(QString(), KitButtonVariant::Outlined, _gstSection);
        tab->setObjectName(u"productGstTab_"_s + key);
        tab->setCheckable(true);
        tab->setMinimumHeight(48);
        tabs->addWidget(tab, 1);
        _gstTabs[source] = tab;
    }
    connect(_gstTabs[GstSource::Global], &QPushButton::clicked, this, &ModernProductDialog::useGlobalOrCategoryRate);
    connect(_gstTabs[GstSource::Category], &QPushButton::clicked, this, &ModernProductDialog::useGlobalOrCategoryRate);
    connect(_gstTabs[GstSource::Custom], &QPushButton::clicked, this, &ModernProductDialog::useCustomRate);
    gst->addLayout(tabs);
    _customRow = new QWidget(_gstSection);
    takeNoTabStop(_customRow);
    auto* custom = new QVBoxLayout(_customRow);
    custom->setContentsMargins(0, 0, 0, 0);
    auto* customHead = new QHBoxLayout;
    auto* presetLabel = new QLabel(u"Select Preset or Enter:"_s, _customRow);
    t.caption.applyTo(presetLabel);
    customHead->addWidget(presetLabel, 1);
    _clearCustom = linkButton(u"Clear Custom"_s, ComponentGlyph::Close, _customRow);
    _clearCustom->setObjectName(u"productClearCustomGst"_s);
    connect(_clearCustom, &QPushButton::clicked, this, &ModernProductDialog::useGlobalOrCategoryRate);
    customHead->addWidget(_clearCustom);
    custom->addLayout(customHead);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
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
    _errors[u"gst"_s] = errorLabel(u"gst"_s, _customRow);
    custom->addWidget(_errors[u"gst"_s]);
    gst->addWidget(_customRow);

    // Footer band.
    auto* footer = new QWidget(this);
    footer->setObjectName(u"productFooter"_s);
    takeNoTabStop(footer);
    footer->setStyleSheet(u"#productFooter { border-top: 1px solid %1; }"_s.arg(t.border.name()));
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
    auto* inner = new QHBoxLayout(_save);
    inner->setContentsMargins(0, 0, 0, 0);
    _saveSpinner = new ModernButtonSpinner(16, t.onPrimary, _save);
    _saveSpinner->hide();
    inner->addWidget(_saveSpinner, 0, Qt::AlignCenter);
    connect(_save, &QPushButton::clicked, this, &ModernProductDialog::save);
    root->addWidget(footer);
}

void ModernProductDialog::_place(bool narrow) {
    if (_placed && narrow == _narrow)
        return;
    _placed = true;
    _narrow = narrow;
    // Take the sections out of the body and put them back in the layout of this width.
    while (QLayoutItem* item = _body->takeAt(0)) {
        if (QLayout* l = item->layout()) {
            while (QLayoutItem* inner = l->takeAt(0))
                delete inner;
        }
        delete item;
    }
    _body->setContentsMargins(narrow ? 12 : 24, 18, narrow ? 12 : 24, 18);
    _barcodeLabel->setText(narrow ? u"Barcode / SKU"_s : u"Product Barcode / SKU"_s);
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
        columns->addLayout(left, 7);
        columns->addLayout(right, 5);
        _body->addLayout(columns);
    }
    _body->addStretch(1);

    // Footer: a third and two thirds when narrow; natural widths at the start when wide.
    _footer->removeWidget(_cancel);
    _footer->removeWidget(_save);
    while (QLayoutItem* item = _footer->takeAt(0))
        delete item;
    if (narrow) {
        _footer->addWidget(_cancel, 1);
        _footer->addWidget(_save, 2);
    } else {
        _footer->addWidget(_cancel);
        _footer->addWidget(_save);
        _footer->addStretch(1);
    }
    _footer->parentWidget()->layout()->setContentsMargins(narrow ? 12 : 24, 14, narrow ? 12 : 24, 14);

    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QSize avail = screen ? screen->availableGeometry().size() : QSize(1440, 900);
    const int margin = narrow ? 12 : 24;
    const int width = std::min(860, avail.width() - 2 * margin);
    const int height = int(avail.height() * (narrow ? 0.96 : 0.92));
    setMaximumHeight(height);
    // As tall as the form when the screen allows it; the body scrolls beyond that.
    _bodyWidget->adjustSize();
    const int wanted = _bodyWidget->sizeHint().height() + 150;
    resize(width, std::min(height, std::max(520, wanted)));
}

void ModernProductDialog::showEvent(QShowEvent* event) {
    if (const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr)
        _place(window->width() < narrowBelow);
    QDialog::showEvent(event);
}

double ModernProductDialog::_storeRate() const {
    return _s.settings.storeSettings().gstPercentage;
}

std::optional<double> ModernProductDialog::_categoryRate() const {
    if (!_selectedCategoryId)
        return std::nullopt;
    for (const Category& c : _s.pos.categories())
        if (c.id == *_selectedCategoryId)
            return c.gstPercentage > 0 ? std::optional<double>(double(c.gstPercentage)) : std::nullopt;
    return std::nullopt;
}

ModernProductDialog::GstSource ModernProductDialog::gstSource() const {
    if (_useCustomGst)
        return GstSource::Custom;
    return _categoryRate() ? GstSource::Category : GstSource::Global;
}

QString ModernProductDialog::gstHeaderText() const {
    switch (gstSource()) {
    case GstSource::Custom:
        return (_customGst ? QString::number(*_customGst, 'f', 2) : u"0"_s) + u"% (Custom)"_s;
    case GstSource::Category:
        return json::realText(*_categoryRate()) + u"% (Category)"_s;
    case GstSource::Global:
        break;
    }
    return json::realText(_storeRate()) + u"% (Global)"_s;
}

QString ModernProductDialog::previewUrl() const {
    if (!_imageUrl)
        return {};
    return MediaLibraryDialog::displayUrl(*_imageUrl, _s.repository.serviceOrigin().toString());
}

void ModernProductDialog::_refresh() {
    const StyleTokens t = StyleTokens::forWidget(this);
    // Type cards: the palette's colour for "package", the second accent for "cooked".
    for (auto it = _typeCards.cbegin(); it != _typeCards.cend(); ++it) {
        const bool selected = _type == it.key();
        const QColor accent = it.key() == "cooked"_L1 ? t.accentAlt : t.primary;
        QColor tint = accent;
        tint.setAlphaF(t.dark ? 0.22 : 0.08);
        it.value()->setChecked(selected);
        it.value()->setStyleSheet(
            selected ? u"QPushButton { background: %1; border: 2px solid %2; color: %2; border-radius: 10px; font-weight: 700; }"_s.arg(
                           tint.name(QColor::HexArgb), accent.name())
                     : u"QPushButton { border: 1px solid %1; color: %2; border-radius: 10px; }"_s.arg(t.border.name(),
                                                                                                        t.mutedText.name()));
    }
    _categorySelector->setSelectedCategoryId(_selectedCategoryId);
    _refreshGstBox();
    _refreshImage();
}

void ModernProductDialog::_refreshGstBox() {
    const StyleTokens t = StyleTokens::forWidget(this);
    const GstSource source = gstSource();
    const std::optional<double> categoryRate = _categoryRate();
    _gstHeader->setText(gstHeaderText());
    const auto styleTab = [&](QPushButton* tab, const QString& title, const QString& value, bool enabled, bool selected) {
        tab->setText(title + u"\n"_s + value);
        tab->setAccessibleName(title + u" "_s + value);
        tab->setEnabled(enabled);
        tab->setChecked(selected);
        QString css = selected ? u"QPushButton { background: %1; color: %2; border: none; border-radius: 10px; font-weight: 800; }"_s.arg(
                                     t.primary.name(), t.onPrimary.name())
                               : u"QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: 10px; font-weight: 700; }"_s.arg(
                                     t.mutedText.name(), t.border.name());
        if (!enabled) {
            QColor faded = t.mutedText;
            faded.setAlphaF(0.45);
            css += u" QPushButton:disabled { color: %1; }"_s.arg(faded.name(QColor::HexArgb));
        }
        tab->setStyleSheet(css);
    };
    styleTab(_gstTabs[GstSource::Global], u"GLOBAL"_s, json::realText(_storeRate()) + u"%"_s, true,
             source == GstSource::Global);
    styleTab(_gstTabs[GstSource::Category], u"CATEGORY"_s,
             categoryRate ? json::realText(*categoryRate) + u"%"_s : u"None"_s, categoryRate.has_value(),
             source == GstSource::Category);
    styleTab(_gstTabs[GstSource::Custom], u"CUSTOM"_s,
             _useCustomGst ? (_customGst ? wholeText(*_customGst) : u"0"_s) + u"%"_s : u"Set %"_s, true,
             source == GstSource::Custom);
    _customRow->setVisible(_useCustomGst);
    for (auto it = _presetChips.cbegin(); it != _presetChips.cend(); ++it) {
        const bool lit = _customGst && std::lround(*_customGst) == it.key();
        it.value()->setChecked(lit);
        it.value()->setStyleSheet(
            lit ? u"QPushButton { background: %1; color: %2; border: none; border-radius: 8px; padding: 4px 10px; font-weight: 700; }"_s.arg(
                      t.primary.name(), t.onPrimary.name())
                : u"QPushButton { border: 1px solid %1; border-radius: 8px; padding: 4px 10px; }"_s.arg(t.border.name()));
    }
}

void ModernProductDialog::_refreshImage() {
    const StyleTokens t = StyleTokens::forWidget(this);
    const bool has = hasImage();
    const QString url = previewUrl();
    for (ImageSelector* sel : {&_compactImage, &_fullImage}) {
        const bool compact = sel == &_compactImage;
        sel->thumbnail->setPixmap(thumbnailOf(url, has, sel->side, t));
        sel->status->setText(has ? u"Image selected"_s : (compact ? u"No image uploaded"_s : u"No image selected yet"_s));
        sel->remove->setVisible(has);
        if (compact) {
            sel->choose->setText(has ? u"Change"_s : u"Upload"_s);
            sel->choose->setAccessibleName(sel->choose->text() + u" image"_s);
        }
    }
}

QPushButton* ModernProductDialog::typeCard(const QString& type) const {
    return _typeCards.value(type);
}

QPushButton* ModernProductDialog::gstTab(GstSource source) const {
    return _gstTabs.value(source);
}

QPushButton* ModernProductDialog::presetChip(int preset) const {
    return _presetChips.value(preset);
}

QPushButton* ModernProductDialog::imageButton() const {
    return _narrow ? _compactImage.choose : _fullImage.choose;
}

QAbstractButton* ModernProductDialog::removeImageButton() const {
    return _narrow ? _compactImage.remove : _fullImage.remove;
}

QLabel* ModernProductDialog::imageStatus() const {
    return _narrow ? _compactImage.status : _fullImage.status;
}

QString ModernProductDialog::fieldError(const QString& key) const {
    QLabel* l = _errors.value(key);
    return l && !l->isHidden() ? l->text() : QString();
}

void ModernProductDialog::_setFieldError(const QString& key, const QString& error) {
    if (QLabel* l = _errors.value(key)) {
        l->setText(error);
        l->setVisible(!error.isEmpty());
        // A field's rule wraps to several lines under a narrow field; the row places its columns
        // at the top and so never asks the label how high it is at its width: say it here, so
        // no line is cut off.
        const int width = l->parentWidget() ? l->parentWidget()->width() : l->width();
        l->setMinimumHeight(error.isEmpty() || width <= 0 ? 0 : l->heightForWidth(width));
    }
}

// ---- actions ----

void ModernProductDialog::setType(const QString& type) {
    _type = type;
    _refresh();
}

void ModernProductDialog::setCategory(std::optional<qint64> categoryId) {
    _selectedCategoryId = categoryId;
    _refresh();
}

void ModernProductDialog::useGlobalOrCategoryRate() {
    // The field keeps its text, hidden; coming back to a custom rate starts again at 12.
    _useCustomGst = false;
    _customGst.reset();
    _refreshGstBox();
}

void ModernProductDialog::useCustomRate() {
    _useCustomGst = true;
    if (!_customGst)
        _customGst = 12;
    const QSignalBlocker quiet(_customGstCtrl);
    _customGstCtrl->setText(wholeText(*_customGst));
    _refreshGstBox();
}

void ModernProductDialog::choosePreset(int preset) {
    _customGst = preset;
    const QSignalBlocker quiet(_customGstCtrl);
    _customGstCtrl->setText(QString::number(preset));
    _refreshGstBox();
}

void ModernProductDialog::generateBarcode() {
    _barcodeCtrl->setText(QString::number(randomBarcode()));
}

void ModernProductDialog::removeImage() {
    // Nothing leaves the media library; the next save sends no media id.
    _mediaId.reset();
    _imageUrl.reset();
    _refreshImage();
}

void ModernProductDialog::chooseImage() {
    runFor(this, _chooseImage(), "choose product image");
}

QCoro::Task<> ModernProductDialog::_chooseImage() {
    auto* library = new MediaLibraryDialog(_s.repository, _mediaId, _imageUrl, this);
    library->setAttribute(Qt::WA_DeleteOnClose);
    const std::optional<std::optional<MediaChoice>> choice = co_await whileAlive(this, library->run());
    if (!choice || !*choice)
        co_return;
    _mediaId = (*choice)->id;
    _imageUrl = (*choice)->url;
    _refreshImage();
}

void ModernProductDialog::showAddCategoryDialog() {
    auto* dialog = new CategoryCreateDialog(_s.repository, &_s.pos, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The catalogue already holds the new category when it is handed back, so the selector and
    // the GST box find it.
    connect(dialog, &CategoryCreateDialog::categoryCreated, this, [this](const Category& c) { setCategory(c.id); });
    dialog->open();
}

NumberInput::Reading ModernProductDialog::_number(const QLineEdit* field, const NumberRule& rule) const {
    const auto opened = _openedWith.constFind(field);
    if (opened != _openedWith.cend() && field->text() == opened->first) {
        NumberInput::Reading held;
        held.value = opened->second;
        return held;
    }
    return NumberInput::read(field->text(), rule);
}

QMap<QString, QString> ModernProductDialog::validate() const {
    QMap<QString, QString> errors;
    if (_nameCtrl->text().trimmed().isEmpty())
        errors[u"name"_s] = u"Product name is required"_s;
    const NumberInput::Reading price = _number(_priceCtrl, priceRule);
    if (!price.accepted())
        errors[u"price"_s] = price.problem == NumberInput::Problem::Blank ? u"Required"_s : price.rule;
    const NumberInput::Reading sale = _number(_salePriceCtrl, salePriceRule);
    if (!sale.accepted())
        errors[u"salePrice"_s] = sale.rule;
    const NumberInput::Reading stock = _number(_stockCtrl, stockRule);
    if (!stock.accepted())
        errors[u"stock"_s] = stock.rule;
    // The rate shown in the field is the one sent; a preset or the product's own rate put it there.
    if (_useCustomGst) {
        const NumberInput::Reading rate = NumberInput::read(_customGstCtrl->text(), customGstRule);
        if (!rate.accepted() || !_customGst)
            errors[u"gst"_s] = NumberInput::ruleText(customGstRule);
    }
    return errors;
}

ProductFields ModernProductDialog::fields() const {
    ProductFields f;
    f.name = _nameCtrl->text().trimmed();
    f.type = _type;
    f.categoryId = _selectedCategoryId;
    f.mediaId = _mediaId;
    f.stock = _number(_stockCtrl, stockRule).whole();
    f.price = _number(_priceCtrl, priceRule).value.value_or(0);
    f.salePrice = _number(_salePriceCtrl, salePriceRule).value.value_or(0);
    if (_useCustomGst)
        f.gstPercentage = _customGst;
    const QString barcode = _barcodeCtrl->text().trimmed();
    if (!barcode.isEmpty())
        f.barcode = barcode;
    return f;
}

void ModernProductDialog::save() {
    if (_isSaving)
        return;
    runFor(this, _handleSave(), "save product");
}

QCoro::Task<> ModernProductDialog::_handleSave() {
    const QMap<QString, QString> errors = validate();
    for (const QString& key : _errors.keys())
        _setFieldError(key, errors.value(key));
    if (!errors.isEmpty()) {
        // The first field in error takes the focus, so the message is read out.
        for (QLineEdit* f : {_nameCtrl, _stockCtrl, _priceCtrl, _salePriceCtrl, _customGstCtrl})
            if (errors.contains(f == _nameCtrl        ? u"name"_s
                                : f == _stockCtrl     ? u"stock"_s
                                : f == _priceCtrl     ? u"price"_s
                                : f == _salePriceCtrl ? u"salePrice"_s
                                                      : u"gst"_s)) {
                f->setFocus(Qt::OtherFocusReason);
                break;
            }
        co_return;
    }
    _isSaving = true;
    _save->setEnabled(false);
    const QString saveText = _save->text();
    _save->setText(QString());
    _saveSpinner->show();
    const ProductFields values = fields();
    // The catalogue is reloaded after a save even when the dialog was closed meanwhile, so the
    // frame keeps what it needs in locals and checks the dialog by hand.
    PosProvider& pos = _s.pos;
    DataRepository& repository = _s.repository;
    const std::optional<qint64> productId = _product ? std::optional<qint64>(_product->id) : std::nullopt;
    QPointer<ModernProductDialog> self(this);
    QPointer<PosProvider> posAlive(&pos);
    bool ok = false;
    bool lost = false;
    try {
        if (productId) {
            co_await repository.updateProduct(*productId, values);
        } else {
            const Product created = co_await repository.createProduct(values);
            Q_UNUSED(created);
        }
        ok = true;
    } catch (const std::exception& e) {
        lost = answerLost(e);
        if (lost)
            qDebug().noquote() << u"[ModernProductDialog] save answer lost: "_s + ServiceError::describe(e);
        else if (self && self->isVisible())
            Notices::show(this, u"Error saving product: "_s + ServiceError::describe(e), Notices::failure, 4000);
        else
            qDebug().noquote() << u"[ModernProductDialog] save error: "_s + ServiceError::describe(e);
    }
    // The product may have been saved all the same: the catalogue behind shows what the service
    // holds, and the dialog keeps what was typed.
    // The till state outlives the dialog in the program, but not a closed application: it is
    // used only while it is there.
    std::optional<QString> lostText;
    if (lost && posAlive) {
        const StateReader readState = catalogueStateReader(pos);
        lostText = co_await detail::readStateAfterLostAnswer(readState);
    }
    if (ok && posAlive)
        co_await pos.loadCatalog();
    if (!self)
        co_return;
    if (lostText && isVisible())
        tellLostAnswer(this, *lostText);
    _isSaving = false;
    _saveSpinner->hide();
    _save->setText(saveText);
    _save->setEnabled(true);
    if (ok && isVisible()) {
        Q_EMIT saved();
        accept();
    }
}


} // namespace veskora
