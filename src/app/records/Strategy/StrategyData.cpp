/*
 * Keeps the melee arena's and the attackers' state and answers the hub's queries from it. Server
 * lists are converted into new vectors that replace the old ones, and attacker records get their
 * boss's HP figures from the config tables on the way in. Sharing and updating after a battle act
 * on the attacker whose id is in strike_id, so that id must be set first; without a matching
 * record they do nothing.
 */
#include "app/records/Strategy/StrategyData.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/Tollgate/MonsterGroupData.h"

#include <algorithm>

namespace app {

void StrategyData::reset() {
  strike_checkbox_id = 1;
  strike_id.reset();
  monster_group = 0;
  strike_harm = 0;
  strike_add_honor = 0;
  strike_cur_hp = 0;
  strike_cur_hp_strip = 1;
  strike_top_data = StrikeTop{};
  strike_data = {};
  strike_own_data_copy = {};
  add_strike_id = 0;
  tower_master_id = 0;
  tower_reward_gold.reset();
  clear();
}

void StrategyData::clear() {
  map_type = MAP_TYPE_NONE;
  is_fast_goto = false;
  score = 0;
  leftAddScore = 0;
  rightAddScore = 0;
  rank = 0;
  power = 0;
  battletimes = 0;
  currentBuytimes = 1;
  teamInfo = PvpTeamInfo{};
  leftPlayer_data = {};
  rightPlayer_data = {};
  replayer_id.reset();
  replayer_data = {};
}

void StrategyData::setBasicInfo(std::int64_t newScore, int newRank, std::int64_t newPower) {
  score = newScore;
  rank = newRank;
  power = newPower;
}

// With 3 used of 5, 2 tries are left and the next purchase is number 1, the same number that clear
// restores.
void StrategyData::setBattleTimesInfo(int used, int total) {
  battletimes = total - used;
  currentBuytimes = total - 4;
}

// The copy is complete before teamInfo is replaced, so the argument may even be teamInfo itself.
void StrategyData::setPVPTeamInfo(const PvpTeamInfo& team) {
  PvpTeamInfo fresh;
  fresh.master_id = team.master_id;
  fresh.master_link = team.master_link;
  for (const auto& hero : team.pvp_team_hero_data) fresh.pvp_team_hero_data.push_back(hero);
  teamInfo = std::move(fresh);
}

StrategyData::LineupTeam StrategyData::getPVPTeamInfoData() const {
  if (!teamInfo.master_id || teamInfo.pvp_team_hero_data.empty()) return {};
  LineupTeam team;
  team.master = teamInfo.master_id;
  team.link = teamInfo.master_link;
  // The map is keyed by slot, so of two heroes with the same slot the later one stays.
  for (const auto& hero : teamInfo.pvp_team_hero_data) team.heroes[hero.hero_pos] = hero.hero_id;
  return team;
}

std::pair<double, int> StrategyData::getStrikeHpCount(const ConfigData& config, int configId) {
  const Row strike = config.row("st_monster_strike", configId);
  if (!strike) return {0, 0};
  const Row group = config.row("st_monster_group", strike.integer("monster_group"));
  if (!group) return {0, 0};
  const auto bossPos = group.integer("boss_value1");
  const int bars = group.whole("boss_value2");
  // The position picks the column: 2 reads monster_id2. Outside 1 to 6 the bar count is still
  // returned, with an HP of 0, so a reader of hp_full must allow for 0 beside a positive
  // hp_strip_full.
  if (bossPos < 1 || bossPos > 6) return {0, bars};
  const std::int64_t monster = group.integer("monster_id" + std::to_string(bossPos));
  fight::HeroRecord fighter;
  std::string error;
  // A zero id ends the test before getMonster is called; a failed lookup gives the same result,
  // and its error text is dropped.
  if (monster == 0 || !MonsterGroupData::getMonster(config, monster, static_cast<int>(bossPos), fighter, error)) return {0, bars};
  return {fighter.attr[Define::Attr_Type::HP], bars};
}

namespace {

StrikeRecord strikeRecord(const ConfigData& config, const StrikeServerRecord& server) {
  StrikeRecord record;
  record.strike_id = server.strike_id;
  record.config_id = server.config_id;
  record.play_times = server.play_times;
  record.is_shared = server.is_shared;
  record.create_time = server.create_time;
  record.pos = server.pos;
  record.cur_hp = server.cur_hp;
  record.cur_hp_strip = server.cur_hp_strip;
  // The pair comes back as HP of one bar, then number of bars; the order of the tied fields must
  // match it.
  std::tie(record.hp_full, record.hp_strip_full) = StrategyData::getStrikeHpCount(config, server.config_id);
  return record;
}

}  // namespace

void StrategyData::setStrikeDataInfo(const ConfigData& config, const std::vector<StrikeServerRecord>& list) {
  std::vector<StrikeRecord> fresh;
  for (const auto& server : list) fresh.push_back(strikeRecord(config, server));
  strike_data = std::move(fresh);
}

void StrategyData::addStrike(const ConfigData& config, const StrikeServerRecord& record) {
  add_strike_id = record.strike_id;
  strike_data.push_back(strikeRecord(config, record));
}

StrikeRecord* StrategyData::getAssaultStrikeData() { return strike_id ? getStrikeDataByID(*strike_id) : nullptr; }

// The pointer leads into strike_data itself, so edits through it change the stored record. Adding,
// removing or replacing records can invalidate it: use it at once and don't keep it.
StrikeRecord* StrategyData::getStrikeDataByID(std::int64_t id) {
  auto it = std::find_if(strike_data.begin(), strike_data.end(), [id](const StrikeRecord& r) { return r.strike_id == id; });
  return it == strike_data.end() ? nullptr : &*it;
}

void StrategyData::removeStrike(std::int64_t id) {
  auto it = std::find_if(strike_data.begin(), strike_data.end(), [id](const StrikeRecord& r) { return r.strike_id == id; });
  // Erasing the end iterator is undefined, so an unknown id has to be filtered out here.
  if (it != strike_data.end()) strike_data.erase(it);
}

void StrategyData::shareStrikeCallback() {
  if (StrikeRecord* record = getAssaultStrikeData()) record->is_shared = true;
}

void StrategyData::updataStrikeData(int playTimes) {
  StrikeRecord* record = getAssaultStrikeData();
  if (record == nullptr) return;
  if (playTimes == 2) {
    // The id is passed by value and so outlives the record it came from. The record pointer is
    // dead after this call, hence the return.
    removeStrike(record->strike_id);
    return;
  }
  record->play_times = playTimes;
  // The pending figures are used once: putting them back to 0 and 1 keeps them from being written
  // to another attacker after a later battle.
  if (strike_cur_hp != 0) {
    record->cur_hp = strike_cur_hp;
    record->cur_hp_strip = strike_cur_hp_strip;
    strike_cur_hp = 0;
    strike_cur_hp_strip = 1;
  }
}

std::vector<StrategyData::MarkRow> StrategyData::strikeRewardRows(const ConfigData& config) {
  std::vector<MarkRow> rows;
  // A table that doesn't load gives an empty list, for which reachedMarks returns 0.
  if (auto table = config.load("st_strike_reward"))
    for (std::size_t i = 0; i < table->rowCount(); ++i) {
      const Row row = table->row(i);
      rows.push_back({row.whole("need_level"), row.integer("honor"), row.integer("mark")});
    }
  return rows;
}

// Adding works as a bitwise union only while each row's mark is a different bit. With marks 1, 2
// and 4 at thresholds 100, 200 and 300, a total of 250 gives 3 if the level gates are met.
std::int64_t reachedMarks(const std::vector<StrategyData::MarkRow>& rows, int playerLevel, std::int64_t total) {
  std::int64_t sum = 0;
  for (const auto& row : rows)
    if (row.need_level <= playerLevel && row.threshold <= total) sum += row.mark;
  return sum;
}

bool StrategyData::checkStrickRewardRedPoint(const std::vector<MarkRow>& rewards, int playerLevel) const {
  // Compares whole bit sets: with 3 reached and 1 claimed the point shows, and it goes out once
  // the claims are 3 too.
  return strike_top_data.get_reward != reachedMarks(rewards, playerLevel, strike_top_data.honor);
}

bool StrategyData::checkRedPoint(const std::vector<MarkRow>& rewards, int playerLevel) const {
  for (const auto& record : strike_data)
    if (record.play_times == 0) return true;
  return checkStrickRewardRedPoint(rewards, playerLevel);
}

void StrategyData::setReplayerData(const std::vector<PvpReplayServerRecord>& list) {
  std::vector<PvpReplayRecord> fresh;
  // The braces fill the fields in declaration order. Level and icon are both int, so swapping them
  // would still compile. The fight's result and rank changes are not carried over.
  for (const auto& server : list)
    fresh.push_back({server.replayer_id, {server.left_name, server.left_level, server.left_icon},
                     {server.right_name, server.right_level, server.right_icon}});
  replayer_data = std::move(fresh);
}

std::optional<std::pair<StrategyPlayerCard, StrategyPlayerCard>> StrategyData::getReplayerRoleData() const {
  if (!replayer_id) return std::nullopt;
  for (const auto& record : replayer_data)
    if (record.replayer_id == *replayer_id) return std::make_pair(record.left_role, record.right_role);
  return std::nullopt;
}

}  // namespace app
