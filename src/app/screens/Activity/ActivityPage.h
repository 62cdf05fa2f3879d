#pragma once

#include "app/screens/Activity/ActivityReply.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <memory>

namespace pro_player {
class SPaySuccess;
}

namespace app {

class ActivityData;
class PublicTopNode;

// What every page of the activity window offers it. A page object is made once and serves
// every showing of its types; the window calls only these five operations, in this order:
// `create` when its tab is chosen, `setData` at once after it, `OnSendMsg` for each reply the
// window routes while the page is shown (whichever page sent the request: a page acts on its
// own commands), `OnVIPLevel` after a credited purchase, and `OnExit` when the tab is left or
// the window closes.
class ActivityPage {
 public:
  virtual ~ActivityPage() = default;

  // Builds the page's layout and returns its root, which the window adds to its container.
  virtual engine::NodePtr create(ActivityData& data, int type, PublicTopNode* top, int activeId) = 0;
  virtual void setData() {}
  virtual void OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) = 0;
  virtual void OnVIPLevel(const pro_player::SPaySuccess& msg) { (void)msg; }
  // Stops the page's timers and listeners and takes its root out of the container.
  virtual void OnExit() = 0;
};

}  // namespace app
