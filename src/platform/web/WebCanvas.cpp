/*
 * Turns the browser's touch, mouse, keyboard and focus callbacks into one queue of WindowEvents,
 * and keeps a WebGL 2 drawing buffer matched to the canvas's size. The constructor creates the
 * context and registers static handlers with a raw pointer to Impl; each handler casts it back and
 * works on that shared state, and PollEvents drains the queue. Pointer positions are scaled by the
 * sizes the last Resize stored, so DrawableSize, which calls it, has to run regularly for taps to
 * land right. A held finger and a held mouse button shut each other out, so the queue describes a
 * single pointer.
 */
#include "platform/web/WebCanvas.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/web/WebImports.h"

namespace qd {

namespace {

constexpr const char* canvasTarget = "#canvas";

// DOM codes name a key's physical place, not the letter it types: the key marked A on a French
// keyboard arrives as "KeyQ". The arithmetic relies on KeyCode numbering its letters, digits and
// function keys consecutively.
KeyCode FromDomCode(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code[3] - 'A'));
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (code[5] - '0'));
  if ((code.size() == 2 || code.size() == 3) && code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
    // "F12" gives 1 * 10 + 2 = 12, so F1 + 11; "F13" gives 13, which the range check turns into
    // None.
    const int n = code.size() == 2 ? code[1] - '0' : (code[1] - '0') * 10 + (code[2] - '0');
    if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (n - 1));
    return KeyCode::None;
  }
  struct Named {
    std::string_view name;
    KeyCode key;
  };
  static constexpr Named named[] = {
      {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},
      {"Enter", KeyCode::Return},        {"NumpadEnter", KeyCode::Return},
      {"Escape", KeyCode::Escape},       {"Space", KeyCode::Space},
      {"Backquote", KeyCode::BackQuote}, {"ArrowUp", KeyCode::UpArrow},
      {"ArrowDown", KeyCode::DownArrow}, {"ArrowRight", KeyCode::RightArrow},
      {"ArrowLeft", KeyCode::LeftArrow},
  };
  for (const Named& entry : named)
    if (entry.name == code) return entry.key;
  return KeyCode::None;
}

// A DOM key value that types one character ("a", "é", "ß"), rather than naming a key ("Shift").
bool TypesCharacter(const char* key) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(key);
  const size_t length = std::strlen(key);
  // One UTF-8 character takes at most four bytes, so longer names such as "Shift" are out here.
  if (length == 0 || length > 4) return false;
  // The lead byte tells how long a single character must be. "é" is C3 A9: two bytes expected, two
  // present, so it types. "Tab" starts with an ASCII byte: one expected, three present, so it is a
  // key name.
  const size_t expected = bytes[0] < 0x80 ? 1 : bytes[0] >= 0xF0 ? 4 : bytes[0] >= 0xE0 ? 3 : 2;
  return expected == length && bytes[0] >= 0x20;
}

}  // namespace

struct WebCanvas::Impl {
  std::vector<WindowEvent> queue;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  int width = 1;
  int height = 1;
  double cssWidth = 1;
  double cssHeight = 1;
  bool textInput = false;
  bool mouseHeld = false;
  bool fingerHeld = false;
  // Set by a touch, a mouse press or a key, and never cleared; mouse moves do not count.
  bool gesture = false;
  // Starts true, so a focus event without an earlier loss queues nothing.
  bool focused = true;
  // Identifier of the finger that steers; meaningful only while fingerHeld is true.
  long finger = 0;

  // CSS pixels from the canvas's top left to drawing-buffer pixels from its bottom left.
  Vector2 FromCss(double x, double y) const {
    // On a 400 by 800 CSS canvas with an 800 by 1600 buffer, the point (100, 200) becomes x = 200
    // and y = 1600 - 400 = 1200.
    const double sx = static_cast<double>(width) / (cssWidth > 0 ? cssWidth : 1);
    const double sy = static_cast<double>(height) / (cssHeight > 0 ? cssHeight : 1);
    return {static_cast<float>(x * sx), static_cast<float>(height - y * sy)};
  }

