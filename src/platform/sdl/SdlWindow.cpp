/*
 * Owns one SDL window with its OpenGL context and turns SDL's event queue into WindowEvents. The
 * constructor brings up video, window and context in that order, and the destructor takes them
 * down in reverse. PollEvents merges mouse and touch into one pointer through the held flags in
 * Impl, so a press by one device shuts out the other until it is released. The text input state
 * sits in the same Impl and decides whether a repeated Backspace becomes text.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <stdexcept>

namespace qd {

namespace {

// Letters, digits and function keys map by offset, which relies on KeyCode listing each of those
// runs consecutively and in the same order: SDLK_c is 2 past SDLK_a, so it gives KeyCode::A plus
// 2. A key found neither here nor in the switch gives None, which PollEvents drops.
KeyCode FromSdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKQUOTE:
      return KeyCode::BackQuote;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    default:
      return KeyCode::None;
  }
}

std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

}  // namespace

struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool vsync = false;
  // The last state asked for through SetTextInput; false matches the SDL_StopTextInput call that
  // ends the constructor.
  bool textInput = false;
  bool mouseHeld = false;
  bool fingerHeld = false;
  // Meaningful only while fingerHeld is true.
  SDL_FingerID finger = 0;

  // Window points (origin top left) to drawable pixels (origin bottom left).
  Vector2 FromWindow(int x, int y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // With a 540 by 960 window and a 1080 by 1920 drawable both scales are 2, so point (100, 200)
    // becomes pixel (200, 1520). The fallback to 1 avoids dividing by a zero window size.
    const float sx = static_cast<float>(dw) / static_cast<float>(ww > 0 ? ww : 1);
    const float sy = static_cast<float>(dh) / static_cast<float>(wh > 0 ? wh : 1);
    return {static_cast<float>(x) * sx, static_cast<float>(dh) - static_cast<float>(y) * sy};
  }
  // Touch positions come as fractions of the window.
  Vector2 FromTouch(float x, float y) const {
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // On a 1080 by 1920 drawable, a touch at (0.25, 0.25) gives (270, 1440).
    return {x * static_cast<float>(dw), (1 - y) * static_cast<float>(dh)};
  }
};

SdlWindow::SdlWindow(const Settings& settings) : impl(std::make_unique<Impl>()) {
  const int width = settings.width, height = settings.height;
  // A finger already reaches the game as the pointer; SDL's copies as mouse events would double it.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The opposite copying is off too, so a mouse press does not also arrive as a finger.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(SdlError("cannot open a window (SDL video)"));
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (impl->window == nullptr) {
    // The message is built before the cleanup, because later SDL calls may replace the error text.
    // A constructor that throws never reaches the destructor, so each failure path undoes what has
    // succeeded so far.
    const std::string why = SdlError("cannot open a window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error(why);
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (impl->context == nullptr) {
    const std::string why = SdlError("no OpenGL 3.3 core context");
    SDL_DestroyWindow(impl->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error(why);
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // The swap interval applies to the current context, hence after SDL_GL_MakeCurrent. A refusal is
  // not an error: it only leaves vsync false.
  impl->vsync = SDL_GL_SetSwapInterval(1) == 0;
  // Desktop SDL starts with text input on; the game asks for it only while a field is edited.
  SDL_StopTextInput();
}

SdlWindow::~SdlWindow() {
  // The context goes before the window it was made for, and the subsystems go last.
  SDL_GL_DeleteContext(impl->context);
  SDL_DestroyWindow(impl->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Runs until SDL's queue is empty and does not wait for new events. Entries already in the vector
// are kept.
void SdlWindow::PollEvents(std::vector<WindowEvent>& out) {
  SDL_Event e;
  auto pointer = [&out](PointerAction action, Vector2 position) {
    WindowEvent event;
    event.kind = WindowEvent::Kind::Pointer;
    event.action = action;
    event.position = position;
    out.push_back(event);
  };
  auto simple = [&out](WindowEvent::Kind kind) {
    WindowEvent event;
    event.kind = kind;
    out.push_back(event);
  };
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT:
        simple(WindowEvent::Kind::Quit);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) simple(WindowEvent::Kind::FocusLost);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) simple(WindowEvent::Kind::FocusGained);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // A left press made while a finger holds the pointer is dropped and mouseHeld stays false,
        // so the motion and release that follow it are ignored as well.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || impl->fingerHeld) break;
        impl->mouseHeld = true;
        pointer(PointerAction::Down, impl->FromWindow(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        // Motion counts only during a drag; hovering produces no events.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !impl->mouseHeld) break;
        pointer(PointerAction::Move, impl->FromWindow(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !impl->mouseHeld) break;
        impl->mouseHeld = false;
        pointer(PointerAction::Up, impl->FromWindow(e.button.x, e.button.y));
        break;
      case SDL_FINGERDOWN:
        if (impl->fingerHeld || impl->mouseHeld) break;  // only the first finger steers
        impl->fingerHeld = true;
        // Remembered so that motion and release from other fingers can be told apart from the
        // steering one.
        impl->finger = e.tfinger.fingerId;
        pointer(PointerAction::Down, impl->FromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        if (impl->fingerHeld && e.tfinger.fingerId == impl->finger)
          pointer(PointerAction::Move, impl->FromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        // Another finger lifting must not end the hold. A second finger that landed during the
        // hold stays ignored even after the first lifts, because its own press was never accepted.
        if (!impl->fingerHeld || e.tfinger.fingerId != impl->finger) break;
        impl->fingerHeld = false;
        pointer(PointerAction::Up, impl->FromTouch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_TEXTINPUT: {
        WindowEvent event;
        event.kind = WindowEvent::Kind::Text;
        event.text = e.text.text;
        out.push_back(event);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat != 0) {
          // A held Backspace repeats in the field being typed into, as a typed "\b"; game keys
          // see one press per hold.
          if (impl->textInput && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE) {
            WindowEvent event;
            event.kind = WindowEvent::Kind::Text;
            event.text = "\b";
            out.push_back(event);
          }
          break;
        }
        const KeyCode key = FromSdl(e.key.keysym.sym);
        // Unmapped keys yield no Key event; characters they type can still arrive through
        // SDL_TEXTINPUT.
        if (key == KeyCode::None) break;
        WindowEvent event;
        event.kind = WindowEvent::Kind::Key;
        event.key = key;
        event.down = e.type == SDL_KEYDOWN;
        out.push_back(event);
        break;
      }
      default:
        break;
    }
  }
}

void SdlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(impl->window, &width, &height); }

void SdlWindow::Swap() { SDL_GL_SwapWindow(impl->window); }

bool SdlWindow::HasVsync() const { return impl->vsync; }

void SdlWindow::SetTextInput(bool on) {
  // SDL is called only when the state changes, so asking for the same state every frame costs
  // nothing.
  if (on == impl->textInput) return;
  impl->textInput = on;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

std::string SdlWindow::GlDescription() const {
  auto text = [](GLenum name) {
    // glGetString needs a current context and returns null on error; building a string from null
    // is undefined, so "?" stands in.
    const auto* value = reinterpret_cast<const char*>(glGetString(name));
    return std::string(value != nullptr ? value : "?");
  };
  return text(GL_VERSION) + " / " + text(GL_RENDERER);
}

std::filesystem::path SdlWindow::UserDataFolder() {
  char* path = SDL_GetPrefPath("Quizdelve", "quizdelve");
  if (path == nullptr) return {};
  // SDL allocated the string, so it is copied into the path before being freed.
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

double SdlWindow::Seconds() {
  // The counter starts at an arbitrary point, so only differences between two results mean
  // anything.
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlWindow::Sleep(double seconds) {
  // Whole milliseconds, rounded down: 0.0169 s waits 16 ms. The test also keeps negative times
  // from being cast to an unsigned value.
  if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

}  // namespace qd
