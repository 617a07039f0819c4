// Offscreen drawing checked at chosen pixels: what is in front, what is clipped, tinted, hidden.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/graphics.hpp"
#include "engine/log.hpp"
#include "engine/sdl/renderer.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace {

using namespace engine;

// Builds small scenes from plain coloured test pictures, draws them without a window and checks
// chosen pixels, along with load counts, log lines and saved files. The fixture makes the renderer
// on the world's resources before each test. sprite() spawns its object at once, while canvas()
// returns a root that the test fills through image() and then spawns itself. Pixels are counted on
// a 720×1280 canvas with y downwards; with the camera at rest the world's origin lies at (360,
// 640), one unit is 128 pixels and world y points up. A change to a live object is seen by the
// next draw.
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// Compares channel by channel, alpha included. The tolerance absorbs rounding: half of 255 may
// come out as 127 or 128, and both match a wanted 128.
bool near(Rgba a, Rgba b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

std::string show(Rgba c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

// A macro rather than a function, so that a failure is reported at the test's own line. It takes
// `renderer` from the scope it is used in, and the do/while makes it a single statement that can
// stand as the body of a loop without braces.
#define EXPECT_PIXEL(x, y, want)                                                            \
  do {                                                                                      \
    Rgba got_ = renderer->pixel((x), (y));                                                  \
    EXPECT_TRUE(near(got_, (want)))                                                         \
        << "at (" << (x) << "," << (y) << ") got " << show(got_) << " want " << show(want); \
  } while (0)

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test pictures laid over the game's content, whose fonts draw the texts.
    world.resources().setRoots(TARNWICK_RESOURCES,
                               std::filesystem::path(TARNWICK_FIXTURES) / "render");
    renderer = Renderer::offscreen(world.resources());
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the renderer
    // without checking it.
    ASSERT_NE(renderer, nullptr);
  }
  // The reference returned is to the live object, so a test can move, recolour, hide or remove it
  // between draws.
  Object& sprite(const char* name, const char* picture, Vec3 at, int order = 0) {
    auto o = Object::make(name);
    o->position = at;
    auto& s = o->add<Sprite>();
    s.picture = picture;
    s.order = order;
    return world.spawn(o);
  }

  /// A full-canvas UI root.
  ObjectPtr canvas(const char* name, int order = 0) {
    auto c = Object::make(name);
    c->add<Canvas>().order = order;
    // The root sits at the middle of the canvas, so its children's positions are offsets from
    // there.
    c->position = {360, 640, 0};
    c->size = {720, 1280};
    return c;
  }

  // Takes the centre in canvas pixels and turns it into an offset from the root: {400, 640}
  // becomes {40, 0}. This holds only while the parent itself lies at the canvas centre, as a root
  // from canvas() or an unmoved child of it does. Unlike world positions, y grows downwards here.
  static Image& image(Object& parent, const char* name, const char* picture, Vec2 centre,
                      Vec2 size) {
    auto& o = parent.child(name);
    o.position = {centre.x - 360, centre.y - 640, 0};
    o.size = size;
    auto& img = o.add<Image>();
    img.picture = picture;
    return img;
  }

  /// The bounding box of pixels brighter than `threshold` inside a canvas rect.
  struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
  };
  Box litBox(int x0, int y0, int x1, int y1, int threshold = 100) const {
    Box b;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Rgba p = renderer->pixel(x, y);
        if (std::max({p.r, p.g, p.b}) <= threshold) continue;
        b.minX = std::min(b.minX, x);
        b.maxX = std::max(b.maxX, x);
        b.minY = std::min(b.minY, y);
        b.maxY = std::max(b.maxY, y);
      }
    return b;
  }

  World world;
  // Declared after the world so that it is destroyed before it, as it was made from the world's
  // resources.
  std::unique_ptr<Renderer> renderer;
};

