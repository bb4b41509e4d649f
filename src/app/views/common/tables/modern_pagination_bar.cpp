/*
 * Shows which items and pages of a list are on view and reports the user's wish for another page
 * or page size. A click only calls the matching callback; the bar itself moves when setValues()
 * brings the new numbers, which go through _rebuild(). That one method brings every child into
 * line with the stored values, in a full form with numbered buttons or a compact one with a
 * position chip, chosen by width. Page buttons are reused between rebuilds, so the highlight can
 * fade from one to the next, and their frames are painted through a cache keyed by look.
 */
#include "modern_pagination_bar.h"

#include "config/app_style.h"
#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/keyboard_focus.h"
#include "views/common/look/kit_label.h"
#include "views/common/tables/cached_shape.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int squareSide = 32;
constexpr int barHeight = 60;

QColor mutedText(bool dark) {
    return StyleTokens::current(dark).mutedText;
}

QColor neutralBorder(bool dark) {
    return StyleTokens::current(dark).border;
}

// The bar's buttons are Tab stops; Enter presses them as Space does (Qt's buttons take Space only).
bool pressedByEnter(QAbstractButton* button, const QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // A disabled button still reports the key as handled, so Enter goes no further.
    if (button->isEnabled())
        button->click();
    return true;
}

// A look's frame and shadow as part of a cache key.
QString chipKey(const ChipLook& look) {
    // The text colour and weight are left out because the number is drawn over the cached frame,
    // not into it. Anything new that changes the frame must join the key, or an old frame would be
    // shown.
    return u"pageChip:%1:%2:%3:%4:%5:%6"_s.arg(shapeKeyOf(look.fill), shapeKeyOf(look.border), shapeKeyOf(look.shadow))
        .arg(look.borderWidth)
        .arg(look.shadowOffsetY)
        .arg(look.shadowBlur);
}

QColor focusColour(const QWidget* widget) {
    return StyleTokens::current(AppStyle::isDark(widget->palette())).primary;
}

// One page number: neutral with a border, or filled with the primary colour when current.
class PageNumberButton : public QAbstractButton {
public:
    PageNumberButton(int page, QWidget* parent)
        : QAbstractButton(parent), _look(this, ModernPaginationBar::highlightMs) {
        setText(QString::number(page));
        setObjectName(u"paginationPage%1"_s.arg(page));
        // Square up to three digits; a longer number (page 10000 of a large shop) widens it.
        QFont bold = font();
        bold.setPointSizeF(10.5);
        bold.setWeight(QFont::ExtraBold);
        // Measured in the heaviest weight the button uses, so that becoming current does not
        // change its width. Digits 16 wide or less give the plain 32; digits 20 wide give 36.
        _chipWidth = std::max(squareSide, QFontMetrics(bold).horizontalAdvance(text()) + 16);
        setFixedSize(_chipWidth + 6, squareSide + 8); // room for the shadow
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(u"Page %1"_s.arg(page));
    }

    // The look on screen must be noted before the target changes, since paintEvent caches the
    // frames at both ends of a fade. A button that is not visible takes its new look at once.
    void setHighlighted(bool highlighted, bool animate) {
        _highlighted = highlighted;
        setAccessibleDescription(highlighted ? u"Current page"_s : QString());
        _fadeFrom = _look.current();
        _look.setTarget(lookFor(), animate && isVisible());
    }
    bool highlighted() const { return _highlighted; }

protected:
    void paintEvent(QPaintEvent*) override {
        // lookFor() reads the palette and the primary colour afresh, so a colour change that sent
        // no event here is still picked up at the next paint. A running fade is left alone.
        if (!_look.isRunning() && !(lookFor() == _look.target()))
            _look.setTarget(lookFor(), false);
        QPainter p(this);
        const ChipLook& look = _look.current();
        // The widget is 40 high and the chip 32, so the chip starts at 4 - 1 = 3 and leaves 5
        // below, where the shadow falls. With 3 free on each side as well, the focus ring just
        // fits.
        const QRectF box((width() - _chipWidth) / 2.0, (height() - squareSide) / 2.0 - 1, _chipWidth,
                         squareSide);
        // The frame and its shadow are kept for the looks a fade goes from and to; the looks
        // between, each shown once, are drawn.
        if (_look.isRunning() && !(look == _look.target()) && !(look == _fadeFrom))
            paintChipFrame(p, box, 8, look);
        else
            paintCachedShape(p, rect(), chipKey(look), [&](QPainter& q, const QRectF&) { paintChipFrame(q, box, 8, look); });
        QFont f = font();
        f.setPointSizeF(10.5);
        f.setWeight(QFont::Weight(look.weight));
        p.setFont(f);
        p.setPen(look.text);
        p.drawText(box, Qt::AlignCenter, text());
        // Outside the chip, so that it shows on the filled current page too.
        if (showsKeyboardFocus(this))
            paintFocusRing(p, box.adjusted(-3, -3, 3, 3), 11, focusColour(this));
    }
    void changeEvent(QEvent* e) override {
        // A new palette is taken over without a fade.
        if (e->type() == QEvent::PaletteChange)
            _look.setTarget(lookFor(), false);
        QAbstractButton::changeEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!pressedByEnter(this, e))
            QAbstractButton::keyPressEvent(e);
    }

