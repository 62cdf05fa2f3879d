#include "engine/layout/LayoutRule.h"

#include <algorithm>

#include "engine/layout/DesignedNode.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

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
    if (const auto* rule = layoutRuleOf(*child)) applyRule(*child, *rule, size.width, size.height);
    layoutChildren(*child);
  }
}

}  // namespace

void applyRule(Node& node, const LayoutRule& rule, float parentWidth, float parentHeight) {
  Size size = node.contentSize();
  size.width = resolveSize(size.width, parentWidth, rule.percentWidth, rule.stretchWidth,
                           rule.marginLeft, rule.marginRight);
  size.height = resolveSize(size.height, parentHeight, rule.percentHeight, rule.stretchHeight,
                            rule.marginBottom, rule.marginTop);
  if (!(size == node.contentSize())) node.setContentSize(size);
  // A stretched node fills the room between its margins, so it is pinned to the low edge.
  const EdgePin horizontal = rule.stretchWidth && rule.horizontal == EdgePin::None ? EdgePin::Start : rule.horizontal;
  const EdgePin vertical = rule.stretchHeight && rule.vertical == EdgePin::None ? EdgePin::Start : rule.vertical;
  const Vec2 anchor = node.anchorPoint();
  const Vec2 p = node.position();
  node.setPosition(resolvePosition(p.x, parentWidth, size.width, anchor.x, horizontal,
                                   rule.percentX, rule.marginLeft, rule.marginRight),
                   resolvePosition(p.y, parentHeight, size.height, anchor.y, vertical,
                                   rule.percentY, rule.marginBottom, rule.marginTop));
}

void applyLayout(Node& root) { layoutChildren(root); }

}  // namespace engine
