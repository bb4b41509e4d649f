#include "order_cells.h"

#include "config/app_style.h"
#include "config/style_tokens.h"
#include "models/bill.h"
#include "providers/bills_provider.h"
#include "utils/app_date_utils.h"
#include "views/common/tables/record_table_model.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

const Bill* billAt(const QModelIndex& index) {
    const auto* m = qobject_cast<const RecordTableModel*>(index.model());
    if (!m || !index.isValid())
        return nullptr;
    const int record = index.data(RecordTableModel::RecordIndexRole).toInt();
    if (record < 0 || record >= m->source().recordCount())
        return nullptr;
    return &m->record<Bill>(record);
}

QString headerOf(const QModelIndex& index) {
    const auto* m = qobject_cast<const RecordTableModel*>(index.model());
    return m ? m->source().header(index.column()) : QString();
}

} // namespace

QPair<QString, QString> OrderCellDelegate::linesOf(const QModelIndex& index) {
    const Bill* b = billAt(index);
    const QString header = headerOf(index);
    if (b && header == "ORDER"_L1)
        return {b->billNumber, BillsProvider::isCreatedToday(*b) ? u"Today"_s : QString()};
    if (b && header == "CUSTOMER"_L1) {
        const QString phone = b->customerPhone.value_or(QString());
        const QString name = index.data(Qt::DisplayRole).toString();
        // The phone under a named customer only; the walk-in customer's placeholder never shows.
        return {name, name != u"—"_s && phone != "0000000000"_L1 ? phone : QString()};
    }
    if (b && header == "DATE"_L1)
        return {AppDateUtils::format(b->createdAt, AppDateUtils::DateForm::Date),
                AppDateUtils::format(b->createdAt, AppDateUtils::DateForm::TimeLower)};
    return {index.data(Qt::DisplayRole).toString(), QString()};
}

QString OrderCellDelegate::toolTipOf(const QModelIndex& index) {
    const Bill* b = billAt(index);
    if (b && headerOf(index) == "PAYMENT"_L1)
        return index.data(Qt::DisplayRole).toString() == u"—"_s ? QString() : b->paymentSummary();
    return index.data(Qt::ToolTipRole).toString();
}

void OrderCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString header = headerOf(index);
    // A bill with nothing paid yet shows a plain dash, not an empty pill.
    const bool dash = header == "PAYMENT"_L1 && index.data(Qt::DisplayRole).toString() == u"—"_s;
    if (header != "ORDER"_L1 && header != "DATE"_L1 && header != "CUSTOMER"_L1 && !dash) {
        RecordCellDelegate::paint(painter, option, index);
        return;
    }
    // The kit paints the row's ground (selection, hover, divider) under an empty cell, then the
    // two lines go on top.
    RecordCellDelegate::paint(painter, option, QModelIndex());
    const QPalette pal = option.widget ? option.widget->window()->palette() : option.palette;
    const StyleTokens t = StyleTokens::current(AppStyle::isDark(pal));
    const auto [first, second] = linesOf(index);
    const QRect area = option.rect.adjusted(12, 4, -12, -4);
    QFont top = option.font;
    QFont bottom = option.font;
    bottom.setPointSizeF(std::max<qreal>(7.5, option.font.pointSizeF() - 1.5));
    const QColor topColour = pal.color(QPalette::Text);
    QColor bottomColour = pal.color(QPalette::PlaceholderText);
    if (header == "ORDER"_L1) {
        top.setWeight(QFont::DemiBold);
        bottom.setWeight(QFont::DemiBold);
        bottomColour = t.successText;
    }
    const QFontMetrics tfm(top), bfm(bottom);
    const int h = tfm.height() + (second.isEmpty() ? 0 : bfm.height() + 1);
    const int y = area.top() + (area.height() - h) / 2;
    painter->save();
    painter->setFont(top);
    painter->setPen(topColour);
    painter->drawText(QRect(area.left(), y, area.width(), tfm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      tfm.elidedText(first, Qt::ElideRight, area.width()));
    if (!second.isEmpty()) {
        painter->setFont(bottom);
        painter->setPen(bottomColour);
        painter->drawText(QRect(area.left(), y + tfm.height() + 1, area.width(), bfm.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, bfm.elidedText(second, Qt::ElideRight, area.width()));
    }
    painter->restore();
}

bool OrderCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
    if (event && event->type() == QEvent::ToolTip && headerOf(index) == "PAYMENT"_L1) {
        const QString tip = toolTipOf(index);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(event->globalPos(), tip, view);
        return true;
    }
    return RecordCellDelegate::helpEvent(event, view, option, index);
}

} // namespace veskora
