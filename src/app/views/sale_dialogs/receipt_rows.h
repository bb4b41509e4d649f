#pragma once

#include "app_export.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace veskora {

// Rows of the on-screen receipt painted by one widget: texts in columns, spaces and dashed rules,
// laid out for the widget's width. A receipt has dozens of texts, and a label for each costs the
// dialog's first frame far more in styling and layout than painting them all. A screen reader
// hears the rows as one text, a line for each row in the printed order (its accessible name).
class VESKORA_APP_EXPORT ReceiptRows : public QWidget {
    Q_OBJECT
public:
    // A text and how it is drawn. Wrapped texts break at word ends; `lines` above 0 keeps a
    // wrapped text to that many lines (more are cut), 0 gives it as many as it needs.
    struct Text {
        QString text;
        QFont font;
        QColor color;
        bool wrap = false;
        int lines = 0;
    };
    // A column of a row: its texts one under the other, `gap` apart. A column with a stretch
    // shares the width left by the others in proportion; one without takes its widest text's.
    struct Cell {
        QList<Text> texts;
        int stretch = 0;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        int gap = 0;
    };

    explicit ReceiptRows(QWidget* parent = nullptr);

    void addSpace(int height);
    void addRule(QColor color);
    // A row of columns, `spacing` apart, with `padding` above and below; `reading` is what a
    // screen reader hears of it (the texts joined by spaces when empty).
    void addRow(QList<Cell> cells, int spacing = 4, int padding = 0, QString reading = {});
    // One text across the whole width.
    void addLine(Text text, Qt::Alignment align);

    // Every text it shows, in the order of its rows.
    QStringList texts() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        enum class Kind { Space, Rule, Cells } kind = Kind::Cells;
        int height = 0; // a space's
        QColor color;   // a rule's
        QList<Cell> cells;
        int spacing = 0;
        int padding = 0;
        QString reading;
        // A text's width on one line, cell after cell; -1 until it is needed. It does not
        // depend on the widget's width, so it is measured once.
        mutable std::vector<int> advances;
    };
    // Where each cell of a cells row lies for a width, and how tall the row is.
    struct Placed {
        std::vector<int> x, width, cellHeight;
        std::vector<int> textHeight; // of every text of the row, cell after cell
        int top = 0;
        int height = 0;
    };

    Placed place(const Row& row, int width) const;
    // `advance` is the text's kept width on one line (-1 when not yet measured).
    static int textHeight(const Text& text, int width, int& advance);
    static int naturalWidth(const Row& row, qsizetype cell);
    // Every row placed for this width, kept until another width is asked for.
    const std::vector<Placed>& placedFor(int width) const;
    void _readAloud();

    std::vector<Row> _rows;
    mutable int _measuredWidth = -1;
    mutable int _measuredHeight = 0;
    mutable std::vector<Placed> _placed;
};

} // namespace veskora
