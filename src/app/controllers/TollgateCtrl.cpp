/*
 * Turns a battle start event into a server request, and the server's answer into a queued battle.
 * listen() maps the events to requests; the reply handlers in init() store seed, stars and rewards
 * in the shared stage records and then call the matching goto method, which reads the stage's
 * table row or the tower's stored group. The goto methods all end in startWaves(), which queues
 * the enemy and enters the scene. The current stage or city id in the records links the steps: it
 * is read when asking and again when the answer arrives. TowerCtrl below refreshes the chapter
 * tower's record.
 */
#include "app/controllers/TollgateCtrl.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/ProtoRecords.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Strategy/SpaceCrackData.h"
#include "app/records/Tollgate/MonsterBattle.h"
#include "app/records/Tollgate/MonsterGroupData.h"
#include "app/records/Tollgate/StageRecords.h"
#include "app/records/Tollgate/TeamData.h"
#include "packages/net/NetEngine.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_arena.pb.h"
#include "pro_fightback.pb.h"
#include "pro_tollgate.pb.h"
#include "pro_tower.pb.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {

// clean() removes the callbacks by this list. An event registered in listen() but absent here
// would keep a callback that uses this controller after it has been cleaned.
constexpr std::string_view kStartEvents[] = {QelEvent::BattleStart,          QelEvent::DailyTollgateBattleStart,
                                             QelEvent::FightBackBattleStart, QelEvent::TowerBattleStart,
                                             QelEvent::SpaceCrackBattleStart, QelEvent::AssaultBattleStart,
                                             QelEvent::BattleAgain};

// Main stages (and stages the table does not know) never show these rewards.
bool leftOutOfMainStage(const RewardEntry& reward) {
  return reward.item_id == TollgateCtrl::kRewardItemLeftOutOfMainStages ||
         reward.reward_type == static_cast<int>(Define::Reward_Type::RW_CHIP);
}

// A stage without a row counts as a main stage, so its rewards are filtered as well.
bool isMainStage(const ConfigData& config, int stage) {
  Row row = config.row("st_tollgate", stage);
  return !row || row.integer("tollgate_type") == static_cast<int>(Define::TollgateType::Normal);
}

// The steps that stand while a chapter's last stage is fought in the tutorial, with the step
// its win saves: the chapter-cleared popup moves the step on when it shows, but a login before
// it (or without it) must resume past the battle the server has recorded.
constexpr std::pair<double, std::int32_t> kChapterClearSaves[] = {{72, 73}, {114, 115}};

// A reply without a seed leaves the one already in the fight data. It is a template because the
// start replies are separate message types that share only these accessors.
template <class Reply>
void takeSeed(const Reply& reply, CFightData& fight) {
  if (reply.has_seed()) fight.seed = reply.seed();
}

}  // namespace

// True means the server refused and the handler must return before it touches the records; the
// code is shown only when the hook is set.
bool TollgateCtrl::failed(int ret) {
  if (ret == error_message::SUCCESS) return false;
  if (context_.hooks.showError) context_.hooks.showError(ret);
  return true;
}

// Sends the follow-up step only when the player's step equals a listed one: at 72 it sends 73, at
// 114 it sends 115, at 73 nothing. The local step is left as it is.
void TollgateCtrl::saveChapterClearStep() {
  const double step = context_.data.roleData().player_info().guide;
  for (const auto& [fighting, saved] : kChapterClearSaves) {
    if (step != fighting) continue;
    pro_player::CGuideCount save;
    save.set_guide(saved);
    context_.net.sendMessage(game_cmd::CGuideCount, &save, false);
  }
}

// The result is always false, so a goto method can show the error and report failure in one return
// statement.
bool TollgateCtrl::configError() {
  failed(error_message::CONFIG_ERROR);
  return false;
}

