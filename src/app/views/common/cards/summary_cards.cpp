/*
 * Lays out captioned figure cards in a grid and keeps their look, accessible names and input in
 * step. Each card is an Entry found by its key. Caption, value and note are written straight to
 * the labels, while a change of tone, glyph, selection or theme goes through the restyle methods.
 * The grid is filled again only when the column rule gives another count, so code that needs a new
 * layout sets _columns to 0 first. Clicks and keys reach the cards through an event filter on
 * their frames, which runs the card's action or emits cardChosen.
 */
#include "summary_cards.h"

#include "config/style_tokens.h"
#include "views/common/cards/card_parts.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/tables/record_delegates.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

SummaryCards::SummaryCards(const QString& objectName, QWidget* parent)
    : QWidget(parent), _grid(new QGridLayout(this)), _rule(&SummaryCards::defaultColumns) {
    // Has to be set before the first addCard: the frames' names are built from it, and their style
    // sheets select by those names.
    setObjectName(objectName);
    takeNoTabStop(this);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setHorizontalSpacing(12);
    _grid->setVerticalSpacing(12);
}

// With four cards this gives 4 columns at a width of 1000, 2 at 600 and 1 at 400. One card at 600
// gets min(2, 1) = 1, so no empty column takes up width.
int SummaryCards::defaultColumns(int width, int cardCount) {
    if (cardCount <= 0)
        return 1;
    if (width >= 900)
        return cardCount;
    if (width >= 480)
        return std::min(2, cardCount);
    return 1;
}

void SummaryCards::addCard(const QString& key, const QString& caption, CellTone tone) {
    auto* frame = new QFrame(this);
    frame->setObjectName(objectName() + u"_"_s + key);
    frame->setMinimumWidth(150);
    auto* box = new QVBoxLayout(frame);
    box->setContentsMargins(16, 12, 16, 12);
    box->setSpacing(4);
    auto* captionLabel = new KitLabel(caption, frame);
    captionLabel->setObjectName(frame->objectName() + u"_caption"_s);
    captionLabel->setTextFormat(Qt::PlainText);
    auto* valueLabel = new KitLabel(frame);
    valueLabel->setObjectName(frame->objectName() + u"_value"_s);
    valueLabel->setTextFormat(Qt::PlainText);
    auto* noteLabel = new KitLabel(frame);
    noteLabel->setObjectName(frame->objectName() + u"_note"_s);
    noteLabel->setTextFormat(Qt::PlainText);
    noteLabel->setWordWrap(true);
    // Hidden until setNote gives it a text, so a card without a note keeps no empty line for it.
    noteLabel->hide();
    auto* captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(0, 0, 0, 0);
    captionRow->addWidget(captionLabel, 1);
    auto* icon = new KitLabel(frame);
    icon->setAlignment(Qt::AlignCenter);
    icon->hide();
    captionRow->addWidget(icon, 0, Qt::AlignTop);
    box->addLayout(captionRow);
    box->addWidget(valueLabel);
    box->addWidget(noteLabel);
    Entry entry{key, frame, captionLabel, valueLabel, noteLabel, tone};
    entry.icon = icon;
    _nameCard(entry);
    _entries.append(entry);
    _restyleEntry(_entries.back());
    _columns = 0; // lay out again with the new card
    _relayout(width());
}

// Returns the first match, while setTone, setGlyph and setAction change every match, so keys have
// to be unique for the setters to agree. The pointer is into _entries and must not be kept across
// an addCard, which may move the entries.
const SummaryCards::Entry* SummaryCards::_find(const QString& key) const {
    for (const Entry& e : _entries)
        if (e.key == key)
            return &e;
    return nullptr;
}

void SummaryCards::setCaption(const QString& key, const QString& caption) {
    if (const Entry* e = _find(key)) {
        e->caption->setText(caption);
        // The accessible name holds caption and value together, so a change to either one builds
        // it again.
        _nameCard(*e);
    }
}

QString SummaryCards::caption(const QString& key) const {
    const Entry* e = _find(key);
    return e ? e->caption->text() : QString();
}

void SummaryCards::setValue(const QString& key, const QString& value) {
    if (const Entry* e = _find(key)) {
        e->value->setText(value);
        _nameCard(*e);
    }
}

void SummaryCards::_nameCard(const Entry& entry) {
    readAsFigure(entry.frame, entry.caption->text(), entry.value);
}

