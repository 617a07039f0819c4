// The desktop window: a portrait, resizable window that shows the 720×1280 canvas letterboxed,
// mouse and touch as the pointer, the keyboard's keys and gamepads for the game, F11 full screen,
// F12 a screenshot into the data folder. Frames are paced by vsync and a 60 fps cap, so an idle
// screen does not spin a core.

#include "engine/sdl/window_backend.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/resources.hpp"
#include "engine/sdl/gamepads.hpp"
#include "engine/sdl/renderer.hpp"
#include "engine/sdl/sdl_audio.hpp"
#include "engine/sdl/sdl_keys.hpp"
#include "engine/sdl/sdl_renderer.hpp"
#include "engine/sdl/window_place.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {

using sdl::WindowPlace;

constexpr double kFramePeriod = 1.0 / 60.0;

class WindowBackend : public Backend {
 public:
  WindowBackend(World& world, SDL_Window* window, SDL_Renderer* renderer, WindowPlace place)
      : window_(window),
        sdlRenderer_(renderer),
        prefs_(world.prefs()),
        place_(place),
        audio_(world.resources()) {
    renderer_ = sdl::makeRenderer(sdlRenderer_, world.resources());
    frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    lastPoll_ = lastPresent_ = SDL_GetPerformanceCounter();
  }

  ~WindowBackend() override {
    if (placeChanged_) {
      sdl::keepPlace(prefs_, place_);
      prefs_.save();
    }
    renderer_.reset();  // its textures belong to the window's renderer
    offscreen_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool pollEvents(World& world) override {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = first_ ? kFramePeriod : static_cast<double>(now - lastPoll_) / frequency_;
    first_ = false;
    lastPoll_ = now;
    real_ = dt;

    Input& in = world.input();
    SDL_Event e;
    bool keepRunning = true;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          keepRunning = false;
          break;
        case SDL_WINDOWEVENT:
          windowEvent(in, e.window.event);
          followPlace(e.window);
          // Whatever the window shows may be gone: draw it afresh.
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
              e.window.event == SDL_WINDOWEVENT_SHOWN ||
              e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
              e.window.event == SDL_WINDOWEVENT_RESTORED ||
              e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
            forceRedraw_ = true;
          break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
          forceRedraw_ = true;
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          press(in, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          release(in, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
          in.pointer = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
          in.pointerMoved = true;
          break;
        case SDL_FINGERDOWN:
          if (finger_) break;  // only the first finger is the pointer
          finger_ = true;
          fingerId_ = e.tfinger.fingerId;
          press(in, fingerPoint(e.tfinger.x, e.tfinger.y));
          break;
        case SDL_FINGERMOTION:
          if (finger_ && e.tfinger.fingerId == fingerId_)
            in.pointer = fingerPoint(e.tfinger.x, e.tfinger.y);
          break;
        case SDL_FINGERUP:
          if (!finger_ || e.tfinger.fingerId != fingerId_) break;
          finger_ = false;
          release(in, fingerPoint(e.tfinger.x, e.tfinger.y));
          break;
        case SDL_KEYDOWN:
          if (e.key.repeat) break;
          key(world, e.key.keysym.sym, true);
          break;
        case SDL_KEYUP:
          key(world, e.key.keysym.sym, false);
          break;
        default:
          gamepads_.handle(e, in);
          break;
      }
    }
    return keepRunning;
  }

  double realSeconds() override { return real_; }

  void present(World& world) override {
    // A frame that would look the same as the one shown is neither drawn nor presented: an
    // idle screen then costs next to nothing.
    bool changed = true;
    if (forceRedraw_)
      renderer_->draw(world);
    else
      changed = renderer_->drawIfChanged(world);
    forceRedraw_ = false;
    if (changed) SDL_RenderPresent(sdlRenderer_);
#ifndef __EMSCRIPTEN__  // a browser paces the frames itself, and cannot sleep
    // Vsync may be missing (some drivers, virtual displays): cap the rate ourselves.
    Uint64 now = SDL_GetPerformanceCounter();
    double spent = static_cast<double>(now - lastPresent_) / frequency_;
    if (spent < kFramePeriod) {
      auto ms = static_cast<Uint32>((kFramePeriod - spent) * 1000.0);
      if (ms > 0) SDL_Delay(ms);
    }
    lastPresent_ = SDL_GetPerformanceCounter();
#endif
  }

  bool screenshot(World& world, const std::filesystem::path& file) override {
    // Drawn offscreen, so the picture is the canvas itself whatever the window's size.
    if (!offscreen_) offscreen_ = Renderer::offscreen(world.resources());
    return offscreen_ && offscreen_->screenshot(world, file);
  }

  AudioDevice& audio() override {
    return audio_;
  }
  LinkOpener& links() override {
    return links_;
  }

 private:
  SDL_Window* window_;
  SDL_Renderer* sdlRenderer_;
  Prefs& prefs_;
  WindowPlace place_;  // kept in the prefs when the game ends
  bool placeChanged_ = false;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Renderer> offscreen_;
  sdl::SdlAudio audio_;
  sdl::Gamepads gamepads_;
#ifdef __EMSCRIPTEN__
  BrowserLinkOpener links_;
#else
  DesktopLinkOpener links_;
#endif
  double frequency_ = 1;
  Uint64 lastPoll_ = 0, lastPresent_ = 0;
  bool first_ = true;
  double real_ = 0;
  bool finger_ = false;
  SDL_FingerID fingerId_ = 0;
  bool forceRedraw_ = true;

  static void press(Input& in, Vec2 p) {
    in.pointer = p;
    in.pointerDown = true;
    in.pointerHeld = true;
  }
  static void release(Input& in, Vec2 p) {
    in.pointer = p;
    in.pointerUp = true;
    in.pointerHeld = false;
  }

  /// The player leaving the window (another takes the focus, it is minimised or hidden) or
  /// coming back.
  static void windowEvent(Input& in, Uint8 event) {
    switch (event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        in.focusLost = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
        in.focusGained = true;
        break;
      default:
        break;
    }
  }

  /// Remembers where the player puts the window; a full-screen window keeps the place it will
  /// return to.
  void followPlace(const SDL_WindowEvent& e) {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) return;
    if (e.event == SDL_WINDOWEVENT_MOVED) {
      place_.x = e.data1;
      place_.y = e.data2;
      placeChanged_ = true;
    } else if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      SDL_GetWindowSize(window_, &place_.w, &place_.h);
      placeChanged_ = true;
    }
  }

  /// A finger position (SDL gives it normalised over the logical canvas) in canvas pixels.
  static Vec2 fingerPoint(float x, float y) {
    return {x * kCanvasWidth, y * kCanvasHeight};
  }

  void key(World& world, SDL_Keycode k, bool down) {
    // The window's own keys; every other key goes to the game.
    if (k == SDLK_F11 || k == SDLK_F12) {
      if (!down) return;
      if (k == SDLK_F11) {
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        place_.fullscreen = !full;
        placeChanged_ = true;
      } else {
        saveScreenshot(world);
      }
      return;
    }
    if (auto key = sdl::keyFromSdl(k)) {
      if (down)
        world.input().pressKey(*key);
      else
        world.input().releaseKey(*key);
    }
  }

  void saveScreenshot(World& world) {
    auto dir = world.dataDir() / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::path file;
    for (int n = 1;; ++n) {
      file = dir / fmt::format("tarnwick-{}.png", n);
      if (!std::filesystem::exists(file, ec)) break;
    }
    if (screenshot(world, file)) log::info(fmt::format("screenshot saved to {}", file.string()));
  }
};

