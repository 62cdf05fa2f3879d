#include "engine/layout/WideBackgrounds.h"

#include <cmath>

#include "engine/layout/DesignedNode.h"
#include "engine/layout/LayoutRule.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Whether the box covers the area whose bottom-left corner is `corner` (half a point spare).
bool covers(const Rect& box, Vec2 corner, Size area) {
  return box.minX() <= corner.x + 0.5f && box.maxX() >= corner.x + area.width - 0.5f &&
         box.minY() <= corner.y + 0.5f && box.maxY() >= corner.y + area.height - 0.5f;
}

// The rule of a node that may follow the screen's width: built from a layout, unturned, not
// scaled across, and with no rule of its own for its width or its place across.
DesignedNode* widthFree(Node& node) {
  if (node.rotation() != 0 || node.scaleX() != 1) return nullptr;
  auto* designed = dynamic_cast<DesignedNode*>(&node);
  if (!designed) return nullptr;
  const LayoutRule& rule = designed->layoutRule();
  const bool placedAcross = rule.percentWidth || rule.stretchWidth || rule.percentX || rule.horizontal != EdgePin::None;
  return placedAcross ? nullptr : designed;
}

// From now on the node spans its parent's width between the margins it has now.
void stretchAcross(DesignedNode& designed, const Rect& box, float parentWidth) {
  LayoutRule rule = designed.layoutRule();
  rule.stretchWidth = true;
  rule.marginLeft = box.minX();
  rule.marginRight = parentWidth - box.maxX();
  designed.setLayoutRule(rule);
}

// Below a node that follows the screen's width, the children covering it whole follow it too (a
// scroll view's content, a frame's picture).
void spanChildren(Node& parent) {
  const Size size = parent.contentSize();
  if (size.empty()) return;
  for (const auto& child : parent.children()) {
    if (child->rotation() != 0 || child->scaleX() != 1) continue;
    const Rect box = child->boundingBox();
    if (!covers(box, {0, 0}, size)) continue;
    if (auto* designed = widthFree(*child)) stretchAcross(*designed, box, size.width);
    spanChildren(*child);
  }
}

}  // namespace

void spanWideBackgrounds(Node& root) {
  const Size size = root.contentSize();
  const bool sizeless = size.empty();
  for (const auto& child : root.children()) {
    auto* designed = widthFree(*child);
    if (!designed) continue;
    const Rect box = child->boundingBox();
    if (covers(box, {0, 0}, sizeless ? kLayoutArea : size)) {
      stretchAcross(*designed, box, sizeless ? kLayoutArea.width : size.width);
    } else if (sizeless && covers(box, {-kLayoutArea.width / 2, -kLayoutArea.height / 2}, kLayoutArea) &&
               std::abs(box.midX()) < 0.5f) {
      // Kept on the middle: as wide as the screen, as much wider than it as it was.
      LayoutRule rule = designed->layoutRule();
      const float share = box.size.width / kLayoutArea.width;
      rule.percentWidth = share;
      rule.percentX = (child->anchorPoint().x - 0.5f) * share;
      designed->setLayoutRule(rule);
    } else {
      continue;
    }
    spanChildren(*child);
  }
}

}  // namespace engine
