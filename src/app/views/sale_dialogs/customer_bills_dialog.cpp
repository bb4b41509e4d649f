/*
 * Lays out one customer's unpaid bills under a header and a total, and hands the bill chosen for
 * payment to a callback. The constructor copies the group and fills a model with ready-made texts
 * in the order of its bills, so a row number is also the position in the copied list. The delegate
 * paints the rows, "Pay" button included, and finds clicks on that button itself, since no real
 * button exists. A click goes from the delegate to pay(), which closes the dialog first and calls
 * the callback after.
 */
#include "customer_bills_dialog.h"

#include "config/app_style.h"
#include "config/app_theme.h"
#include "utils/app_date_utils.h"
#include "utils/money_formatter.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_label.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::StringLiterals;

namespace {

const QColor kOrange(0xEA, 0x58, 0x0C);
const QColor kGreen(0x10, 0xB9, 0x81);
// Includes the gap: a row of 74 holds a card of 64 with kGap of 10 left free below it.
constexpr int kRowHeight = 74;
constexpr int kGap = 10;
enum Roles { NumberRole = Qt::UserRole + 1, DateRole, AmountRole };

// Used by both painting and hit testing, so the button drawn and the area that reacts cannot drift
// apart. For a row at 0,0 that is 536 wide and 74 high, the card is 64 high and the button lies at
// x 458, y 16, 64 by 32.
QRectF payRect(const QRect& row) {
    const QRectF card = QRectF(row).adjusted(0, 0, 0, -kGap);
    return {card.right() - 14 - 64, card.center().y() - 16, 64, 32};
}

// A bill row: number with an "UNPAID" tag, the date beneath, the amount and a green "Pay".
class BillRowDelegate : public QStyledItemDelegate {
public:
    // The callback is called without a check, so it must not be empty.
    BillRowDelegate(std::function<void(int)> onPay, QObject* parent)
        : QStyledItemDelegate(parent), _onPay(std::move(onPay)) {}

    // The list stretches its rows to the viewport's width, so the 1 is a mere minimum and the
    // height is what counts.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {1, kRowHeight}; }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // The half pixel puts the 1-pixel border on whole pixels, which keeps it sharp under
        // antialiasing.
        const QRectF card = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -kGap - 0.5);
        p->setPen(QPen(option.palette.color(QPalette::Mid), 1));
        p->setBrush(option.palette.color(QPalette::Base));
        p->drawRoundedRect(card, 12, 12);

        QFont bold = option.font;
        bold.setPixelSize(14);
        bold.setWeight(QFont::Bold);
        QFont tag = option.font;
        tag.setPixelSize(9);
        tag.setWeight(QFont::Bold);
        QFont small = option.font;
        small.setPixelSize(12);
        const QRectF pay = payRect(option.rect);
        const QString amount = index.data(AmountRole).toString();
        const qreal amountW = QFontMetricsF(bold).horizontalAdvance(amount);
        // Laid out from the right: the button has a fixed place, the amount takes the width it
        // needs, and the bill number gets what remains.
        const QRectF amountBox(pay.left() - 12 - amountW, card.top(), amountW, card.height());
        const qreal left = card.left() + 14;
        // The 60 is kept free for the "UNPAID" tag and its gap. With the button at 458, an amount
        // 70 wide starts at 376; the text starts at 14.5, so the number may take 376 - 12 - 14.5 -
        // 60 = 289.5.
        const qreal maxNumber = amountBox.left() - 12 - left - 60;

