#pragma once

#include "app_export.h"
#include "services/record_columns.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace veskora {

// An A4 list of records: a title block (title, subtitle such as the store, the date line) and a
// table of the exported columns whose header repeats on every page. The cell texts are those of
// the page's column specs, so the document reads as the screen does.
class VESKORA_APP_EXPORT A4TableDocument {
public:
    struct Heading {
        QString title;
        QString subtitle; // empty: left out
        QString dateLine; // empty: left out; the caller formats it ("dd MMM yyyy, hh:mm AP")
    };

    // The finished PDF. Throws std::runtime_error when it cannot be written.
    static QByteArray build(const RecordColumns& source, const Heading& heading);
    // The records in the order given (for instance the order the user sorted them in).
    static QByteArray build(const RecordColumns& source, const std::vector<int>& records,
                            const Heading& heading);
};

} // namespace veskora
