/*
 * Slides a panel in from the right over a darkened page and lists who still owes money, one card
 * per customer. A load replaces the bills; each redraw then groups them, filters the groups by the
 * search text, and rewrites the labels, the list and the page shown. The filtered groups and the
 * list's rows share one order, so a row number from a click or a key finds its group. A group with
 * one bill goes straight to settling, a larger one through the dialog of its bills, and settling
 * loads the bills again. Callbacks and the load may finish after the panel is gone, so they check
 * a QPointer and the closing flag first.
 */
#include "pending_dues_modal.h"

#include "config/app_style.h"
#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "services/data_repository.h"
#include "utils/money_formatter.h"
#include "views/common/loaders/modern_page_loader.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/navigation/navigator.h"
#include "views/sale_dialogs/customer_bills_dialog.h"
#include "views/sale_dialogs/settle_due_dialog.h"

#include <QApplication>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace veskora {

using namespace Qt::StringLiterals;

namespace {

// Shared by all panels. Zero or less turns sliding off, and panels then appear and vanish at once.
std::chrono::milliseconds g_slideDuration{280};
const QColor kOrange(0xEA, 0x58, 0x0C);
const QColor kGrey(0x9C, 0xA3, 0xAF);
constexpr int kCardHeight = 132;
constexpr int kCardGap = 12;
enum Roles { NameRole = Qt::UserRole + 1, PhoneRole, TotalRole, CountRole, LatestRole };

// Decides whether a bill can be grouped by name. Any name containing "walk-in", in any case,
// counts as none, so "Walk-In Counter 2" is treated like a bill without a name.
bool hasName(const Bill& bill) {
    return bill.customerName && !bill.customerName->isEmpty() &&
           !bill.customerName->toLower().contains(u"walk-in"_s);
}

// A customer's card: avatar, name and phone, the amount owed with its bill count, the latest
// bill and the settle button. The whole card acts as the button.
class GroupCardDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A row is 132 for the card and 12 for the gap, 144 in all; paint() leaves that gap free at
    // the bottom.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {1, kCardHeight + kCardGap};
    }

    // Everything is drawn from the texts _redraw() stored in the model. The button is only a
    // picture: the view's clicked signal covers the whole card. The right-hand side is measured
    // first, since name and phone get the width it leaves.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const bool dark = AppStyle::isDark(option.palette);
        const QRectF card = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -kCardGap - 0.5);
        const bool hovered = option.state & QStyle::State_MouseOver;
        const QColor primary = AppTheme::dynamicPrimary();
        p->setPen(QPen(hovered ? primary : option.palette.color(QPalette::Mid), 1));
        p->setBrush(option.palette.color(QPalette::Base));
        p->drawRoundedRect(card, 14, 14);

        const QString name = index.data(NameRole).toString();
        const QString phone = index.data(PhoneRole).toString();
        const int count = index.data(CountRole).toInt();
        const QRectF avatar(card.left() + 14, card.top() + 14, 42, 42);
        p->setPen(Qt::NoPen);
        // Tests the name text again, as the model holds no flag for walk-in customers.
        p->setBrush(name.toLower().contains(u"walk-in"_s) ? kGrey : kOrange);
        p->drawEllipse(avatar);
        QFont af = option.font;
        af.setPixelSize(17);
        af.setWeight(QFont::Bold);
        p->setFont(af);
        p->setPen(Qt::white);
        p->drawText(avatar, Qt::AlignCenter, name.left(1).toUpper());

        QFont amountFont = option.font;
        amountFont.setPixelSize(19);
        amountFont.setWeight(QFont::Bold);
        QFont badgeFont = option.font;
        badgeFont.setPixelSize(10);
        badgeFont.setWeight(QFont::Bold);
        const QString total = index.data(TotalRole).toString();
        const QString badge = QString::number(count) + (count == 1 ? u" BILL"_s : u" BILLS"_s);
        const qreal amountW = QFontMetricsF(amountFont).horizontalAdvance(total);
        const QRectF amountBox(card.right() - 14 - amountW, card.top() + 12, amountW, 26);
        p->setFont(amountFont);
        p->setPen(kOrange);
        p->drawText(amountBox, Qt::AlignRight | Qt::AlignVCenter, total);
        const qreal badgeW = QFontMetricsF(badgeFont).horizontalAdvance(badge) + 12;
        const QRectF badgeBox(card.right() - 14 - badgeW, amountBox.bottom() + 3, badgeW, 17);
        QColor badgeFill = kOrange;
        badgeFill.setAlphaF(dark ? 0.22 : 0.12);
        p->setPen(Qt::NoPen);
        p->setBrush(badgeFill);
        p->drawRoundedRect(badgeBox, 6, 6);
        p->setFont(badgeFont);
        p->setPen(kOrange);
        p->drawText(badgeBox, Qt::AlignCenter, badge);

        const qreal textLeft = avatar.right() + 12;
        // Ends 12 before whichever of amount and badge reaches further left. With the card's right
        // edge at 400, an amount 90 wide starts at 296 and a badge 45 wide at 341; the text starts
        // at 68.5, so it gets 296 - 12 - 68.5 = 215.5.
        const qreal textW = std::min(amountBox.left(), badgeBox.left()) - 12 - textLeft;
        QFont nf = option.font;
        nf.setPixelSize(15);
        nf.setWeight(QFont::Bold);
        p->setFont(nf);
        p->setPen(option.palette.color(QPalette::Text));
        p->drawText(QRectF(textLeft, card.top() + 14, textW, 22), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetricsF(nf).elidedText(name, Qt::ElideRight, textW));
        if (!phone.isEmpty()) {
            QFont sf = option.font;
            sf.setPixelSize(12);
            p->setFont(sf);
            p->setPen(option.palette.color(QPalette::PlaceholderText));
            p->drawText(QRectF(textLeft, card.top() + 37, textW, 18), Qt::AlignLeft | Qt::AlignVCenter,
                        QFontMetricsF(sf).elidedText(phone, Qt::ElideRight, textW));
        }

        const qreal ruleY = card.top() + 70;
        p->setPen(QPen(option.palette.color(QPalette::Mid), 1));
        p->drawLine(QPointF(card.left() + 14, ruleY), QPointF(card.right() - 14, ruleY));

        QFont bf = option.font;
        bf.setPixelSize(13);
        bf.setWeight(QFont::DemiBold);
        // Follows the rule in openGroup(): one bill is settled directly, several open the list of
        // bills first. Change both together, or the label promises something else than the tap
        // does.
        const QString label = count == 1 ? u"Settle"_s : u"Settle Bills"_s;
        // The 50 covers the 34 before the label (14 inset, 16 glyph, 4 gap) and the 12 after it,
        // with 4 to spare.
        const qreal buttonW = QFontMetricsF(bf).horizontalAdvance(label) + 50;
        const QRectF button(card.right() - 14 - buttonW, ruleY + 12, buttonW, 36);
        p->setPen(Qt::NoPen);
        p->setBrush(primary);
        p->drawRoundedRect(button, 10, 10);
        paintGlyph(*p, count == 1 ? ComponentGlyph::Check : ComponentGlyph::Receipt,
                   QRectF(button.left() + 14, button.center().y() - 8, 16, 16), Qt::white);
        p->setFont(bf);
        p->setPen(Qt::white);
        p->drawText(button.adjusted(34, 0, -12, 0), Qt::AlignLeft | Qt::AlignVCenter, label);

        QFont lf = option.font;
        lf.setPixelSize(12);
        p->setFont(lf);
        p->setPen(option.palette.color(QPalette::PlaceholderText));
        // The left text gets what the button leaves, less a gap of 12, and is shortened to fit.
        const qreal latestW = button.left() - 12 - (card.left() + 14);
        p->drawText(QRectF(card.left() + 14, button.top(), latestW, button.height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetricsF(lf).elidedText(u"Latest: "_s + index.data(LatestRole).toString(),
                                                 Qt::ElideRight, latestW));
        p->restore();
    }
};

