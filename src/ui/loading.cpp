#include "ui/loading.hpp"

#include "engine/world.hpp"

namespace ui {

engine::Ref<Loading> Loading::Instance;

void Loading::onCreate() {
  if (!Instance) Instance = this;
}

void Loading::Setup(FADE _fade) {
  Loading* self = Instance ? Instance.get() : this;
  self->eFace = _fade;
  self->clCurrentColor = {0, 0, 0, _fade == FADE::face_out ? 1.0f : 0.0f};
  if (auto* image = self->imaLoading.get()) {
    image->color = self->clCurrentColor;
    // While the screen darkens toward a scene change, what is below is on its way out: a tap
    // then must neither throw the hook nor press a button a second time. The clearing overlay
    // lets taps through to the new scene.
    image->catchesTaps = _fade == FADE::fade_in;
  }
  self->bAllowAnimation = true;
  self->fCountTime = self->fSetTime;
}

void Loading::onUpdate() {
  if (!bAllowAnimation) return;
  // While a fade runs the overlay covers everything, popups shown meanwhile included.
  if (auto* parent = object().parent(); parent && parent->children().back().get() != &object())
    object().setAsLastSibling();
  if (imaLoading) imaLoading->color = clCurrentColor;
  float step = world().time().deltaTime * fCountTime;
  if (eFace == FADE::face_out) {
    clCurrentColor.a -= step;
    if (clCurrentColor.a <= 0) finish(0);
  } else {
    clCurrentColor.a += step;
    if (clCurrentColor.a >= 1) finish(1);
  }
}

void Loading::finish(float alpha) {
  // The image shows the colour one frame late; at the end it takes the final alpha at once, so a
  // cleared overlay leaves no faint tint behind.
  bAllowAnimation = false;
  clCurrentColor.a = alpha;
  if (imaLoading) imaLoading->color = clCurrentColor;
}

}  // namespace ui
