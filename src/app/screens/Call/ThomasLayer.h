#pragma once

#include "app/screens/Call/CapsuleMachinePanel.h"
#include "app/screens/kit/UILayer.h"

#include "engine/event/EventDispatcher.h"

#include "pro_lottery.pb.h"

#include <memory>
#include <string_view>
#include <vector>

namespace app {

// The capsule machines as a popup over the running scene, made from a list of lottery state
// records. It fills the machines when it enters (after the draw reply's handler is in place);
// its back button, or the draw result's exit, stops everything it listens to, announces
// "Message_ExitThomas" and removes the popup. Refusals other than a shortage show as alerts.
class ThomasLayer : public UILayer {
 public:
  static constexpr std::string_view kExitThomas = "Message_ExitThomas", kExitResult = "Message_ExitResult";

  explicit ThomasLayer(const std::vector<pro_lottery::LotteryData>& datas);

  void onEnter() override;

  CapsuleMachinePanel& panel() { return *panel_; }

 private:
  void closeMachines();

  pro_lottery::SLotteryData state_;  // the popup's own records; draws are written back here
  std::shared_ptr<CapsuleMachinePanel> panel_;
  bool filled_ = false;
};

void registerThomasLayer();

}  // namespace app
