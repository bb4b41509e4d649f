#pragma once

#include "app_export.h"

#include <QString>
#include <functional>

class QAbstractButton;
class QAccessibleEvent;
class QColor;
class QPushButton;
class QToolButton;
class QWidget;

namespace veskora {

enum class KitButtonVariant { Filled, Outlined, Text };

// Names a button for assistive technology from its text, or for an icon button from its tooltip,
// unless it has a name already.
VESKORA_APP_EXPORT void nameForAssistiveTech(QAbstractButton* button);

// A push button of the kit: style variant, hand cursor, Tab stop and its accessible name.
VESKORA_APP_EXPORT QPushButton* kitButton(const QString& text, KitButtonVariant variant, QWidget* parent);

// The round close control of a dialog's title row: a cross, "Close" for screen readers and as
// its tooltip, a Tab stop. The caller connects it.
VESKORA_APP_EXPORT QToolButton* kitCloseButton(const QColor& color, QWidget* parent);

// A checkable button that is one of several exclusive choices (payment methods, Paid / Pay Later)
// whose checks the page keeps itself: assistive technology meets it as a radio button.
inline constexpr char kOneOfChoices[] = "oneOfChoices";
VESKORA_APP_EXPORT void markAsOneOfChoices(QAbstractButton* button);

// Makes a container that has nothing to say skip the Tab order.
VESKORA_APP_EXPORT void takeNoTabStop(QWidget* container);

// Registers the accessible interfaces of the kit's painted controls (filter pills report their
// label and checked state and can be pressed). Safe to call more than once.
VESKORA_APP_EXPORT void installKitAccessibility();

// Marks a label as a notice: assistive technology sees it as a notification, read by its text.
VESKORA_APP_EXPORT void markAsNotice(QWidget* label);
// Has a shown notice spoken. `wasShowing` says the notice stood on screen before it took its
// present words (a notice shown just now is spoken by its showing).
VESKORA_APP_EXPORT void announceNotice(QWidget* label, bool wasShowing = false);
// Follows the announcements as they go to the accessibility layer, which passes them on only
// while a screen reader listens: what one would have been told. One follower; empty removes it.
VESKORA_APP_EXPORT void followAnnouncements(std::function<void(const QAccessibleEvent&)> follower);
// Gives an event to the accessibility layer, and to the follower.
VESKORA_APP_EXPORT void announce(QAccessibleEvent& event);
// Whether a screen reader or the follower hears announcements. Item views tell the layer of
// their model's changes only while a reader listens, so the cells of a list are looked up for
// an announcement only then (cells looked up unheard go stale with the next reset).
VESKORA_APP_EXPORT bool announcementsHeard();

// Presses a painted control as a click would (what Space, Enter and a screen reader's press do).
VESKORA_APP_EXPORT void pressPainted(QWidget* widget);

} // namespace veskora
