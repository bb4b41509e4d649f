#pragma once

#include "app_export.h"

#include <QColor>
#include <QLabel>
#include <QString>
#include <exception>
#include <optional>

class QTimer;
class QWidget;

namespace veskora {

// The program's one transient notice: a white text on a coloured bar, gone after its time; a new
// notice replaces the one showing. Notices::show floats it at the bottom centre of the window (the
// main screen and the till); a NoticeBar holds the same notice in place in a layout (the printing
// screens, the update dialog).
class VESKORA_APP_EXPORT Notices {
public:
    Notices() = delete;

    static const QColor success; // 10B981
    static const QColor failure; // EF4444
    static const QColor warning; // F59E0B, amber
    static const QColor orange;  // EF6C00
    // The printing screens' own tones (ConstantTones::notice).
    static const QColor printSuccess; // 4CAF50
    static const QColor printFailure; // F44336

    // Without a colour the bar takes the ordinary dark tone; without a width it fits its text.
    static void show(QWidget* context, const QString& text, std::optional<QColor> color = std::nullopt,
                     int durationMs = 4000, std::optional<int> width = std::nullopt);
    static void hide(QWidget* context);
    // The bar showing in the context's window, or null.
    static QLabel* current(QWidget* context);

    // The fill of a notice without a colour of its own.
    static QColor plainFill();
};

// What a failed change tells: the operation's text and the cause when one is known ("Failed to
// create store: An account with the login owner1 already exists", "Error: Could not reach the
// service"), else the text said when nothing more is known (a refusal without a reason).
VESKORA_APP_EXPORT QString failureNotice(const QString& prefix, const std::exception& e, const QString& plain);

// A notice held in place in a layout: hidden until shown, hidden again after its time.
class VESKORA_APP_EXPORT NoticeBar : public QLabel {
    Q_OBJECT
public:
    enum class Look {
        Print,  // 8 px corners, a 12 px margin (the printing screens)
        Dialog, // 10 px corners, 10 x 14 px padding, semibold (the update dialog)
    };

    explicit NoticeBar(Look look = Look::Print, QWidget* parent = nullptr);

    // Without a colour the bar takes the ordinary dark tone.
    void showNotice(const QString& text, std::optional<QColor> color = std::nullopt, int durationMs = 4000);

private:
    Look _look;
    QTimer* _timer;
};

} // namespace veskora
