// Texts: placed by alignment, centred vertically, wrapped to their rect, outlined, and
// rasterised once however often they are drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/sdl/renderer.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace {

using namespace engine;

// Draws texts on one full-size canvas and judges them by the pixels they light and by the
// renderer's counters. SetUp spawns the canvas, so texts added later are live at once and show
// with the next draw. Placement tests scan the whole canvas for a bounding box of matching pixels;
// cache tests compare how many texts were rasterised or are still held. Those counters belong to
// the renderer, which is new for each test, so they start afresh.
class RenderTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test pictures laid over the game's content, whose fonts draw the texts.
    world.resources().setRoots(TARNWICK_RESOURCES,
                               std::filesystem::path(TARNWICK_FIXTURES) / "render");
    renderer = Renderer::offscreen(world.resources());
    ASSERT_NE(renderer, nullptr);
    auto c = Object::make("ui");
    c->add<Canvas>();
    c->position = {360, 640, 0};
    c->size = {720, 1280};
    root = &world.spawn(c);
  }

  /// A text object centred at canvas (x, y) with a w×h rect.
  Text& text(const std::string& value, Vec2 centre, Vec2 size, int fontSize = 32) {
    // Each call adds another child of the same name and leaves earlier texts in place. A later one
    // is drawn in front.
    auto& o = root->child("txt");
    o.position = {centre.x - 360, centre.y - 640, 0};
    o.size = size;
    auto& t = o.add<Text>();
    t.text = value;
    t.fontSize = fontSize;
    return t;
  }

  struct Box {
    // Starts inside out, so the first matching pixel sets all four sides. If none matches, maxX
    // stays -1 and empty() is true.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
    int cx() const { return (minX + maxX) / 2; }
    int cy() const { return (minY + maxY) / 2; }
  };
  /// Bounding box of pixels matching `lit` over the whole canvas.
  template <class F>
  Box box(F lit) const {
    Box b;
    for (int y = 0; y < 1280; ++y)
      for (int x = 0; x < 720; ++x) {
        if (!lit(renderer->pixel(x, y))) continue;
        b.minX = std::min(b.minX, x);
        b.maxX = std::max(b.maxX, x);
        b.minY = std::min(b.minY, y);
        b.maxY = std::max(b.maxY, y);
      }
    return b;
  }
  Box brightBox() const {
    // The threshold skips the faint smoothed edges of glyphs, which keeps the box close to their
    // solid part.
    return box([](Rgba p) { return std::max({p.r, p.g, p.b}) > 128; });
  }

  World world;
  std::unique_ptr<Renderer> renderer;
  Object* root = nullptr;
};

TEST_F(RenderTextTest, AlignmentWithinTheRectAndVerticalCentre) {
  // Rect 400×120 centred at (360, 500): x 160..560, y 440..560.
  struct Case {
    Align align;
    const char* what;
  } cases[] = {{Align::left, "left"}, {Align::center, "center"}, {Align::right, "right"}};
  Text& t = text("Gold 250", {360, 500}, {400, 120});
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    t.align = c.align;
    renderer->draw(world);
    Box b = brightBox();
    ASSERT_FALSE(b.empty());
    EXPECT_GE(b.minX, 160);
    EXPECT_LE(b.maxX, 560);
    EXPECT_NEAR(b.cy(), 500, 8);
    if (c.align == Align::left) {
      // Six pixels of slack, since a glyph need not begin exactly at the edge of its rect.
      EXPECT_LE(b.minX, 166);
    } else if (c.align == Align::right) {
      EXPECT_GE(b.maxX, 554);
    } else {
      EXPECT_NEAR(b.cx(), 360, 4);
    }
  }
}

TEST_F(RenderTextTest, LongTextWrapsToTheRectWidth) {
  Text& t = text("a long line of words that cannot fit on one line", {360, 640}, {260, 400});
  renderer->draw(world);
  Box b = brightBox();
  ASSERT_FALSE(b.empty());
  EXPECT_GE(b.minX, 360 - 130);
  EXPECT_LE(b.maxX, 360 + 130);
  // Three times 32 is 96 pixels, more than one or two lines would light.
  EXPECT_GT(b.maxY - b.minY, 3 * t.fontSize);  // several lines
  EXPECT_NEAR(b.cy(), 640, 10);
}

