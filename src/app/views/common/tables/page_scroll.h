#pragma once

#include "app_export.h"

class QScrollArea;

namespace veskora {

class ListPage;

// A list page scrolls as a whole when the window is shorter than it needs; this keeps the parts a
// page placed above its list (figures, banners, rows of pills that wrap) at the height their
// contents need at the width they have, so only the list gives way, down to listMinimum. Call once
// the page has placed its summary and sections. Gives the page's scroll area.
VESKORA_APP_EXPORT QScrollArea* scrollPageWhenShort(ListPage* page, int listMinimum = 320);

} // namespace veskora