        p->setFont(bold);
        p->setPen(option.palette.color(QPalette::Text));
        const QString number =
            QFontMetricsF(bold).elidedText(index.data(NumberRole).toString(), Qt::ElideRight, maxNumber);
        // Measured after shortening, so that the tag follows the text as drawn and not the full
        // number.
        const qreal numberW = QFontMetricsF(bold).horizontalAdvance(number);
        p->drawText(QRectF(left, card.top() + 12, numberW + 2, 20), Qt::AlignLeft | Qt::AlignVCenter, number);
        const QRectF tagBox(left + numberW + 8, card.top() + 14,
                            QFontMetricsF(tag).horizontalAdvance(u"UNPAID"_s) + 10, 16);
        QColor tagFill = kOrange;
        tagFill.setAlphaF(0.14);
        p->setPen(Qt::NoPen);
        p->setBrush(tagFill);
        p->drawRoundedRect(tagBox, 5, 5);
        p->setFont(tag);
        p->setPen(kOrange);
        p->drawText(tagBox, Qt::AlignCenter, u"UNPAID"_s);

        const QColor muted = option.palette.color(QPalette::PlaceholderText);
        paintGlyph(*p, ComponentGlyph::Clock, QRectF(left, card.top() + 40, 14, 14), muted);
        p->setFont(small);
        p->setPen(muted);
        // The 20 for the clock and the extra 40 add up to the 60 kept for the tag above, so the
        // date also ends 12 before the amount.
        p->drawText(QRectF(left + 20, card.top() + 38, maxNumber + 40, 18), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(DateRole).toString());

        p->setFont(bold);
        p->setPen(option.palette.color(QPalette::Text));
        p->drawText(amountBox, Qt::AlignRight | Qt::AlignVCenter, amount);
        p->setPen(Qt::NoPen);
        p->setBrush(kGreen);
        p->drawRoundedRect(pay, 9, 9);
        QFont payFont = option.font;
        payFont.setPixelSize(13);
        payFont.setWeight(QFont::DemiBold);
        p->setFont(payFont);
        p->setPen(Qt::white);
        p->drawText(pay, Qt::AlignCenter, u"Pay"_s);
        p->restore();
    }

    // Reacts when the left button is released over "Pay", wherever it was pressed. Returning true
    // marks the event as used; everything else goes on to the base delegate.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && payRect(option.rect).contains(mouse->position())) {
                _onPay(index.row());
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    std::function<void(int)> _onPay;
};

} // namespace

