#include "catalogue_index.h"

#include <QThreadPool>

namespace veskora {

QThreadPool& catalogueWorker() {
    static QThreadPool pool;
    static const bool configured = [] {
        pool.setMaxThreadCount(1);
        // Kept between reloads: a new thread would start on another heap arena.
        pool.setExpiryTimeout(-1);
        return true;
    }();
    Q_UNUSED(configured);
    return pool;
}

namespace {

// Most products share one of two types; one shared text each saves an allocation per product.
void shareType(Product& p) {
    static const QString package = QStringLiteral("package");
    static const QString cooked = QStringLiteral("cooked");
    if (p.type == package)
        p.type = package;
    else if (p.type == cooked)
        p.type = cooked;
}

} // namespace

CatalogueIndex::CatalogueIndex(QList<Product> products) {
    const size_t n = size_t(products.size());
    m_products.reserve(n);
    m_keyStarts.reserve(n + 1);
    m_byId.reserve(qsizetype(n));
    qsizetype keyLength = 0;
    for (const Product& p : products)
        keyLength += p.name.size() + (p.barcode ? p.barcode->size() : 0) + 2;
    m_keys.reserve(keyLength);
    for (Product& p : products) {
        shareType(p);
        m_keyStarts.push_back(m_keys.size());
        m_keys += p.name;
        m_keys += QChar(0);
        if (p.barcode)
            m_keys += *p.barcode;
        m_keys += QChar(0);
        m_products.push_back(std::make_shared<const Product>(std::move(p)));
    }
    m_keyStarts.push_back(m_keys.size());

    // Lower-casing the whole text at once is much cheaper than product by product; it keeps every
    // offset unless a character lowers to two (a rare letter such as U+0130), then each key is
    // lowered on its own.
    QString lowered = m_keys.toLower();
    if (lowered.size() == m_keys.size()) {
        m_keys = std::move(lowered);
    } else {
        QString keys;
        keys.reserve(lowered.size());
        for (size_t i = 0; i < n; ++i) {
            const Product& p = *m_products[i];
            m_keyStarts[i] = keys.size();
            keys += p.name.toLower();
            keys += QChar(0);
            if (p.barcode)
                keys += p.barcode->toLower();
            keys += QChar(0);
        }
        m_keyStarts[n] = keys.size();
        m_keys = std::move(keys);
    }

    // Filled from the back so that the first product with an id or a barcode is the one kept.
    m_byBarcode.reserve(qsizetype(n));
    for (size_t i = n; i-- > 0;) {
        const Product& p = *m_products[i];
        m_byId.insert(p.id, int(i));
        if (p.barcode) {
            const QStringView code = scanKeyOf(int(i));
            if (!code.isEmpty())
                m_byBarcode.insert(qHash(code), int(i));
        }
    }
}

std::shared_ptr<const Product> CatalogueIndex::findById(qint64 id) const {
    const auto it = m_byId.constFind(id);
    return it == m_byId.cend() ? nullptr : m_products[size_t(*it)];
}

std::shared_ptr<const Product> CatalogueIndex::findByBarcode(const QString& code) const {
    const QString key = code.trimmed().toLower();
    if (key.isEmpty())
        return nullptr;
    const auto it = m_byBarcode.constFind(qHash(QStringView(key)));
    if (it == m_byBarcode.cend())
        return nullptr;
    if (scanKeyOf(*it) == key)
        return m_products[size_t(*it)];
    // Another code with the same hash: look the slow way.
    for (int i = 0; i < int(m_products.size()); ++i)
        if (m_products[size_t(i)]->barcode && scanKeyOf(i) == key)
            return m_products[size_t(i)];
    return nullptr;
}

QStringView CatalogueIndex::scanKeyOf(int index) const {
    const QStringView key = keyOf(index);
    return key.mid(key.indexOf(QChar(0)) + 1).chopped(1).trimmed();
}

QStringView CatalogueIndex::keyOf(int index) const {
    const qsizetype start = m_keyStarts[size_t(index)];
    return QStringView(m_keys).mid(start, m_keyStarts[size_t(index) + 1] - start);
}

bool CatalogueIndex::passesKind(int index, const Filter& f) const {
    const Product& p = *m_products[size_t(index)];
    if (f.categoryId && p.categoryId != f.categoryId)
        return false;
    return f.type == QLatin1String("all") || p.type == f.type;
}

std::vector<int> CatalogueIndex::filter(const Filter& f, const std::vector<int>* within) const {
    std::vector<int> out;
    const QString& q = f.loweredQuery;
    // A NUL in the query could match across the separators; such a query takes the slow road.
    const bool scanAll = !within && !q.isEmpty() && !q.contains(QChar(0));
    if (!scanAll) {
        const auto passes = [&](int index) {
            return passesKind(index, f) && (q.isEmpty() || keyOf(index).contains(q));
        };
        if (within) {
            out.reserve(within->size());
            for (int index : *within)
                if (passes(index))
                    out.push_back(index);
        } else {
            out.reserve(m_products.size());
            for (int index = 0; index < int(m_products.size()); ++index)
                if (passes(index))
                    out.push_back(index);
        }
        return out;
    }

    // One scan of all keys: find the query's first character (a vectorised search), compare the
    // rest, and after a hit go straight on to the next product.
    const QStringView keys(m_keys);
    const QChar first = q.front();
    const qsizetype rest = q.size() - 1;
    const char16_t* data = keys.utf16();
    const qsizetype end = keys.size();
    const bool anyKind = !f.categoryId && f.type == QLatin1String("all");
    qsizetype from = 0;
    size_t product = 0;
    while (from < end) {
        const qsizetype at = keys.indexOf(first, from);
        if (at < 0 || at + rest >= end)
            break;
        if (rest > 0 && std::char_traits<char16_t>::compare(data + at + 1, QStringView(q).utf16() + 1,
                                                            size_t(rest)) != 0) {
            from = at + 1;
            continue;
        }
        while (m_keyStarts[product + 1] <= at)
            ++product;
        if (anyKind || passesKind(int(product), f))
            out.push_back(int(product));
        from = m_keyStarts[product + 1];
    }
    return out;
}

} // namespace veskora
