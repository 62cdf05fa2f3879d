/*
 * Keeps the strategy hub's data in step with the server and starts the assault battle. Arena and
 * strike replies are written into hub_, and events then tell the screens to open or redraw. A
 * battle start runs from the AssaultBattleStart event through a CStartStrike request to the
 * SStartStrike reply, which leads to gotoAssaultBattle. Two members tie replies to requests:
 * quietPVPInfo_ counts the repeated arena requests and startAsked_ marks a start sent from here.
 * The strike data and start handlers are shared with another screen, so they are claimed again
 * when needed.
 */
#include "app/controllers/StrategyHubCtrl.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/controllers/TollgateCtrl.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Strategy/StrategyData.h"
#include "app/records/Tollgate/MonsterBattle.h"
#include "app/records/Tollgate/StageRecords.h"
#include "engine/base/Log.h"
#include "packages/net/NetEngine.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_arena.pb.h"
#include "pro_strike.pb.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {

// Filled by position, so the order must match StrikeServerRecord. The cast is explicit because
// brace initialisation rejects an implicit conversion from an integer variable to double.
StrikeServerRecord serverRecord(const pro_strike::StrikeData& s) {
  return {s.strike_id(), s.config_id(), s.play_times(), s.is_shared(), s.create_time(), s.pos(),
          static_cast<double>(s.cur_hp()), s.cur_hp_strip()};
}

}  // namespace

void StrategyHubCtrl::init() {
  handlers_.on<pro_arena::SGetPVPInfo>(game_cmd::SGetPVPInfo, [this](const pro_arena::SGetPVPInfo* msg) {
    // Answers are matched to repeated requests by count alone. After two calls of askPVPInfoAgain
    // the next two answers are quiet, and a third may open the layer again. The count drops before
    // the checks below, so an empty or refused answer uses up its place too.
    const bool quiet = quietPVPInfo_ > 0;
    if (quiet) --quietPVPInfo_;
    if (msg == nullptr) return;
    if (msg->ret() != error_message::SUCCESS) {
      if (context_.hooks.showError) context_.hooks.showError(msg->ret());
      return;
    }
    hub_.setBasicInfo(msg->score(), msg->rank(), msg->power());
    hub_.setBattleTimesInfo(msg->cur_accord_num(), msg->max_accord_num());
    // Day 1 is the server's opening day: a server that reports an earlier one has a clock set
    // before its opening, and its first season starts as on the opening day.
    if (msg->has_server_day()) hub_.server_day = std::max(1, msg->server_day());
    // The left side shows the player's own record, which does not come from this answer.
    const auto& me = context_.data.roleData().player_info();
    hub_.setLeftPlayerData({me.name, me.level, static_cast<int>(me.icon_id)});
    // An answer asked again opens nothing: an open melee popup redraws from it.
    const bool shown = quiet || hub_.map_type == StrategyData::MAP_TYPE_PVP;
    context_.events.DispichEvent(shown ? QelEvent::updatePVPInfo : QelEvent::openPVPLayer);
  });
  claimStrikeReplies();
  handlers_.on<pro_strike::SRemoveStrike>(game_cmd::SRemoveStrike, [this](const pro_strike::SRemoveStrike* msg) {
    if (msg == nullptr) return;
    hub_.removeStrike(msg->strike_id());
    // The copy is the own list set aside while the shared list shows. Left in it, the removed
    // strike would return with the switch back.
    std::erase_if(hub_.strike_own_data_copy, [id = msg->strike_id()](const StrikeRecord& r) { return r.strike_id == id; });
    context_.events.DispichEvent(QelEvent::removeStrike);
  });
  handlers_.on<pro_strike::SCrystalChange>(game_cmd::SCrystalChange, [this](const pro_strike::SCrystalChange* msg) {
    if (msg == nullptr) return;
    // The crystal count and its last recovery time belong together and are replaced as a pair.
    hub_.strike_top_data.crystal = msg->crystal();
    hub_.strike_top_data.time = msg->last_crystal_recover_time();
    context_.events.DispichEvent(QelEvent::crystalChange);
  });
  handlers_.on<pro_strike::SEndStrike>(game_cmd::SEndStrike, [this](const pro_strike::SEndStrike* msg) {
    // A missing message counts as a failure here, which also keeps the reads of msg below from
    // touching a null pointer.
    const int ret = msg ? msg->ret() : error_message::FAILUE;
    if (ret != error_message::SUCCESS) {
      if (context_.hooks.showError) context_.hooks.showError(ret);
      return;
    }
    // The honor gained and the new total are kept apart: the total replaces the old one and the
    // gain is not added to it here.
    hub_.strike_add_honor = msg->add_honor();
    hub_.strike_top_data.honor = msg->honor();
    context_.events.DispichEvent(QelEvent::strikeEnded);
    context_.events.DispichEvent(QelEvent::StrikeRewardCallback);
  });
  // Registered with this as the owner; clean must remove each of these three events under the same
  // owner, or they would call into a controller that is gone.
  context_.events.RegisterEvent(QelEvent::AssaultBattleStart, this, [this] {
    // With no strike chosen there is nothing to ask the server for.
    if (!hub_.strike_id) return;
    claimStrikeReplies();
    // Set before sending, since the reply handler drops an answer that finds it false.
    startAsked_ = true;
    pro_strike::CStartStrike request;
    request.set_strike_id(*hub_.strike_id);
    context_.net.sendMessage(game_cmd::CStartStrike, &request, true);
  });
  context_.events.RegisterEvent(QelEvent::updateAssaultState, this, [this] { checkAssault(); });
  context_.events.RegisterEvent(QelEvent::ClaimStrikeReplies, this, [this] { claimStrikeReplies(); });
}

