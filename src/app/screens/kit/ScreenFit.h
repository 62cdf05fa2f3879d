#pragma once

#include <functional>
#include <memory>

namespace engine {
class Node;
}  // namespace engine

namespace app {

// Full-screen layouts on the visible screen, which a new window size changes while the client runs.
//
// fitToScreen is how a full-screen layout is placed: its root at the visible size, the layout
// pass, `Node_center` at the screen's middle. fitScreensToWindow does it again for every such
// layout still on screen, makes the popup bases cover the screen again with their layout in the
// middle, and then runs the screens' own placements by the screen's width (ScreenFitHook).
// Nothing is entered again or asked of the server, and what the player typed, scrolled or
// reached stays as it was.
void fitToScreen(engine::Node& root, engine::Node* center);
void rememberScreenLayout(const std::shared_ptr<engine::Node>& root);
void fitScreensToWindow();

// A screen's own placement by the screen's size, run after the layouts were fitted again; it
// ends with the object.
class ScreenFitHook {
 public:
  ScreenFitHook() = default;
  explicit ScreenFitHook(std::function<void()> place);
  ~ScreenFitHook();
  ScreenFitHook(const ScreenFitHook&) = delete;
  ScreenFitHook& operator=(const ScreenFitHook&) = delete;
  ScreenFitHook(ScreenFitHook&& other) noexcept;
  ScreenFitHook& operator=(ScreenFitHook&& other) noexcept;

 private:
  unsigned long long id_ = 0;
};

}  // namespace app
