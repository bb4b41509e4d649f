#pragma once

#include "app_export.h"

#include <QHeaderView>

namespace veskora {

// The header row of a record table, painted by the kit: a style sheet's header sections cut a
// title that does not fit instead of eliding it, so each title here ends in "…" when its
// column is too narrow, with the sort arrow kept beside it.
class VESKORA_APP_EXPORT RecordHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit RecordHeaderView(QWidget* parent = nullptr);

    // The title as painted into a section of this width (elided when it does not fit).
    QString shownText(int logicalIndex, int width) const;
    QFont titleFont() const;

    static constexpr int padding = 12;     // each side of the title
    static constexpr int indicatorRoom = 16; // the sort arrow and its gap

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace veskora
