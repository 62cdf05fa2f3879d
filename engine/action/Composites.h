#pragma once

#include "engine/action/FiniteTimeAction.h"
#include "engine/base/PoolAllocator.h"

#include <vector>

namespace engine {

// Waits.
class DelayTime : public Cloneable<DelayTime> {
 public:
  using Cloneable::Cloneable;
  static std::unique_ptr<DelayTime> create(float duration) { return std::make_unique<DelayTime>(duration); }
  void update(float) override {}
};

// Runs its parts one after another; each part starts (and reads its start values) when the one
// before it ends.
class Sequence : public FiniteTimeAction {
 public:
  explicit Sequence(std::vector<FiniteActionPtr> parts);
  Sequence(const Sequence& other);
  template <class... Parts>
  static std::unique_ptr<Sequence> create(Parts&&... parts) {
    std::vector<FiniteActionPtr> list;
    (list.push_back(std::forward<Parts>(parts)), ...);
    return std::make_unique<Sequence>(std::move(list));
  }

  ActionPtr clone() const override { return std::make_unique<Sequence>(*this); }
  void update(float t) override;
  void stop() override;

  // The parts in running order, for whoever reads a sequence without running it.
  std::size_t partCount() const { return parts_.size(); }
  const FiniteTimeAction& part(std::size_t index) const { return *parts_[index].action; }

 protected:
  void onStart() override { next_ = 0; started_ = false; }

 private:
  // Each part with the time it ends at, in one list: a scene may hold thousands of sequences.
  struct Part {
    FiniteActionPtr action;
    float end;
  };
  using Parts = std::vector<Part, PoolAllocator<Part>>;
  static Parts timed(std::vector<FiniteActionPtr> parts);
  static Parts cloneParts(const Parts& parts);

  Parts parts_;
  std::size_t next_ = 0;     // first part not finished
  bool started_ = false;     // whether parts_[next_] was started
};

// Runs its parts together; it lasts as long as the longest.
class Spawn : public FiniteTimeAction {
 public:
  explicit Spawn(std::vector<FiniteActionPtr> parts);
  Spawn(const Spawn& other);
  template <class... Parts>
  static std::unique_ptr<Spawn> create(Parts&&... parts) {
    std::vector<FiniteActionPtr> list;
    (list.push_back(std::forward<Parts>(parts)), ...);
    return std::make_unique<Spawn>(std::move(list));
  }

  ActionPtr clone() const override { return std::make_unique<Spawn>(*this); }
  void update(float t) override;
  void stop() override;

  std::size_t partCount() const { return parts_.size(); }
  const FiniteTimeAction& part(std::size_t index) const { return *parts_[index]; }

 protected:
  void onStart() override;

 private:
  std::vector<FiniteActionPtr> parts_;
  std::vector<bool> finished_;
};

// Runs its part a number of times, restarting it each time.
class Repeat : public FiniteTimeAction {
 public:
  Repeat(FiniteActionPtr part, unsigned times);
  Repeat(const Repeat& other);
  static std::unique_ptr<Repeat> create(FiniteActionPtr part, unsigned times) {
    return std::make_unique<Repeat>(std::move(part), times);
  }

  ActionPtr clone() const override { return std::make_unique<Repeat>(*this); }
  void update(float t) override;
  void stop() override;

  // The part it repeats (null when made without one) and how many times.
  const FiniteTimeAction* part() const { return part_.get(); }
  unsigned times() const { return times_; }

 protected:
  void onStart() override;

 private:
  FiniteActionPtr part_;
  unsigned times_;
  unsigned completed_ = 0;
};

// Runs its part again and again until stopped.
class RepeatForever : public Action {
 public:
  explicit RepeatForever(FiniteActionPtr part) : part_(std::move(part)) {}
  RepeatForever(const RepeatForever& other) : Action(other), part_(other.part_->cloneFinite()) {}
  static std::unique_ptr<RepeatForever> create(FiniteActionPtr part) {
    return std::make_unique<RepeatForever>(std::move(part));
  }

  ActionPtr clone() const override { return std::make_unique<RepeatForever>(*this); }
  void start(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  void stop() override;

  // The running part: its elapsed() is the time into the current round.
  const FiniteTimeAction& part() const { return *part_; }

 private:
  FiniteActionPtr part_;
};

}  // namespace engine
