/*
 * Fills in the threshold reward popup for the world boss: the base class does the listing and
 * claiming, and the setup built here supplies the rows, the score and the messages to send and
 * hear.
 */
#include "app/screens/Strategy/WordBossRewardLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/Strategy/WorldBossData.h"
#include "app/roads/BattleServices.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ReplyCode.h"
#include "app/screens/kit/UiKit.h"

#include "packages/proto/GameCmd.h"
#include "pro_world_boss.pb.h"

namespace app {

namespace {

ThresholdRewardLayer::Setup bossSetup() {
  ThresholdRewardLayer::Setup setup;
  setup.name = "WordBossRewardLayer";
  setup.listenToClaim = [](std::function<void(int ret)> onCode) {
    return kitOnReplyCode<pro_world_boss::SFetchWorldBossReward>(game_cmd::SFetchWorldBossReward, std::move(onCode));
  };
  setup.rows = ThresholdRewardLayer::tableRows("st_world_boss_reward", "score");
  // Without boss data the total and the claimed mask keep their default of 0.
  if (const WorldBossData* boss = BattleServices::current().worldBoss) {
    setup.total = boss->score;
    setup.claimed = boss->rewarded;
  }
  setup.claim = [](std::int64_t threshold) {
    pro_world_boss::CFetchWorldBossReward request;
    request.set_score(threshold);
    kitSend(game_cmd::CFetchWorldBossReward, request);
  };
  setup.claimedBit = [](std::int64_t mark) {
    // The boss data is looked up again when the claim succeeds, not captured at opening, so no old
    // pointer is kept. The event fires even when there is no data to update.
    if (WorldBossData* boss = BattleServices::current().worldBoss) boss->rewarded |= mark;
    kitEvent(QelEvent::WorldBossRewardCallback);
  };
  return setup;
}

}  // namespace

WordBossRewardLayer::WordBossRewardLayer() : ThresholdRewardLayer(bossSetup()) {}

}  // namespace app
