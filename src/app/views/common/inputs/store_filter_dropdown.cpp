/*
 * Draws a compact field showing one store or "All Stores" and opens a list under it to choose
 * another. The setters store their input and go through _refresh, which shows or hides the loading
 * row, picks the target look and updates the size; painting then draws the animator's current
 * look. A click or key opens an overlay built afresh from the present stores. Choosing a row
 * closes the overlay and calls the callback, but leaves the selection alone: the field changes
 * only when setSelectedBusinessId is called.
 */
#include "store_filter_dropdown.h"

#include "config/app_style.h"
#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "views/common/dialogs/component_overlay.h"
#include "views/common/inputs/choice_list_delegate.h"
#include "views/common/loaders/modern_spinner.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/keyboard_focus.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"

#include <QEvent>
#include <QEnterEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr qreal padding = 12;
constexpr qreal iconSize = 16;
constexpr qreal gap = 6;
constexpr qreal chevronSize = 16;
// Space kept free on each side of the drawn field for its shadow. The widget is therefore larger
// than the field: 34 high plus 2 * 6 gives 46.
constexpr int shadowRoom = 6;
constexpr int maxMenuHeight = 320;

QColor neutralBorder(bool dark) {
    return StyleTokens::current(dark).border;
}
QColor grey(bool dark) {
    return StyleTokens::current(dark).mutedText;
}
} // namespace

StoreFilterDropdown::StoreFilterDropdown(QList<BusinessModel> businesses,
                                         std::optional<qint64> selectedBusinessId,
                                         std::function<void(std::optional<qint64>)> onChanged, bool isDark,
                                         bool isLoading, bool showAllOption,
                                         std::optional<qreal> maxLabelWidth, QWidget* parent)
    : QWidget(parent), _businesses(std::move(businesses)), _selectedBusinessId(selectedBusinessId),
      _onChanged(std::move(onChanged)), _isDark(isDark), _isLoading(isLoading), _showAllOption(showAllOption),
      _maxLabelWidth(maxLabelWidth), _look(this, animationMs) {
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    installKitAccessibility();
    trackKeyboardFocus();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedHeight(fieldHeight + 2 * shadowRoom);

    // This row sits in no layout of the field; paintEvent places it and _refresh decides whether
    // it is visible.
    _loadingRow = new QWidget(this);
    auto* row = new QHBoxLayout(_loadingRow);
    row->setContentsMargins(int(padding), 0, int(padding), 0);
    row->setSpacing(8);
    row->addWidget(new ModernSpinner(12, AppTheme::dynamicPrimary(), 1.8, _loadingRow));
    auto* text = new KitLabel(u"Loading stores..."_s, _loadingRow);
    text->setObjectName(u"storeFilterLoading"_s);
    text->setStyleSheet(u"color: %1; font-size: 11px;"_s.arg(grey(isDark).name()));
    row->addWidget(text);
    _refresh(false);
}

StoreFilterDropdown::~StoreFilterDropdown() {
    // Deleted at once instead of through _closeMenu, which defers it: the overlay's close callback
    // captures this object and must not outlive it.
    if (_menu)
        delete _menu.data();
}

void StoreFilterDropdown::setBusinesses(QList<BusinessModel> businesses) {
    _businesses = std::move(businesses);
    _refresh();
}

void StoreFilterDropdown::setSelectedBusinessId(std::optional<qint64> id) {
    _selectedBusinessId = id;
    _refresh();
}

void StoreFilterDropdown::setLoading(bool loading) {
    _isLoading = loading;
    _refresh();
}

void StoreFilterDropdown::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Acts only when the palette's darkness differs from the stored one, so flipping the flag
    // gives the palette's value and other palette changes cause no refresh.
    if (event->type() == QEvent::PaletteChange && AppStyle::isDark(palette()) != _isDark)
        setDark(!_isDark);
}

void StoreFilterDropdown::setDark(bool dark) {
    _isDark = dark;
    _refresh(false);
}

