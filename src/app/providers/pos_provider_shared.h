#pragma once

// What the source files of PosProvider share among themselves; nothing else includes it.

#include "services/service_error.h"

#include <QDebug>
#include <QString>
#include <exception>

namespace veskora::pos_provider_shared {

// The walk-in customer's phone, which stands for no number.
inline const QString kNoPhone = QStringLiteral("0000000000");

inline void logLine(const QString& prefix, const std::exception& e) {
    qDebug().noquote() << prefix + ServiceError::describe(e);
}

inline void logUnknown(const QString& prefix) {
    qDebug().noquote() << prefix + QStringLiteral("Exception: unknown error");
}

} // namespace veskora::pos_provider_shared
