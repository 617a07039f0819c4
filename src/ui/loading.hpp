#pragma once
// Loading: the black fade overlay shown during every faded scene change (the popup `loading`).
// Setup starts a fade from its fixed starting alpha; each frame the overlay shows the colour of
// the frame before and then advances it by frame time × fCountTime, until fully dark or clear.
// While it darkens the overlay catches taps (the scene below is leaving); once it clears it lets
// them through: after a fade-out it stays active, transparent, until the next scene change. A fade
// that ends sets the image to its final alpha (0 or 1) at once.

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class Loading : public engine::Component {
 public:
  enum class FADE {
    fade_in,   // transparent to opaque black: the screen darkens
    face_out,  // opaque black to transparent: the screen clears
  };

  /// The registered overlay (the first one created).
  static engine::Ref<Loading> Instance;

  FADE eFace = FADE::fade_in;
  /// The full-screen overlay image; set by the builder.
  engine::Ref<engine::Image> imaLoading;
  /// A fade is running.
  bool bAllowAnimation = false;
  /// Fade speed in alpha units per second of scaled time (1.0: a whole fade lasts one second).
  float fSetTime = 1.0f;
  /// Speed of the running fade, copied from fSetTime when it starts.
  float fCountTime = 0;
  /// The overlay colour; only its alpha changes.
  engine::Color clCurrentColor{0, 0, 0, 1};

  /// Starts a fade on the registered overlay: fade_in from alpha 0, face_out from alpha 1,
  /// applied to the image at once.
  void Setup(FADE _fade);

  void onCreate() override;
  void onUpdate() override;

 private:
  void finish(float alpha);
};

}  // namespace ui