// Red is spawned before blue in each case, so only a higher order can bring it to the front. The
// negative pair shows that orders compare as signed numbers: -3 lies in front of -4.
TEST_F(RenderTest, WorldDrawablesFollowSortingOrderThenCreation) {
  struct Case {
    int redOrder, blueOrder;
    Rgba front;
  } cases[] = {
      {2, 1, kRed},   // higher order in front although made first
      {1, 2, kBlue},  //
      {5, 5, kBlue},  // a tie goes to the later made
      {-3, -4, kRed},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.redOrder) + " vs " + std::to_string(c.blueOrder));
    Object& red = sprite("red", "red", {0, 0, 0}, c.redOrder);
    Object& blue = sprite("blue", "blue", {0.25f, 0, 0}, c.blueOrder);  // 32 px to the right
    renderer->draw(world);
    EXPECT_PIXEL(340, 640, kRed);     // only red
    EXPECT_PIXEL(370, 640, c.front);  // both
    EXPECT_PIXEL(410, 640, kBlue);    // only blue
    EXPECT_PIXEL(300, 640, kBlack);   // neither
    red.remove();
    blue.remove();
    // The step after the removals lets the next case start without this one's sprites.
    world.step(0.016f, 0.016f);
  }
}

TEST_F(RenderTest, SpritePlacementPivotScaleRotationAndFlip) {
  // green_tall is 32×64: at scale 1 and 128 px a unit it covers 32×64 canvas pixels.
  struct Case {
    const char* what;
    // The point of the picture that lands on the object's position, as fractions from its top-left
    // corner. With {0, 0} the picture covers x 360..392 and y 640..704, so (362, 642) is inside
    // and (358, 642) is not.
    Vec2 pivot;
    // Doubling about the centre gives 64×128 pixels, x 328..392 and y 576..704, which takes in
    // (330, 580) but not (320, 640).
    Vec3 scale;
    // In degrees. A quarter turn lays the picture on its side, 64 wide and 32 high: x 328..392, y
    // 624..656. So (335, 640) turns green and (360, 660) stays black.
    float rotation;
    // With the pivot at the left edge the picture would cover x 360..392; flipped it covers
    // 328..360 instead, just as a scale of -1 in x does.
    bool flipX;
    // Pixels that must be green and pixels that must stay black. They lie a few pixels off the
    // expected edges, so rounding at an edge does not matter.
    std::vector<std::pair<int, int>> inside, outside;
  } cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {1, 1, 1},
       0,
       false,
       {{345, 610}, {375, 670}},
       {{340, 640}, {380, 640}, {360, 675}}},
      {"top-left pivot",
       {0, 0},
       {1, 1, 1},
       0,
       false,
       {{362, 642}, {390, 702}},
       {{358, 642}, {362, 638}, {394, 650}}},
      {"doubled",
       {0.5f, 0.5f},
       {2, 2, 1},
       0,
       false,
       {{330, 580}, {390, 700}},
       {{320, 640}, {360, 710}}},
      {"quarter turn",
       {0.5f, 0.5f},
       {1, 1, 1},
       90,
       false,
       {{335, 640}, {385, 640}},
       {{360, 660}, {360, 620}}},
      // Flipping mirrors about the pivot: a left-edge pivot then sits at the right edge.
      {"flipped", {0, 0.5f}, {1, 1, 1}, 0, true, {{330, 640}, {358, 640}}, {{362, 640}}},
      {"negative scale flips",
       {0, 0.5f},
       {-1, 1, 1},
       0,
       false,
       {{330, 640}, {358, 640}},
       {{362, 640}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto o = Object::make("tall");
    o->scale = c.scale;
    o->euler.z = c.rotation;
    auto& s = o->add<Sprite>();
    s.picture = "green_tall";
    s.pivot = c.pivot;
    s.flipX = c.flipX;
    Object& live = world.spawn(o);
    renderer->draw(world);
    for (auto [x, y] : c.inside) EXPECT_PIXEL(x, y, kGreen);
    for (auto [x, y] : c.outside) EXPECT_PIXEL(x, y, kBlack);
    live.remove();
    world.step(0.016f, 0.016f);
  }
}

TEST_F(RenderTest, SpriteFollowsParentPlacementAndCamera) {
  auto parent = Object::make("parent");
  parent->position = {1, 1, 0};
  auto& child = parent->child("child");
  child.position = {0.5f, 0, 0};
  child.add<Sprite>().picture = "red";
  world.spawn(parent);
  renderer->draw(world);
  // The placements add up to world (1.5, 1): 1.5 × 128 = 192 pixels to the right and 128 up, which
  // is subtracted as pixel rows count downwards.
  EXPECT_PIXEL(360 + 192, 640 - 128, kRed);
  // With the camera on the child's world position the sprite moves to the middle of the canvas,
  // and its former place must be empty.
  world.camera().position = {1.5f, 1};
  renderer->draw(world);
  EXPECT_PIXEL(360, 640, kRed);
  EXPECT_PIXEL(360 + 192, 640 - 128, kBlack);
}

