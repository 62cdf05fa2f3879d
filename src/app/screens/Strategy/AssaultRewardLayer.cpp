/*
 * Fills the Setup of a threshold reward screen with the attackers' honour, reward table and claim
 * messages, and hands it to the base class, which gets all that is particular to this screen
 * through it.
 */
#include "app/screens/Strategy/AssaultRewardLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/roads/BattleServices.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ReplyCode.h"
#include "app/screens/kit/UiKit.h"

#include "packages/proto/GameCmd.h"
#include "pro_strike.pb.h"

namespace app {

namespace {

ThresholdRewardLayer::Setup honourSetup() {
  ThresholdRewardLayer::Setup setup;
  setup.name = "AssaultRewardLayer";
  setup.listenToClaim = [](std::function<void(int ret)> onCode) {
    return kitOnReplyCode<pro_strike::SFetchStrikeReward>(game_cmd::SFetchStrikeReward, std::move(onCode));
  };
  setup.rows = ThresholdRewardLayer::tableRows("st_strike_reward", "honor");
  // Without strategy data, total and claimed keep the defaults of Setup.
  if (const StrategyData* hub = BattleServices::current().strategy) {
    setup.total = hub->strike_top_data.honor;
    setup.claimed = hub->strike_top_data.get_reward;
  }
  setup.claim = [](std::int64_t threshold) {
    pro_strike::CFetchStrikeReward request;
    request.set_honor(threshold);
    kitSend(game_cmd::CFetchStrikeReward, request);
  };
  setup.claimedBit = [](std::int64_t mark) {
    // The mark is stored before the event fires, so a listener reading get_reward finds it set: 3
    // with mark 4 becomes 7.
    if (StrategyData* hub = BattleServices::current().strategy) hub->strike_top_data.get_reward |= mark;
    kitEvent(QelEvent::StrikeRewardCallback);
  };
  return setup;
}

}  // namespace

AssaultRewardLayer::AssaultRewardLayer() : ThresholdRewardLayer(honourSetup()) {}

}  // namespace app
