#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"
#include "engine/scene/TimerHandle.h"

#include <cstdint>
#include <string>

namespace app {

// Tab 6's status panel: the countdown to the war's opening (type 1), the war not open (type 2)
// or the league not signed up (type 3, with the rank-reward button).
class LeagueBaoMing {
 public:
  engine::NodePtr create(int mode);
  // Stops the countdown.
  void exit();
  void UpDataRedPoint();
  // "%02d:%02d:%02d", the hours without bound.
  static std::string secondToHHMMSS(std::int64_t seconds);
  int mode() const { return mode_; }
  UiMap& map() { return map_; }

 private:
  void tick();
  UiMap map_;
  int mode_ = 0;
  engine::TimerHandle timer_{};
};

}  // namespace app
