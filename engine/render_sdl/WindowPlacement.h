#pragma once

#include <optional>
#include <vector>

namespace engine {

class KeyValueStore;

// A rectangle on the desktop, in the screen coordinates the window system places windows in.
struct DesktopBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const DesktopBox&) const = default;
};

// Where the window was when the last run ended: its size and place while windowed (kept also
// while it covered the screen, so that leaving full screen gives that window back) and whether
// it covered the screen.
struct WindowPlacement {
  static constexpr int kDefaultWidth = 1024;
  static constexpr int kDefaultHeight = 640;

  std::optional<DesktopBox> box;  // none: the default size, centred
  bool fullscreen = false;

  // The box the window opens at on these screens: the kept one when it lies wholly on one of
  // them, else none (the default size, centred). A screen taken away or made smaller since the
  // last run must not leave the window out of reach or larger than any screen.
  std::optional<DesktopBox> fittedTo(const std::vector<DesktopBox>& screens) const;

  // Read from the device store; values that are missing or out of range give no box.
  static WindowPlacement load(const KeyValueStore& store);
  void save(KeyValueStore& store) const;
};

}  // namespace engine