// With stores 3 and 5 and a selected id of 9, the result is 3 without "All Stores" and none with
// it. An empty list always gives none.
std::optional<qint64> StoreFilterDropdown::shownValue(const QList<BusinessModel>& businesses,
                                                      std::optional<qint64> selectedBusinessId,
                                                      bool showAllOption) {
    if (selectedBusinessId) {
        for (const BusinessModel& b : businesses) {
            if (b.id == *selectedBusinessId)
                return b.id;
        }
    }
    if (!showAllOption && !businesses.isEmpty())
        return businesses.first().id;
    return std::nullopt;
}

bool StoreFilterDropdown::isOpen() const {
    return !_menu.isNull();
}

std::optional<qint64> StoreFilterDropdown::shownValue() const {
    return shownValue(_businesses, _selectedBusinessId, _showAllOption);
}

QList<StoreFilterDropdown::MenuEntry> StoreFilterDropdown::_menuEntries() const {
    QList<MenuEntry> out;
    if (_showAllOption)
        out.append({u"All Stores"_s, std::nullopt});
    for (const BusinessModel& b : _businesses)
        out.append({b.name, b.id});
    return out;
}

std::optional<QString> StoreFilterDropdown::_shownLabelText() const {
    const std::optional<qint64> value = shownValue();
    // An empty value equals the empty id of the "All Stores" entry, so that entry needs no case of
    // its own.
    for (const MenuEntry& e : _menuEntries()) {
        if (e.id == value)
            return e.label;
    }
    return std::nullopt; // no stores and no "All Stores": only the chevron
}

QFont StoreFilterDropdown::_fieldFont(int weight) const {
    QFont f = font();
    f.setPointSizeF(10);
    f.setWeight(QFont::Weight(weight));
    return f;
}

qreal StoreFilterDropdown::_fieldLabelRoom() const {
    return _maxLabelWidth.value_or(fieldLabelWidth);
}

QString StoreFilterDropdown::fieldLabel() const {
    const std::optional<QString> text = _shownLabelText();
    if (!text)
        return {};
    // Cut in the weight the field settles on for its state, since the same name is wider in
    // ExtraBold than in DemiBold.
    return QFontMetricsF(_fieldFont(isActive() ? QFont::ExtraBold : QFont::DemiBold))
        .elidedText(*text, Qt::ElideRight, _fieldLabelRoom());
}

QSize StoreFilterDropdown::sizeHint() const {
    if (isShowingLoading())
        return QSize(_loadingRow->sizeHint().width() + 2 * shadowRoom, fieldHeight + 2 * shadowRoom);
    qreal width = padding * 2 + chevronSize;
    if (_shownLabelText()) {
        // Measured in the heaviest weight whatever the state, so the label still fits while it is
        // drawn bolder.
        const qreal text = QFontMetricsF(_fieldFont(QFont::ExtraBold)).horizontalAdvance(fieldLabel());
        width += iconSize + gap + text + gap;
    }
    // Rounded up so that a fraction of a pixel does not clip the text. With no label the width is
    // 24 + 16 = 40, plus 12 of shadow room: 52.
    return QSize(int(std::ceil(width)) + 2 * shadowRoom, fieldHeight + 2 * shadowRoom);
}

ChipLook StoreFilterDropdown::_lookFor() const {
    const QColor a = AppTheme::dynamicPrimary();
    ChipLook look;
    // Being active is tested before hovering, so the pointer does not change the look of a field
    // that has a selection.
    if (isActive()) {
        look.fill = look.border = a;
        look.borderWidth = 1.5;
        look.text = look.icon = Qt::white;
        look.weight = QFont::ExtraBold;
        look.shadow = withOpacity(a, 0.28);
        look.shadowOffsetY = 3;
        look.shadowBlur = 10;
    } else if (_isHovered) {
        look.fill = withOpacity(a, _isDark ? 0.16 : 0.08);
        look.border = withOpacity(a, 0.45);
        look.text = _isDark ? QColor(Qt::white) : a;
        look.icon = _isDark ? AppTheme::dynamicPrimaryLight() : a;
        look.shadow = withOpacity(a, 0.12);
        look.shadowOffsetY = 2;
        look.shadowBlur = 8;
    } else {
        look.fill = StyleTokens::current(_isDark).surface;
        look.border = neutralBorder(_isDark);
        look.text = look.icon = grey(_isDark);
    }
    return look;
}

