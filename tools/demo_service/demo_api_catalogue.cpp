// Catalogue: products, categories, customers and the media library.

#include "demo_api.h"

#include "api_error.h"

namespace veskora::demo {

namespace {

// That is 5,242,880 bytes. An image of exactly this size is still accepted, and the message in
// uploadMedia states the same limit, so change both together.
constexpr qsizetype maxImageBytes = 5 * 1024 * 1024;

// One field of an uploaded form. The body holds the raw bytes between the part's headers and the
// next delimiter, and the file name is empty for a field sent without one.
struct FormPart {
    QByteArray name;
    QByteArray fileName;
    QByteArray body;
};

// Takes the text between the quotes after the key: from form-data; name="image" the key "name"
// gives image. A missing key and an unclosed quote both give an empty value, which callers see as
// no value.
QByteArray dispositionValue(const QByteArray& disposition, const QByteArray& key) {
    const QByteArray marker = key + "=\"";
    const qsizetype at = disposition.indexOf(marker);
    if (at < 0)
        return {};
    const qsizetype start = at + marker.size();
    const qsizetype end = disposition.indexOf('"', start);
    return end < 0 ? QByteArray() : disposition.mid(start, end - start);
}

// The parts of a multipart/form-data body. Qt writes the boundary in quotes.
QList<FormPart> formParts(const HttpRequest& request) {
    // Splits the body in two stages: the boundary is read from the header, then the body is walked
    // from delimiter to delimiter. A wrong type or a missing boundary ends the request with 400.
    const QByteArray type = request.header("content-type");
    const qsizetype at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        throw ApiError(400, QStringLiteral("Send the image as multipart/form-data"));
    // Skips the nine characters of "boundary=". The order of the next steps matters: later
    // parameters are cut off first, then spaces, and the quotes are tested last, since a trailing
    // space would hide the closing one.
    QByteArray boundary = type.mid(at + 9);
    if (const qsizetype semi = boundary.indexOf(';'); semi >= 0)
        boundary.truncate(semi);
    boundary = boundary.trimmed();
    if (boundary.size() >= 2 && boundary.startsWith('"') && boundary.endsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    if (boundary.isEmpty())
        throw ApiError(400, QStringLiteral("The multipart boundary is missing"));
    // In the body each boundary is preceded by two dashes, so a boundary of abc is searched for as
    // --abc.
    const QByteArray delimiter = "--" + boundary;
    const QByteArray& body = request.body;
    QList<FormPart> parts;
    // The first delimiter may stand at the very start of the body, so it is searched for without a
    // line break before it.
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // Two dashes right after a delimiter mark the end of the form.
        if (body.mid(pos, 2) == "--")
            break;
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        // The line break before a delimiter belongs to the delimiter. Including it in the search
        // keeps two stray bytes off the end of an image. A part with no delimiter after it was cut
        // short and is dropped.
        const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
        if (next < 0)
            break;
        const QByteArray chunk = body.mid(pos, next - pos);
        // The first blank line ends the headers. The same four bytes may occur again inside an
        // image and then stay part of its body. A chunk without a blank line is passed over.
        const qsizetype headEnd = chunk.indexOf("\r\n\r\n");
        if (headEnd >= 0) {
            FormPart part;
            // The header name is compared in lower case, but the values are read from the
            // untouched line, so file names keep their capitals. Splitting at the line feed leaves
            // a carriage return behind, which falls after the closing quote.
            for (const QByteArray& line : chunk.left(headEnd).split('\n'))
                if (line.trimmed().toLower().startsWith("content-disposition:")) {
                    part.name = dispositionValue(line, "name");
                    part.fileName = dispositionValue(line, "filename");
                }
            part.body = chunk.mid(headEnd + 4);
            parts.append(part);
        }
        // Steps over the line break so that pos stands on the delimiter again, as the top of the
        // loop expects. With --abc and a break at 100, pos becomes 102 and then 107.
        pos = next + 2;
    }
    return parts;
}

// Judges by the leading bytes, not by the file name or the declared type. RIFF is a container
// shared with other formats such as WAV, so WebP also needs its own mark at offset 8, after the
// four size bytes.
bool isImage(const QByteArray& bytes) {
    return bytes.startsWith("\x89PNG") || bytes.startsWith("\xFF\xD8\xFF") || bytes.startsWith("GIF8") ||
           (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP");
}

// A file name safe to put in an address: letters, digits, ".", "-" and "_" only.
QString cleanFileName(const QByteArray& raw) {
    // Drops a folder path written with either kind of slash, then replaces what is not allowed:
    // C:\pics\my cat.png becomes my_cat.png.
    QString name = QString::fromUtf8(raw).section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    for (QChar& ch : name)
        if (!(ch.isLetterOrNumber() && ch.unicode() < 128) && ch != QLatin1Char('.') &&
            ch != QLatin1Char('-'))
            ch = QLatin1Char('_');
    // Leading dots are removed, so ".." ends up empty and is then named "image". The result is cut
    // to 80 characters.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("image") : name.left(80);
}

} // namespace

// ---- Products ----

void DemoApi::writeProduct(OrderedJson& product, const JsonBody& body, qint64 businessId) {
    // Shared by create and update. It checks the fields first and starts writing after that. The
    // product must already carry its id, 0 for a new one, because the barcode check compares
    // against it. Fields left out take their defaults: stock becomes 0 and the type "package".
    const QString name = body.requiredText("name");
    const QString type = body.text("type", QStringLiteral("package"));
    if (type != QLatin1String("package") && type != QLatin1String("cooked"))
        throw ApiError(400, QStringLiteral("\"type\" must be \"package\" or \"cooked\""));
    const std::optional<qint64> categoryId = body.optInteger("category_id");
    if (categoryId) {
        // A category of another shop is answered exactly like one that does not exist.
        const OrderedJson* category = m_store.categories.find(*categoryId);
        if (!category || wholeOf(*category, "business_id") != businessId)
            throw ApiError(400, QStringLiteral("Category not found"));
    }
    const std::optional<qint64> mediaId = body.optInteger("media_id");
    // Stays null when no image is named, which is what the picture choice below tests. An id that
    // is unknown or belongs to another shop is refused.
    const OrderedJson* image = mediaId ? m_store.media.find(*mediaId) : nullptr;
    if (mediaId && (!image || wholeOf(*image, "business_id") != businessId))
        throw ApiError(400, QStringLiteral("Image not found"));
    const double price = body.number("price", 0);
    const double salePrice = body.number("sale_price", 0);
    if (price < 0 || salePrice < 0)
        throw ApiError(400, QStringLiteral("Prices cannot be negative"));
    // Kept optional because no rate and a rate of 0 are stored differently: null for the first, 0
    // for the second. Both 0 and 100 are accepted.
    const std::optional<double> gst = body.optNumber("gst_percentage");
    if (gst && (*gst < 0 || *gst > 100))
        throw ApiError(400, QStringLiteral("\"gst_percentage\" must be between 0 and 100"));
    const std::optional<QString> barcode = body.optTrimmed("barcode");
    if (barcode) {
        // Skips the product's own row, so saving it with an unchanged barcode is no conflict. The
        // search stays within the shop; two shops may use the same barcode.
        const qint64 self = wholeOf(product, "id");
        for (const OrderedJson* other : m_store.products.ofBusiness(businessId))
            if (wholeOf(*other, "id") != self && textOf(*other, "barcode") == *barcode)
                throw ApiError(409,
                               QStringLiteral("Another product already has the barcode %1").arg(*barcode));
    }
    // A product keeps its drawn picture until an image of the library is chosen; removing a
    // chosen image leaves it without one.
    OrderedJson imageUrl = product.value("image_url", OrderedJson(nullptr));
    // Looks at the old media_id, so it must run before that field is overwritten below. A product
    // that had image 4 and now names none loses its picture; one with a null media_id keeps the
    // address it had.
    if (image)
        imageUrl = (*image)["url"];
    else if (product.contains("media_id") && !product["media_id"].is_null())
        imageUrl = nullptr;

    product["name"] = jsonText(name);
    product["type"] = jsonText(type);
    product["category_id"] = categoryId ? OrderedJson(*categoryId) : OrderedJson(nullptr);
    product["media_id"] = mediaId ? OrderedJson(*mediaId) : OrderedJson(nullptr);
    product["stock"] = body.integer("stock", 0);
    product["price"] = money(price);
    product["sale_price"] = money(salePrice);
    product["gst_percentage"] = gst ? OrderedJson(*gst) : OrderedJson(nullptr);
    product["barcode"] = jsonText(barcode);
    product["image_url"] = imageUrl;
}

HttpResponse DemoApi::listProducts(const Call& c) {
    const qint64 businessId = queryBusiness(c);
    const QString search = queryText(c, "search");
    // Without a limit, -1 asks okList for all rows.
    const qint64 limit = queryId(c, "limit").value_or(-1);
    if (search.isEmpty())
        return okList(m_store.products.ofBusiness(businessId), false, limit);
    // The name may match anywhere, the barcode from its start: 8901 finds 890123 but not 128901.
    return okList(m_store.products.where([&](const OrderedJson& p) {
        return wholeOf(p, "business_id") == businessId &&
               (contains(p, "name", search) || textOf(p, "barcode").startsWith(search));
    }),
                  false, limit);
}

HttpResponse DemoApi::createProduct(const Call& c) {
    const JsonBody body = c.body();
    const qint64 businessId = businessFor(c, body.optInteger("business_id"));
    requireStore(businessId);
    OrderedJson product = OrderedJson::object();
    // Holds the first place in the ordered object and, as 0, keeps the barcode check from taking
    // an existing product for this one. The real id follows once writeProduct has passed.
    product["id"] = 0;
    product["business_id"] = businessId;
    writeProduct(product, body, businessId);
    product["id"] = m_store.products.nextId();
    product["created_at"] = jsonText(m_store.nowText());
    // Logged before the add, because the product is moved into the table on the next line and can
    // no longer be read here.
    m_store.log(businessId, c.user, QStringLiteral("PRODUCT_CREATE"), QStringLiteral("product"),
                wholeOf(product, "id"), QStringLiteral("Product %1 created").arg(textOf(product, "name")));
    return created(m_store.products.add(std::move(product)));
}

HttpResponse DemoApi::updateProduct(const Call& c) {
    OrderedJson& product = ownRow(c, m_store.products, c.id(), QStringLiteral("Product not found"));
    const JsonBody body = c.body();
    // Written to a copy first, so a refused change leaves the product as it was.
    OrderedJson changed = product;
    // The shop comes from the stored row, so a business_id in the body has no effect and an update
    // cannot move a product to another shop.
    writeProduct(changed, body, wholeOf(product, "business_id"));
    product = std::move(changed);
    m_store.log(wholeOf(product, "business_id"), c.user, QStringLiteral("PRODUCT_UPDATE"),
                QStringLiteral("product"), c.id(),
                QStringLiteral("Product %1 updated").arg(textOf(product, "name")));
    return ok(product);
}

HttpResponse DemoApi::deleteProduct(const Call& c) {
    const OrderedJson& product = ownRow(c, m_store.products, c.id(), QStringLiteral("Product not found"));
    // The log entry needs the name and shop from the row, so it is written before remove makes the
    // reference invalid.
    m_store.log(wholeOf(product, "business_id"), c.user, QStringLiteral("PRODUCT_DELETE"),
                QStringLiteral("product"), c.id(),
                QStringLiteral("Product %1 deleted").arg(textOf(product, "name")));
    m_store.products.remove(c.id());
    return success(QStringLiteral("Product deleted"));
}

// ---- Categories ----

void DemoApi::writeCategory(OrderedJson& category, const JsonBody& body, qint64 businessId) {
    const QString name = body.requiredText("name");
    // Whole percentages here, and a missing rate counts as 0, unlike a product's rate, which can
    // be null.
    const qint64 gst = body.integer("gst_percentage", 0);
    if (gst < 0 || gst > 100)
        throw ApiError(400, QStringLiteral("\"gst_percentage\" must be between 0 and 100"));
    // Names are compared without regard to case, so "Snacks" and "snacks" collide within a shop.
    // The category itself is skipped, which allows changing just the capitals of its name.
    for (const OrderedJson* other : m_store.categories.ofBusiness(businessId))
        if (wholeOf(*other, "id") != wholeOf(category, "id") &&
            textOf(*other, "name").compare(name, Qt::CaseInsensitive) == 0)
            throw ApiError(409, QStringLiteral("A category named %1 already exists").arg(name));
    category["name"] = jsonText(name);
    category["description"] = jsonText(body.text("description", QString()));
    category["gst_percentage"] = gst;
}

HttpResponse DemoApi::listCategories(const Call& c) {
    return okList(m_store.categories.ofBusiness(queryBusiness(c)), false);
}

HttpResponse DemoApi::createCategory(const Call& c) {
    const JsonBody body = c.body();
    const qint64 businessId = businessFor(c, body.optInteger("business_id"));
    requireStore(businessId);
    OrderedJson category = OrderedJson::object();
    // As for products, the 0 keeps the id first and matches no stored category in the name check.
    // The real id is set after the body has been accepted.
    category["id"] = 0;
    category["business_id"] = businessId;
    writeCategory(category, body, businessId);
    category["id"] = m_store.categories.nextId();
    category["created_at"] = jsonText(m_store.nowText());
    m_store.log(businessId, c.user, QStringLiteral("CATEGORY_CREATE"), QStringLiteral("category"),
                wholeOf(category, "id"), QStringLiteral("Category %1 created").arg(textOf(category, "name")));
    return created(m_store.categories.add(std::move(category)));
}

HttpResponse DemoApi::updateCategory(const Call& c) {
    OrderedJson& category = ownRow(c, m_store.categories, c.id(), QStringLiteral("Category not found"));
    // The name check runs against the shop of the stored category, whatever shop the body may
    // name.
    writeCategory(category, c.body(), wholeOf(category, "business_id"));
    m_store.log(wholeOf(category, "business_id"), c.user, QStringLiteral("CATEGORY_UPDATE"),
                QStringLiteral("category"), c.id(),
                QStringLiteral("Category %1 updated").arg(textOf(category, "name")));
    return ok(category);
}

HttpResponse DemoApi::deleteCategory(const Call& c) {
    const OrderedJson& category = ownRow(c, m_store.categories, c.id(), QStringLiteral("Category not found"));
    // Its products stay, without a category.
    for (OrderedJson* product : m_store.products.where(
             [&](const OrderedJson& p) { return wholeOf(p, "category_id", -1) == c.id(); }))
        (*product)["category_id"] = nullptr;
    // Still reads the category, so it has to come before the removal.
    m_store.log(wholeOf(category, "business_id"), c.user, QStringLiteral("CATEGORY_DELETE"),
                QStringLiteral("category"), c.id(),
                QStringLiteral("Category %1 deleted").arg(textOf(category, "name")));
    m_store.categories.remove(c.id());
    return success(QStringLiteral("Category deleted"));
}

// ---- Customers ----

HttpResponse DemoApi::listCustomers(const Call& c) {
    const qint64 businessId = queryBusiness(c);
    const QString search = queryText(c, "search");
    // The walk-in customer is one record shared by all shops, so it is let in by its id, without a
    // look at its business_id. The search applies to it as well.
    return okList(m_store.customers.where([&](const OrderedJson& row) {
        const bool ours =
            wholeOf(row, "id") == DemoStore::walkInCustomerId || wholeOf(row, "business_id") == businessId;
        return ours && (search.isEmpty() || contains(row, "name", search) || contains(row, "phone", search) ||
                        contains(row, "email", search));
    }),
                  false);
}

HttpResponse DemoApi::createCustomer(const Call& c) {
    const JsonBody body = c.body();
    const qint64 businessId = businessFor(c, body.optInteger("business_id"));
    requireStore(businessId);
    const QString name = body.requiredText("name");
    const std::optional<QString> phone = body.optTrimmed("phone");
    // A customer with the same phone is the same customer: the till relies on this when it
    // registers the customer of a sale.
    if (phone) {
        // The match is on the exact text of the phone number. The existing record is returned
        // unchanged with 200 instead of 201, so a different name in the request is not saved.
        // Customers without a phone are not compared and each get a new record.
        for (const OrderedJson* row : m_store.customers.where([&](const OrderedJson& r) {
                 return wholeOf(r, "business_id") == businessId ||
                        wholeOf(r, "id") == DemoStore::walkInCustomerId;
             }))
            if (textOf(*row, "phone") == *phone)
                return ok(*row);
    }
    OrderedJson customer = OrderedJson::object();
    customer["id"] = m_store.customers.nextId();
    customer["business_id"] = businessId;
    customer["name"] = jsonText(name);
    customer["phone"] = jsonText(phone);
    customer["email"] = jsonText(body.optTrimmed("email"));
    customer["address"] = jsonText(body.optTrimmed("address"));
    customer["created_at"] = jsonText(m_store.nowText());
    m_store.log(businessId, c.user, QStringLiteral("CUSTOMER_CREATE"), QStringLiteral("customer"),
                wholeOf(customer, "id"), QStringLiteral("Customer %1 added").arg(name));
    return created(m_store.customers.add(std::move(customer)));
}

HttpResponse DemoApi::updateCustomer(const Call& c) {
    // Tested before the ownership check because this record is shared by the shops: a change made
    // by one would show up in the others.
    if (c.id() == DemoStore::walkInCustomerId)
        return HttpResponse::error(400, QStringLiteral("The walk-in customer cannot be changed"));
    OrderedJson& customer = ownRow(c, m_store.customers, c.id(), QStringLiteral("Customer not found"));
    const JsonBody body = c.body();
    customer["name"] = jsonText(body.requiredText("name"));
    customer["phone"] = jsonText(body.optTrimmed("phone"));
    customer["email"] = jsonText(body.optTrimmed("email"));
    customer["address"] = jsonText(body.optTrimmed("address"));
    m_store.log(wholeOf(customer, "business_id"), c.user, QStringLiteral("CUSTOMER_UPDATE"),
                QStringLiteral("customer"), c.id(),
                QStringLiteral("Customer %1 updated").arg(textOf(customer, "name")));
    return ok(customer);
}

HttpResponse DemoApi::deleteCustomer(const Call& c) {
    // Refused for super-admins too, as the test comes before ownRow; listCustomers and
    // createCustomer look this record up by its fixed id.
    if (c.id() == DemoStore::walkInCustomerId)
        return HttpResponse::error(400, QStringLiteral("The walk-in customer cannot be deleted"));
    const OrderedJson& customer = ownRow(c, m_store.customers, c.id(), QStringLiteral("Customer not found"));
    // Written while the row still exists; the reference is not used after the removal.
    m_store.log(wholeOf(customer, "business_id"), c.user, QStringLiteral("CUSTOMER_DELETE"),
                QStringLiteral("customer"), c.id(),
                QStringLiteral("Customer %1 deleted").arg(textOf(customer, "name")));
    m_store.customers.remove(c.id());
    return success(QStringLiteral("Customer deleted"));
}

// ---- Media ----

HttpResponse DemoApi::listMedia(const Call& c) {
    return okList(m_store.media.ofBusiness(queryBusiness(c)), true);
}

// Reads the form, settles the shop, checks the image and only then stores the bytes and the media
// row. A refused upload therefore leaves nothing behind.
HttpResponse DemoApi::uploadMedia(const Call& c) {
    const QList<FormPart> parts = formParts(c.request);
    std::optional<qint64> named;
    // Points into parts, so that list must stay alive and unchanged until the end of the handler.
    const FormPart* file = nullptr;
    for (const FormPart& part : parts) {
        if (part.name == "business_id") {
            bool ok = false;
            // A failed conversion yields 0, which is why the flag is checked and not the number.
            named = part.body.trimmed().toLongLong(&ok);
            if (!ok)
                return HttpResponse::error(400, QStringLiteral("\"business_id\" must be a whole number"));
        } else if (part.name == "image") {
            // If several parts are named image, the last one is used.
            file = &part;
        }
    }
    const qint64 businessId = businessFor(c, named);
    requireStore(businessId);
    if (!file || file->body.isEmpty())
        return HttpResponse::error(400, QStringLiteral("No image was sent"));
    if (file->body.size() > maxImageBytes)
        return HttpResponse::error(413, QStringLiteral("The image is larger than 5 MB"));
    if (!isImage(file->body))
        return HttpResponse::error(400,
                                   QStringLiteral("Only PNG, JPEG, GIF and WebP images can be uploaded"));
    // One id ties the three pieces together: the key of the stored bytes, the media row and the
    // address.
    const qint64 id = m_store.media.nextId();
    const QString fileName = cleanFileName(file->fileName);
    m_store.uploads.insert(id, file->body);
    OrderedJson row = OrderedJson::object();
    row["id"] = id;
    row["business_id"] = businessId;
    // Image 12 named cat.png gets the path /uploads/media/12/cat.png. The id keeps two files of
    // the same name apart.
    row["url"] = jsonText(m_store.baseUrl + QStringLiteral("/uploads/media/%1/").arg(id) + fileName);
    row["file_name"] = jsonText(fileName);
    row["size"] = file->body.size();
    row["created_at"] = jsonText(m_store.nowText());
    m_store.log(businessId, c.user, QStringLiteral("MEDIA_UPLOAD"), QStringLiteral("media"), id,
                QStringLiteral("Image %1 uploaded").arg(fileName));
    OrderedJson answer = OrderedJson::object();
    answer["success"] = true;
    answer["data"] = m_store.media.add(std::move(row));
    return created(answer);
}

HttpResponse DemoApi::deleteMedia(const Call& c) {
    const OrderedJson& image = ownRow(c, m_store.media, c.id(), QStringLiteral("Image not found"));
    // The address is cleared along with the id, otherwise products would go on pointing at a
    // picture that is gone. Products without an image read as -1 and are not touched.
    for (OrderedJson* product :
         m_store.products.where([&](const OrderedJson& p) { return wholeOf(p, "media_id", -1) == c.id(); })) {
        (*product)["media_id"] = nullptr;
        (*product)["image_url"] = nullptr;
    }
    m_store.log(wholeOf(image, "business_id"), c.user, QStringLiteral("MEDIA_DELETE"),
                QStringLiteral("media"), c.id(),
                QStringLiteral("Image %1 deleted").arg(textOf(image, "file_name")));
    // The bytes and the row are kept separately under the same id, so both have to be removed. The
    // log entry above needed the row's file name first.
    m_store.uploads.remove(c.id());
    m_store.media.remove(c.id());
    return success(QStringLiteral("Image deleted"));
}

} // namespace veskora::demo
