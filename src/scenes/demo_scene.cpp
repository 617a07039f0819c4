// A small scene that shows the engine at work until the game's own scenes exist: a ball that
// bounces off the walls (trigger contacts) and a button that counts its clicks.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/areas.hpp"
#include "engine/graphics.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "scenes/scenes.hpp"

namespace {

using namespace engine;

// Moves its object in a straight line and mirrors one velocity component per wall contact: (1.7,
// -2.3) becomes (1.7, 2.3) at the bottom wall.
class BouncingBall : public ContactListener {
 public:
  Vec3 velocity{1.7f, -2.3f, 0};
  void onUpdate() override {
    // Scaling by the frame time keeps the speed the same at any frame rate.
    object().position = object().position + velocity * world().time().deltaTime;
  }
  void onContact(Object& other) override {
    // The names must match those given in buildDemo; a contact with any other name is still traced
    // but leaves the velocity alone.
    if (other.name() == "WallLeft" || other.name() == "WallRight") velocity.x = -velocity.x;
    if (other.name() == "WallTop" || other.name() == "WallBottom") velocity.y = -velocity.y;
    world().trace().emit("demo.bounce", {{"wall", other.name()}});
  }
};

// Needs a Button on the same object, since onStart uses it without a check. The count goes on even
// when no label is set.
class ClickCounter : public Component {
 public:
  Ref<Text> label;
  int clicks = 0;
  void onStart() override {
    object().get<Button>()->onClick([this] {
      ++clicks;
      if (label) label->text = fmt::format("CLICKS: {}", clicks);
      world().trace().emit("demo.click", {{"clicks", clicks}});
    });
  }
};

void wall(World& w, const char* name, Vec3 pos, Vec2 size) {
  auto o = Object::make(name);
  o->position = pos;
  o->add<BoxArea>(size);
  w.spawn(o);
}

// The side walls' inner edges lie at 3.0 - 0.2 = 2.8, so the ball, with radius 0.4, touches them
// when its centre is about 2.4 from the middle.
void buildDemo(World& w) {
  wall(w, "WallLeft", {-3.0f, 0, 0}, {0.4f, 12});
  wall(w, "WallRight", {3.0f, 0, 0}, {0.4f, 12});
  wall(w, "WallTop", {0, 5.2f, 0}, {8, 0.4f});
  wall(w, "WallBottom", {0, -5.2f, 0}, {8, 0.4f});
  auto ball = Object::make("Ball");
  ball->add<Sprite>().picture = "1_Sprites/Items/gold_2";
  ball->add<CircleArea>(0.4f);
  ball->add<BouncingBall>();
  w.spawn(ball);

  auto canvas = Object::make("Canvas");
  canvas->add<Canvas>();
  canvas->position = {360, 640, 0};
  canvas->size = {720, 1280};
  auto& button = canvas->child("buCount");
  button.position = {0, 500, 0};
  button.size = {360, 110};
  button.add<Image>().color = {0.2f, 0.6f, 0.25f, 1};
  button.add<Button>();
  auto& label = button.child("txtCount");
  label.size = {360, 110};
  auto& text = label.add<Text>();
  text.text = "CLICKS: 0";
  // The counter writes the label only after a click, so the starting text set above has to agree
  // with its initial count of 0.
  button.add<ClickCounter>().label = &text;
  w.spawn(canvas);
}

}  // namespace

namespace scenes {
void registerDemo(World& world) {
  world.registerScene("Demo", buildDemo);
}
}  // namespace scenes
