#pragma once

#include "app_export.h"

#include <QWidget>

namespace veskora {

// Stands in for a list of records while it loads: rows of an avatar, three text bars and an
// action block. It is as tall as its rows and never scrolls.
class VESKORA_APP_EXPORT ModernTableSkeleton : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowSpacing = 12;

    explicit ModernTableSkeleton(int rowCount = 6, QWidget* parent = nullptr);

    int rowCount() const { return _rowCount; }

private:
    int _rowCount;
};

} // namespace veskora
