#include "platform/render/TextTextures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "platform/log/Debug.h"

namespace qd {

namespace {
constexpr int64_t keepFrames = 90;  // unused textures go after this many frames
constexpr int maxPixelSize = 512;
}  // namespace

TextTextures::TextTextures(std::filesystem::path file) : fontFile(std::move(file)) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) throw std::runtime_error(std::string("SDL2_ttf: ") + TTF_GetError());
  if (TTF_Font* probe = TTF_OpenFont(fontFile.c_str(), 16)) {
    fonts[16] = probe;
  } else {
    throw std::runtime_error(fontFile.string() + ": cannot read the font (" + TTF_GetError() + ")");
  }
}

TextTextures::~TextTextures() {
  for (auto& [key, texture] : textures) glDeleteTextures(1, &texture.id);
  for (auto& [size, font] : fonts) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* TextTextures::Font(int pixelSize) {
  auto it = fonts.find(pixelSize);
  if (it != fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontFile.c_str(), pixelSize);
  if (font == nullptr) return nullptr;
  fonts[pixelSize] = font;
  return font;
}

const TextTextures::Texture* TextTextures::Get(const std::string& text, int pixelSize, int wrapWidth, Align align) {
  pixelSize = std::clamp(pixelSize, 1, maxPixelSize);
  wrapWidth = std::max(wrapWidth, 0);
  Key key{text, pixelSize, wrapWidth, static_cast<int>(align)};
  if (auto it = textures.find(key); it != textures.end()) {
    it->second.lastUsed = frame;
    return &it->second;
  }
  TTF_Font* font = Font(pixelSize);
  if (font == nullptr) return nullptr;
  TTF_SetFontWrappedAlign(font, align == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Surface* drawn =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
  if (drawn == nullptr) {
    // Whitespace alone draws nothing; anything else failing is worth one line.
    if (!reported && text.find_first_not_of(" \t\r\n") != std::string::npos) {
      reported = true;
      Debug::LogWarning(std::string("Text drawing failed: ") + TTF_GetError());
    }
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (rgba == nullptr) return nullptr;
  Texture texture;
  texture.width = rgba->w;
  texture.height = rgba->h;
  texture.lastUsed = frame;
  glGenTextures(1, &texture.id);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(rgba);
  return &textures.emplace(std::move(key), texture).first->second;
}

int TextTextures::LineHeight(int pixelSize) {
  TTF_Font* font = Font(std::clamp(pixelSize, 1, maxPixelSize));
  return font != nullptr ? TTF_FontHeight(font) : 0;
}

int TextTextures::LineWidth(const std::string& text, int pixelSize) {
  TTF_Font* font = Font(std::clamp(pixelSize, 1, maxPixelSize));
  int w = 0, h = 0;
  if (font == nullptr || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

void TextTextures::EndFrame() {
  ++frame;
  for (auto it = textures.begin(); it != textures.end();) {
    if (frame - it->second.lastUsed > keepFrames) {
      glDeleteTextures(1, &it->second.id);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace qd