void TollgateCtrl::init() {
  DyTollgate& tollgate = records_.tollgate;
  const ConfigData& config = context_.data.config();

  handlers_.on<pro_tollgate::STollgateData>(game_cmd::STollgateData, [&tollgate](const pro_tollgate::STollgateData* msg) {
    if (!msg) return;
    for (const auto& entry : msg->tollgate_datas()) {
      // Each entry is built afresh and replaces the stored record of its stage as a whole, so
      // nothing of the old stars remains. Stages the message does not name keep their records.
      TollgateRecord record;
      record.id = entry.tollgate_id();
      record.times = entry.play_times();
      for (const auto& star : entry.star_result()) record.star.push_back({star.star(), star.star_rewarded()});
      record.reset_times = entry.reset_times();
      // -1 marks a stage for which the server sent no extra reward, which keeps it apart from a
      // sent 0.
      record.extra_reward = entry.has_extra_reward() ? entry.extra_reward() : -1;
      record.replay_player_name = entry.replay().replay_player_name();
      record.battle_record_id = entry.replay().battle_record_id();
      tollgate.tollgate_data[record.id] = std::move(record);
    }
    for (const auto& daily : msg->daily_tollgate())
      tollgate.DailyTollgateData[daily.type()] = {daily.type(), daily.remain_times(), daily.last_finished_tollgate()};
    tollgate.elite_tollgate_times = msg->elite_tollgate_times();
    tollgate.gold_gate_hurt = msg->gold_gate_hurt();
    tollgate.gold_gate_reward = msg->gold_gate_reward();
    // Unlike the three values above, which are overwritten by every message, this count survives a
    // message that does not carry it.
    if (msg->has_buy_hiden_times()) tollgate.buy_hiden_times = msg->buy_hiden_times();
  });

  handlers_.on<pro_tollgate::SChapterData>(game_cmd::SChapterData, [&tollgate](const pro_tollgate::SChapterData* msg) {
    if (!msg) return;
    for (const auto& chapter : msg->chapter_datas())
      tollgate.chapter_data[chapter.chapter_id()] = {chapter.chapter_id(), {chapter.rewarded_idx().begin(), chapter.rewarded_idx().end()}};
  });

  handlers_.on<pro_tollgate::SStartTollgate>(game_cmd::SStartTollgate, [this, &tollgate, &config](const pro_tollgate::SStartTollgate* msg) {
    const auto& m = msg ? *msg : pro_tollgate::SStartTollgate::default_instance();
    // Everything below changes the records, so a refusal has to leave here: the previous battle's
    // stars and rewards then stay and no scene is entered.
    if (failed(m.ret())) return;
    takeSeed(m, records_.fight);
    tollgate.current_star.clear();
    for (int star : m.star_result()) tollgate.current_star.push_back({star, false});
    // A lost battle pays no exp, whatever the stage dialog promised: the result screens read it.
    if (m.star_result().empty()) tollgate.nExp = 0;
    else saveChapterClearStep();
    for (const auto& replay : m.replays())
      tollgate.ChangeFirstkill(replay.tollgate_id(), replay.replay_player_name(), replay.battle_record_id());
    if (m.has_gold()) tollgate.nGlod = m.gold();
    // The first-win flag is taken only when the current stage closes its chapter; for other stages
    // the stored value is left alone.
    if (m.has_is_first_win() && tollgate.isChapterFinallyCurTollgate()) tollgate.is_first_win = m.is_first_win();
    tollgate.rewards = toRewardEntries(m.rewards());
    // Filtering comes after the list has been replaced and before the battle starts, so the stored
    // rewards are already without the entries main stages never show.
    if (isMainStage(config, tollgate.current_tollgate_id))
      std::erase_if(tollgate.rewards, leftOutOfMainStage);
    // Comes last because the battle is queued from the records filled above, the seed among them.
    gotoBattle();
  });

  handlers_.on<pro_tollgate::SStartDailyTollgate>(
      game_cmd::SStartDailyTollgate, [this, &tollgate](const pro_tollgate::SStartDailyTollgate* msg) {
        const auto& m = msg ? *msg : pro_tollgate::SStartDailyTollgate::default_instance();
        if (failed(m.ret())) return;
        takeSeed(m, records_.fight);
        // A win stores 2 and anything else 0. A win that is also the first finish goes on to 3
        // below: win 1 with first_finish_add_times 1 gives 2, then 3.
        tollgate.setcurrent_star(m.win() == 1 ? 2 : 0);
        // Cleared for each reply, so that the id of an earlier first finish does not carry over to
        // this battle.
        tollgate.first_finish_DayTollgateid = 0;
        if (m.first_finish_add_times() == 1) {
          tollgate.setcurrent_star(3);
          tollgate.first_finish_DayTollgateid = tollgate.current_tollgate_id;
        }
        tollgate.rewards = toRewardEntries(m.rewards());
        gotoDailyTollgateBattle();
      });

  handlers_.on<pro_fightback::SFightBackOccupy>(
      game_cmd::SFightBackOccupy, [this, &tollgate](const pro_fightback::SFightBackOccupy* msg) {
        const auto& m = msg ? *msg : pro_fightback::SFightBackOccupy::default_instance();
        if (failed(m.ret())) return;
        takeSeed(m, records_.fight);
        // Same 2 or 0 as for a daily stage, but this reply has no first-finish step to 3.
        tollgate.setcurrent_star(m.win() == 1 ? 2 : 0);
        tollgate.rewards = toRewardEntries(m.rewards());
        gotoFightBackBattle();
      });

  // The trial tower's battle: the server fought the next place on this seed; the battle is
  // the place's monster group, replayed here.
  handlers_.on<pro_arena::SFightEnterNext>(game_cmd::SFightEnterNext, [this](const pro_arena::SFightEnterNext* msg) {
    const auto& m = msg ? *msg : pro_arena::SFightEnterNext::default_instance();
    if (failed(m.ret())) return;
    takeSeed(m, records_.fight);
    // Set here because the tower battle does not pass through startOneWave(), which sets the type
    // for the daily and counter-attack battles; otherwise the previous battle's type would remain.
    records_.fight.pk_type = static_cast<int>(Define::PK_TYPE::ordinary);
    gotoTowerBattle();
  });

  listen();
}

