#pragma once

#include "app_export.h"

#include <QColor>
#include <QString>
#include <optional>

class QLabel;
class QWidget;

namespace veskora {

// The transient bars of the main screen and the till: one at a time per window, floating at the
// bottom centre, gone after their time. A new notice replaces the one showing.
class VESKORA_APP_EXPORT Notices {
public:
    Notices() = delete;

    static const QColor success; // 10B981
    static const QColor failure; // EF4444
    static const QColor warning; // F59E0B, amber
    static const QColor orange;  // EF6C00

    // Without a colour the bar takes the ordinary dark tone; without a width it fits its text.
    static void show(QWidget* context, const QString& text, std::optional<QColor> color = std::nullopt,
                     int durationMs = 4000, std::optional<int> width = std::nullopt);
    static void hide(QWidget* context);
    // The bar showing in the context's window, or null.
    static QLabel* current(QWidget* context);
};

} // namespace veskora
