#include "till_announcer.h"

#include "models/product.h"
#include "providers/pos_provider.h"
#include "utils/money_formatter.h"
#include "views/common/look/kit_accessibility.h"

#include <QPointer>
#include <QTimer>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

TillAnnouncer::TillAnnouncer(PosProvider* pos, QWidget* parent) : QLabel(parent), _pos(pos) {
    setObjectName(u"tillAnnouncer"_s);
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A single pixel that paints nothing, shown from its first words on (an alert with nothing
    // to say would stand in the tree unnamed; a hidden one is not heard).
    setGeometry(0, 0, 1, 1);
    setVisible(false);
    markAsNotice(this);
    _heardTotal = _payable();
    _countBeforeAdd = _pos->totalItemCount();
    connect(_pos, &PosProvider::changed, this, &TillAnnouncer::_onTillChanged);
}

QString TillAnnouncer::addedText(const QString& name, int itemCount, const QString& total) {
    const QString items = itemCount == 1 ? u"1 item"_s : QString::number(itemCount) + u" items"_s;
    return name + u" added — "_s + items + u", "_s + total;
}

QString TillAnnouncer::totalText(const QString& total) {
    return u"Total payable "_s + total;
}

QString TillAnnouncer::_payable() const {
    // The figure TOTAL PAYABLE shows.
    return MoneyFormatter::plainWholeRounded(_pos->grandTotal());
}

void TillAnnouncer::productAdded(const Product& product) {
    const int count = _pos->totalItemCount();
    if (count <= _countBeforeAdd)
        return; // kept while the till saves: the total it will have is not known yet
    _heardTotal = _payable();
    _countBeforeAdd = count;
    _say(addedText(product.name, count, _heardTotal));
}

void TillAnnouncer::productAddedQuietly() {
    _heardTotal = _payable();
    _countBeforeAdd = _pos->totalItemCount();
}

// The add's own words come right after the change that carries it, so the total is looked at
// once the events of the moment have run: an add is said once, and a burst of changes once.
void TillAnnouncer::_onTillChanged() {
    if (_checkPending)
        return;
    _checkPending = true;
    QPointer<TillAnnouncer> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->_checkTotal();
    });
}

void TillAnnouncer::_checkTotal() {
    _checkPending = false;
    _countBeforeAdd = _pos->totalItemCount();
    const QString payable = _payable();
    if (payable == _heardTotal)
        return;
    _heardTotal = payable;
    // An emptied cart (a sale saved, cleared or parked) has its own notices; a total of nothing
    // says nothing.
    if (_pos->cartItems().empty())
        return;
    _say(totalText(payable));
}

void TillAnnouncer::_say(const QString& text) {
    const bool wasShowing = !isHidden();
    setText(text);
    if (!wasShowing)
        show();
    announceNotice(this, wasShowing);
}

void TillAnnouncer::paintEvent(QPaintEvent*) {}

} // namespace veskora
