#pragma once

#include "app_export.h"
#include "services/sidebar_destination.h"

#include <QWidget>

namespace veskora {

// The page shown after sign-in until the main screen takes its place: it names the start
// destination the signed-in role was given.
class VESKORA_APP_EXPORT StartDestinationPage : public QWidget {
    Q_OBJECT
public:
    explicit StartDestinationPage(SidebarDestination destination, QWidget* parent = nullptr);

    SidebarDestination destination() const { return _destination; }

private:
    SidebarDestination _destination;
};

} // namespace veskora
