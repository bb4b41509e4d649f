#pragma once

#include "app_export.h"
#include "models/product.h"
#include "models/product_fields.h"
#include "views/common/inputs/number_input.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <optional>

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace veskora {

class DataRepository;
class ModernButtonSpinner;
class PosProvider;
class SearchableCategorySelector;
class SettingsProvider;

// Creates a product ("Add New Product") or edits one ("Edit Product"): name, barcode with a
// generator, type, category with quick creation, stock, prices, an image from the media library
// and the GST choice (the store's rate, the category's, or a rate of its own). Saving sends the
// product, reloads the till's catalogue and closes with Accepted. Two columns from 650 wide.
class VESKORA_APP_EXPORT ModernProductDialog : public QDialog {
    Q_OBJECT
public:
    struct Services {
        DataRepository& repository;
        PosProvider& pos;
        SettingsProvider& settings;
    };
    static constexpr int narrowBelow = 650; // window width under which the form is one column
    static constexpr int presets[5] = {0, 5, 12, 18, 28};

    ModernProductDialog(Services services, std::optional<Product> product = std::nullopt, QWidget* parent = nullptr);
    ~ModernProductDialog() override;

    // A price field's text as the number it holds, untouched: 12.4 gives "12.4", 250 gives "250".
    static QString numberText(double value);
    // Twelve decimal digits that never begin with 0: 100000000000 to 999999999999.
    static qint64 randomBarcode();
    // Which tab the GST box lights and what its header says, from the editor's state.
    enum class GstSource { Global, Category, Custom };
    GstSource gstSource() const;
    QString gstHeaderText() const;

    // What the form holds, as the save would send it; errors by field key when a value is bad.
    QMap<QString, QString> validate() const;
    ProductFields fields() const;

    // Actions, as their controls run them.
    void save();
    void generateBarcode();
    void chooseImage();
    void removeImage();
    void showAddCategoryDialog();
    void setType(const QString& type);
    void setCategory(std::optional<qint64> categoryId);
    void useGlobalOrCategoryRate();
    void useCustomRate();
    void choosePreset(int preset);

    bool isEditing() const { return _product.has_value(); }
    bool isNarrow() const { return _narrow; }
    bool isSaving() const { return _isSaving; }
    QString type() const { return _type; }
    std::optional<qint64> selectedCategoryId() const { return _selectedCategoryId; }
    bool usesCustomGst() const { return _useCustomGst; }
    std::optional<double> customGst() const { return _customGst; }
    std::optional<qint64> mediaId() const { return _mediaId; }
    std::optional<QString> imageUrl() const { return _imageUrl; }
    bool hasImage() const { return _imageUrl && !_imageUrl->isEmpty(); }
    QString previewUrl() const;
    QString fieldError(const QString& key) const;

    QLineEdit* nameField() const { return _nameCtrl; }
    QLineEdit* barcodeField() const { return _barcodeCtrl; }
    QLineEdit* stockField() const { return _stockCtrl; }
    QLineEdit* priceField() const { return _priceCtrl; }
    QLineEdit* salePriceField() const { return _salePriceCtrl; }
    QLineEdit* customGstField() const { return _customGstCtrl; }
    QPushButton* saveButton() const { return _save; }
    QPushButton* cancelButton() const { return _cancel; }
    QToolButton* closeButton() const { return _close; }
    QPushButton* typeCard(const QString& type) const;
    QPushButton* gstTab(GstSource source) const;
    QPushButton* presetChip(int preset) const;
    QPushButton* generateButton() const { return _generate; }
    QPushButton* createCategoryButton() const { return _createCategory; }
    QPushButton* clearCustomButton() const { return _clearCustom; }
    SearchableCategorySelector* categorySelector() const { return _categorySelector; }
    // The image selector's button that opens the media library, and the one that removes.
    QPushButton* imageButton() const;
    QAbstractButton* removeImageButton() const;
    QLabel* imageStatus() const;
    QLabel* barcodeLabel() const { return _barcodeLabel; }

Q_SIGNALS:
    // A save finished (the dialog closes with Accepted just after).
    void saved();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> _handleSave();
    QCoro::Task<> _chooseImage();
    void _buildLayout();
    void _place(bool narrow);
    void _refresh();
    void _refreshGstBox();
    void _refreshImage();
    void _setFieldError(const QString& key, const QString& error);
    double _storeRate() const;
    std::optional<double> _categoryRate() const;
    // A number field read by its rule; while it still holds the text the dialog was opened with,
    // the product's own figure, which goes back unchanged.
    NumberInput::Reading _number(const QLineEdit* field, const NumberRule& rule) const;

    Services _s;
    std::optional<Product> _product;

    QLineEdit* _nameCtrl;
    QLineEdit* _barcodeCtrl;
    QLineEdit* _stockCtrl;
    QLineEdit* _priceCtrl;
    QLineEdit* _salePriceCtrl;
    QLineEdit* _customGstCtrl;
    // The number fields' texts when an edit opened, with the product's figures they stand for.
    QHash<const QLineEdit*, QPair<QString, double>> _openedWith;
    QString _type = QStringLiteral("package");
    std::optional<qint64> _selectedCategoryId;
    bool _useCustomGst = false;
    std::optional<double> _customGst;
    std::optional<qint64> _mediaId;
    std::optional<QString> _imageUrl;
    bool _isSaving = false;
    bool _narrow = false;
    bool _placed = false;

    QLabel* _title;
    QToolButton* _close;
    QVBoxLayout* _body;
    QWidget* _bodyWidget;
    QWidget* _nameSection;
    QWidget* _barcodeSection;
    QLabel* _barcodeLabel;
    QPushButton* _generate;
    QWidget* _typeSection;
    QMap<QString, QPushButton*> _typeCards;
    QWidget* _categorySection;
    QPushButton* _createCategory;
    SearchableCategorySelector* _categorySelector;
    QWidget* _numbersSection;
    QMap<QString, QLabel*> _errors;
    QWidget* _gstSection;
    QLabel* _gstHeader;
    QMap<GstSource, QPushButton*> _gstTabs;
    QWidget* _customRow;
    QPushButton* _clearCustom;
    QMap<int, QPushButton*> _presetChips;
    struct ImageSelector {
        QWidget* box = nullptr;
        QLabel* thumbnail = nullptr;
        QLabel* status = nullptr;
        QPushButton* choose = nullptr;
        QAbstractButton* remove = nullptr;
        int side = 58;
    };
    ImageSelector _compactImage;
    ImageSelector _fullImage;
    QPushButton* _cancel;
    QPushButton* _save;
    ModernButtonSpinner* _saveSpinner;
    QBoxLayout* _footer;
};

} // namespace veskora
