#pragma once

#include "app/screens/Activity/ActivityPage.h"
#include "app/screens/kit/UiMap.h"

#include <nlohmann/json.hpp>

namespace app {

// The VIP daily-pack page: once a day a player above VIP 0 claims the pack of their VIP level;
// the second row shows the next level's pack, and a button opens the recharge panel.
class Activity_8 : public ActivityPage {
 public:
  engine::NodePtr create(ActivityData& data, int type, PublicTopNode* top, int activeId) override;
  void setData() override;
  void OnSendMsg(std::uint32_t cmd, const ActivityReply& msg) override;
  void OnVIPLevel(const pro_player::SPaySuccess&) override { setData(); }
  void OnExit() override;

 private:
  ActivityData* data_ = nullptr;
  UiMap map_;
  nlohmann::json data_rewards_ = nlohmann::json::array();  // the pack shown for the player's level
};

}  // namespace app
