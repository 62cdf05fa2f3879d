/*
 * Turns the server's messages for the church, the masters, the remains, the space crack and the
 * world boss into the app's own records. Small converters copy the protobuf fields, so the records
 * do not depend on a message after its handler returns. Handlers that open a window store their
 * data first and fire the event last, because the listeners read the stored state.
 */
#include "app/controllers/OutsideRegistryCtrl.h"

#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/ServerTime.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Strategy/RemainsData.h"
#include "app/records/Strategy/SpaceCrackData.h"
#include "app/records/Strategy/WorldBossData.h"
#include "app/records/Tollgate/DyTollgate.h"
#include "app/records/hero/DyMaster.h"
#include "engine/base/Log.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"
#include "pro_tollgate.pb.h"
#include "pro_world_boss.pb.h"

namespace app {

namespace {

// The values are matched by position, so their order must follow the fields of ChurchEnhance;
// swapping two of the same type would still compile.
ChurchEnhance enhanceRecord(const pro_hero::ChurchEnhance& e) {
  return ChurchEnhance{e.career(), e.level(), e.hp(), e.atk(), e.def(), e.ats(), e.adf()};
}

MasterInfo masterRecord(const pro_hero::MasterData& m) {
  return MasterInfo{m.master_id(),         m.master_exp(), m.master_level(), m.master_star(),
                    m.normal_skill_level(), m.curse_star(),
                    std::vector<int>(m.curse_skill_levels().begin(), m.curse_skill_levels().end())};
}

}  // namespace

RemainsTeam remainsTeamOf(const pro_tollgate::DomainTeam& team) {
  RemainsTeam record;
  record.master_id = team.master_id();
  record.link_pos = team.link_pos();
  for (const auto& hero : team.heros()) record.heros.push_back({hero.pos(), hero.hero_id()});
  return record;
}

// The reverse of remainsTeamOf. Heroes are appended to the message, so any that `out` already
// holds stay in front; pass a fresh one to send exactly this team.
void remainsTeamTo(const RemainsTeam& team, pro_tollgate::DomainTeam& out) {
  out.set_master_id(team.master_id);
  out.set_link_pos(team.link_pos);
  for (const auto& hero : team.heros) {
    auto* entry = out.add_heros();
    entry->set_pos(hero.pos);
    entry->set_hero_id(hero.hero_id);
  }
}

void ChurchCtrl::init() {
  handlers_.on<pro_hero::SChurchEnhanceData>(game_cmd::SChurchEnhanceData, [this](const pro_hero::SChurchEnhanceData* msg) {
    if (!msg) return;
    // Entries are set one by one and nothing is cleared first; the lasting and the temporary
    // enhancements go to separate setters.
    for (const auto& e : msg->enhance_datas()) church_.setEnhance(enhanceRecord(e));
    for (const auto& e : msg->temp_enhance_datas()) church_.setTempEnhance(enhanceRecord(e));
  });
  handlers_.on<pro_hero::SChurchTalentData>(game_cmd::SChurchTalentData, [this](const pro_hero::SChurchTalentData* msg) {
    if (!msg) return;
    if (msg->talent_id_size() != msg->talent_level_size())
      engine::logWarning("church talents: ids and levels differ in number; the unpaired ones are skipped");
    // Ids and levels are matched by index. With 5 ids and 4 levels, the first 4 talents are set
    // and the fifth is skipped, so neither list is read past its end.
    const int pairs = std::min(msg->talent_id_size(), msg->talent_level_size());
    for (int i = 0; i < pairs; ++i) church_.setTalent(msg->talent_id(i), msg->talent_level(i));
    church_.talent_point = msg->talent_point();
    for (const auto& group : msg->book_levels()) church_.setBookLv(group.group_id(), group.level());
  });
  // The level is read when the event fires, not when it is registered, so the role record must be
  // updated before RoleLevel is sent.
  context_.events.RegisterEvent(QelEvent::RoleLevel, this, [this] {
    church_.autoFullEnhanceLevel(rules_, context_.data.roleData().player_info().level);
  });
}

void ChurchCtrl::clean() {
  handlers_.clear();
  // The listener captures this and lies outside the handler set, so clear() does not remove it.
  context_.events.RemoveEvent(QelEvent::RoleLevel, this);
}

void MasterCtrl::init() {
  handlers_.on<pro_hero::SNewMaster>(game_cmd::SNewMaster, [this](const pro_hero::SNewMaster* msg) {
    if (!msg) return;
    for (const auto& m : msg->master()) {
      // The master is stored before it is marked as new. The full list in SMasterData uses the
      // same store call but marks nothing.
      masters_.addMasterProto(masterRecord(m));
      masters_.addNewMaster(m.master_id());
    }
  });
  handlers_.on<pro_hero::SMasterData>(game_cmd::SMasterData, [this](const pro_hero::SMasterData* msg) {
    if (!msg) return;
    for (const auto& m : msg->master()) masters_.addMasterProto(masterRecord(m));
  });
  handlers_.on<pro_hero::SMasterExpChange>(game_cmd::SMasterExpChange, [this](const pro_hero::SMasterExpChange* msg) {
    // The update returns false for a master that is not held; this is logged and the message
    // otherwise ignored. A message without a body stops at the first test and logs nothing.
    if (msg && !masters_.updateMasterExp(msg->master_id(), msg->exp()))
      engine::logInfo("experience of an unknown master " + std::to_string(msg->master_id()));
  });
  handlers_.on<pro_hero::SMasterLevelUp>(game_cmd::SMasterLevelUp, [this](const pro_hero::SMasterLevelUp* msg) {
    if (msg && !masters_.updateMasterLevel(msg->master_id(), msg->master_level(), msg->master_exp()))
      engine::logInfo("level of an unknown master " + std::to_string(msg->master_id()));
  });
}

void RemainsCtrl::init() {
  handlers_.on<pro_tollgate::SExploreData>(game_cmd::SExploreData, [this](const pro_tollgate::SExploreData* msg) {
    // Stands in for a missing body, so such a reply gives zero robberies and no sites, and the
    // window still opens.
    const pro_tollgate::SExploreData empty;
    const auto& m = msg ? *msg : empty;
    std::vector<RemainsSite> sites;
    for (const auto& e : m.explore_datas())
      sites.push_back(RemainsSite{e.domain_id(), e.start_time(), e.start_protect_time(), e.protect_hour(),
                                  remainsTeamOf(e.team_info()), e.total_protect_min()});
    remains_.setRemainsData(m.rob_times(), std::move(sites));
    context_.events.DispichEvent(QelEvent::OpenRemainsLayer);
  });
}

void SpaceCrackCtrl::init() {
  handlers_.on<pro_tollgate::STimeRiftData>(game_cmd::STimeRiftData, [this](const pro_tollgate::STimeRiftData* msg) {
    // The team count must match exactly. Any other reply, or one without a body, shows the "not
    // open" toast and leaves the earlier crack data as it was.
    if (!msg || msg->teams_size() != SpaceCrackData::kTeams) {
      if (context_.hooks.toast) context_.hooks.toast(context_.language.text("not_open"));
      return;
    }
    std::vector<SpaceCrackTeam> teams;
    for (const auto& t : msg->teams())
      teams.push_back(SpaceCrackTeam{t.player_id(), t.power(), t.star(), t.reward_count(), t.difficult(), t.name(), t.master_id()});
    // Clearing waits until the reply has been accepted and its teams converted, so the old state
    // is dropped only when a new one is ready.
    crack_.clear();
    crack_.setSapceCrackTollgateInfo(teams, std::vector<int>(msg->rewarded().begin(), msg->rewarded().end()));
    context_.events.DispichEvent(QelEvent::OpenSpaceCrackLayer);
  });
  handlers_.on<pro_tollgate::SFetchTimeRiftStarReward>(
      game_cmd::SFetchTimeRiftStarReward, [this](const pro_tollgate::SFetchTimeRiftStarReward* msg) {
        // Only a failure is shown, and a reply without a body counts as success.
        const int ret = msg ? msg->ret() : error_message::SUCCESS;
        if (ret != error_message::SUCCESS && context_.hooks.showError) context_.hooks.showError(ret);
      });
}

void WorldBossCtrl::init() {
  handlers_.on<pro_world_boss::SWorldBossData>(game_cmd::SWorldBossData, [this](const pro_world_boss::SWorldBossData* msg) {
    const pro_world_boss::SWorldBossData empty;
    const auto& m = msg ? *msg : empty;
    // Read once and used both for the fill and for the stage lookup, so the two cannot fall on
    // different days around midnight.
    const int weekday = context_.serverTime.dayOfToday();
    WorldBossData::FillContext fill;
    fill.weekday = weekday;
    fill.vipLevel = context_.data.roleData().vip_info().vip_level;
    // The reply's own count wins. Without it the count comes from the campaign record of today's
    // boss stage, and if there is no campaign data or no such record, the context keeps its
    // initial value.
    if (m.has_play_times()) {
      fill.stagePlayTimes = m.play_times();
    } else if (tollgate_) {
      auto it = tollgate_->tollgate_data.find(WorldBossData::getCurrentTollgateID(context_.data.config(), weekday));
      if (it != tollgate_->tollgate_data.end()) fill.stagePlayTimes = it->second.times;
    }
    boss_.setWorldBossData({m.score(), m.rewarded(), m.buy_times()}, context_.data.config(), fill);
    // One of the three parts is enough to replace the whole live record; the parts that are
    // missing read as protobuf defaults. If all three are missing, the earlier live record stays
    // and no WorldBossLive is sent.
    if (m.has_boss_data() || m.has_player_data() || m.has_is_boss_exist()) {
      // The shared boss's live fields: the world-boss scene redraws from them.
      const auto& b = m.boss_data();
      const auto& p = m.player_data();
      boss_.live = WorldBossData::Live{b.boss_level(), b.run_time(), b.current_hp(), b.conjure_val(), p.damage(), p.rank(),
                                       p.over_cd(), p.fight_times(), m.is_boss_exist()};
      context_.events.DispichEvent(QelEvent::WorldBossLive);
    }
    context_.events.DispichEvent(QelEvent::OpenWorldBossLayer);
  });
  handlers_.on<pro_world_boss::SWorldBossScoreChange>(game_cmd::SWorldBossScoreChange,
                                                      [this](const pro_world_boss::SWorldBossScoreChange* msg) {
    if (!msg) return;
    // Only the score changes here; the rest of the boss data waits for the next SWorldBossData.
    boss_.score = msg->score();
    context_.events.DispichEvent(QelEvent::WorldBossScoreChange);
  });
}

}  // namespace app
