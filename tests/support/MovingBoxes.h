#pragma once

// The boxes of what is drawn differently from one frame to the next while a screenshot is taken,
// which its reference leaves unmasked nowhere else: a node whose action is changing it now (a
// move, a fade, a pulse in its loop) and an effect playing, with what they hold.
//
// - A node in a delay stands still: a toast resting between its slide in and its slide out, a
//   node waiting for its turn, a timer's loop of waits and calls. It is compared.
// - A node in a loop whose round changes it is moving wherever in the round it stands now: the
//   picture catches it at a moment that depends on the wait.
// - What holds a text a player reads (a toast, a panel, a popup, a button's label) is compared
//   even while it moves: only the parts of it that hold no text and move themselves are masked.
//   Neither is anything as large as kLargestMask of the screen: a veil fading in or a screen
//   sliding must end before the picture is taken.

#include "support/LayoutCheck.h"

#include "engine/action/Actions.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <vector>

namespace movingboxes {

// The largest box masked whole, as a share of the screen.
constexpr float kLargestMask = 0.125f;

// Whether `action`, `t` seconds into it (into its round, for a loop's part), changes its node
// now. Waits and instant parts change nothing while they last; a tween does until it ends.
inline bool changesAt(const engine::FiniteTimeAction& action, double t) {
  using namespace engine;
  if (dynamic_cast<const DelayTime*>(&action) != nullptr || dynamic_cast<const InstantAction*>(&action) != nullptr) return false;
  if (t >= action.duration()) return false;
  if (const auto* sequence = dynamic_cast<const Sequence*>(&action)) {
    double begin = 0;
    for (std::size_t i = 0; i < sequence->partCount(); ++i) {
      const FiniteTimeAction& part = sequence->part(i);
      const double end = begin + part.duration();
      if (t < end) return changesAt(part, t - begin);
      begin = end;
    }
    return false;
  }
  if (const auto* spawn = dynamic_cast<const Spawn*>(&action)) {
    for (std::size_t i = 0; i < spawn->partCount(); ++i)
      if (changesAt(spawn->part(i), t)) return true;
    return false;
  }
  if (const auto* repeat = dynamic_cast<const Repeat*>(&action)) {
    const FiniteTimeAction* part = repeat->part();
    if (part == nullptr || part->duration() <= 0) return false;
    return changesAt(*part, std::fmod(t, static_cast<double>(part->duration())));
  }
  // An easing bends the time of its part, not what the part changes.
  if (const auto* eased = dynamic_cast<const Ease*>(&action)) return eased->inner() == nullptr || changesAt(*eased->inner(), t);
  return true;
}

// Whether any moment of the action changes its node: a loop that does so at some point of its
// round is caught at a moment that depends on the wait.
inline bool changesSometime(const engine::FiniteTimeAction& action) {
  using namespace engine;
  if (dynamic_cast<const DelayTime*>(&action) != nullptr || dynamic_cast<const InstantAction*>(&action) != nullptr) return false;
  if (const auto* sequence = dynamic_cast<const Sequence*>(&action)) {
    for (std::size_t i = 0; i < sequence->partCount(); ++i)
      if (changesSometime(sequence->part(i))) return true;
    return false;
  }
  if (const auto* spawn = dynamic_cast<const Spawn*>(&action)) {
    for (std::size_t i = 0; i < spawn->partCount(); ++i)
      if (changesSometime(spawn->part(i))) return true;
    return false;
  }
  if (const auto* repeat = dynamic_cast<const Repeat*>(&action)) return repeat->part() != nullptr && changesSometime(*repeat->part());
  if (const auto* eased = dynamic_cast<const Ease*>(&action)) return eased->inner() == nullptr || changesSometime(*eased->inner());
  return action.duration() > 0;
}

// Whether the node is drawn differently from one frame to the next by its own actions or its
// animation.
inline bool changing(const engine::Node& node) {
  if (const auto* effect = dynamic_cast<const engine::ArmatureNode*>(&node); effect != nullptr && effect->animation().isPlaying())
    return true;
  if (node.runningActionCount() == 0) return false;
  for (const engine::Action* action : engine::actionManager().actionsOf(&node)) {
    if (action->isDone()) continue;
    if (const auto* forever = dynamic_cast<const engine::RepeatForever*>(action)) {
      if (changesSometime(forever->part())) return true;
    } else if (const auto* repeat = dynamic_cast<const engine::Repeat*>(action)) {
      if (changesSometime(*repeat)) return true;
    } else if (const auto* finite = dynamic_cast<const engine::FiniteTimeAction*>(action)) {
      if (changesAt(*finite, finite->elapsed())) return true;
    } else {
      return true;  // a kind read no further (a follow, a speed): taken as moving
    }
  }
  return false;
}

// Whether a text that a player reads is drawn on the node or below it.
inline bool holdsText(const engine::Node& node) {
  if (!node.isVisible() || node.opacity() == 0) return false;
  if (const auto* text = dynamic_cast<const engine::Text*>(&node); text != nullptr && !text->string().empty()) return true;
  if (const auto* atlas = dynamic_cast<const engine::AtlasLabel*>(&node); atlas != nullptr && !atlas->string().empty()) return true;
  if (dynamic_cast<const engine::RichText*>(&node) != nullptr) return true;
  for (const auto& child : node.children())
    if (holdsText(*child)) return true;
  return false;
}

// Adds the boxes (in screen points) of what moves below `node` on a screen of `screen` size. Given
// what the screen draws over what (`overdraw`), a moving node counts only by the parts of it a
// player sees: under a later opaque panel (a popup's) it is not seen, and what is drawn over it
// there is compared.
inline void collect(const engine::Node& node, std::vector<engine::Rect>& boxes, engine::Size screen = {1024, 640},
                    const layoutcheck::Overdraw* overdraw = nullptr) {
  if (!node.isVisible() || node.opacity() == 0) return;
  if (changing(node) && !holdsText(node)) {
    // A skeleton counts by the bones that show a picture now (its drawn bounds), not by a glow
    // faded out.
    engine::Rect box = layoutcheck::detail::drawnBoxOf(node, true);
    // A node that draws in no box of its own counts by a pet's size around its place.
    if (box.size.width <= 0 || box.size.height <= 0) {
      const engine::Vec2 place = node.convertToWorldSpace({0, 0});
      box = {place.x - 48, place.y - 48, 96, 96};
    }
    if (box.size.width * box.size.height < kLargestMask * screen.width * screen.height) {
      if (overdraw == nullptr) {
        boxes.push_back(box);
      } else {
        const std::vector<engine::Rect> seen = overdraw->seenParts(node, box);
        boxes.insert(boxes.end(), seen.begin(), seen.end());
      }
      return;
    }
  }
  for (const auto& child : node.children()) collect(*child, boxes, screen, overdraw);
}

}  // namespace movingboxes