  void Pointer(PointerAction action, Vector2 position) {
    WindowEvent event;
    event.kind = WindowEvent::Kind::Pointer;
    event.action = action;
    event.position = position;
    queue.push_back(event);
  }

  // Blur and page visibility both report here and can tell of the same loss, so only a change of
  // state makes an event.
  void Focus(bool on) {
    if (on == focused) return;
    focused = on;
    WindowEvent event;
    event.kind = on ? WindowEvent::Kind::FocusGained : WindowEvent::Kind::FocusLost;
    queue.push_back(event);
  }

  void Resize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(canvasTarget, &w, &h);
    const double ratio = emscripten_get_device_pixel_ratio();
    cssWidth = w > 0 ? w : 1;
    cssHeight = h > 0 ? h : 1;
    // 540.4 CSS pixels at a ratio of 1.5 round to 811; the lower bound keeps the buffer at one
    // pixel or more.
    const int pw = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int ph = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Setting a canvas's size clears its drawing buffer even when the size is the same, so it is
    // set only on a change.
    if (pw != width || ph != height) {
      width = pw;
      height = ph;
      emscripten_set_canvas_element_size(canvasTarget, width, height);
    }
  }

  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto& self = *static_cast<Impl*>(data);
    self.gesture = true;
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      // The event also lists fingers that did nothing. Without this check, lifting a second finger
      // would end the press of the first one, which is still down.
      if (!t.isChanged) continue;
      const Vector2 at = self.FromCss(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (self.fingerHeld || self.mouseHeld) continue;  // only the first finger steers
        self.fingerHeld = true;
        self.finger = t.identifier;
        self.Pointer(PointerAction::Down, at);
      } else if (self.fingerHeld && t.identifier == self.finger) {
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
          self.Pointer(PointerAction::Move, at);
        } else {  // end or cancel
          self.fingerHeld = false;
          self.Pointer(PointerAction::Up, at);
        }
      }
    }
    return EM_TRUE;  // no scrolling, zooming or copied mouse events
  }

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto& self = *static_cast<Impl*>(data);
    const Vector2 at = self.FromCss(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
      self.gesture = true;
      // Other buttons, and a press while a pointer is already down, queue nothing and are left to
      // the browser.
      if (e->button != 0 || self.fingerHeld || self.mouseHeld) return EM_FALSE;
      self.mouseHeld = true;
      self.Pointer(PointerAction::Down, at);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
      if (self.mouseHeld) self.Pointer(PointerAction::Move, at);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
      // Releases are heard from the whole window, so one whose press began outside the canvas
      // arrives here without a Down and must not queue an Up.
      if (e->button != 0 || !self.mouseHeld) return EM_FALSE;
      self.mouseHeld = false;
      self.Pointer(PointerAction::Up, at);
    }
    return EM_TRUE;
  }

  // One keydown can queue two events: with text input on, pressing "a" gives Text "a" and then Key
  // A down. Auto-repeats give further Text but no further Key events.
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    auto& self = *static_cast<Impl*>(data);
    self.gesture = true;
    const KeyCode key = FromDomCode(e->code);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // With Ctrl or Meta held the key is a shortcut: Ctrl+C queues its Key event but no Text "c".
    if (down && self.textInput && !e->ctrlKey && !e->metaKey) {
      // A held Backspace repeats in the field being typed into; characters type themselves.
      if (key == KeyCode::Backspace && e->repeat) {
        WindowEvent event;
        event.kind = WindowEvent::Kind::Text;
        event.text = "\b";
        self.queue.push_back(event);
      } else if (TypesCharacter(e->key)) {
        WindowEvent event;
        event.kind = WindowEvent::Kind::Text;
        event.text = e->key;
        self.queue.push_back(event);
      }
    }
    // While text input is on, even repeats and unmapped keys are kept from the page; otherwise the
    // browser handles them as usual.
    if (e->repeat || key == KeyCode::None) return self.textInput ? EM_TRUE : EM_FALSE;
    WindowEvent event;
    event.kind = WindowEvent::Kind::Key;
    event.key = key;
    event.down = down;
    self.queue.push_back(event);
    return EM_TRUE;  // Tab, Space and the arrows belong to the game, not to the page
  }

  static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* data) {
    static_cast<Impl*>(data)->Focus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
  }

  static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    static_cast<Impl*>(data)->Focus(!e->hidden);
    return EM_FALSE;
  }
};