TEST_F(RenderTest, RopeLineDrawsSolidOrTexturedAlongItsPoints) {
  auto o = Object::make("rope");
  auto& line = o->add<Line>();
  line.setPosition(0, {0, 0, 0});
  // One unit right and one down is 128 pixels each way, so the line ends at (488, 768). The probe
  // at +120 is still on it and the one at +140 is beyond.
  line.setPosition(1, {1, -1, 0});  // a diagonal 181 px long
  // Half the width is 6.4 pixels to either side of the middle, far less than the 17 of the probe
  // beside the line.
  line.width = 0.1f;                // 12.8 px
  line.color = {0, 1, 0, 1};
  world.spawn(o);
  // An empty name draws the line in its plain colour, the other along a picture; both have to
  // cover the same pixels in green.
  for (const char* picture : {"", "rope"}) {
    SCOPED_TRACE(picture);
    line.picture = picture;
    renderer->draw(world);
    EXPECT_PIXEL(360 + 64, 640 + 64, kGreen);
    EXPECT_PIXEL(360 + 120, 640 + 120, kGreen);
    EXPECT_PIXEL(360 + 64 + 12, 640 + 64 - 12, kBlack);  // 17 px off the line's middle
    EXPECT_PIXEL(360 + 140, 640 + 140, kBlack);          // past its end
  }
}

TEST_F(RenderTest, UiDrawsOverTheWorldInCanvasThenSiblingOrder) {
  sprite("world", "green_tall", {0, 0, 0}, 1000);
  auto low = canvas("low", 0);
  image(*low, "red", "red", {360, 640}, {100, 100});
  // Red covers x 310..410 and blue 350..450, so 380 lies in both, 345 only in red and 430 only in
  // blue.
  image(*low, "blue", "blue", {400, 640}, {100, 100});
  Object& lowLive = world.spawn(low);
  renderer->draw(world);
  EXPECT_PIXEL(380, 640, kBlue);  // the later sibling in front
  EXPECT_PIXEL(345, 640, kRed);   // over the world sprite (x 344..376), whatever its order

  // Reorders the live children; the canvas need not be spawned again for the next draw to follow.
  lowLive.find("red")->setAsLastSibling();
  renderer->draw(world);
  EXPECT_PIXEL(380, 640, kRed);
  EXPECT_PIXEL(430, 640, kBlue);

  // A canvas of higher order is in front even when made earlier.
  auto high = canvas("high", 5);
  image(*high, "white", "white", {360, 300}, {100, 100});
  Object& highLive = world.spawn(high);
  auto mid = canvas("mid", 1);
  // With no picture named, the image is a plain rectangle in its own colour.
  image(*mid, "green", "", {360, 300}, {100, 100}).color = {0, 1, 0, 1};
  world.spawn(mid);
  renderer->draw(world);
  EXPECT_PIXEL(360, 300, kWhite);
  // Falls from 5 to below the other canvas's 1, so the green one now covers the white. The order
  // is taken at draw time, not fixed at spawning.
  highLive.get<Canvas>()->order = 0;
  renderer->draw(world);
  EXPECT_PIXEL(360, 300, kGreen);
}

