/*
 * Works out a node's size and anchor position from its rule and its parent's size, one axis at a
 * time. Both passes go from parent to child, so a child is measured against a parent that already
 * has its new size. The first pass writes the result outright, while relayout resolves each rule
 * for the old and the new parent size and adds only the difference.
 */
#include "engine/layout/LayoutRule.h"

#include <algorithm>
#include <unordered_map>

#include "engine/layout/DesignedNode.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Stretch wins over percent, and percentages are fractions: in a parent of 800, margins of 10 and
// 30 stretch to 760, and a percent of 0.5 gives 400. Margins wider than the parent give 0, not a
// negative size.
float resolveSize(float current, float parent, std::optional<float> percent, bool stretch,
                  float marginStart, float marginEnd) {
  if (stretch) return std::max(parent - marginStart - marginEnd, 0.0f);
  if (percent) return std::max(parent * *percent, 0.0f);
  return current;
}

// Position of the anchor along one axis; `start`/`end` are the margins from the low and high
// edges of the parent.
float resolvePosition(float current, float parent, float size, float anchor, EdgePin pin,
                      std::optional<float> percent, float start, float end) {
  // A pin wins over percent. With parent 800, size 100, anchor 0.5 and a start margin of 20, Start
  // gives 20 + 50 = 70 and Center gives 400 + 20 = 420; with an end margin of 20, End gives 800 -
  // 20 - 50 = 730.
  switch (pin) {
    case EdgePin::Start: return start + anchor * size;
    case EdgePin::End: return parent - end - (1.0f - anchor) * size;
    case EdgePin::Center: return parent * 0.5f + (anchor - 0.5f) * size + start - end;
    case EdgePin::None: break;
  }
  return percent ? parent * *percent : current;
}

void layoutChildren(Node& node) {
  const Size size = node.contentSize();
  for (const auto& child : node.children()) {
    // The rule comes before the descent because the child's own children read its new size. A
    // child without a rule stays put, but its subtree is still visited.
    if (const auto* rule = layoutRuleOf(*child)) applyRule(*child, *rule, size.width, size.height);
    layoutChildren(*child);
  }
}

struct Placement {
  Size size;
  Vec2 position;
};

// Where the rule puts a node of the given size and position inside a parent of the given size.
Placement resolve(const Node& node, const LayoutRule& rule, Size current, Vec2 at, float parentWidth,
                  float parentHeight) {
  Placement placed;
  placed.size.width = resolveSize(current.width, parentWidth, rule.percentWidth, rule.stretchWidth,
                                  rule.marginLeft, rule.marginRight);
  placed.size.height = resolveSize(current.height, parentHeight, rule.percentHeight, rule.stretchHeight,
                                   rule.marginBottom, rule.marginTop);
  // A stretched node fills the room between its margins, so it is pinned to the low edge.
  const EdgePin horizontal = rule.stretchWidth && rule.horizontal == EdgePin::None ? EdgePin::Start : rule.horizontal;
  const EdgePin vertical = rule.stretchHeight && rule.vertical == EdgePin::None ? EdgePin::Start : rule.vertical;
  const Vec2 anchor = node.anchorPoint();
  // Uses the size just resolved, not the current one, since a pinned anchor's position depends on
  // it.
  placed.position = {resolvePosition(at.x, parentWidth, placed.size.width, anchor.x, horizontal, rule.percentX,
                                     rule.marginLeft, rule.marginRight),
                     resolvePosition(at.y, parentHeight, placed.size.height, anchor.y, vertical, rule.percentY,
                                     rule.marginBottom, rule.marginTop)};
  return placed;
}

// Must finish before the first resize. moveChildren looks nodes up with at(), which throws for a
// node that was not gathered here.
void collectSizes(Node& node, std::unordered_map<const Node*, Size>& sizes) {
  for (const auto& child : node.children()) {
    sizes[child.get()] = child->contentSize();
    collectSizes(*child, sizes);
  }
}

void moveChildren(Node& node, Size before, const std::unordered_map<const Node*, Size>& sizes) {
  const Size after = node.contentSize();
  for (const auto& child : node.children()) {
    const Size childBefore = sizes.at(child.get());
    if (const auto* rule = layoutRuleOf(*child); rule && !(before == after)) {
      const Vec2 at = child->position();
      // Both calls start from the same size and position, so whatever the rule leaves alone
      // cancels out. A node of anchor 1 pinned to the right with margin 20 goes from 780 to 980
      // when its parent grows from 800 to 1000; had code moved it to 700, it would land at 900.
      const Placement was = resolve(*child, *rule, childBefore, at, before.width, before.height);
      const Placement now = resolve(*child, *rule, childBefore, at, after.width, after.height);
      // Counted from the gathered size, so a change to the child's size since then is overwritten,
      // not added to.
      const Size size{childBefore.width + now.size.width - was.size.width,
                      childBefore.height + now.size.height - was.size.height};
      if (!(size == child->contentSize())) child->setContentSize(size);
      child->setPosition(at + (now.position - was.position));
    }
    moveChildren(*child, childBefore, sizes);
  }
}

}  // namespace

void applyRule(Node& node, const LayoutRule& rule, float parentWidth, float parentHeight) {
  const Placement placed = resolve(node, rule, node.contentSize(), node.position(), parentWidth, parentHeight);
  if (!(placed.size == node.contentSize())) node.setContentSize(placed.size);
  node.setPosition(placed.position);
}

// The root must already have its new size, as only the old one is passed in.
void relayout(Node& root, Size before) {
  std::unordered_map<const Node*, Size> sizes;
  collectSizes(root, sizes);
  moveChildren(root, before, sizes);
}

void applyLayout(Node& root) { layoutChildren(root); }

}  // namespace engine
