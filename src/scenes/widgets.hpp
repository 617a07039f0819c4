#pragma once
// Small pieces that several scenes and popups place: the coin board (the player's gems, opens
// the gem store when pressed) and the free-gem video button. Each builder makes the object as a
// new child of `parent` at `position` (canvas pixels, offset from the parent's centre) and
// returns its component.
//
//   scenes::addCoinBoard(*canvas, {-200, -560, 0});
//   scenes::addFreeGemButton(*canvas, {220, -560, 0});

#include "engine/object.hpp"

namespace ui {
class Board;
class WatchAdForFreeGem;
}  // namespace ui

namespace scenes {

/// Size of the coin board, canvas pixels.
inline constexpr engine::Vec2 kCoinBoardSize{260, 80};

/// A coin board named "Board": the board picture with a gem and the gem count ("txtValue").
ui::Board& addCoinBoard(engine::Object& parent, engine::Vec3 position);

/// The free-gem button named "buWatchAds": a video icon and "FREE" over a gem. It hides itself
/// for the rest of the scene if no rewarded video is ready when it appears.
ui::WatchAdForFreeGem& addFreeGemButton(engine::Object& parent, engine::Vec3 position);

}  // namespace scenes
