// Routing, the key and session checks, the shared checks, and the platform's own requests:
// health, sign-in, branding and settings.

#include "demo_api.h"

#include "api_error.h"
#include "password_hash.h"

#include <QTextStream>

namespace veskora::demo {

namespace {

// Returns early only on a length mismatch. For equal lengths the time taken depends on the length
// and not on where the first difference lies.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    char difference = 0;
    // The loop has no early exit on purpose. The differing bits of each pair are collected by OR,
    // so one unequal byte anywhere leaves the result non-zero.
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= char(a[i] ^ b[i]);
    return difference == 0;
}

// Judges the type from the leading bytes alone, so the file name in an upload path plays no part.
// Empty or unrecognised content gets the generic binary type.
QByteArray imageType(const QByteArray& bytes) {
    // A hex escape runs on for as long as hex digits follow. "P" is not one, so the escape ends at
    // 89 and the text stays four bytes long.
    if (bytes.startsWith("\x89PNG"))
        return "image/png";
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return "image/jpeg";
    if (bytes.startsWith("GIF8"))
        return "image/gif";
    // RIFF is a container shared with other formats, such as WAV, so the form name at bytes 8 to
    // 11, after the four-byte size, must match too. On shorter input mid() returns what is there,
    // and the comparison simply fails.
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return "image/webp";
    return "application/octet-stream";
}

} // namespace

DemoApi::DemoApi(DemoStore& store, QString apiKey, bool verbose)
    : m_store(store), m_apiKey(std::move(apiKey)), m_verbose(verbose) {
    // The table is filled here, so handle() can be called as soon as the object is constructed.
    addRoutes();
}

// Patterns are split just as dispatch() splits the request path, and the two must stay alike.
// "/api/bills/#" becomes "api", "bills", "#", and empty parts are dropped, so a leading, doubled
// or trailing slash makes no difference.
void DemoApi::add(const char* method, const char* pattern, Access access, Handler handler) {
    m_routes.push_back(
        {method, QString::fromLatin1(pattern).split(QLatin1Char('/'), Qt::SkipEmptyParts), access, handler});
}

