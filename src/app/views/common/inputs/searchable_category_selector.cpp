/*
 * Shows the chosen category in a painted field and, on a click or key, builds a panel with a
 * search box and a list. The categories, the selected id and the search text go through
 * listEntries; _rebuildPanel puts the result into the list model and keeps the same entries in
 * _shownEntries, so a clicked row can be turned back into an id. A choice is only reported: the
 * field shows it once the owner calls setSelectedCategoryId. The panel's widgets are built anew
 * for each opening, and the pointers to them are set only while it is open.
 */
#include "searchable_category_selector.h"

#include "config/app_style.h"
#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "views/common/dialogs/component_overlay.h"
#include "views/common/inputs/choice_list_delegate.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/keyboard_focus.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <cmath>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qreal fieldPadding = 14;
constexpr qreal chevronSize = 18;

// Recognised by name, not by id, so " UNCATEGORIZED " counts too. listEntries lets such a category
// stand for having no selection.
bool isUncategorized(const Category& c) {
    return c.name.trimmed().toLower() == u"uncategorized"_s;
}

struct Neutrals {
    QColor surface, border, text, muted;
};

Neutrals neutrals(bool dark) {
    const StyleTokens tokens = StyleTokens::current(dark);
    return {tokens.surface, tokens.border, tokens.textPrimary, tokens.mutedText};
}

} // namespace

