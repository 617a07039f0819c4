/*
 * Picks the picture of the object's Sprite from an integer parameter: a changed value restarts the
 * clock in apply(), and each update turns elapsed time into a frame.
 */
#include "engine/graphics.hpp"

#include "engine/world.hpp"

namespace engine {

void Animator::setInteger(const std::string& name, int value) {
  int& slot = values_[name];
  if (slot == value && shown_ >= 0) return;
  slot = value;
  apply();
}

int Animator::getInteger(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0 : it->second;
}

void Animator::onActivate() {
  // Forgets the shown value, so apply() restarts the animation even when the parameter is
  // unchanged.
  shown_ = -1;
  apply();
}

void Animator::apply() {
  int v = getInteger(parameter);
  if (v == shown_) return;
  shown_ = v;
  clock_ = 0;
  auto it = states_.find(v);
  if (it == states_.end() || it->second.frames.empty()) return;
  if (auto* s = object().get<Sprite>()) s->picture = it->second.frames.front();
}

void Animator::onUpdate() {
  auto it = states_.find(shown_);
  if (it == states_.end() || it->second.frames.empty()) return;
  const State& st = it->second;
  clock_ += world().time().deltaTime;
  auto n = static_cast<int>(st.frames.size());
  int frame = static_cast<int>(clock_ * st.fps);
  // At 8 fps, 0.5 s gives frame 4; with 3 frames a loop shows 1, otherwise 2 stays.
  frame = st.loop ? frame % n : std::min(frame, n - 1);
  if (auto* s = object().get<Sprite>()) s->picture = st.frames[frame];
}

}  // namespace engine