// The format is set before the text, so customer data put into such a label later is not read as
// markup either.
QLabel* plain(const QString& text, QWidget* parent, const char* role = nullptr) {
    auto* l = new KitLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    if (role)
        l->setProperty("role", QString::fromLatin1(role));
    return l;
}

} // namespace

// The order matters: _redraw() writes to widgets that _build() creates, and _loadDues() redraws at
// once to show the loader. The task it returns is dropped on purpose of no wait: a QCoro task
// starts when called and runs on without its handle.
PendingDuesModal::PendingDuesModal(DataRepository& repository, PosProvider* pos, Navigator* navigator,
                                   QWidget* parent)
    : QWidget(parent), _repository(repository), _pos(pos), _navigator(navigator) {
    setObjectName(u"pendingDuesModal"_s);
    setAccessibleName(u"Dismiss Pending Dues"_s);
    setFocusPolicy(Qt::StrongFocus);
    installKitAccessibility();
    _build();
    _redraw();
    _loadDues();
}

PendingDuesModal::~PendingDuesModal() = default;

// Takes effect at the next slide; one already running keeps the duration it was given.
void PendingDuesModal::setSlideDuration(std::chrono::milliseconds duration) {
    g_slideDuration = duration;
}

PendingDuesModal* PendingDuesModal::show(Navigator* navigator, DataRepository& repository, PosProvider* pos) {
    auto* modal = new PendingDuesModal(repository, pos, navigator);
    // Must be read before the panel is shown and takes the focus; close() gives the focus back to
    // this widget.
    modal->_returnFocus = QApplication::focusWidget();
    // Without a navigator the panel is shown as a widget of its own. The call there names
    // QWidget::show because the static show() of this class hides the inherited one.
    if (navigator)
        navigator->openOverlay(modal);
    else
        modal->QWidget::show();
    // The keyboard starts inside the panel, on its search.
    if (modal->_searchCtrl)
        modal->_searchCtrl->setFocus(Qt::OtherFocusReason);
    else
        modal->setFocus();
    return modal;
}

