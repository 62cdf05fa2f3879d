#pragma once

#include "app/screens/kit/RewardInfo.h"
#include "app/screens/kit/UILayer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {

// Confirms a decomposition or rebirth: the text, the yield the server's preview named, and
// the action that sends the real request. Confirm runs the action once; back changes nothing.
class DecReward : public UILayer {
 public:
  static constexpr int kColumns = 3;
  static constexpr float kCell = 110;

  static std::shared_ptr<DecReward> show(const std::string& text, std::vector<RewardInfo> rewards,
                                         std::function<void()> confirm);
  DecReward(const std::string& text, std::vector<RewardInfo> rewards, std::function<void()> confirm);

  void confirm();
  // At tutorial step 164 the pointer stands on the confirm button; its tap is step 217 and the
  // confirm.
  void onEnter() override;

 private:
  static constexpr std::int64_t kGuideStep = 164, kGuideNext = 217;
  std::function<void()> confirm_;
};

}  // namespace app
