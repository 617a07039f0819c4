// Pictures: found and decoded once (all of a new scene's before its first frame), kept as
// textures at their natural size and at each size they are drawn at, dropped when nobody has
// drawn them for a while.

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/sdl/frame_renderer.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace engine::sdl {

void SdlRenderer::freePicture(Picture& pic) {
  if (pic.source) SDL_FreeSurface(pic.source);
  pic.source = nullptr;
  if (pic.natural.texture) SDL_DestroyTexture(pic.natural.texture);
  pic.natural.texture = nullptr;
  if (pic.mask) SDL_DestroyTexture(pic.mask);
  pic.mask = nullptr;
  for (auto& [size, v] : pic.variants)
    if (v.texture) SDL_DestroyTexture(v.texture);
  pic.variants.clear();
}

SdlRenderer::Picture* SdlRenderer::picture(const std::string& path) {
  if (path.empty()) return nullptr;
  Picture& pic = pictures_[path];
  if (!pic.known) {
    pic.known = true;
    auto file = resources_.find(path, {".png"});
    if (!file) {
      pic.missing = true;
      resources_.reportMissing(path, "picture");
      return nullptr;
    }
    pic.file = *file;
    if (!source(pic)) {
      pic.missing = true;
      return nullptr;
    }
    pic.w = pic.source->w;
    pic.h = pic.source->h;
    pic.opaque = isOpaque(pic.source);
  }
  return pic.missing ? nullptr : &pic;
}

SDL_Surface* SdlRenderer::source(Picture& pic) {
  pic.sourceUsed = frame_;
  if (pic.source) return pic.source;
  SDL_Surface* raw = IMG_Load(pic.file.c_str());
  if (!raw) {
    log::warn(fmt::format("render: cannot read picture {}: {}", pic.file.string(), IMG_GetError()));
    return nullptr;
  }
  pic.source = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (pic.source) ++stats_.picturesLoaded;
  return pic.source;
}

SDL_Texture* SdlRenderer::makeTexture(SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(target_, s);
  if (!t) return nullptr;
  textureSerial_[t] = ++nextSerial_;  // a new texture at a reused address is told apart
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

SDL_Texture* SdlRenderer::naturalTexture(Picture& pic) {
  pic.natural.used = frame_;
  if (!pic.natural.texture)
    if (SDL_Surface* s = source(pic)) pic.natural.texture = makeTexture(s);
  return pic.natural.texture;
}

SDL_Texture* SdlRenderer::maskTexture(Picture& pic) {
  if (pic.mask) return pic.mask;
  SDL_Surface* src = source(pic);
  if (!src) return nullptr;
  SDL_Surface* white = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!white) return nullptr;
  SDL_LockSurface(white);
  for (int y = 0; y < white->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(white->pixels) + y * white->pitch);
    for (int x = 0; x < white->w; ++x) row[x] |= 0x00ffffff;
  }
  SDL_UnlockSurface(white);
  pic.mask = makeTexture(white);
  SDL_FreeSurface(white);
  return pic.mask;
}

SDL_Texture* SdlRenderer::texture(Picture& pic, int w, int h, int& tw, int& th) {
  if ((w == pic.w && h == pic.h) || static_cast<long>(w) * h > kMaxVariantPixels) {
    tw = pic.w;
    th = pic.h;
    return naturalTexture(pic);
  }
  Variant& v = pic.variants[{w, h}];
  // In a window a size that changes every frame (a popup growing in) is not worth a copy
  // per frame: a copy is made once the size holds for two frames in a row. Offscreen
  // canvases always make one, so a screenshot does not depend on what was drawn before.
  bool worthACopy = surface_ || v.used + 1 == frame_ || !pic.drawnBefore;
  v.used = frame_;
  pic.drawnBefore = true;
  if (!v.texture && worthACopy) {
    if (SDL_Surface* src = source(pic)) {
      if (SDL_Surface* scaled = resample(src, w, h)) {
        v.texture = makeTexture(scaled);
        SDL_FreeSurface(scaled);
        ++stats_.scaledCopies;
      }
    }
  }
  if (!v.texture) {
    tw = pic.w;
    th = pic.h;
    return naturalTexture(pic);
  }
  tw = w;
  th = h;
  return v.texture;
}

void SdlRenderer::evictPictures() {
  for (auto& [path, pic] : pictures_) {
    for (auto it = pic.variants.begin(); it != pic.variants.end();) {
      if (frame_ - it->second.used > kKeepVariantFrames) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = pic.variants.erase(it);
      } else {
        ++it;
      }
    }
    if (pic.natural.texture && frame_ - pic.natural.used > kKeepTextureFrames) {
      SDL_DestroyTexture(pic.natural.texture);
      pic.natural.texture = nullptr;
    }
    if (pic.source && frame_ - pic.sourceUsed > kKeepSourceFrames) {
      SDL_FreeSurface(pic.source);
      pic.source = nullptr;
    }
  }
}

void SdlRenderer::warmScene(World& world) {
  if (warmedScene_ == world.sceneCount()) return;
  warmedScene_ = world.sceneCount();
  toWarm_.clear();
  for (auto& root : world.roots()) listPictures(*root, toWarm_);
  std::reverse(toWarm_.begin(), toWarm_.end());
  if (surface_) warmSome(0);
}

void SdlRenderer::listPictures(Object& o, std::vector<std::string>& out) {
  for (auto& c : o.components()) {
    if (auto* s = dynamic_cast<Sprite*>(c.get()))
      out.push_back(s->picture);
    else if (auto* img = dynamic_cast<Image*>(c.get()))
      out.push_back(img->picture);
    else if (auto* l = dynamic_cast<Line*>(c.get()))
      out.push_back(l->picture);
  }
  for (auto& child : o.children()) listPictures(*child, out);
}

void SdlRenderer::warmSome(Uint64 frameStart) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!toWarm_.empty()) {
    if (!surface_ && static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency >=
                         kWarmBudgetSeconds)
      return;
    std::string path = std::move(toWarm_.back());
    toWarm_.pop_back();
    Picture* pic = picture(path);
    if (!pic || !naturalTexture(*pic) || surface_ || pic->drawnBefore || !pic->source) continue;
    // Uploaded ahead of its first draw in a window: the decoded copy is read again only if the
    // picture is drawn at another size, so the memory stays what the scene shows.
    SDL_FreeSurface(pic->source);
    pic->source = nullptr;
  }
}

bool SdlRenderer::isOpaque(SDL_Surface* s) {
  SDL_LockSurface(s);
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                static_cast<size_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xff) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(s);
  return opaque;
}

}  // namespace engine::sdl
