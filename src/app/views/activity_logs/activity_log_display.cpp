/*
 * Turns the codes and optional fields of a log entry into the words, icon and colour shown by the
 * cards, the details dialog and the log screen. Labels come from exact lookups with a fallback for
 * unlisted values, whereas icons and colours are chosen by searching the code for a part of it, so
 * an unlisted code can still get a fitting one. The only state is a few constant tables, built on
 * first use.
 */
#include "activity_log_display.h"

#include "config/fixed_colours.h"
#include "models/activity_log.h"

#include <QHash>
#include <QLocale>

namespace veskora::ActivityLogDisplay {

using namespace Qt::Literals::StringLiterals;

const QStringList& actionCodes() {
    // The screen fills its filter in this order and sends the chosen code with its query, so the
    // spelling matters beyond display. "ALL" is the exception: the screen turns it into no action
    // at all.
    static const QStringList codes{u"ALL"_s,          u"USER_LOGIN"_s,      u"BILL_EDIT"_s,
                                   u"BILL_ITEM_ADD"_s, u"BILL_ITEM_DELETE"_s, u"BILL_CANCEL"_s,
                                   u"PRODUCT_DELETE"_s, u"CATEGORY_DELETE"_s, u"CUSTOMER_DELETE"_s,
                                   u"SUPPLIER_DELETE"_s, u"MEDIA_DELETE"_s};
    return codes;
}

QString actionLabel(const QString& code) {
    static const QHash<QString, QString> known{
        {u"USER_LOGIN"_s, u"Staff Login"_s},
        {u"BILL_EDIT"_s, u"Invoice Modified"_s},
        {u"BILL_ITEM_ADD"_s, u"Item Added to Bill"_s},
        {u"BILL_ITEM_DELETE"_s, u"Item Removed from Bill"_s},
        {u"BILL_CANCEL"_s, u"Bill Cancelled"_s},
        {u"PRODUCT_DELETE"_s, u"Product Removed"_s},
        {u"CATEGORY_DELETE"_s, u"Category Removed"_s},
        {u"CUSTOMER_DELETE"_s, u"Customer Removed"_s},
        {u"SUPPLIER_DELETE"_s, u"Supplier Removed"_s},
        {u"MEDIA_DELETE"_s, u"Image Removed"_s},
    };
    if (const auto it = known.constFind(code); it != known.constEnd())
        return *it;
    // An unlisted "STOCK_ITEM_UPDATE" becomes "Stock Item Update". The copy is needed because
    // replace() changes the string it is called on. Two underscores in a row give an empty word,
    // which the loop leaves alone.
    QStringList words = QString(code).replace(u'_', u' ').split(u' ');
    for (QString& w : words)
        if (!w.isEmpty())
            w = w.left(1).toUpper() + w.mid(1).toLower();
    return words.join(u' ');
}

QString filterLabel(const QString& code) {
    return code == u"ALL"_s ? u"All Activities"_s : actionLabel(code);
}

Icon actionIcon(const QString& code) {
    if (code.contains(u"LOGIN"_s))
        return Icon::SignIn;
    if (code.contains(u"BILL_ITEM_ADD"_s))
        return Icon::AddCircle;
    // The bill item codes are tested before the general parts: "BILL_ITEM_DELETE" also contains
    // "DELETE" and would otherwise get the bin.
    if (code.contains(u"BILL_ITEM_DELETE"_s))
        return Icon::RemoveCircle;
    if (code.contains(u"BILL_EDIT"_s))
        return Icon::EditNote;
    if (code.contains(u"CANCEL"_s))
        return Icon::CancelCircle;
    if (code.contains(u"DELETE"_s))
        return Icon::Bin;
    return Icon::History;
}

ComponentGlyph glyphOf(Icon icon) {
    switch (icon) {
    case Icon::SignIn:
        return ComponentGlyph::ArrowForward;
    case Icon::AddCircle:
        return ComponentGlyph::Add;
    case Icon::RemoveCircle:
        return ComponentGlyph::Remove;
    case Icon::EditNote:
        return ComponentGlyph::Edit;
    case Icon::CancelCircle:
        return ComponentGlyph::Close;
    case Icon::Bin:
        return ComponentGlyph::Trash;
    // History leaves the switch, so the last return serves it as well as a value outside the enum.
    case Icon::History:
        break;
    }
    return ComponentGlyph::History;
}

// The first matching part decides. The screen's actionTone() tests the same parts in the same
// order, so a change here needs its counterpart there. "ADD" is matched more broadly than in
// actionIcon(): "PRODUCT_ADD" has the colour of an addition but the history icon.
QColor actionColour(const QString& code) {
    if (code.contains(u"LOGIN"_s))
        return QColor(FixedColours::logSignIn);
    if (code.contains(u"EDIT"_s))
        return QColor(FixedColours::logEdit);
    if (code.contains(u"ADD"_s))
        return QColor(FixedColours::logAdd);
    if (code.contains(u"DELETE"_s) || code.contains(u"CANCEL"_s))
        return QColor(FixedColours::logRemove);
    return QColor(FixedColours::logOther);
}

QString categoryLabel(const QString& entityType) {
    static const QHash<QString, QString> known{
        {u"user"_s, u"User Account"_s},         {u"bill"_s, u"Invoice / Order"_s},
        {u"bill_item"_s, u"Invoice Item"_s},    {u"product"_s, u"Catalog Product"_s},
        {u"category"_s, u"Product Category"_s}, {u"customer"_s, u"Customer Record"_s},
        {u"supplier"_s, u"Vendor / Supplier"_s}, {u"media"_s, u"Media File"_s},
    };
    // The lookup ignores case, so "BILL" finds "bill".
    if (const auto it = known.constFind(entityType.toLower()); it != known.constEnd())
        return *it;
    if (entityType.isEmpty())
        return QString();
    // Only the first letter changes and underscores stay: "purchase_order" becomes
    // "Purchase_order".
    return entityType.left(1).toUpper() + entityType.mid(1);
}

QString cleanIpAddress(const std::optional<QString>& address) {
    if (!address || address->isEmpty())
        return u"Local Network"_s;
    // This prefix marks an IPv4 address mapped into IPv6; cutting its seven characters leaves the
    // dotted form.
    if (address->startsWith(u"::ffff:"_s))
        return address->mid(7);
    if (*address == u"::1"_s || *address == u"127.0.0.1"_s)
        return u"Localhost"_s;
    return *address;
}

namespace {
QString formatted(const QDateTime& time, const QString& pattern) {
    // The time as the service wrote it: no move into the application's zone.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The fixed locale keeps month names and AM/PM in English whatever the system language. With
    // AP in the pattern, hh counts twelve hours, so 13:30 reads "01:30 PM".
    return english.toString(time, pattern);
}
} // namespace

QString cardTime(const QDateTime& time) {
    return formatted(time, u"dd MMM, hh:mm AP"_s);
}

QString dialogTime(const QDateTime& time) {
    return formatted(time, u"dd MMM yyyy, hh:mm AP"_s);
}

QString storeOutlet(const ActivityLog& log) {
    // Only an absent name leads to the number; an empty one is returned as it is.
    if (log.storeName)
        return *log.storeName;
    return u"Store #"_s + QString::number(log.businessId.value_or(1));
}

QString performedBy(const ActivityLog& log) {
    // The card's metaLine() drops the staff part when there is no name, whereas this always gives
    // the details row a value to work with.
    return log.userName.value_or(u"System Administrator"_s);
}

QString detailsOr(const ActivityLog& log, const QString& none) {
    // Empty details count as missing here, unlike an empty name in performedBy(). The caller
    // chooses the replacement, so the card and the dialog can word it differently.
    return log.details && !log.details->isEmpty() ? *log.details : none;
}

} // namespace veskora::ActivityLogDisplay
