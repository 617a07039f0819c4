// The frame's draw list: a frame is first listed, then drawn, so a window can tell an unchanged
// frame by its signature and skip drawing it again.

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

void SdlRenderer::setColour(Command& c, Color col, bool opaque) {
  c.r = channel(col.r);
  c.g = channel(col.g);
  c.b = channel(col.b);
  c.a = channel(col.a);
  c.blend = !(opaque && c.a == 255);
}

// The serial stands for the texture in signature(), since an address alone could be reused for
// other content. A texture without a record gets 0, which makeTexture never hands out.
void SdlRenderer::push(Command& c) {
  if (c.texture) {
    auto it = textureSerial_.find(c.texture);
    c.serial = it == textureSerial_.end() ? 0 : it->second;
  }
  cmds_.push_back(c);
}

void SdlRenderer::copy(SDL_Texture* t, Color col, bool opaque, const SDL_Rect* src, SDL_Rect dst,
                       float angle, SDL_Point centre, int flip) {
  Command c;
  c.kind = Command::copy;
  c.texture = t;
  c.hasSrc = src != nullptr;
  if (src) c.src = *src;
  c.dst = dst;
  c.angle = angle;
  c.centre = centre;
  c.flip = flip;
  setColour(c, col, opaque);
  push(c);
}

void SdlRenderer::build(World& world) {
  // Advanced before anything is looked up, because the caches stamp their entries with this number
  // and eviction measures age against it.
  ++frame_;
  warmScene(world);
  cmds_.clear();
  verts_.clear();
  indices_.clear();
  // List order is paint order, so the canvases come after the world to lie on top of it.
  drawWorld(world);
  drawCanvases(world);
}

void SdlRenderer::execute() {
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
  if (!coveredByFirst()) {
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    SDL_RenderClear(target_);
  }
  for (const Command& c : cmds_) {
    if (c.kind == Command::fill) {
      SDL_SetRenderDrawBlendMode(target_, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(target_, &c.dst);
      SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
      continue;
    }
    if (c.texture) {
      // Tint, alpha and blend mode are state of the texture, not of one copy, so they are set
      // again for each command; the same texture may be listed with different colours.
      SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(c.texture, c.a);
      SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
    if (c.kind == Command::geometry) {
      // The vertex pointer is already moved to the command's first vertex, so its indices count
      // from there and not from the start of verts_.
      SDL_RenderGeometry(target_, c.texture, verts_.data() + c.firstVertex,
                         static_cast<int>(c.vertexCount), indices_.data() + c.firstIndex,
                         static_cast<int>(c.indexCount));
    } else if (c.angle == 0 && c.flip == 0) {
      SDL_RenderCopy(target_, c.texture, c.hasSrc ? &c.src : nullptr, &c.dst);
    } else {
      SDL_RenderCopyEx(target_, c.texture, c.hasSrc ? &c.src : nullptr, &c.dst, c.angle, &c.centre,
                       static_cast<SDL_RendererFlip>(c.flip));
    }
  }
  SDL_RenderFlush(target_);  // the canvas surface may be read right after
  // Stored only when a frame is really drawn, so drawIfChanged compares with what the target shows
  // and not with a frame it skipped.
  lastSignature_ = signature();
  drawn_ = true;
}

bool SdlRenderer::coveredByFirst() const {
  if (cmds_.empty()) return false;
  const Command& c = cmds_.front();
  // A rotated, flipped or blended command may leave pixels showing through, and geometry is not
  // examined, so these all fall back to clearing.
  if (c.blend || c.kind == Command::geometry || c.angle != 0 || c.flip != 0) return false;
  if (c.kind == Command::copy && !c.texture) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(target_, &w, &h);  // a window may show bars around the canvas
  // A target of another size has to be cleared even under a full-canvas background. The rectangle
  // may overhang: x = -10 with a width of kCanvasW + 10 still covers.
  return w == kCanvasW && h == kCanvasH && c.dst.x <= 0 && c.dst.y <= 0 &&
         c.dst.x + c.dst.w >= kCanvasW && c.dst.y + c.dst.h >= kCanvasH;
}

uint64_t SdlRenderer::signature() const {
  uint64_t h = 1469598103934665603ull;
  // Feeds a value in byte by byte, lowest first. Multiplying after each xor makes the order count,
  // so swapping two overlapping commands changes the hash.
  auto mix = [&h](uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (i * 8)) & 0xff;
      h *= 1099511628211ull;
    }
  };
  auto bits = [](float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return static_cast<uint64_t>(u);
  };
  mix(cmds_.size());
  for (const Command& c : cmds_) {
    mix(c.kind);
    mix(c.serial);
    // The lower half goes through uint32_t so that a negative y cannot spread its sign bits over
    // x: y = -1 fills just the low 32 bits.
    mix(c.hasSrc ? (static_cast<uint64_t>(c.src.x) << 32 | static_cast<uint32_t>(c.src.y)) : 1);
    mix(static_cast<uint64_t>(c.src.w) << 32 | static_cast<uint32_t>(c.src.h));
    mix(static_cast<uint64_t>(c.dst.x) << 32 | static_cast<uint32_t>(c.dst.y));
    mix(static_cast<uint64_t>(c.dst.w) << 32 | static_cast<uint32_t>(c.dst.h));
    mix(static_cast<uint64_t>(c.r) << 24 | c.g << 16 | c.b << 8 | c.a);
    mix(bits(c.angle) << 32 | static_cast<uint64_t>(c.flip) << 8 | c.blend);
    mix(static_cast<uint64_t>(c.centre.x) << 32 | static_cast<uint32_t>(c.centre.y));
    // Vertices are hashed by content, since verts_ is refilled for every frame and a moved line
    // would otherwise look unchanged.
    for (size_t i = 0; i < c.vertexCount; ++i) {
      const SDL_Vertex& v = verts_[c.firstVertex + i];
      mix(bits(v.position.x) << 32 | bits(v.position.y));
      mix(bits(v.tex_coord.x) << 32 | bits(v.tex_coord.y));
      mix(static_cast<uint64_t>(v.color.r) << 24 | v.color.g << 16 | v.color.b << 8 | v.color.a);
    }
  }
  return h;
}

}  // namespace engine::sdl
