#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace platform {

// Whether a JSON number can be read into an N: converting a double beyond an int's or a float's range is
// undefined, and a large integer would silently wrap. Whole types take fractions by truncation, as before.
template <class N>
requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) bool numberFits(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        if constexpr (std::is_floating_point_v<N>)
            return true;  // every 64-bit integer is within a float's range
        else if (value.is_number_unsigned())
            return std::in_range<N>(value.get<std::uint64_t>());
        else
            return std::in_range<N>(value.get<std::int64_t>());
    }
    if (!value.is_number_float()) return false;
    double number = value.get<double>();
    if (!std::isfinite(number)) return false;
    if constexpr (std::is_floating_point_v<N>) {
        return std::fabs(number) <= static_cast<double>(std::numeric_limits<N>::max());
    } else {
        // Both bounds are exact doubles for every type up to 32 bits; wider ones only lose their extremes.
        return number > static_cast<double>(std::numeric_limits<N>::min()) - 1.0 &&
               number < static_cast<double>(std::numeric_limits<N>::max()) + 1.0;
    }
}

}  // namespace platform
