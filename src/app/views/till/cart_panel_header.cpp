// The cart panel's top: the banner of the bill being edited, the header with the cart's actions,
// and the strip of parked bills.

#include "cart_panel.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "utils/money_formatter.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/elided_label.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/till/cart_panel_look.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using namespace cart_panel;

// Builds the top of the cart panel and keeps it in step with the till. The two builders create the
// widgets once and store them in members; _arrangeHeader() and _refreshHeldStrip() then work on
// those members, so they need the widgets to exist. Clicks go to _pos first and the panel's input
// fields are brought in line afterwards. _arrangeHeader() moves two buttons between two rows when
// the measured width calls for it, and _refreshHeldStrip() throws the chips away and builds them
// anew, but only when a key made from what they show has changed.
QWidget* CartPanel::_buildEditingBanner() {
    const StyleTokens t = StyleTokens::forWidget(this);
    _editingBanner = new QFrame(this);
    _editingBanner->setObjectName(u"editingBanner"_s);
    // The background is bound to the object name because QLabel is itself a QFrame: a plain QFrame
    // rule would paint the tint a second time behind each label. rgba() scales the alpha to 0..255
    // and cuts it, so 0.14 becomes 35.
    _editingBanner->setStyleSheet(u"QFrame#editingBanner { background: %1; border-radius: 10px; }"
                                  " QFrame#editingBanner QLabel, QFrame#editingBanner QPushButton { color: %2; }"_s
                                      .arg(rgba(t.warning, 0.14), t.warningStrong.name()));
    auto* row = new QHBoxLayout(_editingBanner);
    row->setContentsMargins(10, 8, 10, 8);
    row->addWidget(iconLabel(ComponentGlyph::Assignment, t.warningStrong, 20, _editingBanner));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    _editingTitle = new KitLabel(_editingBanner);
    _editingTitle->setObjectName(u"editingTitle"_s);
    // Whatever text is put in later appears character for character; with the default automatic
    // format, a text that looks like HTML would be rendered as markup.
    _editingTitle->setTextFormat(Qt::PlainText);
    _editingTitle->setStyleSheet(u"font-weight: 700;"_s);
    texts->addWidget(_editingTitle);
    texts->addWidget(new KitLabel(u"Add or adjust items and save changes"_s, _editingBanner));
    row->addLayout(texts, 1);
    auto* exit = new QPushButton(u"Exit"_s, _editingBanner);
    exit->setObjectName(u"exitEditingButton"_s);
    exit->setProperty("variant", u"text"_s);
    exit->setCursor(Qt::PointingHandCursor);
    // The fields are emptied by hand after the cart. clear() on the discount field does not emit
    // textEdited, the signal through which the footer writes the discount to the till, so emptying
    // it sends nothing back.
    connect(exit, &QPushButton::clicked, this, [this] {
        _pos->clearCart();
        _customerNameController->clear();
        _customerPhoneController->clear();
        _discountController->clear();
    });
    row->addWidget(exit);
    return _editingBanner;
}