// The callbacks read the chosen ids when the event fires, not when they are registered, so a
// screen must store its choice in the records before it dispatches the event. They hold references
// to the records and the net engine, which therefore have to outlive the registration.
void TollgateCtrl::listen() {
  QelEventCenter& events = context_.events;
  packages::net::NetEngine& net = context_.net;
  DyTollgate& tollgate = records_.tollgate;
  events.RegisterEvent(QelEvent::BattleStart, this, [this] { askEnterBattle(); });
  // A retry of the main stage with the side the screen left prepared.
  events.RegisterEvent(QelEvent::BattleAgain, this, [this] { askEnterBattle(); });
  events.RegisterEvent(QelEvent::DailyTollgateBattleStart, this, [&net, &tollgate] {
    pro_tollgate::CStartDailyTollgate request;
    request.set_daily_tollgate_id(tollgate.current_tollgate_id);
    net.sendMessage(game_cmd::CStartDailyTollgate, &request, true);
  });
  events.RegisterEvent(QelEvent::FightBackBattleStart, this, [&net, &tollgate] {
    pro_fightback::CFightBackOccupy request;
    request.set_city_id(tollgate.current_city_id);
    net.sendMessage(game_cmd::CFightBackOccupy, &request, true);
  });
  events.RegisterEvent(QelEvent::TowerBattleStart, this, [&net, this] {
    pro_arena::CFightEnterNext request;
    request.set_monster_group(records_.tower.monster_group);
    net.sendMessage(game_cmd::CFightEnterNext, &request, true);
  });
  events.RegisterEvent(QelEvent::SpaceCrackBattleStart, this, [this] { askEnterSpaceCrackBattle(); });
}

// Drops both sides, the reply handlers and the event callbacks, since both refer to this object or
// its records.
void TollgateCtrl::clean() {
  handlers_.clear();
  for (std::string_view event : kStartEvents) context_.events.RemoveEvent(event, this);
}

void TollgateCtrl::askEnterBattle() {
  DyTollgate& tollgate = records_.tollgate;
  // Taken before the request goes out, so it tells whether the stage had no stars before this
  // battle.
  tollgate.is_first_Tollgate = tollgate.getTollgateStarNum(tollgate.current_tollgate_id) == 0;
  pro_tollgate::CStartTollgate request;
  request.set_tollgate_id(tollgate.current_tollgate_id);
  context_.net.sendMessage(game_cmd::CStartTollgate, &request, true);
}

// Position and team index both count from 1: cur_pos 3 with selected_index 2 asks for
// stages[2].teams[1]. The stage is checked before the team because the team check already indexes
// the stage list.
void TollgateCtrl::askEnterSpaceCrackBattle() {
  const auto& stages = spaceCrack_.tollgate_info;
  const int stage = spaceCrack_.cur_pos;
  const int team = spaceCrack_.selected_index;
  // Past the last stage (all have stars) or without a chosen team there is no enemy to fight.
  if (stage < 1 || stage > static_cast<int>(stages.size()) || team < 1 ||
      team > static_cast<int>(stages[stage - 1].teams.size()))
    return;
  pro_arena::CStartTimeFight request;
  request.set_player_id(stages[stage - 1].teams[team - 1].player_id);
  context_.net.sendMessage(game_cmd::CStartTimeFight, &request, true);
}

