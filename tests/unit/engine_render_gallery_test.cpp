// The content gallery shows every picture on disk exactly once, pages through them, and plays
// the sound of a sound button.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/sdl/renderer.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace scenes {
// Opens the gallery scene in a headless world over a chosen content folder, then walks its object
// tree, clicks its buttons by name and reads back what changed. A test calls open() first: it
// points the world at the content, attaches the audio and the log listener, and steps until the
// scene runs. From then on pages() and activePage() read the page objects, and press() clicks and
// runs one frame. Warnings and worse gather in problems, which the drawing test expects to be
// empty.
void registerGallery(engine::World& world);
}

namespace {

using namespace engine;
namespace fs = std::filesystem;

class GalleryTest : public ::testing::Test {
 protected:
  void open(const fs::path& content) {
    world.resources().setRoots(content, std::nullopt);
    audio = std::make_unique<HeadlessAudio>(world.resources(), &world.time().realTime);
    world.setAudio(audio.get());
    // Attached before the scene is loaded, so that warnings from building it are caught too.
    listener.emplace([this](log::Level level, std::string_view text) {
      if (level >= log::Level::warn) problems.emplace_back(text);
    });
    scenes::registerGallery(world);
    world.loadScene("Gallery");
    step();  // the scene is built at the end of this frame
    step();  // and starts in this one
  }
  void TearDown() override { listener.reset(); }
  void step() { world.step(1 / 60.0f, 1 / 60.0f); }

  // Counts up from page_1 and stops at the first number with no object, so a gap in the numbering
  // would hide the pages after it. Pages switched off have to be found as well, since activePage()
  // tells them apart afterwards.
  std::vector<Object*> pages() const {
    std::vector<Object*> out;
    for (int i = 1;; ++i) {
      auto found = world.findAll("page_" + std::to_string(i));
      if (found.empty()) return out;
      out.push_back(found.front());
    }
  }
  // Gives the number of the one active page counted from 1, or 0 if none is. With pages 1 and 3
  // active the result goes from 1 to -1, and a further active page leaves it at -1.
  int activePage() const {
    auto p = pages();
    int active = 0;
    for (size_t i = 0; i < p.size(); ++i)
      if (p[i]->activeSelf()) active = active ? -1 : static_cast<int>(i) + 1;
    return active;  // -1 if more than one
  }
  void press(const std::string& name) {
    auto found = world.findAll(name);
    // A fatal failure leaves only press(), so the calling test still runs on.
    ASSERT_EQ(found.size(), 1u) << name;
    found.front()->get<Button>()->click();
    step();
  }

  std::unique_ptr<HeadlessAudio> audio;  // outlives the world, whose sources stop on removal
  World world;
  std::vector<std::string> problems;
  std::optional<log::Listener> listener;
};

// Goes down through children whether active or not, and keeps repeats so that a picture with two
// tiles can be noticed.
void picturesIn(const Object& o, std::multiset<std::string>& out) {
  if (auto* img = o.get<Image>(); img && !img->picture.empty()) out.insert(img->picture);
  for (auto& c : o.children()) picturesIn(*c, out);
}

TEST_F(GalleryTest, EveryPictureOnDiskHasOneTile) {
  open(TARNWICK_RESOURCES);
  std::set<std::string> onDisk;
  for (const char* folder : {"1_Sprites", "2_Background"})
    for (auto& e : fs::recursive_directory_iterator(fs::path(TARNWICK_RESOURCES) / folder))
      if (e.path().extension() == ".png")
        onDisk.insert(
            fs::relative(e.path(), TARNWICK_RESOURCES).replace_extension().generic_string());
  ASSERT_FALSE(onDisk.empty());
  std::multiset<std::string> shown;
  for (Object* p : pages()) picturesIn(*p, shown);
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), onDisk);
  // The set comparison above drops repeats; a second tile for one picture shows only in this
  // count.
  EXPECT_EQ(shown.size(), onDisk.size()) << "a picture shown twice";
}

TEST_F(GalleryTest, PagesTurnAndWrapAround) {
  open(TARNWICK_RESOURCES);
  int n = static_cast<int>(pages().size());
  ASSERT_GE(n, 2);
  EXPECT_EQ(activePage(), 1);
  press("buNext");
  EXPECT_EQ(activePage(), 2);
  press("buPrev");
  // From page 2 the first press leads to page 1 and this one wraps round to the last.
  press("buPrev");
  EXPECT_EQ(activePage(), n);
  press("buNext");
  EXPECT_EQ(activePage(), 1);
  auto* label = world.findAll("txtPage").front()->get<Text>();
  EXPECT_EQ(label->text, "1 / " + std::to_string(n));
}

TEST_F(GalleryTest, SoundButtonsPlayTheirSound) {
  open(TARNWICK_RESOURCES);
  auto* speaker = world.findAll("speaker").front()->get<AudioSource>();
  EXPECT_FALSE(speaker->isPlaying());
  press("buSound_ui_coin");
  EXPECT_TRUE(speaker->isPlaying());
  press("buMusic_track_1");
  EXPECT_EQ(speaker->clip.path, "Music/track_1");
  EXPECT_TRUE(speaker->loop);
  // Every sound of the game has its button.
  for (const char* s : {"buSound_sfx_push", "buSound_ui_win", "buSound_sfx_explosion"})
    EXPECT_EQ(world.findAll(s).size(), 1u) << s;
}

TEST_F(GalleryTest, EveryPageDrawsWithoutAMissingPicture) {
  open(TARNWICK_RESOURCES);
  auto renderer = Renderer::offscreen(world.resources());
  ASSERT_NE(renderer, nullptr);
  for (size_t i = 0; i < pages().size(); ++i) {
    renderer->draw(world);
    // Turning after each draw means that n rounds draw pages 1 to n, the last press wrapping back
    // to 1.
    press("buNext");
  }
  // The message is built only on failure, when the list has a first entry.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(GalleryTest, EmptyContentStillBuilds) {
  auto dir = fs::temp_directory_path() / "tarnwick-empty-content";
  fs::create_directories(dir);
  open(dir);
  EXPECT_EQ(pages().size(), 1u);
  EXPECT_EQ(world.findAll("txtCaption").front()->get<Text>()->text, "no pictures found");
  press("buNext");
  // With a single page, the next page is the same one again.
  EXPECT_EQ(activePage(), 1);
  fs::remove_all(dir);
}

}  // namespace
