#pragma once

#include "app_export.h"

#include <QDateEdit>

namespace veskora {

// A day picker whose Tab leaves it, as every other field's does: Qt's date edit moves Tab between
// day, month and year, and while it shows its blank text it keeps Tab for ever. The arrow keys
// still move between the parts of the date.
class VESKORA_APP_EXPORT DayField : public QDateEdit {
    Q_OBJECT
public:
    using QDateEdit::QDateEdit;

protected:
    bool focusNextPrevChild(bool next) override;
};

} // namespace veskora
