#pragma once
// Where items may lie in the field, in world units (y up, 128 px a unit). Where the hook hangs
// and how far it swings are tuning (core/tuning.hpp), read from the rules file.

namespace gameplay::geometry {

/// Where items may lie: inside the side walls, above the bottom of the view and below the head-up
/// display.
inline constexpr float kFieldLeft = -2.85f;
inline constexpr float kFieldRight = 2.85f;
inline constexpr float kFieldBottom = -5.0f;
inline constexpr float kFieldTop = 2.4f;

}  // namespace gameplay::geometry
