#pragma once

#include "app_export.h"

class QScrollArea;

namespace veskora {

class ListPage;

// Lets a list page scroll as a whole when the window is shorter than the page needs (1024 x 700
// with the sidebar), instead of squashing its figures and banners or holding the window taller
// than the screen. The page's column moves into a scroll area whose content never gets less
// height than it needs; the list keeps at least listMinimum. Call once the page has placed its
// summary and sections. Gives the scroll area (named after the page, "<name>Scroll").
VESKORA_APP_EXPORT QScrollArea* scrollPageWhenShort(ListPage* page, int listMinimum = 320);

} // namespace veskora
