/*
 * Runs a button's handlers on a click, and works out an object's canvas rect from its chain of
 * parents.
 */
#include "engine/ui.hpp"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/world.hpp"

namespace engine {

void Button::click() {
  if (!interactable || object().isRemoved() || !object().activeInScene()) return;
  world().trace().emit("press", {{"button", object().name()}, {"screen", world().activeScene()}});
  auto handlers = handlers_;  // a handler may add more
  for (auto& h : handlers) h();
}

CanvasRect canvasRect(const Object& object) {
  std::vector<const Object*> chain;
  for (const Object* o = &object; o; o = o->parent()) chain.push_back(o);
  float x = 0, y = 0, sx = 1, sy = 1;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Object* o = *it;
    // Goes root first, so an offset is scaled by the ancestors but not by its own object: under a
    // root at x 100 with scale 2, a child at 10 lands at 120.
    x += o->position.x * sx;
    y += o->position.y * sy;
    sx *= o->scale.x;
    sy *= o->scale.y;
  }
  return {x, y, object.size.x * sx, object.size.y * sy};
}

}  // namespace engine
