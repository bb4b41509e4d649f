#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class QWidget;

namespace veskora::engine {

struct PickedFile {
    QString name;     // the file's name without its folder
    QByteArray bytes; // the whole file
};

// Opens the platform's chooser for one image file; nothing when the user cancels or the file
// cannot be read.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual QCoro::Task<std::optional<PickedFile>> pickImageFile(QWidget* parent) = 0;
};

} // namespace veskora::engine
