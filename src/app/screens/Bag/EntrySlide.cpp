/*
 * Queues the whole slide in one call: each node gets its own delayed action, with the delay adding
 * up the moves before it, so five steps start at 0, 0.2, 0.3, 0.4 and 0.5 seconds and `done`
 * follows at 0.6.
 */
#include "app/screens/Bag/EntrySlide.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

namespace app {

namespace {
constexpr float kSlideDistance = 260, kFirstSlide = 0.2f, kNextSlides = 0.1f;
}  // namespace

void playEntrySlide(const UiMap& map, engine::Node& host, const std::vector<EntrySlideStep>& steps, std::function<void()> done) {
  float delay = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const float seconds = i == 0 ? kFirstSlide : kNextSlides;
    if (auto* node = map.find(steps[i].node)) {
      const engine::Vec2 place = node->position();
      // Hidden until its turn, then shown beside its place.
      node->setVisible(false);
      node->setPosition({place.x + (steps[i].fromLeft ? -kSlideDistance : kSlideDistance), place.y});
      node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                                               engine::MoveTo::create(seconds, place)));
    }
    // Counted for a missing node too, so the later ones keep their times.
    delay += seconds;
  }
  if (done) host.runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(done))));
}

}  // namespace app
