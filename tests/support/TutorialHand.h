#pragma once

// What a player sees of the tutorial's pointing hand: the hand armature with its pictures drawn,
// standing over a control that is itself on screen beneath the overlay.

#include "app/screens/kit/NewGuildeLayer.h"
#include "support/LayoutCheck.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/anim/Bone.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

#include <string>

namespace tutorialhand {

namespace detail {

inline bool shownOnScreen(const engine::Node& node, bool opaque = true) {
  for (const engine::Node* n = &node; n != nullptr; n = n->parent())
    if (!n->isVisible() || (opaque && n->opacity() == 0)) return false;
  return true;
}

// A control smaller than the screen that the point falls well inside of (not on its edge or
// corner, where a hand placed at the anchor of a corner-anchored panel ends), outside the
// overlay. A clear touch area over a picture (a head's add mark on an occupied head) counts as
// shown, and so does a drawn button that takes no touches of its own (the overlay takes the tap
// for it, as on a popup built with its buttons held while the tutorial runs).
inline const engine::Node* controlAt(const engine::Node& node, const engine::Node* overlay, engine::Vec2 at) {
  if (&node == overlay || !node.isVisible()) return nullptr;
  for (const auto& child : node.children())
    if (const engine::Node* found = controlAt(*child, overlay, at)) return found;
  const auto* widget = dynamic_cast<const engine::Widget*>(&node);
  const bool control = widget != nullptr && (widget->isTouchEnabled() || dynamic_cast<const engine::Button*>(widget) != nullptr);
  if (!control || !shownOnScreen(node, false)) return nullptr;
  const engine::Rect box = layoutcheck::detail::worldBox(node);
  const engine::Size screen = engine::Director::instance().visibleSize();
  if (box.size.width >= screen.width && box.size.height >= screen.height) return nullptr;
  const float insetX = box.size.width / 5, insetY = box.size.height / 5;
  const engine::Rect inner(box.minX() + insetX, box.minY() + insetY, box.size.width - 2 * insetX,
                           box.size.height - 2 * insetY);
  return inner.contains(at) ? &node : nullptr;
}

}  // namespace detail

// Empty when the hand is drawn over a control; otherwise what is wrong, for the test's message.
inline std::string handFault() {
  engine::Node* overlay = app::NewGuildeLayer::current();
  if (overlay == nullptr) return "no tutorial overlay";
  auto* hand = dynamic_cast<engine::ArmatureNode*>(overlay->findByName("TX_yindao"));
  if (hand == nullptr) return "no hand armature on the overlay";
  if (hand->isStandIn()) return "the hand is a stand-in without bones";
  if (!detail::shownOnScreen(*hand)) return "the hand is hidden";
  engine::Bone* finger = hand->bone("hand");
  if (finger == nullptr) return "the hand armature has no hand bone";
  bool drawn = false;
  for (const auto& child : finger->children()) {
    const auto* picture = dynamic_cast<const engine::Sprite*>(child.get());
    if (picture != nullptr && detail::shownOnScreen(*picture) && engine::FileUtils::shared().exists(picture->imageName()))
      drawn = true;
  }
  if (!drawn) return "the hand bone shows no picture";
  const engine::Vec2 at = hand->parent()->convertToWorldSpace(hand->position());
  const engine::Size screen = engine::Director::instance().visibleSize();
  if (at.x < 0 || at.y < 0 || at.x > screen.width || at.y > screen.height) return "the hand points off the screen";
  // The whole hand stays on the screen, not only its finger tip (at the bottom row of buttons
  // the picture hanging under the tip would run off the edge).
  const engine::Rect picture = layoutcheck::detail::drawnBoxOf(*finger);
  if (picture.minX() < -1 || picture.minY() < -1 || picture.maxX() > screen.width + 1 || picture.maxY() > screen.height + 1)
    return "the hand's picture runs off the screen: " + layoutcheck::detail::describe(picture);
  auto* scene = engine::Director::instance().runningScene();
  if (scene == nullptr || detail::controlAt(*scene, overlay, at) == nullptr)
    return "the hand at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") points at no control";
  return {};
}

}  // namespace tutorialhand
