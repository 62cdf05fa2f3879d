#pragma once

#include "engine/scene/TimerHandle.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class Node;

// One scheduled timer; the live timers bound to a node are chained through the node.
struct TimerEntry;

// Runs timers and per-frame steps. One shared instance (scheduler()) is driven by the director.
//
// A timer may be bound to a node: it then runs only while the node is in a running scene and not
// paused, and it is cancelled when the node is cleaned up or
// destroyed. Scaled timers see dt multiplied by the global time scale; unscaled ones see the
// real dt (interface animations that must not follow the battle speed).
//
// A frame may carry two times (tick(dt, realDt)): the loop at a window measures the frame on the
// steady clock and hands the whole of it to the timers marked `realTime` (the day, the links'
// deadlines and beats, countdowns on screen), while the other timers get a step cut short after a
// stall, so that a battle does not jump. After beginFrame(), timers armed before the tick of that
// frame (by input, a reply, a frame hook) count none of the frame's time: it passed before they
// were armed.
//
// Timers are called in the order they were scheduled. A timer scheduled from inside a callback
// first runs on the next tick. Cancelling takes effect at once, also for the running callback.
class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;
  static constexpr unsigned kForever = std::numeric_limits<unsigned>::max();

  struct Options {
    float interval = 0;        // seconds between calls; 0 = every frame
    unsigned times = kForever; // number of calls before the timer ends by itself
    float delay = 0;           // first call after this delay when > 0, else after one interval
    bool scaled = true;        // follows the global time scale
    // Counts the time measured on the clock, whole, whatever the battle speed.
    bool realTime = false;
    // After a frame longer than several intervals: one call (a beat), not one per interval
    // missed; the next comes an interval later.
    bool catchUp = true;
  };

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  TimerHandle schedule(Callback callback, const Options& options, Node* target = nullptr);
  TimerHandle every(float interval, Callback callback, Node* target = nullptr);
  TimerHandle once(float delay, Callback callback, Node* target = nullptr);
  TimerHandle everyFrame(Callback callback, Node* target = nullptr);
  // A countdown's tick: every second of real time, each second of a long frame counted.
  TimerHandle everySecond(Callback callback, Node* target = nullptr);

  void cancel(TimerHandle handle);
  bool isScheduled(TimerHandle handle) const;
  // Cancels the node's timers in every scheduler it is bound to.
  static void cancelAllFor(const Node* target);
  // Cancels every timer, global or bound.
  void cancelAll();

  // Multiplies dt of scaled timers (and of actions and animations). Negative values count as 0.
  void setTimeScale(float scale);
  float timeScale() const { return timeScale_; }

  // Advances every timer by dt real seconds.
  void tick(float dt) { tick(dt, dt); }
  // Advances the real-time timers by realDt and the others by dt.
  void tick(float dt, float realDt);
  // The frame starts: timers armed from now until its tick count none of its time.
  void beginFrame() { frameFirstId_ = nextId_; }
  // Seconds until the first live timer is due: 0 when one runs every frame, infinity when there
  // is none.
  double secondsToNextDue() const;

  // What a live timer has still to do: for whoever asks what a screen has yet to run.
  struct TimerState {
    const Node* target;    // null for a timer bound to no node
    unsigned callsLeft;    // kForever for one that runs until it is cancelled
    double secondsToNext;  // before the time scale
    double wait;           // the whole wait before that call: its delay, then its interval
    bool scaled;           // follows the time scale (stands still while it is 0)
  };
  // The live timers in schedule order, those of inactive nodes included.
  std::vector<TimerState> liveTimers() const;

 private:
  using Timer = TimerEntry;
  // The timer of a handle, dead or alive, while it is in the list; found by halving the list.
  Timer* find(TimerHandle handle) const;
  void runTimer(Timer& timer, float dt);
  // Marks the timer dead and takes it off its node's chain; the sweep destroys it.
  void retire(Timer& timer);
  static void linkToTarget(Timer& timer);
  static void unlinkFromTarget(Timer& timer);
  void sweep();

  // Schedule order, the order of calling, which is also the order of ids. A node's live timers
  // are also chained through the node, so cancelling them costs only those timers. The id sits
  // beside its timer so that halving the list reads one contiguous array, not a timer per step.
  struct Slot {
    std::uint64_t id;
    std::unique_ptr<Timer> timer;
  };
  std::vector<Slot> timers_;
  std::uint64_t nextId_ = 1;
  // The first timer armed in the current frame, after beginFrame(); none otherwise.
  std::uint64_t frameFirstId_ = std::numeric_limits<std::uint64_t>::max();
  float timeScale_ = 1;
  bool ticking_ = false;
  bool needsSweep_ = false;
};

// The scheduler the director drives.
Scheduler& scheduler();

// Cancels its timer when it goes out of scope (a screen member, so the timer cannot outlive it).
class ScopedTimer {
 public:
  ScopedTimer() = default;
  explicit ScopedTimer(TimerHandle handle) : handle_(handle) {}
  ScopedTimer(ScopedTimer&& o) noexcept : handle_(o.release()) {}
  ScopedTimer& operator=(ScopedTimer&& o) noexcept {
    if (this != &o) { cancel(); handle_ = o.release(); }
    return *this;
  }
  ~ScopedTimer() { cancel(); }

  void cancel() { scheduler().cancel(release()); }
  TimerHandle release() { TimerHandle h = handle_; handle_ = {}; return h; }
  TimerHandle handle() const { return handle_; }

 private:
  TimerHandle handle_;
};

}  // namespace engine
