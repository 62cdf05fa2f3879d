#include "engine/scene/Scheduler.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

struct Scheduler::Timer {
  std::uint64_t id = 0;
  Callback callback;
  Options options;
  Node* target = nullptr;
  double untilNext = 0;  // seconds left before the next call (double: long delays must not drift)
  unsigned calls = 0;
  bool dead = false;
  bool fresh = true;    // scheduled during the current tick: waits for the next one
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler& scheduler() {
  static Scheduler instance;
  return instance;
}

TimerHandle Scheduler::schedule(Callback callback, const Options& options, Node* target) {
  auto timer = std::make_unique<Timer>();
  timer->id = nextId_++;
  timer->callback = std::move(callback);
  timer->options = options;
  timer->options.interval = std::max(0.f, options.interval);
  timer->target = target;
  timer->untilNext = options.delay > 0 ? options.delay : timer->options.interval;
  timer->fresh = ticking_;
  if (options.times == 0) timer->dead = true, needsSweep_ = true;
  TimerHandle handle{timer->id};
  if (target) {
    target->hadTimers_ = true;
    byTarget_[target].push_back(timer.get());
  }
  timers_.push_back(std::move(timer));
  return handle;
}

TimerHandle Scheduler::every(float interval, Callback callback, Node* target) {
  return schedule(std::move(callback), Options{.interval = interval}, target);
}

TimerHandle Scheduler::once(float delay, Callback callback, Node* target) {
  return schedule(std::move(callback), Options{.times = 1, .delay = delay}, target);
}

TimerHandle Scheduler::everyFrame(Callback callback, Node* target) {
  return schedule(std::move(callback), Options{}, target);
}

void Scheduler::cancel(TimerHandle handle) {
  if (!handle) return;
  for (auto& timer : timers_) {
    if (timer->id == handle.id) {
      timer->dead = true;
      needsSweep_ = true;
      return;
    }
  }
}

bool Scheduler::isScheduled(TimerHandle handle) const {
  return handle && std::any_of(timers_.begin(), timers_.end(),
                               [&](const auto& t) { return t->id == handle.id && !t->dead; });
}

void Scheduler::cancelAllFor(const Node* target) {
  if (!target || !target->hadTimers_) return;
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  for (Timer* timer : it->second) timer->dead = true;
  needsSweep_ = true;
}

void Scheduler::cancelAll() {
  for (auto& timer : timers_) timer->dead = true;
  needsSweep_ = true;
  if (!ticking_) sweep();
}

void Scheduler::setTimeScale(float scale) { timeScale_ = std::max(0.f, scale); }

void Scheduler::tick(float dt) {
  ticking_ = true;
  // Index loop: callbacks may schedule more timers, which appends to the vector.
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    Timer& timer = *timers_[i];
    if (timer.dead) continue;
    if (timer.fresh) { timer.fresh = false; continue; }
    if (timer.target && !timer.target->isActive()) continue;
    runTimer(timer, timer.options.scaled ? dt * timeScale_ : dt);
  }
  ticking_ = false;
  if (needsSweep_) sweep();
}

void Scheduler::runTimer(Timer& timer, float dt) {
  // Keep a bound node alive while its callback runs: the callback may remove it from the tree.
  std::shared_ptr<Node> keepAlive = timer.target ? timer.target->weak_from_this().lock() : nullptr;
  const float interval = timer.options.interval;
  if (interval <= 0 && timer.options.delay <= 0) {
    ++timer.calls;
    if (timer.calls >= timer.options.times) timer.dead = true, needsSweep_ = true;
    timer.callback(dt);
    return;
  }
  timer.untilNext -= dt;
  // A long frame owes several calls; every call reports the time since the one before it.
  while (!timer.dead && timer.untilNext <= 1e-5) {
    float step = timer.calls == 0 && timer.options.delay > 0 ? timer.options.delay : interval;
    ++timer.calls;
    if (timer.calls >= timer.options.times) timer.dead = true, needsSweep_ = true;
    if (interval <= 0) timer.untilNext = 0, timer.options.delay = 0;
    else timer.untilNext += interval;
    timer.callback(step);
    if (interval <= 0) break;
  }
}

void Scheduler::sweep() {
  for (const auto& timer : timers_) {
    if (!timer->dead || !timer->target) continue;
    auto it = byTarget_.find(timer->target);
    if (it == byTarget_.end()) continue;
    std::erase(it->second, timer.get());
    if (it->second.empty()) byTarget_.erase(it);
  }
  std::erase_if(timers_, [](const auto& t) { return t->dead; });
  needsSweep_ = false;
}

}  // namespace engine
