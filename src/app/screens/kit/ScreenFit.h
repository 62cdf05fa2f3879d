#pragma once

#include <functional>
#include <memory>

namespace engine {
class Node;
}  // namespace engine

namespace app {

// Full-screen layouts on the visible screen, whose size a new window size changes while the
// client runs.
//
// fitToScreen places a full-screen layout when it is built: the nodes covering the whole design
// area (backgrounds, dimmers) are made to span their parent's width, the root takes the visible
// size, the layout pass runs and `Node_center` goes to the screen's middle.
//
// fitScreensToWindow follows a new visible size: every full-screen layout still alive is laid out
// again (engine::relayout, which keeps what code placed after the first pass), `Node_center` follows
// the middle, the popup bases under the running scene cover the screen with their layout in the
// middle, and the screens' own placements by the screen's size run (ScreenFitHook), the overlays'
// last, since they follow what they point at. Nothing is entered again or asked of the server;
// what the player typed, scrolled or reached stays as it was.
void fitToScreen(engine::Node& root, engine::Node* center);
void fitScreensToWindow();

// A screen's own placement by the screen's size, run after the layouts were fitted again; it
// ends with the object. An overlay's (the tutorial's hand over a widget) runs after every screen's.
class ScreenFitHook {
 public:
  enum class Stage { Screen, Overlay };
  ScreenFitHook() = default;
  explicit ScreenFitHook(std::function<void()> place, Stage stage = Stage::Screen);
  ~ScreenFitHook();
  ScreenFitHook(const ScreenFitHook&) = delete;
  ScreenFitHook& operator=(const ScreenFitHook&) = delete;
  ScreenFitHook(ScreenFitHook&& other) noexcept;
  ScreenFitHook& operator=(ScreenFitHook&& other) noexcept;

 private:
  unsigned long long id_ = 0;
  Stage stage_ = Stage::Screen;
};

}  // namespace app
