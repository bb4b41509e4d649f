/*
 * Awaits the platform's file chooser and turns its answer into a bare name with the file's bytes;
 * each way of not getting a file ends as an empty result.
 */
#include "image_picker.h"

#include "platform.h"

#include <QDebug>
#include <QFileInfo>
#include <exception>

namespace veskora {

QCoro::Task<std::optional<PickedFileData>> pickImageFile(ImagePickSource source, QWidget* parent) {
    if (source == ImagePickSource::camera)
        co_return std::nullopt;
    engine::FileChooser* chooser = engine::Platform::fileChooser();
    if (!chooser)
        co_return std::nullopt;
    try {
        std::optional<engine::PickedFile> picked = co_await chooser->pickImageFile(parent);
        if (!picked)
            co_return std::nullopt;
        PickedFileData data{QFileInfo(picked->name).fileName(), std::move(picked->bytes)};
        co_return data;
    } catch (const std::exception& e) {
        // A failure differs from a cancel only by a debug line, as both give the caller nothing.
        qDebug() << "pickImageFile error:" << e.what();
    } catch (...) {
        qDebug() << "pickImageFile error: unknown";
    }
    co_return std::nullopt;
}

} // namespace veskora
