/*
 * Translates engine input into replay lines and back. InputCapture::capture reads the input of one
 * step and emits a line for each press, release or focus event, and for pad connections and axes
 * that differ from what it saw last. applyInput parses one such line and sets the same state on
 * the world's input; it also takes "ad" and "press", which capture does not write. Both share the
 * argument formats and the limits kPadButtons and kAxes, so a change to one side has to be matched
 * in the other.
 */
#include "app/replay_input.hpp"

#include <fmt/format.h>

#include <sstream>

#include "app/script_player.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "services/the_ads_manager.hpp"

namespace app {
namespace {

using engine::PadAxis;
using engine::PadButton;

// Buttons a pad reports itself; the stick directions follow from the axes when replayed.
constexpr int kPadButtons = static_cast<int>(PadButton::stickUp);
constexpr int kAxes = static_cast<int>(PadAxis::count);

// Without a precision, {} writes a floating-point value as the shortest decimal that reads back as
// the same value, so the replayed pointer is exactly where it was.
std::string point(engine::Vec2 p) {
  return fmt::format("{} {}", p.x, p.y);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> InputCapture::capture(const engine::Input& in) {
  std::vector<std::pair<std::string, std::string>> out;
  // A press and its release in one step: the order is told by what is held afterwards.
  if (in.pointerUp && in.pointerHeld) out.emplace_back("up", point(in.pointer));
  // A tap within one step has pointerUp set and pointerHeld false, which gives down, then up. A
  // release followed by a new press ends with pointerHeld true, which gives up, then down.
  // Replayed in that order, the lines leave pointerHeld as it was.
  if (in.pointerDown) out.emplace_back("down", point(in.pointer));
  if (in.pointerUp && !in.pointerHeld) out.emplace_back("up", point(in.pointer));
  for (int k = 0; k < static_cast<int>(engine::Key::count); ++k) {
    auto key = static_cast<engine::Key>(k);
    if (in.keyReleased(key) && in.keyHeld(key)) out.emplace_back("key", "up " + keyName(key));
    if (in.keyPressed(key)) out.emplace_back("key", "down " + keyName(key));
    if (in.keyReleased(key) && !in.keyHeld(key)) out.emplace_back("key", "up " + keyName(key));
  }
  for (int p = 0; p < engine::Input::kMaxPads; ++p) {
    const bool on = in.padConnected(p);
    if (on != connected_[p]) {
      out.emplace_back("pad", fmt::format("{} {}", p, on ? "connect" : "disconnect"));
      connected_[p] = on;
      // Zeroes the remembered axes, so that a pad just connected gets a line for each axis that is
      // not at 0.
      axes_[p] = {};
    }
    if (!on) continue;
    for (int a = 0; a < kAxes; ++a) {
      float v = in.padAxis(p, static_cast<PadAxis>(a));
      // An exact comparison: a stick at rest adds no lines, while the slightest movement is kept.
      if (v == axes_[p][a]) continue;
      out.emplace_back("axis", fmt::format("{} {} {}", p, a, v));
      axes_[p][a] = v;
    }
    for (int b = 0; b < kPadButtons; ++b) {
      auto button = static_cast<PadButton>(b);
      if (in.padPressed(p, button)) out.emplace_back("pad", fmt::format("{} down {}", p, b));
      if (in.padReleased(p, button)) out.emplace_back("pad", fmt::format("{} up {}", p, b));
    }
  }
  if (in.focusLost) out.emplace_back("focus", "lost");
  if (in.focusGained) out.emplace_back("focus", "gained");
  return out;
}

// Lines of one step add up on the same input: down followed by up leaves both edge flags set and
// pointerHeld false, just as a tap does.
bool applyInput(engine::World& world, const std::string& kind, const std::string& args) {
  engine::Input& in = world.input();
  std::stringstream words(args);
  if (kind == "down" || kind == "up") {
    engine::Vec2 p;
    if (!(words >> p.x >> p.y)) return false;
    in.pointer = p;
    if (kind == "down")
      in.pointerDown = in.pointerHeld = true;
    else {
      in.pointerUp = true;
      in.pointerHeld = false;
    }
    return true;
  }
  if (kind == "key") {
    std::string how, name;
    words >> how;
    // Takes the rest of the line instead of one word, so a key name with spaces in it is read
    // whole.
    std::getline(words >> std::ws, name);
    auto key = engine::keyFromName(name);
    if (!key || (how != "down" && how != "up")) return false;
    if (how == "down")
      in.pressKey(*key);
    else
      in.releaseKey(*key);
    return true;
  }
  if (kind == "pad") {
    int pad = 0, button = 0;
    std::string how;
    if (!(words >> pad >> how) || pad < 0 || pad >= engine::Input::kMaxPads) return false;
    if (how == "connect" || how == "disconnect") {
      if (how == "connect")
        in.connectPad(pad);
      else
        in.disconnectPad(pad);
      return true;
    }
    // Read only now because connect and disconnect carry no button number. Stick directions, from
    // stickUp on, are refused, as capture does not write them.
    if (!(words >> button) || button < 0 || button >= kPadButtons) return false;
    if (how == "down")
      in.pressPad(pad, static_cast<PadButton>(button));
    else if (how == "up")
      in.releasePad(pad, static_cast<PadButton>(button));
    else
      return false;
    return true;
  }
  if (kind == "axis") {
    int pad = 0, axis = 0;
    float value = 0;
    if (!(words >> pad >> axis >> value) || pad < 0 || pad >= engine::Input::kMaxPads || axis < 0 ||
        axis >= kAxes)
      return false;
    in.setPadAxis(pad, static_cast<PadAxis>(axis), value);
    return true;
  }
  if (kind == "focus") {
    if (args == "lost")
      in.focusLost = true;
    else if (args == "gained")
      in.focusGained = true;
    else
      return false;
    return true;
  }
  if (kind == "ad") {
    auto* ads = services::TheAdsManager::Instance.get();
    if (ads) ads->replayedFullAd = true;
    return ads && args == "full";
  }
  // Clicks at once, before the step runs, instead of changing the input. An "ad" line of the same
  // step therefore has to come earlier, to be in place when the click asks for the ad.
  if (kind == "press") {
    std::string error;
    engine::Button* b = findButton(world, args, error);
    if (b) b->click();
    return b != nullptr;
  }
  return false;
}

}  // namespace app
