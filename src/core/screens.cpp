/*
 * Answers which scene is current, falling back to Slash when the active scene's name matches no
 * SCENE.
 */
#include "core/screens.hpp"

#include "engine/world.hpp"

namespace core {

engine::Ref<Screens> Screens::Instance;

SCENE Screens::CURRENT_SCENE() const {
  if (world().quitting()) return SCENE::Slash;
  if (asked_) return *asked_;
  return fromName<SCENE>(world().activeScene()).value_or(SCENE::Slash);
}

}  // namespace core
