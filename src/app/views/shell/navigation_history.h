#pragma once

#include "app_export.h"
#include "services/sidebar_destination.h"

#include <QDateTime>
#include <QList>
#include <optional>

namespace veskora {

// The main screen's way back: the destinations it came through, a counter that names each page
// shown, and the "press back again" window before the application closes. No widgets.
class VESKORA_APP_EXPORT NavigationHistory {
public:
    static constexpr int exitWindowMs = 2000;

    explicit NavigationHistory(SidebarDestination first);

    SidebarDestination current() const { return _current; }
    const QList<SidebarDestination>& backStack() const { return _backStack; }
    // Every destination shown so far, in the order first shown.
    const QList<SidebarDestination>& visited() const { return _visited; }
    int pageCounter() const { return _pageCounter; }

    // Moves on to the destination, remembering the current one; false (nothing changes) when it
    // is the current one already.
    bool moveTo(SidebarDestination destination);
    // One step back: the previous destination, else home; none when already home with nothing
    // behind.
    std::optional<SidebarDestination> back(SidebarDestination home);
    bool canGoBack(SidebarDestination home) const;
    // The current page is shown again (a new page for the same destination).
    void renewPage() { ++_pageCounter; }

    // A back press with nowhere to go: true when it is the second one within the window (the
    // application then closes); otherwise it starts the window.
    bool confirmsExit(const QDateTime& now);

private:
    SidebarDestination _current;
    QList<SidebarDestination> _backStack;
    QList<SidebarDestination> _visited;
    int _pageCounter = 0;
    std::optional<QDateTime> _lastBackPressAt;
};

} // namespace veskora
