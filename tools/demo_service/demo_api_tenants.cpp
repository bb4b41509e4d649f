// Shops and staff accounts: the super-admin's store list and store details, and the accounts a
// super-admin or a store administrator manages (and every user's own profile).

#include "demo_api.h"

#include "api_error.h"
#include "password_hash.h"

namespace veskora::demo {

namespace {

// Compares the whole role text without regard to case, so "Admin" matches while "superadmin" and
// "manager" do not. updateUser uses this to tell a store administrator from other staff.
bool isAdminRole(const OrderedJson& user) {
    return textOf(user, "role").toLower() == QLatin1String("admin");
}

} // namespace

// Returns the trimmed, lower-case form, so " Manager " becomes "manager"; callers must store and
// compare this result, not the raw text. Any other word throws ApiError 400 and ends the handler,
// which is why callers ask before they write.
QString DemoApi::checkedRole(const QString& role) {
    const QString lower = role.trimmed().toLower();
    if (lower != QLatin1String("superadmin") && lower != QLatin1String("admin") &&
        lower != QLatin1String("manager") && lower != QLatin1String("cashier"))
        throw ApiError(400, QStringLiteral("\"role\" must be one of superadmin, admin, manager, cashier"));
    return lower;
}

// Emails and usernames share one name space: an email is refused when it equals either field of
// another account, ignoring case. "Cashier" is therefore taken while the username "cashier"
// exists. Creating passes -1, which exempts no account; updateUser passes the account's own id, so
// sending an unchanged email is no conflict.
void DemoApi::requireFreeLogin(const QString& email, qint64 exceptUserId) const {
    for (const auto& [id, user] : m_store.users.rows())
        if (id != exceptUserId && (textOf(user, "email").compare(email, Qt::CaseInsensitive) == 0 ||
                                   textOf(user, "username").compare(email, Qt::CaseInsensitive) == 0))
            throw ApiError(409, QStringLiteral("An account with the login %1 already exists").arg(email));
}

// Works on a copy, so the computed figures go into the answer and not into the stored row. They
// are counted afresh at each call and cannot fall out of step with the tables.
OrderedJson DemoApi::businessWithTotals(const OrderedJson& business) const {
    const qint64 id = wholeOf(business, "id");
    OrderedJson out = business;
    out["user_count"] = qint64(m_store.users.ofBusiness(id).size());
    out["product_count"] = qint64(m_store.products.ofBusiness(id).size());
    qint64 bills = 0;
    double revenue = 0;
    for (const OrderedJson* bill : m_store.bills.ofBusiness(id)) {
        // Cancelled bills count in neither figure: bills of 100 and 250 and a cancelled one of 400
        // give total_bills 2 and total_revenue 350.
        if (flagOf(*bill, "is_cancelled"))
            continue;
        ++bills;
        revenue += realOf(*bill, "total_amount");
    }
    out["total_bills"] = bills;
    out["total_revenue"] = money(revenue);
    return out;
}

HttpResponse DemoApi::listBusinesses(const Call&) {
    OrderedJson out = OrderedJson::array();
    for (const auto& [id, business] : m_store.businesses.rows())
        out.push_back(businessWithTotals(business));
    return ok(out);
}

HttpResponse DemoApi::businessDetail(const Call& c) {
    OrderedJson out = businessWithTotals(requireStore(c.id()));
    OrderedJson staff = OrderedJson::array();
    for (const OrderedJson* user : m_store.users.ofBusiness(c.id()))
        staff.push_back(m_store.publicUser(*user));
    out["users"] = std::move(staff);
    return ok(out);
}

// Adds a store together with its first administrator. The required fields and the login are
// checked before the first row is added, so a refusal there leaves no store behind without an
// account to run it.
HttpResponse DemoApi::createBusiness(const Call& c) {
    const JsonBody body = c.body();
    const QString name = body.requiredText("name");
    const QString adminName = body.requiredText("adminName");
    const QString adminEmail = body.requiredText("adminEmail");
    const QString adminPassword = body.text("adminPassword", QString());
    if (adminPassword.isEmpty())
        return HttpResponse::error(400, QStringLiteral("\"adminPassword\" is required"));
    requireFreeLogin(adminEmail, -1);

    OrderedJson business = OrderedJson::object();
    business["id"] = m_store.businesses.nextId();
    business["name"] = jsonText(name);
    business["description"] = jsonText(body.text("description", QString()));
    business["gst_number"] = "";
    business["gst_percentage"] = 18.0;
    business["gst_type"] = "excluded";
    business["site_color"] = "emerald";
    business["logo_url"] = nullptr;
    business["is_active"] = 1;
    business["created_at"] = jsonText(m_store.nowText());
    const qint64 businessId = wholeOf(business, "id");
    m_store.businesses.add(business);

    OrderedJson admin = OrderedJson::object();
    admin["id"] = m_store.users.nextId();
    admin["name"] = jsonText(adminName);
    admin["username"] = nullptr;
    admin["email"] = jsonText(adminEmail);
    admin["role"] = "admin";
    admin["business_id"] = businessId;
    admin["created_at"] = jsonText(m_store.nowText());
    // The hash is kept outside the user row, under the user's id. That id has to be read here,
    // before admin is moved into the table; afterwards the row is read through stored.
    m_store.passwordHashes.insert(wholeOf(admin, "id"), PasswordHash::make(adminPassword));
    const OrderedJson& stored = m_store.users.add(std::move(admin));
    m_store.log(businessId, c.user, QStringLiteral("BUSINESS_CREATE"), QStringLiteral("business"), businessId,
                QStringLiteral("Store %1 created with administrator %2").arg(name, adminEmail));

    OrderedJson answer = OrderedJson::object();
    answer["success"] = true;
    answer["business"] = businessWithTotals(business);
    answer["admin"] = m_store.publicUser(stored);
    return created(answer);
}

HttpResponse DemoApi::updateBusiness(const Call& c) {
    // A reference into the table: the assignments below change the stored row at once, with no
    // separate save. That is why a bad gst_type is refused before the first of them.
    OrderedJson& business = requireStore(c.id());
    const JsonBody body = c.body();
    const std::optional<QString> gstType = body.optText("gst_type");
    if (gstType && *gstType != QLatin1String("excluded") && *gstType != QLatin1String("included"))
        return HttpResponse::error(400, QStringLiteral("\"gst_type\" must be \"excluded\" or \"included\""));
    if (body.has("name"))
        business["name"] = jsonText(body.requiredText("name"));
    // A key sent as null keeps the store's value.
    for (const char* key : {"description", "gst_number", "site_color", "logo_url"})
        if (const std::optional<QString> value = body.optText(key))
            business[key] = jsonText(*value);
    if (gstType)
        business["gst_type"] = jsonText(*gstType);
    if (body.has("is_active"))
        business["is_active"] = body.flag("is_active", true) ? 1 : 0;
    m_store.log(c.id(), c.user, QStringLiteral("BUSINESS_UPDATE"), QStringLiteral("business"), c.id(),
                QStringLiteral("Store %1 updated").arg(textOf(business, "name")));
    OrderedJson answer = OrderedJson::object();
    answer["success"] = true;
    answer["business"] = businessWithTotals(business);
    return ok(answer);
}

HttpResponse DemoApi::deleteBusiness(const Call& c) {
    // Copied out now, because the log entry that needs the name is written after the row has gone.
    const QString name = textOf(requireStore(c.id()), "name");
    // A table whose rows belong to a store must be listed here, or its rows would outlive the
    // store.
    for (RecordTable* table :
         {&m_store.users, &m_store.categories, &m_store.products, &m_store.customers, &m_store.media,
          &m_store.bills, &m_store.purchaseOrders, &m_store.purchaseReceipts, &m_store.itemReturns,
          &m_store.stockAdjustments, &m_store.expenses, &m_store.suppliers, &m_store.cashMovements,
          &m_store.shifts})
        for (OrderedJson* row : table->ofBusiness(c.id())) {
            const qint64 id = wholeOf(*row, "id");
            // One walk-in customer serves every shop but is filed under a single store, so
            // deleting that store must not take it along.
            if (table == &m_store.customers && id == DemoStore::walkInCustomerId)
                continue;
            // Uploads and password hashes are held outside the tables, keyed by the row's id.
            // Removing the row alone would leave them behind.
            if (table == &m_store.media)
                m_store.uploads.remove(id);
            if (table == &m_store.users)
                m_store.passwordHashes.remove(id);
            table->remove(id);
        }
    m_store.businesses.remove(c.id());
    // Logged under store 0, as the store itself is gone by now.
    m_store.log(0, c.user, QStringLiteral("BUSINESS_DELETE"), QStringLiteral("business"), c.id(),
                QStringLiteral("Store %1 deleted").arg(name));
    return success(QStringLiteral("Store deleted"));
}

HttpResponse DemoApi::listUsers(const Call& c) {
    requireManager(c);
    const std::optional<qint64> named = queryId(c, "business_id");
    // Only a super-admin who names no store sees all accounts. In the other cases businessFor
    // settles the store whose accounts are listed. The 0 is a filler that the loop does not look
    // at when everyone is set.
    const bool everyone = DemoStore::isSuperAdmin(*c.user) && !named;
    const qint64 businessId = everyone ? 0 : businessFor(c, named);
    OrderedJson out = OrderedJson::array();
    for (const auto& [id, user] : m_store.users.rows())
        if (everyone || wholeOf(user, "business_id", -1) == businessId)
            out.push_back(m_store.publicUser(user));
    return ok(out);
}

HttpResponse DemoApi::createUser(const Call& c) {
    requireManager(c);
    const JsonBody body = c.body();
    const QString role = checkedRole(body.text("role", QStringLiteral("cashier")));
    const QString name = body.requiredText("name");
    const QString email = body.requiredText("email");
    const QString password = body.text("password", QString());
    if (password.isEmpty())
        return HttpResponse::error(400, QStringLiteral("\"password\" is required"));
    std::optional<qint64> businessId;
    // A super-admin chooses the store, which must exist. For a new super-admin account a store
    // sent along is dropped, so role superadmin with business_id 3 is stored with null. Other
    // callers cannot create super-admins.
    if (DemoStore::isSuperAdmin(*c.user)) {
        businessId = body.optInteger("business_id");
        if (role != QLatin1String("superadmin") && !businessId)
            return HttpResponse::error(400, QStringLiteral("A store account needs a \"business_id\""));
        if (role == QLatin1String("superadmin"))
            businessId.reset();
        else
            requireStore(*businessId);
    } else {
        if (role == QLatin1String("superadmin"))
            return HttpResponse::error(403,
                                       QStringLiteral("Only a super-admin may create super-admin accounts"));
        businessId = businessFor(c, body.optInteger("business_id"));
    }
    requireFreeLogin(email, -1);
    OrderedJson user = OrderedJson::object();
    user["id"] = m_store.users.nextId();
    user["name"] = jsonText(name);
    user["username"] = nullptr;
    user["email"] = jsonText(email);
    user["role"] = jsonText(role);
    user["business_id"] = businessId ? OrderedJson(*businessId) : OrderedJson(nullptr);
    user["created_at"] = jsonText(m_store.nowText());
    m_store.passwordHashes.insert(wholeOf(user, "id"), PasswordHash::make(password));
    const OrderedJson& stored = m_store.users.add(std::move(user));
    m_store.log(businessId.value_or(0), c.user, QStringLiteral("USER_CREATE"), QStringLiteral("user"),
                wholeOf(stored, "id"), QStringLiteral("Account %1 (%2) created").arg(email, role));
    OrderedJson answer = OrderedJson::object();
    answer["success"] = true;
    answer["user"] = m_store.publicUser(stored);
    return created(answer);
}

// An account may be changed by its owner, by a super-admin, or by an administrator of the same
// store unless the target is a super-admin. Role and store are worked out in local variables
// first, and the row is written only once they have passed the checks.
HttpResponse DemoApi::updateUser(const Call& c) {
    OrderedJson* target = m_store.users.find(c.id());
    if (!target)
        return HttpResponse::error(404, QStringLiteral("User not found"));
    const bool self = wholeOf(*target, "id") == wholeOf(*c.user, "id");
    const bool superAdmin = DemoStore::isSuperAdmin(*c.user);
    const bool storeAdmin = isAdminRole(*c.user) && !DemoStore::isSuperAdmin(*target) &&
                            wholeOf(*target, "business_id", -1) == wholeOf(*c.user, "business_id");
    if (!self && !superAdmin && !storeAdmin)
        return HttpResponse::error(403, QStringLiteral("You may not change this account"));
    const JsonBody body = c.body();
    const QString name = body.requiredText("name");
    const std::optional<QString> email = body.optTrimmed("email");
    if (email)
        requireFreeLogin(*email, c.id());
    // Staff change their own name, login and password; role and store only an administrator.
    QString role = textOf(*target, "role");
    // Role and store start from the stored values, so what staff without the right to change them
    // send is ignored, not refused.
    OrderedJson business = (*target)["business_id"];
    // The !self part keeps store administrators from changing their own role; a super-admin has no
    // such limit.
    if (superAdmin || (storeAdmin && !self)) {
        role = checkedRole(body.text("role", role));
        if (!superAdmin && role == QLatin1String("superadmin"))
            return HttpResponse::error(403,
                                       QStringLiteral("Only a super-admin may grant super-admin access"));
        if (superAdmin && body.has("business_id")) {
            business = requireStore(body.integer("business_id", 0))["id"];
        }
        // A super-admin belongs to no store, so promotion clears it. In the other direction, a
        // super-admin turned into a cashier has no store to fall back on, and the request fails
        // unless it names one.
        if (role == QLatin1String("superadmin"))
            business = nullptr;
        else if (business.is_null())
            return HttpResponse::error(400, QStringLiteral("A store account needs a \"business_id\""));
    }
    (*target)["name"] = jsonText(name);
    if (email)
        (*target)["email"] = jsonText(*email);
    (*target)["role"] = jsonText(role);
    (*target)["business_id"] = business;
    // An empty or absent password keeps the present one, so a profile can be saved without
    // retyping it.
    if (const std::optional<QString> password = body.optText("password"); password && !password->isEmpty())
        m_store.passwordHashes.insert(c.id(), PasswordHash::make(*password));
    m_store.log(wholeOf(*target, "business_id"), c.user, QStringLiteral("USER_UPDATE"),
                QStringLiteral("user"), c.id(),
                QStringLiteral("Account %1 updated").arg(textOf(*target, "email")));
    OrderedJson answer = OrderedJson::object();
    answer["success"] = true;
    answer["user"] = m_store.publicUser(*target);
    return ok(answer);
}

// Nobody can delete their own account, and only a super-admin can delete a super-admin, so this
// call cannot remove the last one.
HttpResponse DemoApi::deleteUser(const Call& c) {
    requireManager(c);
    const OrderedJson* target = m_store.users.find(c.id());
    if (!target)
        return HttpResponse::error(404, QStringLiteral("User not found"));
    if (c.id() == wholeOf(*c.user, "id"))
        return HttpResponse::error(400, QStringLiteral("You cannot delete your own account"));
    if (!DemoStore::isSuperAdmin(*c.user) &&
        (DemoStore::isSuperAdmin(*target) ||
         wholeOf(*target, "business_id", -1) != wholeOf(*c.user, "business_id")))
        return HttpResponse::error(403, QStringLiteral("You may not delete this account"));
    // Written before the removal, because target points into the table and its email and store are
    // gone afterwards.
    m_store.log(wholeOf(*target, "business_id"), c.user, QStringLiteral("USER_DELETE"),
                QStringLiteral("user"), c.id(),
                QStringLiteral("Account %1 deleted").arg(textOf(*target, "email")));
    m_store.passwordHashes.remove(c.id());
    m_store.users.remove(c.id());
    return success(QStringLiteral("Account deleted"));
}

} // namespace veskora::demo