void StrategyHubCtrl::askPVPInfoAgain() {
  // Raised before the request goes out, so its answer finds the count in place.
  ++quietPVPInfo_;
  context_.net.sendMessage(game_cmd::CGetPVPInfo, nullptr, true);
}

// The raiders' screen listens to the same replies while it shows and lets go of them when it
// closes, so the hub takes them back before each of its requests.
void StrategyHubCtrl::claimStrikeReplies() {
  handlers_.retake<pro_strike::SStrikeData>(game_cmd::SStrikeData, [this](const pro_strike::SStrikeData* msg) {
    if (msg == nullptr) return;
    hub_.setStrikeTopData({msg->crystal(), msg->honor(), msg->last_crystal_recover_time(), msg->honor_reward_marks()});
    std::vector<StrikeServerRecord> own;
    for (const auto& s : msg->self_strikes()) own.push_back(serverRecord(s));
    // 2 means the shared list is on screen, so writing the own strikes into hub_ would replace
    // what the player is looking at.
    if (hub_.strike_checkbox_id == 2) {
      // The shared list shows: the own list waits for the switch back.
      StrategyData aside;
      // A temporary StrategyData runs the same conversion from server records as the branch below,
      // and just its finished list is moved into the copy.
      aside.setStrikeDataInfo(context_.data.config(), own);
      hub_.strike_own_data_copy = std::move(aside.strike_data);
    } else {
      hub_.setStrikeDataInfo(context_.data.config(), own);
    }
    // One full answer covers what the narrower pushes report singly, so it fires their events too;
    // removeStrike comes here even if no strike was removed.
    context_.events.DispichEvent(QelEvent::crystalChange);
    context_.events.DispichEvent(QelEvent::removeStrike);
    context_.events.DispichEvent(QelEvent::StrikeRewardCallback);
  });
  handlers_.retake<pro_strike::SStartStrike>(game_cmd::SStartStrike, [this](const pro_strike::SStartStrike* msg) {
    // Reads the mark and clears it in one step. An answer to a start that was not sent from here
    // is ignored, and a refused one also ends the request, so the next start has to set the mark
    // again.
    if (!std::exchange(startAsked_, false)) return;
    const int ret = msg ? msg->ret() : error_message::FAILUE;
    if (ret != error_message::SUCCESS) {
      if (context_.hooks.showError) context_.hooks.showError(ret);
      return;
    }
    // Stored before the battle is queued on the same stage_.fight; without a seed in the answer
    // the earlier value stays.
    if (msg->has_seed()) stage_.fight.seed = msg->seed();
    if (!gotoAssaultBattle() && context_.hooks.showError) context_.hooks.showError(error_message::CONFIG_ERROR);
  });
}

void StrategyHubCtrl::clean() {
  handlers_.clear();
  context_.events.RemoveEvent(QelEvent::AssaultBattleStart, this);
  context_.events.RemoveEvent(QelEvent::updateAssaultState, this);
  context_.events.RemoveEvent(QelEvent::ClaimStrikeReplies, this);
}

// Builds the battle from the chosen strike and its monster group, then enters the scene. It
// returns false, without saving teams or changing scene, when the strike record or the group's row
// is missing or the battle cannot be queued; the caller then shows CONFIG_ERROR.
bool StrategyHubCtrl::gotoAssaultBattle() {
  const StrikeRecord* record = hub_.getAssaultStrikeData();
  if (record == nullptr) return false;
  const ConfigData& config = context_.data.config();
  const Row group = config.row("st_monster_group", hub_.monster_group);
  if (!group) return false;
  stage_.tollgate.current_tollgate_id = Define::AssaultBattleID;
  std::string error;
  if (!queueMonsterBattle(stage_.fight, config, context_.data, Define::AssaultBattleID, 0, {hub_.monster_group}, &error)) {
    engine::logError("attackers battle: " + error);
    return false;
  }
  // The engine keeps one HP bar a fighter: the boss stands with its bars' HP left in one.
  const int bossPos = group.whole("boss_value1");
  // Runs after queueMonsterBattle, so the HP set here is what saveFightTeams and the scene find. A
  // fighter without an id is compared as 0.
  for (auto& fighter : stage_.fight.peer_heroes)
    if (fighter.id.value_or(0) == bossPos) {
      // With 1000 HP a bar, 5 bars in full, 300 HP in the current bar and 2 more bars behind it,
      // the boss gets a maximum of 5000 and stands at 300 + 1000 * 2 = 2300.
      fighter.attr[Define::Attr_Type::HP] = record->hp_full * record->hp_strip_full;
      fighter.cur_hp = record->cur_hp + record->hp_full * record->cur_hp_strip;
    }
  // The teams are saved before the scene changes, with the boss's HP already adjusted.
  if (context_.hooks.saveFightTeams) context_.hooks.saveFightTeams();
  if (context_.hooks.enterScene) context_.hooks.enterScene(TollgateCtrl::kBattleScene);
  return true;
}

void StrategyHubCtrl::checkAssault() {
  // An id of 0 means that no newly appeared strike is waiting to be announced.
  if (hub_.add_strike_id == 0) return;
  // The strike may have left the hub's data since it was noted. Its id is then reset, so later
  // updates stop at the check above instead of searching again.
  if (hub_.getStrikeDataByID(hub_.add_strike_id) == nullptr) {
    hub_.add_strike_id = 0;
    return;
  }
  // The attackers' appearance popup, over whatever screen runs.
  if (context_.hooks.showPopup) context_.hooks.showPopup("AssaultApperLayer");
}

}  // namespace app
