#pragma once

#include "app_export.h"
#include "models/business_model.h"
#include "views/common/look/chip_look.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QListView;
class QStandardItemModel;

namespace veskora {

class ComponentOverlay;

// The compact store picker of the back-office pages for the platform administrator. It lists the
// stores the page loaded and reports the choice; the page keeps it and calls the setters.
class VESKORA_APP_EXPORT StoreFilterDropdown : public QWidget {
    Q_OBJECT
public:
    static constexpr int fieldHeight = 34;
    static constexpr int animationMs = 160;
    static constexpr qreal fieldLabelWidth = 140; // when no limit is given
    static constexpr qreal menuLabelWidth = 160;

    StoreFilterDropdown(QList<BusinessModel> businesses, std::optional<qint64> selectedBusinessId,
                        std::function<void(std::optional<qint64>)> onChanged, bool isDark, bool isLoading,
                        bool showAllOption, std::optional<qreal> maxLabelWidth = std::nullopt,
                        QWidget* parent = nullptr);
    ~StoreFilterDropdown() override;

    void setBusinesses(QList<BusinessModel> businesses);
    void setSelectedBusinessId(std::optional<qint64> id);
    void setLoading(bool loading);
    void setDark(bool dark);

    // The store the field stands for: the chosen one when listed, else (without "All Stores") the
    // first store, else none.
    static std::optional<qint64> shownValue(const QList<BusinessModel>& businesses,
                                            std::optional<qint64> selectedBusinessId, bool showAllOption);
    std::optional<qint64> shownValue() const;
    // The closed field's label as drawn ("All Stores", a store name cut to its limit, or nothing).
    QString fieldLabel() const;
    // The same label whole, as a screen reader says it.
    QString labelText() const { return _shownLabelText().value_or(QString()); }
    bool isActive() const { return _selectedBusinessId.has_value(); }
    bool isShowingLoading() const { return _isLoading && _businesses.isEmpty(); }
    bool isHovered() const { return _isHovered; }
    bool isOpen() const;
    QListView* menuList() const { return _list; }
    ChipLook targetLook() const { return _look.target(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Follows a change of theme while it is shown.
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Space or Enter opens and closes the list, as a click does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct MenuEntry {
        QString label;
        std::optional<qint64> id;
    };
    QList<MenuEntry> _menuEntries() const;
    std::optional<QString> _shownLabelText() const;
    ChipLook _lookFor() const;
    void _refresh(bool animate = true);
    void _openMenu();
    void _closeMenu();
    QFont _fieldFont(int weight) const;
    qreal _fieldLabelRoom() const;

    QList<BusinessModel> _businesses;
    std::optional<qint64> _selectedBusinessId;
    std::function<void(std::optional<qint64>)> _onChanged;
    bool _isDark;
    bool _isLoading;
    bool _showAllOption;
    std::optional<qreal> _maxLabelWidth;
    bool _isHovered = false;
    ChipLookAnimator _look;
    QWidget* _loadingRow;
    QPointer<ComponentOverlay> _menu;
    QListView* _list = nullptr;
    QList<MenuEntry> _shownMenu;
};

} // namespace veskora
