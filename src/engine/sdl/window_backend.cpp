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
#include <utility>
#include <vector>

#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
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
  WindowBackend(World& world, SDL_Window* window, SDL_Renderer* renderer, WindowPlace place,
                std::vector<SDL_Rect> screens)
      : window_(window),
        sdlRenderer_(renderer),
        prefs_(world.prefs()),
        place_(place),
        screens_(std::move(screens)),
        audio_(world.resources()) {
    renderer_ = sdl::makeRenderer(sdlRenderer_, world.resources());
#ifdef __EMSCRIPTEN__
    // A page has no window manager to learn about, and the canvas follows the page's size: SDL's
    // own full-screen request is the one to make, and nothing is moved.
    managed_ = frameSettled_ = true;
    if (place_.fullscreen) setFullscreen(true);
#endif
    frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    lastPoll_ = lastPresent_ = SDL_GetPerformanceCounter();
  }

  ~WindowBackend() override {
    followPlace();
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
          if (e.window.event == SDL_WINDOWEVENT_MOVED ||
              e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            followPlace();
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
    settleFrame();
    if (fullscreenPending_) {
      // The level was paused by the change; the picture is drawn afresh at the new size.
      fullscreenPending_ = false;
      forceRedraw_ = true;
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
      log::info(
          fmt::format("window: full screen {}, drawn at {}x{}", fullscreen() ? "on" : "off", w, h));
    }
    return keepRunning;
  }

  double realSeconds() override {
    return real_;
  }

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
  WindowPlace place_;              // kept in the prefs when the game ends
  std::vector<SDL_Rect> screens_;  // the usable bounds of the displays when the window opened
  bool placeChanged_ = false;
  bool frameSettled_ = false;
  bool managed_ = false;        // a window manager decorates the window
  bool coversDisplay_ = false;  // full screen made by hand, without a window manager
  int settleFrames_ = 0;
  bool fullscreenPending_ = false;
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

  /// The window manager's decoration as SDL last heard of it (none without a window manager).
  sdl::WindowFrame frame() const {
    sdl::WindowFrame f;
    if (SDL_GetWindowBordersSize(window_, &f.top, &f.left, &f.bottom, &f.right) != 0) return {};
    return f;
  }

  bool sdlFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }
  bool fullscreen() const {
    return coversDisplay_ || sdlFullscreen();
  }

  /// Remembers where the player puts the window: the frame's corner and the inner size, so the
  /// next start asks the window manager for the same frame. A full-screen window keeps the place
  /// it will return to.
  void followPlace() {
    if (fullscreen()) return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    sdl::WindowFrame f = frame();
    WindowPlace now = place_;
    now.x = x - f.left;
    now.y = y - f.top;
    now.w = w;
    now.h = h;
    if (now.x == place_.x && now.y == place_.y && now.w == place_.w && now.h == place_.h) return;
    place_ = now;
    placeChanged_ = true;
  }

  /// In the first frames the window manager decorates the window: once its frame is known, a
  /// window whose frame would reach past the screen is moved (and shrunk) until all of it shows.
  void settleFrame() {
    if (frameSettled_ || fullscreen()) return;  // a full-screen window has no frame to tell
    sdl::WindowFrame f = frame();
    managed_ = f.top > 0 || f.left > 0 || f.bottom > 0 || f.right > 0;
    // Without a window manager no frame ever comes: give it a second.
    if (!managed_ && ++settleFrames_ < 60) return;
    frameSettled_ = true;
    // A window kept in full screen opens as a window first: only now is it known who makes it
    // full screen (the window manager, or the game without one).
    if (place_.fullscreen) {
      setFullscreen(true);
      return;
    }
    followPlace();
    WindowPlace fitted = sdl::fitOnScreens(place_, f, screens_);
    if (fitted.x == place_.x && fitted.y == place_.y && fitted.w == place_.w &&
        fitted.h == place_.h)
      return;
    log::info(fmt::format("window: moved to {} {} ({}x{}) so that all of it shows", fitted.x,
                          fitted.y, fitted.w, fitted.h));
    SDL_SetWindowSize(window_, fitted.w, fitted.h);
    SDL_SetWindowPosition(window_, fitted.x + f.left, fitted.y + f.top);
    place_ = fitted;
    placeChanged_ = true;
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
        toggleFullscreen(world.input());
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

  /// F11: full screen on or off. The level pauses while the picture changes, as when the player
  /// leaves the window, and the next frame is drawn afresh at the new size.
  void toggleFullscreen(Input& in) {
    if (!setFullscreen(!fullscreen())) return;
    in.focusLost = true;
    placeChanged_ = true;
  }

  bool setFullscreen(bool full) {
    followPlace();
    if (full && managed_) {
      if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        log::warn(fmt::format("window: full screen cannot be set ({})", SDL_GetError()));
        return false;
      }
    } else if (full) {
      // Without a window manager nobody carries out SDL's full-screen request, though SDL takes
      // it as done (and would draw for a size the window does not have): the window covers the
      // display itself.
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0)
        return false;
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
      coversDisplay_ = true;
    } else {
      if (sdlFullscreen()) SDL_SetWindowFullscreen(window_, 0);
      coversDisplay_ = false;
      if (!managed_) {
        // Nothing gives the window its place back but us.
        SDL_SetWindowSize(window_, place_.w, place_.h);
        SDL_SetWindowPosition(window_, place_.x, place_.y);
      }
    }
    place_.fullscreen = full;
    fullscreenPending_ = true;
    return true;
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
  platform::skipAbsentWayland();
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
  std::vector<SDL_Rect> screens;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(i, &usable) == 0) screens.push_back(usable);
  }
  WindowPlace place = sdl::placeFromPrefs(world.prefs(), screens);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Window* window = SDL_CreateWindow("Tarnwick", place.x, place.y, place.w, place.h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
  return std::make_unique<WindowBackend>(world, window, renderer, place, std::move(screens));
}

}  // namespace engine
