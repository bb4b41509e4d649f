#pragma once

#include "app_export.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class QWidget;

namespace veskora {

// One picture chosen by the user; the caller uploads it as it is.
struct VESKORA_APP_EXPORT PickedFileData {
    QString name;     // the file's name without its folder
    QByteArray bytes; // the whole file, unchanged
};

enum class ImagePickSource { gallery, camera };

// Lets the user choose one image file through the platform's chooser. Completes with nothing when
// the user cancels, the desktop has no such source (camera) or anything fails; never throws and
// shows no message of its own.
VESKORA_APP_EXPORT QCoro::Task<std::optional<PickedFileData>>
pickImageFile(ImagePickSource source = ImagePickSource::gallery, QWidget* parent = nullptr);

} // namespace veskora