// Takes its own copy of the group, because the panel rebuilds its groups on every redraw while
// this dialog may still be open.
CustomerBillsDialog::CustomerBillsDialog(const CustomerDuesGroup& group,
                                         std::function<void(const Bill&)> onPay, QWidget* parent)
    : QDialog(parent), _group(group), _onPay(std::move(onPay)) {
    setObjectName(u"customerBillsDialog"_s);
    setWindowTitle(group.customerName);
    setModal(true);
    setFixedWidth(580);
    const MoneyFormatter money(0);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(22, 20, 22, 20);
    root->setSpacing(14);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* avatar = new KitLabel(this);
    avatar->setFixedSize(44, 44);
    avatar->setAlignment(Qt::AlignCenter);
    // Set before the text, so that a name containing markup is shown as typed and not rendered.
    avatar->setTextFormat(Qt::PlainText);
    // An empty name gives an empty circle, as left(1) of an empty string is empty.
    avatar->setText(group.customerName.left(1).toUpper());
    avatar->setStyleSheet(u"QLabel { background: %1; color: white; border-radius: 22px; font-size: 18px;"
                          u" font-weight: 700; }"_s.arg(kOrange.name()));
    header->addWidget(avatar);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* name = new KitLabel(this);
    name->setObjectName(u"customerBillsName"_s);
    name->setTextFormat(Qt::PlainText);
    name->setText(group.customerName);
    name->setProperty("role", u"title"_s);
    names->addWidget(name);
    if (group.phone) {
        auto* phone = new KitLabel(this);
        phone->setTextFormat(Qt::PlainText);
        phone->setText(*group.phone);
        phone->setProperty("role", u"muted"_s);
        names->addWidget(phone);
    }
    header->addLayout(names, 1);
    auto* close = new QToolButton(this);
    close->setAccessibleName(u"Close"_s);
    close->setObjectName(u"customerBillsClose"_s);
    close->setAutoRaise(true);
    close->setIcon(glyphIcon(ComponentGlyph::Close, palette().color(QPalette::PlaceholderText), 18));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close, 0, Qt::AlignTop);
    root->addLayout(header);

    auto* box = new QFrame(this);
    box->setObjectName(u"customerBillsTotalBox"_s);
    // The selector names this one frame, so the tinted background does not spread to the labels
    // inside it.
    box->setStyleSheet(
        u"QFrame#customerBillsTotalBox { background: rgba(234,88,12,0.08); border-radius: 12px; }"_s);
    auto* bl = new QHBoxLayout(box);
    bl->setContentsMargins(16, 12, 16, 12);
    auto* count = new KitLabel(u"Total Dues ("_s + QString::number(group.bills.size()) + u" bills)"_s, box);
    count->setObjectName(u"customerBillsCount"_s);
    bl->addWidget(count, 1);
    auto* total = new KitLabel(money.format(group.totalDue), box);
    total->setObjectName(u"customerBillsTotal"_s);
    QFont tf = total->font();
    tf.setPixelSize(20);
    tf.setWeight(QFont::Bold);
    total->setFont(tf);
    total->setStyleSheet(u"color: %1; background: transparent;"_s.arg(kOrange.name()));
    bl->addWidget(total);
    root->addWidget(box);

    auto* heading = new KitLabel(u"INDIVIDUAL UNPAID BILLS"_s, this);
    heading->setProperty("role", u"muted"_s);
    QFont hf = heading->font();
    hf.setPixelSize(11);
    hf.setWeight(QFont::Bold);
    heading->setFont(hf);
    root->addWidget(heading);

    auto* model = new QStandardItemModel(this);
    // Appends in the order of the bills; pay() relies on it when it takes a row as an index into
    // _group.bills.
    for (const Bill& bill : group.bills) {
        auto* item = new QStandardItem;
        item->setEditable(false);
        item->setData(bill.billNumber, NumberRole);
        item->setData(createdText(bill), DateRole);
        item->setData(money.format(bill.totalAmount), AmountRole);
        model->appendRow(item);
    }
    _list = new QListView(this);
    _list->setObjectName(u"customerBillsList"_s);
    _list->setModel(model);
    // A view does not own its delegate, so the list is given as its parent to have it deleted
    // along with the list.
    _list->setItemDelegate(new BillRowDelegate([this](int row) { pay(row); }, _list));
    _list->setFrameShape(QFrame::NoFrame);
    // The view lies on the card or panel below it.
    _list->viewport()->setAutoFillBackground(false);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    // At most 85 % of the window's height for the whole dialog; the list scrolls inside it.
    QWidget* host = parent ? parent->window() : nullptr;
    // Without a parent the height comes from the primary screen, and from a plain 800 where there
    // is no screen.
    const int available = host ? host->height()
                               : (QGuiApplication::primaryScreen()
                                      ? QGuiApplication::primaryScreen()->availableGeometry().height()
                                      : 800);
    const int chrome = 230;
    const int wanted = int(group.bills.size()) * kRowHeight;
    // As high as its rows, up to the limit, and never less than one row. In a window 800 high the
    // limit is 680 - 230 = 450: 3 bills take 222, while 10 bills want 740, get 450 and scroll. In
    // a window 300 high the limit would be 25, so 74 is used.
    _list->setFixedHeight(std::max(kRowHeight, std::min(wanted, int(available * 0.85) - chrome)));
    root->addWidget(_list);
}

QString CustomerBillsDialog::createdText(const Bill& bill) {
    return AppDateUtils::format(bill.createdAt, AppDateUtils::DateForm::DateTime);
}

// A row outside the list is ignored. The dialog may be set to delete itself on closing, so the
// bill and the callback are copied to locals before accept(), and no member is used after it.
// Closing first also means that a dialog opened by the callback does not stand on top of this one.
void CustomerBillsDialog::pay(int row) {
    if (row < 0 || row >= _group.bills.size())
        return;
    const Bill bill = _group.bills.at(row);
    const std::function<void(const Bill&)> onPay = _onPay;
    accept();
    if (onPay)
        onPay(bill);
}

} // namespace veskora
