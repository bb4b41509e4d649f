/*
 * Lays out, paints and handles input for a row of revenue columns. Painting, hit testing and the
 * floating card all take their rectangles from columns(), so what the pointer hits is what is
 * drawn. Pointer and keyboard input both end in _select, which updates the accessible description,
 * repaints and emits selectionChanged. _hoverIndex holds the column under the pointer apart from
 * _selectedIndex, so a click or key can change the selection without disturbing the enter and
 * leave logic.
 */
#include "views/common/charts/top_products_chart.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "utils/money_formatter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr double columnGap = 4;
constexpr double inner = 6;
constexpr double nameHeight = 16;
constexpr double valueHeight = 16;
} // namespace

TopProductsChart::TopProductsChart(QWidget* parent)
    : QWidget(parent), _format([](double v) { return MoneyFormatter::wholeRupees(v); }) {
    // Without tracking, move events come only while a button is held, and hovering would select
    // nothing.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(u"Top products by revenue"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(emptyHeight);
}

QString TopProductsChart::emptyText() { return u"No item sales found for this filter period"_s; }

void TopProductsChart::setItems(const QList<ReportTopProduct>& items, double maxRevenue) {
    _items = items;
    _maxRevenue = maxRevenue;
    // The selection is a position: it stays while the pointer does, and selects nothing past the end.
    setFixedHeight(items.isEmpty() ? emptyHeight : rowHeight + headroom);
    update();
}

QList<TopProductsColumn> TopProductsChart::columnsFor(double width, const QList<ReportTopProduct>& items,
                                                      double maxRevenue) {
    QList<TopProductsColumn> out;
    if (items.isEmpty())
        return out;
    // A maximum of zero or less is replaced by 1, so the ratios below never divide by zero.
    const double m = maxRevenue > 0 ? maxRevenue : 1;
    // At width 400 with 4 items a slot is 100 wide; the first column then runs from x 4 to 96 and
    // its content from 10 to 90.
    const double slot = width / double(items.size());
    const double bottom = headroom + rowHeight - inner;
    for (qsizetype i = 0; i < items.size(); ++i) {
        TopProductsColumn c;
        c.column = QRectF(slot * double(i) + columnGap, headroom, std::max(0.0, slot - 2 * columnGap), rowHeight);
        const QRectF content = c.column.adjusted(inner, inner, -inner, -inner);
        // The floor of 0.08 leaves a bar of 9.6 px even for zero or negative revenue; revenue
        // above the maximum is drawn as a full bar.
        c.ratio = std::clamp(items[i].revenue / m, 0.08, 1.0);
        c.name = QRectF(content.left(), bottom - nameHeight, content.width(), nameHeight);
        const double barBottom = c.name.top() - 8;
        c.bar = QRectF(content.left(), barBottom - c.ratio * barSpan, content.width(), c.ratio * barSpan);
        // The revenue text takes back the inner margin on both sides, so it may use the full
        // column width.
        c.value = QRectF(content.left() - inner, c.bar.top() - 6 - valueHeight, content.width() + 2 * inner,
                         valueHeight);
        // This puts the card 14 px above the bar at any ratio: for a full bar the card ends at y
        // 100 and the bar starts at 114.
        c.cardBottom = bottom - (c.ratio * barSpan + 38);
        out << c;
    }
    return out;
}

QRectF TopProductsChart::cardRect() const {
    const QList<TopProductsColumn> cols = columns();
    // After setItems with fewer items the index may lie past the end; the empty rectangle then
    // means no card.
    if (!_selectedIndex || *_selectedIndex >= cols.size())
        return {};
    const TopProductsColumn& c = cols[*_selectedIndex];
    const ReportTopProduct& item = _items[*_selectedIndex];
    const double h = item.category.isEmpty() ? 52 : 68;
    const double w = std::clamp(c.column.width(), 100.0, 160.0);
    // Keeps the card inside the widget. With 10 columns at width 400 the card is 100 wide; over
    // the first column, centred at 20, it would start at -30 and is moved to 0, over the last it
    // moves from 330 to 300. The inner max keeps the upper limit from dropping below zero in a
    // narrow widget, which std::clamp does not allow.
    const double left = std::clamp(c.column.center().x() - w / 2, 0.0, std::max(0.0, width() - w));
    return QRectF(left, c.cardBottom - h, w, h);
}

// The 8 px between two columns and the headroom above them belong to no column and give nullopt.
std::optional<int> TopProductsChart::_columnAt(const QPointF& pos) const {
    const QList<TopProductsColumn> cols = columns();
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].column.contains(pos))
            return i;
    return std::nullopt;
}

void TopProductsChart::_select(std::optional<int> index) {
    // Selecting the same index again must not emit the signal or repaint.
    if (index == _selectedIndex)
        return;
    _selectedIndex = index;
    if (index && *index < _items.size()) {
        const ReportTopProduct& item = _items[*index];
        setAccessibleDescription(item.name + u", "_s + _format(item.revenue) + u", "_s + item.unitsLabel());
    } else {
        setAccessibleDescription({});
    }
    update();
    Q_EMIT selectionChanged();
}