SearchableCategorySelector::SearchableCategorySelector(
    std::optional<qint64> selectedCategoryId, QList<Category> categories,
    std::function<void(std::optional<qint64>)> onChanged, bool isDark, QString noneLabel, bool showNoneOption,
    qreal height, std::optional<qreal> width, std::function<void()> onCreateCategory, QWidget* parent)
    : QWidget(parent), _selectedCategoryId(selectedCategoryId), _categories(std::move(categories)),
      _onChanged(std::move(onChanged)), _isDark(isDark), _noneLabel(std::move(noneLabel)),
      _showNoneOption(showNoneOption), _height(height), _width(width),
      _onCreateCategory(std::move(onCreateCategory)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    installKitAccessibility();
    trackKeyboardFocus();
    setFixedHeight(int(std::ceil(height)));
    // An infinite width fills the row, a finite one is fixed, and none leaves the width to
    // sizeHint.
    const bool fill = width && std::isinf(*width);
    if (width && !fill)
        setFixedWidth(int(std::ceil(*width)));
    setSizePolicy(fill ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

SearchableCategorySelector::~SearchableCategorySelector() {
    // The panel lives on the window, not on the field: it must go with the field.
    if (_overlayEntry)
        delete _overlayEntry.data();
}

void SearchableCategorySelector::setSelectedCategoryId(std::optional<qint64> id) {
    _selectedCategoryId = id;
    // The label and its weight depend on the selection, so the preferred width may change with it.
    updateGeometry();
    update();
    if (isOpen())
        _rebuildPanel();
}

void SearchableCategorySelector::setCategories(QList<Category> categories) {
    _categories = std::move(categories);
    updateGeometry();
    update();
    // Refreshes the rows and _shownEntries together; otherwise a click could report an id from the
    // old list.
    if (isOpen())
        _rebuildPanel();
}

void SearchableCategorySelector::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Acts only when the palette's theme differs from the stored one, so the flip below lands on
    // the palette's theme and other palette changes are ignored.
    if (event->type() == QEvent::PaletteChange && AppStyle::isDark(palette()) != _isDark)
        setDark(!_isDark);
}

void SearchableCategorySelector::setDark(bool dark) {
    _isDark = dark;
    update();
}

// Duplicates are dropped before the search is applied: with "Shirts" (id 4) followed by " shirts"
// (id 9), only id 4 can be listed, whatever the search text. The kept pointers refer into the
// caller's list, which stays unchanged during the call.
SearchableCategorySelector::EntryList
SearchableCategorySelector::listEntries(const QList<Category>& categories,
                                        std::optional<qint64> selectedCategoryId, const QString& searchQuery,
                                        bool showNoneOption, const QString& noneLabel) {
    // The first category of each name, names compared trimmed and in any case.
    QList<const Category*> kept;
    QSet<QString> seen;
    bool hasUncategorized = false;
    for (const Category& c : categories) {
        const QString key = c.name.trimmed().toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept.append(&c);
        // Noted before filtering, so a search that hides this category does not bring the
        // no-category entry in its place.
        hasUncategorized = hasUncategorized || isUncategorized(c);
    }
    const bool blank = searchQuery.trimmed().isEmpty();
    const QString query = searchQuery.toLower();
    QList<const Category*> filtered;
    for (const Category* c : std::as_const(kept)) {
        if (blank || c->name.toLower().contains(query))
            filtered.append(c);
    }
    const bool noneMatches = blank || noneLabel.toLower().contains(query);

    EntryList out;
    // The no-category entry is left out when an uncategorized category exists, as the two would
    // mean the same choice.
    if (showNoneOption && !hasUncategorized && noneMatches)
        out.entries.append({noneLabel, std::nullopt, !selectedCategoryId});
    for (const Category* c : std::as_const(filtered)) {
        // Without a selected id, the uncategorized category carries the mark that the no-category
        // entry would have had.
        const bool selected = (selectedCategoryId && c->id == *selectedCategoryId) ||
                              (!selectedCategoryId && isUncategorized(*c));
        out.entries.append({c->name, c->id, selected});
    }
    // For example, searching "xyz" with no matching category and a none label of "No category"
    // gives true. A blank search over an empty list gives true only if the none option is off.
    out.noMatch = filtered.isEmpty() && (!showNoneOption || (!blank && !noneLabel.toLower().contains(query)));
    return out;
}

// An id that is not among the categories falls back to the none label, while the weight and colour
// still follow the id being set.
QString SearchableCategorySelector::fieldLabel() const {
    if (_selectedCategoryId) {
        for (const Category& c : _categories) {
            if (c.id == *_selectedCategoryId)
                return c.name;
        }
    }
    return _noneLabel;
}

bool SearchableCategorySelector::isOpen() const {
    // Rests on the QPointer, so the field also counts as closed once the overlay has been
    // destroyed by other means.
    return !_overlayEntry.isNull();
}

QWidget* SearchableCategorySelector::panel() const {
    return _overlayEntry ? _overlayEntry->panel() : nullptr;
}

// Used for both measuring and painting: the demi-bold weight of a selection is wider, and a width
// taken in another font could cut the label short.
QFont SearchableCategorySelector::_labelFont() const {
    QFont f = font();
    f.setPointSizeF(10.5);
    f.setWeight(_selectedCategoryId ? QFont::DemiBold : QFont::Normal);
    return f;
}

QSize SearchableCategorySelector::sizeHint() const {
    const qreal text = QFontMetricsF(_labelFont()).horizontalAdvance(fieldLabel());
    // Padding, text, gap and chevron: a label 60 wide gives 28 + 60 + 8 + 18 = 114.
    const qreal width = _width && !std::isinf(*_width) ? *_width : fieldPadding * 2 + text + 8 + chevronSize;
    return QSize(int(std::ceil(width)), int(std::ceil(_height)));
}

void SearchableCategorySelector::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Neutrals n = neutrals(_isDark);
    const QColor primary = AppTheme::dynamicPrimary();
    const bool open = isOpen();
    const qreal borderWidth = open ? 1.5 : 1;
    p.setPen(QPen(open ? primary : n.border, borderWidth));
    p.setBrush(StyleTokens::current(_isDark).surfaceAlt);
    // The pen is centred on the outline, so insetting by half its width keeps the whole stroke
    // inside the widget.
    const qreal half = borderWidth / 2;
    p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 10, 10);

    const QRectF chevron(width() - fieldPadding - chevronSize, (height() - chevronSize) / 2.0, chevronSize,
                         chevronSize);
    paintGlyph(p, open ? ComponentGlyph::ChevronUp : ComponentGlyph::ChevronDown, chevron,
               open ? primary : n.muted);
    const QFont f = _labelFont();
    p.setFont(f);
    p.setPen(_selectedCategoryId ? primary : n.text);
    // The counterpart of sizeHint: at a width of 114 the chevron starts at 82, leaving 82 - 8 - 14
    // = 60 for the text. A narrower field elides the label.
    const qreal room = chevron.left() - 8 - fieldPadding;
    p.drawText(QRectF(fieldPadding, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(f).elidedText(fieldLabel(), Qt::ElideRight, std::max<qreal>(room, 0)));
    if (showsKeyboardFocus(this))
        paintFocusRing(p, QRectF(rect()), 10, primary);
}

