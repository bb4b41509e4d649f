#pragma once

#include "file_chooser.h"
#include "plugin_registry.h"

namespace veskora::plugins {

class DialogFileChooser : public engine::FileChooser {
public:
    QCoro::Task<std::optional<engine::PickedFile>> pickImageFile(QWidget* parent) override;
    // Larger files are refused rather than read whole into memory.
    static constexpr qint64 kMaxBytes = 50LL * 1024 * 1024;
};

struct FileChooserPlugin {
    static void registerWithRegistrar(engine::PluginRegistrar* registrar);
};

} // namespace veskora::plugins