TEST_F(RenderTextTest, ColourTintsTheGlyphsAndOutlineDarkensTheirRim) {
  // A white panel over the whole canvas, so a dark rim shows.
  auto& panel = root->child("panel");
  panel.size = {720, 1280};
  panel.add<Image>().color = {1, 1, 1, 1};
  // The text is added after this, so it becomes the later sibling and lies over the panel.
  panel.setAsLastSibling();
  Text& t = text("MENU", {360, 640}, {600, 200}, 60);
  t.color = {1, 0, 0, 1};
  auto redish = [](Rgba p) { return p.r > 200 && p.g < 60 && p.b < 60; };
  auto dark = [](Rgba p) { return p.r < 60 && p.g < 60 && p.b < 60; };
  renderer->draw(world);
  EXPECT_FALSE(box(redish).empty());
  // Smoothed red on white has no dark pixels, so any found later belong to the outline.
  EXPECT_TRUE(box(dark).empty()) << "no rim without an outline";
  t.outline = true;
  renderer->draw(world);
  Box rim = box(dark), glyphs = box(redish);
  ASSERT_FALSE(rim.empty());
  // The rim must reach past the glyphs on both sides, not merely darken their inside.
  EXPECT_LT(rim.minX, glyphs.minX);
  EXPECT_GT(rim.maxX, glyphs.maxX);
  t.color.a = 0;
  renderer->draw(world);
  EXPECT_TRUE(box(redish).empty());
}

TEST_F(RenderTextTest, UnchangedTextIsRasterisedOnce) {
  Text& t = text("Score 0", {360, 200}, {400, 80});
  for (int i = 0; i < 5; ++i) renderer->draw(world);
  EXPECT_EQ(renderer->stats().textsRasterised, 1);

  // Colour and alpha are applied when drawing: no new rasterisation.
  t.color = {0.2f, 0.9f, 0.3f, 0.5f};
  renderer->draw(world);
  EXPECT_EQ(renderer->stats().textsRasterised, 1);

  // The same text on a second object shares the cached one.
  text("Score 0", {360, 900}, {400, 80});
  renderer->draw(world);
  EXPECT_EQ(renderer->stats().textsRasterised, 1);

  struct Change {
    const char* what;
    void (*apply)(Text&);
  } changes[] = {
      {"text", [](Text& x) { x.text = "Score 10"; }},
      {"size", [](Text& x) { x.fontSize = 20; }},
      {"weight", [](Text& x) { x.bold = !x.bold; }},
      {"outline", [](Text& x) { x.outline = !x.outline; }},
      {"alignment", [](Text& x) { x.align = Align::left; }},
  };
  int expected = 1;
  for (auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply(t);
    renderer->draw(world);
    renderer->draw(world);
    EXPECT_EQ(renderer->stats().textsRasterised, ++expected);
  }
  t.object().size.x = 300;  // a new wrap width that breaks no line: the same picture
  renderer->draw(world);
  EXPECT_EQ(renderer->stats().textsRasterised, expected);
  t.object().size.x = 70;  // one that breaks "Score 10" in two
  renderer->draw(world);
  EXPECT_EQ(renderer->stats().textsRasterised, ++expected);
}

TEST_F(RenderTextTest, TextsNotDrawnForAWhileAreEvicted) {
  Text& t = text("Bye", {360, 200}, {400, 80});
  text("Stays", {360, 400}, {400, 80});
  renderer->draw(world);
  EXPECT_EQ(renderer->stats().cachedTexts, 2);
  t.object().setActive(false);
  // The world is not stepped here, so age is counted in draws and not in world time. The other
  // text is drawn each time and keeps its place.
  for (int i = 0; i < 200; ++i) renderer->draw(world);
  EXPECT_EQ(renderer->stats().cachedTexts, 1);
  int before = renderer->stats().textsRasterised;
  t.object().setActive(true);
  renderer->draw(world);
  // An evicted text is not lost: it is rasterised again when next drawn.
  EXPECT_EQ(renderer->stats().textsRasterised, before + 1);
}

TEST_F(RenderTextTest, EmptyAndOddTextsAreHarmless) {
  // Nothing is asserted; the test passes if drawing survives empty strings, bare line breaks,
  // characters beyond ASCII and bytes that are not valid UTF-8.
  for (const char* s : {"", " ", "\n\n", "x\ny", "ÄÖÜ ß € ✓", "\xff\xfe broken utf-8"}) {
    SCOPED_TRACE(s);
    Text& t = text(s, {360, 640}, {0, 0}, 0);  // no rect, size clamped up
    renderer->draw(world);
    t.object().remove();
    world.step(0.016f, 0.016f);
  }
}

}  // namespace
