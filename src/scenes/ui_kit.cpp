/*
 * Assembles screens from engine objects. The two root builders hand back an owning pointer that
 * the caller still has to place in the world or under a parent; the others create a named child
 * under a given parent, set its rect, attach components and return a reference to the part a
 * caller is likely to adjust. Larger pieces reuse smaller ones: a titled panel is a panel plus a
 * text, and a button holds a text whose object name is later used to find the label again.
 */
#include "scenes/ui_kit.hpp"

#include <algorithm>

namespace scenes::kit {

using engine::Object;

std::string icon(const std::string& name) {
  return "1_Sprites/UI/icon_" + name;
}

std::string buttonPicture(ButtonColor color) {
  switch (color) {
    case ButtonColor::red:
      return "1_Sprites/UI/button_red";
    case ButtonColor::blue:
      return "1_Sprites/UI/button_blue";
    case ButtonColor::yellow:
      return "1_Sprites/UI/button_yellow";
    case ButtonColor::green:
      break;
  }
  // Green leaves the switch and lands here, and so would a value outside the enum, so a valid
  // picture path comes back in every case.
  return "1_Sprites/UI/button_green";
}

engine::ObjectPtr canvasRoot(std::string name, int order) {
  auto root = Object::make(std::move(name));
  root->add<engine::Canvas>().order = order;
  // Half of 720×1280, which puts the root's centre at the middle of the canvas; children at {0, 0}
  // are therefore centred on the screen.
  root->position = {360, 640, 0};
  root->size = {720, 1280};
  return root;
}

engine::ObjectPtr popupRoot(std::string name) {
  auto root = Object::make(std::move(name));
  root->size = {720, 1280};
  // Tap catching is left as the image has it, unlike in picture(), because this layer has to stop
  // taps from reaching what lies below.
  root->add<engine::Image>().color = kDimmer;
  root->setActive(false);
  return root;
}

Object& panel(Object& parent, std::string name, engine::Vec2 size, engine::Vec3 position) {
  auto& o = parent.child(std::move(name));
  o.size = size;
  o.position = position;
  o.add<engine::Image>().picture = kPanel;
  return o;
}

Object& titledPanel(Object& parent, const std::string& title, std::string name, engine::Vec2 size,
                    engine::Vec3 position) {
  auto& o = panel(parent, std::move(name), size, position);
  // The panel's frame is about 45 px on a panel 700 tall and grows as the picture is stretched
  // taller; the title sits just inside it.
  float frame = 45 * std::max(1.0f, size.y / 700);
  // With y down, the top edge is at -size.y / 2. A panel 700 tall gives -350 + 45 + 50 = -255; one
  // 1050 tall has a 67.5 frame and gives -407.5.
  float top = -size.y / 2 + frame + 50;
  text(o, "txtTitle", title, {0, top, 0}, 52, kInk, {size.x - 80, 90}).outline = false;
  return o;
}

engine::Image& picture(Object& parent, std::string name, std::string path, engine::Vec2 size,
                       engine::Vec3 position) {
  auto& o = parent.child(std::move(name));
  o.size = size;
  o.position = position;
  auto& image = o.add<engine::Image>();
  image.picture = std::move(path);
  image.catchesTaps = false;
  return image;
}

engine::Text& text(Object& parent, std::string name, std::string content, engine::Vec3 position,
                   int fontSize, engine::Color color, engine::Vec2 size) {
  auto& o = parent.child(std::move(name));
  o.position = position;
  o.size = size;
  auto& t = o.add<engine::Text>();
  t.text = std::move(content);
  t.fontSize = fontSize;
  t.color = color;
  t.outline = true;
  return t;
}

engine::Button& button(Object& parent, std::string name, std::string label, engine::Vec3 position,
                       ButtonColor color, engine::Vec2 size, int fontSize) {
  auto& o = parent.child(std::move(name));
  o.position = position;
  o.size = size;
  o.add<engine::Image>().picture = buttonPicture(color);
  auto& b = o.add<engine::Button>();
  // The label is inset from the button's edges: the default 280×100 button leaves it 256×80.
  text(o, "txtLabel", std::move(label), {0, -4, 0}, fontSize, kWhite, {size.x - 24, size.y - 20});
  return b;
}

engine::Button& iconButton(Object& parent, std::string name, std::string iconPicture,
                           engine::Vec3 position, engine::Vec2 size) {
  auto& o = parent.child(std::move(name));
  o.position = position;
  o.size = size;
  o.add<engine::Image>().picture = kRoundButton;
  auto& b = o.add<engine::Button>();
  // A close cross or a back arrow is what the back key means.
  b.goesBack = iconPicture == icon("close") || iconPicture == icon("back");
  auto& ic = o.child("imaIcon");
  ic.size = {size.x * 0.7f, size.y * 0.7f};
  auto& img = ic.add<engine::Image>();
  // The path is moved away here, so the comparison that sets goesBack has to stay above this line.
  img.picture = std::move(iconPicture);
  img.catchesTaps = false;
  return b;
}

// Depends on the child name that button() gives its text; a button from iconButton() gets no such
// child and yields null.
engine::Text* labelOf(engine::Button& button) {
  auto* o = button.object().find("txtLabel");
  return o ? o->get<engine::Text>() : nullptr;
}

}  // namespace scenes::kit