TEST_F(RenderTest, ImageFillShowsOnlyTheLeftPartUnsquashed) {
  // red_blue: left half red, right half blue; stretched over 200×40 from x 260 to 460.
  auto c = canvas("ui");
  // The colours meet at x 360, the middle of the bar. A partial fill must cut the picture and
  // leave that seam in place: at 0.75 the bar is 150 pixels long, red up to 360 and blue from
  // there to 410.
  Image& bar = image(*c, "bar", "red_blue", {360, 640}, {200, 40});
  world.spawn(c);
  struct Case {
    float fill;
    Rgba at300, at350, at380, at450;
  } cases[] = {
      {1.0f, kRed, kRed, kBlue, kBlue},         // all of it
      {0.75f, kRed, kRed, kBlue, kBlack},       // x 260..410
      {0.5f, kRed, kRed, kBlack, kBlack},       // squashing would have put blue at 350
      {0.1f, kBlack, kBlack, kBlack, kBlack},   // 20 px: x 260..280
      {0.0f, kBlack, kBlack, kBlack, kBlack},   // nothing
      {-1.0f, kBlack, kBlack, kBlack, kBlack},  // below range: nothing
      {3.0f, kRed, kRed, kBlue, kBlue},         // above range: all
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.fill);
    bar.fill = k.fill;
    renderer->draw(world);
    // Two pixels in from the left edge, so even the smallest positive fill here, 20 pixels long,
    // reaches it.
    EXPECT_PIXEL(262, 640, k.fill > 0 ? kRed : kBlack);
    EXPECT_PIXEL(300, 640, k.at300);
    EXPECT_PIXEL(350, 640, k.at350);
    EXPECT_PIXEL(380, 640, k.at380);
    EXPECT_PIXEL(450, 640, k.at450);
  }
  // A plain rect fills the same way.
  bar.picture = "";
  bar.color = {1, 1, 1, 1};
  // Half of 200 pixels ends at x 360, between the two probes.
  bar.fill = 0.5f;
  renderer->draw(world);
  EXPECT_PIXEL(355, 640, kWhite);
  EXPECT_PIXEL(365, 640, kBlack);
}

TEST_F(RenderTest, ColourTintAndAlpha) {
  struct Case {
    const char* picture;
    // Multiplies the picture's colour channel by channel, then its alpha blends the result over
    // what lies below. Red times {0.5, 1, 1} gives 128, 0, 0. Green at alpha 0.5 over white gives
    // 128, 255, 128: half of the white's red and blue remain, while green is full in both.
    Color tint;
    Rgba over;  // what lies below: a white image
    Rgba want;
  } cases[] = {
      {"white", {1, 0, 0, 1}, kBlack, kRed},
      {"white", {1, 1, 1, 0.5f}, kBlack, {128, 128, 128, 255}},
      {"white", {0, 0, 1, 0}, kWhite, kWhite},  // fully transparent: nothing
      {"red", {0.5f, 1, 1, 1}, kBlack, {128, 0, 0, 255}},
      {"", {0, 1, 0, 0.5f}, kWhite, {128, 255, 128, 255}},  // a plain rect blends too
  };
  for (auto& k : cases) {
    SCOPED_TRACE(std::string(k.picture) + " over " + show(k.over));
    auto c = canvas("ui");
    // Added before the tinted image, so it is the earlier sibling and lies behind. Black needs no
    // image, as an empty frame is already black.
    if (k.over == kWhite) image(*c, "under", "white", {360, 640}, {80, 80});
    image(*c, "top", k.picture, {360, 640}, {40, 40}).color = k.tint;
    Object& live = world.spawn(c);
    renderer->draw(world);
    EXPECT_PIXEL(360, 640, k.want);
    live.remove();
    world.step(0.016f, 0.016f);
  }
  // Sprites tint the same way.
  Object& s = sprite("tinted", "white", {0, 0, 0});
  s.get<Sprite>()->color = {0, 0, 1, 0.5f};
  renderer->draw(world);
  // Half of 255 blue over the black background, opaque in the result.
  const Rgba halfBlue{0, 0, 128, 255};
  EXPECT_PIXEL(360, 640, halfBlue);
}

TEST_F(RenderTest, InactiveObjectsAreNotDrawn) {
  Object& s = sprite("s", "red", {0, 0, 0});
  auto c = canvas("ui");
  auto& group = c->child("group");
  image(group, "img", "blue", {360, 300}, {50, 50});
  Object& ui = world.spawn(c);
  renderer->draw(world);
  // Both are seen first, so that black later on can only come from the switches.
  EXPECT_PIXEL(360, 640, kRed);
  EXPECT_PIXEL(360, 300, kBlue);

  s.setActive(false);
  ui.find("group")->setActive(false);  // a parent hides its children
  renderer->draw(world);
  EXPECT_PIXEL(360, 640, kBlack);
  EXPECT_PIXEL(360, 300, kBlack);

  // The group is on again while its canvas is off, which shows that the canvas alone is enough to
  // hide it.
  ui.find("group")->setActive(true);
  ui.setActive(false);  // the whole canvas
  renderer->draw(world);
  EXPECT_PIXEL(360, 300, kBlack);

  // Switching back on brings both back without spawning anything again.
  s.setActive(true);
  ui.setActive(true);
  renderer->draw(world);
  EXPECT_PIXEL(360, 640, kRed);
  EXPECT_PIXEL(360, 300, kBlue);
}

