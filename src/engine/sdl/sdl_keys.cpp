/*
 * Translates keys, pad buttons and pad axes from SDL's codes to the engine's, and key names both
 * ways. One table, kSdlKeys, serves both directions for keys: its index is the Key and its value
 * the SDL code. Names are left to SDL to parse or produce, then pass through the same code lookups
 * that take raw codes. A code with no engine counterpart comes back as nullopt.
 */
#include "engine/sdl/sdl_keys.hpp"

#include <SDL.h>

#include <array>

namespace engine {
namespace {

/// SDL key codes in the order of Key.
constexpr std::array<SDL_Keycode, static_cast<size_t>(Key::count)> kSdlKeys = {
    // clang-format off
    SDLK_a, SDLK_b, SDLK_c, SDLK_d, SDLK_e, SDLK_f, SDLK_g, SDLK_h, SDLK_i, SDLK_j, SDLK_k,
    SDLK_l, SDLK_m, SDLK_n, SDLK_o, SDLK_p, SDLK_q, SDLK_r, SDLK_s, SDLK_t, SDLK_u, SDLK_v,
    SDLK_w, SDLK_x, SDLK_y, SDLK_z,
    SDLK_0, SDLK_1, SDLK_2, SDLK_3, SDLK_4, SDLK_5, SDLK_6, SDLK_7, SDLK_8, SDLK_9,
    SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER, SDLK_ESCAPE, SDLK_TAB, SDLK_BACKSPACE, SDLK_DELETE,
    SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT,
    SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL, SDLK_RCTRL, SDLK_LALT, SDLK_RALT,
    SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4, SDLK_F5, SDLK_F6, SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10,
    SDLK_F11, SDLK_F12,
    SDLK_AC_BACK,
    // clang-format on
};

}  // namespace

// A name SDL knows still gives nullopt if its key is not in the table. The view is copied because
// SDL wants a terminated string.
std::optional<Key> keyFromName(std::string_view name) {
  // SDL reads key names without needing to be initialised.
  SDL_Keycode code = SDL_GetKeyFromName(std::string(name).c_str());
  // Tested before the lookup because SDLK_UNKNOWN is 0, which is also what a table slot without an
  // initialiser would hold.
  return code == SDLK_UNKNOWN ? std::nullopt : sdl::keyFromSdl(code);
}

// The key must be below Key::count, since it indexes the table directly.
std::string keyName(Key key) {
  return SDL_GetKeyName(kSdlKeys[static_cast<size_t>(key)]);
}

// An unknown name yields SDL's invalid button, -1, which falls to the default case and becomes
// nullopt.
std::optional<PadButton> padButtonFromName(std::string_view name) {
  return sdl::padButtonFromSdl(SDL_GameControllerGetButtonFromString(std::string(name).c_str()));
}

namespace sdl {

// The position found is cast to Key, so the table must follow the enum's order: SDLK_c sits at
// index 2 and gives the Key of value 2.
std::optional<Key> keyFromSdl(int keycode) {
  for (size_t i = 0; i < kSdlKeys.size(); ++i)
    if (kSdlKeys[i] == keycode) return static_cast<Key>(i);
  return std::nullopt;
}

// Spelled out case by case, so the order of PadButton need not match SDL's numbering.
std::optional<PadButton> padButtonFromSdl(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::a;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::b;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::x;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return PadButton::guide;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::leftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::rightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::leftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::rightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::dpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::dpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::dpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::dpadRight;
    default:
      return std::nullopt;
  }
}

// Both triggers arrive as axes, not as buttons, so they are found here and not in
// padButtonFromSdl.
std::optional<PadAxis> padAxisFromSdl(int axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::leftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadAxis::leftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return PadAxis::rightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return PadAxis::rightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return PadAxis::leftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return PadAxis::rightTrigger;
    default:
      return std::nullopt;
  }
}

}  // namespace sdl
}  // namespace engine
