#pragma once

#include "app_export.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace veskora {

using OrderedJson = nlohmann::ordered_json;

// One staff account as the staff pages show it, read from the service's map. Every field is read
// as text; a missing key or JSON null is absent.
struct VESKORA_APP_EXPORT StaffAccount {
    OrderedJson raw = OrderedJson::object();
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> role;
    std::optional<QString> businessId;
    std::optional<QString> businessName;

    static StaffAccount fromMap(const OrderedJson& map);

    // The name, else "User".
    QString displayName() const;
    // The e-mail or login name, else empty.
    QString login() const;
    // The role lower-cased, else "cashier".
    QString roleKey() const;
    // "SuperAdmin", "Admin", "Manager" or "Cashier".
    QString roleLabel() const;
    // The shop's name; "Global (Platform)" for an account of no shop; else "Store #" and its id.
    QString tenantText() const;
    // The id as a whole number, 0 when absent or no number.
    qint64 idValue() const;
    // The shop's id as a whole number, none when absent or no number (a platform account).
    std::optional<qint64> businessIdValue() const;
    bool isSuperAdmin() const { return roleKey() == QLatin1String("superadmin"); }

    // The badge colour of a role key: green, the palette's primary, violet, or blue for any other.
    static QColor roleColour(const QString& roleKey);
    static QString roleLabelOf(const QString& roleKey);
};

// Whether the staff list shows an account: for a super-admin with a store chosen, only that
// store's accounts; then, when the search holds text, the accounts whose name, login or stored
// role contains it lower-cased (the search is not trimmed).
VESKORA_APP_EXPORT bool passesStaffFilter(const StaffAccount& account, bool viewerIsSuperAdmin,
                                          std::optional<qint64> selectedStore, const QString& search);

// Whether the signed-in user may edit or delete the account: a super-admin account only by a
// super-admin.
VESKORA_APP_EXPORT bool mayManageAccount(const StaffAccount& account, bool viewerIsSuperAdmin);

// The roles the editor offers, value and label, in order; the platform role only to a super-admin.
VESKORA_APP_EXPORT QList<QPair<QString, QString>> offeredStaffRoles(bool viewerIsSuperAdmin);

// The role the editor starts with for an account: its role lower-cased when it is one of the four,
// else "cashier".
VESKORA_APP_EXPORT QString editorRoleOf(const StaffAccount& account);

} // namespace veskora
