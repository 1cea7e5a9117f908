#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/WindowEvent.h"

namespace qd {

// The game's window: SDL2 with an OpenGL 3.3 core context made current on the calling thread,
// double buffered with vsync where the driver offers it. The mouse and the first finger on a
// touch screen are the one pointer.
class SdlWindow {
 public:
  struct Settings {
    std::string title = "Quizdelve";
    int width = 540;  // [screen points] portrait 9:16 by default
    int height = 960;
  };

  // Throws std::runtime_error (one line) when there is no display or no GL 3.3 core context.
  explicit SdlWindow(const Settings& settings);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Appends what happened since the last call, in order.
  void PollEvents(std::vector<WindowEvent>& out);
  // [pixels] what GL draws on; may differ from the window size on high-density screens.
  void DrawableSize(int& width, int& height) const;
  void Swap();
  bool HasVsync() const;
  // Starts or stops the system's text input (typed characters as Text events; an on-screen
  // keyboard where there is one). Off at first. While it is on, each key repeat of a held
  // Backspace comes as a Text event "\b"; other key repeats are dropped.
  void SetTextInput(bool on);
  // "3.3 (Core Profile) Mesa 22.3.6 / llvmpipe (...)": for the log.
  std::string GlDescription() const;

  // Where a player's data lives between runs ($XDG_DATA_HOME/quizdelve or the like); empty when
  // SDL cannot tell.
  static std::filesystem::path UserDataFolder();
  // [s] a steady clock for frame times.
  static double Seconds();
  static void Sleep(double seconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace qd
