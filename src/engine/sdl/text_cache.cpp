// Texts: fonts opened once, each text rasterised once in white (with an outline if asked) and
// tinted when drawn.

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/sdl/frame_renderer.hpp"
#include "engine/world.hpp"

namespace engine {

// Opens each font once as a trial and reports the first that fails. The guard is declared first so
// that SDL_ttf outlives every font opened here.
std::optional<std::string> fontProblem(const Resources& resources) {
  sdl::LibraryGuard libraries;
  for (const char* name : {sdl::kFontRegular, sdl::kFontBold}) {
    auto file = resources.find(name, {".ttf"});
    if (!file) return fmt::format("the font {}.ttf is missing from the game's content", name);
    TTF_Font* font = TTF_OpenFont(file->c_str(), 24);
    if (!font) return fmt::format("the font {} cannot be used: {}", file->string(), TTF_GetError());
    TTF_CloseFont(font);
  }
  return std::nullopt;
}

}  // namespace engine

namespace engine::sdl {

// Each pair of size and weight is its own open font. A failure is stored as null so the file is
// not tried again, and the warning is given once for all sizes together.
TTF_Font* SdlRenderer::font(int size, bool bold) {
  auto key = std::make_pair(size, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const char* name = bold ? kFontBold : kFontRegular;
  auto file = resources_.find(name, {".ttf"});
  TTF_Font* f = file ? TTF_OpenFont(file->c_str(), size) : nullptr;
  if (!f && !fontsReported_) {
    fontsReported_ = true;
    log::warn(fmt::format("render: cannot open font '{}': {}; texts are not drawn", name,
                          file ? TTF_GetError() : "missing"));
  }
  fonts_[key] = f;
  return f;
}

// The result is cached under the translated text, final size, weight and box, so a change of
// language or text scale simply leads to another entry.
TextFit SdlRenderer::layoutText(World& world, const Object& o, const Text& txt) {
  const std::string& shown = world.language().translate(txt.text);
  // A font size of 40 at a text scale of 1.5 gives 60; the clamp keeps extreme scales within 1 to
  // 400.
  int size = std::clamp(static_cast<int>(std::lround(txt.fontSize * world.textScale)), 1, 400);
  int boxW = static_cast<int>(std::lround(std::fabs(o.size.x)));
  int boxH = static_cast<int>(std::lround(std::fabs(o.size.y)));
  FitKey key{shown, size, txt.bold, boxW, boxH};
  if (auto it = fits_.find(key); it != fits_.end()) return it->second;
  // Without a font the text is returned unfitted, and this answer is not cached.
  if (!font(size, txt.bold)) return TextFit{size, shown, 1, true};
  bool bold = txt.bold;
  // Measuring at a trial size goes through font(), so each size tried stays open in fonts_.
  TextMeasure measure{[this, bold](std::string_view line, int s) {
                        int w = 0;
                        TTF_Font* f = font(s, bold);
                        std::string text(line);
                        if (!f || TTF_SizeUTF8(f, text.c_str(), &w, nullptr) != 0) return 0;
                        return w;
                      },
                      [this, bold](int s) {
                        TTF_Font* f = font(s, bold);
                        return f ? TTF_FontLineSkip(f) : s;
                      }};
  // Texts with running figures (a score, a countdown) would fill the cache: it starts afresh.
  if (fits_.size() >= kMaxTexts) fits_.clear();
  // The lower bound comes from the font size before the text scale, so an enlarged text has more
  // room to shrink than a plain one.
  int smallest = static_cast<int>(std::ceil(std::clamp(txt.fontSize, 1, 400) * kSmallestShrink));
  return fits_[key] = fitText(shown, size, smallest, boxW, boxH, measure);
}

// The entry belongs to texts_ and is valid until evictTexts() drops it. Asking for it marks it as
// used in this frame, which is what keeps it cached.
SdlRenderer::TextEntry* SdlRenderer::textTexture(const TextKey& key) {
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.used = frame_;
    return &it->second;
  }
  const auto& [text, size, bold, outline, wrap, align] = key;
  TTF_Font* f = font(size, bold);
  if (!f) return nullptr;
  // Alignment is a setting of the font, which texts of the same size and weight share, so it is
  // set before each rendering.
  TTF_SetFontWrappedAlign(f, align == static_cast<int>(Align::left)    ? TTF_WRAPPED_ALIGN_LEFT
                             : align == static_cast<int>(Align::right) ? TTF_WRAPPED_ALIGN_RIGHT
                                                                       : TTF_WRAPPED_ALIGN_CENTER);
  // A wrap width of 0 makes SDL_ttf break only at newlines; negative widths are treated the same.
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(
      f, text.c_str(), SDL_Color{255, 255, 255, 255}, std::max(0, wrap));
  if (!glyphs) return nullptr;
  ++stats_.textsRasterised;
  int pad = 0;
  SDL_Surface* final = glyphs;
  // The rim grows with the text: size 42 gives 3 pixels, and anything under 28 gives 1.
  if (outline) {
    // A dark rim: the glyphs stamped in black around their place, then the glyphs on top.
    pad = std::max(1, size / 14);
    final = SDL_CreateRGBSurfaceWithFormat(0, glyphs->w + 2 * pad, glyphs->h + 2 * pad, 32,
                                           SDL_PIXELFORMAT_ARGB8888);
    if (final) {
      SDL_FillRect(final, nullptr, 0);
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
      // The colour is multiplied by 0, which turns the white glyphs black and leaves their alpha
      // alone.
      SDL_SetSurfaceColorMod(glyphs, 0, 0, 0);
      for (int dy = -pad; dy <= pad; ++dy)
        for (int dx = -pad; dx <= pad; ++dx) {
          // Keeps the stamps within a rough disc so the rim has rounded corners: with pad 2 the
          // limit is 6, so offset (2,1) at 5 is stamped and (2,2) at 8 is not.
          if (dx * dx + dy * dy > pad * pad + pad) continue;
          SDL_Rect at{pad + dx, pad + dy, glyphs->w, glyphs->h};
          SDL_BlitSurface(glyphs, nullptr, final, &at);
        }
      SDL_SetSurfaceColorMod(glyphs, 255, 255, 255);
      SDL_Rect at{pad, pad, glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs, nullptr, final, &at);
      SDL_FreeSurface(glyphs);
    } else {
      // If the larger surface cannot be made, the text is kept without its rim.
      final = glyphs;
      pad = 0;
    }
  }
  TextEntry e;
  e.texture = makeTexture(final);
  e.w = final->w;
  e.h = final->h;
  e.pad = pad;
  e.used = frame_;
  SDL_FreeSurface(final);
  if (!e.texture) return nullptr;
  return &(texts_[key] = e);
}

// First drops texts not used for more than kKeepTextFrames frames, then trims what is left to
// kMaxTexts.
void SdlRenderer::evictTexts() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.used > kKeepTextFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  if (texts_.size() > kMaxTexts) {
    // Still too many: drop the least recently drawn.
    std::vector<std::pair<uint64_t, const TextKey*>> byUse;
    for (auto& [key, e] : texts_) byUse.emplace_back(e.used, &key);
    std::sort(byUse.begin(), byUse.end());
    std::vector<TextKey> drop;
    // Keys are copied before anything is erased, because byUse points at keys inside texts_. With
    // three entries too many, the three with the lowest frame numbers go.
    for (size_t i = 0; i < texts_.size() - kMaxTexts; ++i) drop.push_back(*byUse[i].second);
    for (auto& k : drop) {
      SDL_DestroyTexture(texts_[k].texture);
      texts_.erase(k);
    }
  }
}

}  // namespace engine::sdl