private:
    // Works the look out from the flag and the theme alone, never from the look on screen, so it
    // can serve both as the target and as the test for an outdated one. A page that is not current
    // leaves the shadow at ChipLook's defaults.
    ChipLook lookFor() const {
        const bool dark = AppStyle::isDark(palette());
        ChipLook look;
        if (_highlighted) {
            const QColor a = AppTheme::dynamicPrimary();
            look.fill = look.border = a;
            look.text = Qt::white;
            look.weight = QFont::ExtraBold;
            look.shadow = withOpacity(a, 0.30);
            look.shadowOffsetY = 2;
            look.shadowBlur = 6;
        } else {
            look.fill = palette().color(QPalette::Base);
            look.border = neutralBorder(dark);
            look.text = palette().color(QPalette::Text);
            look.weight = QFont::DemiBold;
        }
        return look;
    }

    bool _highlighted = false;
    int _chipWidth = squareSide;
    ChipLookAnimator _look;
    ChipLook _fadeFrom;
};

// Previous or next: a bordered square with a chevron, paler while disabled.
class PageStepButton : public QAbstractButton {
public:
    PageStepButton(ComponentGlyph glyph, QWidget* parent) : QAbstractButton(parent), _glyph(glyph) {
        setFixedSize(squareSide, squareSide);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool dark = AppStyle::isDark(palette());
        const QColor border = neutralBorder(dark);
        const QColor fill = underMouse() && isEnabled() ? withOpacity(AppTheme::dynamicPrimary(), 0.08)
                                                        : palette().color(QPalette::Base);
        const QColor icon =
            isEnabled() ? palette().color(QPalette::Text) : withOpacity(mutedText(dark), 0.45);
        // Every value that the painting below takes from outside is in the key: glyph, border,
        // fill and icon colour. Hover and the disabled state need no entry of their own, as they
        // show in the fill and the icon colour. The focus ring is drawn afterwards and stays out
        // of the cache.
        const QString key = u"pageStep:%1:%2:%3:%4"_s.arg(int(_glyph))
                                .arg(shapeKeyOf(border), shapeKeyOf(fill), shapeKeyOf(icon));
        paintCachedShape(p, rect(), key, [&](QPainter& q, const QRectF& area) {
            q.setRenderHint(QPainter::Antialiasing);
            q.setPen(QPen(border, 1));
            q.setBrush(fill);
            q.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
            paintGlyph(q, _glyph, area.adjusted(7, 7, -7, -7), icon);
        });
        if (showsKeyboardFocus(this))
            paintFocusRing(p, QRectF(rect()), 8, focusColour(this));
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!pressedByEnter(this, e))
            QAbstractButton::keyPressEvent(e);
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::EnabledChange)
            setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QAbstractButton::changeEvent(e);
    }
    // The fill depends on underMouse(), so entering and leaving must each ask for a repaint.
    void enterEvent(QEnterEvent* e) override {
        update();
        QAbstractButton::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override {
        update();
        QAbstractButton::leaveEvent(e);
    }

private:
    ComponentGlyph _glyph;
};

} // namespace

