#include "engine/scene/Scheduler.h"

#include "engine/base/SmallObjectPool.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

// Pooled: a screen cancels thousands of timers at once, and the sweep hands them back to a free
// list instead of the general allocator, at a cost per timer that does not grow with their count.
struct TimerEntry : PoolAllocated {
  std::uint64_t id = 0;
  Scheduler::Callback callback;
  Scheduler::Options options;
  Node* target = nullptr;
  double untilNext = 0;  // seconds left before the next call (double: long delays must not drift)
  unsigned calls = 0;
  bool dead = false;
  bool fresh = true;    // scheduled during the current tick: waits for the next one
  Scheduler* owner = nullptr;
  TimerEntry* previousOfTarget = nullptr;
  TimerEntry* nextOfTarget = nullptr;
};

void Scheduler::linkToTarget(Timer& timer) {
  Node& node = *timer.target;
  timer.previousOfTarget = nullptr;
  timer.nextOfTarget = node.firstTimer_;
  if (node.firstTimer_) node.firstTimer_->previousOfTarget = &timer;
  node.firstTimer_ = &timer;
}

// Only live timers keep their node (retiring clears it), so a dead one never reaches a node
// that may be gone.
void Scheduler::unlinkFromTarget(Timer& timer) {
  if (!timer.target) return;
  (timer.previousOfTarget ? timer.previousOfTarget->nextOfTarget : timer.target->firstTimer_) = timer.nextOfTarget;
  if (timer.nextOfTarget) timer.nextOfTarget->previousOfTarget = timer.previousOfTarget;
  timer.previousOfTarget = timer.nextOfTarget = nullptr;
  timer.target = nullptr;
}

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
  // Nodes that outlive the scheduler keep no links into it; a callback destroyed below may
  // destroy a node, which then finds no timers to cancel.
  for (auto& slot : timers_) unlinkFromTarget(*slot.timer);
}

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
  timer->untilNext = options.delay > 0 ? options.delay : timer->options.interval;
  timer->fresh = ticking_;
  timer->owner = this;
  TimerHandle handle{timer->id};
  if (options.times == 0) {
    timer->dead = true, needsSweep_ = true;
  } else if (target) {
    timer->target = target;
    linkToTarget(*timer);
  }
  const std::uint64_t id = timer->id;
  timers_.push_back(Slot{id, std::move(timer)});
  return handle;
}

TimerHandle Scheduler::every(float interval, Callback callback, Node* target) {
  return schedule(std::move(callback), Options{.interval = interval}, target);
}

TimerHandle Scheduler::once(float delay, Callback callback, Node* target) {
  return schedule(std::move(callback), Options{.times = 1, .delay = delay}, target);
}

TimerHandle Scheduler::everySecond(Callback callback, Node* target) {
  return schedule(std::move(callback), Options{.interval = 1, .realTime = true}, target);
}

TimerHandle Scheduler::everyFrame(Callback callback, Node* target) {
  return schedule(std::move(callback), Options{}, target);
}

Scheduler::Timer* Scheduler::find(TimerHandle handle) const {
  if (!handle || timers_.empty()) return nullptr;
  // Ids grow by one with every schedule and the sweep keeps the order, so the list is sorted by
  // id and a timer lies no further from either end than its id does: only the places the swept
  // ids left free are searched. While no timer went since the oldest was scheduled, that is the
  // one place; at worst it is the whole list, halved.
  const std::uint64_t id = handle.id;
  const std::uint64_t first = timers_.front().id;
  const std::uint64_t last = timers_.back().id;
  if (id < first || id > last) return nullptr;
  const std::size_t end = timers_.size() - 1;
  const std::size_t high = static_cast<std::size_t>(std::min<std::uint64_t>(id - first, end));
  const std::size_t low = last - id >= end ? 0 : end - static_cast<std::size_t>(last - id);
  auto it = std::lower_bound(timers_.begin() + static_cast<std::ptrdiff_t>(low),
                             timers_.begin() + static_cast<std::ptrdiff_t>(high) + 1, id,
                             [](const Slot& slot, std::uint64_t value) { return slot.id < value; });
  return it->id == id ? it->timer.get() : nullptr;
}

