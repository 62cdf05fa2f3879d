#pragma once

#include <memory>

#include "engine/base/SmallObjectPool.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager owns running actions and steps
// them once per frame with the scaled dt. Concrete actions live in engine/action. Their memory
// comes from the small-object pool: scenes start and drop them by the thousand.
class Action : public PoolAllocated {
 public:
  static constexpr int kNoTag = -1;

  Action() = default;
  Action(const Action&) = default;
  Action& operator=(const Action&) = delete;
  virtual ~Action() = default;

  // Makes a fresh, unstarted copy (repeat and sequences restart their parts through it).
  virtual std::unique_ptr<Action> clone() const = 0;

  virtual void start(Node* target) { target_ = target; }
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;
  // Called when the action ends early or after it is done; the target is no longer touched.
  virtual void stop() { target_ = nullptr; }

  Node* target() const { return target_; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;

 private:
  int tag_ = kNoTag;
};

using ActionPtr = std::unique_ptr<Action>;

}  // namespace engine
