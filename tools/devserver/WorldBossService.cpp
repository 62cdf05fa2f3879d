/*
 * Runs a world boss for one player: its timed run, the fights against its HP pool and the damage
 * board. The constructor starts a run; data and fight call settle to end it once its time or HP is
 * gone, though data skips this while lagging_ is set. A fight takes its damage from hp_ and adds
 * it to damage_, from which rank and board place the player among the fixed hunters.
 */
#include "WorldBossService.h"

#include "LineupService.h"
#include "StoredSides.h"
#include "TableRows.h"
#include "TableStageBattles.h"

#include "fight/BattleEnums.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_rank.pb.h"
#include "pro_world_boss.pb.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace devserver {

namespace {

// The one rank list type answered here; handle returns false for the others.
constexpr int kDamageBoard = 110;
// The table's total_hp counts in this unit: a value of 3 means 30000 points.
constexpr std::int64_t kHpUnit = 10000;

struct Hunter {
  std::int64_t id;
  const char* name;
  int level;
  std::int64_t power, damage;
};
// Their damage never changes, so the player's place moves only with damage_.
constexpr std::array<Hunter, 6> kHunters = {{{31001, "蒼月", 48, 88000, 520000},
                                             {31002, "赤焰", 46, 80000, 410000},
                                             {31003, "白夜", 44, 76000, 300000},
                                             {31004, "青嵐", 41, 70000, 180000},
                                             {31005, "紫電", 39, 64000, 90000},
                                             {31006, "金戈", 37, 60000, 30000}}};

}  // namespace

// The clock is called here and in later checks without a test for an empty function, so it must be
// callable. runEnd_ is a point in time, not a length.
WorldBossService::WorldBossService(const pro_common::PlayerInfo& player, const PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules,
                                   std::function<std::int64_t()> clock, Battles battles)
    : player_(player), goods_(goods), clock_(std::move(clock)), battles_(std::move(battles)), bosses_(readTable(tablesFolder, "st_world_boss")) {
  fightsADay_ = static_cast<int>(rules["world_boss_fights"]);
  runSeconds_ = rules["world_boss_run_seconds"];
  coolDownSeconds_ = rules["world_boss_cooldown_seconds"];
  runEnd_ = clock_() + runSeconds_;
  hp_ = fullHp();
}

std::int64_t WorldBossService::fullHp() const {
  const auto* row = findRow(bosses_, "level", level_);
  return row ? number(*row, "total_hp") * kHpUnit : 0;
}

bool WorldBossService::bossUp() const { return runEnd_ > clock_() && hp_ > 0; }

// runEnd_ == 0 marks a resting boss. Without that early return, each request during the rest would
// raise the level again. The level rises whether the time or the HP ran out, and stays put when
// the table has no next row. damage_ and conjure_ are kept.
void WorldBossService::settle() {
  if (runEnd_ == 0 || bossUp()) return;
  // The run is over: the boss rests, the next one is summoned later.
  runEnd_ = 0;
  fights_ = 0;
  coolDown_ = 0;
  const auto* next = findRow(bosses_, "level", level_ + 1);
  if (next) level_ += 1;
}

// Counts the hunters with more damage: 100000 has four above it and gives place 5. 0 means not
// ranked.
int WorldBossService::rank() const {
  if (damage_ <= 0) return 0;
  int place = 1;
  for (const Hunter& h : kHunters) place += h.damage > damage_;
  return place;
}

bool WorldBossService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CWorldBossData) return data(send), true;
  if (cmd == game_cmd::CWorldBossFight) return fight(send), true;
  if (cmd == game_cmd::CGetRankList) {
    pro_rank::CGetRankList msg;
    if (!parse(msg, body) || msg.type() != kDamageBoard) return false;
    return board(send), true;
  }
  return false;
}

void WorldBossService::data(const Send& send) {
  if (!lagging_) settle();
  pro_world_boss::SWorldBossData answer;
  // While lagging, the boss counts as present until a settle clears runEnd_, even if its time has
  // passed.
  const bool up = lagging_ ? runEnd_ != 0 : bossUp();
  auto* boss = answer.mutable_boss_data();
  boss->set_boss_level(level_);
  auto* me = answer.mutable_player_data();
  me->set_damage(damage_);
  me->set_rank(rank());
  answer.set_is_boss_exist(up);
  if (up) {
    boss->set_run_time(runEnd_);
    boss->set_current_hp(hp_);
    me->set_over_cd(coolDown_ > clock_() ? coolDown_ : 0);
    me->set_fight_times(fights_);
  } else {
    boss->set_conjure_val(conjure_);
  }
  // Runs last, so it can overwrite any field set above.
  if (fill_) fill_(answer);
  send(game_cmd::SWorldBossData, &answer);
}

