/*
 * Reaches the DesignedNode part of a Node by a cast across the two bases of Designed<T>. A node
 * without that part gives null or false, not an error.
 */
#include "engine/layout/DesignedNode.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<TimelinePlayer> timelineOf(const Node& node) {
  const auto* designed = dynamic_cast<const DesignedNode*>(&node);
  return designed ? designed->timeline() : nullptr;
}

bool setTimelineOf(Node& node, std::shared_ptr<TimelinePlayer> timeline) {
  auto* designed = dynamic_cast<DesignedNode*>(&node);
  if (!designed) return false;
  designed->setTimeline(std::move(timeline));
  return true;
}

// An empty rule counts as none. The pointer leads into the node and lives no longer than it.
const LayoutRule* layoutRuleOf(const Node& node) {
  const auto* designed = dynamic_cast<const DesignedNode*>(&node);
  return designed && !designed->layoutRule().empty() ? &designed->layoutRule() : nullptr;
}

}  // namespace engine