// An empty note hides the label and so takes its line out of the card. The note is not part of the
// accessible name, so the card needs no new one.
void SummaryCards::setNote(const QString& key, const QString& note) {
    if (const Entry* e = _find(key)) {
        e->note->setText(note);
        e->note->setVisible(!note.isEmpty());
    }
}

void SummaryCards::setTone(const QString& key, CellTone tone) {
    for (Entry& e : _entries)
        if (e.key == key) {
            e.tone = tone;
            _styleValue(e);
        }
}

// An empty rule brings back the default one. Zeroing _columns makes _relayout place the cards even
// if the new rule gives the same count as the old.
void SummaryCards::setColumnRule(ColumnRule rule) {
    _rule = rule ? std::move(rule) : ColumnRule(&SummaryCards::defaultColumns);
    _columns = 0;
    _relayout(width());
}

// Reaches only the cards present at the time of the call, so the cards are added first.
void SummaryCards::setChoosable(bool choosable) {
    _choosable = choosable;
    for (const Entry& e : _entries) {
        e.frame->setFocusPolicy(choosable ? Qt::StrongFocus : Qt::NoFocus);
        e.frame->setCursor(choosable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Taken off in both cases, since this is what stops the input when choosable is false.
        e.frame->removeEventFilter(this);
        if (choosable)
            e.frame->installEventFilter(this);
    }
    _restyle();
}

// The key is stored without a check against the cards: one that matches none leaves no card
// outlined. The outline shows only while the cards are choosable.
void SummaryCards::setSelectedCard(const QString& key) {
    if (_selected == key)
        return;
    _selected = key;
    _restyle();
}

void SummaryCards::setSpacing(int spacing) {
    _grid->setHorizontalSpacing(spacing);
    _grid->setVerticalSpacing(spacing);
}

void SummaryCards::setGlyph(const QString& key, ComponentGlyph glyph, const QColor& accent) {
    for (Entry& e : _entries)
        if (e.key == key) {
            e.glyph = glyph;
            e.accent = accent;
            _restyleEntry(e);
        }
}

// An empty function undoes what an action set up: focus, cursor, description and event filter. The
// card is restyled because its focus outline also depends on having an action.
void SummaryCards::setAction(const QString& key, std::function<void()> action) {
    for (Entry& e : _entries)
        if (e.key == key) {
            e.action = std::move(action);
            const bool acts = bool(e.action);
            e.frame->setFocusPolicy(acts ? Qt::StrongFocus : Qt::NoFocus);
            e.frame->setCursor(acts ? Qt::PointingHandCursor : Qt::ArrowCursor);
            e.frame->setAccessibleDescription(acts ? u"Press Enter to open"_s : QString());
            e.frame->removeEventFilter(this);
            if (acts)
                e.frame->installEventFilter(this);
            _restyleEntry(e);
        }
}

// A press is a left button release inside the card, or Space, Return or Enter going down. An
// action comes before choosing, so a card with both runs its action and sends no cardChosen. A
// press that was used stops here; other events go on to the frame.
bool SummaryCards::eventFilter(QObject* watched, QEvent* event) {
    for (const Entry& e : std::as_const(_entries)) {
        if (e.frame != watched)
            continue;
        bool pressed = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(event);
            // A release outside the card, as after dragging off it, does not count.
            pressed = m->button() == Qt::LeftButton && e.frame->rect().contains(m->position().toPoint());
        } else if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            pressed = k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter;
        }
        if (!pressed)
            continue;
        if (e.action) {
            // Copied before the call, because the action may itself call setAction or addCard and
            // so replace or move the entry that e refers to.
            const auto action = e.action;
            action();
            return true;
        }
        if (_choosable) {
            // Copied for the same reason: a slot may change the entries while the signal still
            // carries the key.
            const QString key = e.key;
            Q_EMIT cardChosen(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString SummaryCards::value(const QString& key) const {
    const Entry* e = _find(key);
    return e ? e->value->text() : QString();
}

QString SummaryCards::note(const QString& key) const {
    const Entry* e = _find(key);
    return e ? e->note->text() : QString();
}

QLabel* SummaryCards::valueLabel(const QString& key) const {
    const Entry* e = _find(key);
    return e ? e->value : nullptr;
}

QFrame* SummaryCards::card(const QString& key) const {
    const Entry* e = _find(key);
    return e ? e->frame : nullptr;
}

void SummaryCards::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The column rule sees only the width, so a change of height alone needs no new layout.
    if (event->size().width() != event->oldSize().width())
        _relayout(event->size().width());
}

// Restyling touches only the child widgets, so it does not send this widget another palette or
// style change and cannot loop.
void SummaryCards::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The application's sheet is set after its palette, and polishing a label under it may give
    // back the palette it had before: the style change comes last, so restyle on both.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        _restyle();
}

bool SummaryCards::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // A theme applied while the cards are shown: the widget's own palette change can come before
    // the application's new palette has reached it, so the application's change restyles again.
    if (event->type() == QEvent::ApplicationPaletteChange)
        _restyle();
    return handled;
}

