#pragma once

#include <QString>

namespace veskora::engine {

class PackageInfo {
public:
    virtual ~PackageInfo() = default;
    // The installed version of the program, such as "1.0.0".
    virtual QString version() const = 0;
};

} // namespace veskora::engine