// Fills narrow windows and is 480 wide elsewhere: a window of 539 gives 539, one of 540 gives 480.
int PendingDuesModal::panelWidthFor(int windowWidth) {
    return windowWidth < 540 ? windowWidth : 480;
}

// Creates every widget _redraw() writes to, some of them through the three helpers, so it has to
// run in full before the first redraw.
void PendingDuesModal::_build() {
    _panel = new QFrame(this);
    _panel->setObjectName(u"pendingDuesPanel"_s);
    _panel->setAutoFillBackground(true);
    _panel->setStyleSheet(u"QFrame#pendingDuesPanel { background: %1; border-left: 1px solid %2; }"_s.arg(
        palette().color(QPalette::Window).name(), palette().color(QPalette::Mid).name()));
    auto* shadow = new QGraphicsDropShadowEffect(_panel);
    shadow->setBlurRadius(30);
    // The negative offset throws the shadow to the left, over the darkened page; the panel's right
    // side lies on the window's edge.
    shadow->setOffset(-6, 0);
    shadow->setColor(QColor(0, 0, 0, 90));
    _panel->setGraphicsEffect(shadow);

    auto* root = new QVBoxLayout(_panel);
    root->setContentsMargins(20, 20, 20, 14);
    root->setSpacing(14);
    root->addWidget(_buildHeader());
    root->addWidget(_buildSummary());

    auto* searchRow = new QHBoxLayout;
    _searchCtrl = new QLineEdit(_panel);
    _searchCtrl->setObjectName(u"duesSearchField"_s);
    _searchCtrl->setPlaceholderText(u"Search customer name, phone or bill #..."_s);
    _searchCtrl->setAccessibleName(u"Search pending dues"_s);
    _searchCtrl->setMinimumHeight(42);
    _searchCtrl->addAction(glyphIcon(ComponentGlyph::Search, palette().color(QPalette::PlaceholderText), 16),
                           QLineEdit::LeadingPosition)
        ->setText(u"Search"_s);
    _clearSearch = new QToolButton(_searchCtrl);
    _clearSearch->setAccessibleName(u"Clear search"_s);
    _clearSearch->setObjectName(u"duesSearchClear"_s);
    _clearSearch->setAutoRaise(true);
    _clearSearch->setCursor(Qt::ArrowCursor);
    _clearSearch->setIcon(glyphIcon(ComponentGlyph::Close, palette().color(QPalette::PlaceholderText), 14));
    _clearSearch->hide();
    connect(_clearSearch, &QToolButton::clicked, this, [this] {
        _searchCtrl->clear();
        _searchQuery.clear();
        _redraw();
    });
    // Typing filters the bills already loaded; nothing is fetched.
    connect(_searchCtrl, &QLineEdit::textChanged, this, [this](const QString& text) {
        _searchQuery = text;
        _redraw();
    });
    searchRow->addWidget(_searchCtrl);
    root->addLayout(searchRow);

    // The order of the pages is fixed: loader 0, list 1, empty state 2. _redraw() switches by
    // these numbers.
    _body = new QStackedWidget(_panel);
    _body->addWidget(new ModernPageLoader(u"Loading pending customer dues..."_s, 32, _body));
    _model = new QStandardItemModel(this);
    _list = new QListView(_body);
    _list->setObjectName(u"duesGroupList"_s);
    _list->setModel(_model);
    // The list is the delegate's parent because a view does not take ownership of its delegate.
    _list->setItemDelegate(new GroupCardDelegate(_list));
    _list->setFrameShape(QFrame::NoFrame);
    // The delegate colours the border of the card under the pointer, which needs move events
    // without a pressed button.
    _list->setMouseTracking(true);
    _list->viewport()->setAttribute(Qt::WA_Hover);
    _list->viewport()->setCursor(Qt::PointingHandCursor);
    // The view lies on the card or panel below it.
    _list->viewport()->setAutoFillBackground(false);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    connect(_list, &QListView::clicked, this, [this](const QModelIndex& index) { openGroup(index.row()); });
    _list->setAccessibleName(u"Customers with dues"_s);
    // Lets eventFilter() see the list's keys before the list does, which is how Enter and Space
    // open a card.
    _list->installEventFilter(this);
    _body->addWidget(_list);
    _body->addWidget(_buildEmptyState());
    root->addWidget(_body, 1);

    auto* footer = new QHBoxLayout;
    footer->addWidget(plain(u"Press Esc to close panel"_s, _panel, "muted"), 1);
    auto* refresh = new QPushButton(u"Refresh Dues"_s, _panel);
    refresh->setObjectName(u"refreshDuesButton"_s);
    refresh->setProperty("variant", u"text"_s);
    refresh->setIcon(glyphIcon(ComponentGlyph::Update, AppTheme::dynamicPrimary(), 16));
    refresh->setStyleSheet(
        u"QPushButton { color: %1; font-weight: 600; }"_s.arg(AppTheme::dynamicPrimary().name()));
    connect(refresh, &QPushButton::clicked, this, [this] { _loadDues(); });
    footer->addWidget(refresh);
    root->addLayout(footer);
}

