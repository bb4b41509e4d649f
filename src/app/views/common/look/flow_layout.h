#pragma once

#include "app_export.h"

#include <QLayout>
#include <QList>

namespace veskora {

// Lays its items side by side and wraps onto further lines; an item that expands horizontally
// takes a line of its own. Used for detail boxes and rows of filter pills.
class VESKORA_APP_EXPORT FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 8);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;

    int itemSpacing() const { return _spacing; }

private:
    int _arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> _items;
    int _spacing;
};

} // namespace veskora
