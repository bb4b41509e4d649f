#pragma once

#include "app_export.h"
#include "config/app_style.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QDialog;

namespace veskora {

// Every dialog of the application wears one frame: no window-system title bar, corners rounded
// to the theme's dialog radius, a 1-wide border in the theme's border colour, a shadow under it, and the
// window it was opened from dimmed behind it while it is shown. A dialog never opens larger
// than that window (less a margin), and stands centred over it.
namespace dialogframe {
constexpr int radius = AppStyle::dialogRadius;
constexpr int windowMargin = 16; // the least gap between a dialog and its window's edges
// The shadow under a dialog: black at 15 % on a light page, 60 % on a dark one.
VESKORA_APP_EXPORT QColor shadowColour(bool dark);
} // namespace dialogframe

// Gives this dialog the frame (before it is first shown); safe to call more than once.
VESKORA_APP_EXPORT void frameDialog(QDialog* dialog);
// Gives the frame to every dialog from now on, as each is first shown. Safe to call more than once.
VESKORA_APP_EXPORT void installDialogFrames();

// The dimmed layer over a dialog's window, with the dialog's shadow painted at its place. It
// follows the window's size and the dialog's place, and goes when the dialog is hidden or gone.
class VESKORA_APP_EXPORT DialogBackdrop : public QWidget {
    Q_OBJECT
public:
    DialogBackdrop(QDialog* dialog, QWidget* window);

    QDialog* dialog() const;
    // The backdrop of the dialog, if it has one shown.
    static DialogBackdrop* of(const QDialog* dialog);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QDialog> _dialog;
    // The dialog as the events name it: compared as an address only, so a dialog being destroyed
    // (no longer a QDialog) is never cast.
    const QObject* _dialogObject;
};

} // namespace veskora
