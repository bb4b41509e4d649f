#include "pos_provider.h"

#include "providers/pos_provider_shared.h"
#include "services/data_repository.h"
#include "utils/app_clock.h"

#include <QPointer>
#include <cmath>
#include <stdexcept>

namespace veskora {

using namespace Qt::StringLiterals;
using pos_provider_shared::logLine;
using pos_provider_shared::logUnknown;

PosProvider::PosProvider(DataRepository& repository, SettingsReader getSettings, QObject* parent)
    : QObject(parent), _repository(repository), _getSettings(std::move(getSettings)) {}

PosProvider::~PosProvider() = default;

// ---- Dues ----

QCoro::Task<> PosProvider::loadPendingDues() {
    QPointer self(this);
    const quint64 session = _session;
    try {
        const OrderedJson answer = co_await _repository.fetchPendingDues();
        // An answer for the session that ended is not the next user's.
        if (!self || session != _session)
            co_return;
        const auto count = answer.find("count");
        if (count != answer.end() && !count->is_null()) {
            // A whole-number real (3.0) is that count, as the record readers take it.
            const bool whole = count->is_number_integer() ||
                               (count->is_number_float() && std::isfinite(count->get<double>()) &&
                                std::trunc(count->get<double>()) == count->get<double>() &&
                                std::fabs(count->get<double>()) < 2147483648.0);
            if (!whole)
                throw std::runtime_error("the dues count is not a whole number");
            _pendingDuesCount = count->is_number_integer() ? int(count->get<qint64>())
                                                           : int(count->get<double>());
        } else {
            _pendingDuesCount = 0;
        }
        const auto total = answer.find("total");
        if (total != answer.end() && !total->is_null()) {
            if (!total->is_number())
                throw std::runtime_error("the dues total is not a number");
            _pendingDuesTotal = total->get<double>();
        } else {
            _pendingDuesTotal = 0;
        }
        emit changed();
    } catch (const std::exception& e) {
        logLine(u"Error loading pending dues: "_s, e);
    } catch (...) {
        logUnknown(u"Error loading pending dues: "_s);
    }
}

// ---- Session end ----

void PosProvider::startFromNothing() {
    // The open sale is parked under its shop (an edit dropped) before anything else goes.
    holdForEndedSession();
    ++_session;
    _dropCatalogue();
    _customers.clear();
    _pendingDuesCount = 0;
    _pendingDuesTotal = 0;
    if (!_isSaving) {
        // A save still running ends under the ended session's shop and key, which its parked
        // copy needs; otherwise nothing of that shop's sale or parked bills stays in memory.
        _resetSale();
        _heldBills.clear();
        _heldBillsKey.reset();
    }
    emit changed();
}

SessionEndHold PosProvider::holdForEndedSession() {
    SessionEndHold result;
    if (_editingBill) {
        // An edited bill is saved on the service already; a held copy would come back as a new
        // sale and be saved twice. Its unsaved changes go.
        result.kind = SessionEndHold::Kind::EditDropped;
        result.billNumber = _editingBill->billNumber;
        _resetSale();
        emit changed();
        return result;
    }
    // A saved sale's cart is cleared by its save; it is no sale to hold.
    if (_cartItems.empty() || (_isSaving && _saveCreated))
        return result;

    qsizetype found = -1;
    if (_activeHeldBillId)
        for (qsizetype i = 0; i < _heldBills.size() && found < 0; ++i)
            if (_heldBills[i].id == *_activeHeldBillId)
                found = i;
    QString id;
    QString title;
    if (found < 0) {
        id = u"HOLD-"_s + QString::number(AppClock::nowMsecsSinceEpoch());
        title = suggestedHoldLabel();
        _heldBills.prepend(_buildHeldBillSnapshot(id, title));
    } else {
        id = _heldBills[found].id;
        title = _heldBills[found].title;
        _heldBills[found] = _buildHeldBillSnapshot(id, title);
    }
    if (_isSaving)
        _heldDuringSave = id;
    _saveHeldBills();
    _resetSale();
    emit changed();
    result.kind = SessionEndHold::Kind::Held;
    result.title = title;
    return result;
}

} // namespace veskora
