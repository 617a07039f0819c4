// Floors: the least the machine takes for what the game's figures measure, done with plain SDL
// and plain system calls, so each figure in the README stands beside its floor as a ratio.
//   - a bare SDL window: initialise video, open a 720×1280 window and renderer, present one
//     frame, close (needs a display; skipped without one);
//   - the busy screen's draw list in plain SDL: the same pictures, texts and rope as the
//     offscreen frame benchmark, copied onto a 720×1280 software canvas;
//   - one full-canvas copy of an opaque picture;
//   - the save file's bytes written to a temporary file, flushed to disk and renamed over.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "player/save_file.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kW = 720, kH = 1280;

void BM_FloorBareWindowStart(benchmark::State& state) {
  for (auto _ : state) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      state.SkipWithError("no display");
      return;
    }
    SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                     kW / 2, kH / 2, SDL_WINDOW_SHOWN);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
    if (!r) {
      state.SkipWithError("no renderer");
      return;
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
  }
}
BENCHMARK(BM_FloorBareWindowStart)->Unit(benchmark::kMillisecond)->Iterations(10);

/// A software canvas with the game's pictures as textures.
struct PlainCanvas {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  std::vector<SDL_Texture*> textures;
  PlainCanvas() { IMG_Init(IMG_INIT_PNG); }
  ~PlainCanvas() {
    for (auto* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
  }
  SDL_Texture* load(const std::string& path) {
    SDL_Surface* s = IMG_Load((std::string(TARNWICK_RESOURCES) + "/" + path + ".png").c_str());
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    textures.push_back(t);
    return t;
  }
  /// A white block the size of a rasterised text, standing in for one.
  SDL_Texture* block(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0x80ffffff);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
    textures.push_back(t);
    return t;
  }
  static SDL_Rect sized(SDL_Texture* t, int x, int y) {
    SDL_Rect d{x, y, 0, 0};
    SDL_QueryTexture(t, nullptr, nullptr, &d.w, &d.h);
    return d;
  }
};

void BM_FloorPlainDrawList(benchmark::State& state) {
  PlainCanvas c;
  const std::array<const char*, 8> items = {"gold_1", "gold_2",    "gold_3", "rock_1",
                                            "rock_2", "diamond_1", "skull",  "tnt"};
  SDL_Texture* bg = c.load("2_Background/Map01");
  SDL_SetTextureBlendMode(bg, SDL_BLENDMODE_NONE);
  std::vector<std::pair<SDL_Texture*, SDL_Rect>> list;
  for (int i = 0; i < 40; ++i) {
    SDL_Texture* t = c.load(std::string("1_Sprites/Items/") + items[i % items.size()]);
    list.push_back({t, PlainCanvas::sized(t, 40 + (i % 8) * 85, 500 + (i / 8) * 150)});
  }
  SDL_Texture* panel = c.load("1_Sprites/UI/panel_small");
  SDL_Texture* rope = c.load("1_Sprites/Hook/rope");
  SDL_Texture* text = c.block(110, 34);
  if (!bg || !panel || !rope) {
    state.SkipWithError("pictures missing");
    return;
  }
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  for (int i = 0; i < 12; ++i) {  // the rope: a strip of quads
    float y0 = 200 + i * 30.0f, y1 = y0 + 30;
    int b = static_cast<int>(verts.size());
    SDL_Color w{255, 255, 255, 255};
    verts.push_back({{360, y0}, w, {0, 0}});
    verts.push_back({{366, y0}, w, {1, 0}});
    verts.push_back({{366, y1}, w, {1, 1}});
    verts.push_back({{360, y1}, w, {0, 1}});
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(b + k);
  }
  for (auto _ : state) {
    SDL_Rect full{0, 0, kW, kH};
    SDL_RenderCopy(c.r, bg, nullptr, &full);
    for (auto& [t, d] : list) SDL_RenderCopy(c.r, t, nullptr, &d);
    SDL_RenderGeometry(c.r, rope, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
    SDL_Rect board{10, 10, 700, 140};
    SDL_RenderCopy(c.r, panel, nullptr, &board);
    for (int i = 0; i < 25; ++i) {
      SDL_Rect d{60 + (i % 5) * 120, 20 + (i / 5) * 40, 110, 34};
      SDL_RenderCopy(c.r, text, nullptr, &d);
    }
    SDL_RenderFlush(c.r);
  }
}
BENCHMARK(BM_FloorPlainDrawList)->Unit(benchmark::kMillisecond);

void BM_FloorFullCanvasCopy(benchmark::State& state) {
  PlainCanvas c;
  SDL_Texture* bg = c.load("2_Background/Map01");
  if (!bg) {
    state.SkipWithError("background missing");
    return;
  }
  SDL_SetTextureBlendMode(bg, SDL_BLENDMODE_NONE);
  SDL_Rect full{0, 0, kW, kH};
  for (auto _ : state) {
    SDL_RenderCopy(c.r, bg, nullptr, &full);
    SDL_RenderFlush(c.r);
  }
}
BENCHMARK(BM_FloorFullCanvasCopy)->Unit(benchmark::kMillisecond);

void BM_FloorWriteFsyncRename(benchmark::State& state) {
  player::Player p;
  p.LIST_STAR.assign(40, 3);
  std::string bytes = *player::EncodeSaveFile(p, "benchpassphras12345678");
  fs::path dir = fs::temp_directory_path() / ("tarnwick-floor-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string tmp = (dir / "save.tmp").string(), file = (dir / "save.dat").string();
  for (auto _ : state) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      state.SkipWithError("cannot write");
      break;
    }
    ::fsync(fd);
    ::close(fd);
    std::rename(tmp.c_str(), file.c_str());
  }
  fs::remove_all(dir);
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_FloorWriteFsyncRename)->Unit(benchmark::kMicrosecond);

}  // namespace
