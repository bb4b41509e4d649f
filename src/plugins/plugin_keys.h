#pragma once

#include <QLatin1StringView>

namespace veskora::plugins {

// Each plug-in registers under its own fixed key.
inline constexpr QLatin1StringView kFileChooserKey{"VeskoraFileChooserPlugin"};
inline constexpr QLatin1StringView kPackageInfoKey{"VeskoraPackageInfoPlugin"};
inline constexpr QLatin1StringView kPdfPrintingKey{"VeskoraPdfPrintingPlugin"};
inline constexpr QLatin1StringView kPreferenceStoreKey{"VeskoraPreferenceStorePlugin"};
inline constexpr QLatin1StringView kUrlLauncherKey{"VeskoraUrlLauncherPlugin"};

} // namespace veskora::plugins