// Queues first and enters the scene second, so the scene finds its enemy ready. The fight teams
// are saved in between, only once the queue has been accepted. Without the hooks it still returns
// true, as the battle is queued.
bool TollgateCtrl::startWaves(std::initializer_list<std::int64_t> groups, int restrictedCareer) {
  const int stage = records_.tollgate.current_tollgate_id;
  std::string error;
  // A stage without an enemy to fight is refused before the battle scene is entered.
  if (!queueMonsterBattle(records_.fight, context_.data.config(), context_.data, stage,
                          records_.tollgate.getTollgateStarNum(stage), groups, &error, restrictedCareer)) {
    engine::logError("stage battle: " + error);
    return configError();
  }
  if (context_.hooks.saveFightTeams) context_.hooks.saveFightTeams();
  if (context_.hooks.enterScene) context_.hooks.enterScene(kBattleScene);
  return true;
}

// Uses up to three waves from the stage's row and passes on the career restriction held in the
// fight data; the one-wave battles leave that at its default of 0.
bool TollgateCtrl::gotoBattle() {
  const ConfigData& config = context_.data.config();
  const int stage = records_.tollgate.current_tollgate_id;
  Row row = config.row("st_tollgate", stage);
  if (!row) return configError();
  // Guild stages share one fixed background; other stages name theirs in the row.
  records_.fight.backgroundid = DyTollgate::isGuildTollgate(config, stage) ? Define::GuildBackgroundId : row.integer("icon_id");
  // A stage tells its story only on its first clear.
  records_.tollgate.current_story_tollgate_id = records_.tollgate.getTollgateStarNum(stage) == 0 ? stage : 0;
  return startWaves({row.integer("monster_group1"), row.integer("monster_group2"), row.integer("monster_group3")},
                    records_.fight.restricted_career);
}

// The row is checked before the fight data is written, so a missing row leaves background, mode
// and type as they were.
bool TollgateCtrl::startOneWave(const Row& row, std::string_view background, std::string_view group, int pkType) {
  if (!row) return configError();
  CFightData& fight = records_.fight;
  fight.backgroundid = row.integer(background);
  fight.fight_type = row.whole("mode");
  fight.pk_type = pkType;
  return startWaves({row.integer(group)});
}

// The daily stage uses the same current id field as the campaign, but it is looked up in the daily
// table, so the id must have been set for a daily stage.
bool TollgateCtrl::gotoDailyTollgateBattle() {
  return startOneWave(context_.data.config().row("st_daily_tollgate", records_.tollgate.current_tollgate_id), "scene_id",
                      "monst_group_id", static_cast<int>(Define::PK_TYPE::dailyPVE));
}

bool TollgateCtrl::gotoFightBackBattle() {
  return startOneWave(context_.data.config().row("st_fight_back", records_.tollgate.current_city_id), "bg",
                      "monster_group", static_cast<int>(Define::PK_TYPE::FightBack));
}

// Needs no table row of its own: the group is the one stored with the tower record, the same that
// was sent in the request. The flag outlives the next SGetTowerInfo, see TowerCtrl::init().
bool TollgateCtrl::gotoTowerBattle() {
  records_.tower.is_from_battle = true;
  return startWaves({records_.tower.monster_group});
}

void TowerCtrl::init() {
  TowerData& tower = records_.tower;
  const ConfigData& config = context_.data.config();
  handlers_.on<pro_tower::SGetTowerInfo>(game_cmd::SGetTowerInfo, [&tower, &config](const pro_tower::SGetTowerInfo* msg) {
    // The reply renews the chapter tower only. The trial tower's battle hand-over lives in the
    // same record and outlasts it: the trial tower's result popup asks for this reply while the
    // tower screen still has to play the step after the won battle.
    const bool fromBattle = tower.is_from_battle;
    const std::int64_t monsterGroup = tower.monster_group;
    tower.reset();
    tower.is_from_battle = fromBattle;
    tower.monster_group = monsterGroup;
    // A null message is read as one with default fields, so the chapter tower's old state is gone
    // in that case too.
    tower.setTowerData(msg ? *msg : pro_tower::SGetTowerInfo::default_instance(), config);
  });
}

}  // namespace app
