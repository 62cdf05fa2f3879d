/*
 * Keeps one fighter's rising numbers apart by restacking the older ones each time a new one
 * starts. The newcomer takes the floor, the others are visited from lowest to highest and pushed
 * above whatever they would cover, and a lifted one starts a fresh rise for the time it had left.
 * The tagged rise action is the shared state: it tells which floaters are still moving and for how
 * long.
 */
#include "app/screens/Battle/FloaterLane.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr int kRiseTag = 0x4c41;  // the rise of a floater, restarted when it is lifted

struct Box {
  float left, bottom, right, top;
};

Box boxOf(const engine::Node& node) {
  const engine::Size size = node.contentSize();
  // A mirrored node has a negative scale; without the absolute values its left and right edges
  // would swap.
  const float w = size.width * std::abs(node.scaleX()), h = size.height * std::abs(node.scaleY());
  const engine::Vec2 at = node.position();
  return {at.x - w / 2, at.y - h / 2, at.x + w / 2, at.y + h / 2};
}

bool sideBySide(const Box& a, const Box& b) { return a.right <= b.left || b.right <= a.left; }

}  // namespace

void FloaterLane::launch(const std::shared_ptr<engine::Node>& floater, engine::Vec2 hit, float seconds, engine::Vec2 offset) {
  const float height = floater->contentSize().height * std::abs(floater->scaleY());
  floater->setPosition(hit.x + offset.x, hit.y + kFloor + height / 2 + offset.y);

  std::vector<std::shared_ptr<engine::Node>> earlier = floating();
  // Lowest first, so each box is compared with boxes already in their final place.
  std::sort(earlier.begin(), earlier.end(), [](const auto& a, const auto& b) { return a->position().y < b->position().y; });
  std::vector<Box> placed{boxOf(*floater)};
  for (const auto& other : earlier) {
    Box box = boxOf(*other);
    float lift = 0;
    // With a hit at y 100, no offset and floaters 20 high, the newcomer spans 68 to 88. One
    // launched 0.1 s earlier has its bottom at 73, so it is lifted 88 + 2 - 73 = 17, to 90.
    for (const Box& below : placed)
      if (!sideBySide(box, below)) lift = std::max(lift, below.top + kGap - box.bottom);
    const float left = remaining(*other);
    if (lift > 0 && left > 0) {
      other->setPosition(other->position().x, other->position().y + lift);
      rise(*other, left);
      box.bottom += lift;
      box.top += lift;
    }
    placed.push_back(box);
  }

  rise(*floater, seconds);
  floaters_.erase(std::remove_if(floaters_.begin(), floaters_.end(), [](const auto& weak) { return weak.expired(); }),
                  floaters_.end());
  floaters_.push_back(floater);
}

std::vector<std::shared_ptr<engine::Node>> FloaterLane::floating() const {
  std::vector<std::shared_ptr<engine::Node>> shown;
  for (const auto& weak : floaters_)
    if (auto floater = weak.lock(); floater && floater->parent() != nullptr && floater->actionByTag(kRiseTag) != nullptr)
      shown.push_back(std::move(floater));
  return shown;
}

void FloaterLane::rise(engine::Node& floater, float seconds) {
  // The old rise has to stop first, or two motions would move the floater and the earlier removal
  // would still fire.
  floater.stopActionByTag(kRiseTag);
  auto motion = engine::Sequence::create(engine::MoveBy::create(seconds, {0, kRiseSpeed * seconds}), engine::RemoveSelf::create());
  motion->setTag(kRiseTag);
  floater.runAction(std::move(motion));
}

float FloaterLane::remaining(const engine::Node& floater) {
  const auto* motion = dynamic_cast<const engine::FiniteTimeAction*>(floater.actionByTag(kRiseTag));
  return motion ? static_cast<float>(motion->duration() - motion->elapsed()) : 0;
}

}  // namespace app