// Also creates the count badge; the "0" stands until the first redraw replaces it.
QWidget* PendingDuesModal::_buildHeader() {
    auto* header = new QWidget(_panel);
    auto* l = new QHBoxLayout(header);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    auto* tile = new KitLabel(header);
    tile->setFixedSize(42, 42);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(glyphPixmap(ComponentGlyph::Clock, Qt::white, 22));
    tile->setStyleSheet(u"QLabel { background: %1; border-radius: 12px; }"_s.arg(kOrange.name()));
    l->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(plain(u"Pending Customer Dues"_s, header, "title"));
    _countBadge = plain(u"0"_s, header);
    _countBadge->setObjectName(u"duesCountBadge"_s);
    _countBadge->setStyleSheet(u"QLabel { background: %1; color: white; border-radius: 9px; padding: 1px 8px;"
                               u" font-size: 11px; font-weight: 700; }"_s.arg(kOrange.name()));
    titleRow->addWidget(_countBadge);
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    texts->addWidget(plain(u"Grouped by customer • Tap to view all bills"_s, header, "muted"));
    l->addLayout(texts, 1);
    auto* close = new QToolButton(header);
    close->setAccessibleName(u"Close"_s);
    close->setObjectName(u"duesCloseButton"_s);
    close->setToolTip(u"Close (Esc)"_s);
    close->setAutoRaise(true);
    close->setIcon(glyphIcon(ComponentGlyph::Close, palette().color(QPalette::PlaceholderText), 20));
    connect(close, &QToolButton::clicked, this, &PendingDuesModal::close);
    l->addWidget(close, 0, Qt::AlignTop);
    return header;
}

