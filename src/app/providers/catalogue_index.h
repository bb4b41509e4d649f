#pragma once

#include "app_export.h"
#include "models/product.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QThreadPool;

namespace veskora {

// The thread the till's catalogue answer is read on, its catalogue built on and the catalogue it
// replaced let go on, away from the UI thread. One thread: builds run in the order they were
// asked for, and the catalogues built and freed there share one heap, so a reload reuses the
// memory of the catalogue before it.
VESKORA_APP_EXPORT QThreadPool& catalogueWorker();

// The till's catalogue, ready for a large shop: the products in load order, shared with the cart
// lines that sell them, with lower-cased search keys prepared once per load, a barcode index for
// the scanner and an id index for edited bills.
class VESKORA_APP_EXPORT CatalogueIndex {
public:
    struct Filter {
        // Already lower-cased; empty matches every product.
        QString loweredQuery{};
        // "all", or a product type that must match exactly.
        QString type = QStringLiteral("all");
        std::optional<qint64> categoryId{};
    };

    CatalogueIndex() = default;
    explicit CatalogueIndex(QList<Product> products);

    qsizetype size() const { return qsizetype(m_products.size()); }
    bool isEmpty() const { return m_products.empty(); }
    const std::shared_ptr<const Product>& at(qsizetype index) const { return m_products[size_t(index)]; }
    const std::vector<std::shared_ptr<const Product>>& products() const { return m_products; }

    // The first product with this id, or null.
    std::shared_ptr<const Product> findById(qint64 id) const;
    // The first product whose trimmed lower-case barcode equals the trimmed lower-case code.
    std::shared_ptr<const Product> findByBarcode(const QString& code) const;

    // The indices of the products that pass the filter, in catalogue order, in one pass. Given
    // `within` (an earlier result whose query this one extends), only those are looked at.
    std::vector<int> filter(const Filter& filter, const std::vector<int>* within = nullptr) const;

private:
    bool passesKind(int index, const Filter& filter) const;
    QStringView keyOf(int index) const;
    QStringView scanKeyOf(int index) const;

    std::vector<std::shared_ptr<const Product>> m_products;
    // The search keys of all products in one text, so a search is one scan of it: for each
    // product its lower-cased name, a NUL, its lower-cased barcode (empty when none), a NUL.
    QString m_keys;
    std::vector<qsizetype> m_keyStarts; // one per product, and the end
    // Hash of the trimmed lower-case barcode to the first product with it; a look-up compares the
    // code itself, so two codes of equal hash are still told apart.
    QHash<size_t, int> m_byBarcode;
    QHash<qint64, int> m_byId;
};

// A cheap view of the filtered catalogue for the product grid: indices into the catalogue, no
// copies. Valid until the filters or the catalogue change.
class VESKORA_APP_EXPORT CatalogueView {
public:
    CatalogueView(const CatalogueIndex& catalogue, const std::vector<int>& indices)
        : m_catalogue(&catalogue), m_indices(&indices) {}

    qsizetype size() const { return qsizetype(m_indices->size()); }
    bool isEmpty() const { return m_indices->empty(); }
    const Product& operator[](qsizetype i) const { return *at(i); }
    const std::shared_ptr<const Product>& at(qsizetype i) const {
        return m_catalogue->at((*m_indices)[size_t(i)]);
    }
    // The product's position in the whole catalogue.
    int catalogueIndex(qsizetype i) const { return (*m_indices)[size_t(i)]; }
    const std::vector<int>& indices() const { return *m_indices; }

private:
    const CatalogueIndex* m_catalogue;
    const std::vector<int>* m_indices;
};

} // namespace veskora
