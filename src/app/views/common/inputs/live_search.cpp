#include "live_search.h"

#include "views/common/dialogs/dialog_await.h"
#include "views/common/look/component_glyph.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

LiveSearch::LiveSearch(QLineEdit* field, Runner runner, QObject* parent)
    : QObject(parent), _field(field), _runner(std::move(runner)) {
    _debounce = new QTimer(this);
    _debounce->setSingleShot(true);
    _debounce->setInterval(defaultDebounceMs);
    connect(_debounce, &QTimer::timeout, this, &LiveSearch::searchNow);

    QAction* icon = _field->addAction(
        glyphIcon(ComponentGlyph::Search, _field->palette().color(QPalette::PlaceholderText), 18),
        QLineEdit::LeadingPosition);
    icon->setText(u"Search"_s);
    connect(icon, &QAction::triggered, this, &LiveSearch::searchNow);
    _field->setClearButtonEnabled(true);
    // Qt's clear control is an unnamed icon button until named here.
    if (auto* clear = _field->findChild<QAction*>(u"_q_qlineeditclearaction"_s)) {
        clear->setText(u"Clear search"_s);
        clear->setToolTip(u"Clear search"_s);
    }
    _field->installEventFilter(this);
    connect(_field, &QLineEdit::textChanged, this, &LiveSearch::_onTextChanged);
}

void LiveSearch::setDebounceInterval(int ms) {
    _debounce->setInterval(ms);
}

QString LiveSearch::trimmedText() const {
    return _field->text().trimmed();
}

void LiveSearch::searchNow() {
    const QString query = trimmedText();
    if (query.isEmpty() || !_runner)
        return;
    // Owned by the field's window: a search still out when it closes finishes unseen.
    runFor(parent(), _runner(query, ++_serial), "live search");
}

bool LiveSearch::accept(quint64 serial, const QString& query) {
    if (serial <= _applied || trimmedText() != query)
        return false;
    _applied = serial;
    return true;
}

void LiveSearch::_onTextChanged(const QString& text) {
    _debounce->stop();
    if (!text.trimmed().isEmpty()) {
        _debounce->start();
        return;
    }
    _applied = _serial; // answers on their way belong to text that is gone
    Q_EMIT cleared();
}

bool LiveSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // At once; a pending delayed search for the same text may still follow.
            searchNow();
            return true; // Enter must not press the dialog's default button
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace veskora
