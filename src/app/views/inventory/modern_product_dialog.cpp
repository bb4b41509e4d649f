/*
 * Runs the form that creates a product or edits one, from filling the fields to sending them and
 * reloading the catalogue. The typed texts live in the line edits; type, category, image and tax
 * choice live in members, and setters change those and then call a refresh that redraws the
 * widgets from them. Saving runs as a coroutine: validate() comes first, then fields() gathers the
 * values, the repository sends them, and the till's catalogue is reloaded before the form closes.
 * The dialog may be destroyed at any wait in the save, so the code after a wait works on locals
 * until it has checked that the dialog still exists.
 */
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

// Rounding comes before formatting so that halves go away from zero: 12.5 gives "13" and 2.5 gives
// "3".
QString wholeText(double value) {
    return QString::number(std::round(value), 'f', 0);
}

// The last value is what a blank field counts as. Price has none, so a blank price is a problem
// that validate() words as "Required".
const NumberRule priceRule{NumberKind::Money, u"Price"_s, 0, std::nullopt};
// An empty sale price is no offer.
const NumberRule salePriceRule{NumberKind::Money, u"Sale Price"_s, 0, 0.0};
const NumberRule stockRule{NumberKind::Quantity, u"Stock"_s, 0, std::nullopt};
const NumberRule customGstRule{NumberKind::Rate, u"Custom GST %"_s, 0, std::nullopt};

// The thumbnail of an image: covering the square, rounded; a crossed-out picture when it cannot
// be loaded, a plain one when there is no image.
QPixmap thumbnailOf(const QString& url, bool hasImage, int side, const StyleTokens& t) {
    // The pixmap is sized in device pixels but painted in logical ones: a side of 40 at a ratio of
    // 2 makes 80 by 80 pixels, while the drawing below still works in 0 to 40.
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
    // The cache may have no image yet. Then neither branch below paints and the plain tile stays,
    // until imageReady or imageFailed makes _refreshImage() draw the thumbnail again.
    const QImage image = ImageCache::isFetchable(QUrl(url)) ? cache.image(url) : QImage();
    if (!image.isNull()) {
        // The shorter side is fitted and the longer one overflows equally at both ends: a 200 by
        // 100 picture in a side of 50 becomes 100 by 50, drawn from x = -25, and the clip cuts off
        // the rest.
        const QSizeF scaled = QSizeF(image.size()).scaled(QSizeF(side, side), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF((side - scaled.width()) / 2, (side - scaled.height()) / 2, scaled.width(), scaled.height()),
                    image);
    } else if (!ImageCache::isFetchable(QUrl(url)) || cache.hasFailed(url)) {
        paintGlyph(p, ComponentGlyph::BrokenImage, icon, t.mutedText);
    }
    return pm;
}

} // namespace

