#pragma once

#include "app_export.h"
#include "models/cashier_shift.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace veskora {

// The day-end summary of one cashier shift, on screen and as an A4 PDF, from the record alone. An
// open shift gives the live report of its running figures; any other status a closed shift's,
// with when and by whom it was closed, the counted cash and the difference.
class VESKORA_APP_EXPORT ZReportDocument {
public:
    // What a value's colour means: the site colour, balanced or cash in, short or cash out, over.
    enum class Tone { Normal, Muted, Primary, Success, Danger, Info };
    struct Line {
        enum class Kind { Row, Heading, Divider };
        Kind kind = Kind::Row;
        QString label;
        QString value;
        Tone tone = Tone::Normal;
        bool emphasised = false;
    };

    static bool isLive(const CashierShift& shift) { return shift.status == QLatin1String("open"); }
    static QString screenTitle(const CashierShift& shift);
    // The dialog's lines, amounts as "₹" with two decimals.
    static std::vector<Line> screenLines(const CashierShift& shift);
    // The printed lines in their order (title and status lines first), amounts as "INR ".
    static QString pdfTitle(const CashierShift& shift);
    static std::vector<Line> pdfLines(const CashierShift& shift);
    // The finished A4 document. Throws std::runtime_error when it cannot be written.
    static QByteArray build(const CashierShift& shift);

    // Two decimals, halves away from zero, no grouping, the minus before the digits ("-25.50").
    static QString figure(double amount);
    static QString closedAtText(const CashierShift& shift);
    // Green when it rounds to nothing, blue when over, red when short.
    static Tone differenceTone(double difference);
};

} // namespace veskora