void Scheduler::cancel(TimerHandle handle) {
  if (Timer* timer = find(handle)) retire(*timer);
}

bool Scheduler::isScheduled(TimerHandle handle) const {
  const Timer* timer = find(handle);
  return timer && !timer->dead;
}

void Scheduler::retire(Timer& timer) {
  if (timer.dead) return;
  timer.dead = true;
  needsSweep_ = true;
  unlinkFromTarget(timer);
}

void Scheduler::cancelAllFor(const Node* target) {
  // The chain may hold timers of another scheduler (a node can be bound to several); each goes
  // back to its own.
  while (Timer* timer = target ? target->firstTimer_ : nullptr) timer->owner->retire(*timer);
}

void Scheduler::cancelAll() {
  for (auto& slot : timers_) retire(*slot.timer);
  if (!ticking_) sweep();
}

void Scheduler::setTimeScale(float scale) { timeScale_ = std::max(0.f, scale); }

void Scheduler::tick(float dt, float realDt) {
  ticking_ = true;
  const std::uint64_t frameFirst = frameFirstId_;
  frameFirstId_ = std::numeric_limits<std::uint64_t>::max();
  // Index loop: callbacks may schedule more timers, which appends to the vector.
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    Timer& timer = *timers_[i].timer;
    if (timer.dead) continue;
    if (timer.fresh) { timer.fresh = false; continue; }
    if (timer.target && !timer.target->isActive()) continue;
    if (timers_[i].id >= frameFirst) {
      runTimer(timer, 0);
      continue;
    }
    if (timer.options.realTime) runTimer(timer, realDt);
    else runTimer(timer, timer.options.scaled ? dt * timeScale_ : dt);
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
    if (timer.calls >= timer.options.times) retire(timer);
    timer.callback(dt);
    return;
  }
  timer.untilNext -= dt;
  // A long frame owes several calls; every call reports the time since the one before it.
  while (!timer.dead && timer.untilNext <= 1e-5) {
    float step = timer.calls == 0 && timer.options.delay > 0 ? timer.options.delay : interval;
    ++timer.calls;
    if (timer.calls >= timer.options.times) retire(timer);
    if (interval <= 0) timer.untilNext = 0, timer.options.delay = 0;
    else timer.untilNext += interval;
    // A beat owes no calls for the intervals a stall swallowed.
    if (!timer.options.catchUp && timer.untilNext <= 1e-5) timer.untilNext = interval;
    timer.callback(step);
    if (interval <= 0) break;
  }
}

double Scheduler::secondsToNextDue() const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto& slot : timers_) {
    const Timer& timer = *slot.timer;
    if (timer.dead || (timer.target && !timer.target->isActive())) continue;
    if (timer.options.interval <= 0 && timer.options.delay <= 0) return 0;
    double left = std::max(0.0, timer.untilNext);
    // A scaled timer's seconds pass faster (or slower) with the battle speed.
    if (!timer.options.realTime && timer.options.scaled) left = timeScale_ > 0 ? left / timeScale_ : next;
    next = std::min(next, left);
  }
  return next;
}

std::vector<Scheduler::TimerState> Scheduler::liveTimers() const {
  std::vector<TimerState> live;
  for (const auto& slot : timers_) {
    const Timer& timer = *slot.timer;
    if (timer.dead) continue;
    const unsigned left = timer.options.times == kForever ? kForever : timer.options.times - timer.calls;
    const double wait = timer.calls == 0 && timer.options.delay > 0 ? timer.options.delay : timer.options.interval;
    live.push_back({timer.target, left, std::max(0.0, timer.untilNext), wait, timer.options.scaled && !timer.options.realTime});
  }
  return live;
}

void Scheduler::sweep() {
  // Cleared first: destroying a callback may cancel more timers, which the next sweep takes.
  needsSweep_ = false;
  std::erase_if(timers_, [](const Slot& slot) { return slot.timer->dead; });
}

}  // namespace engine
