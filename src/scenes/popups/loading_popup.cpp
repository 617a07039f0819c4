// The fade overlay: a full-screen black image that lets taps through, animated by Loading.

#include "engine/ui.hpp"
#include "scenes/popup_builders.hpp"
#include "ui/loading.hpp"

namespace scenes {

engine::ObjectPtr buildLoadingPopup() {
  auto root = engine::Object::make("loading");
  root->size = {720, 1280};
  auto& image = root->add<engine::Image>();
  image.color = {0, 0, 0, 1};
  image.catchesTaps = false;
  auto& loading = root->add<ui::Loading>();
  loading.imaLoading = &image;
  root->setActive(false);
  return root;
}

}  // namespace scenes
