#pragma once

#include "engine/director/FrameHooks.h"
#include "engine/director/ScreenLayout.h"
#include "engine/director/Transition.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

// Owns the frame: the stack of scenes, the screen layout and the renderer. One instance
// (Director::instance()), driven by the platform loop or by tests through tick(dt).
//
// Scene switches asked for by replaceScene, pushScene, popScene and end take effect at the start
// of the next tick, so the caller can finish setting up the new scene first; of several asked
// for before a tick, the last one wins. runWithScene on an empty director shows at once.
//
// Notices of a replace: at the switch the old scene gets exit-transition-started; without an
// animated transition it then gets exit (and cleanup), and the new scene enter and
// enter-transition-finished. With an animated transition the new scene gets enter at the switch;
// when the transition ends the old scene gets exit (and cleanup), then the new one
// enter-transition-finished. Push does the same but keeps the old scene (no cleanup); pop drops
// the top scene and the one below enters again. Touches are not dispatched during a transition.
//
// Each tick: frame hooks (real dt, also when paused), the pending scene switch, then unless
// paused the scheduler (dt, scaled inside by the time scale), actions (scaled dt) and the
// transition (real dt), then drawing.
class Director {
 public:
  static Director& instance();

  // --- screen
  void setFrameSize(Size pixels);
  const ScreenLayout& screen() const { return screen_; }
  Size visibleSize() const { return screen_.visibleSize; }
  Vec2 visibleOrigin() const { return screen_.visibleOrigin; }
  Size designSize() const { return screen_.designSize; }

  // --- scenes
  void runWithScene(ScenePtr scene);
  void replaceScene(ScenePtr scene, Transition transition = {});
  void pushScene(ScenePtr scene, Transition transition = {});
  void popScene(Transition transition = {});
  // The scene on top (the incoming one during a transition); null when none.
  Scene* runningScene() const;
  std::size_t sceneCount() const { return stack_.size(); }
  bool inTransition() const { return transition_.has_value(); }

  // --- time
  // Holds timers, actions and transitions; frame hooks, input and drawing go on.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  void setTimeScale(float scale) { scheduler().setTimeScale(scale); }
  float timeScale() const { return scheduler().timeScale(); }
  // Ends the main loop at the next tick: every scene leaves, timers and actions are dropped.
  void end();
  bool hasEnded() const { return ended_; }

  // One frame of dt seconds.
  void tick(float dt) { tick(dt, dt); }
  // One frame that lasted `measured` seconds on the steady clock (the loop at a window): the
  // timers marked real-time count all of it; frame hooks, actions, transitions and the other
  // timers at most kLongestStep, so that a stall does not leap through a battle.
  void tickMeasured(float measured) { tick(std::min(measured, kLongestStep), measured); }
  static constexpr float kLongestStep = 0.25f;
  std::uint64_t frameCount() const { return frames_; }
  // Whether anything moves by itself: actions, a transition or a scene switch to come.
  bool animating() const;

  // --- services
  FrameHooks& frameHooks() { return hooks_; }
  // Drops cached pictures and descriptions through the hooks the caches registered.
  PurgeHooks& purgeHooks() { return purgeHooks_; }
  void purgeCachedData() { purgeHooks_.run(); }
  Scheduler& scheduler() const { return engine::scheduler(); }
  ActionManager& actions() const { return engine::actionManager(); }
  EventDispatcher& events() const { return engine::eventDispatcher(); }
  // The renderer frames are drawn with (a null renderer unless a backend was set).
  Renderer& renderer() { return *renderer_; }
  void setRenderer(std::unique_ptr<Renderer> renderer);
  // Whether tick draws; headless runs that never look at pixels may switch it off.
  void setDrawingEnabled(bool on) { drawing_ = on; }
  void drawFrame();

  // Back to the state of a fresh start (tests): scenes leave at once, timers and actions are
  // dropped, touches in progress forgotten, dispatch switched on, time scale 1, not paused, not
  // ended, 1024 x 640 frame. Frame hooks and listener registrations stay.
  void reset();

 private:
  Director();
  ~Director();

  enum class Change { Replace, Push, Pop, End };
  struct Pending {
    Change change;
    ScenePtr scene;
    Transition transition;
  };
  struct Running {
    ScenePtr outgoing;
    bool keepOutgoing = false;  // a push keeps it below
    Transition transition;
    double elapsed = 0;
  };

  void tick(float dt, float realDt);
  void applyPending();
  void switchTo(ScenePtr incoming, ScenePtr outgoing, bool keepOutgoing, const Transition& transition);
  void advanceTransition(float dt);
  void finishTransition();
  void leave(Scene& scene, bool cleanup);
  void endNow();
  void syncEvents();
  void drawTransition(Renderer& renderer, const DrawContext& base);

  ScreenLayout screen_;
  std::vector<ScenePtr> stack_;
  std::optional<Pending> pending_;
  std::optional<Running> transition_;
  FrameHooks hooks_;
  PurgeHooks purgeHooks_;
  std::unique_ptr<Renderer> renderer_;
  bool paused_ = false;
  bool ended_ = false;
  bool drawing_ = true;
  std::uint64_t frames_ = 0;
};

}  // namespace engine
