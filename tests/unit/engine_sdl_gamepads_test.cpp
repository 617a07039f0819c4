// Gamepads through SDL's game-controller layer, with SDL's virtual joysticks standing in for
// pads plugged in and out: slots, buttons, the stick's steps.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/sdl/gamepads.hpp"

namespace {

using engine::Input;
using engine::PadButton;

class SdlGamepads : public testing::Test {
 protected:
  int plugIn() {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // The full controller counts let the SDL_CONTROLLER_* values serve directly as axis and button
    // numbers of the virtual joystick.
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "test pad";
    int index = SDL_JoystickAttachVirtualEx(&d);
    EXPECT_GE(index, 0) << SDL_GetError();
    pump();
    return index;
  }
  /// The joystick of a virtual pad, to move its buttons and sticks.
  SDL_Joystick* stick(int index) {
    // A device index shifts when another pad goes, an instance id does not. SDL finds only opened
    // joysticks by id, so `pads` must have handled the plug-in event first.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    return SDL_JoystickFromInstanceID(id);
  }
  void pump() {
    // The order matters: the input frame begins, SDL turns the virtual state into events, and only
    // then are they handed to `pads`.
    in.beginFrame();
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pads.handle(e, in);
  }
  engine::sdl::Gamepads pads;
  Input in;
};

TEST_F(SdlGamepads, PadsTakeTheLowestFreeSlotAndKeepItUntilUnplugged) {
  int first = plugIn();
  int second = plugIn();
  ASSERT_TRUE(in.padConnected(0));
  ASSERT_TRUE(in.padConnected(1));

  SDL_JoystickSetVirtualButton(stick(second), SDL_CONTROLLER_BUTTON_A, 1);
  pump();
  EXPECT_TRUE(in.padPressed(1, PadButton::a));
  EXPECT_FALSE(in.padPressed(0, PadButton::a));
  // SDL's Y axis grows downwards, so the highest value, 32767, is fully down and reads as 1.0.
  SDL_JoystickSetVirtualAxis(stick(first), SDL_CONTROLLER_AXIS_LEFTY, 32767);
  pump();
  EXPECT_TRUE(in.padPressed(0, PadButton::stickDown));
  EXPECT_FLOAT_EQ(in.padAxis(0, engine::PadAxis::leftY), 1.0f);

  // Detaching shifts the later device indices down, so `second` is stale from here on and is not
  // used again.
  SDL_JoystickDetachVirtual(first);
  pump();
  EXPECT_FALSE(in.padConnected(0));
  EXPECT_TRUE(in.padConnected(1)) << "the second pad keeps its slot";
  EXPECT_TRUE(in.padHeld(1, PadButton::a));
  plugIn();
  EXPECT_TRUE(in.padConnected(0)) << "a new pad takes the free slot";
  // Goes from the top down so that the indices still to be detached do not shift.
  for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) SDL_JoystickDetachVirtual(i);
  pump();
  EXPECT_FALSE(in.padConnected(0));
  EXPECT_FALSE(in.padConnected(1));
}

}  // namespace