// The total and counts labels start empty and get their texts from _redraw(). The style names the
// card by its id, so the border is not drawn around the labels inside it.
QWidget* PendingDuesModal::_buildSummary() {
    auto* card = new QFrame(_panel);
    card->setObjectName(u"duesSummary"_s);
    card->setStyleSheet(
        u"QFrame#duesSummary { background: %1; border: 1px solid %2; border-radius: 14px; }"_s.arg(
            palette().color(QPalette::Base).name(), palette().color(QPalette::Mid).name()));
    auto* l = new QVBoxLayout(card);
    l->setContentsMargins(16, 12, 16, 12);
    l->setSpacing(6);
    auto* head = plain(u"TOTAL OUTSTANDING"_s, card, "muted");
    QFont hf = head->font();
    hf.setPixelSize(11);
    hf.setWeight(QFont::Bold);
    head->setFont(hf);
    l->addWidget(head);
    _totalLabel = plain(QString(), card);
    _totalLabel->setObjectName(u"duesTotal"_s);
    QFont tf = _totalLabel->font();
    tf.setPixelSize(28);
    tf.setWeight(QFont::Bold);
    _totalLabel->setFont(tf);
    _totalLabel->setStyleSheet(u"color: %1; border: none; background: transparent;"_s.arg(kOrange.name()));
    l->addWidget(_totalLabel);
    auto* rule = new QFrame(card);
    rule->setFixedHeight(1);
    rule->setStyleSheet(u"background: %1; border: none;"_s.arg(palette().color(QPalette::Mid).name()));
    l->addWidget(rule);
    auto* head2 = plain(u"CUSTOMERS / BILLS"_s, card, "muted");
    head2->setFont(hf);
    l->addWidget(head2);
    _countsLabel = plain(QString(), card);
    _countsLabel->setObjectName(u"duesCounts"_s);
    l->addWidget(_countsLabel);
    return card;
}

// Stretches of 1 above and 2 below place the content above the middle. Title and text are filled
// in by _redraw(), as they depend on whether a search is on.
QWidget* PendingDuesModal::_buildEmptyState() {
    auto* empty = new QWidget(_body);
    empty->setObjectName(u"duesEmptyState"_s);
    auto* l = new QVBoxLayout(empty);
    l->addStretch(1);
    auto* icon = new KitLabel(empty);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(glyphPixmap(ComponentGlyph::Check, StyleTokens::forWidget(this).success, 48));
    l->addWidget(icon);
    _emptyTitle = plain(QString(), empty, "title");
    _emptyTitle->setObjectName(u"duesEmptyTitle"_s);
    _emptyTitle->setAlignment(Qt::AlignCenter);
    l->addWidget(_emptyTitle);
    _emptyText = plain(QString(), empty, "muted");
    _emptyText->setObjectName(u"duesEmptyText"_s);
    _emptyText->setAlignment(Qt::AlignCenter);
    _emptyText->setWordWrap(true);
    l->addWidget(_emptyText);
    l->addStretch(2);
    return empty;
}