// "#" stands for one non-negative whole number, and the other segments must match exactly,
// including case. "/api/media/upload" can therefore not be taken for "/api/media/#", and the order
// of the entries does not decide between them.
void DemoApi::addRoutes() {
    using A = Access;
    add("GET", "/health", A::Key, &DemoApi::health);
    // Key access only, because a caller who is signing in has no session token yet.
    add("POST", "/api/auth/login", A::Key, &DemoApi::login);
    add("GET", "/api/auth/branding", A::Key, &DemoApi::branding);
    add("POST", "/api/superadmin/branding", A::SuperAdmin, &DemoApi::saveBranding);
    add("GET", "/api/settings", A::Session, &DemoApi::settings);
    add("POST", "/api/settings", A::Session, &DemoApi::saveSettings);
    // The client's update check reads these two with the key alone.
    add("GET", "/api/superadmin/settings", A::Key, &DemoApi::superAdminSettings);
    add("GET", "/api/auth/app-version", A::Key, &DemoApi::appVersion);
    // Access belongs to the method and path together: the same path is read with the key alone,
    // but written only by a super-admin.
    add("POST", "/api/superadmin/settings", A::SuperAdmin, &DemoApi::saveSuperAdminSettings);

    add("GET", "/api/bills", A::Session, &DemoApi::listBills);
    add("POST", "/api/bills", A::Session, &DemoApi::createBill);
    add("GET", "/api/bills/#", A::Session, &DemoApi::billDetail);
    add("PUT", "/api/bills/#", A::Session, &DemoApi::updateBill);
    add("POST", "/api/bills/#/cancel", A::Session, &DemoApi::cancelBill);
    add("POST", "/api/bills/#/settle", A::Session, &DemoApi::settleBill);
    // With two "#" segments the ids reach the handler in path order, the bill first and then the
    // item.
    add("POST", "/api/bills/#/items/#/cancel", A::Session, &DemoApi::cancelBillItem);
    add("GET", "/api/pending-bills", A::Session, &DemoApi::pendingBills);
    add("GET", "/api/dues", A::Session, &DemoApi::dues);

    add("GET", "/api/products", A::Session, &DemoApi::listProducts);
    add("POST", "/api/products", A::Session, &DemoApi::createProduct);
    add("PUT", "/api/products/#", A::Session, &DemoApi::updateProduct);
    add("DELETE", "/api/products/#", A::Session, &DemoApi::deleteProduct);
    add("GET", "/api/categories", A::Session, &DemoApi::listCategories);
    add("POST", "/api/categories", A::Session, &DemoApi::createCategory);
    add("PUT", "/api/categories/#", A::Session, &DemoApi::updateCategory);
    add("DELETE", "/api/categories/#", A::Session, &DemoApi::deleteCategory);
    add("GET", "/api/customers", A::Session, &DemoApi::listCustomers);
    add("POST", "/api/customers", A::Session, &DemoApi::createCustomer);
    add("PUT", "/api/customers/#", A::Session, &DemoApi::updateCustomer);
    add("DELETE", "/api/customers/#", A::Session, &DemoApi::deleteCustomer);
    add("GET", "/api/media", A::Session, &DemoApi::listMedia);
    add("POST", "/api/media/upload", A::Session, &DemoApi::uploadMedia);
    add("DELETE", "/api/media/#", A::Session, &DemoApi::deleteMedia);

    add("GET", "/api/superadmin/businesses", A::SuperAdmin, &DemoApi::listBusinesses);
    add("POST", "/api/superadmin/businesses", A::SuperAdmin, &DemoApi::createBusiness);
    add("GET", "/api/superadmin/businesses/#", A::SuperAdmin, &DemoApi::businessDetail);
    add("PUT", "/api/superadmin/businesses/#", A::SuperAdmin, &DemoApi::updateBusiness);
    add("DELETE", "/api/superadmin/businesses/#", A::SuperAdmin, &DemoApi::deleteBusiness);
    // These four need only a session in spite of their path. Unlike for the businesses above,
    // dispatch() does not check the role before calling their handlers.
    add("GET", "/api/superadmin/users", A::Session, &DemoApi::listUsers);
    add("POST", "/api/superadmin/users", A::Session, &DemoApi::createUser);
    add("PUT", "/api/superadmin/users/#", A::Session, &DemoApi::updateUser);
    add("DELETE", "/api/superadmin/users/#", A::Session, &DemoApi::deleteUser);

    add("GET", "/api/dashboard", A::Session, &DemoApi::dashboard);
    add("GET", "/api/reports", A::Session, &DemoApi::reports);

    add("GET", "/api/purchases/orders", A::Session, &DemoApi::listOrders);
    add("POST", "/api/purchases/orders", A::Session, &DemoApi::createOrder);
    add("GET", "/api/purchases/orders/#", A::Session, &DemoApi::orderDetail);
    add("PUT", "/api/purchases/orders/#", A::Session, &DemoApi::updateOrder);
    add("DELETE", "/api/purchases/orders/#", A::Session, &DemoApi::deleteOrder);
    add("POST", "/api/purchases/orders/#/confirm", A::Session, &DemoApi::confirmOrder);
    add("POST", "/api/purchases/orders/#/cancel", A::Session, &DemoApi::cancelOrder);
    add("GET", "/api/purchases/receipts", A::Session, &DemoApi::listReceipts);
    add("POST", "/api/purchases/receipts", A::Session, &DemoApi::createReceipt);
    add("GET", "/api/purchases/receipts/#", A::Session, &DemoApi::receiptDetail);
    add("GET", "/api/returns", A::Session, &DemoApi::listReturns);
    add("POST", "/api/returns", A::Session, &DemoApi::createReturn);
    add("GET", "/api/returns/#", A::Session, &DemoApi::returnDetail);
    add("GET", "/api/stock-adjustments", A::Session, &DemoApi::listAdjustments);
    add("POST", "/api/stock-adjustments", A::Session, &DemoApi::createAdjustment);

    add("GET", "/api/cash-drawer", A::Session, &DemoApi::cashDrawer);
    add("POST", "/api/cash-drawer/adjust", A::Session, &DemoApi::adjustCash);
    add("POST", "/api/cash-drawer/shifts/close", A::Session, &DemoApi::closeShift);
    add("GET", "/api/expenses", A::Session, &DemoApi::listExpenses);
    add("POST", "/api/expenses", A::Session, &DemoApi::createExpense);
    add("GET", "/api/suppliers", A::Session, &DemoApi::listSuppliers);
    add("POST", "/api/suppliers", A::Session, &DemoApi::createSupplier);
    add("PUT", "/api/suppliers/#", A::Session, &DemoApi::updateSupplier);
    add("DELETE", "/api/suppliers/#", A::Session, &DemoApi::deleteSupplier);
    add("GET", "/api/logs", A::Session, &DemoApi::activityLogs);
}