// Either callback may be empty, as each is tested before it is called. The children are created
// once here, in their order from left to right, and afterwards only shown, hidden or given new
// values; the page buttons alone come and go.
ModernPaginationBar::ModernPaginationBar(int currentPage, int totalPages, int totalItems, int pageSize,
                                         std::function<void(int)> onPageChanged,
                                         std::function<void(int)> onPageSizeChanged,
                                         QList<int> pageSizeOptions, QString itemLabel, QWidget* parent)
    : QWidget(parent), _currentPage(currentPage), _totalPages(totalPages), _totalItems(totalItems),
      _pageSize(pageSize), _onPageChanged(std::move(onPageChanged)),
      _onPageSizeChanged(std::move(onPageSizeChanged)), _pageSizeOptions(std::move(pageSizeOptions)),
      _itemLabel(std::move(itemLabel)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    trackKeyboardFocus();
    auto* row = new QHBoxLayout(this);
    // The bar must be able to get narrower than its full form, or it could never turn compact.
    row->setSizeConstraint(QLayout::SetNoConstraint);
    row->setContentsMargins(sideMargin, 10, sideMargin, 10);
    row->setSpacing(12);

    _rangeLabel = new KitLabel(this);
    _rangeLabel->setObjectName(u"paginationRange"_s);
    _rangeLabel->setTextFormat(Qt::PlainText);
    _rangeLabel->setProperty("role", u"muted"_s);
    row->addWidget(_rangeLabel);

    _pageSizeBox = new QComboBox(this);
    _pageSizeBox->setObjectName(u"paginationPageSize"_s);
    _pageSizeBox->setCursor(Qt::PointingHandCursor);
    for (int option : std::as_const(_pageSizeOptions))
        _pageSizeBox->addItem(u"%1 / page"_s.arg(option), option);
    // activated comes only from a choice by the user, so the setCurrentIndex() call in _rebuild()
    // does not report a page size back to the owner.
    connect(_pageSizeBox, &QComboBox::activated, this, [this](int index) {
        const QVariant value = _pageSizeBox->itemData(index);
        if (value.isValid() && _onPageSizeChanged)
            _onPageSizeChanged(value.toInt());
    });
    row->addWidget(_pageSizeBox);
    row->addStretch(1);

    _previous = new PageStepButton(ComponentGlyph::ChevronLeft, this);
    _previous->setObjectName(u"paginationPrevious"_s);
    _previous->setAccessibleName(u"Previous page"_s);
    // No range check is needed here because _rebuild() disables this button on the first page, and
    // Next on the last.
    connect(_previous, &QAbstractButton::clicked, this, [this] {
        if (_onPageChanged)
            _onPageChanged(_currentPage - 1);
    });
    row->addWidget(_previous);

    _numbers = new QWidget(this);
    _numbersLayout = new QHBoxLayout(_numbers);
    _numbersLayout->setContentsMargins(0, 0, 0, 0);
    _numbersLayout->setSpacing(0);
    row->addWidget(_numbers);

    _positionChip = new KitLabel(this);
    _positionChip->setObjectName(u"paginationPosition"_s);
    _positionChip->setTextFormat(Qt::PlainText);
    row->addWidget(_positionChip);

    _next = new PageStepButton(ComponentGlyph::ChevronRight, this);
    _next->setObjectName(u"paginationNext"_s);
    _next->setAccessibleName(u"Next page"_s);
    connect(_next, &QAbstractButton::clicked, this, [this] {
        if (_onPageChanged)
            _onPageChanged(_currentPage + 1);
    });
    row->addWidget(_next);

    // Has to be known before _rebuild(), which picks the form by it. resizeEvent applies the same
    // formula once the bar gets its real width.
    _compact = width() - 2 * sideMargin < compactBelow;
    _rebuild();
}

// Pages count from 1 and the numbers are taken as given. A page click shows in the bar only after
// this call.
void ModernPaginationBar::setValues(int currentPage, int totalPages, int totalItems, int pageSize) {
    _currentPage = currentPage;
    _totalPages = totalPages;
    _totalItems = totalItems;
    _pageSize = pageSize;
    _rebuild();
}

void ModernPaginationBar::setItemLabel(const QString& itemLabel) {
    if (_itemLabel == itemLabel)
        return;
    _itemLabel = itemLabel;
    _rebuild();
}