WebCanvas::WebCanvas() : impl(std::make_unique<Impl>()) {
  EmscriptenWebGLContextAttributes attributes;
  // Fills in every attribute with its default, so it has to come before the assignments below.
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_TRUE;
  // RGBA: the renderer copies the frame into an RGBA texture, which ES refuses from RGB.
  attributes.alpha = EM_TRUE;
  // Keeps the last frame readable for screenshots taken by the page.
  attributes.preserveDrawingBuffer = EM_TRUE;
  impl->context = emscripten_webgl_create_context(canvasTarget, &attributes);
  // This check comes before any handler is registered: the throw frees impl, and no callback may
  // be left pointing at it.
  if (impl->context <= 0) throw std::runtime_error("this browser gives no WebGL 2 context");
  emscripten_webgl_make_context_current(impl->context);
  // Sizes must be known before the first pointer event is converted.
  impl->Resize();

  // Impl lives on the heap at a fixed address, so the handlers can keep this pointer until the
  // destructor removes them.
  Impl* self = impl.get();
  emscripten_set_touchstart_callback(canvasTarget, self, EM_TRUE, &Impl::OnTouch);
  emscripten_set_touchmove_callback(canvasTarget, self, EM_TRUE, &Impl::OnTouch);
  emscripten_set_touchend_callback(canvasTarget, self, EM_TRUE, &Impl::OnTouch);
  emscripten_set_touchcancel_callback(canvasTarget, self, EM_TRUE, &Impl::OnTouch);
  emscripten_set_mousedown_callback(canvasTarget, self, EM_TRUE, &Impl::OnMouse);
  // Moves and releases count anywhere in the page, so a drag that leaves the canvas ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &Impl::OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &Impl::OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &Impl::OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &Impl::OnKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &Impl::OnFocus);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &Impl::OnFocus);
  emscripten_set_visibilitychange_callback(self, EM_TRUE, &Impl::OnVisibility);
}

WebCanvas::~WebCanvas() {
  // The listeners hold a raw pointer to impl, so they go before the member is freed. This removes
  // every listener set through Emscripten's HTML5 API, not only those of this object.
  emscripten_html5_remove_all_event_listeners();
  emscripten_webgl_destroy_context(impl->context);
}

void WebCanvas::PollEvents(std::vector<WindowEvent>& out) {
  // Appends after whatever the caller already has in `out`; clearing the queue then makes each
  // event arrive once.
  out.insert(out.end(), impl->queue.begin(), impl->queue.end());
  impl->queue.clear();
}

void WebCanvas::DrawableSize(int& width, int& height) {
  impl->Resize();
  width = impl->width;
  height = impl->height;
}

void WebCanvas::SetTextInput(bool on) {
  // Only a change reaches the page, so callers may repeat the same state every frame.
  if (on == impl->textInput) return;
  impl->textInput = on;
  qd_web_text_input(on ? 1 : 0);
}

std::string WebCanvas::GlDescription() const {
  auto text = [](GLenum name) {
    const auto* value = reinterpret_cast<const char*>(glGetString(name));
    // glGetString can return null, for instance without a current context, and std::string must
    // not be built from null.
    return std::string(value != nullptr ? value : "?");
  };
  return text(GL_VERSION) + " / " + text(GL_RENDERER);
}

bool WebCanvas::HadGesture() const { return impl->gesture; }

// The browser clock counts milliseconds: 2500 becomes 2.5.
double WebCanvas::Seconds() { return emscripten_get_now() / 1000.0; }

}  // namespace qd
