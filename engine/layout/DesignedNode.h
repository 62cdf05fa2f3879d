#pragma once

#include <memory>
#include <utility>

#include "engine/base/PoolAllocator.h"
#include "engine/layout/LayoutRule.h"

namespace engine {

class Node;
class TimelinePlayer;

// What a node built from a layout file carries besides the node itself: its placement rule and,
// for the root of a layout (or a nested layout), the layout's timeline.
class DesignedNode {
 public:
  virtual ~DesignedNode() = default;

  const LayoutRule& layoutRule() const { return rule_; }
  void setLayoutRule(const LayoutRule& rule) { rule_ = rule; }

  const std::shared_ptr<TimelinePlayer>& timeline() const { return timeline_; }
  void setTimeline(std::shared_ptr<TimelinePlayer> timeline) { timeline_ = std::move(timeline); }

 private:
  LayoutRule rule_;
  std::shared_ptr<TimelinePlayer> timeline_;
};

// A node class that also carries DesignedNode data; the loader builds every node this way.
template <class Base>
class Designed : public Base, public DesignedNode {
 public:
  using Base::Base;
};

// Builds a node of class T that can carry a rule and a timeline (a widget taking a layout
// root's place, for instance).
template <class T, class... Args>
std::shared_ptr<Designed<T>> makeDesigned(Args&&... args) {
  return makePooled<Designed<T>>(std::forward<Args>(args)...);
}

// The timeline of a node built from a layout, or null.
std::shared_ptr<TimelinePlayer> timelineOf(const Node& node);
// Gives a node a timeline; false when the node was not built as a designed node.
bool setTimelineOf(Node& node, std::shared_ptr<TimelinePlayer> timeline);
const LayoutRule* layoutRuleOf(const Node& node);

}  // namespace engine