void WorldBossService::fight(const Send& send) {
  // Ends a run that is over before the checks, so they see the current state.
  settle();
  pro_world_boss::SWorldBossFight answer;
  auto refuse = [&](int code) {
    answer.set_ret(code);
    send(game_cmd::SWorldBossFight, &answer);
  };
  // What the client only shows: a resting boss, the cool-down and the 3 fights hold here too.
  if (!bossUp()) return refuse(error_message::ACTIVE_NOT_OPEN);
  if (coolDown_ > clock_()) return refuse(error_message::WORLD_BOSS_COOLING_DOWN);
  if (fights_ >= fightsADay_) return refuse(error_message::TIME_EXCEED);
  const auto* row = findRow(bosses_, "level", level_);
  if (!row || !battles_.tables || !battles_.lineup) return refuse(error_message::SERVER_ERROR);
  LineupService& lineup = *battles_.lineup;
  const auto our = battles_.tables->lineupSide([&lineup](int position) { return lineup.slot(position); },
                                               [this](std::int64_t id) { return goods_.hero(id); });
  const auto waves = battles_.tables->wavesOf({number(*row, "monster_group")});
  if (our.empty() || !waves) return refuse(error_message::SERVER_ERROR);
  const std::int64_t seed = battles_.nextSeed ? battles_.nextSeed() : 1;
  // The damage is the battle's: the lineup against the boss's shared HP pool in the engine's
  // world-boss mode, on the seed the client replays, in whole points; the boss keeps at least 0.
  const auto outcome = battles_.tables->decideSides(our, *waves, seed, fight::FIGHTMODE::MODE5);
  // Nothing has been counted yet, so a battle that cannot be decided costs neither a fight nor a
  // cool-down.
  if (!outcome || outcome->result < 0) return refuse(error_message::SERVER_ERROR);
  // Damage of 1234.9 counts as 1234, or as 1000 when only 1000 HP is left. The capped value goes
  // to the boss, the player's total and the reply alike, so the three agree.
  const std::int64_t dealt = std::min<std::int64_t>(hp_, static_cast<std::int64_t>(std::floor(outcome->damage)));
  hp_ -= dealt;
  damage_ += dealt;
  ++fights_;
  coolDown_ = clock_() + coolDownSeconds_;
  // Builds up with each counted fight, but data shows it only while the boss rests.
  conjure_ += 10;
  auto* replay = answer.mutable_replay();
  replay->set_seed(seed);
  // Fixed for every fight; how well it went is told by the damage.
  replay->set_result_star(3);
  replay->set_attacker_formation(attackerText(our));
  replay->set_defender_formation(defenderText(*waves));
  auto* info = replay->mutable_info();
  info->set_attacker_name(player_.name());
  info->set_defender_name("");
  answer.set_damage(dealt);
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SWorldBossFight, &answer);
}

void WorldBossService::board(const Send& send) const {
  pro_rank::SGetRankList answer;
  answer.set_type(kDamageBoard);
  struct Line {
    std::int64_t id;
    std::string name;
    int level;
    std::int64_t power, damage;
  };
  std::vector<Line> lines;
  for (const Hunter& h : kHunters) lines.push_back({h.id, h.name, h.level, h.power, h.damage});
  // Left out without damage, in line with rank() giving 0. The power shown is a fixed number, not
  // worked out from the lineup.
  if (damage_ > 0) lines.push_back({player_.player_id(), player_.name(), player_.level(), 30000, damage_});
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.damage > b.damage; });
  // Places follow the sorted order from 1, so the lines must be sorted before this loop.
  int place = 0;
  for (const Line& line : lines) {
    auto* entry = answer.add_rank_data();
    entry->set_rank(++place);
    entry->set_score(line.damage);
    auto* card = entry->mutable_player_info();
    card->set_player_id(line.id);
    card->set_name(line.name);
    card->set_level(line.level);
    card->set_power(line.power);
  }
  send(game_cmd::SGetRankList, &answer);
}

}  // namespace devserver
