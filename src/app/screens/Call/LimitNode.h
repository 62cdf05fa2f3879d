#pragma once

#include "app/records/Call/DyCall.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/TimerHandle.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace app {

class CallScene;

// The time-limited card: one draw for the chosen servant while the window is open, paid with
// the four materials; its head icon opens the servant choice.
class LimitNode {
 public:
  // Sets the card up with `row` (or, without one, the first offered servant).
  void initUi(engine::Node& node, CallScene& scene, std::optional<LimitDrawRow> row);
  void imageToucEvent();
  void timeSurplus(std::int64_t seconds);
  // After a servant choice: the chosen row, or the first offered one.
  void updataLimit();
  void clearLimit();

  bool isOpen() const;
  std::int64_t secondsLeft() const { return seconds_; }
  UiMap& uimap() { return map_; }

 private:
  void call();
  void tick();

  UiMap map_;
  CallScene* scene_ = nullptr;
  std::int64_t seconds_ = 0;
  engine::TimerHandle timer_{};
  std::function<void()> stopEvent_;
};

}  // namespace app
