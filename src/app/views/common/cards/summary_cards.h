#pragma once

#include "app_export.h"
#include "services/record_columns.h"
#include "views/common/look/component_glyph.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QFrame;
class QGridLayout;
class QLabel;

namespace veskora {

// The row of figure cards under a back-office page's header ("TOTAL ORDERS", "TODAY'S REVENUE"):
// each card has a caption, a value and an optional line under it. Cards are laid out in a grid
// whose column count follows the row's own width, so a page only says which cards it has and
// what they read. Values are plain text; a card is read as its caption and value.
class VESKORA_APP_EXPORT SummaryCards : public QWidget {
    Q_OBJECT
public:
    // Columns for a given width and number of cards. The default puts every card in one row
    // from 900 wide, two per row from 480, and one per row below that.
    using ColumnRule = std::function<int(int width, int cardCount)>;

    explicit SummaryCards(const QString& objectName, QWidget* parent = nullptr);

    void addCard(const QString& key, const QString& caption, CellTone tone = CellTone::Normal);
    // A new caption (a compact one on a narrow width); the value's screen-reader name follows.
    void setCaption(const QString& key, const QString& caption);
    void setValue(const QString& key, const QString& value);
    void setNote(const QString& key, const QString& note);
    void setTone(const QString& key, CellTone tone);
    void setColumnRule(ColumnRule rule);
    // Cards that double as filters: a click, Space or Enter on one sends cardChosen, and the
    // selected card is outlined in the second accent.
    void setChoosable(bool choosable);
    void setSelectedCard(const QString& key);
    QString selectedCard() const { return _selected; }
    // The gap between cards, across and between rows (12 unless set).
    void setSpacing(int spacing);
    // An icon in the accent colour on a faint square of it, at the right of the caption.
    void setGlyph(const QString& key, ComponentGlyph glyph, const QColor& accent);
    // Makes the card a control: a Tab stop named by its caption that a click, Space or Enter
    // presses. Cards without an action do not react.
    void setAction(const QString& key, std::function<void()> action);

    QString caption(const QString& key) const;
    QString value(const QString& key) const;
    QString note(const QString& key) const;
    QLabel* valueLabel(const QString& key) const;
    QFrame* card(const QString& key) const;
    int columnCount() const { return _columns; }

    static int defaultColumns(int width, int cardCount);

Q_SIGNALS:
    void cardChosen(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Entry {
        QString key;
        QFrame* frame;
        QLabel* caption;
        QLabel* value;
        QLabel* note;
        CellTone tone;
        QLabel* icon = nullptr;
        std::optional<ComponentGlyph> glyph;
        QColor accent;
        std::function<void()> action;
    };
    void _relayout(int width);
    void _restyle();
    // One card's look; a change to one card restyles that card alone.
    void _restyleEntry(const Entry& entry);
    void _styleValue(const Entry& entry);
    const Entry* _find(const QString& key) const;
    static void _nameCard(const Entry& entry);

    QGridLayout* _grid;
    QList<Entry> _entries;
    ColumnRule _rule;
    int _columns = 0;
    bool _choosable = false;
    QString _selected;
};

} // namespace veskora