/// The window's icon: the gold nugget, the game's first catch.
void setIcon(SDL_Window* window, Resources& resources) {
  constexpr const char* kIcon = "1_Sprites/Items/gold_2";
  auto file = resources.find(kIcon, {".png"});
  SDL_Surface* icon = file ? IMG_Load(file->c_str()) : nullptr;
  if (!icon) {
    resources.reportMissing(kIcon, "window icon");
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<Backend> makeWindowBackend(World& world) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::warn(fmt::format("window: no display ({})", SDL_GetError()));
    return nullptr;
  }
  // Without a display SDL falls back to drivers that show nothing; a window nobody sees is no
  // window, unless such a driver was asked for by name.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    log::warn("window: no display");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_Rect usable{0, 0, 0, 0};
  SDL_GetDisplayUsableBounds(0, &usable);
  WindowPlace place = sdl::placeFromPrefs(world.prefs(), usable);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Window* window = SDL_CreateWindow("Tarnwick", place.x, place.y, place.w, place.h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                            (place.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (!window) {
    log::warn(fmt::format("window: cannot open a window ({})", SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    log::warn(fmt::format("window: no renderer ({})", SDL_GetError()));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_RenderSetLogicalSize(renderer, static_cast<int>(kCanvasWidth),
                           static_cast<int>(kCanvasHeight));
  SDL_SetWindowMinimumSize(window, sdl::kMinWindowWidth, sdl::kMinWindowHeight);
  setIcon(window, world.resources());
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0)
    log::info(fmt::format("window: {}x{} on {} ({})", place.w, place.h, info.name,
                          SDL_GetCurrentVideoDriver()));
  return std::make_unique<WindowBackend>(world, window, renderer, place);
}

}  // namespace engine
