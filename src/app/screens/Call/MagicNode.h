#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/TimerHandle.h"

#include <cstdint>
#include <functional>

namespace app {

class CallScene;

// The diamond card: a single draw, free once per server day, and a ten draw, paid in diamonds.
// While the free draw is used up, `Text_time` counts down to the next server midnight.
class MagicNode {
 public:
  static constexpr int ONCE = 1, TEN = 10;

  // Sets the card up again; the node and scene of the first set-up are kept until cleared.
  void initUi(engine::Node& node, CallScene& scene);
  // The paid single or ten draw, without the diamond check.
  void callEvent(int kind, CallScene& scene);
  void timeSurplus(std::int64_t seconds);
  void updateCallTime();
  void clearMagic();

  bool isFree() const { return free_; }
  std::int64_t secondsLeft() const { return seconds_; }
  UiMap& uimap() { return map_; }

 private:
  void setUp();
  void callOne();
  void callTen();
  void tick();

  UiMap map_;
  CallScene* scene_ = nullptr;
  bool free_ = false;
  std::int64_t seconds_ = 0;
  engine::TimerHandle timer_{};
  std::function<void()> stopEvent_;
};

}  // namespace app
