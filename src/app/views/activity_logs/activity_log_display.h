#pragma once

#include "app_export.h"
#include "views/common/look/component_glyph.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace veskora {

class ActivityLog;

// How the activity log shows an entry: its action's label, icon and colour, its record category,
// its network location and its times. Codes are matched exactly and case-sensitively.
namespace ActivityLogDisplay {

enum class Icon { SignIn, AddCircle, RemoveCircle, EditNote, CancelCircle, Bin, History };

// The action filter's codes, "ALL" first.
VESKORA_APP_EXPORT const QStringList& actionCodes();
// The known codes' labels; any other code word by word, each word capitalised.
VESKORA_APP_EXPORT QString actionLabel(const QString& code);
// "All Activities" for "ALL", else actionLabel.
VESKORA_APP_EXPORT QString filterLabel(const QString& code);
VESKORA_APP_EXPORT Icon actionIcon(const QString& code);
VESKORA_APP_EXPORT ComponentGlyph glyphOf(Icon icon);
VESKORA_APP_EXPORT QColor actionColour(const QString& code);
// The entity type's label; empty for an empty type.
VESKORA_APP_EXPORT QString categoryLabel(const QString& entityType);
VESKORA_APP_EXPORT QString cleanIpAddress(const std::optional<QString>& address);
// "dd MMM, hh:mm AM" on a card, "dd MMM yyyy, hh:mm AM" in the details; as the service wrote it.
VESKORA_APP_EXPORT QString cardTime(const QDateTime& time);
VESKORA_APP_EXPORT QString dialogTime(const QDateTime& time);
// The store's name, else "Store #" and the entry's business id (1 when it has none).
VESKORA_APP_EXPORT QString storeOutlet(const ActivityLog& log);
// The user's name as sent (possibly empty), "System Administrator" when absent.
VESKORA_APP_EXPORT QString performedBy(const ActivityLog& log);
// The details, or the given text when there are none.
VESKORA_APP_EXPORT QString detailsOr(const ActivityLog& log, const QString& none);

} // namespace ActivityLogDisplay

} // namespace veskora
