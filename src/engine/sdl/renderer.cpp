// Makes and drives the SDL drawing of a World (frame_renderer.hpp), and resamples pictures.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/camera.hpp"
#include "engine/graphics.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/sdl/frame_renderer.hpp"
#include "engine/sdl/sdl_renderer.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace engine::sdl {

namespace {

// Live LibraryGuards, one in each SdlRenderer. A plain int, so renderers must not be made or
// destroyed on several threads at once.
int gLibraryUsers = 0;

/// Per output index, the source indices and weights that make it (weights sum to one).
struct Taps {
  // Output i owns count[i] entries from start[i] on; index and weight run in parallel.
  std::vector<int> start, count, index;
  std::vector<float> weight;
};

Taps buildTaps(int srcN, int dstN) {
  Taps t;
  double scale = static_cast<double>(srcN) / dstN;
  for (int i = 0; i < dstN; ++i) {
    t.start.push_back(static_cast<int>(t.index.size()));
    if (scale > 1.0) {
      // Shrinking averages the source pixels under each output pixel by their overlap. From 3 to 2
      // pixels, scale is 1.5: output 0 covers 0 to 1.5 and takes pixel 0 at 2/3 and pixel 1 at
      // 1/3.
      double a = i * scale, b = (i + 1) * scale;
      int j0 = static_cast<int>(std::floor(a));
      int j1 = std::min(srcN, static_cast<int>(std::ceil(b)));
      for (int j = j0; j < j1; ++j) {
        double overlap = std::min(b, j + 1.0) - std::max(a, static_cast<double>(j));
        if (overlap <= 0) continue;
        t.index.push_back(j);
        t.weight.push_back(static_cast<float>(overlap / scale));
      }
    } else {
      // Enlarging blends the two nearest pixel centres. From 2 to 4 pixels, output 1 lies at 0.25
      // and takes 0.75 of pixel 0 and 0.25 of pixel 1; output 0 lies at -0.25, where clamping puts
      // both weights on pixel 0.
      double c = (i + 0.5) * scale - 0.5;
      int j0 = static_cast<int>(std::floor(c));
      auto f = static_cast<float>(c - j0);
      t.index.push_back(std::clamp(j0, 0, srcN - 1));
      t.weight.push_back(1.0f - f);
      t.index.push_back(std::clamp(j0 + 1, 0, srcN - 1));
      t.weight.push_back(f);
    }
    t.count.push_back(static_cast<int>(t.index.size()) - t.start.back());
  }
  return t;
}

}  // namespace

LibraryGuard::LibraryGuard() {
  // Only the first guard starts the libraries. A failure is logged and not passed on, so a
  // renderer still comes into being.
  if (gLibraryUsers++ > 0) return;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    log::warn(fmt::format("render: PNG support unavailable: {}", IMG_GetError()));
  if (TTF_Init() != 0) log::warn(fmt::format("render: fonts unavailable: {}", TTF_GetError()));
}

LibraryGuard::~LibraryGuard() {
  if (--gLibraryUsers > 0) return;
  TTF_Quit();
  IMG_Quit();
}

// Returns a new surface that the caller must free, or null. Pixels are read as 32-bit ARGB words,
// so `source` has to be ARGB8888 already.
SDL_Surface* resample(SDL_Surface* source, int w, int h) {
  if (!source || w <= 0 || h <= 0) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  const int sw = source->w, sh = source->h;
  Taps tx = buildTaps(sw, w), ty = buildTaps(sh, h);
  // Horizontal pass into premultiplied floats (w × sh), then vertical into the output.
  std::vector<float> mid(static_cast<size_t>(w) * sh * 4);
  SDL_LockSurface(source);
  for (int y = 0; y < sh; ++y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                static_cast<size_t>(y) * source->pitch);
    float* dst = &mid[static_cast<size_t>(y) * w * 4];
    for (int x = 0; x < w; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int k = tx.start[x], e = k + tx.count[x]; k < e; ++k) {
        Uint32 p = row[tx.index[k]];
        // Colours are weighted by alpha so that invisible pixels do not tint the edges: opaque red
        // averaged with fully transparent white gives red at half alpha, not pink.
        float pa = static_cast<float>(p >> 24) * tx.weight[k];
        r += static_cast<float>((p >> 16) & 0xff) * pa;
        g += static_cast<float>((p >> 8) & 0xff) * pa;
        b += static_cast<float>(p & 0xff) * pa;
        a += pa;
      }
      dst[x * 4 + 0] = r;
      dst[x * 4 + 1] = g;
      dst[x * 4 + 2] = b;
      dst[x * 4 + 3] = a;
    }
  }
  SDL_UnlockSurface(source);
  SDL_LockSurface(out);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                          static_cast<size_t>(y) * out->pitch);
    for (int x = 0; x < w; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int k = ty.start[y], e = k + ty.count[y]; k < e; ++k) {
        const float* m = &mid[(static_cast<size_t>(ty.index[k]) * w + x) * 4];
        float wt = ty.weight[k];
        r += m[0] * wt;
        g += m[1] * wt;
        b += m[2] * wt;
        a += m[3] * wt;
      }
      Uint32 A = static_cast<Uint32>(std::clamp(std::lround(a), 0L, 255L));
      Uint32 R = 0, G = 0, B = 0;
      // Dividing by the summed alpha undoes that weighting. With no alpha at all the colour stays
      // 0, which avoids a division by zero.
      if (a > 0) {
        R = static_cast<Uint32>(std::clamp(std::lround(r / a), 0L, 255L));
        G = static_cast<Uint32>(std::clamp(std::lround(g / a), 0L, 255L));
        B = static_cast<Uint32>(std::clamp(std::lround(b / a), 0L, 255L));
      }
      row[x] = (A << 24) | (R << 16) | (G << 8) | B;
    }
  }
  SDL_UnlockSurface(out);
  return out;
}

