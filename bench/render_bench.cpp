// Cost of one full software-drawn 720×1280 frame of a busy screen: a background, 40 item
// sprites, a rope and 25 texts on a canvas, as the gameplay scene with its board looks.
// Variants: sprites at their natural size (the usual case), scaled and turned sprites (served
// by resampled copies), and texts that change every frame (each one rasterised again).

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <string>

#include "engine/graphics.hpp"
#include "engine/sdl/renderer.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace {

using namespace engine;

const std::array<const char*, 8> kItems = {"gold_1", "gold_2",    "gold_3", "rock_1",
                                           "rock_2", "diamond_1", "skull",  "tnt"};

struct BusyScreen {
  World world;
  std::unique_ptr<Renderer> renderer;
  std::vector<Text*> texts;

  enum class Sprites { natural, scaled, turned };
  explicit BusyScreen(Sprites sprites) {
    world.resources().setRoots(TARNWICK_RESOURCES, std::nullopt);
    renderer = Renderer::offscreen(world.resources());
    auto bg = Object::make("background");
    bg->add<Sprite>().picture = "2_Background/Map01";
    bg->get<Sprite>()->order = -10;
    world.spawn(bg);
    for (int i = 0; i < 40; ++i) {
      auto o = Object::make(fmt::format("item_{}", i));
      o->position = {-2.4f + (i % 8) * 0.68f, -4.0f + (i / 8) * 1.2f, 0};
      if (sprites != Sprites::natural) o->scale = {0.8f, 0.8f, 1};
      if (sprites == Sprites::turned) o->euler.z = static_cast<float>(5 + i * 17 % 85);
      o->add<Sprite>().picture = std::string("1_Sprites/Items/") + kItems[i % kItems.size()];
      world.spawn(o);
    }
    auto rope = Object::make("rope");
    auto& line = rope->add<Line>();
    line.setPosition(0, {0, 3.6f, 0});
    line.setPosition(1, {1.2f, -1.5f, 0});
    line.picture = "1_Sprites/Hook/rope";
    world.spawn(rope);

    auto canvas = Object::make("canvas");
    canvas->add<Canvas>();
    canvas->position = {360, 640, 0};
    canvas->size = {720, 1280};
    auto& board = canvas->child("board");
    board.position = {0, -560, 0};
    board.size = {700, 140};
    board.add<Image>().picture = "1_Sprites/UI/panel_small";
    for (int i = 0; i < 25; ++i) {
      auto& t = canvas->child(fmt::format("txt_{}", i));
      t.position = {-240.0f + (i % 5) * 120, -600.0f + (i / 5) * 40, 0};
      t.size = {120, 40};
      auto& text = t.add<Text>();
      text.text = fmt::format("Value {}", i * 37);
      text.fontSize = 22;
      text.outline = i % 2 == 0;
      texts.push_back(&text);
    }
    world.spawn(canvas);
    renderer->draw(world);  // pictures decoded, copies and texts made
  }
};

void BM_RenderBusyFrame(benchmark::State& state) {
  BusyScreen screen(BusyScreen::Sprites::natural);
  for (auto _ : state) screen.renderer->draw(screen.world);
  state.counters["rasterised"] = screen.renderer->stats().textsRasterised;
}
BENCHMARK(BM_RenderBusyFrame)->Unit(benchmark::kMillisecond);

void BM_RenderBusyFrameScaledSprites(benchmark::State& state) {
  BusyScreen screen(BusyScreen::Sprites::scaled);
  for (auto _ : state) screen.renderer->draw(screen.world);
  state.counters["copies"] = screen.renderer->stats().scaledCopies;
}
BENCHMARK(BM_RenderBusyFrameScaledSprites)->Unit(benchmark::kMillisecond);

// Turned sprites are rotated by SDL on every copy: the hook does this, items do not.
void BM_RenderBusyFrameTurnedSprites(benchmark::State& state) {
  BusyScreen screen(BusyScreen::Sprites::turned);
  for (auto _ : state) screen.renderer->draw(screen.world);
}
BENCHMARK(BM_RenderBusyFrameTurnedSprites)->Unit(benchmark::kMillisecond);

// The worst case for the text cache: every text changes every frame.
void BM_RenderBusyFrameAllTextsChanging(benchmark::State& state) {
  BusyScreen screen(BusyScreen::Sprites::natural);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < screen.texts.size(); ++i)
      screen.texts[i]->text = fmt::format("{}", frame * 31 + i);
    screen.renderer->draw(screen.world);
  }
}
BENCHMARK(BM_RenderBusyFrameAllTextsChanging)->Unit(benchmark::kMillisecond);

}  // namespace