QString ModernPaginationBar::rangeText() const {
    // This also catches a negative size: 40 items read "Showing 1-40 of 40".
    if (_pageSize <= 0) // everything on one page; the slice formula would read "1-0"
        return u"Showing 1-%1 of %1 %2"_s.arg(_totalItems).arg(_itemLabel);
    // Page 3 with 25 a page and 60 items starts at 2 * 25 + 1 = 51 and ends at 60, the smaller of
    // 60 and 75. The 64-bit product cannot overflow as an int one could.
    const qint64 first = qint64(_currentPage - 1) * _pageSize + 1;
    const qint64 last = std::min<qint64>(_totalItems, qint64(_currentPage) * _pageSize);
    // The label is filled in last, so a percent sign followed by a digit inside it is not taken
    // for a placeholder.
    return u"Showing %1-%2 of %3 %4"_s.arg(first).arg(last).arg(_totalItems).arg(_itemLabel);
}

// Lists the entries to show for page c of n, with nullopt for a gap. Of 20 pages, page 2 gives 1 2
// 3 4 gap 20, page 10 gives 1 gap 9 10 11 gap 20, and page 19 gives 1 gap 17 18 19 20. The longest
// such list has seven entries, which is why up to seven pages are listed whole. A c beyond either
// end is treated like the nearest end, and n below 1 gives an empty list.
QList<std::optional<int>> ModernPaginationBar::pageNumberWindow(int c, int n) {
    QList<std::optional<int>> out;
    if (n <= 7) {
        for (int page = 1; page <= n; ++page)
            out.append(page);
        return out;
    }
    int start = 0;
    int end = 0;
    if (c <= 3) {
        start = 2;
        end = 4;
    } else if (c < n - 2) {
        start = c - 1;
        end = c + 1;
    } else {
        start = n - 3;
        end = n - 1;
    }
    out.append(1);
    // A gap may stand for a single page: on page 4 of 20 the run starts at 3 and only page 2 is
    // left out.
    if (start > 2)
        out.append(std::nullopt);
    for (int page = start; page <= end; ++page) {
        if (page > 1 && page < n)
            out.append(page);
    }
    if (end < n - 1)
        out.append(std::nullopt);
    out.append(n);
    return out;
}

// Can be called at any time after construction, as it derives everything from the stored values.
// Without items the bar shrinks to height 0 and hides its children, and a later call with items
// brings them back.
void ModernPaginationBar::_rebuild() {
    const bool empty = _totalItems == 0;
    setFixedHeight(empty ? 0 : barHeight);
    for (QWidget* child :
         {static_cast<QWidget*>(_rangeLabel), static_cast<QWidget*>(_previous), static_cast<QWidget*>(_next)})
        child->setVisible(!empty);
    if (empty) {
        _pageSizeBox->hide();
        _numbers->hide();
        _positionChip->hide();
        update();
        return;
    }

    _rangeLabel->setText(rangeText());
    _pageSizeBox->setVisible(!_compact);
    int index = _pageSizeOptions.indexOf(_pageSize);
    // A page size that is not among the options shows the entry for 10; if there is none either,
    // the index is -1 and the box shows no choice.
    if (index < 0)
        index = _pageSizeOptions.indexOf(10);
    _pageSizeBox->setCurrentIndex(index);

    // A step button that turns disabled under the keyboard (Next on the last page) hands the
    // focus to the page shown rather than to whatever follows the bar.
    const bool stepFocused = _previous->hasFocus() || _next->hasFocus();
    _previous->setEnabled(_currentPage > 1);
    _next->setEnabled(_currentPage < _totalPages);

    // A single page needs neither numbers nor chip; the range and the disabled steps remain.
    const bool several = _totalPages > 1;
    _positionChip->setVisible(several && _compact);
    if (_compact) {
        _positionChip->setText(u"%1 / %2"_s.arg(_currentPage).arg(_totalPages));
        _styleChip();
    }
    _numbers->setVisible(several && !_compact);
    if (several && !_compact)
        _buildPageNumbers();
    if (stepFocused && !_previous->hasFocus() && !_next->hasFocus()) {
        QWidget* current = _pageButtons.value(_currentPage).data();
        // In the compact form the page buttons are hidden or were never made, so the step that
        // still works takes the focus: Previous, after Next has reached the last page.
        // isVisibleTo() asks about the bar's own children only, so it also answers rightly before
        // the bar is shown.
        if (!current || !current->isVisibleTo(this))
            current = _previous->isEnabled() ? _previous : _next;
        if (current->isEnabled())
            current->setFocus(Qt::TabFocusReason);
    }
    update();
}

