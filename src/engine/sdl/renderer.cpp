// The SDL drawing of a World. Pictures are decoded once and kept as textures at the size they
// are drawn at (a resampled copy per draw size), because scaled copies are what a software
// renderer pays most for; texts are rasterised once per (text, size, weight, outline, wrap
// width, alignment) and tinted when drawn. Entries nobody drew for a while are dropped.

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
#include "engine/sdl/sdl_renderer.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace engine::sdl {

namespace {

int gLibraryUsers = 0;

constexpr int kCanvasW = static_cast<int>(kCanvasWidth);
constexpr int kCanvasH = static_cast<int>(kCanvasHeight);
// Draws after which an unused cache entry is dropped.
constexpr uint64_t kKeepVariantFrames = 120;
constexpr uint64_t kKeepTextureFrames = 600;
constexpr uint64_t kKeepSourceFrames = 120;
constexpr uint64_t kKeepTextFrames = 120;
constexpr size_t kMaxTexts = 1024;
// Beyond this many pixels a draw size is not worth its own copy; the texture is scaled instead.
constexpr long kMaxVariantPixels = 4L * kCanvasW * kCanvasH;

// The game's own copies of DejaVu Sans, so texts look the same on every machine.
const char* const kFontRegular = "Fonts/DejaVuSans";
const char* const kFontBold = "Fonts/DejaVuSans-Bold";

Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

/// Per output index, the source indices and weights that make it (weights sum to one).
struct Taps {
  std::vector<int> start, count, index;
  std::vector<float> weight;
};

Taps buildTaps(int srcN, int dstN) {
  Taps t;
  double scale = static_cast<double>(srcN) / dstN;
  for (int i = 0; i < dstN; ++i) {
    t.start.push_back(static_cast<int>(t.index.size()));
    if (scale > 1.0) {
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

namespace {

class SdlRenderer : public Renderer {
 public:
  SdlRenderer(SDL_Renderer* target, Resources& resources, SDL_Surface* ownedSurface)
      : target_(target), resources_(resources), surface_(ownedSurface) {
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
  }

  ~SdlRenderer() override {
    for (auto& [path, pic] : pictures_) freePicture(pic);
    for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, font] : fonts_)
      if (font) TTF_CloseFont(font);
    if (surface_) {
      SDL_DestroyRenderer(target_);
      SDL_FreeSurface(surface_);
    }
  }

  void draw(World& world) override {
    build(world);
    execute();
    evict();
  }

  bool drawIfChanged(World& world) override {
    build(world);
    uint64_t sig = signature();
    bool changed = !drawn_ || sig != lastSignature_;
    if (changed) execute();
    evict();
    return changed;
  }

  bool screenshot(World& world, const std::filesystem::path& file) override {
    draw(world);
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

  Rgba pixel(int x, int y) const override {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    Uint32 p = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                                static_cast<size_t>(y) * surface_->pitch + x * 4);
    Rgba c;
    SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }

  RenderStats stats() const override {
    RenderStats s = stats_;
    s.cachedTexts = static_cast<int>(texts_.size());
    return s;
  }

 private:
  struct Variant {
    SDL_Texture* texture = nullptr;
    uint64_t used = 0;
  };
  struct Picture {
    bool known = false;  // looked up once
    bool missing = false;
    bool opaque = false;  // every pixel fully opaque: drawn as a plain copy when untinted in alpha
    bool drawnBefore = false;
    std::filesystem::path file;
    int w = 0, h = 0;
    SDL_Surface* source = nullptr;  // ARGB8888; reloaded from the file when needed again
    uint64_t sourceUsed = 0;
    Variant natural;
    std::map<std::pair<int, int>, Variant> variants;
  };
  // (text, size, bold, outline, wrap width, alignment)
  using TextKey = std::tuple<std::string, int, bool, bool, int, int>;
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0, pad = 0;
    uint64_t used = 0;
  };

  SDL_Renderer* target_;
  Resources& resources_;
  SDL_Surface* surface_;  // the offscreen canvas, owned; null for a window
  LibraryGuard libraries_;
  uint64_t frame_ = 0;
  std::unordered_map<std::string, Picture> pictures_;
  std::map<TextKey, TextEntry> texts_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  bool fontsReported_ = false;
  RenderStats stats_;

  // ---- pictures -------------------------------------------------------------------------

  static void freePicture(Picture& pic) {
    if (pic.source) SDL_FreeSurface(pic.source);
    pic.source = nullptr;
    if (pic.natural.texture) SDL_DestroyTexture(pic.natural.texture);
    pic.natural.texture = nullptr;
    for (auto& [size, v] : pic.variants)
      if (v.texture) SDL_DestroyTexture(v.texture);
    pic.variants.clear();
  }

  /// The picture's record with its size known; null if it is missing (logged once).
  Picture* picture(const std::string& path) {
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

  SDL_Surface* source(Picture& pic) {
    pic.sourceUsed = frame_;
    if (pic.source) return pic.source;
    SDL_Surface* raw = IMG_Load(pic.file.c_str());
    if (!raw) {
      log::warn(
          fmt::format("render: cannot read picture {}: {}", pic.file.string(), IMG_GetError()));
      return nullptr;
    }
    pic.source = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (pic.source) ++stats_.picturesLoaded;
    return pic.source;
  }

  SDL_Texture* makeTexture(SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(target_, s);
    if (!t) return nullptr;
    textureSerial_[t] = ++nextSerial_;  // a new texture at a reused address is told apart
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
  }

  SDL_Texture* naturalTexture(Picture& pic) {
    pic.natural.used = frame_;
    if (!pic.natural.texture)
      if (SDL_Surface* s = source(pic)) pic.natural.texture = makeTexture(s);
    return pic.natural.texture;
  }

  /// A texture of the picture at exactly w×h pixels when that is sensible; otherwise the
  /// natural one (the copy then scales). `tw`/`th` receive the texture's size.
  SDL_Texture* texture(Picture& pic, int w, int h, int& tw, int& th) {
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

  void evict() {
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
      for (size_t i = 0; i < texts_.size() - kMaxTexts; ++i) drop.push_back(*byUse[i].second);
      for (auto& k : drop) {
        SDL_DestroyTexture(texts_[k].texture);
        texts_.erase(k);
      }
    }
  }

  // ---- the frame's draw list -------------------------------------------------------------
  // A frame is first listed, then drawn, so a window can tell an unchanged frame by its
  // signature and skip drawing it again.

  struct Command {
    enum Kind : Uint8 { copy, fill, geometry } kind = copy;
    SDL_Texture* texture = nullptr;
    uint64_t serial = 0;
    bool hasSrc = false;
    SDL_Rect src{}, dst{};
    Uint8 r = 255, g = 255, b = 255, a = 255;
    bool blend = true;
    float angle = 0;
    SDL_Point centre{};
    int flip = 0;
    size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  };

  /// Colour and alpha of a command. What is opaque at full alpha needs no blending, which
  /// makes a full-screen background a plain copy.
  static void setColour(Command& c, Color col, bool opaque) {
    c.r = channel(col.r);
    c.g = channel(col.g);
    c.b = channel(col.b);
    c.a = channel(col.a);
    c.blend = !(opaque && c.a == 255);
  }

  void push(Command& c) {
    if (c.texture) {
      auto it = textureSerial_.find(c.texture);
      c.serial = it == textureSerial_.end() ? 0 : it->second;
    }
    cmds_.push_back(c);
  }

  void copy(SDL_Texture* t, Color col, bool opaque, const SDL_Rect* src, SDL_Rect dst, float angle,
            SDL_Point centre, int flip) {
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

  void build(World& world) {
    ++frame_;
    cmds_.clear();
    verts_.clear();
    indices_.clear();
    drawWorld(world);
    drawCanvases(world);
  }

  void execute() {
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    SDL_RenderClear(target_);
    for (const Command& c : cmds_) {
      if (c.kind == Command::fill) {
        SDL_SetRenderDrawBlendMode(target_, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(target_, &c.dst);
        SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
        continue;
      }
      if (c.texture) {
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      }
      if (c.kind == Command::geometry) {
        SDL_RenderGeometry(target_, c.texture, verts_.data() + c.firstVertex,
                           static_cast<int>(c.vertexCount), indices_.data() + c.firstIndex,
                           static_cast<int>(c.indexCount));
      } else if (c.angle == 0 && c.flip == 0) {
        SDL_RenderCopy(target_, c.texture, c.hasSrc ? &c.src : nullptr, &c.dst);
      } else {
        SDL_RenderCopyEx(target_, c.texture, c.hasSrc ? &c.src : nullptr, &c.dst, c.angle,
                         &c.centre, static_cast<SDL_RendererFlip>(c.flip));
      }
    }
    SDL_RenderFlush(target_);  // the canvas surface may be read right after
    lastSignature_ = signature();
    drawn_ = true;
  }

  /// A hash of everything the listed frame would put on the canvas.
  uint64_t signature() const {
    uint64_t h = 1469598103934665603ull;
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
      mix(c.hasSrc ? (static_cast<uint64_t>(c.src.x) << 32 | static_cast<uint32_t>(c.src.y)) : 1);
      mix(static_cast<uint64_t>(c.src.w) << 32 | static_cast<uint32_t>(c.src.h));
      mix(static_cast<uint64_t>(c.dst.x) << 32 | static_cast<uint32_t>(c.dst.y));
      mix(static_cast<uint64_t>(c.dst.w) << 32 | static_cast<uint32_t>(c.dst.h));
      mix(static_cast<uint64_t>(c.r) << 24 | c.g << 16 | c.b << 8 | c.a);
      mix(bits(c.angle) << 32 | static_cast<uint64_t>(c.flip) << 8 | c.blend);
      mix(static_cast<uint64_t>(c.centre.x) << 32 | static_cast<uint32_t>(c.centre.y));
      for (size_t i = 0; i < c.vertexCount; ++i) {
        const SDL_Vertex& v = verts_[c.firstVertex + i];
        mix(bits(v.position.x) << 32 | bits(v.position.y));
        mix(bits(v.tex_coord.x) << 32 | bits(v.tex_coord.y));
        mix(static_cast<uint64_t>(v.color.r) << 24 | v.color.g << 16 | v.color.b << 8 | v.color.a);
      }
    }
    return h;
  }

  std::vector<Command> cmds_;
  Button* focused_ = nullptr;  // of the frame being listed
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  std::unordered_map<SDL_Texture*, uint64_t> textureSerial_;
  uint64_t nextSerial_ = 0;
  uint64_t lastSignature_ = 0;
  bool drawn_ = false;

  static bool isOpaque(SDL_Surface* s) {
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

  // ---- world ----------------------------------------------------------------------------

  struct WorldItem {
    int order;
    uint64_t creation;
    Sprite* sprite;
    Line* line;
  };

  static void collect(Object& o, std::vector<WorldItem>& items) {
    if (!o.activeSelf()) return;
    for (auto& c : o.components()) {
      if (auto* s = dynamic_cast<Sprite*>(c.get()))
        items.push_back({s->order, s->creationOrder(), s, nullptr});
      else if (auto* l = dynamic_cast<Line*>(c.get()))
        items.push_back({l->order, l->creationOrder(), nullptr, l});
    }
    for (auto& ch : o.children()) collect(*ch, items);
  }

  void drawWorld(World& world) {
    std::vector<WorldItem> items;
    for (auto& root : world.roots())
      if (!root->get<Canvas>()) collect(*root, items);
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
      return a.order != b.order ? a.order < b.order : a.creation < b.creation;
    });
    const Camera& cam = world.camera();
    for (auto& it : items) {
      if (it.sprite)
        drawSprite(*it.sprite, cam);
      else
        drawLine(*it.line, cam);
    }
  }

  void drawSprite(Sprite& s, const Camera& cam) {
    if (s.color.a <= 0) return;
    Picture* pic = picture(s.picture);
    if (!pic) return;
    Object& o = s.object();
    Vec2 sc = o.worldScale();
    float k = cam.pixelsPerUnit() / kPixelsPerUnit;
    int w = static_cast<int>(std::lround(pic->w * std::fabs(sc.x) * k));
    int h = static_cast<int>(std::lround(pic->h * std::fabs(sc.y) * k));
    if (w <= 0 || h <= 0) return;
    Vec2 at = cam.worldToScreen(o.worldPosition());
    bool fx = s.flipX != (sc.x < 0), fy = sc.y < 0;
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
    float angle = std::fmod(-o.worldRotation(), 360.0f);
    int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
    SDL_Point centre{static_cast<int>(std::lround(px * w)), static_cast<int>(std::lround(py * h))};
    copy(t, s.color, pic->opaque, nullptr, dst, angle, centre, flip);
  }

  void drawLine(Line& l, const Camera& cam) {
    if (l.color.a <= 0) return;
    Vec2 a = cam.worldToScreen(l.points[0]), b = cam.worldToScreen(l.points[1]);
    Vec2 d = b - a;
    float len = d.length();
    float width = l.width * cam.pixelsPerUnit();
    if (len < 0.01f || width <= 0) return;
    Vec2 along = d * (1 / len);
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

  // ---- canvases -------------------------------------------------------------------------

  void drawCanvases(World& world) {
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
    std::stable_sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) {
      return a.order != b.order ? a.order < b.order : a.index < b.index;
    });
    focused_ = world.focusedButton();
    for (auto& c : canvases) drawUi(*c.root);
  }

  /// The focus ring: a gold frame with a dark edge around the focused button, drawn right after
  /// it, so what lies in front of the button (the fade overlay) covers the ring too.
  void drawRing(Object& o) {
    CanvasRect r = canvasRect(o);
    constexpr int kGap = 6, kWidth = 6, kEdge = 2;
    int x0 = static_cast<int>(std::lround(r.x - std::fabs(r.w) / 2)) - kGap;
    int y0 = static_cast<int>(std::lround(r.y - std::fabs(r.h) / 2)) - kGap;
    int w = static_cast<int>(std::lround(std::fabs(r.w))) + 2 * kGap;
    int h = static_cast<int>(std::lround(std::fabs(r.h))) + 2 * kGap;
    auto frame = [&](int inset, int width, Color col) {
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
    frame(-kEdge, kWidth + 2 * kEdge, {0.25f, 0.12f, 0.02f, 1});
    frame(0, kWidth, {1.0f, 0.86f, 0.2f, 1});
  }

  void drawUi(Object& o) {
    if (!o.activeSelf()) return;
    for (auto& c : o.components()) {
      if (auto* img = dynamic_cast<Image*>(c.get()))
        drawImage(o, *img);
      else if (auto* txt = dynamic_cast<Text*>(c.get()))
        drawText(o, *txt);
    }
    for (auto& ch : o.children()) drawUi(*ch);
    if (focused_ && o.get<Button>() == focused_) drawRing(o);
  }

  void drawImage(Object& o, Image& img) {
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
    int x0 = static_cast<int>(std::lround(r.x - rw / 2)),
        x1 = static_cast<int>(std::lround(r.x + rw / 2));
    int y0 = static_cast<int>(std::lround(r.y - rh / 2)),
        y1 = static_cast<int>(std::lround(r.y + rh / 2));
    int w = x1 - x0, h = y1 - y0;
    int fw = static_cast<int>(std::lround(w * fill));
    if (w <= 0 || h <= 0 || fw <= 0) return;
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
    SDL_Rect src{0, 0, fw == w ? tw : std::max(1, static_cast<int>(std::lround(tw * fill))), th};
    SDL_Rect dst{x0, y0, fw, h};
    float angle = std::fmod(-o.worldRotation(), 360.0f);
    int flip = (r.w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (r.h < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_Point centre{static_cast<int>(std::lround(r.x)) - x0,
                     static_cast<int>(std::lround(r.y)) - y0};
    copy(t, col, pic->opaque, &src, dst, angle, centre, flip);
  }

  TTF_Font* font(int size, bool bold) {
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

  /// The cached rasterisation of a text in white (with a black outline if asked).
  TextEntry* textTexture(const TextKey& key) {
    auto it = texts_.find(key);
    if (it != texts_.end()) {
      it->second.used = frame_;
      return &it->second;
    }
    const auto& [text, size, bold, outline, wrap, align] = key;
    TTF_Font* f = font(size, bold);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, align == static_cast<int>(Align::left) ? TTF_WRAPPED_ALIGN_LEFT
                               : align == static_cast<int>(Align::right)
                                   ? TTF_WRAPPED_ALIGN_RIGHT
                                   : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(
        f, text.c_str(), SDL_Color{255, 255, 255, 255}, std::max(0, wrap));
    if (!glyphs) return nullptr;
    ++stats_.textsRasterised;
    int pad = 0;
    SDL_Surface* final = glyphs;
    if (outline) {
      // A dark rim: the glyphs stamped in black around their place, then the glyphs on top.
      pad = std::max(1, size / 14);
      final = SDL_CreateRGBSurfaceWithFormat(0, glyphs->w + 2 * pad, glyphs->h + 2 * pad, 32,
                                             SDL_PIXELFORMAT_ARGB8888);
      if (final) {
        SDL_FillRect(final, nullptr, 0);
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(glyphs, 0, 0, 0);
        for (int dy = -pad; dy <= pad; ++dy)
          for (int dx = -pad; dx <= pad; ++dx) {
            if (dx * dx + dy * dy > pad * pad + pad) continue;
            SDL_Rect at{pad + dx, pad + dy, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, final, &at);
          }
        SDL_SetSurfaceColorMod(glyphs, 255, 255, 255);
        SDL_Rect at{pad, pad, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, final, &at);
        SDL_FreeSurface(glyphs);
      } else {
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

  void drawText(Object& o, Text& txt) {
    if (txt.text.empty() || txt.color.a <= 0) return;
    int size = std::clamp(txt.fontSize, 1, 400);
    int wrap = static_cast<int>(std::lround(std::fabs(o.size.x)));
    TextKey key{txt.text, size, txt.bold, txt.outline, wrap, static_cast<int>(txt.align)};
    TextEntry* e = textTexture(key);
    if (!e) return;
    CanvasRect r = canvasRect(o);
    float s = std::fabs(o.worldScale().x);
    float sy = std::fabs(o.worldScale().y);
    if (s <= 0 || sy <= 0) return;
    float w = e->w * s, h = e->h * sy, pad = e->pad * s, rw = std::fabs(r.w);
    float x = txt.align == Align::left    ? r.x - rw / 2 - pad
              : txt.align == Align::right ? r.x + rw / 2 - w + pad
                                          : r.x - w / 2;
    SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(r.y - h / 2)),
                 static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    if (dst.w <= 0 || dst.h <= 0) return;
    copy(e->texture, txt.color, false, nullptr, dst, 0, {}, 0);
  }
};

}  // namespace

std::unique_ptr<Renderer> makeRenderer(SDL_Renderer* target, Resources& resources) {
  return std::make_unique<SdlRenderer>(target, resources, nullptr);
}

}  // namespace engine::sdl

namespace engine {

std::unique_ptr<Renderer> Renderer::offscreen(Resources& resources) {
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
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<sdl::SdlRenderer>(soft, resources, surface);
}

}  // namespace engine
