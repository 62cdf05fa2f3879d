/*
 * Fills the result screens shown after battles of several modes. The shared base builds a layout,
 * wires its confirm button and offers helpers that fill widgets by name; each mode's constructor
 * then picks the master, amounts and rewards from the current battle services. Those services may
 * be absent, so their pointers are tested before use and zeros or default records take their
 * place. Some screens also talk to the server as they open, and confirming runs beforeExit before
 * the exit event goes out.
 */
#include "app/screens/Battle/ModeResultLayers.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Strategy/RemainsData.h"
#include "app/records/Strategy/SpaceCrackData.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/records/Tollgate/CFightData.h"
#include "app/records/Tollgate/TeamCache.h"
#include "app/roads/BattleServices.h"
#include "app/screens/Battle/BattleArt.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "packages/proto/GameCmd.h"

#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include "pro_tollgate.pb.h"
#include "pro_tower.pb.h"

namespace app {

namespace {

BattleServices& services() { return BattleServices::current(); }

std::string plus(std::int64_t amount) { return "+" + std::to_string(amount); }

void send(std::uint32_t cmd, const google::protobuf::Message& request) {
  // Without a sender installed the request is dropped silently.
  if (services().send) services().send(cmd, request);
}

}  // namespace

// The layout must be built first, because the button lookups and the helpers used by the derived
// constructors read the widget map it fills.
ModeResultLayer::ModeResultLayer(const std::string& layout) {
  buildLayout(layout);
  if (engine::Node* confirm = uimap_.find("Button_confirm")) plainButtonWithoutArt(*confirm);
  onRelease(uimap_.find("Button_confirm"), true, [this] {
    // This comes before the event so that whatever it stores is already in place when the event's
    // listeners run.
    beforeExit();
    global::QelEventCenter().DispichEvent(QelEvent::AssaultBattleExit);
  });
  openEffect();
}

void ModeResultLayer::showMaster(std::int64_t masterId) {
  // A missing widget and one of another type both give null here, so a layout without the portrait
  // is simply left alone.
  auto* portrait = dynamic_cast<engine::ImageView*>(uimap_.find("Image_master"));
  if (portrait == nullptr) return;
  const Row master = services().config ? services().config->row("st_master", masterId) : Row();
  portrait->setImage(IconPath::masterBigIcon(master.whole("icon_id")));
}

// Prefers the master in the team saved for this server and player, then the one recorded in the
// fight, and gives 0 when neither is available.
std::int64_t ModeResultLayer::lineupMaster() const {
  std::optional<std::int64_t> remembered;
  if (const DyDataManager* data = services().data) {
    const auto& role = data->roleData().state();
    remembered = TeamData::readData(global::QelFileUtils(), role.server_id, role.player_info.player_id).master;
  }
  return remembered ? *remembered : services().fight ? services().fight->our_master.masterid : 0;
}

void ModeResultLayer::setText(const std::string& name, const std::string& value) {
  if (auto* text = dynamic_cast<engine::Text*>(uimap_.find(name))) text->setString(value);
}

void ModeResultLayer::showReward(const std::string& name, const RewardInfo* reward) {
  engine::Node* placed = uimap_.find(name);
  if (placed == nullptr) return;
  // A null reward hides the slot, so no placeholder from the layout stays on screen.
  placed->setVisible(reward != nullptr);
  if (reward == nullptr) return;
  // The aliasing constructor with an empty owner makes a pointer that neither owns nor deletes the
  // node, which belongs to the layout. The cell map must therefore not outlive the layout; here it
  // ends with this call.
  UiMap cell = createMap(std::shared_ptr<engine::Node>(std::shared_ptr<engine::Node>{}, placed));
  CellHelper::setReward(cell, *reward, true);
}

BattleTowerResultLayer::BattleTowerResultLayer() : ModeResultLayer("StrategyUIall/StrategyUIView_Tower_fightResult") {
  setName("BattleTowerResultLayer");
  const StrategyData* hub = services().strategy;
  showMaster(hub ? hub->tower_master_id : 0);
  // The default applies only when no reward is recorded; a recorded 0 is shown as "+0".
  setText("Text_goldCoin_N", plus(hub && hub->tower_reward_gold ? *hub->tower_reward_gold : kDefaultGold));
  // The tower's state is requested anew as the screen opens; the texts above already show what was
  // stored before any reply.
  send(game_cmd::CGetTowerInfo, pro_tower::CGetTowerInfo());
}

BattleWorldBossResultLayer::BattleWorldBossResultLayer(std::int64_t harm, const std::vector<RewardInfo>& rewards)
    : ModeResultLayer("StrategyUIall/StrategyUIView_BossBattle_fightResult") {
  setName("BattleWorldBossResultLayer");
  showMaster(services().fight ? services().fight->our_master.masterid : 0);
  setText("Text_damage_N", std::to_string(harm));
  // Only the first reward has a slot on this screen; with an empty list the slot is hidden.
  showReward("FileNode_reward_01", rewards.empty() ? nullptr : &rewards.front());
}

BattleAssaultResultLayer::BattleAssaultResultLayer(std::int64_t addHonor)
    : ModeResultLayer("StrategyUIall/StrategyUIView_Assault_fightResult") {
  setName("BattleAssaultResultLayer");
  showMaster(lineupMaster());
  const StrategyData* hub = services().strategy;
  setText("Text_damage_N", std::to_string(hub ? hub->strike_harm : 0));
  // This is the score known at opening; the strikeEnded handler below replaces it with the stored
  // honour once that event arrives.
  setText("Text_score_N", std::to_string(addHonor));
  whileShown([this] {
    return kitOnEvent(QelEvent::strikeEnded, this, [this] {
      // The strategy store is looked up again when the event fires, so the text takes the value of
      // that moment and no pointer is kept from construction.
      if (const StrategyData* strategy = services().strategy) setText("Text_score_N", std::to_string(strategy->strike_add_honor));
    });
  });
  // The assault result has no gold to show, so the gold widgets of its layout are hidden where
  // they exist.
  for (const char* gold : {"Text_03_N", "Text_goldCoin_N", "Image_05"})
    if (engine::Node* node = uimap_.find(gold)) node->setVisible(false);
}

// Reuses the tower's layout, replacing its item picture, amount and title with those of the
// explored site.
BattleRemainsResultLayer::BattleRemainsResultLayer() : ModeResultLayer("StrategyUIall/StrategyUIView_Tower_fightResult") {
  setName("BattleRemainsResultLayer");
  // Declared before the reference that may bind to it, so it lives long enough; the reference must
  // not be kept beyond this constructor.
  const RemainsData empty;
  const RemainsData& remains = services().remains ? *services().remains : empty;
  showMaster(remains.resultMasterId());
  // Site rows are keyed from 100 upward: selected_id 3 reads row 103.
  const Row site = services().config ? services().config->row("st_explore", 100 + remains.selected_id) : Row();
  if (auto* item = dynamic_cast<engine::ImageView*>(uimap_.find("Image_03")))
    item->setImage(IconPath::itemIcon(site.whole("prop_id")));
  setText("Text_goldCoin_N", plus(remains.fight_rob_num));
  if (auto* title = dynamic_cast<engine::ImageView*>(uimap_.find("Image_04")))
    title->setImage(remains.is_rob_success ? kWinTitle : kLoseTitle);
}

BattleSpaceCrackResultLayer::BattleSpaceCrackResultLayer()
    : ModeResultLayer("StrategyUIall/StrategyUIView_SpaceCrack_fightResult") {
  setName("BattleSpaceCrackResultLayer");
  // The lineup just confirmed in the editor, which the battle fought from the server's record.
  showMaster(lineupMaster());
  const SpaceCrackData* crack = services().spaceCrack;
  const SpaceCrackTeam* team = crack ? crack->selectedTeam() : nullptr;
  const int count = team ? team->rewardCount : 0;
  setText("Text_damage_N", std::to_string(count));
  // The reward is always one kind of prop, with the team's count as its number. Without a selected
  // team the slot still shows, with a count of 0.
  const RewardInfo reward{static_cast<int>(Define::Reward_Type::RW_PROP), Define::HERO_BREAK_PROP_ID, count};
  showReward("FileNode_drop_01", &reward);
  // An index of 0 means there is nothing to claim. Any other value is sent as the star of the
  // claim when the screen opens, without waiting for the confirm button.
  if (const int milestone = crack ? crack->cardRewardIndex() : 0) {
    pro_tollgate::CFetchTimeRiftStarReward request;
    request.set_star(milestone);
    send(game_cmd::CFetchTimeRiftStarReward, request);
  }
}

void BattleSpaceCrackResultLayer::beforeExit() {
  // Leaves a mark in the space-crack data that the player left by confirming this result, set
  // before the exit event is sent.
  if (services().spaceCrack) services().spaceCrack->fight_result = kLeftThroughResult;
}

}  // namespace app