// Groups by customer id, else by name, else leaves the bill on its own, and sorts by the amount
// owed, largest first. Bills of 100 and 200 for customer 5 and a nameless bill 9 of 250 give
// "id_5" with 300, then "walkin_9" with 250.
QList<CustomerDuesGroup> PendingDuesModal::groupBillsByCustomer(const QList<Bill>& bills) {
    QList<CustomerDuesGroup> groups;
    QHash<QString, qsizetype> byKey;
    for (const Bill& bill : bills) {
        const bool named = hasName(bill);
        // The prefixes keep the three kinds of key apart, so customer 7 and a customer named "7"
        // do not mix. Names are compared trimmed and in lower case. A bill with an id and one with
        // just the same name end up in different groups.
        QString key;
        if (bill.customerId && *bill.customerId >= 1)
            key = u"id_"_s + QString::number(*bill.customerId);
        else if (named)
            key = u"name_"_s + bill.customerName->trimmed().toLower();
        else
            key = u"walkin_"_s + QString::number(bill.id);
        // The hash holds positions, not pointers, because appending to the list can move its
        // elements.
        auto it = byKey.constFind(key);
        if (it == byKey.constEnd()) {
            CustomerDuesGroup group;
            // Name and phone come from the first bill of the group; later bills add nothing but
            // themselves.
            group.customerName = named ? bill.customerName->trimmed() : u"Walk-in Customer"_s;
            // An empty phone and "0000000000" both count as no phone, so the card leaves that line
            // out.
            if (bill.customerPhone && !bill.customerPhone->isEmpty() && *bill.customerPhone != u"0000000000")
                group.phone = bill.customerPhone;
            // The size before the append is the position the new group is about to get.
            it = byKey.insert(key, groups.size());
            groups.append(group);
        }
        groups[*it].bills.append(bill);
    }
    for (CustomerDuesGroup& g : groups) {
        g.totalDue = 0;
        for (const Bill& b : std::as_const(g.bills))
            g.totalDue += b.totalAmount;
    }
    // Stable, so that groups owing the same keep the order of their first bills and do not swap
    // places between redraws.
    std::stable_sort(
        groups.begin(), groups.end(),
        [](const CustomerDuesGroup& a, const CustomerDuesGroup& b) { return a.totalDue > b.totalDue; });
    return groups;
}

// Matches name, phone or any bill number, ignoring case and blanks around the query; a blank query
// returns all groups. A hit on one bill number keeps the whole group with all its bills, so its
// total stays the customer's full debt.
QList<CustomerDuesGroup> PendingDuesModal::filterGroups(const QList<CustomerDuesGroup>& groups,
                                                        const QString& searchQuery) {
    const QString query = searchQuery.toLower().trimmed();
    if (query.isEmpty())
        return groups;
    QList<CustomerDuesGroup> out;
    for (const CustomerDuesGroup& g : groups) {
        bool hit =
            g.customerName.toLower().contains(query) || g.phone.value_or(QString()).toLower().contains(query);
        // Starts only if name and phone did not match, and stops at the first bill that does.
        for (qsizetype i = 0; !hit && i < g.bills.size(); ++i)
            hit = g.bills[i].billNumber.toLower().contains(query);
        if (hit)
            out.append(g);
    }
    return out;
}

// The panel can be closed or deleted during the fetch, so after the wait `self` is tested before
// any member is used. While loading, the old bills stay in place behind the loader; a failed fetch
// leaves them unchanged and just takes the loader away.
QCoro::Task<> PendingDuesModal::_loadDues() {
    QPointer self(this);
    DataRepository& repository = _repository;
    _isLoading = true;
    _redraw();
    try {
        QList<Bill> bills = co_await repository.fetchPendingBills();
        // The closing flag is tested as well because the panel still exists while it slides out.
        if (!self || _closing)
            co_return;
        _bills = std::move(bills);
        _isLoading = false;
        _redraw();
    } catch (...) {
        if (self && !_closing) {
            _isLoading = false;
            _redraw();
        }
    }
}

