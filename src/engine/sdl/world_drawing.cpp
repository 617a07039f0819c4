// World sprites and lines, through the main camera, by sorting order then creation order.

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/sdl/frame_renderer.hpp"
#include "engine/world.hpp"

namespace engine::sdl {

// Walks the tree depth first. An inactive object returns before its children are visited, so it
// hides everything below it. Each item carries either a sprite or a line, the other pointer being
// null, and drawWorld tells them apart by that.
void SdlRenderer::collect(Object& o, std::vector<WorldItem>& items) {
  if (!o.activeSelf()) return;
  for (auto& c : o.components()) {
    if (auto* s = dynamic_cast<Sprite*>(c.get()))
      items.push_back({s->order, s->creationOrder(), s, nullptr});
    else if (auto* l = dynamic_cast<Line*>(c.get()))
      items.push_back({l->order, l->creationOrder(), nullptr, l});
  }
  for (auto& ch : o.children()) collect(*ch, items);
}

void SdlRenderer::drawWorld(World& world) {
  std::vector<WorldItem> items;
  for (auto& root : world.roots())
    if (!root->get<Canvas>()) collect(*root, items);
  // Creation order settles equal sorting orders, so the order in which the tree was walked does
  // not decide what lies on top.
  std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
    return a.order != b.order ? a.order < b.order : a.creation < b.creation;
  });
  const Camera& cam = world.camera();
  for (auto& it : items) {
    if (it.sprite)
      drawSprite(*it.sprite, cam, world.highContrast);
    else
      drawLine(*it.line, cam);
  }
}

void SdlRenderer::drawSprite(Sprite& s, const Camera& cam, bool rims) {
  if (s.color.a <= 0) return;
  Picture* pic = picture(s.picture);
  if (!pic) return;
  Object& o = s.object();
  Vec2 sc = o.worldScale();
  // Turns picture pixels into canvas pixels at the camera's zoom: with k = 2, a picture 100 wide
  // at scale 0.5 is drawn 100 wide. The size takes the scale without its sign; a negative scale
  // becomes a flip below.
  float k = cam.pixelsPerUnit() / kPixelsPerUnit;
  int w = static_cast<int>(std::lround(pic->w * std::fabs(sc.x) * k));
  int h = static_cast<int>(std::lround(pic->h * std::fabs(sc.y) * k));
  if (w <= 0 || h <= 0) return;
  Vec2 at = cam.worldToScreen(o.worldPosition());
  // A negative scale mirrors the picture, so together with flipX the two cancel out.
  bool fx = s.flipX != (sc.x < 0), fy = sc.y < 0;
  // The pivot is mirrored with the picture, so the same spot of it stays on the object's position:
  // pivot 0.25 on a flipped sprite 100 wide becomes 0.75, and dst starts 75 to the left of that
  // position.
  float px = fx ? 1 - s.pivot.x : s.pivot.x;
  float py = fy ? 1 - s.pivot.y : s.pivot.y;
  SDL_Rect dst{static_cast<int>(std::lround(at.x - px * w)),
               static_cast<int>(std::lround(at.y - py * h)), w, h};
  // Skip what lies wholly off the canvas, allowing for any rotation.
  int reach = w + h;
  if (dst.x > kCanvasW + reach || dst.y > kCanvasH + reach || dst.x + w < -reach ||
      dst.y + h < -reach)
    return;
  int tw = 0, th = 0;
  SDL_Texture* t = texture(*pic, w, h, tw, th);
  if (!t) return;
  // SDL turns clockwise for positive angles, hence the changed sign.
  float angle = std::fmod(-o.worldRotation(), 360.0f);
  int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
  // Measured from dst's own corner, so the rim's shifted copies below turn about equally shifted
  // centres and keep the same shape.
  SDL_Point centre{static_cast<int>(std::lround(px * w)), static_cast<int>(std::lround(py * h))};
  if (rims && s.rim) {
    // The shape stamped in a light colour around its place, then the picture on top.
    if (SDL_Texture* mask = maskTexture(*pic)) {
      constexpr int kRim = 3;
      // Takes the sprite's alpha, so the rim fades along with it.
      const Color light{1.0f, 0.96f, 0.55f, s.color.a};
      // The diagonal steps are 2 and not 3 because (2, 2) is about 2.8 long, which keeps the rim
      // nearly even all round.
      for (auto [dx, dy] : {std::pair{-kRim, 0},
                            {kRim, 0},
                            {0, -kRim},
                            {0, kRim},
                            {-2, -2},
                            {2, -2},
                            {-2, 2},
                            {2, 2}}) {
        SDL_Rect at{dst.x + dx, dst.y + dy, dst.w, dst.h};
        copy(mask, light, false, nullptr, at, angle, centre, flip);
      }
    }
  }
  copy(t, s.color, pic->opaque, nullptr, dst, angle, centre, flip);
}

void SdlRenderer::drawLine(Line& l, const Camera& cam) {
  if (l.color.a <= 0) return;
  Vec2 a = cam.worldToScreen(l.points[0]), b = cam.worldToScreen(l.points[1]);
  Vec2 d = b - a;
  float len = d.length();
  float width = l.width * cam.pixelsPerUnit();
  // Also keeps the division by len below away from zero.
  if (len < 0.01f || width <= 0) return;
  Vec2 along = d * (1 / len);
  // Half the width, at right angles to the line: each end is widened by n to both sides.
  Vec2 n{-along.y * width / 2, along.x * width / 2};
  SDL_Color col{channel(l.color.r), channel(l.color.g), channel(l.color.b), channel(l.color.a)};

  SDL_Texture* t = nullptr;
  float tile = len;
  if (Picture* pic = l.picture.empty() ? nullptr : picture(l.picture)) {
    t = naturalTexture(*pic);
    // The picture repeats along the line, keeping its aspect across the line's width.
    tile = pic->h * (width / static_cast<float>(pic->w));
    tile = std::max(tile, len / 512);
  }
  Command c;
  c.kind = Command::geometry;
  c.texture = t;
  c.firstVertex = verts_.size();
  c.firstIndex = indices_.size();
  std::vector<SDL_Vertex>& v = verts_;
  int segments = t ? static_cast<int>(std::ceil(len / tile)) : 1;
  for (int i = 0; i < segments; ++i) {
    float s0 = i * tile, s1 = std::min(len, (i + 1) * tile);
    float v1 = t ? std::min(1.0f, (s1 - s0) / tile) : 1;  // SDL refuses a v past 1
    Vec2 p0 = a + along * s0, p1 = a + along * s1;
    // Indices count from the command's own first vertex, not from the start of verts_, which may
    // already hold the vertices of earlier commands.
    int base = static_cast<int>(v.size() - c.firstVertex);
    v.push_back({{p0.x - n.x, p0.y - n.y}, col, {0, 0}});
    v.push_back({{p0.x + n.x, p0.y + n.y}, col, {1, 0}});
    v.push_back({{p1.x + n.x, p1.y + n.y}, col, {1, v1}});
    v.push_back({{p1.x - n.x, p1.y - n.y}, col, {0, v1}});
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  }
  c.vertexCount = verts_.size() - c.firstVertex;
  c.indexCount = indices_.size() - c.firstIndex;
  push(c);
}

}  // namespace engine::sdl
