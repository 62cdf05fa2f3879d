#pragma once

#include "app/screens/Activity/ActivityPage.h"
#include "app/screens/kit/UiMap.h"

namespace app {

// The double-reward notice page of types 20, 21 and 28, whose bonus the server applies by
// itself: the activity's dates ("%Y/%m/%d") and its description; nothing to claim.
class Activity_21 : public ActivityPage {
 public:
  engine::NodePtr create(ActivityData& data, int type, PublicTopNode* top, int activeId) override;
  void OnSendMsg(std::uint32_t, const ActivityReply&) override {}
  void OnExit() override;

 private:
  UiMap map_;
};

}  // namespace app
