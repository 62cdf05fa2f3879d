/*
 * Answers hit tests for touches and applies one state to a node or a whole tree. The button tests
 * bring the touch into the parent's space and then rely on the two plain rectangle tests. The tree
 * walkers visit a node before its children, and the grey helpers pick the right call by the node's
 * concrete type.
 */
#include "app/screens/kit/NodeTools.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace app {
namespace {

// A node's bounding box is given in its parent's coordinates, so the touch has to be converted
// there; a node without a parent takes the touch unchanged.
engine::Vec2 inParentSpace(engine::Vec2 touch, const engine::Node& node) {
  const engine::Node* parent = node.parent();
  return parent != nullptr ? parent->convertToNodeSpace(touch) : touch;
}

}  // namespace

bool checkAABB(engine::Vec2 p, const engine::Rect& box) {
  return !(p.x < box.origin.x || p.x > box.origin.x + box.size.width || p.y < box.origin.y ||
           p.y > box.origin.y + box.size.height);
}

bool checkBtnHit(engine::Vec2 touch, const engine::Node& button) {
  return checkAABB(inParentSpace(touch, button), button.boundingBox());
}

// The size of `box` plays no part: origin (100, 50) with w 40 and h 20 accepts x from 80 to 120
// and y from 40 to 60.
bool checkAABBWH(engine::Vec2 p, const engine::Rect& box, float w, float h) {
  return checkAABB(p, engine::Rect{{box.origin.x - w / 2, box.origin.y - h / 2}, {w, h}});
}

bool checkBtnHitWH(engine::Vec2 touch, const engine::Node& button, float w, float h) {
  engine::Rect box = button.boundingBox();
  // A node without a size is tested around its position; one with a size, around the origin corner
  // of its bounding box.
  if (box.size.width == 0 && box.size.height == 0) box.origin = button.position();
  return checkAABBWH(inParentSpace(touch, button), box, w, h);
}

void pauseAll(engine::Node& node) {
  node.pause();
  for (const auto& child : node.children()) pauseAll(*child);
}

void resumeAll(engine::Node& node) {
  node.resume();
  for (const auto& child : node.children()) resumeAll(*child);
}

void changeColor(engine::Node& node, engine::Color3B color) {
  // Returning before the loop is what keeps the whole branch untinted, not just this node.
  if (node.name() == "FileNode_gundong") return;
  node.setColor(color);
  for (const auto& child : node.children()) changeColor(*child, color);
}

void changeParent(const engine::NodePtr& child, engine::Node& newParent) {
  child->changeParent(newParent);
}

}  // namespace app

namespace app {

void setGray(engine::Node& cell, bool isSetGray) {
  if (auto* image = dynamic_cast<engine::ImageView*>(&cell)) {
    image->setGrey(isSetGray);
  } else if (auto* sprite = dynamic_cast<engine::Sprite*>(&cell)) {
    sprite->setGrey(isSetGray);
  } else if (auto* button = dynamic_cast<engine::Button*>(&cell)) {
    // Bright is the opposite of grey, hence the negation here and again in grayState.
    button->setBright(!isSetGray);
  }
}

Define::scale9sprite_state grayState(const engine::Node& cell) {
  bool grey = false;
  if (auto* image = dynamic_cast<const engine::ImageView*>(&cell)) grey = image->isGrey();
  else if (auto* sprite = dynamic_cast<const engine::Sprite*>(&cell)) grey = sprite->isGrey();
  else if (auto* button = dynamic_cast<const engine::Button*>(&cell)) grey = !button->isBright();
  return grey ? Define::scale9sprite_state::GRAY : Define::scale9sprite_state::NORMAL;
}

std::shared_ptr<engine::Sprite> createCheckBoxGraySprite(const engine::CheckBox& checkbox) {
  auto copy = engine::Sprite::create(checkbox.currentBackground());
  copy->setGrey(true);
  copy->setContentSize(checkbox.contentSize());
  copy->setAnchorPoint(checkbox.anchorPoint());
  if (const std::string cross = checkbox.currentCross(); !cross.empty()) {
    auto mark = engine::Sprite::create(cross);
    mark->setGrey(true);
    // A child's position counts from the lower left corner of its parent, so half the box size
    // puts the cross in the middle.
    mark->setPosition({checkbox.contentSize().width / 2, checkbox.contentSize().height / 2});
    copy->addChild(mark);
  }
  return copy;
}

}  // namespace app