SdlRenderer::SdlRenderer(SDL_Renderer* target, Resources& resources, SDL_Surface* ownedSurface)
    : target_(target), resources_(resources), surface_(ownedSurface) {
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  // Textures go before their renderer, and fonts before libraries_, whose destructor runs after
  // this body and may shut SDL_ttf down. A window's target is not destroyed here, so it must
  // outlive this object.
  for (auto& [path, pic] : pictures_) freePicture(pic);
  for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (surface_) {
    // The software renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(target_);
    SDL_FreeSurface(surface_);
  }
}

void SdlRenderer::draw(World& world) {
  Uint64 start = SDL_GetPerformanceCounter();
  build(world);
  execute();
  warmSome(start);
  // Eviction must wait until the list is drawn, because the commands hold bare texture pointers
  // that it may destroy.
  evictPictures();
  evictTexts();
}

bool SdlRenderer::drawIfChanged(World& world) {
  Uint64 start = SDL_GetPerformanceCounter();
  // The frame is listed even if it is then skipped. That renews the stamps of the pictures it
  // uses, so a still scene keeps its textures.
  build(world);
  uint64_t sig = signature();
  // drawn_ forces the first frame out, when lastSignature_ does not yet describe anything.
  bool changed = !drawn_ || sig != lastSignature_;
  if (changed) execute();
  warmSome(start);
  evictPictures();
  evictTexts();
  return changed;
}

bool SdlRenderer::screenshot(World& world, const std::filesystem::path& file) {
  draw(world);
  // Offscreen, the canvas itself is saved and must not be freed below; a window's pixels are first
  // read back into a temporary surface.
  SDL_Surface* shot = surface_;
  if (!shot) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(target_, &w, &h);
    shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot && SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                     shot->pitch) != 0) {
      SDL_FreeSurface(shot);
      shot = nullptr;
    }
  }
  bool ok = shot && IMG_SavePNG(shot, file.c_str()) == 0;
  if (!ok) log::warn(fmt::format("render: cannot write {}: {}", file.string(), SDL_GetError()));
  if (shot && shot != surface_) SDL_FreeSurface(shot);
  return ok;
}

Rgba SdlRenderer::pixel(int x, int y) const {
  // Works on the offscreen canvas only; for a window, or outside the canvas, the result is a
  // default Rgba.
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
  Uint32 p = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                              static_cast<size_t>(y) * surface_->pitch + x * 4);
  Rgba c;
  SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

RenderStats SdlRenderer::stats() const {
  RenderStats s = stats_;
  s.cachedTexts = static_cast<int>(texts_.size());
  return s;
}

// The null surface marks a window: pictures are then warmed within a time budget, and the target
// stays the caller's.
std::unique_ptr<Renderer> makeRenderer(SDL_Renderer* target, Resources& resources) {
  return std::make_unique<SdlRenderer>(target, resources, nullptr);
}

}  // namespace engine::sdl

namespace engine {

std::unique_ptr<Renderer> Renderer::offscreen(Resources& resources) {
  // Names no subsystem, so drawing offscreen does not need a display.
  SDL_Init(0);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, sdl::kCanvasW, sdl::kCanvasH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    log::warn(fmt::format("render: no offscreen canvas: {}", SDL_GetError()));
    return nullptr;
  }
  SDL_Renderer* soft = SDL_CreateSoftwareRenderer(surface);
  if (!soft) {
    log::warn(fmt::format("render: no software renderer: {}", SDL_GetError()));
    // No SdlRenderer has taken the surface over yet, so it is freed here; on success the new
    // object owns both it and the software renderer.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<sdl::SdlRenderer>(soft, resources, surface);
}

}  // namespace engine
