#pragma once

#include "app/UiMap.h"

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace packages::net {
class NetEngine;
}

namespace app {

class DyDataManager;

// The tutorial overlay over the running scene: a pointing hand at one widget with a touch box,
// a backdrop (dim on a forced step), a speech panel with a typed text, the mascot and the skip
// button, and the two saves of the tutorial step. Screens decide which step follows which; the
// overlay reads the row of the current step (`st_guide`) and runs the screen's callback when
// the player taps the pointed widget or taps away a finished dialogue.
//
// Input: the overlay holds one raise of the client's touch lock while it waits and builds, and
// lowers exactly that one (the locks other windows hold stay theirs). If the pointed widget
// leaves the scene during the wait, the overlay is not built and the lock is lowered all the same.
class NewGuildeLayer {
 public:
  static constexpr float kShowDelay = 0.3f;
  static constexpr float kTypingStep = 0.05f;
  static constexpr float kTouchBox = 100;
  static constexpr int kZOrder = 10000;
  static constexpr int kMascotTag = 10001;
  static constexpr std::uint8_t kForcedBackdrop = 89;

  using Callback = std::function<void()>;

  static void install(DyDataManager* data, packages::net::NetEngine* net);

  // After 0.3 s, the hand on `target` for the current step; `touchcallback` runs when the player
  // taps inside the 100 x 100 box around it once the text is complete. A null target does nothing.
  static void show(engine::Node* target, Callback touchcallback);
  // At once, the dialogue of row `step` without a hand; `touchcallback` runs on a tap once the
  // text is complete.
  static void showDialogue(Callback touchcallback, std::int64_t step);

  // CGuideCount with the `save_guide_id` of the current step's row; nothing without a row.
  static void sendCurGuideCount();
  // CGuideCount with a step number of the caller's own.
  static void sendGuideCount(std::int64_t step);
  // Clears the jump record, sets the step to 0 and saves 0.
  static void sendGuideCountOver();
  // Clears the jump record and saves 0; the local step goes on until a restart.
  static void sendGuideCountOverEx();

  static bool show_all();
  static bool isShowSkip();
  static bool isMandatory();

  // The overlay on screen, or null.
  static engine::Node* current();
  // The touch box of the pointed widget in world coordinates (edges included).
  static engine::Rect touchBox();
  // Removes the overlay and its touch handler (a scene change does this by itself).
  static void close();

  // The skip button's touch box for a screen width.
  static engine::Rect skipBox(float screenWidth);
};

}  // namespace app