// Rebuilds all that is visible from _bills, _searchQuery and _isLoading; whoever changes one of
// these calls it afterwards. It fetches nothing.
void PendingDuesModal::_redraw() {
    const QList<CustomerDuesGroup> groups = groupBillsByCustomer(_bills);
    // openGroup() looks rows up in this list, so the model below must be filled from it in the
    // same order.
    _shown = filterGroups(groups, _searchQuery);
    _clearSearch->setVisible(!_searchQuery.isEmpty());
    _countBadge->setText(QString::number(_bills.size()));
    double total = 0;
    // Sums the groups left by the filter, so the large total follows the search.
    for (const CustomerDuesGroup& g : std::as_const(_shown))
        total += g.totalDue;
    _totalLabel->setText(MoneyFormatter(0).format(total));
    _countsLabel->setText(QString::number(_shown.size()) + u" Customers ("_s +
                          QString::number(_bills.size()) + u" Bills)"_s);

    _model->clear();
    const MoneyFormatter money(0);
    for (const CustomerDuesGroup& g : std::as_const(_shown)) {
        auto* item = new QStandardItem;
        item->setEditable(false);
        item->setData(g.customerName, NameRole);
        item->setData(g.phone.value_or(QString()), PhoneRole);
        item->setData(money.format(g.totalDue), TotalRole);
        item->setData(int(g.bills.size()), CountRole);
        // first() needs a bill to be there: a group is made only for a bill that is then added to
        // it, so none is empty.
        item->setData(g.bills.first().billNumber, LatestRole);
        // What a screen reader says of the painted card, and what Enter on it does.
        const int count = int(g.bills.size());
        // The card is painted and has no child widgets for a screen reader to find, so its content
        // is put together as one text: name, phone if there is one, amount with bill count, and
        // the action.
        QStringList said{g.customerName};
        if (g.phone && !g.phone->isEmpty())
            said << *g.phone;
        said << money.format(g.totalDue) + (count == 1 ? u" due, 1 bill"_s : u" due, %1 bills"_s.arg(count))
             << (count == 1 ? u"Settle"_s : u"Settle Bills"_s);
        item->setData(said.join(u", "_s), Qt::AccessibleTextRole);
        _model->appendRow(item);
    }
    // Loading goes first: during a refresh the loader is shown even though old groups are still in
    // the model.
    if (_isLoading) {
        _body->setCurrentIndex(0);
    } else if (!_shown.isEmpty()) {
        _body->setCurrentIndex(1);
    } else {
        // An empty list means two things: nothing matches the search, or nothing is owed. The text
        // in the search field decides which is said.
        const bool searching = !_searchQuery.isEmpty();
        _emptyTitle->setText(searching ? u"No matching pending dues"_s : u"All Clear! No Pending Dues"_s);
        _emptyText->setText(searching
                                ? u"Try searching with a different customer name or phone"_s
                                : u"All customer credit sales and pay-later orders are fully settled."_s);
        _body->setCurrentIndex(2);
    }
}

// Reached by a tap and by the keyboard, with a row of the current model. Rows outside the shown
// groups are ignored.
void PendingDuesModal::openGroup(int row) {
    if (row < 0 || row >= _shown.size())
        return;
    // A copy, since a redraw replaces _shown and would leave a reference dangling.
    const CustomerDuesGroup group = _shown.at(row);
    if (group.bills.size() == 1)
        _settleBill(group.bills.first());
    else
        _showCustomerBillsDetailDialog(group);
}

// The dialog deletes itself when closed, so callers must not keep the pointer.
void PendingDuesModal::_openDialog(QDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (_navigator) {
        _navigator->openDialog(dialog);
    } else {
        // Changing the parent without flags would reset them and turn the dialog into a plain
        // child inside the window; passing Qt::Dialog keeps it a window of its own.
        dialog->setParent(window(), dialog->windowFlags() | Qt::Dialog);
        dialog->open();
    }
}

void PendingDuesModal::_settleBill(const Bill& bill) {
    QPointer self(this);
    // Runs from the dialog, which may outlast the panel. It loads the bills again, so that a
    // settled bill can leave the list; a panel that is gone or closing does nothing.
    auto* dialog = new SettleDueDialog(bill, _repository, _pos, [self] {
        if (self && !self->_closing)
            self->_loadDues();
    });
    _openDialog(dialog);
}

// The chosen bill comes back after the bills dialog has closed itself, and then goes the same way
// as a single bill, through _settleBill().
void PendingDuesModal::_showCustomerBillsDetailDialog(const CustomerDuesGroup& group) {
    QPointer self(this);
    // Built with its window as parent: it measures its height from the window, not the screen.
    auto* dialog = new CustomerBillsDialog(group, [self](const Bill& bill) {
        if (self && !self->_closing)
            self->_settleBill(bill);
    }, window());
    _openDialog(dialog);
}