// Re-places the cards only when the column count changes, as the screens re-lay out only on a
// change of size class.
void SummaryCards::_relayout(int width) {
    // A page's own rule may return 0 or less; the count is a divisor below, so it is kept at 1 or
    // more.
    const int columns = std::max(1, _rule(width, int(_entries.size())));
    if (columns == _columns)
        return;
    _columns = columns;
    for (const Entry& e : _entries)
        _grid->removeWidget(e.frame);
    // The stretch belongs to the grid's columns, not to the cards, and the grid does not forget
    // columns once used. Going from 4 to 2, columns 2 and 3 would go on taking width if they kept
    // their stretch.
    for (int c = 0; c < _grid->columnCount(); ++c)
        _grid->setColumnStretch(c, 0);
    // Filled row by row in the order of adding: with 2 columns, the card at index 3 goes to row 1,
    // column 1.
    for (int i = 0; i < _entries.size(); ++i)
        _grid->addWidget(_entries[i].frame, i / columns, i % columns);
    for (int c = 0; c < columns; ++c)
        _grid->setColumnStretch(c, 1);
}

void SummaryCards::_styleValue(const Entry& e) {
    const StyleTokens t = StyleTokens::forWidget(this);
    t.heading.applyTo(e.value);
    if (e.tone != CellTone::Normal) {
        QPalette pal = e.value->palette();
        // The tone is worked out from this widget's palette, not the label's, whose text colour an
        // earlier call may have changed.
        pal.setColor(QPalette::WindowText, cellToneColor(e.tone, palette()));
        e.value->setPalette(pal);
    }
}

void SummaryCards::_restyle() {
    for (const Entry& e : std::as_const(_entries))
        _restyleEntry(e);
}

void SummaryCards::_restyleEntry(const Entry& e) {
    const StyleTokens t = StyleTokens::forWidget(this);
    const bool chosen = _choosable && e.key == _selected;
    // The name selector keeps the sheet to the frame itself; without it the labels inside would
    // get the border and background too.
    QString sheet = u"#%1 { background: %2; border: %4px solid %3; border-radius: 12px; }"_s.arg(
        e.frame->objectName(), t.surface.name(), (chosen ? t.accentAlt : t.border).name(),
        QString::number(chosen ? 2 : 1));
    if (_choosable || e.action)
        sheet += u" #%1:focus { border: 2px dashed %2; }"_s.arg(e.frame->objectName(), t.primary.name());
    // A sheet set again, even the same, restyles the card and everything in it.
    if (e.frame->styleSheet() != sheet)
        e.frame->setStyleSheet(sheet);
    e.icon->setVisible(e.glyph.has_value());
    if (e.glyph) {
        constexpr int size = 16;
        e.icon->setPixmap(glyphPixmap(*e.glyph, e.accent, size));
        e.icon->setFixedSize(size + 14, size + 14);
        QColor tint = e.accent;
        tint.setAlphaF(0.12);
        const QString iconSheet = u"background: %1; border-radius: 8px;"_s.arg(tint.name(QColor::HexArgb));
        if (e.icon->styleSheet() != iconSheet)
            e.icon->setStyleSheet(iconSheet);
    }
    // The labels are styled after the frame's sheet, because setting that sheet polishes them
    // again and may undo a palette given earlier.
    t.caption.applyTo(e.caption);
    QFont bold = e.caption->font();
    bold.setWeight(QFont::Bold);
    e.caption->setFont(bold);
    t.caption.applyTo(e.note);
    _styleValue(e);
}

} // namespace veskora
