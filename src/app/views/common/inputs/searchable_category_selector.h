#pragma once

#include "app_export.h"
#include "models/category.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QStandardItemModel;

namespace veskora {

class ComponentOverlay;
class ChoiceListDelegate;

// A drop-down field for one product category out of a long list, with a search box in its
// panel. It only reports the choice; the owner stores it and calls the setters.
class VESKORA_APP_EXPORT SearchableCategorySelector : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        QString label;
        std::optional<qint64> id; // none: the no-category entry
        bool selected = false;
        bool operator==(const Entry&) const = default;
    };
    struct EntryList {
        QList<Entry> entries;
        bool noMatch = false; // "No category found" is shown
    };

    static constexpr int minPanelWidth = 250;
    static constexpr int maxPanelHeight = 280;

    // width: none for as wide as the content, infinity to fill the row.
    SearchableCategorySelector(std::optional<qint64> selectedCategoryId, QList<Category> categories,
                               std::function<void(std::optional<qint64>)> onChanged, bool isDark,
                               QString noneLabel, bool showNoneOption, qreal height = 38,
                               std::optional<qreal> width = std::nullopt,
                               std::function<void()> onCreateCategory = {}, QWidget* parent = nullptr);
    ~SearchableCategorySelector() override;

    void setSelectedCategoryId(std::optional<qint64> id);
    void setCategories(QList<Category> categories);
    void setDark(bool dark);

    // What the panel lists for a search text.
    static EntryList listEntries(const QList<Category>& categories, std::optional<qint64> selectedCategoryId,
                                 const QString& searchQuery, bool showNoneOption, const QString& noneLabel);
    // The closed field's label.
    QString fieldLabel() const;
    bool isOpen() const;
    QWidget* panel() const;
    QLineEdit* searchBox() const { return _searchBox; }
    QListView* listView() const { return _list; }
    QString searchQuery() const { return _searchQuery; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Follows a change of theme while it is shown.
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void _toggleOverlay();
    void _showOverlay();
    void _closeOverlay();
    void _rebuildPanel();
    QFont _labelFont() const;

    std::optional<qint64> _selectedCategoryId;
    QList<Category> _categories;
    std::function<void(std::optional<qint64>)> _onChanged;
    bool _isDark;
    QString _noneLabel;
    bool _showNoneOption;
    qreal _height;
    std::optional<qreal> _width;
    std::function<void()> _onCreateCategory;

    QPointer<ComponentOverlay> _overlayEntry;
    QString _searchQuery;
    QLineEdit* _searchBox = nullptr;
    QListView* _list = nullptr;
    QStandardItemModel* _model = nullptr;
    QLabel* _noMatch = nullptr;
    QList<Entry> _shownEntries;
};

} // namespace veskora
