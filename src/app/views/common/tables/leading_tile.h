#pragma once

#include "app_export.h"
#include "views/common/tables/record_delegates.h"

#include <QWidget>

namespace veskora {

// The tile at the start of an expandable row's summary line, as the record cards paint theirs:
// an icon on a tint of its tone, or a letter on a round tint (an avatar). It follows the theme
// it is painted in.
class VESKORA_APP_EXPORT LeadingTile : public QWidget {
    Q_OBJECT
public:
    explicit LeadingTile(RecordCardDelegate::Leading leading, int size = RecordCardDelegate::leadingSize,
                         QWidget* parent = nullptr);

    const RecordCardDelegate::Leading& leading() const { return _leading; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RecordCardDelegate::Leading _leading;
};

} // namespace veskora
