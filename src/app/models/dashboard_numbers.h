#pragma once

// The strict readings of the dashboard answer: its figures must be JSON numbers (or absent), and
// one wrong value fails the whole answer, so the page falls back to zeros instead of showing a
// half-read dashboard.

#include "models/json_readers.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

namespace veskora::json {

inline std::runtime_error notANumber(std::string_view key) {
    return std::runtime_error("FormatException: \"" + std::string(key) + "\" is not a number");
}

// A whole number cut toward zero; a value no 64-bit integer can hold is an error, not a guess.
inline qint64 truncatedWhole(double value, std::string_view key) {
    const double t = std::trunc(value);
    if (!std::isfinite(t) || t < -9.2e18 || t > 9.2e18)
        throw notANumber(key);
    return qint64(t);
}

// A JSON number, or 0 when missing or null; anything else throws.
inline double strictReal(const JsonValue& object, std::string_view key) {
    const JsonValue v = object[key];
    if (v.isNull())
        return 0;
    if (auto n = v.numberValue())
        return *n;
    throw notANumber(key);
}

inline qint64 strictWhole(const JsonValue& object, std::string_view key) {
    return truncatedWhole(strictReal(object, key), key);
}

// The value's text read as a decimal number and cut toward zero; unreadable text gives 0.
inline qint64 decimalWhole(const JsonValue& object, std::string_view key) {
    return truncatedWhole(readReal(object[key], 0), key);
}

} // namespace veskora::json
