#pragma once

#include "app_export.h"
#include "models/business_model.h"
#include "models/json_readers.h"
#include "views/stores/store_detail_form.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace veskora {

class DataRepository;
class SiteColourSwatches;
class SummaryCards;

// One store's page for the super-admin: its name and status, four figures, its staff accounts
// (add, remove) and its settings form (profile, logo, GST rules, colour, status) saved in one
// request. It opens at once with the listing's record and takes the service's detail answer when
// it comes; an answer for a store no longer shown, or to an older request, is dropped.
class VESKORA_APP_EXPORT StoreDetailPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int figuresInRowFrom = 800;
    static constexpr int cardsSideBySideFrom = 950;

    explicit StoreDetailPage(DataRepository& repository, QWidget* parent = nullptr);

    void openStore(const BusinessModel& store);
    // The page is left: answers still out are dropped, the banner and the answer go.
    void leave();
    const BusinessModel& store() const { return _selectedStore; }
    const std::optional<OrderedJson>& detail() const { return _storeDetail; }
    bool isDetailLoading() const { return _isDetailLoading; }
    bool isSaving() const { return _isSaving; }
    // The form as its fields show it now.
    StoreForm form() const;
    QList<StoreStaffUser> users() const;
    StoreFigures figures() const { return StoreFigures::of(_storeDetail, _selectedStore); }
    QString figureText(const QString& key) const;
    QString bannerText() const;
    SummaryCards* figureCards() const { return _figures; }
    SiteColourSwatches* swatches() const { return _swatches; }
    bool cardsSideBySide() const;
    void setBannerDuration(int ms) { _bannerMs = ms; }

    // What the page's buttons do.
    void saveSettings();
    void addUser();
    void removeUser(qint64 userId, const QString& name);
    void showLogoDialog();
    void setLogo(std::optional<QString> url);
    void setGstType(const QString& type);
    void setSiteColor(const QString& colour);

Q_SIGNALS:
    void backRequested();
    // An opening's answer (or its absence) has been applied.
    void detailApplied();
    void saveFinished(bool ok);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _buildHeader();
    QWidget* _buildSettingsFormCard();
    QWidget* _buildStaffUsersCard();
    void _fillForm(const StoreForm& form);
    void _showRecord();
    void _showStaff();
    void _showFigures();
    void _showLogo();
    void _syncGstTiles();
    void _relayout(int width);
    QCoro::Task<> _openStoreDetail(BusinessModel store);
    QCoro::Task<> _saveStoreSettings();
    QCoro::Task<> _showAddStoreUserDialog();
    QCoro::Task<> _confirmDeleteUser(qint64 userId, QString name);
    QCoro::Task<> _logoDialog();
    // Reads the store again after a change whose answer was lost.
    std::function<QCoro::Task<bool>()> _storeReader(qint64 storeId, quint64 generation);

    DataRepository& _repository;
    BusinessModel _selectedStore;
    std::optional<OrderedJson> _storeDetail;
    bool _isDetailLoading = false;
    bool _isSaving = false;
    quint64 _generation = 0;
    QString _gstType = QStringLiteral("excluded");
    QString _siteColor = QStringLiteral("purple");
    std::optional<QString> _logoUrl;
    int _bannerMs = 4000;
    quint64 _bannerGeneration = 0;
    std::optional<int> _wideClass;

    QLabel* _title = nullptr;
    QLabel* _statusChip = nullptr;
    QLabel* _description = nullptr;
    SummaryCards* _figures = nullptr;
    QProgressBar* _progress = nullptr;
    QLabel* _banner = nullptr;
    QBoxLayout* _cardsRow = nullptr;
    QLabel* _linkedTag = nullptr;
    QLineEdit* _nameField = nullptr;
    QLineEdit* _descriptionField = nullptr;
    QLineEdit* _gstField = nullptr;
    QLabel* _logoPreview = nullptr;
    QPushButton* _logoButton = nullptr;
    QPushButton* _removeLogo = nullptr;
    QPushButton* _excludedTile = nullptr;
    QPushButton* _includedTile = nullptr;
    QLabel* _currentColour = nullptr;
    SiteColourSwatches* _swatches = nullptr;
    QComboBox* _status = nullptr;
    QPushButton* _save = nullptr;
    QVBoxLayout* _staffRows = nullptr;
    QWidget* _staffList = nullptr;
};

} // namespace veskora
