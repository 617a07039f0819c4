/*
 * Turns SDL's controller events into calls on the engine's Input, which knows pads by slot number
 * and not by SDL's ids. An added event opens the pad and fills a slot; later button, axis and
 * removal events carry the pad's instance id, which slotOf maps back to that slot. Events of pads
 * that hold no slot are consumed without effect. Open pads are closed before the SDL subsystem is
 * stopped.
 */
#include "engine/sdl/gamepads.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log.hpp"
#include "engine/sdl/sdl_keys.hpp"

namespace engine::sdl {

Gamepads::Gamepads() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) log::warn(fmt::format("gamepads: not available ({})", SDL_GetError()));
}

Gamepads::~Gamepads() {
  for (Slot& s : slots_)
    if (s.controller) SDL_GameControllerClose(s.controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int Gamepads::slotOf(SDL_JoystickID id) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].controller && slots_[i].id == id) return static_cast<int>(i);
  return -1;
}

bool Gamepads::handle(const SDL_Event& e, Input& in) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      auto free =
          std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.controller; });
      if (free == slots_.end()) {
        log::info("gamepads: a pad was plugged in, but every slot is taken");
        return true;
      }
      // In an added event `which` is a device index, while the other events carry an instance id,
      // so the id has to be asked of the opened pad.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad) {
        log::warn(fmt::format("gamepads: cannot open a pad ({})", SDL_GetError()));
        return true;
      }
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      if (slotOf(id) >= 0) {  // already open: SDL tells of pads present at start twice
        // SDL counts how often a pad is opened, so this only undoes the second opening and the
        // slot's own handle stays valid.
        SDL_GameControllerClose(pad);
        return true;
      }
      *free = {pad, id};
      int slot = static_cast<int>(free - slots_.begin());
      in.connectPad(slot);
      const char* name = SDL_GameControllerName(pad);
      log::info(fmt::format("gamepads: '{}' is pad {}", name ? name : "a pad", slot + 1));
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      int slot = slotOf(e.cdevice.which);
      if (slot < 0) return true;
      SDL_GameControllerClose(slots_[slot].controller);
      slots_[slot] = {};
      in.disconnectPad(slot);
      log::info(fmt::format("gamepads: pad {} was unplugged", slot + 1));
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int slot = slotOf(e.cbutton.which);
      auto button = padButtonFromSdl(e.cbutton.button);
      if (slot < 0 || !button) return true;
      if (e.type == SDL_CONTROLLERBUTTONDOWN)
        in.pressPad(slot, *button);
      else
        in.releasePad(slot, *button);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      int slot = slotOf(e.caxis.which);
      auto axis = padAxisFromSdl(e.caxis.axis);
      // The raw range is lopsided, -32768 to 32767, so the lowest value would come out just below
      // -1 without the limit.
      if (slot >= 0 && axis) in.setPadAxis(slot, *axis, std::max(-1.0f, e.caxis.value / 32767.0f));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine::sdl
