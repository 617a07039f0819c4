// Every picture and sound path the game names must resolve in the content tree and decode.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/enums.hpp"
#include "engine/graphics.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/sdl/renderer.hpp"
#include "engine/world.hpp"

namespace {

using namespace engine;

// The world points at the shipped content with no overlay root, and every warning or error logged
// during a test is collected. `problems` is declared before `listener`, so it exists before the
// first line can arrive and is destroyed after the listener.
class GameResources : public ::testing::Test {
 protected:
  void SetUp() override { world.resources().setRoots(TARNWICK_RESOURCES, std::nullopt); }
  World world;
  std::vector<std::string> problems;
  log::Listener listener{[this](log::Level level, std::string_view text) {
    if (level >= log::Level::warn) problems.emplace_back(text);
  }};
};

TEST_F(GameResources, BackgroundsResolveAndDecode) {
  auto renderer = Renderer::offscreen(world.resources());
  ASSERT_NE(renderer, nullptr);
  for (int i = 1; i <= 6; ++i) {
    std::string path = "2_Background/Map0" + std::to_string(i);
    SCOPED_TRACE(path);
    EXPECT_TRUE(world.resources().find(path, {".png"}));
    auto o = Object::make("bg");
    o->add<Sprite>().picture = path;
    Object& live = world.spawn(o);
    // The counter runs on over the six passes, so each pass checks the difference: drawing a new
    // background must load exactly one picture.
    int before = renderer->stats().picturesLoaded;
    renderer->draw(world);
    EXPECT_EQ(renderer->stats().picturesLoaded, before + 1);
    // A background covers the whole canvas.
    EXPECT_EQ(renderer->pixel(5, 5).a, 255);
    EXPECT_NE(renderer->pixel(360, 640), (Rgba{0, 0, 0, 255}));
    // The old background goes before the next one is spawned, so each pass is about its own
    // picture.
    live.remove();
    world.step(0.016f, 0.016f);
  }
  // `problems.front()` is evaluated only when the check fails, so it is not called on an empty
  // list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(GameResources, EverySoundResolvesWithALength) {
  HeadlessAudio audio(world.resources(), &world.time().realTime);
  // The names come from the enum's name table, so a sound added there is tested without a change
  // here.
  for (auto name : core::EnumNames<core::SOUND>::names) {
    AudioClip clip{"Sounds/" + std::string(name)};
    SCOPED_TRACE(clip.path);
    EXPECT_TRUE(world.resources().find(clip.path, {".wav"}));
    float len = audio.length(clip);
    EXPECT_GT(len, 0.02f);
    EXPECT_LT(len, 10.0f);
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