// Puts all four buttons into the top row, in the order Hold, Clear, Cancel Editing, Parked, and
// leaves the chip row with nothing but its stretch. That is the one-row arrangement;
// _arrangeHeader() moves Hold and Parked from there. The title, the count and the text of Parked
// are not set here.
QWidget* CartPanel::_buildHeader() {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* header = new QWidget(this);
    // The header never sets the panel's width: its title elides and its chips give way first.
    header->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _header = header;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    column->addLayout(row);
    _headerTop = row;
    // Where the panel is too narrow for the title beside them, "Hold" and "Parked" go to a row of
    // their own under it (_arrangeHeader).
    _headerChips = new QHBoxLayout;
    // The left margin of 44 is the icon's 36 plus the row's spacing of 8, so chips in this row
    // start right under the title. Change the three together.
    _headerChips->setContentsMargins(44, 0, 0, 0);
    _headerChips->setSpacing(8);
    // This stretch has to stay the last item: _arrangeHeader() inserts the chips at 0 and 1,
    // before it, which keeps them at the left.
    _headerChips->addStretch(1);
    column->addLayout(_headerChips);
    _headerIcon = new KitLabel(header);
    _headerIcon->setFixedSize(36, 36);
    _headerIcon->setAlignment(Qt::AlignCenter);
    row->addWidget(_headerIcon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    _headerTitle = new ElidedLabel(header);
    _headerTitle->setObjectName(u"cartTitle"_s);
    _headerTitle->setStyleSheet(u"font-weight: 700; font-size: 15px;"_s);
    _itemCount = new ElidedLabel(header);
    _itemCount->setObjectName(u"cartItemCount"_s);
    _itemCount->setProperty("role", u"muted"_s);
    // The titles give way first when the chips need the room ("…" ends what no longer fits); the
    // chips keep their size.
    for (QLabel* l : {_headerTitle, _itemCount}) {
        // Ignored makes the layout disregard the width of the text, so a long title cannot push
        // the buttons out; 48 px is the floor it can shrink to.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->setMinimumWidth(48);
    }
    texts->addWidget(_headerTitle);
    texts->addWidget(_itemCount);
    row->addLayout(texts, 1);

    _holdButton = new QPushButton(u"Hold"_s, header);
    _holdButton->setObjectName(u"holdButton"_s);
    _holdButton->setCursor(Qt::PointingHandCursor);
    _holdButton->setStyleSheet(u"QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 14px;"
                               " padding: 4px 8px; font-weight: 700; }"_s
                                   .arg(rgba(t.warning, 0.12), t.warningStrong.name(), rgba(t.warning, 0.5)));
    _holdButton->setIcon(glyphIcon(ComponentGlyph::Pause, t.warningStrong, 14));
    connect(_holdButton, &QPushButton::clicked, this, &CartPanel::_showHoldBillDialog);
    row->addWidget(_holdButton);

    _clearButton = new QToolButton(header);
    _clearButton->setObjectName(u"clearCartButton"_s);
    _clearButton->setToolTip(u"Clear Cart"_s);
    _clearButton->setAccessibleName(u"Clear Cart"_s);
    _clearButton->setAutoRaise(true);
    _clearButton->setIcon(glyphIcon(ComponentGlyph::Trash, t.danger, 20));
    // The till is changed first and the fields are synced after it, the same order as in Cancel
    // Editing and in a parked chip's resume.
    connect(_clearButton, &QToolButton::clicked, this, [this] {
        _pos->clearCart();
        _syncControllersFromPos();
    });
    row->addWidget(_clearButton);

    _cancelEditingButton = new QToolButton(header);
    _cancelEditingButton->setObjectName(u"cancelEditingButton"_s);
    _cancelEditingButton->setToolTip(u"Cancel Editing"_s);
    _cancelEditingButton->setAutoRaise(true);
    _cancelEditingButton->setIcon(glyphIcon(ComponentGlyph::Close, t.danger, 20));
    nameForAssistiveTech(_cancelEditingButton);
    connect(_cancelEditingButton, &QToolButton::clicked, this, [this] {
        _pos->clearCart();
        _syncControllersFromPos();
    });
    row->addWidget(_cancelEditingButton);

    _parkedButton = new QPushButton(header);
    _parkedButton->setObjectName(u"parkedButton"_s);
    _parkedButton->setCursor(Qt::PointingHandCursor);
    _parkedButton->setIcon(glyphIcon(ComponentGlyph::Layers, AppTheme::dynamicPrimary(), 16));
    connect(_parkedButton, &QPushButton::clicked, this, &CartPanel::_showHeldBills);
    row->addWidget(_parkedButton);
    return header;
}

// Adds up the width one row would take and compares it with the header's real width. Buttons count
// the same whichever row they are in now, so the result does not depend on the current arrangement
// and cannot flip back and forth at one width. Call it again whenever a text, a button's
// visibility or the width changes.
void CartPanel::_arrangeHeader() {
    // One row while the title and count fit whole beside the visible chips and buttons.
    int need = _headerIcon->width() + _headerTop->spacing() +
               qMax(_headerTitle->fontMetrics().horizontalAdvance(_headerTitle->text()),
                    _itemCount->fontMetrics().horizontalAdvance(_itemCount->text())) +
               4;
    // Clear and Cancel Editing take up room but stay in the top row. Without Hold or Parked
    // showing there is nothing to move, so the header is not split however narrow it is.
    bool anyChip = false;
    // isHidden() reports whether the button itself was hidden, so the sum is right even before the
    // panel is on screen, when isVisible() would be false for all four.
    for (QWidget* w : {static_cast<QWidget*>(_holdButton), static_cast<QWidget*>(_clearButton),
                       static_cast<QWidget*>(_cancelEditingButton), static_cast<QWidget*>(_parkedButton)})
        if (!w->isHidden()) {
            need += _headerTop->spacing() + w->sizeHint().width();
            anyChip = anyChip || w == _holdButton || w == _parkedButton;
        }
    // For example, icon 36, spacing 8, title 120 and the spare 4 make 168; Hold at 70, Clear at 28
    // and Parked at 90, each with 8 of spacing, bring it to 380. A header of 360 splits, one of
    // 380 does not.
    const bool split = anyChip && need > _header->width();
    if (split == _headerSplit)
        return;
    _headerSplit = split;
    // Each button sits in one of the two layouts, and removing it from the other does nothing, so
    // there is no need to ask where it is. removeWidget() neither hides nor deletes the button.
    _headerTop->removeWidget(_holdButton);
    _headerTop->removeWidget(_parkedButton);
    _headerChips->removeWidget(_holdButton);
    _headerChips->removeWidget(_parkedButton);
    if (split) {
        _headerChips->insertWidget(0, _holdButton);
        _headerChips->insertWidget(1, _parkedButton);
    } else {
        // Their places in the one row: "Hold" after the titles, "Parked" at the end.
        _headerTop->insertWidget(_headerTop->indexOf(_clearButton), _holdButton);
        // With both chips taken out, the row holds icon, titles, Clear and Cancel Editing, so
        // indexOf() gave 2 and Hold went in third. Hidden buttons keep their place in the layout,
        // so this works whether or not Clear is showing.
        _headerTop->addWidget(_parkedButton);
    }
}

// Rebuilds the strip of parked bills from the till's list. It can be called on every change of the
// till, because an unchanged key ends it before any widget is touched.
void CartPanel::_refreshHeldStrip() {
    const StyleTokens t = StyleTokens::forWidget(this);
    const StoreSettings settings = _settings->storeSettings();
    // The chips are cut to the strip's width (a wide strip gives them all the room they take).
    const int stripWidth = qMin(_heldStrip->isVisible() ? _heldStrip->viewport()->width() : width() - 32, 420);
    // Everything here shapes the chips: which one is active, the colours and the width they are
    // cut to. Anything new that a chip shows must go into the key as well, or the strip keeps its
    // old look. The width is capped at 420, so resizing a wider strip rebuilds nothing.
    QString key = _pos->activeHeldBillId().value_or(QString()) + u"|"_s +
                  palette().color(QPalette::Text).name() + AppTheme::dynamicPrimary().name() + u"|"_s +
                  QString::number(stripWidth) + u"|"_s;
    for (const HeldBill& bill : _pos->heldBills())
        key += bill.id + u"/"_s + bill.title + u"/"_s + MoneyFormatter::plainWholeRounded(bill.total(settings)) + u";"_s;
    if (key == _heldStripKey)
        return;
    _heldStripKey = key;
    // The last item of the layout is not a chip and stays, hence the count above 1. takeAt() hands
    // the item over, so it is deleted here; the widget goes by deleteLater(), so that a rebuild
    // reached from a chip's own click does not destroy the button while its signal is still
    // running.
    while (_heldStripLayout->count() > 1) {
        QLayoutItem* item = _heldStripLayout->takeAt(0);
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    const QColor primary = AppTheme::dynamicPrimary();
    int at = 0;
    for (const HeldBill& bill : _pos->heldBills()) {
        // The optional is tested before it is read; with no active bill, no chip is marked.
        const bool active = _pos->activeHeldBillId() && *_pos->activeHeldBillId() == bill.id;
        // Active: check mark, text and a 1.5 px border in the primary colour on a 14 % tint.
        // Others: an amber play mark and a 1 px amber border; the text in the surface's own colour.
        auto* chip = new QFrame;
        // The bill's id makes the name unique, and the style below selects by that name, so border
        // and tint stay on the frame and do not reach its children.
        chip->setObjectName(u"heldChip_"_s + bill.id);
        chip->setProperty("heldChipActive", active);
        chip->setFixedHeight(kChipHeight);
        const QColor text = active ? primary : palette().color(QPalette::Text);
        restyle(chip, u"QFrame#%1 { background: %2; border: %3px solid %4; border-radius: 15px; }"
                            " QLabel, QToolButton { border: none; background: transparent; }"_s
                                .arg(chip->objectName(), active ? rgba(primary, 0.14) : u"transparent"_s,
                                     active ? u"1.5"_s : u"1"_s, active ? primary.name() : rgba(t.warning, 0.45)));
        auto* h = new QHBoxLayout(chip);
        h->setContentsMargins(8, 0, 4, 0);
        h->setSpacing(4);
        auto* resume = new QPushButton(chip);
        resume->setObjectName(u"heldChipResume"_s);
        resume->setFlat(true);
        resume->setCursor(Qt::PointingHandCursor);
        resume->setIcon(glyphIcon(active ? ComponentGlyph::CheckCircle : ComponentGlyph::Play,
                                  active ? primary : t.warningStrong, 14));
        resume->setIconSize(QSize(14, 14));
        const QString amount = u" • "_s + MoneyFormatter::plainWholeRounded(bill.total(settings));
        resume->setToolTip(u"Resume "_s + bill.title);
        resume->setAccessibleName(bill.title + amount);
        restyle(resume, u"QPushButton { border: none; background: transparent; color: %1; font-weight: 600;"
                              " padding: 0px 2px; }"_s
                                  .arg(text.name()));
        // The handlers live as long as the chip, while the loop's reference ends with this pass,
        // so they capture a copy of the bill.
        const HeldBill copy = bill;
        connect(resume, &QPushButton::clicked, this, [this, copy] {
            _pos->resumeHeldBill(copy);
            _syncControllersFromPos();
        });
        h->addWidget(resume);
        auto* close = new QToolButton(chip);
        close->setObjectName(u"heldChipRemove"_s);
        close->setIcon(glyphIcon(ComponentGlyph::Close, t.inactive, 12));
        close->setAutoRaise(true);
        close->setToolTip(u"Remove "_s + bill.title);
        close->setAccessibleName(u"Remove "_s + bill.title);
        nameForAssistiveTech(resume);
        connect(close, &QToolButton::clicked, this, [this, copy] { _pos->removeHeldBill(copy); });
        h->addWidget(close);
        // A long label ends in "…" so that the chip, and its ×, fit the strip: at most
        // kChipTitleWidth of it, less where the strip is narrower.
        resume->ensurePolished();
        // The measure is right only after ensurePolished(): it applies the style's weight of 600,
        // and the lighter default font would give too small a width. Only the title is cut; the
        // amount is appended whole.
        const auto showTitle = [&](int room) {
            resume->setText(resume->fontMetrics().elidedText(bill.title, Qt::ElideRight, room) + amount);
        };
        showTitle(kChipTitleWidth);
        // A chip of 260 in a strip of 240 is 20 over, so the title gets 160 instead of 180. If it
        // were 170 over, the 10 left would be raised to 24, so a bit of the title still shows.
        if (const int over = chip->sizeHint().width() - stripWidth; over > 0)
            showTitle(qMax(kChipTitleWidth - over, 24));
        // The chip was built without a parent; inserting it gives it one. at counts up from 0, so
        // the chips follow the order of the till's list and stay before the trailing item.
        _heldStripLayout->insertWidget(at++, chip);
    }
}

} // namespace veskora
