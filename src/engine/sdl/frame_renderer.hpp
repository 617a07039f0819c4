#pragma once
// Inside the SDL backend only: the SDL drawing of a World. Pictures are decoded once and kept as
// textures at the size they are drawn at (a resampled copy per draw size), because scaled copies
// are what a software renderer pays most for; texts are rasterised once per (text, size, weight,
// outline, wrap width, alignment) and tinted when drawn. Entries nobody drew for a while are
// dropped. One file per part: picture_cache.cpp, text_cache.cpp, draw_list.cpp (the frame is
// listed, then drawn), world_drawing.cpp, canvas_drawing.cpp; renderer.cpp makes and drives it.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/graphics.hpp"
#include "engine/math.hpp"
#include "engine/sdl/sdl_renderer.hpp"
#include "engine/ui.hpp"

namespace engine {
struct Camera;
class Object;
}  // namespace engine

namespace engine::sdl {

inline constexpr int kCanvasW = static_cast<int>(kCanvasWidth);
inline constexpr int kCanvasH = static_cast<int>(kCanvasHeight);
// Draws after which an unused cache entry is dropped.
inline constexpr uint64_t kKeepVariantFrames = 120;
inline constexpr uint64_t kKeepTextureFrames = 600;
inline constexpr uint64_t kKeepSourceFrames = 120;
inline constexpr uint64_t kKeepTextFrames = 120;
inline constexpr size_t kMaxTexts = 1024;
// Beyond this many pixels a draw size is not worth its own copy; the texture is scaled instead.
inline constexpr long kMaxVariantPixels = 4L * kCanvasW * kCanvasH;
// How much of a window's frame may go on reading a scene's pictures ahead of their first draw.
inline constexpr double kWarmBudgetSeconds = 0.008;

// The game's own copies of DejaVu Sans, so texts look the same on every machine.
inline const char* const kFontRegular = "Fonts/DejaVuSans";
inline const char* const kFontBold = "Fonts/DejaVuSans-Bold";

inline Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

class SdlRenderer : public Renderer {
 public:
  /// Draws through `target`; owns `ownedSurface` (and then the target) when it is given.
  SdlRenderer(SDL_Renderer* target, Resources& resources, SDL_Surface* ownedSurface);

  ~SdlRenderer() override;
  void draw(World& world) override;
  bool drawIfChanged(World& world) override;
  bool screenshot(World& world, const std::filesystem::path& file) override;
  Rgba pixel(int x, int y) const override;
  RenderStats stats() const override;
  TextFit layoutText(World& world, const Object& object, const Text& text) override;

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
    SDL_Texture* mask = nullptr;  // the picture's shape in white, for rims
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
  std::optional<uint64_t> warmedScene_;  // World::sceneCount() of the scene listed last
  std::vector<std::string> toWarm_;      // its pictures not read yet, the next one last
  std::unordered_map<std::string, Picture> pictures_;
  std::map<TextKey, TextEntry> texts_;
  // (shown text, size, bold, box width, box height): how it was fitted last
  using FitKey = std::tuple<std::string, int, bool, int, int>;
  std::map<FitKey, TextFit> fits_;
  World* world_ = nullptr;  // the world whose canvases are being drawn
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  bool fontsReported_ = false;
  RenderStats stats_;

  // ---- pictures -------------------------------------------------------------------------

  static void freePicture(Picture& pic);

  /// The picture's record with its size known; null if it is missing (logged once).
  Picture* picture(const std::string& path);
  SDL_Surface* source(Picture& pic);
  SDL_Texture* makeTexture(SDL_Surface* s);
  SDL_Texture* naturalTexture(Picture& pic);
  /// The picture's shape in white (its alpha kept), made when first asked for.
  SDL_Texture* maskTexture(Picture& pic);

  /// A texture of the picture at exactly w×h pixels when that is sensible; otherwise the
  /// natural one (the copy then scales). `tw`/`th` receive the texture's size.
  SDL_Texture* texture(Picture& pic, int w, int h, int& tw, int& th);

  static bool isOpaque(SDL_Surface* s);
  /// On a new scene, lists every picture its objects name, shown yet or not, so each is decoded
  /// and uploaded before it first appears and no frame stalls on a file then. Offscreen they
  /// are read at once; a window reads them in the time its frames leave spare.
  void warmScene(World& world);
  static void listPictures(Object& o, std::vector<std::string>& out);
  /// Reads listed pictures until the frame begun at `frameStart` has taken kWarmBudget.
  void warmSome(Uint64 frameStart);
  /// Drops what nobody drew for a while.
  void evictPictures();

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
  static void setColour(Command& c, Color col, bool opaque);
  void push(Command& c);

  void copy(SDL_Texture* t, Color col, bool opaque, const SDL_Rect* src, SDL_Rect dst, float angle,
            SDL_Point centre, int flip);
  void build(World& world);
  void execute();

  /// Whether the first command paints every pixel of the target without blending (an opaque
  /// full-screen background): clearing underneath it first would be wasted.
  bool coveredByFirst() const;

  /// A hash of everything the listed frame would put on the canvas.
  uint64_t signature() const;

  std::vector<Command> cmds_;
  Button* focused_ = nullptr;  // of the frame being listed
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  std::unordered_map<SDL_Texture*, uint64_t> textureSerial_;
  uint64_t nextSerial_ = 0;
  uint64_t lastSignature_ = 0;
  bool drawn_ = false;

  // ---- world ----------------------------------------------------------------------------

  struct WorldItem {
    int order;
    uint64_t creation;
    Sprite* sprite;
    Line* line;
  };
  static void collect(Object& o, std::vector<WorldItem>& items);
  void drawWorld(World& world);
  void drawSprite(Sprite& s, const Camera& cam, bool rims);
  void drawLine(Line& l, const Camera& cam);

  // ---- canvases -------------------------------------------------------------------------

  void drawCanvases(World& world);
  void drawUi(Object& o);
  /// The focus ring around the focused button, drawn right after it.
  void drawRing(Object& o);
  void drawImage(Object& o, Image& img);
  void drawText(Object& o, Text& txt);

  // ---- texts ----------------------------------------------------------------------------

  TTF_Font* font(int size, bool bold);
  /// The cached rasterisation of a text in white (with a black outline if asked).
  TextEntry* textTexture(const TextKey& key);
  void evictTexts();
};

}  // namespace engine::sdl
