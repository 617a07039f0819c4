#pragma once
// Where the hook hangs and how far it swings, in world units (y up, 128 px a unit): the scene
// builders put the winch there and the level editor checks items against the same figures.

namespace gameplay::geometry {

/// The hook's rest point, under the winch's drum.
inline constexpr float kRestY = 3.2f;
/// From the rest point to the centre of the claw's trigger circle, and that circle's radius.
inline constexpr float kClawReach = 0.36f;
inline constexpr float kClawRadius = 0.18f;
/// Degrees either side of straight down where the claw meets a limit and turns back.
inline constexpr float kSwingLimit = 70.0f;

/// Where items may lie: inside the side walls, above the bottom of the view and below the head-up
/// display.
inline constexpr float kFieldLeft = -2.85f;
inline constexpr float kFieldRight = 2.85f;
inline constexpr float kFieldBottom = -5.0f;
inline constexpr float kFieldTop = 2.4f;

/// Where the two winches of a two-player match stand: a quarter of the field in from each side.
inline constexpr float kTwoPlayerWinchX = 1.4f;

}  // namespace gameplay::geometry
