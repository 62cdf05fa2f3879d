#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <memory>

namespace app {

class RollingNotices;
struct NotifyEntry;

// The broadcast bar: a designer node (with `Panel_txt`) that shows the server's broadcast
// entries one after another, each scrolling in from the right in 10 s, standing still for its
// duration and leaving at 60 points a second. It reads the queue when made and at the end of
// each entry; the driver is a child of the bar, so its timers end with the bar's screen.
class RollingNode : public engine::Node {
 public:
  static constexpr float kScrollInSeconds = 10;
  static constexpr float kLeaveSpeed = 60;
  static constexpr float kFontSize = 20;

  // Makes `uinode` the bar over `queue` (the player record's broadcast queue when null).
  static std::shared_ptr<RollingNode> create(const engine::NodePtr& uinode, RollingNotices* queue = nullptr);

  void updateTop();
  // The labels of one entry laid side by side from x = 0; their total width.
  static float fillEntry(engine::Node& holder, const NotifyEntry& entry);
  engine::Node* holder() const { return holder_.get(); }

 private:
  void finishEntry();

  engine::Node* bar_ = nullptr;
  UiMap map_;
  RollingNotices* queue_ = nullptr;
  engine::NodePtr holder_;
};

}  // namespace app
