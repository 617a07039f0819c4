#pragma once
// The registration step of every long-lived manager, taken when its object is created: the first
// live one becomes its kind's `Instance` and keeps its root across scene changes; a later copy
// (the scene that holds the managers entered again) removes its own object and stays out.

#include "engine/object.hpp"

namespace core {

/// Registers `self` in `instance`; false (and `self`'s object asked to go) for a later copy.
template <class T>
bool registerManager(engine::Ref<T>& instance, T& self) {
  if (instance) {
    self.object().remove();
    return false;
  }
  instance = &self;
  self.object().root().keepAcrossScenes();
  return true;
}

}  // namespace core
