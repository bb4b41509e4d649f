#pragma once

// Whether what a screen shows fits: the labels and buttons whose text is cut by their own box
// rather than ending in "…", and the table headers narrower than their text.

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace veskora::test {

// The texts of shown labels and buttons under root that their boxes cut: a one-line label wider
// than its box, a wrapped label taller than it, a button whose text and icon are wider than it.
// A text that ends in "…" was shortened on purpose and counts as fitting.
inline QStringList clippedTexts(QWidget* root) {
    QStringList out;
    const QChar ellipsis(0x2026);
    for (QLabel* l : root->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(root) || l->text().isEmpty() || l->text().endsWith(ellipsis) ||
            l->textFormat() == Qt::RichText)
            continue;
        const QRect box = l->contentsRect();
        if (l->wordWrap()) {
            if (l->heightForWidth(l->width()) > l->height() + 1)
                out << l->text();
            continue;
        }
        const QFontMetrics fm(l->font());
        int widest = 0;
        for (const QString& line : l->text().split(u'\n'))
            widest = std::max(widest, fm.horizontalAdvance(line));
        if (widest > box.width() + 1)
            out << l->text();
    }
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        QString text = b->text();
        text.remove(u'&');
        if (!b->isVisibleTo(root) || text.isEmpty() || text.endsWith(ellipsis))
            continue;
        // An icon-only tool button (a line edit's clear control) shows no text to cut.
        if (auto* tool = qobject_cast<QToolButton*>(b); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue;
        const QFontMetrics fm(b->font());
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        if (fm.horizontalAdvance(text) + icon > b->width() - 8)
            out << text;
    }
    return out;
}

// The headers of a table's shown columns that are narrower than their text with its padding.
inline QStringList cutHeaders(const QTableView* table, int padding = 24) {
    QStringList out;
    const QHeaderView* h = table->horizontalHeader();
    QFont font = h->font();
    font.setWeight(QFont::DemiBold);
    const QFontMetrics fm(font);
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c))
            continue;
        const QString text = table->model()->headerData(c, Qt::Horizontal).toString();
        if (fm.horizontalAdvance(text) + padding > h->sectionSize(c))
            out << text;
    }
    return out;
}

// The texts of a table column's cells that the column cuts: wider than it less the cell's
// padding of 12 a side, in the table's font (bold where the cell is).
inline QStringList cutCells(const QTableView* table, int column, bool bold = false) {
    QFont font = table->font();
    if (bold)
        font.setWeight(QFont::DemiBold);
    const QFontMetrics fm(font);
    const int room = table->horizontalHeader()->sectionSize(column) - 24;
    QStringList out;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const QString text = table->model()->index(row, column).data().toString();
        if (fm.horizontalAdvance(text) > room)
            out << text;
    }
    return out;
}

// Whether a page shown in a window shorter than it needs keeps the window's height and scrolls:
// its scroll area (by name) can move, and nothing above the list is squashed below its own
// height. Empty when so, else what is wrong.
inline QString shortWindowProblem(QWidget* page, int height, const QString& scrollName) {
    if (page->height() != height)
        return QStringLiteral("the page held the window at %1").arg(page->height());
    auto* scroll = page->findChild<QScrollArea*>(scrollName);
    if (!scroll)
        return QStringLiteral("no scroll area ") + scrollName;
    if (scroll->verticalScrollBar()->maximum() <= 0)
        return QStringLiteral("nothing to scroll");
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->isVisibleTo(page) && !l->text().isEmpty() && !l->wordWrap() && l->height() < l->sizeHint().height())
            return QStringLiteral("squashed: ") + l->text();
    return {};
}

} // namespace veskora::test
