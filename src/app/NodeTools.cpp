/*
 * Tests touches against node areas and applies changes to whole node trees. The button tests first
 * bring the touch into the space of the button's parent, where its bounding box lies.
 */
#include "app/NodeTools.h"

namespace app {
namespace {

engine::Vec2 inParentSpace(engine::Vec2 touch, const engine::Node& node) {
  // A node without a parent takes the touch unchanged.
  const engine::Node* parent = node.parent();
  return parent != nullptr ? parent->convertToNodeSpace(touch) : touch;
}

}  // namespace

// Edges count as inside: with origin x 10 and width 20, both 10 and 30 hit.
bool checkAABB(engine::Vec2 p, const engine::Rect& box) {
  return !(p.x < box.origin.x || p.x > box.origin.x + box.size.width || p.y < box.origin.y ||
           p.y > box.origin.y + box.size.height);
}

bool checkBtnHit(engine::Vec2 touch, const engine::Node& button) {
  return checkAABB(inParentSpace(touch, button), button.boundingBox());
}

// Only the box's origin is used, as the centre of a w by h area: origin (100, 50) with 40 by 20
// covers x 80 to 120 and y 40 to 60.
bool checkAABBWH(engine::Vec2 p, const engine::Rect& box, float w, float h) {
  return checkAABB(p, engine::Rect{{box.origin.x - w / 2, box.origin.y - h / 2}, {w, h}});
}

bool checkBtnHitWH(engine::Vec2 touch, const engine::Node& button, float w, float h) {
  engine::Rect box = button.boundingBox();
  if (box.size.width == 0 && box.size.height == 0) box.origin = button.position();
  return checkAABBWH(inParentSpace(touch, button), box, w, h);
}

void pauseAll(engine::Node& node) {
  node.pause();
  for (const auto& child : node.children()) pauseAll(*child);
}

// No record is kept of what pauseAll stopped, so nodes paused earlier for other reasons resume
// too.
void resumeAll(engine::Node& node) {
  node.resume();
  for (const auto& child : node.children()) resumeAll(*child);
}

void changeColor(engine::Node& node, engine::Color3B color) {
  // Returning before the loop leaves the whole subtree of this node uncoloured.
  if (node.name() == "FileNode_gundong") return;
  node.setColor(color);
  for (const auto& child : node.children()) changeColor(*child, color);
}

void changeParent(const engine::NodePtr& child, engine::Node& newParent) {
  child->changeParent(newParent);
}

}  // namespace app
