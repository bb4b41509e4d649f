#pragma once

#include "app_export.h"
#include "config/style_tokens.h"

#include <QString>

class QLabel;
class QWidget;

namespace veskora {

// A label in one of the tokens' text styles that shows its text as plain text, never as rich
// text guessed from what the service or a user typed.
VESKORA_APP_EXPORT QLabel* plainLabel(const QString& text, const TextStyle& style, QWidget* parent);

} // namespace veskora
