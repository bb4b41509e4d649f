/*
 * Keeps the current page, the pages behind it and the time of the last unconfirmed back press.
 * Moving on pushes the current destination, and going back pops it without touching the visited
 * list. Each change of page raises the counter.
 */
#include "navigation_history.h"

namespace veskora {

NavigationHistory::NavigationHistory(SidebarDestination first) : _current(first), _visited{first} {}

bool NavigationHistory::moveTo(SidebarDestination destination) {
    if (destination == _current)
        return false;
    _backStack.append(_current);
    _current = destination;
    ++_pageCounter;
    if (!_visited.contains(destination))
        _visited.append(destination);
    return true;
}

std::optional<SidebarDestination> NavigationHistory::back(SidebarDestination home) {
    if (!_backStack.isEmpty()) {
        _current = _backStack.takeLast();
        ++_pageCounter;
        return _current;
    }
    if (_current == home)
        return std::nullopt;
    _current = home;
    ++_pageCounter;
    return _current;
}

bool NavigationHistory::canGoBack(SidebarDestination home) const {
    return !_backStack.isEmpty() || _current != home;
}

bool NavigationHistory::confirmsExit(const QDateTime& now) {
    // With the 2000 ms window, a second press after exactly 2000 ms confirms, and one after 2001
    // ms starts a new window.
    if (_lastBackPressAt && _lastBackPressAt->msecsTo(now) <= exitWindowMs)
        return true;
    _lastBackPressAt = now;
    return false;
}

} // namespace veskora
