#pragma once

#include "app/records/Call/AwakenChest.h"
#include "app/screens/kit/UiMap.h"

#include "engine/event/EventDispatcher.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}

namespace app {

class PublicTopNode;

// What the awaken chest shows and does, for the scene and its popup form alike: the layout on
// the host node, the day's count against the cap, the two guarantee counters, the prices in
// keys or diamonds, the press with its cap check and the reply written into the shared record,
// with the chest opening and the draw result popup on the host. Where back, the ball shop and
// the ball bag lead is the host's.
class AwakenChestPanel {
 public:
  static constexpr int UI_ID_MorlmonStore = 107, UI_ID_Bag = 128, UI_ID_AwakenChestScene = 120;
  struct Actions {
    std::function<void()> back, store, bag;
  };

  AwakenChestPanel(engine::Node& host, pro_lottery::LotteryData* record, int vipLevel, Actions actions);

  void setData();
  void OnButtonTag(int tag);
  void onReply(const pro_lottery::SLottery& reply);
  // The cap of another VIP level, redrawn.
  void setVipLevel(int vipLevel);

  // The reply handler and the again button's listener (priority 1); each registration returns
  // or is what undoes it.
  std::function<void()> listenReply();
  engine::ListenerRegistration listenOnceMore();

  const AwakenChest& chest() const { return chest_; }
  UiMap& uimap() { return uimap_; }

 private:
  engine::Node& host_;
  AwakenChest chest_;
  UiMap uimap_;
  std::shared_ptr<PublicTopNode> top_;
  std::string dayFormat_, awakeFormat_, soulFormat_;
};

}  // namespace app