// Each setter ends here, so state that affects the look or the size should be changed before the
// call. The look jumps straight to its target when animate is false or the field is hidden.
void StoreFilterDropdown::_refresh(bool animate) {
    const bool loading = isShowingLoading();
    _loadingRow->setVisible(loading);
    setCursor(loading ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // Loading with no stores leaves nothing to choose from, so an open list is closed.
    if (loading)
        _closeMenu();
    _look.setTarget(_lookFor(), animate && isVisible());
    updateGeometry();
    // A parent's layout reacts to updateGeometry; without one the widget has to resize itself to
    // its new hint.
    if (!parentWidget() || !parentWidget()->layout())
        adjustSize();
    update();
}

void StoreFilterDropdown::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(shadowRoom, shadowRoom, -shadowRoom, -shadowRoom);
    if (isShowingLoading()) {
        _loadingRow->setGeometry(box.toRect());
        p.setPen(QPen(neutralBorder(_isDark), 1));
        p.setBrush(StyleTokens::current(_isDark).surface);
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        return;
    }
    // Catches a look that changed with no setter called, such as a new accent colour. It waits for
    // a running animation to end and then switches without animating.
    if (!_look.isRunning() && !(_lookFor() == _look.target()))
        _look.setTarget(_lookFor(), false);
    const ChipLook& look = _look.current();
    paintChipFrame(p, box, 10, look);
    qreal x = box.left() + padding;
    const qreal mid = box.center().y();
    if (_shownLabelText()) {
        paintGlyph(p, ComponentGlyph::Storefront, QRectF(x, mid - iconSize / 2, iconSize, iconSize),
                   look.icon);
        x += iconSize + gap;
        const QFont f = _fieldFont(look.weight);
        p.setFont(f);
        p.setPen(look.text);
        const QString text =
            QFontMetricsF(f).elidedText(*_shownLabelText(), Qt::ElideRight, _fieldLabelRoom());
        p.drawText(QRectF(x, box.top(), box.right() - x - padding - chevronSize, box.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    paintGlyph(p, ComponentGlyph::ChevronDown,
               QRectF(box.right() - padding - chevronSize, mid - chevronSize / 2, chevronSize, chevronSize),
               look.icon);
    if (showsKeyboardFocus(this))
        paintFocusRing(p, box, 10, StyleTokens::current(_isDark).primary);
}

void StoreFilterDropdown::enterEvent(QEnterEvent* event) {
    _isHovered = true;
    _look.setTarget(_lookFor(), isVisible());
    QWidget::enterEvent(event);
}

void StoreFilterDropdown::leaveEvent(QEvent* event) {
    _isHovered = false;
    _look.setTarget(_lookFor(), isVisible());
    QWidget::leaveEvent(event);
}

void StoreFilterDropdown::mouseReleaseEvent(QMouseEvent* event) {
    // The release must fall inside the widget, so a press that is dragged off the field and let go
    // there does nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) ||
        isShowingLoading())
        return;
    if (isOpen())
        _closeMenu();
    else
        _openMenu();
}

void StoreFilterDropdown::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Other keys go to the base class, which leaves them unhandled for the parent. While loading,
    // Space and Enter go there too.
    if ((key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) || isShowingLoading()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (isOpen())
        _closeMenu();
    else
        _openMenu();
}

void StoreFilterDropdown::_openMenu() {
    if (!window() || !isVisible())
        return;
    // Created without a parent and handed to the overlay below. The model, the delegate and the
    // list are children of the panel and go when it does.
    auto* panel = new QFrame;
    panel->setObjectName(u"storeFilterMenu"_s);
    panel->setStyleSheet(
        u"QFrame#storeFilterMenu { background: %1; border: 1px solid %2; border-radius: 12px; }"_s.arg(
            StyleTokens::current(_isDark).surfaceRaised.name(), neutralBorder(_isDark).name()));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(6, 6, 6, 6);

    auto* model = new QStandardItemModel(panel);
    const std::optional<qint64> value = shownValue();
    // The entries are kept as they were when the list opened. If setBusinesses runs meanwhile, a
    // clicked row still maps to the store it displays.
    _shownMenu = _menuEntries();
    auto* delegate =
        new ChoiceListDelegate(_isDark, false, false, _maxLabelWidth.value_or(menuLabelWidth), panel);
    // The widest row as the delegate measures it, used below so that the panel can grow beyond the
    // field.
    int widest = 0;
    for (const MenuEntry& e : std::as_const(_shownMenu)) {
        auto* item = new QStandardItem(e.label);
        item->setEditable(false);
        // Compares with the shown value, not the raw selection, so the highlighted row is the one
        // the field reads.
        item->setData(e.id == value, ChoiceListDelegate::SelectedRole);
        item->setData(!e.id.has_value(), ChoiceListDelegate::MutedRole); // "All Stores" is grey when idle
        item->setData(int(ComponentGlyph::Storefront), ChoiceListDelegate::GlyphRole);
        item->setToolTip(e.label);
        model->appendRow(item);
        QStyleOptionViewItem option;
        option.font = font();
        widest = std::max(widest, delegate->sizeHint(option, model->index(model->rowCount() - 1, 0)).width());
    }
    _list = new QListView(panel);
    _list->setObjectName(u"storeFilterList"_s);
    _list->setModel(model);
    _list->setItemDelegate(delegate);
    _list->setMouseTracking(true);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setUniformItemSizes(true);
    _list->setStyleSheet(u"QListView { background: transparent; }"_s);
    _list->setCursor(Qt::PointingHandCursor);
    column->addWidget(_list);
    connect(_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() < 0 || index.row() >= _shownMenu.size())
            return;
        // The id is copied first because _closeMenu empties _shownMenu.
        const std::optional<qint64> id = _shownMenu.at(index.row()).id;
        // Closing the menu may lead to this widget being destroyed, hence the check before the
        // callback is used. Nothing touches the widget after the callback, which may itself
        // replace it.
        QPointer self(this);
        _closeMenu();
        if (self && _onChanged)
            _onChanged(id);
    });

    const int rows = int(_shownMenu.size());
    const int height = std::min(maxMenuHeight, rows * ChoiceListDelegate::rowHeight + 16);
    // The 12 are the panel's top and bottom margins of 6. At the cap of 320 the list gets 308 and
    // scrolls; below it, the rows have 4 to spare.
    _list->setFixedHeight(height - 12);
    // At least as wide as the drawn field, which is the widget without its shadow room.
    const int panelWidth = std::max(width() - 2 * shadowRoom, widest + 24);
    _menu = new ComponentOverlay(this, panel, panelWidth, [this] { _closeMenu(); });
    _menu->setPanelHeight(height);
    // The panel lines up with the drawn field, not with the shadow room around it.
    _menu->setPanelOffset(QPoint(shadowRoom, -shadowRoom));
}

void StoreFilterDropdown::_closeMenu() {
    if (_menu) {
        _menu->hide();
        // This can run inside the list's own clicked signal, so the overlay is hidden now and
        // deleted once control is back in the event loop. Clearing the pointer makes isOpen()
        // false at once.
        _menu->deleteLater();
        _menu = nullptr;
    }
    // The list goes with the panel, so the plain pointer that menuList() returns must not be kept.
    _list = nullptr;
    _shownMenu.clear();
}

} // namespace veskora
