/*
 * Hands an address to the desktop through SDL and logs a warning when SDL reports failure.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL2/SDL.h>

#include "platform/log/Debug.h"

namespace qd {

void SdlUrlOpener::Launch(const std::string& address) {
  if (SDL_OpenURL(address.c_str()) != 0) Debug::LogWarning("Cannot open " + address + ": " + SDL_GetError());
}

}  // namespace qd
