#pragma once

#include "app/screens/Activity/ActivityPage.h"
#include "app/screens/kit/UiMap.h"

namespace app {

// The gift-code page: the code typed goes to the server as typed; what it grants is shown as
// reward toasts. An empty code is refused on the client.
class Activity_3 : public ActivityPage {
 public:
  engine::NodePtr create(ActivityData& data, int type, PublicTopNode* top, int activeId) override;
  void OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) override;
  void OnExit() override;
  void exchange();

 private:
  UiMap map_;
};

}  // namespace app
