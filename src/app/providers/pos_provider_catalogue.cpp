#include "pos_provider.h"

#include "services/api_answer_readers.h"
#include "services/data_repository.h"
#include "services/service_error.h"

#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <functional>
#include <stdexcept>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace veskora {

using namespace Qt::StringLiterals;

namespace {

// What the catalogue worker made of a products answer.
struct CatalogueBuild {
    std::optional<CatalogueIndex> catalogue; // none: another status or shape, or a failure below
    std::exception_ptr readFailure;          // the answer's read failed (logged as its request's)
    QString buildFailure;                    // the search keys and indexes could not be built
};

// Runs on the catalogue worker. It reads only its own answer and builds plain values (no QObject),
// so nothing it touches is shared with the UI thread.
std::shared_ptr<CatalogueBuild> buildCatalogue(const ApiAnswer& answer) {
    auto out = std::make_shared<CatalogueBuild>();
    // The answer is read as the products request reads its list (a 200 answer holding a list of
    // objects, else none), but each record goes straight into the catalogue's columns, so the
    // whole list of records is never held at once.
    CatalogueIndex::Builder builder;
    try {
        if (!answer.isOk())
            return out;
        if (!builder.addList(answer))
            return out;
    } catch (const std::length_error& e) {
        out->buildFailure = ServiceError::describe(e);
        return out;
    } catch (...) {
        out->readFailure = std::current_exception();
        return out;
    }
    try {
        out->catalogue.emplace(builder.finish());
    } catch (const std::exception& e) {
        out->buildFailure = ServiceError::describe(e);
    } catch (...) {
        out->buildFailure = u"Exception: unknown error"_s;
    }
    return out;
}

// Lets a replaced catalogue go on the worker (freed there unless a page still shows it), and
// gives the freed memory back to the system, so a reload leaves the till no larger than it was.
void releaseOnWorker(std::shared_ptr<const CatalogueIndex> replaced) {
    std::function<void()> release = [replaced = std::move(replaced)]() mutable {
        replaced.reset();
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    };
    catalogueWorker().start(std::move(release));
}

} // namespace

// ---- Catalogue and filters ----

QCoro::Task<> PosProvider::loadCatalog() {
    QPointer self(this);
    const quint64 load = ++_catalogueLoadsStarted;
    ++_catalogueLoadsRunning;
    _isLoading = true;
    emit changed();

    // All four run at once; each is awaited, so none is left running unobserved.
    auto categoriesTask = _repository.fetchCategories();
    auto productsTask = _repository.fetchProductsAnswer();
    auto duesTask = loadPendingDues();
    auto heldTask = loadHeldBills();

    // The products answer goes to the worker as soon as it is here; the other answers are taken
    // meanwhile.
    QString productsFailure;
    QFuture<std::shared_ptr<CatalogueBuild>> building;
    try {
        std::optional<ApiAnswer> answer = co_await productsTask;
        if (answer)
            building = QtConcurrent::run(&catalogueWorker(), [answer = std::move(*answer)] {
                return buildCatalogue(answer);
            });
        else
            productsFailure = u"the products could not be read"_s;
    } catch (const std::exception& e) {
        productsFailure = ServiceError::describe(e);
    } catch (...) {
        productsFailure = u"Exception: unknown error"_s;
    }

    QString failure;
    QList<Category> categories;
    try {
        categories = co_await categoriesTask;
    } catch (const std::exception& e) {
        failure = ServiceError::describe(e);
    } catch (...) {
        failure = u"Exception: unknown error"_s;
    }
    co_await duesTask;
    co_await heldTask;
    std::shared_ptr<CatalogueBuild> built;
    if (building.isValid())
        built = co_await building;
    if (!self)
        co_return;
    --_catalogueLoadsRunning;

    if (built) {
        if (built->readFailure) {
            try {
                std::rethrow_exception(built->readFailure);
            } catch (const std::exception& e) {
                DataRepository::logProductsReadFailure(e);
                productsFailure = u"the products could not be read"_s;
            } catch (...) {
                productsFailure = u"Exception: unknown error"_s;
            }
        } else if (!built->buildFailure.isEmpty()) {
            productsFailure = built->buildFailure;
        } else if (!built->catalogue) {
            productsFailure = u"the products could not be read"_s;
        }
    }
    if (failure.isEmpty())
        failure = productsFailure;

    if (load < _catalogueLoadSettled) {
        // A later load has settled already: this older answer changes nothing.
        _isLoading = _catalogueLoadsRunning > 0;
        emit changed();
        co_return;
    }
    _catalogueLoadSettled = load;
    if (failure.isEmpty()) {
        // The catalogue it replaces is let go on the worker: freeing a large shop's records
        // would hold up the UI thread as long as building them would.
        std::shared_ptr<const CatalogueIndex> replaced = std::move(_catalogue);
        _catalogue = std::make_shared<const CatalogueIndex>(std::move(*built->catalogue));
        built.reset();
        _categories = std::move(categories);
        _invalidateFilter();
        releaseOnWorker(std::move(replaced));
    }
    if (!failure.isEmpty())
        qDebug().noquote() << u"Error loading POS catalog: "_s + failure;
    _catalogueLoadFailed = !failure.isEmpty();
    _isLoading = _catalogueLoadsRunning > 0;
    emit changed();
}

const std::vector<int>& PosProvider::filteredIndices() const {
    CatalogueIndex::Filter wanted{_searchQuery.toLower(), _typeFilter, _selectedCategoryId};
    FilterCache& c = _filterCache;
    if (c.valid && c.filter.loweredQuery == wanted.loweredQuery && c.filter.type == wanted.type &&
        c.filter.categoryId == wanted.categoryId)
        return c.indices;
    // A query that extends the last one can only narrow its result: look only at those.
    const bool narrows = c.valid && c.filter.type == wanted.type &&
                         c.filter.categoryId == wanted.categoryId &&
                         wanted.loweredQuery.startsWith(c.filter.loweredQuery);
    std::vector<int> indices = _catalogue->filter(wanted, narrows ? &c.indices : nullptr);
    c.indices = std::move(indices);
    c.filter = std::move(wanted);
    c.valid = true;
    return c.indices;
}

std::shared_ptr<const Product> PosProvider::productForBarcode(const QString& scan) const {
    return _catalogue->findByBarcode(scan);
}

void PosProvider::_invalidateFilter() {
    _filterCache.valid = false;
    _filterCache.indices = {};
}

void PosProvider::_dropCatalogue() {
    // Catalogue loads still running for the ended session settle into nothing.
    _catalogueLoadSettled = _catalogueLoadsStarted + 1;
    std::shared_ptr<const CatalogueIndex> replaced = std::move(_catalogue);
    _catalogue = std::make_shared<const CatalogueIndex>();
    releaseOnWorker(std::move(replaced));
    _categories.clear();
    _catalogueLoadFailed = false;
    _searchQuery.clear();
    _selectedCategoryId.reset();
    _typeFilter = u"all"_s;
    _invalidateFilter();
}

void PosProvider::setSearchQuery(const QString& text) {
    _searchQuery = text;
    emit changed();
}

void PosProvider::setTypeFilter(const QString& type) {
    _typeFilter = type;
    emit changed();
}

void PosProvider::selectCategory(std::optional<qint64> categoryId) {
    _selectedCategoryId = categoryId;
    emit changed();
}

void PosProvider::resetFilters() {
    _searchQuery.clear();
    _selectedCategoryId.reset();
    _typeFilter = u"all"_s;
    emit changed();
}

} // namespace veskora