// The shortest text that reads back as the same double, so 99.9 shows as "99.9" and not with the
// digits of its binary value.
QString ModernProductDialog::numberText(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Between 100000000000 and 999999999999, so the number has twelve digits and no leading zero to
// lose when it is turned into text.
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

    // The fields are filled before textChanged is connected further down, so loading a product
    // does not run the handler for typed rates.
    if (_product) {
        const Product& p = *_product;
        _nameCtrl->setText(p.name);
        _barcodeCtrl->setText(p.barcode.value_or(QString()));
        _stockCtrl->setText(QString::number(p.stock));
        // The stored values exactly: opening and saving never changes a price.
        _priceCtrl->setText(numberText(p.price));
        // A stored sale price of 0 or less opens as "0", and the value remembered for that text
        // below is 0 as well, so both say there is no offer.
        _salePriceCtrl->setText(p.salePrice > 0 ? numberText(p.salePrice) : u"0"_s);
        // Each number is remembered as a pair of the text shown and the exact value behind it.
        // _number() returns that value while the text is unchanged, so the text and value entered
        // here must belong together.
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
    // A catalogue reload can change the categories and their rates while the form is open. The
    // list is replaced first and the selection set again by _refresh() afterwards, from
    // _selectedCategoryId.
    connect(&_s.pos, &PosProvider::changed, this, [this] {
        _categorySelector->setCategories(_s.pos.categories());
        _refresh();
    });
    connect(&_s.settings, &SettingsProvider::changed, this, &ModernProductDialog::_refresh);
    connect(&ImageCache::instance(), &ImageCache::imageReady, this, &ModernProductDialog::_refreshImage);
    connect(&ImageCache::instance(), &ImageCache::imageFailed, this, &ModernProductDialog::_refreshImage);

    // The layout follows the width of the window behind the dialog, not the dialog's own. Without
    // a parent the screen's width stands in, and without a screen 1440.
    const QWidget* window = parent ? parent->window() : nullptr;
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int width = window ? window->width() : (screen ? screen->availableGeometry().width() : 1440);
    _place(width < narrowBelow);
    _refresh();
    if (!isEditing())
        _nameCtrl->setFocus(Qt::OtherFocusReason);
}

ModernProductDialog::~ModernProductDialog() = default;

// The window may have been resized since the constructor chose a layout, so the choice is made
// again before the dialog appears.
void ModernProductDialog::showEvent(QShowEvent* event) {
    if (const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr)
        _place(window->width() < narrowBelow);
    QDialog::showEvent(event);
}

double ModernProductDialog::_storeRate() const {
    return _s.settings.storeSettings().gstPercentage;
}

// The selected category's rate, or nothing when no category is selected, when the catalogue no
// longer holds it, or when its rate is 0. A category at 0 therefore leaves the product on the
// store's rate, while one at 18 gives 18.
std::optional<double> ModernProductDialog::_categoryRate() const {
    if (!_selectedCategoryId)
        return std::nullopt;
    for (const Category& c : _s.pos.categories())
        if (c.id == *_selectedCategoryId)
            return c.gstPercentage > 0 ? std::optional<double>(double(c.gstPercentage)) : std::nullopt;
    return std::nullopt;
}

// The custom choice wins over the category's rate, which wins over the store's. With custom off, a
// category at 5 gives Category and one at 0 gives Global.
ModernProductDialog::GstSource ModernProductDialog::gstSource() const {
    if (_useCustomGst)
        return GstSource::Custom;
    return _categoryRate() ? GstSource::Category : GstSource::Global;
}

QString ModernProductDialog::gstHeaderText() const {
    switch (gstSource()) {
    case GstSource::Custom:
        // Two decimals for a custom rate, so 12 reads "12.00% (Custom)"; a custom choice that has
        // no rate yet reads "0% (Custom)".
        return (_customGst ? QString::number(*_customGst, 'f', 2) : u"0"_s) + u"% (Custom)"_s;
    case GstSource::Category:
        // Reading the optional without a check is sound here because gstSource() answers Category
        // only when _categoryRate() holds a value.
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

// Redraws the type cards, category, tax box and image from the members. It reads the state and
// does not change it, so a setter must store its value before calling this.
void ModernProductDialog::_refresh() {
    const StyleTokens t = StyleTokens::forWidget(this);
    // Type cards: the palette's colour for "package", the second accent for "cooked".
    for (auto it = _typeCards.cbegin(); it != _typeCards.cend(); ++it) {
        const bool selected = _type == it.key();
        const QColor accent = it.key() == "cooked"_L1 ? t.accentAlt : t.primary;
        QColor tint = accent;
        tint.setAlphaF(t.dark ? 0.22 : 0.08);
        it.value()->setChecked(selected);
        // The tint is written with its alpha (#AARRGGBB) because the plain name() drops it, which
        // would fill the selected card with the solid accent.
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

// Redraws the tax part alone, which is enough when just the custom rate changes. A change of
// category goes through _refresh(), since it can also move the source between Category and Global.
void ModernProductDialog::_refreshGstBox() {
    const StyleTokens t = StyleTokens::forWidget(this);
    const GstSource source = gstSource();
    const std::optional<double> categoryRate = _categoryRate();
    _gstHeader->setText(gstHeaderText());
    const auto styleTab = [&](QPushButton* tab, const QString& title, const QString& value, bool enabled, bool selected) {
        tab->setText(title + u"\n"_s + value);
        // The visible title and value are split over two lines; the accessible name puts them on
        // one, as in "GLOBAL 18%".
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
    // Without a usable category rate the tab reads "None" and is disabled, so it cannot be clicked
    // for a rate that does not exist.
    styleTab(_gstTabs[GstSource::Category], u"CATEGORY"_s,
             categoryRate ? json::realText(*categoryRate) + u"%"_s : u"None"_s, categoryRate.has_value(),
             source == GstSource::Category);
    // The tab shows a whole percentage while the header keeps two decimals: a rate of 12.5 reads
    // "13%" here and "12.50%" there. "Set %" stands until custom is chosen.
    styleTab(_gstTabs[GstSource::Custom], u"CUSTOM"_s,
             _useCustomGst ? (_customGst ? wholeText(*_customGst) : u"0"_s) + u"%"_s : u"Set %"_s, true,
             source == GstSource::Custom);
    _customRow->setVisible(_useCustomGst);
    for (auto it = _presetChips.cbegin(); it != _presetChips.cend(); ++it) {
        // A chip lights when the rounded rate equals its number, so a typed 17.6 lights a chip for
        // 18. The rate itself is not rounded by this.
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
    // Both selectors are updated, whichever one the current layout shows, so a later switch
    // between narrow and wide finds the right picture and texts.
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

// isHidden() asks about the label itself, whereas isVisible() would also be false while the dialog
// is not on screen. An error can thus be read back before the dialog is shown.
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
        // The height is worked out for the text just set, so setText() must come first. Clearing
        // the error puts the minimum back to 0, and the row can shrink again.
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

// Turns the custom rate off and leaves the rest to gstSource(): the category's rate applies if
// there is one, else the store's. There is no separate state for choosing between those two.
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
    // The rate is already set, so the field's signal is held back; otherwise its handler would
    // read the rate from the text again and refresh the box a second time.
    const QSignalBlocker quiet(_customGstCtrl);
    _customGstCtrl->setText(wholeText(*_customGst));
    _refreshGstBox();
}

// Sets the rate but does not switch custom on. fields() sends the rate only while _useCustomGst is
// true.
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
    // Two levels of optional: when the outer one is empty the coroutine ends without touching a
    // member, and when the inner one is empty nothing was chosen and the present image stays.
    const std::optional<std::optional<MediaChoice>> choice = co_await whileAlive(this, library->run());
    if (!choice || !*choice)
        co_return;
    // The id is what fields() sends and the url is what the preview draws, so the two are set, and
    // in removeImage() cleared, together.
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

// A field still showing its opening text gives the stored value without being read against the
// rule. An old value is therefore neither refused nor altered by its trip through text. Typing the
// opening text again counts as unchanged; a new product has no remembered values, so its fields
// are always read.
NumberInput::Reading ModernProductDialog::_number(const QLineEdit* field, const NumberRule& rule) const {
    const auto opened = _openedWith.constFind(field);
    if (opened != _openedWith.cend() && field->text() == opened->first) {
        NumberInput::Reading held;
        held.value = opened->second;
        return held;
    }
    return NumberInput::read(field->text(), rule);
}

// Returns a message per field key, empty when the form can be saved. The keys must match those of
// _errors and the focus search in _handleSave(), or a message would refuse the save without being
// shown.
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
        // The text is read again because _customGst keeps the last accepted rate: after 18 and
        // then "abc" it still holds 18, and only the text shows that the entry must be refused.
        const NumberInput::Reading rate = NumberInput::read(_customGstCtrl->text(), customGstRule);
        if (!rate.accepted() || !_customGst)
            errors[u"gst"_s] = NumberInput::ruleText(customGstRule);
    }
    return errors;
}

// Call this after validate() has found no errors: a price that cannot be read becomes 0 here
// instead of being reported. An empty barcode and a rate that is not custom are left unset.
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

// A second press during a save does nothing. A QCoro task runs at once up to its first wait, and
// _handleSave() sets _isSaving before that, so the flag is up by the time another press can
// arrive.
void ModernProductDialog::save() {
    if (_isSaving)
        return;
    runFor(this, _handleSave(), "save product");
}

QCoro::Task<> ModernProductDialog::_handleSave() {
    const QMap<QString, QString> errors = validate();
    // Goes through every error label, not just the failing ones: a key without an error gets an
    // empty text, which hides the message left from an earlier attempt.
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
    // The text is kept so that it can be put back when the save ends; meanwhile the spinner takes
    // its place on the button.
    const QString saveText = _save->text();
    _save->setText(QString());
    _saveSpinner->show();
    // Taken before the first wait, so what is sent is the form as it was validated, whatever
    // happens to the widgets afterwards.
    const ProductFields values = fields();
    // The catalogue is reloaded after a save even when the dialog was closed meanwhile, so the
    // frame keeps what it needs in locals and checks the dialog by hand.
    PosProvider& pos = _s.pos;
    DataRepository& repository = _s.repository;
    const std::optional<qint64> productId = _product ? std::optional<qint64>(_product->id) : std::nullopt;
    // These pointers turn null when their object is destroyed. They must be tested again after
    // each wait, because a test made before it says nothing about the state after it.
    QPointer<ModernProductDialog> self(this);
    QPointer<PosProvider> posAlive(&pos);
    bool ok = false;
    // C++ does not allow co_await inside a catch block, so the handler just records that the
    // answer was lost and the catalogue is read after it.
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
        // A lost answer leaves open whether the service stored the product, so it is not announced
        // as a failed save like the other errors.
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
    // The reload is awaited before saved() is emitted and the dialog closes, so whoever listens
    // finds the catalogue already read again.
    if (ok && posAlive)
        co_await pos.loadCatalog();
    // From here on members are used, so this check has to stay after the last wait.
    if (!self)
        co_return;
    if (lostText && isVisible())
        tellLostAnswer(this, *lostText);
    // The button is restored whatever the outcome, so after an error the form stays open with its
    // entries and can be saved again.
    _isSaving = false;
    _saveSpinner->hide();
    _save->setText(saveText);
    _save->setEnabled(true);
    // A dialog that was closed during the save but still exists neither emits saved() nor accepts;
    // the product is stored and the catalogue reloaded all the same.
    if (ok && isVisible()) {
        Q_EMIT saved();
        accept();
    }
}


} // namespace veskora