void SearchableCategorySelector::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the field before release does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        _toggleOverlay();
}

void SearchableCategorySelector::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        _toggleOverlay();
        // Not passed on to QWidget, which would let the key travel to the parent, where Enter may
        // press a dialog's default button.
        return;
    }
    QWidget::keyPressEvent(event);
}

void SearchableCategorySelector::_toggleOverlay() {
    if (isOpen())
        _closeOverlay();
    else
        _showOverlay();
}

void SearchableCategorySelector::_showOverlay() {
    if (!window() || !isVisible() || width() <= 0)
        return; // not laid out yet
    const Neutrals n = neutrals(_isDark);
    // The widgets built below are children of this frame and are destroyed with it, so the members
    // pointing at them must be cleared on closing.
    auto* panel = new QFrame;
    panel->setObjectName(u"categorySelectorPanel"_s);
    // The object name in the selector keeps the border and background off the frames inside the
    // panel.
    panel->setStyleSheet(u"QFrame#categorySelectorPanel { background: %1; border: 1px solid %2;"
                         " border-radius: 12px; }"_s.arg(n.surface.name(), n.border.name()));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);

    _searchBox = new QLineEdit(panel);
    _searchBox->setObjectName(u"categorySearch"_s);
    _searchBox->setPlaceholderText(u"Search categories..."_s);
    _searchBox->addAction(glyphIcon(ComponentGlyph::Search, n.muted, 16), QLineEdit::LeadingPosition);
    _searchBox->setClearButtonEnabled(true);
    _searchBox->setStyleSheet(
        u"QLineEdit { padding: 6px 8px; border-radius: 8px; background: %1; color: %2;"
        " border: 1px solid %3; }"_s.arg(StyleTokens::current(_isDark).surfaceAlt.name(),
                                         n.text.name(), n.border.name()));
    column->addWidget(_searchBox);
    connect(_searchBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        _searchQuery = text;
        _rebuildPanel();
    });

    const auto divider = [&] {
        auto* line = new QFrame(panel);
        line->setFixedHeight(1);
        line->setStyleSheet(u"background: %1; border: none;"_s.arg(n.border.name()));
        return line;
    };
    column->addWidget(divider());

    _model = new QStandardItemModel(panel);
    _list = new QListView(panel);
    _list->setObjectName(u"categoryList"_s);
    _list->setModel(_model);
    _list->setItemDelegate(new ChoiceListDelegate(_isDark, true, true, 0, _list));
    _list->setMouseTracking(true);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setUniformItemSizes(true);
    _list->setStyleSheet(u"QListView { background: transparent; }"_s);
    _list->setCursor(Qt::PointingHandCursor);
    column->addWidget(_list);
    connect(_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() < 0 || index.row() >= _shownEntries.size())
            return;
        // Copied before the callback: an owner that calls a setter from it makes _rebuildPanel
        // replace _shownEntries.
        const std::optional<qint64> id = _shownEntries.at(index.row()).id;
        // The callback may destroy this field, so the guard is checked before closing.
        QPointer self(this);
        if (_onChanged)
            _onChanged(id);
        if (self)
            _closeOverlay();
    });

    _noMatch = new KitLabel(u"No category found"_s, panel);
    _noMatch->setObjectName(u"categoryNoMatch"_s);
    _noMatch->setAlignment(Qt::AlignCenter);
    _noMatch->setMinimumHeight(48);
    _noMatch->setStyleSheet(u"color: %1;"_s.arg(n.muted.name()));
    column->addWidget(_noMatch);

    if (_onCreateCategory) {
        column->addWidget(divider());
        auto* create = new QPushButton(u"+ Create New Category"_s, panel);
        create->setObjectName(u"categoryCreate"_s);
        create->setIcon(glyphIcon(ComponentGlyph::Add, AppTheme::dynamicPrimary(), 16));
        create->setCursor(Qt::PointingHandCursor);
        create->setStyleSheet(
            u"QPushButton { background: transparent; color: %1; border: none; text-align: left;"
            " padding: 8px 10px; font-weight: 600; border-radius: 8px; }"
            "QPushButton:hover { background: %2; }"_s.arg(
                AppTheme::dynamicPrimary().name(),
                withOpacity(AppTheme::dynamicPrimary(), 0.08).name(QColor::HexArgb)));
        column->addWidget(create);
        connect(create, &QPushButton::clicked, this, [this] {
            // Closed first, so the panel is not left open behind whatever the callback shows, and
            // nothing here touches the field after the callback.
            _closeOverlay();
            if (_onCreateCategory)
                _onCreateCategory();
        });
    }

    // A field 114 wide still gets a panel of 250; one 400 wide gets 400.
    const int panelWidth = std::max(width(), minPanelWidth);
    // Must be set before _rebuildPanel, which does nothing without an overlay. The overlay gets
    // _closeOverlay as its callback, so a close from its side clears the same state.
    _overlayEntry = new ComponentOverlay(this, panel, panelWidth, [this] { _closeOverlay(); });
    _rebuildPanel();
    _searchBox->setFocus();
    update();
}

