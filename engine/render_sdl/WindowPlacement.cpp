/*
 * Keeps the desktop window's box and fullscreen flag in a key-value store and decides whether a
 * stored box can still be used. Loading checks only that the numbers are plausible; fittedTo
 * compares them with the screens given. Both answer with no box rather than a corrected one.
 */
#include "engine/render_sdl/WindowPlacement.h"

#include <cstdint>

#include "engine/platform/KeyValueStore.h"

namespace engine {
namespace {

// Keys of the device store that belong to the desktop window alone.
constexpr const char* kX = "desktop_window_x";
constexpr const char* kY = "desktop_window_y";
constexpr const char* kWidth = "desktop_window_width";
constexpr const char* kHeight = "desktop_window_height";
constexpr const char* kFullscreen = "desktop_window_fullscreen";

// Wider than any screen made, and far enough out for a desktop of several screens.
constexpr std::int64_t kMinSide = 1;
constexpr std::int64_t kMaxSide = 32768;
constexpr std::int64_t kMaxOffset = 65536;

// Edges may touch: on a screen 1920 wide at x 0, a box 1920 wide fits at x 0 but not at x 1.
bool inside(const DesktopBox& box, const DesktopBox& screen) {
  return box.x >= screen.x && box.y >= screen.y && box.x + box.width <= screen.x + screen.width &&
         box.y + box.height <= screen.y + screen.height;
}

}  // namespace

std::optional<DesktopBox> WindowPlacement::fittedTo(const std::vector<DesktopBox>& screens) const {
  if (!box || box->width <= 0 || box->height <= 0) return std::nullopt;
  // One screen must hold the whole box, so a box spanning two is refused.
  for (const DesktopBox& screen : screens)
    if (inside(*box, screen)) return box;
  return std::nullopt;
}

WindowPlacement WindowPlacement::load(const KeyValueStore& store) {
  WindowPlacement placement;
  placement.fullscreen = store.getBool(kFullscreen, false);
  if (!store.has(kX) || !store.has(kY) || !store.has(kWidth) || !store.has(kHeight)) return placement;
  const std::int64_t x = store.getInt(kX), y = store.getInt(kY);
  const std::int64_t width = store.getInt(kWidth), height = store.getInt(kHeight);
  const auto offset = [](std::int64_t v) { return v >= -kMaxOffset && v <= kMaxOffset; };
  const auto side = [](std::int64_t v) { return v >= kMinSide && v <= kMaxSide; };
  // Checked in 64 bits before the casts, so a number too large for an int is rejected, not cut
  // short. For a loaded box x + width is at most 98304.
  if (offset(x) && offset(y) && side(width) && side(height))
    placement.box = DesktopBox{static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height)};
  return placement;
}

void WindowPlacement::save(KeyValueStore& store) const {
  store.setBool(kFullscreen, fullscreen);
  if (!box) {
    // Without this, the next load would bring back the earlier box.
    for (const char* key : {kX, kY, kWidth, kHeight}) store.remove(key);
    return;
  }
  store.setInt(kX, box->x);
  store.setInt(kY, box->y);
  store.setInt(kWidth, box->width);
  store.setInt(kHeight, box->height);
}

}  // namespace engine
