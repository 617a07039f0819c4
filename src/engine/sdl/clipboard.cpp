#include "engine/clipboard.hpp"

#include <SDL.h>

namespace engine {

std::string Clipboard::text() const {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return own_;
  char* text = SDL_GetClipboardText();  // "" (never null) when empty or on failure
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

void Clipboard::setText(const std::string& text) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    own_ = text;
    return;
  }
  SDL_SetClipboardText(text.c_str());
}

}  // namespace engine
