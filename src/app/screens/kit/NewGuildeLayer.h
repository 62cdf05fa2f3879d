#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/event/Events.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
// Input: the overlay holds the client's touch lock while it waits and builds, and once it is up
// with its own touch handling it lowers every hold (a screen's opening or a chapter title still
// holding input would otherwise eat the player's first tap on the hand). If the pointed widget
// leaves the scene during the wait (removed for good or taken off to be put back later), the
// overlay is not built and only its own hold is lowered.
class NewGuildeLayer {
 public:
  static constexpr float kShowDelay = 0.3f;
  static constexpr float kTypingStep = 0.05f;
  static constexpr float kTouchBox = 100;
  static constexpr int kZOrder = 10000;
  static constexpr int kMascotTag = 10001;
  static constexpr std::uint8_t kForcedBackdrop = 89;
  // The overlay's node on the running scene, by which a picture of a step names what it shows.
  static constexpr const char* kLayerName = "NewGuildeLayer";

  using Callback = std::function<void()>;

  // A soft (optional) guide's step: the overlay shows that step's bubble instead of the current
  // tutorial step's panel, and a tap beside the target only closes it, the tutorial step stays.
  struct Params {
    std::optional<int> soft_guide_no;
    std::int64_t step = 0;
  };

  // The drag guide's listeners: a touch that began on the start widget is handed over with its
  // moves; `onEnd` and then `endcallback` run when it ends on the end widget, `onCancel` when it
  // ends anywhere else or is cancelled.
  struct TouchMoveCallbacks {
    std::function<void(const engine::Touch&)> onBegain;
    std::function<void(const engine::Touch&)> onMove;
    std::function<void(const engine::Touch&)> onCancel;
    std::function<void(const engine::Touch&)> onEnd;
    Callback endcallback;
  };
  static constexpr float kTouchMoveTime = 3;

  static void install(DyDataManager* data, packages::net::NetEngine* net);

  // After 0.3 s, the hand on `target` for the current step; `touchcallback` runs when the player
  // taps inside the 100 x 100 box around it once the text is complete. A null target, or one that
  // has left the scene by then, does nothing. A target a player cannot tap (hidden itself or by a
  // parent, disabled, its middle off the visible screen) gets no hand: a warning names the step
  // and the target and the local step becomes 0, unsaved, so every screen answers taps and the
  // next login resumes from the saved step.
  static void show(engine::Node* target, Callback touchcallback, std::optional<Params> params = std::nullopt);
  // At once, the dialogue of row `step` without a hand; `touchcallback` runs on a tap once the
  // text is complete.
  static void showDialogue(Callback touchcallback, std::int64_t step);
  // At once and without backdrop, the panel of row `step` and a hand that moves from `point` of
  // the start widget to `point` of the end widget in 3 s, over and over, until the drag is done.
  static void showTouchMove(engine::Node* start_target, engine::Node* end_target, TouchMoveCallbacks touchcallbacks,
                            std::int64_t step, engine::Vec2 point = {});

  // The bubble of soft guide `softGuideNo` at its step `step` on the overlay `layer`; the text is
  // complete at once. A step without a text keeps the bubble's own.
  static void checkSoftGuide(int softGuideNo, std::int64_t step, engine::Node& layer);

  // CGuideCount with the `save_guide_id` of the current step's row; nothing without a row.
  static void sendCurGuideCount();
  // CGuideCount with a step number of the caller's own.
  static void sendGuideCount(std::int64_t step);
  // CGuideCount with `step` and the stage the tutorial waits at after a lost battle there; the
  // server keeps the wait until a later save.
  static void sendGuideWait(std::int64_t step, int tollgate);
  // Clears the jump record, sets the step to 0 and saves 0.
  static void sendGuideCountOver();
  // Clears the jump record and saves 0; the local step goes on until a restart, and the steps
  // after it save nothing more (a new login shows no tutorial).
  static void sendGuideCountOverEx();

  // A target was refused since the client started (install): no tutorial stretch starts before
  // the next login, which resumes from the saved step.
  static bool stoppedUntilLogin();

  static bool show_all();
  static bool isShowSkip();
  static bool isMandatory();

  // The overlay on screen, or null.
  static engine::Node* current();
  // The touch box of the pointed widget in world coordinates (edges included).
  static engine::Rect touchBox();
  // The widget the hand points at while the overlay shows, or null (a dialogue, a drag).
  static engine::Node* target();
  // Removes the overlay and its touch handler (a scene change does this by itself).
  static void close();

  // The skip button's touch box for a screen width.
  static engine::Rect skipBox(float screenWidth);
};

}  // namespace app