void TopProductsChart::mouseMoveEvent(QMouseEvent* event) {
    const std::optional<int> at = _columnAt(event->position());
    setCursor(at ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Only crossing a column's edge changes the selection. A column that was clicked off therefore
    // stays off while the pointer moves within it, and moves outside the columns leave a keyboard
    // selection alone.
    if (at == _hoverIndex)
        return;
    if (_hoverIndex)
        _select(std::nullopt);
    _hoverIndex = at;
    if (at)
        _select(at);
}

void TopProductsChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const std::optional<int> at = _columnAt(event->position());
    if (!at)
        return;
    // Hovering has normally selected the column already, so the first click on it clears the
    // selection and the next brings it back.
    _select(_selectedIndex == at ? std::nullopt : at);
}

void TopProductsChart::leaveEvent(QEvent* event) {
    // A selection made by keyboard while the pointer was over no column survives the pointer
    // leaving the widget.
    if (_hoverIndex)
        _select(std::nullopt);
    _hoverIndex.reset();
    QWidget::leaveEvent(event);
}

void TopProductsChart::keyPressEvent(QKeyEvent* event) {
    const int n = int(_items.size());
    if (n == 0)
        return QWidget::keyPressEvent(event);
    // With nothing selected, -1 makes Right choose column 0; Left has its own case for that and
    // also chooses 0. Neither wraps round at the ends.
    const int current = _selectedIndex.value_or(-1);
    switch (event->key()) {
    case Qt::Key_Right: _select(std::min(n - 1, current + 1)); break;
    case Qt::Key_Left: _select(std::max(0, current < 0 ? 0 : current - 1)); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    // Selecting again starts from the first column, not from the one that was last selected.
    case Qt::Key_Enter: _select(_selectedIndex ? std::nullopt : std::optional<int>(0)); break;
    default: QWidget::keyPressEvent(event); return;
    }
}

void TopProductsChart::paintEvent(QPaintEvent*) {
    const StyleTokens t = StyleTokens::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    if (_items.isEmpty()) {
        f.setPixelSize(t.caption.pixelSize);
        p.setFont(f);
        p.setPen(t.mutedText);
        p.drawText(rect(), Qt::AlignCenter, emptyText());
        return;
    }
    const QColor primary = AppTheme::dynamicPrimary();
    const QList<TopProductsColumn> cols = columns();
    for (int i = 0; i < cols.size(); ++i) {
        const TopProductsColumn& c = cols[i];
        const bool selected = _selectedIndex == i;
        if (selected) {
            QColor hl = t.dark ? primary : t.dangerSurface;
            hl.setAlphaF(t.dark ? 0.12 : 0.55);
            p.setPen(Qt::NoPen);
            p.setBrush(hl);
            p.drawRoundedRect(c.column, 12, 12);
        }
        QColor bar = primary;
        bar.setAlphaF(selected ? 1.0 : 0.92);
        p.setPen(Qt::NoPen);
        p.setBrush(bar);
        p.drawRoundedRect(c.bar, 10, 10);

        f.setPixelSize(t.caption.pixelSize - 1);
        f.setWeight(selected ? QFont::ExtraBold : QFont::Bold);
        p.setFont(f);
        p.setPen(selected ? (t.dark ? QColor(Qt::white) : primary) : t.textPrimary);
        p.drawText(c.name, Qt::AlignHCenter | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(_items[i].name, Qt::ElideRight, int(c.name.width())));
        // The selected column's revenue is left out here because the card shows it.
        if (!selected) {
            f.setWeight(QFont::ExtraBold);
            p.setFont(f);
            p.setPen(primary);
            p.drawText(c.value, Qt::AlignHCenter | Qt::AlignVCenter, _format(_items[i].revenue));
        }
    }
    // Drawn after all the columns so that it covers its neighbours. A non-empty card also proves
    // that the selection is a valid index, which the lookup below relies on.
    const QRectF card = cardRect();
    if (card.isEmpty())
        return;
    const ReportTopProduct& item = _items[*_selectedIndex];
    p.setPen(QPen(t.border, 1));
    p.setBrush(t.surface);
    p.drawRoundedRect(card, 10, 10);
    QRectF line = card.adjusted(8, 6, -8, 0);
    // Each call moves the line down by its height plus 2, so the calls must stay in reading order:
    // the texts start 6, 22, 40 and 54 px below the card's top.
    const auto draw = [&](const QString& text, int px, QFont::Weight w, const QColor& c, double h) {
        f.setPixelSize(px);
        f.setWeight(w);
        p.setFont(f);
        p.setPen(c);
        line.setHeight(h);
        p.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(text, Qt::ElideRight, int(line.width())));
        line.translate(0, h + 2);
    };
    draw(item.name, t.caption.pixelSize, QFont::ExtraBold, t.textPrimary, 14);
    draw(_format(item.revenue), t.heading.pixelSize, QFont::Black, primary, 16);
    draw(item.unitsLabel(), t.caption.pixelSize - 2, QFont::DemiBold, t.mutedText, 12);
    if (!item.category.isEmpty())
        draw(item.category, t.caption.pixelSize - 2, QFont::Medium, t.mutedText, 12);
}

} // namespace veskora
