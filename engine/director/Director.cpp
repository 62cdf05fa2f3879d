/*
 * Runs a stack of scenes, the top one being current, and advances and draws it once per tick.
 * Replace, push, pop and end only record a pending change; tick applies it between the hooks and
 * the updates, so a scene is not torn down in the middle of its own update. During an animated
 * change the incoming scene is already on the stack, while the outgoing one is held by the
 * transition until its time is up. After a change to the stack or the transition, syncEvents must
 * run, so that events reach the right scene and touches stay blocked during transitions.
 */
#include "engine/director/Director.h"

#include "engine/render/NullRenderer.h"

#include <algorithm>

namespace engine {

Director& Director::instance() {
  // The scheduler and the action manager must outlive the scenes the director releases when
  // the process ends: make sure they are constructed first.
  engine::scheduler();
  engine::actionManager();
  engine::eventDispatcher();
  static Director director;
  return director;
}

Director::Director() : renderer_(std::make_unique<NullRenderer>()) { setFrameSize({1024, 640}); }

Director::~Director() {
  transition_.reset();
  pending_.reset();
  stack_.clear();
}

void Director::setFrameSize(Size pixels) {
  screen_ = ScreenLayout::forFrame(pixels);
  Scene::setDefaultSize(screen_.visibleSize);
  for (auto& scene : stack_) scene->setContentSize(screen_.visibleSize);
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
  // Null turns into a NullRenderer, so drawFrame can use renderer_ unchecked.
  renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

// --- scenes

void Director::runWithScene(ScenePtr scene) {
  if (!scene) return;
  // With a scene already shown this becomes a replace and waits for a tick; only an empty director
  // enters the scene at once.
  if (!stack_.empty() || transition_) {
    replaceScene(std::move(scene));
    return;
  }
  ended_ = false;
  stack_.push_back(scene);
  syncEvents();
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void Director::syncEvents() {
  events().setSceneRoot(runningScene());
  events().setTouchesBlocked(transition_.has_value());
}

void Director::replaceScene(ScenePtr scene, Transition transition) {
  // There is one pending slot, so a later request overwrites an earlier one that has not been
  // applied. A null scene or the running one leaves the slot as it was.
  if (scene && scene.get() != runningScene()) pending_ = Pending{Change::Replace, std::move(scene), transition};
}

void Director::pushScene(ScenePtr scene, Transition transition) {
  // A scene may not be pushed while it is anywhere in the stack, so it is not entered a second
  // time.
  const bool stacked = std::find(stack_.begin(), stack_.end(), scene) != stack_.end();
  if (scene && !stacked) pending_ = Pending{Change::Push, std::move(scene), transition};
}

void Director::popScene(Transition transition) { pending_ = Pending{Change::Pop, nullptr, transition}; }

void Director::end() { pending_ = Pending{Change::End, nullptr, {}}; }

Scene* Director::runningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

// A scene covered by a push exits without cleanup, since a later pop enters it again.
void Director::leave(Scene& scene, bool cleanup) {
  if (scene.isRunning()) scene.onExit();
  if (cleanup) scene.cleanup();
}

void Director::applyPending() {
  if (!pending_) return;
  // The slot is emptied before any scene callback runs, so a change requested from onExit or
  // onEnter survives until the next tick.
  Pending next = std::move(*pending_);
  pending_.reset();
  // A transition still under way is completed first, so its incoming scene is told it has finished
  // entering before it may become the outgoing one.
  if (transition_) finishTransition();
  switch (next.change) {
    case Change::Replace: {
      ScenePtr outgoing = stack_.empty() ? nullptr : stack_.back();
      if (!stack_.empty()) stack_.pop_back();
      stack_.push_back(next.scene);
      switchTo(next.scene, std::move(outgoing), false, next.transition);
      break;
    }
    case Change::Push: {
      ScenePtr outgoing = stack_.empty() ? nullptr : stack_.back();
      stack_.push_back(next.scene);
      switchTo(next.scene, std::move(outgoing), true, next.transition);
      break;
    }
    case Change::Pop: {
      // With no scene below to return to, popping the last one ends the run.
      if (stack_.size() <= 1) {
        endNow();
        break;
      }
      ScenePtr outgoing = stack_.back();
      stack_.pop_back();
      switchTo(stack_.back(), std::move(outgoing), false, next.transition);
      break;
    }
    case Change::End:
      endNow();
      break;
  }
}

void Director::switchTo(ScenePtr incoming, ScenePtr outgoing, bool keepOutgoing, const Transition& transition) {
  ended_ = false;
  incoming->setContentSize(screen_.visibleSize);
  if (outgoing) outgoing->onExitTransitionDidStart();
  // When animated, the incoming scene enters while the outgoing one still runs, and
  // finishTransition does the leaving. Otherwise the outgoing scene exits before the other enters.
  if (transition.animated() && outgoing) {
    transition_ = Running{std::move(outgoing), keepOutgoing, transition, 0};
    syncEvents();
    incoming->onEnter();
    return;
  }
  if (outgoing) leave(*outgoing, !keepOutgoing);
  syncEvents();
  incoming->onEnter();
  incoming->onEnterTransitionDidFinish();
}

void Director::advanceTransition(float dt) {
  if (!transition_) return;
  transition_->elapsed += dt;
  // The small margin absorbs rounding in the summed steps: 0.499995 of a 0.5 second transition
  // counts as done.
  if (transition_->elapsed + 1e-5 >= transition_->transition.duration) finishTransition();
}

void Director::finishTransition() {
  // Moved out first, so the callbacks below find no transition in progress and syncEvents lifts
  // the touch block.
  Running done = std::move(*transition_);
  transition_.reset();
  leave(*done.outgoing, !done.keepOutgoing);
  done.outgoing.reset();
  syncEvents();
  if (Scene* incoming = runningScene()) incoming->onEnterTransitionDidFinish();
}

void Director::endNow() {
  if (transition_) finishTransition();
  // Scenes go from the top down, each off the stack before its callbacks; those not running get
  // only the cleanup.
  while (!stack_.empty()) {
    ScenePtr scene = stack_.back();
    stack_.pop_back();
    if (scene->isRunning()) scene->onExitTransitionDidStart();
    leave(*scene, true);
  }
  scheduler().cancelAll();
  actions().clear();
  ended_ = true;
  syncEvents();
}

void Director::reset() {
  pending_.reset();
  endNow();
  // endNow has just set this flag, which would keep later ticks from updating and drawing.
  ended_ = false;
  paused_ = false;
  drawing_ = true;
  frames_ = 0;
  scheduler().setTimeScale(1);
  events().reset();
  setRenderer(nullptr);
  setFrameSize({1024, 640});
}

// --- frame

bool Director::animating() const {
  return transition_.has_value() || pending_.has_value() || (!paused_ && actions().hasRunning());
}

void Director::tick(float dt, float realDt) {
  dt = std::max(0.f, dt);
  realDt = std::max(0.f, realDt);
  ++frames_;
  hooks_.run(dt);
  // Applied even when paused or ended, so a new scene can still take over; hooks ran first, so
  // their requests count in this same tick.
  applyPending();
  if (!paused_ && !ended_) {
    scheduler().tick(dt, realDt);
    // Actions follow the time scale, but the transition below takes the plain dt: at scale 0.5
    // actions run at half speed while a transition keeps its length.
    actions().tick(dt * scheduler().timeScale());
    advanceTransition(dt);
  }
  if (drawing_ && !ended_) drawFrame();
}

void Director::drawFrame() {
  Renderer& r = *renderer_;
  r.beginFrame(FrameInfo{screen_.designSize, Rect{screen_.visibleOrigin, screen_.visibleSize}});
  DrawContext base{AffineTransform::identity(), Color3B::white(), 255};
  if (transition_) {
    drawTransition(r, base);
  } else if (Scene* scene = runningScene()) {
    scene->visit(r, base);
  }
  r.endFrame();
}

void Director::drawTransition(Renderer& r, const DrawContext& base) {
  Scene& incoming = *stack_.back();
  Scene& outgoing = *transition_->outgoing;
  const Transition& t = transition_->transition;
  // The tick that starts a transition also advances it, so a 0.5 second one at 60 frames a second
  // is first drawn at about 1/30, not 0.
  const float p = std::clamp(float(transition_->elapsed / t.duration), 0.f, 1.f);
  const Size size = screen_.visibleSize;
  auto shifted = [&](float fx, float fy) {
    DrawContext c = base;
    c.world = AffineTransform::translation(fx * size.width, fy * size.height);
    return c;
  };
  auto faded = [&](float alpha) {
    DrawContext c = base;
    // Adding 0.5 rounds to nearest, as the cast alone would cut down: alpha 0.5 gives 128.
    c.opacity = std::uint8_t(std::clamp(alpha, 0.f, 1.f) * 255.f + 0.5f);
    return c;
  };
  switch (t.kind) {
    case TransitionKind::Fade: {
      // Out to the colour in the first half, in from it in the second.
      Scene& shown = p < 0.5f ? outgoing : incoming;
      shown.visit(r, base);
      // The cover peaks at p = 0.5, hiding the swap of scenes: p = 0.25 and p = 0.75 both give
      // half cover.
      float cover = p < 0.5f ? p * 2 : (1 - p) * 2;
      r.drawRect(AffineTransform::identity(), Rect{screen_.visibleOrigin, size},
                 Color4B{t.color, std::uint8_t(cover * 255.f + 0.5f)});
      break;
    }
    case TransitionKind::CrossFade:
      outgoing.visit(r, base);
      incoming.visit(r, faded(p));
      break;
    case TransitionKind::SlideFromLeft:
      // The scenes stay edge to edge: at p = 0.25 and width 1024 the outgoing one is at 256 and
      // the incoming one at -768.
      outgoing.visit(r, shifted(p, 0));
      incoming.visit(r, shifted(p - 1, 0));
      break;
    case TransitionKind::SlideFromRight:
      outgoing.visit(r, shifted(-p, 0));
      incoming.visit(r, shifted(1 - p, 0));
      break;
    case TransitionKind::SlideFromTop:
      // With y pointing up, coming from the top means the offsets fall: the incoming scene goes
      // from one height above down to 0.
      outgoing.visit(r, shifted(0, -p));
      incoming.visit(r, shifted(0, 1 - p));
      break;
    case TransitionKind::SlideFromBottom:
      outgoing.visit(r, shifted(0, p));
      incoming.visit(r, shifted(0, p - 1));
      break;
    // In the Move kinds the outgoing scene stays put and the incoming one, drawn second, slides
    // over it.
    case TransitionKind::MoveFromLeft:
      outgoing.visit(r, base);
      incoming.visit(r, shifted(p - 1, 0));
      break;
    case TransitionKind::MoveFromRight:
      outgoing.visit(r, base);
      incoming.visit(r, shifted(1 - p, 0));
      break;
    case TransitionKind::MoveFromTop:
      outgoing.visit(r, base);
      incoming.visit(r, shifted(0, 1 - p));
      break;
    case TransitionKind::MoveFromBottom:
      outgoing.visit(r, base);
      incoming.visit(r, shifted(0, p - 1));
      break;
    case TransitionKind::None:
      incoming.visit(r, base);
      break;
  }
}

}  // namespace engine
