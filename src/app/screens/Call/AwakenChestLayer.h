#pragma once

#include "app/screens/Call/AwakenChestPanel.h"
#include "app/screens/kit/UILayer.h"

#include <memory>
#include <string_view>

namespace app {

// The awaken chest as a popup over the running screen, on the chest record it is given. It does
// what the chest screen does, except: back closes it; a VIP level reached meanwhile
// ("Message_OnVIPLevel", sent after a recharge) re-reads the day's cap; the ball shop and ball
// bag buttons only announce themselves ("Message_OnEnterMorlmonStore",
// "Message_OnEnterBagMorlmonballe"); "Message_ExitResult" closes it and announces
// "Message_ExitThomas". Closing announces "Message_ExitAwakenChest". Its handlers live while it
// is on the stage, however it leaves.
class AwakenChestLayer : public UILayer {
 public:
  static constexpr std::string_view kOnVIPLevel = "Message_OnVIPLevel", kExitResult = "Message_ExitResult",
                                    kExitThomas = "Message_ExitThomas", kExitAwakenChest = "Message_ExitAwakenChest",
                                    kEnterStore = "Message_OnEnterMorlmonStore", kEnterBag = "Message_OnEnterBagMorlmonballe";

  explicit AwakenChestLayer(pro_lottery::LotteryData* record);

  void onEnter() override;
  // Closes the popup and announces it.
  void closeChest();

  AwakenChestPanel* panel() { return panel_.get(); }

 private:
  pro_lottery::LotteryData* record_;
  std::unique_ptr<AwakenChestPanel> panel_;
};

// Registers the popup by name ("AwakenChestLayer"), on the lottery controller's chest record.
void registerAwakenChestLayer();

}  // namespace app
