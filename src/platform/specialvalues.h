#pragma once
// Single-precision values that carry a meaning of their own in data, targets,
// statistics and regression terms. Always compared for exact equality.

namespace vx {

inline constexpr float TargetMax = 1e9f;              // 0x4E6E6B28, "MAXimize"
inline constexpr float TargetMin = -1e9f;             // 0xCE6E6B28, "MINimize"
inline constexpr float MissingValue = -999999872.0f;  // 0xCE6E6B26, empty cell
inline constexpr float InvalidValue = -999999808.0f;  // 0xCE6E6B25, shown as "!"
inline constexpr float NoFactorValue = -999999680.0f; // 0xCE6E6B23, not a single-factor term
inline constexpr float FreeFactorValue = -999999616.0f; // 0xCE6E6B22, a free axis

} // namespace vx