TEST_F(RenderTest, ANewScenesPicturesAreAllDecodedBeforeItsFirstFrame) {
  // What a scene shows later (a hidden sprite, a closed panel) is read with its first frame,
  // so nothing stalls on a file when it appears; what it never names is not read.
  world.registerScene("Shop", [this](World&) {
    sprite("shown", "red", {0, 0, 0});
    // Order 1 puts it in front of the red sprite at the same place, so the pixel turns blue once
    // it is shown.
    sprite("later", "blue", {0, 0, 0}, 1).setActive(false);
    auto c = canvas("ui");
    image(c->child("panel"), "img", "white", {360, 300}, {50, 50});
    c->find("panel")->setActive(false);
    world.spawn(c);
  });
  world.loadScene("Shop");
  // The scene's function runs within this step, so the draw after it is the scene's first.
  world.step(0.016f, 0.016f);
  renderer->draw(world);
  EXPECT_PIXEL(360, 640, kRed);
  // One visible sprite, one hidden sprite and one image in a closed panel, each with a picture of
  // its own.
  EXPECT_EQ(renderer->stats().picturesLoaded, 3);

  world.findAll("later").front()->setActive(true);
  world.findAll("panel").front()->setActive(true);
  renderer->draw(world);
  EXPECT_PIXEL(360, 640, kBlue);
  EXPECT_PIXEL(360, 300, kWhite);
  // Still three: showing the hidden objects read no further picture.
  EXPECT_EQ(renderer->stats().picturesLoaded, 3);
}

TEST_F(RenderTest, PressedButtonLooksDarkerAndSmaller) {
  auto c = canvas("ui");
  auto& b = c->child("buTest");
  b.position = {0, 0, 0};
  b.size = {200, 100};
  b.add<Image>().picture = "white";
  b.add<Button>();
  world.spawn(c);
  renderer->draw(world);
  EXPECT_PIXEL(360, 640, kWhite);
  // The button covers x 260..460, so this pixel is two inside its left edge and goes black as soon
  // as the button shrinks by a little over 2 percent.
  EXPECT_PIXEL(262, 640, kWhite);

  world.input().pointer = {360, 640};
  world.input().pointerDown = world.input().pointerHeld = true;
  // The button takes in the pointer during a step; drawing alone would not make it look pressed.
  world.step(0.016f, 0.016f);
  renderer->draw(world);
  Rgba centre = renderer->pixel(360, 640);
  // Only a range is asked for, so the exact shade of a pressed button can change without breaking
  // the test.
  EXPECT_LT(centre.r, 220);
  EXPECT_GT(centre.r, 120);
  EXPECT_PIXEL(262, 640, kBlack);  // the edge has drawn in

  world.input().pointerUp = true;
  world.input().pointerHeld = false;
  world.step(0.016f, 0.016f);
  renderer->draw(world);
  EXPECT_PIXEL(360, 640, kWhite);
}

TEST_F(RenderTest, MissingPictureDrawsNothingAndLogsOnce) {
  // Declared before the listener that writes to it, so it is still there when the listener goes.
  std::vector<std::string> lines;
  log::Listener listener([&](log::Level, std::string_view text) { lines.emplace_back(text); });
  sprite("ghost", "no_such_picture", {0, 0, 0});
  auto c = canvas("ui");
  image(*c, "ghostImage", "no_such_picture", {360, 300}, {50, 50});
  image(*c, "other", "also_missing", {360, 900}, {50, 50});
  world.spawn(c);
  // Over five draws, with a sprite and an image naming the same missing picture, there may be one
  // line for each name, not one for each draw or each user.
  for (int i = 0; i < 5; ++i) renderer->draw(world);
  EXPECT_PIXEL(360, 640, kBlack);
  EXPECT_PIXEL(360, 300, kBlack);
  auto mentions = [&](const std::string& what) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(what) != std::string::npos; });
  };
  EXPECT_EQ(mentions("no_such_picture"), 1);
  EXPECT_EQ(mentions("also_missing"), 1);
}

