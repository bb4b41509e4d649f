#pragma once

#include "app_export.h"

namespace veskora {

// What the main screen says to the page it hosts after building it, for pages that borrow from
// the screen or follow its size class (the till). Other pages need not implement it.
class VESKORA_APP_EXPORT HostedPage {
public:
    virtual ~HostedPage();

    // The window crossed the compact width (768) without the page being built anew.
    virtual void setCompact(bool compact) = 0;
    // The page is leaving the screen (hidden now, deleted later): it gives back what it
    // borrowed and closes what it opened over the screen.
    virtual void leave() = 0;
    // A page made while the screen is built in steps (see ScreenFrame::buildInSteps) builds one
    // more of its parts, each in a frame of its own; false once none is left.
    virtual bool buildNextPart() { return false; }
};

} // namespace veskora
