#pragma once
// The pieces of a playing field that the one-player and the two-player scenes share: the effect
// templates, a winch with its miner and its hook, and the borders of the field.
//
// Field geometry (world units, y up, 128 px a unit): the ground line of the backgrounds is at
// y 3.03, a winch stands on it, the rope leaves its drum and the hook rests at y 3.2. Items lie
// between y -4.6 and 1.6. Every button sits above world y 2.0, where taps never throw.

#include <string>

#include "core/tuning.hpp"
#include "engine/object.hpp"
#include "gameplay/main_code_gameplay.hpp"
#include "gameplay/module_holder.hpp"

namespace scenes::field {

/// Canvas pixels (absolute, y down) to an offset from the canvas's centre, for UI objects.
engine::Vec3 at(float x, float y);
/// Canvas pixels (absolute) to world units, for field objects placed by the HUD's layout.
engine::Vec3 worldAt(float x, float y);

engine::ObjectPtr makeExplosion();
engine::ObjectPtr makeBomb();
engine::ObjectPtr makeAddTime();

/// Builds under `field` a winch with its miner standing at world x `x`, the hook hanging from
/// it with its rope, claw, swing limits and the point a thrown bomb starts from. `suffix` tells
/// the objects of two winches apart ("" for the only one); `art` is the folder of the winch's
/// frames ("1_Sprites/Winch" or a player's own); `tuning` gives the hook's speeds and reach.
gameplay::Module_Holder& buildWinch(engine::Object& field, float x, const std::string& suffix,
                                    const std::string& art, const core::Tuning::Hook& tuning);
/// The bottom and the sides of the field, just outside the view.
void buildBorders(engine::Object& field);

/// Builds under `hud` the countdown's text at `textAt` and its bar at `barAt` (UI offsets), the
/// bar `barSize` and the fill inside it `fillSize`, and hands both to `slider`.
void buildTimer(engine::Object& hud, gameplay::MainCode_Gameplay::SliderOfTime& slider,
                engine::Vec3 textAt, engine::Vec3 barAt, engine::Vec2 barSize,
                engine::Vec2 fillSize);

}  // namespace scenes::field
