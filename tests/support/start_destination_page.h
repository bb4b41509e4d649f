#pragma once

#include "services/sidebar_destination.h"

#include <QWidget>

namespace veskora {

// Stands in for the main screen in tests of the start-up and sign-in flow: it names the start
// destination the signed-in role was given.
class StartDestinationPage : public QWidget {
    Q_OBJECT
public:
    explicit StartDestinationPage(SidebarDestination destination, QWidget* parent = nullptr);

    SidebarDestination destination() const { return _destination; }

private:
    SidebarDestination _destination;
};

} // namespace veskora
