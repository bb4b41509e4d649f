/*
 * Lists the till's held bills as cards and redraws the list from the provider's state instead of
 * patching it. The constructor builds the fixed parts once; _rebuild() then refills them and the
 * cards at the start, on an edit of the search field and when the provider reports a change. The
 * card buttons call the provider directly, so a discard reaches the screen through that change
 * signal. resume() hands the bill over and then accepts the dialog. The static helpers filter
 * bills or turn one into text and touch no widget.
 */
#include "hold_bills_modal.h"

#include "config/app_style.h"
#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "models/wire_values.h"
#include "providers/pos_provider.h"
#include "utils/app_date_utils.h"
#include "utils/money_formatter.h"
#include "utils/money_rounding.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::StringLiterals;

namespace {

// Bill titles, product names and phone numbers pass through here. The format is fixed to plain
// text before the text is set, so a title such as "<b>4</b>" is shown as typed and not read as
// markup.
QLabel* plainLabel(const QString& text, QWidget* parent, const char* role = nullptr) {
    auto* l = new KitLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    if (role)
        l->setProperty("role", QString::fromLatin1(role));
    return l;
}

} // namespace

// The provider is kept as a raw pointer and used by the later handlers, so it must not be null and
// must outlive the dialog. The settings reader may be empty: _buildCard() then uses default
// settings.
HoldBillsModal::HoldBillsModal(PosProvider* pos, SettingsReader getSettings, QWidget* parent)
    : QDialog(parent), _pos(pos), _getSettings(std::move(getSettings)) {
    setObjectName(u"holdBillsModal"_s);
    setWindowTitle(u"Parked / Held Bills"_s);
    setModal(true);
    setMinimumWidth(460);
    setMaximumWidth(560);
    resize(560, 10);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(22, 20, 22, 20);
    root->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* icon = new KitLabel(this);
    icon->setPixmap(glyphPixmap(ComponentGlyph::History, AppTheme::dynamicPrimary(), 26));
    header->addWidget(icon, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    _title = plainLabel(QString(), this, "title");
    _title->setObjectName(u"heldBillsTitle"_s);
    titles->addWidget(_title);
    titles->addWidget(plainLabel(u"Resume any parked customer bill at any time"_s, this, "muted"));
    header->addLayout(titles, 1);
    _clearAll = new QPushButton(u"Clear All"_s, this);
    _clearAll->setObjectName(u"clearAllHeldButton"_s);
    _clearAll->setProperty("variant", u"text"_s);
    _clearAll->setStyleSheet(u"QPushButton { color: %1; font-weight: 600; }"_s.arg(StyleTokens::forWidget(this).danger.name()));
    // The handler leaves the cards alone; they are replaced when the provider's changed signal
    // runs _rebuild().
    connect(_clearAll, &QPushButton::clicked, this, [this] { _pos->clearAllHeldBills(); });
    header->addWidget(_clearAll, 0, Qt::AlignTop);
    auto* close = new QToolButton(this);
    close->setAccessibleName(u"Close"_s);
    close->setObjectName(u"heldBillsClose"_s);
    close->setAutoRaise(true);
    close->setIcon(glyphIcon(ComponentGlyph::Close, palette().color(QPalette::PlaceholderText), 18));
    connect(close, &QToolButton::clicked, this, [this] {
        _resumed = false;
        reject();
    });
    header->addWidget(close, 0, Qt::AlignTop);
    root->addLayout(header);

    _autoParkNotice = plainLabel(QString(), this);
    _autoParkNotice->setObjectName(u"autoParkNotice"_s);
    _autoParkNotice->setWordWrap(true);
    _autoParkNotice->setStyleSheet(
        u"QLabel { background: rgba(59,130,246,0.10); color: %1;"
        u" border: 1px solid rgba(59,130,246,0.35); border-radius: 10px; padding: 8px 12px; }"_s.arg(
            StyleTokens::forWidget(this).infoText.name()));
    root->addWidget(_autoParkNotice);

    _searchCtrl = new QLineEdit(this);
    _searchCtrl->setObjectName(u"heldBillsSearch"_s);
    _searchCtrl->setPlaceholderText(u"Search parked bills by customer, label, or item..."_s);
    _searchCtrl->setAccessibleName(u"Search parked bills"_s);
    _searchCtrl->setMinimumHeight(40);
    _searchCtrl->addAction(glyphIcon(ComponentGlyph::Search, palette().color(QPalette::PlaceholderText), 16),
                           QLineEdit::LeadingPosition);
    // textEdited reports typing but not a setText() from code, so filling the field by program
    // does not filter the list.
    connect(_searchCtrl, &QLineEdit::textEdited, this, &HoldBillsModal::_rebuild);
    root->addWidget(_searchCtrl);

    _scroll = new QScrollArea(this);
    _scroll->setObjectName(u"heldBillsScroll"_s);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _listHost = new QWidget(_scroll);
    _listLayout = new QVBoxLayout(_listHost);
    _listLayout->setContentsMargins(0, 0, 4, 0);
    _listLayout->setSpacing(10);
    _scroll->setWidget(_listHost);
    root->addWidget(_scroll);

    connect(_pos, &PosProvider::changed, this, &HoldBillsModal::_rebuild);
    // The first fill has to come last, because _rebuild() writes to the title, the clear button,
    // the notice, the search field and the list, which must exist by then.
    _rebuild();
}

// Only the bill's side is lower-cased here, so a query with a capital letter would find nothing.
// Title and phone are tried first, and item names just until the first hit: "rice" finds a bill
// titled "Table 4" that holds "Basmati Rice". Lines without a product are passed over, and an
// empty query returns the list unchanged.
QList<HeldBill> HoldBillsModal::matching(const QList<HeldBill>& bills, const QString& query) {
    if (query.isEmpty())
        return bills;
    QList<HeldBill> out;
    for (const HeldBill& b : bills) {
        bool hit = b.title.toLower().contains(query) || b.customerPhone.toLower().contains(query);
        for (size_t i = 0; !hit && i < b.items.size(); ++i)
            hit = b.items[i].product && b.items[i].product->name.toLower().contains(query);
        if (hit)
            out.append(b);
    }
    return out;
}

QString HoldBillsModal::detailLine(const HeldBill& bill) {
    QString line = QString::number(bill.totalItemCount()) + u" units • Parked at "_s +
                   AppDateUtils::format(bill.heldAt, AppDateUtils::DateForm::Time);
    if (!bill.customerPhone.isEmpty())
        line += u" • "_s + bill.customerPhone;
    return line;
}

// A bill with five lines and a 10 percent discount gives five chips: three products with their
// quantities, "+2 more" and "Disc 10%". With exactly three lines there is no "more" chip, and a
// discount of zero gives none either.
QStringList HoldBillsModal::chipTexts(const HeldBill& bill) {
    QStringList chips;
    for (size_t i = 0; i < bill.items.size() && i < 3; ++i) {
        const CartItem& line = bill.items[i];
        chips << (line.product ? line.product->name : QString()) + u" ×"_s + QString::number(line.quantity);
    }
    if (bill.items.size() > 3)
        chips << u"+"_s + QString::number(bill.items.size() - 3) + u" more"_s;
    if (bill.discountValue > 0)
        chips << (readDiscountType(bill.discountType) == DiscountType::Percentage
                      ? u"Disc "_s + QString::number(MoneyRounding::wholeRupees(bill.discountValue)) + u"%"_s
                      : u"Disc "_s + MoneyFormatter::plainWholeRounded(bill.discountValue));
    return chips;
}

// The flag is set before accept(), because accept() emits finished and a handler of it may ask
// resumed() at once.
void HoldBillsModal::resume(const HeldBill& bill) {
    _pos->resumeHeldBill(bill);
    _resumed = true;
    accept();
}

void HoldBillsModal::_rebuild() {
    const QList<HeldBill>& all = _pos->heldBills();
    _title->setText(u"Parked / Held Bills ("_s + QString::number(all.size()) + u")"_s);
    _clearAll->setVisible(!all.isEmpty());
    // The notice needs three things together: items in the cart, no bill being edited, and at
    // least one held bill that could be resumed.
    const bool autoPark = !_pos->cartItems().empty() && !_pos->editingBill() && !all.isEmpty();
    _autoParkNotice->setVisible(autoPark);
    if (autoPark)
        _autoParkNotice->setText(u"Your active cart ("_s + QString::number(_pos->totalItemCount()) +
                                 u" items) will be auto-parked when you resume another bill."_s);
    _searchCtrl->setVisible(all.size() > 3);

    // takeAt() hands over the layout item, so it is deleted here; the closing stretch has no
    // widget, hence the check. The widgets go through deleteLater() because this can run inside a
    // click on one of their own buttons: Discard changes the provider, which can signal back into
    // _rebuild(). Deleting the card at once would destroy the button whose click is still being
    // handled.
    while (QLayoutItem* item = _listLayout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    // isVisible() is false until the dialog itself is on screen, so the count is tested as well.
    // With three bills or fewer the field is hidden and its leftover text is ignored: if "tea" was
    // typed among four bills and one is discarded, the remaining three are all listed, not
    // filtered by a field nobody can see.
    const QString query =
        _searchCtrl->isVisible() || all.size() > 3 ? _searchCtrl->text().trimmed().toLower() : QString();
    const QList<HeldBill> shown = matching(all, query);
    const std::optional<QString> activeId = _pos->activeHeldBillId();
    int height = 0;
    if (shown.isEmpty()) {
        auto* empty = new QWidget(_listHost);
        empty->setObjectName(u"heldBillsEmpty"_s);
        auto* el = new QVBoxLayout(empty);
        el->setContentsMargins(0, 24, 0, 24);
        auto* icon = new KitLabel(empty);
        icon->setPixmap(glyphPixmap(ComponentGlyph::Receipt, palette().color(QPalette::PlaceholderText), 40));
        icon->setAlignment(Qt::AlignCenter);
        el->addWidget(icon);
        // An empty list has two causes, nothing on hold or nothing matching, and the text tells
        // them apart by the unfiltered list.
        auto* text = plainLabel(all.isEmpty() ? u"No bills currently on hold"_s
                                              : u"No parked bills match your search"_s,
                                empty, "muted");
        text->setObjectName(u"heldBillsEmptyText"_s);
        text->setAlignment(Qt::AlignCenter);
        el->addWidget(text);
        _listLayout->addWidget(empty);
        height = empty->sizeHint().height();
    } else {
        for (const HeldBill& bill : shown) {
            QWidget* card = _buildCard(bill, activeId && *activeId == bill.id);
            _listLayout->addWidget(card);
            // The 10 matches the list layout's spacing. The sum uses size hints, since the new
            // cards have not been laid out yet.
            height += card->sizeHint().height() + 10;
        }
    }
    _listLayout->addStretch(1);
    // The scroll area is as tall as its content up to 390 px: two cards of 120 px give 260, four
    // would give 520 and are cut to 390, with the rest reached by scrolling. adjustSize() comes
    // after it so that the dialog follows the new height.
    _scroll->setFixedHeight(std::min(390, height));
    adjustSize();
}

// Builds one card as a child of _listHost; the caller adds it to the layout, and the next
// _rebuild() disposes of it. The active flag changes only the border and the badge.
QWidget* HoldBillsModal::_buildCard(const HeldBill& bill, bool active) {
    const bool dark = AppStyle::isDark(palette());
    const QColor primary = AppTheme::dynamicPrimary();
    auto* card = new QFrame(_listHost);
    card->setObjectName(u"heldBillCard"_s);
    card->setProperty("heldBillId", bill.id);
    // The selector names the card because QLabel is itself a QFrame: a plain QFrame rule would
    // also draw the border around each label inside.
    card->setStyleSheet(
        u"QFrame#heldBillCard { border: %1px solid %2; border-radius: 14px; background: %3; }"_s.arg(
            active ? u"1.5"_s : u"1"_s, active ? primary.name() : palette().color(QPalette::Mid).name(),
            palette().color(QPalette::Base).name()));
    auto* l = new QVBoxLayout(card);
    l->setContentsMargins(14, 12, 14, 12);
    l->setSpacing(8);

    auto* top = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto* title = plainLabel(QString(), card);
    title->setObjectName(u"heldBillTitle"_s);
    QFont tf = title->font();
    tf.setWeight(QFont::Bold);
    tf.setPixelSize(14);
    title->setFont(tf);
    // The title is measured with the bold 14 px font it is drawn in; measuring with the label's
    // earlier font would cut it at the wrong place. The tooltip keeps the whole title.
    title->setText(QFontMetrics(tf).elidedText(bill.title, Qt::ElideRight, 300));
    title->setToolTip(bill.title);
    titleRow->addWidget(title);
    if (active) {
        auto* badge = plainLabel(u"ACTIVE"_s, card);
        badge->setObjectName(u"heldBillActive"_s);
        badge->setStyleSheet(u"QLabel { background: %1; color: white; border-radius: 6px; padding: 1px 6px;"
                             u" font-size: 10px; font-weight: 700; }"_s.arg(primary.name()));
        titleRow->addWidget(badge);
    }
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    auto* detail = plainLabel(detailLine(bill), card, "muted");
    detail->setObjectName(u"heldBillDetail"_s);
    texts->addWidget(detail);
    top->addLayout(texts, 1);
    // The reader is asked for each card, so a total follows the store's settings as they stand at
    // this rebuild, not those from when the bill was parked.
    const StoreSettings settings = _getSettings ? _getSettings() : StoreSettings{};
    auto* total = plainLabel(MoneyFormatter(0).format(bill.total(settings)), card);
    total->setObjectName(u"heldBillTotal"_s);
    QFont mf = total->font();
    mf.setWeight(QFont::Bold);
    mf.setPixelSize(17);
    total->setFont(mf);
    total->setStyleSheet(u"color: %1;"_s.arg(primary.name()));
    top->addWidget(total, 0, Qt::AlignTop);
    l->addLayout(top);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    for (const QString& text : chipTexts(bill)) {
        auto* chip = plainLabel(text, card);
        chip->setObjectName(u"heldBillChip"_s);
        chip->setStyleSheet(
            u"QLabel { background: %1; border-radius: 8px; padding: 2px 8px; font-size: 11px; }"_s.arg(
                dark ? u"rgba(255,255,255,0.08)"_s : u"rgba(0,0,0,0.05)"_s));
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    l->addLayout(chips);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* discard = new QPushButton(u"Discard"_s, card);
    discard->setObjectName(u"discardHeldButton"_s);
    discard->setProperty("variant", u"text"_s);
    discard->setStyleSheet(u"QPushButton { color: %1; font-weight: 600; }"_s.arg(StyleTokens::forWidget(this).danger.name()));
    // The buttons need their own copy: bill refers to an element of a list local to _rebuild(),
    // which is gone by the time of a click.
    const HeldBill copy = bill;
    connect(discard, &QPushButton::clicked, this, [this, copy] { _pos->removeHeldBill(copy); });
    auto* resumeButton = new QPushButton(u"Resume Bill"_s, card);
    resumeButton->setObjectName(u"resumeHeldButton"_s);
    resumeButton->setMinimumHeight(34);
    connect(resumeButton, &QPushButton::clicked, this, [this, copy] { resume(copy); });
    actions->addWidget(discard);
    actions->addWidget(resumeButton);
    l->addLayout(actions);
    return card;
}

} // namespace veskora