void SearchableCategorySelector::_rebuildPanel() {
    // While the panel is closed the model, list and message pointers are null.
    if (!_overlayEntry)
        return;
    const EntryList list =
        listEntries(_categories, _selectedCategoryId, _searchQuery, _showNoneOption, _noneLabel);
    // Kept in step with the model rows filled below: row i of the list is entry i here.
    _shownEntries = list.entries;
    _model->clear();
    for (const Entry& e : std::as_const(list.entries)) {
        auto* item = new QStandardItem(e.label);
        item->setData(e.selected, ChoiceListDelegate::SelectedRole);
        item->setEditable(false);
        item->setToolTip(e.label);
        _model->appendRow(item);
    }
    _list->setVisible(!list.entries.isEmpty());
    _noMatch->setVisible(list.noMatch);

    // The panel is as high as its content, up to its limit; the list scrolls beyond that.
    QWidget* panel = _overlayEntry->panel();
    const int rows = int(list.entries.size());
    _list->setFixedHeight(rows * ChoiceListDelegate::rowHeight + 4);
    // Applies the changed visibility and list height first, so the size hint below is not a stale
    // one.
    panel->layout()->activate();
    const int natural = panel->layout()->sizeHint().height();
    if (natural > maxPanelHeight) {
        // Only the list gives way: if the content needs 400 and the limit is 280, a list of 244
        // shrinks by 120 to 124. It keeps at least one row.
        const int listHeight =
            std::max(ChoiceListDelegate::rowHeight, _list->height() - (natural - maxPanelHeight));
        _list->setFixedHeight(listHeight);
    }
    panel->layout()->activate();
    // The limit is applied again because the one-row floor can leave the content higher than it.
    _overlayEntry->setPanelHeight(std::min(panel->layout()->sizeHint().height(), maxPanelHeight));
}

void SearchableCategorySelector::_closeOverlay() {
    if (_overlayEntry) {
        // Deleted later: a click on the panel may be what closes it.
        _overlayEntry->hide();
        _overlayEntry->deleteLater();
        // Cleared at once, before the deferred deletion runs, so isOpen is already false and the
        // next click opens a new panel.
        _overlayEntry = nullptr;
    }
    _searchBox = nullptr;
    _list = nullptr;
    _model = nullptr;
    _noMatch = nullptr;
    _shownEntries.clear();
    // The next panel starts with an empty search box, so its first list must not be filtered by
    // the old text.
    _searchQuery.clear();
    // Returns the border and chevron to their closed look.
    update();
}

} // namespace veskora
