#pragma once

#include "app_export.h"

#include <functional>

class QWidget;

namespace veskora {

struct StyleTokens;

// Carries a built page over to a theme switched while it is shown: every label text colour and
// every style sheet colour that was one of the old theme's tones becomes the same tone of the new
// theme, so cards, titles and fields do not keep the old look until the page is built again.
// Colours that are no tone of the old theme (fixed colours, the shop's own) are left as they are.
VESKORA_APP_EXPORT void restyleForTheme(QWidget* root, const StyleTokens& from, const StyleTokens& to);

// Makes the page follow theme switches with restyleForTheme, once the switch's palette and style
// changes have all arrived; then calls after (the page's own colours: accents, icons), if given.
VESKORA_APP_EXPORT void followTheme(QWidget* page, std::function<void()> after = {});

} // namespace veskora