// Further calls do nothing, so Esc during the slide starts no second one. The flag is set before
// the signal, so listeners that call back find the panel closing. closed() is emitted when closing
// starts; the panel itself is deleted after the slide.
void PendingDuesModal::close() {
    if (_closing)
        return;
    _closing = true;
    emit closed();
    auto finish = [self = QPointer(this)] {
        if (self) {
            // Asked before hide(), because hiding takes the focus out of the panel. If the user
            // has already moved the focus elsewhere, it is left there.
            const bool hadKeyboard = self->isAncestorOf(QApplication::focusWidget());
            self->hide();
            self->deleteLater();
            if (hadKeyboard && self->_returnFocus && self->_returnFocus->isVisible())
                self->_returnFocus->setFocus(Qt::OtherFocusReason);
        }
    };
    // With sliding off or the panel not visible there is nothing to animate, so it finishes at
    // once.
    if (g_slideDuration.count() <= 0 || !isVisible()) {
        finish();
        return;
    }
    auto* slide = new QPropertyAnimation(_panel, "pos", this);
    slide->setDuration(int(g_slideDuration.count()));
    slide->setStartValue(_panel->pos());
    // One window width to the right is just out of sight: in a window 1200 wide the panel moves
    // from 720 to 1200.
    slide->setEndValue(QPoint(width(), 0));
    slide->setEasingCurve(QEasingCurve::InCubic);
    connect(slide, &QPropertyAnimation::finished, this, finish);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

// With slidIn false only the size changes and the position is left alone, so a resize during
// closing does not pull the panel back in.
void PendingDuesModal::_placePanel(bool slidIn) {
    const int w = panelWidthFor(width());
    _panel->resize(w, height());
    if (slidIn)
        _panel->move(width() - w, 0);
}

// Slides in on the first show only. Qt sends further show events, for instance after hiding, and
// those must not repeat the movement.
void PendingDuesModal::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_slidIn)
        return;
    _slidIn = true;
    const int w = panelWidthFor(width());
    // The size is set before the slide, as the animation changes nothing but the position.
    _panel->resize(w, height());
    if (g_slideDuration.count() <= 0) {
        _panel->move(width() - w, 0);
        return;
    }
    auto* slide = new QPropertyAnimation(_panel, "pos", this);
    slide->setDuration(int(g_slideDuration.count()));
    slide->setStartValue(QPoint(width(), 0));
    slide->setEndValue(QPoint(width() - w, 0));
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

// The panel has no layout around it, so its height and its place at the right edge are renewed
// here by hand.
void PendingDuesModal::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _placePanel(!_closing);
}

// Black at about half opacity over the whole widget; the panel is a child and is painted on top of
// it.
void PendingDuesModal::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 128));
}

// Presses that the panel's own children do not accept also arrive here, which is why the position
// is checked before closing.
void PendingDuesModal::mousePressEvent(QMouseEvent* event) {
    // A tap on the barrier, outside the panel, closes it.
    if (!_panel->geometry().contains(event->position().toPoint()))
        close();
    else
        QWidget::mousePressEvent(event);
}

bool PendingDuesModal::eventFilter(QObject* watched, QEvent* event) {
    // Enter or Space on a customer's card does what a tap on it does.
    if (watched == _list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Without a current card the key goes on to the list as usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && _list->currentIndex().isValid()) {
            openGroup(_list->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Tab and Shift+Tab go round the panel's own controls: the page behind it is not for the keyboard
// while the panel is open.
bool PendingDuesModal::focusNextPrevChild(bool next) {
    // If the focus is outside the panel, or nowhere, the search starts from the panel itself and
    // so brings the keyboard back in.
    QWidget* from = QApplication::focusWidget();
    if (!from || !isAncestorOf(from))
        from = this;
    QWidget* w = from;
    // The focus chain is a ring through the whole window, so coming back to the start means
    // nothing was found. The limit of 500 steps ends the loop if the start is never met again.
    for (int guard = 0; guard < 500; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            break;
        // Widgets of the page behind are in the same ring and are skipped, as are hidden, disabled
        // and click-only ones, and those that pass their focus on to another widget.
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // True even when nothing was found: the key counts as handled, and Qt does not carry the focus
    // out to the page behind.
    return true;
}

// Keys the focused child does not accept travel up to here, so Esc closes the panel from the
// search field as well.
void PendingDuesModal::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace veskora
