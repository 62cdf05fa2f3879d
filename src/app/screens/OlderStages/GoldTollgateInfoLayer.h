#pragma once

#include "app/screens/kit/UILayer.h"
#include "pro_tollgate.pb.h"

#include <google/protobuf/message.h>

namespace app {

// The gold stage's dialog: tries left today, the damage tiers behind the reward button (with a
// red point while a reached tier waits), the challenge with the saved lineup and, from level
// 60, the quick challenge that the server settles without a battle.
class GoldTollgateInfoLayer : public UILayer {
 public:
  static constexpr int kStandingModel = 6004;

  explicit GoldTollgateInfoLayer(int stage);

  void updateTimes();
  bool checkGoldTollgateTime() const;
  void challenge();
  void quickChallenge();
  void openRewards();

 private:
  void onQuickResult(const pro_tollgate::SFinishGoldGate* msg);

  int stage_ = 0;
  bool asking_ = false;
};

}  // namespace app