void ModernPaginationBar::_styleChip() {
    const QString sheet =
        u"QLabel { font-weight: 700; padding: 6px 12px; border-radius: 8px; border: 1px solid %1; }"_s.arg(
            neutralBorder(AppStyle::isDark(palette())).name());
    // Setting a style sheet makes Qt polish the label again, so an unchanged one is not set.
    if (_positionChip->styleSheet() != sheet)
        _positionChip->setStyleSheet(sheet);
}

// The chip's border colour is written into its style sheet as text and would not follow a new
// palette by itself.
void ModernPaginationBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        _styleChip();
        update();
    }
}

// Emptying the layout deletes only its items; the widgets remain children of _numbers and are
// added again in window order. Going from page 10 to 11 of 20 turns the run 9 10 11 into 10 11 12:
// button 9 is dropped, 12 is made, and 10 and 11 stay and fade.
void ModernPaginationBar::_buildPageNumbers() {
    // Page buttons are kept by number, and the two ellipses for good: made anew, each would be
    // polished and laid out again at every page step.
    while (QLayoutItem* item = _numbersLayout->takeAt(0))
        delete item;
    int dotsUsed = 0;
    QMap<int, QPointer<QAbstractButton>> kept;
    for (const std::optional<int>& entry : pageNumberWindow(_currentPage, _totalPages)) {
        if (!entry) {
            if (dotsUsed == _dots.size()) {
                auto* dots = new KitLabel(u"..."_s, _numbers);
                dots->setTextFormat(Qt::PlainText);
                dots->setAlignment(Qt::AlignCenter);
                dots->setFixedWidth(squareSide);
                dots->setProperty("role", u"muted"_s);
                _dots << dots;
            }
            QLabel* dots = _dots.at(dotsUsed++);
            dots->show();
            _numbersLayout->addWidget(dots);
            continue;
        }
        const int page = *entry;
        // The cast holds because this method alone fills _pageButtons, with nothing but
        // PageNumberButtons. A page without a button gives null.
        auto* button = static_cast<PageNumberButton*>(_pageButtons.value(page).data());
        const bool isNew = !button;
        if (isNew) {
            button = new PageNumberButton(page, _numbers);
            connect(button, &QAbstractButton::clicked, this, [this, page] {
                if (_onPageChanged)
                    _onPageChanged(page);
            });
        }
        // A new button appears in its final look; only one that was already there fades.
        button->setHighlighted(page == _currentPage, !isNew);
        button->show();
        _numbersLayout->addWidget(button);
        kept.insert(page, button);
    }
    // A click can lead here through the callback and setValues() while the clicked button is still
    // sending its signal, so buttons are dropped with deleteLater() rather than deleted on the
    // spot.
    for (auto it = _pageButtons.cbegin(); it != _pageButtons.cend(); ++it) {
        if (it.value() && !kept.contains(it.key()))
            it.value()->deleteLater();
    }
    // Near either end just one gap is shown, and with up to seven pages none, so spare ellipses
    // are hidden for later use.
    for (int i = dotsUsed; i < _dots.size(); ++i)
        _dots.at(i)->hide();
    _pageButtons = kept;
    // New page buttons join the end of the window's Tab order: put them between the two steps.
    QWidget* before = _previous;
    // QMap runs through its keys in rising order, so Tab visits the pages by number, whichever
    // button was made first.
    for (const QPointer<QAbstractButton>& b : std::as_const(kept)) {
        QWidget::setTabOrder(before, b.data());
        before = b.data();
    }
    QWidget::setTabOrder(before, _next);
}

void ModernPaginationBar::paintEvent(QPaintEvent*) {
    if (_totalItems == 0)
        return;
    QPainter p(this);
    p.setPen(QPen(neutralBorder(AppStyle::isDark(palette())), 1));
    // At 0.5 the line, 1 wide, covers exactly the top row of pixels instead of blurring over two.
    p.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
}

void ModernPaginationBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only crossing the threshold rebuilds the bar, not each step of a window drag. A resize
    // caused by the rebuild itself finds the form unchanged and stops there.
    const bool compact = event->size().width() - 2 * sideMargin < compactBelow;
    if (compact != _compact) {
        _compact = compact;
        _rebuild();
    }
}

} // namespace veskora
