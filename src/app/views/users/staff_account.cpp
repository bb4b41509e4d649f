/*
 * Reads a staff account from a JSON record into optional texts and derives from them what is
 * shown, filtered and offered for editing. A field that is absent stays distinct from an empty
 * one, and each accessor picks its own fallback. Role decisions go through the lower-case key of
 * roleKey(), which the label, the colour and the editor's choice expect.
 */
#include "staff_account.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// None for a missing key, a JSON null or a map that is no object. Other values become text: the
// string "7" and the number 7 both give "7", so ids may arrive in either form.
std::optional<QString> textOf(const OrderedJson& map, const char* key) {
    if (!map.is_object())
        return std::nullopt;
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

// The whole text must be a decimal integer within 64 bits: "12" gives 12, while "12.5" and "abc"
// give none.
std::optional<qint64> wholeNumber(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 v = text->toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

const QStringList kRoles{u"superadmin"_s, u"admin"_s, u"manager"_s, u"cashier"_s};

} // namespace

StaffAccount StaffAccount::fromMap(const OrderedJson& map) {
    StaffAccount a;
    // The full record is kept as well, including keys not read below.
    a.raw = map;
    a.id = textOf(map, "id");
    a.name = textOf(map, "name");
    a.email = textOf(map, "email");
    a.role = textOf(map, "role");
    a.businessId = textOf(map, "business_id");
    a.businessName = textOf(map, "business_name");
    return a;
}

QString StaffAccount::displayName() const {
    return name.value_or(u"User"_s);
}

QString StaffAccount::login() const {
    return email.value_or(QString());
}

// A missing role counts as cashier. An unknown one is kept in lower case, so "Auditor" gives
// "auditor", which roleLabelOf() then labels Cashier.
QString StaffAccount::roleKey() const {
    return role ? role->toLower() : u"cashier"_s;
}

QString StaffAccount::roleLabelOf(const QString& key) {
    if (key == u"superadmin"_s)
        return u"SuperAdmin"_s;
    if (key == u"admin"_s)
        return u"Admin"_s;
    if (key == u"manager"_s)
        return u"Manager"_s;
    return u"Cashier"_s;
}

QString StaffAccount::roleLabel() const {
    return roleLabelOf(roleKey());
}

QColor StaffAccount::roleColour(const QString& key) {
    // The success, second-accent and info tones are the same in light and dark.
    const StyleTokens t = StyleTokens::current(false);
    if (key == u"superadmin"_s)
        return t.success;
    if (key == u"admin"_s)
        return AppTheme::currentPalette().primary;
    if (key == u"manager"_s)
        return t.accentAlt;
    return t.info;
}

// The name wins over the id: with no name, business id 7 reads "Store #7", and only an account
// with neither is shown as global.
QString StaffAccount::tenantText() const {
    if (businessName)
        return *businessName;
    if (!businessId)
        return u"Global (Platform)"_s;
    return u"Store #"_s + *businessId;
}

// 0 means the id is missing or not a whole number.
qint64 StaffAccount::idValue() const {
    return wholeNumber(id).value_or(0);
}

std::optional<qint64> StaffAccount::businessIdValue() const {
    return wholeNumber(businessId);
}

bool passesStaffFilter(const StaffAccount& account, bool viewerIsSuperAdmin, std::optional<qint64> selectedStore,
                       const QString& search) {
    // The store choice counts only for a super admin. An account without a readable store id
    // compares unequal to any chosen store and is left out.
    if (viewerIsSuperAdmin && selectedStore && account.businessIdValue() != selectedStore)
        return false;
    if (search.isEmpty())
        return true;
    // The needle is not empty here, so a missing field, read as empty text, cannot match.
    const QString needle = search.toLower();
    return account.name.value_or(QString()).toLower().contains(needle) ||
           account.email.value_or(QString()).toLower().contains(needle) ||
           account.role.value_or(QString()).toLower().contains(needle);
}

bool mayManageAccount(const StaffAccount& account, bool viewerIsSuperAdmin) {
    return viewerIsSuperAdmin || !account.isSuperAdmin();
}

// Each pair holds the role key first, then the text shown for it.
QList<QPair<QString, QString>> offeredStaffRoles(bool viewerIsSuperAdmin) {
    QList<QPair<QString, QString>> roles;
    if (viewerIsSuperAdmin)
        roles << qMakePair(u"superadmin"_s, u"SuperAdmin (Platform Access)"_s);
    roles << qMakePair(u"admin"_s, u"Admin (Full Access)"_s) << qMakePair(u"manager"_s, u"Manager (Reports & Catalog)"_s)
          << qMakePair(u"cashier"_s, u"Cashier (POS & Billing Only)"_s);
    return roles;
}

// The editor always gets one of the known keys: "Manager" gives "manager", "auditor" gives
// "cashier".
QString editorRoleOf(const StaffAccount& account) {
    const QString key = account.roleKey();
    return kRoles.contains(key) ? key : u"cashier"_s;
}

} // namespace veskora
