// Popups whose content is not built yet: a plain named panel each. A popup's real builder
// replaces its line here.

#include "engine/ui.hpp"
#include "scenes/popup_builders.hpp"

namespace scenes {

engine::ObjectPtr placeholderPopup(core::POP_UP popup) {
  auto root = engine::Object::make(std::string(core::nameOf(popup)));
  root->size = {720, 1280};
  root->add<engine::Image>().color = {0, 0, 0, 0.6f};
  auto& panel = root->child("panel");
  panel.size = {600, 500};
  panel.add<engine::Image>().color = {0.35f, 0.22f, 0.12f, 1};
  auto& title = panel.child("txtTitle");
  title.size = {560, 100};
  title.add<engine::Text>().text = std::string(core::nameOf(popup));
  root->setActive(false);
  return root;
}

}  // namespace scenes