// The one place where exceptions become answers, so handlers and the shared checks may throw from
// any depth. The specific types must be caught before std::exception, which is a base of both, or
// their 400, 403 and 404 answers would turn into 500.
HttpResponse DemoApi::handle(const HttpRequest& request) {
    HttpResponse response;
    try {
        response = dispatch(request);
    } catch (const ApiError& e) {
        response = HttpResponse::error(e.status, e.message);
    } catch (const OrderedJson::exception& e) {
        // A JSON library exception that leaves a handler is answered with 400, whichever document
        // raised it.
        response =
            HttpResponse::error(400, QStringLiteral("Invalid request: ") + QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        response = HttpResponse::error(500, QStringLiteral("Internal error: ") + QString::fromUtf8(e.what()));
    }
    // Method, path and status only: queries, headers and bodies may carry passwords or tokens.
    if (m_verbose)
        QTextStream(stderr) << request.method << ' ' << request.path << " -> " << response.status << Qt::endl;
    return response;
}

// Compares the header with the UTF-8 bytes of the key. Nothing is trimmed here, so a stray space
// in the header counts as a difference.
bool DemoApi::keyMatches(const HttpRequest& request) const {
    return sameBytes(request.header("x-api-key"), m_apiKey.toUtf8());
}

// The dedicated header wins, and Authorization is looked at only when that header is empty or
// absent. An empty result means no token, which dispatch() answers with 401.
QString DemoApi::tokenOf(const HttpRequest& request, const QString& apiKey) {
    const QByteArray token = request.header("x-user-token");
    if (!token.isEmpty())
        return QString::fromLatin1(token);
    const QByteArray authorization = request.header("authorization");
    if (authorization.startsWith("Bearer ")) {
        // 7 is the length of "Bearer " with its space, and the prefix is matched with exact case.
        const QString bearer = QString::fromLatin1(authorization.mid(7)).trimmed();
        // A client may send the API key itself as the bearer value. That is not a session token,
        // so it counts as none, and the answer is "Authentication required" instead of "Session
        // expired".
        if (bearer != apiKey)
            return bearer;
    }
    return {};
}

// The checks run in a fixed order: public images, API key, route, session, role. A request with a
// wrong key thus gets 401 whether or not its path exists.
HttpResponse DemoApi::dispatch(const HttpRequest& request) {
    // Images are public, as on a content host: the client's image loader sends no headers.
    if (request.path.startsWith(QLatin1String("/uploads/")))
        return serveUpload(request);
    if (!keyMatches(request))
        return HttpResponse::error(401, QStringLiteral("Invalid API key"));

    const QStringList segments = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Tells the two failures at the end apart. PUT on "/api/bills" fits the path of two routes but
    // the method of neither, so it ends in 405, while a path that fits no route ends in 404.
    bool pathKnown = false;
    for (const Route& route : m_routes) {
        // Equal lengths are also what keeps route.segments[i] in range in the loop below.
        if (route.segments.size() != segments.size())
            continue;
        // Fresh for each route, so numbers collected by a route that failed halfway cannot leak
        // into the next one.
        std::vector<qint64> ids;
        bool match = true;
        for (qsizetype i = 0; match && i < segments.size(); ++i) {
            if (route.segments[i] == QLatin1String("#")) {
                // Text, negative numbers and values too large for 64 bits all make the route a
                // mismatch, so "/api/bills/abc" ends as 404 and not as 400.
                // "/api/bills/12/items/3/cancel" fits and yields the ids 12 and 3.
                bool ok = false;
                const qint64 id = segments[i].toLongLong(&ok);
                match = ok && id >= 0;
                ids.push_back(id);
            } else {
                match = route.segments[i] == segments[i];
            }
        }
        if (!match)
            continue;
        pathKnown = true;
        // Goes on searching, since the same path may be listed again under another method, as GET
        // and PUT are for "/api/bills/#".
        if (route.method != request.method)
            continue;

        // The user stays null on key-only routes, so their handlers must not use c.user, nor call
        // checks that dereference it, such as businessFor() or requireManager().
        Call call{request, nullptr, std::move(ids)};
        if (route.access != Access::Key) {
            const QString token = tokenOf(request, m_apiKey);
            if (token.isEmpty())
                return HttpResponse::error(401, QStringLiteral("Authentication required"));
            call.user = m_store.userForToken(token);
            if (!call.user)
                return HttpResponse::error(401, QStringLiteral("Session expired. Please sign in again."));
            // 403 and not 401: the session is valid, but signing in again with the same account
            // would not help.
            if (route.access == Access::SuperAdmin && !DemoStore::isSuperAdmin(*call.user))
                return HttpResponse::error(403, QStringLiteral("Super-admin access required"));
        }
        return (this->*route.handler)(call);
    }
    return pathKnown ? HttpResponse::error(405, QStringLiteral("Method not allowed"))
                     : HttpResponse::error(404, QStringLiteral("Not found"));
}

// Runs before the key check and outside the route table, so it has to check the method itself.
HttpResponse DemoApi::serveUpload(const HttpRequest& request) {
    if (request.method != "GET")
        return HttpResponse::error(405, QStringLiteral("Method not allowed"));
    // "/uploads/generated/tea.png" gives three parts, and dropping the last four characters leaves
    // "tea" as the name to draw.
    const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // /uploads/generated/<name>.png: a drawn picture; /uploads/media/<id>/<file>: an upload.
    if (parts.size() == 3 && parts[1] == QLatin1String("generated") &&
        parts[2].endsWith(QLatin1String(".png")))
        return HttpResponse::bytes("image/png", m_store.images.png(parts[2].chopped(4)));
    // The id alone selects the upload. The file name must be there to make four parts, but it is
    // not compared with anything.
    if (parts.size() == 4 && parts[1] == QLatin1String("media")) {
        bool ok = false;
        const qint64 id = parts[2].toLongLong(&ok);
        // The lookup comes first because value() would return empty bytes for an unknown id, and
        // the answer would be an empty image instead of 404.
        if (ok && m_store.uploads.contains(id)) {
            const QByteArray bytes = m_store.uploads.value(id);
            return HttpResponse::bytes(imageType(bytes), bytes);
        }
    }
    return HttpResponse::error(404, QStringLiteral("Image not found"));
}

// ---- Shared checks ----

qint64 DemoApi::businessFor(const Call& c, std::optional<qint64> named) const {
    // An id named by the caller comes before the x-business-id header. A header that is not a
    // number is ignored, whereas queryId() refuses such a query value.
    if (!named) {
        bool ok = false;
        const qint64 header = c.request.header("x-business-id").toLongLong(&ok);
        if (ok)
            named = header;
    }
    // A super-admin may name any store, and 0 stands for none named.
    if (DemoStore::isSuperAdmin(*c.user))
        return named.value_or(0);
    // Other users end up with their own store or an error. For a user of store 3, naming nothing,
    // 0 or 3 gives 3, and naming 5 throws 403.
    const qint64 own = wholeOf(*c.user, "business_id");
    if (named && *named != 0 && *named != own)
        throw ApiError(403, QStringLiteral("You do not have access to this store"));
    return own;
}

// A missing or blank value means not given, so "?business_id=" acts as if it were left out. Other
// text must be a whole number, or the request is refused with 400.
std::optional<qint64> DemoApi::queryId(const Call& c, const char* key) {
    const std::optional<QString> text = c.request.queryValue(QLatin1String(key));
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->trimmed().toLongLong(&ok);
    if (!ok)
        throw ApiError(400, QStringLiteral("\"%1\" must be a whole number").arg(QLatin1String(key)));
    return value;
}

// Missing and blank values both come back as empty text, so callers cannot tell them apart.
QString DemoApi::queryText(const Call& c, const char* key) {
    return c.request.queryValue(QLatin1String(key)).value_or(QString()).trimmed();
}

// The store is taken from the query first, then from the header, then from the user, with the
// access rules of businessFor() applied.
qint64 DemoApi::queryBusiness(const Call& c) const {
    return businessFor(c, queryId(c, "business_id"));
}

// Returns the stored row itself and not a copy: saveSettings() changes the store by writing
// through this reference.
OrderedJson& DemoApi::requireStore(qint64 businessId) {
    OrderedJson* business = m_store.businesses.find(businessId);
    if (!business)
        throw ApiError(404, QStringLiteral("Store not found"));
    return *business;
}

// A row of another store gets the same 404 as a missing one, so the answer does not reveal that
// the id exists. Super-admins reach the rows of all stores.
OrderedJson& DemoApi::ownRow(const Call& c, RecordTable& table, qint64 id, const QString& notFound) {
    OrderedJson* row = table.find(id);
    if (!row || (!DemoStore::isSuperAdmin(*c.user) &&
                 wholeOf(*row, "business_id") != wholeOf(*c.user, "business_id")))
        throw ApiError(404, notFound);
    return *row;
}

// Unlike ownRow(), this makes no exception for super-admins: the product must belong to the given
// store, whoever asks.
OrderedJson& DemoApi::productOf(qint64 businessId, qint64 productId) {
    OrderedJson* product = m_store.products.find(productId);
    if (!product || wholeOf(*product, "business_id") != businessId)
        throw ApiError(400, QStringLiteral("Product #%1 not found in this store").arg(productId));
    return *product;
}

// Throws instead of returning a result, so a handler has to call it before its first change. The
// role is compared without regard to case.
void DemoApi::requireManager(const Call& c) const {
    const QString role = textOf(*c.user, "role").toLower();
    if (role != QLatin1String("superadmin") && role != QLatin1String("admin"))
        throw ApiError(403, QStringLiteral("Only an administrator may do this"));
}

HttpResponse DemoApi::success(const QString& message) {
    OrderedJson body = OrderedJson::object();
    body["success"] = true;
    body["message"] = jsonText(message);
    return ok(body);
}

// Empty text is contained in any text, so a blank search keeps all rows.
bool DemoApi::contains(const OrderedJson& row, const char* key, const QString& needle) {
    return textOf(row, key).contains(needle, Qt::CaseInsensitive);
}

// ---- Platform ----

HttpResponse DemoApi::health(const Call&) {
    OrderedJson body = OrderedJson::object();
    body["status"] = "ok";
    body["time"] = jsonText(m_store.nowText());
    return ok(body);
}

HttpResponse DemoApi::login(const Call& c) {
    const JsonBody body = c.body();
    const QString username = body.text("username", QString()).trimmed().toLower();
    // The password is taken exactly as sent, spaces included, while the name is trimmed and
    // lower-cased.
    const QString password = body.text("password", QString());
    if (username.isEmpty() || password.isEmpty())
        return HttpResponse::error(400, QStringLiteral("Username and password are required"));
    OrderedJson* user = nullptr;
    // The name may be a username or an e-mail address. The search does not stop at a hit, so if
    // several rows fit, the last one is used.
    for (auto& [id, row] : m_store.users.rows())
        if (textOf(row, "username").toLower() == username || textOf(row, "email").toLower() == username)
            user = &row;
    // The null test must come first, as the hash is looked up by the id of the row. An unknown
    // name and a wrong password share one answer, which does not tell which of the two was wrong.
    if (!user || !PasswordHash::matches(password, m_store.passwordHashes.value(wholeOf(*user, "id"))))
        return HttpResponse::error(401, QStringLiteral("Invalid username or password"));
    const qint64 businessId = wholeOf(*user, "business_id");
    // A store that no longer exists counts as deactivated. This comes after the password check, so
    // only someone with the right password learns the state of the store. Super-admins skip it.
    if (!DemoStore::isSuperAdmin(*user)) {
        const OrderedJson* business = m_store.businesses.find(businessId);
        if (!business || !flagOf(*business, "is_active"))
            return HttpResponse::error(403, QStringLiteral("This store has been deactivated"));
    }
    // Reached only after all checks have passed, so refused attempts are not logged here.
    m_store.log(businessId, user, QStringLiteral("USER_LOGIN"), QStringLiteral("user"), wholeOf(*user, "id"),
                textOf(*user, "name") + QStringLiteral(" signed in"));
    OrderedJson answer = OrderedJson::object();
    answer["success"] = true;
    // The client sends this token back in x-user-token or as a bearer value, where tokenOf() picks
    // it up.
    answer["token"] = jsonText(m_store.startSession(wholeOf(*user, "id")));
    answer["user"] = m_store.publicUser(*user);
    return ok(answer);
}

HttpResponse DemoApi::branding(const Call&) {
    return ok(m_store.branding);
}

HttpResponse DemoApi::saveBranding(const Call& c) {
    const JsonBody body = c.body();
    // Only these four keys are taken over. One without a value in the body keeps its stored text,
    // and other keys in the body are ignored.
    for (const char* key : {"platform_name", "platform_title", "platform_tagline", "platform_logo"})
        if (const std::optional<QString> value = body.optText(key))
            m_store.branding[key] = jsonText(value->trimmed());
    // Entries about the whole platform are logged under business 0 and without a record id.
    m_store.log(0, c.user, QStringLiteral("BRANDING_UPDATE"), QStringLiteral("platform"), std::nullopt,
                QStringLiteral("Platform branding updated"));
    return success(QStringLiteral("Branding saved"));
}

HttpResponse DemoApi::settings(const Call& c) {
    // Through a const reference the index operator cannot add a missing key, so a business row
    // must hold all seven fields read below.
    const OrderedJson& business = requireStore(queryBusiness(c));
    OrderedJson out = OrderedJson::object();
    out["storeName"] = business["name"];
    out["storeDescription"] = business["description"];
    out["gstNumber"] = business["gst_number"];
    out["gstPercentage"] = business["gst_percentage"];
    out["gstType"] = business["gst_type"];
    out["siteColor"] = business["site_color"];
    out["logoUrl"] = business["logo_url"];
    return ok(out);
}

// The role, the store, the GST type and the rate are checked before the first write, so a refusal
// by one of them leaves the row as it was.
HttpResponse DemoApi::saveSettings(const Call& c) {
    requireManager(c);
    const JsonBody body = c.body();
    OrderedJson& business = requireStore(businessFor(c, body.optInteger("business_id")));
    // The stored value is the fallback, so a body without this field keeps the current type. The
    // fallback goes through the same check as a sent value.
    const QString gstType = body.text("gstType", textOf(business, "gst_type"));
    if (gstType != QLatin1String("excluded") && gstType != QLatin1String("included"))
        return HttpResponse::error(400, QStringLiteral("\"gstType\" must be \"excluded\" or \"included\""));
    const double rate = body.number("gstPercentage", realOf(business, "gst_percentage"));
    // Both ends are allowed: 0 and 100 pass.
    if (rate < 0 || rate > 100)
        return HttpResponse::error(400, QStringLiteral("\"gstPercentage\" must be between 0 and 100"));
    // Comes first among the writes, so if requiredText() throws, no field has been changed yet.
    business["name"] = jsonText(body.requiredText("storeName"));
    // Here and for the GST number the fallback is empty text and not the stored value, so leaving
    // the field out clears it.
    business["description"] = jsonText(body.text("storeDescription", QString()));
    business["gst_number"] = jsonText(body.text("gstNumber", QString()).trimmed());
    business["gst_percentage"] = rate;
    business["gst_type"] = jsonText(gstType);
    business["site_color"] = jsonText(body.text("siteColor", textOf(business, "site_color")));
    // Without a value in the body the current logo stays.
    if (const std::optional<QString> logo = body.optTrimmed("logoUrl"))
        business["logo_url"] = jsonText(*logo);
    m_store.log(wholeOf(business, "id"), c.user, QStringLiteral("SETTINGS_UPDATE"),
                QStringLiteral("business"), wholeOf(business, "id"),
                QStringLiteral("Store settings updated"));
    return success(QStringLiteral("Settings saved"));
}

// Hands out the stored object as it is under "data". appVersion() reads the same object but picks
// single entries and renames them.
HttpResponse DemoApi::superAdminSettings(const Call&) {
    OrderedJson out = OrderedJson::object();
    out["success"] = true;
    out["data"] = m_store.platformSettings;
    return ok(out);
}

HttpResponse DemoApi::appVersion(const Call&) {
    // A missing key gives empty text. value() converts to the type of its fallback and throws if
    // the stored value is not a string, so the settings have to stay texts, as
    // saveSuperAdminSettings() requires of what it stores.
    const auto setting = [this](const char* key) {
        return m_store.platformSettings.value(key, std::string());
    };
    OrderedJson out = OrderedJson::object();
    out["success"] = true;
    out["version"] = setting("app_version");
    out["releaseNotes"] = setting("app_release_notes");
    out["apkUrl"] = setting("android_download_url");
    out["windowsUrl"] = setting("windows_download_url");
    out["linuxUrl"] = setting("ubuntu_download_url");
    // The flag is kept as text but sent as a JSON boolean. Only "1" means true; a missing entry or
    // "true" gives false.
    out["forceUpdate"] = setting("app_force_update") == "1";
    return ok(out);
}

HttpResponse DemoApi::saveSuperAdminSettings(const Call& c) {
    const JsonBody body = c.body();
    // Merges the body into the settings: new keys are added, existing ones replaced, and those not
    // named are kept.
    for (const auto& [key, value] : body.json().items()) {
        if (!value.is_string() && !value.is_null())
            return HttpResponse::error(400, QStringLiteral("Every setting must be a text"));
        // Null clears a setting, but it is stored as empty text, because a stored null would make
        // the string lookup in appVersion() throw.
        m_store.platformSettings[key] = value.is_null() ? OrderedJson("") : value;
    }
    m_store.log(0, c.user, QStringLiteral("PLATFORM_SETTINGS_UPDATE"), QStringLiteral("platform"),
                std::nullopt, QStringLiteral("Platform settings updated"));
    return success(QStringLiteral("Settings saved"));
}

} // namespace veskora::demo
