// UI canvases by order and tree order: images and texts.

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/sdl/frame_renderer.hpp"
#include "engine/world.hpp"

namespace engine::sdl {

// Only roots holding a Canvas start a walk; drawUi then reaches everything below them.
void SdlRenderer::drawCanvases(World& world) {
  struct Entry {
    int order;
    size_t index;
    Object* root;
  };
  std::vector<Entry> canvases;
  const auto& roots = world.roots();
  for (size_t i = 0; i < roots.size(); ++i)
    if (auto* cv = roots[i]->get<Canvas>(); cv && roots[i]->activeSelf())
      canvases.push_back({cv->order, i, roots[i].get()});
  // Lower orders are listed first and so lie behind. Equal orders keep root order: orders 1, 0, 1
  // at indexes 0, 1, 2 draw as 1, 0, 2.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.index < b.index;
  });
  // Both are set before the walk: drawUi compares buttons with focused_, and drawText draws
  // nothing without world_.
  focused_ = world.focusedButton();
  world_ = &world;
  for (auto& c : canvases) drawUi(*c.root);
}

// A gold frame with a dark edge around the focused button, drawn right after it, so what lies in
// front of the button (the fade overlay) covers the ring too.
void SdlRenderer::drawRing(Object& o) {
  CanvasRect r = canvasRect(o);
  constexpr int kGap = 6, kWidth = 6, kEdge = 2;
  int x0 = static_cast<int>(std::lround(r.x - std::fabs(r.w) / 2)) - kGap;
  int y0 = static_cast<int>(std::lround(r.y - std::fabs(r.h) / 2)) - kGap;
  int w = static_cast<int>(std::lround(std::fabs(r.w))) + 2 * kGap;
  int h = static_cast<int>(std::lround(std::fabs(r.h))) + 2 * kGap;
  auto frame = [&](int inset, int width, Color col) {
    // A negative inset grows the frame outward. The sides overlap at the corners, which is
    // harmless because both ring colours have full alpha.
    SDL_Rect sides[4] = {{x0 + inset, y0 + inset, w - 2 * inset, width},
                         {x0 + inset, y0 + h - inset - width, w - 2 * inset, width},
                         {x0 + inset, y0 + inset, width, h - 2 * inset},
                         {x0 + w - inset - width, y0 + inset, width, h - 2 * inset}};
    for (const SDL_Rect& side : sides) {
      Command c;
      c.kind = Command::fill;
      c.dst = side;
      setColour(c, col, true);
      push(c);
    }
  };
  // Dark goes first so that gold covers its middle: dark runs from 8 pixels outside the button's
  // edge to 2 inside, gold from 6 outside to the edge.
  frame(-kEdge, kWidth + 2 * kEdge, {0.25f, 0.12f, 0.02f, 1});
  frame(0, kWidth, {1.0f, 0.86f, 0.2f, 1});
}

// Depth first: an object's own components, then its children on top. An inactive object hides its
// whole subtree.
void SdlRenderer::drawUi(Object& o) {
  if (!o.activeSelf()) return;
  for (auto& c : o.components()) {
    if (auto* img = dynamic_cast<Image*>(c.get()))
      drawImage(o, *img);
    else if (auto* txt = dynamic_cast<Text*>(c.get()))
      drawText(o, *txt);
  }
  for (auto& ch : o.children()) drawUi(*ch);
  // The null test matters: an object without a Button would otherwise match a null focused_ and
  // get a ring.
  if (focused_ && o.get<Button>() == focused_) drawRing(o);
}

void SdlRenderer::drawImage(Object& o, Image& img) {
  Color col = img.color;
  if (col.a <= 0) return;
  float fill = std::clamp(img.fill, 0.0f, 1.0f);
  if (fill <= 0) return;
  CanvasRect r = canvasRect(o);
  float rw = std::fabs(r.w), rh = std::fabs(r.h);
  if (auto* b = o.get<Button>(); b && b->pressed()) {
    // Pressed look: a little smaller and darker.
    rw *= 0.94f;
    rh *= 0.94f;
    col.r *= 0.75f;
    col.g *= 0.75f;
    col.b *= 0.75f;
  }
  // Edges are rounded, not the width, so images sharing an edge meet without a gap: edges 0, 10.5
  // and 21 give widths 11 and 10.
  int x0 = static_cast<int>(std::lround(r.x - rw / 2)),
      x1 = static_cast<int>(std::lround(r.x + rw / 2));
  int y0 = static_cast<int>(std::lround(r.y - rh / 2)),
      y1 = static_cast<int>(std::lround(r.y + rh / 2));
  int w = x1 - x0, h = y1 - y0;
  int fw = static_cast<int>(std::lround(w * fill));
  if (w <= 0 || h <= 0 || fw <= 0) return;
  // The margin w + h is at least the diagonal, so an image whose turned corner could still reach
  // the canvas is not skipped.
  if (x0 > kCanvasW + w + h || y0 > kCanvasH + w + h || x1 < -w - h || y1 < -w - h) return;
  if (img.picture.empty()) {
    Command c;
    c.kind = Command::fill;
    c.dst = {x0, y0, fw, h};
    setColour(c, col, true);
    push(c);
    return;
  }
  Picture* pic = picture(img.picture);
  if (!pic) return;
  int tw = 0, th = 0;
  SDL_Texture* t = texture(*pic, w, h, tw, th);
  if (!t) return;
  // The source is cut by the same share as the target, so a partial fill crops the picture from
  // the right instead of squeezing it; at least one texel column stays.
  SDL_Rect src{0, 0, fw == w ? tw : std::max(1, static_cast<int>(std::lround(tw * fill))), th};
  SDL_Rect dst{x0, y0, fw, h};
  float angle = std::fmod(-o.worldRotation(), 360.0f);
  int flip = (r.w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (r.h < 0 ? SDL_FLIP_VERTICAL : 0);
  // The pivot is relative to dst but taken from the whole image: at width 200 and fill 0.25, dst
  // is 50 wide and still turns about x = 100.
  SDL_Point centre{static_cast<int>(std::lround(r.x)) - x0,
                   static_cast<int>(std::lround(r.y)) - y0};
  copy(t, col, pic->opaque, &src, dst, angle, centre, flip);
}

void SdlRenderer::drawText(Object& o, Text& txt) {
  if (txt.text.empty() || txt.color.a <= 0 || !world_) return;
  TextFit fit = layoutText(*world_, o, txt);
  // Keyed by the fitted lines and size; colour stays out because it is applied when copying, so
  // recolouring reuses the texture.
  TextKey key{fit.lines, fit.size, txt.bold, txt.outline, 0, static_cast<int>(txt.align)};
  TextEntry* e = textTexture(key);
  if (!e) return;
  CanvasRect r = canvasRect(o);
  float s = std::fabs(o.worldScale().x);
  float sy = std::fabs(o.worldScale().y);
  if (s <= 0 || sy <= 0) return;
  float w = e->w * s, h = e->h * sy, pad = e->pad * s, rw = std::fabs(r.w);
  // The padding is pushed outside the box so that the glyphs, not the margin, line up: left edge
  // 100 with pad 4 starts the texture at 96.
  float x = txt.align == Align::left    ? r.x - rw / 2 - pad
            : txt.align == Align::right ? r.x + rw / 2 - w + pad
                                        : r.x - w / 2;
  SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(r.y - h / 2)),
               static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
  if (dst.w <= 0 || dst.h <= 0) return;
  copy(e->texture, txt.color, false, nullptr, dst, 0, {}, 0);
}

}  // namespace engine::sdl
