/*
 * Lays small cards of caption, value and note in a grid and addresses them by key. Each addCard
 * appends an entry holding the card's widgets and its tone; the calls that take a key look that
 * entry up, and an unknown key changes nothing or reads as empty or null. Width changes go through
 * _relayout, which asks the column rule for a count, while palette and choice changes go through
 * _restyle. setChoosable acts on the cards present when it is called, so the cards are added
 * before it.
 */
#include "summary_cards.h"

#include "config/style_tokens.h"
#include "views/common/kit_accessibility.h"
#include "views/common/record_delegates.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

SummaryCards::SummaryCards(const QString& objectName, QWidget* parent)
    : QWidget(parent), _grid(new QGridLayout(this)), _rule(&SummaryCards::defaultColumns) {
    // Set before any card exists, because addCard builds each card's object name from it.
    setObjectName(objectName);
    takeNoTabStop(this);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setHorizontalSpacing(12);
    _grid->setVerticalSpacing(12);
}

// From 900 px all cards share one row, from 480 px at most two do, and below that they stack.
// Three cards at 600 px give 2 columns, so rows of two and one. The result is at least 1 even
// without cards.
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
    // The name doubles as the style sheet selector in _restyle, so a key has to be usable in a
    // "#name" selector and differ from card to card.
    frame->setObjectName(objectName() + u"_"_s + key);
    frame->setMinimumWidth(150);
    auto* box = new QVBoxLayout(frame);
    box->setContentsMargins(16, 12, 16, 12);
    box->setSpacing(4);
    auto* captionLabel = new QLabel(caption, frame);
    captionLabel->setTextFormat(Qt::PlainText);
    auto* valueLabel = new QLabel(frame);
    valueLabel->setObjectName(frame->objectName() + u"_value"_s);
    valueLabel->setTextFormat(Qt::PlainText);
    valueLabel->setAccessibleName(caption);
    auto* noteLabel = new QLabel(frame);
    noteLabel->setTextFormat(Qt::PlainText);
    noteLabel->setWordWrap(true);
    noteLabel->hide();
    box->addWidget(captionLabel);
    box->addWidget(valueLabel);
    box->addWidget(noteLabel);
    // The entry has to be in the list before _restyle and _relayout run, as both work only from
    // _entries.
    _entries.append({key, frame, captionLabel, valueLabel, noteLabel, tone});
    _restyle();
    _columns = 0; // lay out again with the new card
    _relayout(width());
}

// Gives the first card with the key. The pointer points into _entries, so it must not be kept
// across an addCard, which can move the entries.
const SummaryCards::Entry* SummaryCards::_find(const QString& key) const {
    for (const Entry& e : _entries)
        if (e.key == key)
            return &e;
    return nullptr;
}

void SummaryCards::setValue(const QString& key, const QString& value) {
    if (const Entry* e = _find(key))
        e->value->setText(value);
}

// An empty note hides its label, so the card gives it no room, and clears the accessible name
// along with it.
void SummaryCards::setNote(const QString& key, const QString& note) {
    if (const Entry* e = _find(key)) {
        e->note->setText(note);
        e->note->setVisible(!note.isEmpty());
        e->note->setAccessibleName(note.isEmpty() ? QString() : e->caption->text());
    }
}

void SummaryCards::setTone(const QString& key, CellTone tone) {
    for (Entry& e : _entries)
        if (e.key == key) {
            e.tone = tone;
            _styleValue(e);
        }
}

// An empty rule brings the default back. Clearing _columns forces a new layout even when the new
// rule gives the same count as the old one.
void SummaryCards::setColumnRule(ColumnRule rule) {
    _rule = rule ? std::move(rule) : ColumnRule(&SummaryCards::defaultColumns);
    _columns = 0;
    _relayout(width());
}

void SummaryCards::setChoosable(bool choosable) {
    _choosable = choosable;
    for (const Entry& e : _entries) {
        e.frame->setFocusPolicy(choosable ? Qt::StrongFocus : Qt::NoFocus);
        e.frame->setCursor(choosable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Removed in both cases, so switching choosing off also stops the page of cards from
        // seeing the frames' events.
        e.frame->removeEventFilter(this);
        if (choosable)
            e.frame->installEventFilter(this);
    }
    _restyle();
}

// The key is kept even when no card has it or the cards are not choosable; _restyle marks a card
// only when both hold.
void SummaryCards::setSelectedCard(const QString& key) {
    if (_selected == key)
        return;
    _selected = key;
    _restyle();
}

bool SummaryCards::eventFilter(QObject* watched, QEvent* event) {
    if (_choosable) {
        for (const Entry& e : std::as_const(_entries)) {
            if (watched != e.frame)
                continue;
            bool chosen = false;
            if (event->type() == QEvent::MouseButtonRelease)
                chosen = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            else if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                chosen = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
            }
            if (chosen) {
                // A copy, because a slot that adds cards would leave e referring to an entry that
                // has moved. Returning right after the signal also keeps the loop from going on
                // over a changed list.
                const QString key = e.key;
                Q_EMIT cardChosen(key);
                return true;
            }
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
    // Column counts depend on the width alone, so a change of height is ignored.
    if (event->size().width() != event->oldSize().width())
        _relayout(event->size().width());
}

void SummaryCards::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        _restyle();
}

// Re-places the cards only when the column count changes, as the screens re-lay out only on a
// change of size class.
void SummaryCards::_relayout(int width) {
    // Held at 1 or more: a rule giving 0 would divide by zero below, and 0 in _columns is kept to
    // mean "not laid out yet".
    const int columns = std::max(1, _rule(width, int(_entries.size())));
    if (columns == _columns)
        return;
    _columns = columns;
    for (const Entry& e : _entries)
        _grid->removeWidget(e.frame);
    // A QGridLayout never drops columns it once had. Going from 4 to 2, columns 2 and 3 would keep
    // their stretch and take half the width while empty.
    for (int c = 0; c < _grid->columnCount(); ++c)
        _grid->setColumnStretch(c, 0);
    // Filled row by row: with 2 columns the card at index 3 goes to row 1, column 1.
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
        // Set after the heading style, so that the tone's colour is the one that stays. It is
        // derived from this widget's palette and so is worked out again on a palette change.
        pal.setColor(QPalette::WindowText, cellToneColor(e.tone, palette()));
        e.value->setPalette(pal);
    }
}

void SummaryCards::_restyle() {
    const StyleTokens t = StyleTokens::forWidget(this);
    for (const Entry& e : _entries) {
        const bool chosen = _choosable && e.key == _selected;
        // The "#name" selector keeps the background and border off the labels inside the frame.
        // All values go in with one arg call, which fills %1 in both rules and leaves any percent
        // sign in a value alone.
        e.frame->setStyleSheet(u"#%1 { background: %2; border: %4px solid %3; border-radius: 12px; }"
                               u" #%1:focus { border: 2px dashed %5; }"_s.arg(
                                   e.frame->objectName(), t.surface.name(),
                                   (chosen ? t.accentAlt : t.border).name(), QString::number(chosen ? 2 : 1),
                                   t.primary.name()));
        e.frame->setAccessibleName(_choosable ? e.caption->text() : QString());
        t.caption.applyTo(e.caption);
        // Read back after the caption style is applied, so only the weight differs from it.
        QFont bold = e.caption->font();
        bold.setWeight(QFont::Bold);
        e.caption->setFont(bold);
        t.caption.applyTo(e.note);
        _styleValue(e);
    }
}

} // namespace veskora