TEST_F(RenderTest, BrokenPictureFileIsLoggedAndSkipped) {
  auto dir = std::filesystem::temp_directory_path() / "tarnwick-render-broken";
  std::filesystem::create_directories(dir);
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the first draw reads it.
  std::ofstream(dir / "broken.png") << "not a png at all";
  // Replaces the fixture's folders; the renderer made in SetUp follows, as it works from the same
  // resources.
  world.resources().setRoots(dir, std::nullopt);
  std::vector<std::string> lines;
  log::Listener listener([&](log::Level, std::string_view text) { lines.emplace_back(text); });
  sprite("broken", "broken", {0, 0, 0});
  // A file that is found but cannot be decoded has to behave like a missing one: nothing drawn,
  // and one line however many draws follow.
  for (int i = 0; i < 3; ++i) renderer->draw(world);
  EXPECT_PIXEL(360, 640, kBlack);
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& l) { return l.find("broken") != std::string::npos; }),
      1);
  std::filesystem::remove_all(dir);
}

TEST_F(RenderTest, AnUnchangedFrameIsNotDrawnAgain) {
  Object& s = sprite("s", "red", {0, 0, 0});
  auto c = canvas("ui");
  auto& t = c->child("txt");
  t.size = {300, 60};
  t.position = {0, -300, 0};
  auto& text = t.add<Text>();
  text.text = "Score 0";
  world.spawn(c);
  // The result tells whether a frame was drawn, so false means the earlier picture was kept.
  EXPECT_TRUE(renderer->drawIfChanged(world));  // the first frame is always drawn
  EXPECT_FALSE(renderer->drawIfChanged(world));
  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"moved", [&] { s.position.x += 0.01f; }},  // a pixel and more
      {"picture", [&] { s.get<Sprite>()->picture = "blue"; }},
      {"tint", [&] { s.get<Sprite>()->color.g = 0.5f; }},
      {"text", [&] { text.text = "Score 10"; }},
      {"hidden", [&] { s.setActive(false); }},
      {"shown", [&] { s.setActive(true); }},
  };
  // The changes build on one another, so their order matters: "shown" has an effect only after
  // "hidden".
  for (auto& k : changes) {
    SCOPED_TRACE(k.what);
    k.apply();
    EXPECT_TRUE(renderer->drawIfChanged(world));
    // With nothing touched since, a change must cause one draw and no more.
    EXPECT_FALSE(renderer->drawIfChanged(world));
  }
  // A change below a pixel shows nothing new.
  s.position.x += 0.0001f;
  // The step is 0.0001 × 128 = 0.0128 pixels. The sprite shows the blue picture by now, and its
  // tint halves only green, of which blue has none, so the pixel checked below is still full blue.
  EXPECT_FALSE(renderer->drawIfChanged(world));
  // What a skipped frame leaves is the last drawn one.
  EXPECT_PIXEL(360, 640, kBlue);
}

TEST_F(RenderTest, ScreenshotIsAPngAndTheSameEveryRun) {
  sprite("s", "red", {0.3f, 0.2f, 0});
  auto c = canvas("ui");
  auto& label = c->child("txt");
  label.size = {400, 60};
  label.add<Text>().text = "Same every time";
  world.spawn(c);
  auto dir = std::filesystem::temp_directory_path() / "tarnwick-render-shots";
  std::filesystem::create_directories(dir);
  // The screenshot draws the world itself; nothing has been drawn before it.
  ASSERT_TRUE(renderer->screenshot(world, dir / "a.png"));
  // A fresh renderer has none of the first one's state, so equal files mean the picture depends
  // only on the world and its content.
  auto again = Renderer::offscreen(world.resources());
  ASSERT_TRUE(again->screenshot(world, dir / "b.png"));
  auto read = [](const std::filesystem::path& p) {
    // Binary mode keeps the bytes as they are on platforms that would otherwise translate line
    // ends.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string a = read(dir / "a.png"), b = read(dir / "b.png");
  // Fatal, as taking a part from position 1 of an empty string would throw.
  ASSERT_GT(a.size(), 8u);
  // A PNG file starts with one byte that is not text, followed by these three letters.
  EXPECT_EQ(a.substr(1, 3), "PNG");
  EXPECT_EQ(a, b);
  // The folder does not exist: the call has to report failure and not throw.
  EXPECT_FALSE(renderer->screenshot(world, dir / "no/such/dir/c.png"));
  std::filesystem::remove_all(dir);
}

}  // namespace
