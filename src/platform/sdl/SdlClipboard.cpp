/*
 * Moves text to and from the desktop clipboard; a failed write becomes a log warning, and SDL's
 * returned buffer is copied before being freed.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL2/SDL.h>

#include "platform/log/Debug.h"

namespace qd {

void SdlClipboard::Store(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0)
    Debug::LogWarning(std::string("Clipboard: cannot set the text: ") + SDL_GetError());
}

std::string SdlClipboard::Load() const {
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return {};
  std::string copy(text);
  SDL_free(text);
  return copy;
}

}  // namespace qd
