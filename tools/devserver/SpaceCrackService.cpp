/*
 * Keeps the space crack ladder in memory and answers its three requests: the ladder's state, a
 * fight and a milestone claim. The day is settled before a request is served, so the stars and
 * claims it sees belong to the running server day. A won fight writes stars into its team, and
 * both the open stage and the star total are computed from those marks when needed. Fights and
 * `decide` build the player's side and judge the result in the same way, but only a fight changes
 * the ladder or pays out.
 */
#include "SpaceCrackService.h"
#include "DailyResetPause.h"
#include "ItemIds.h"

#include "LineupService.h"
#include "TableRows.h"
#include "TableStageBattles.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_arena.pb.h"
#include "pro_tollgate.pb.h"

#include <algorithm>
#include <array>

namespace devserver {

namespace {

constexpr std::int64_t kCard = 30049;
constexpr std::array<const char*, 10> kCrackHolderNames = {"流星客", "夜行者", "霧隱", "焰心", "雪歌", "雷鳴", "影舞", "晨曦", "碧落", "玄冥"};

}  // namespace

// `player` and `goods` are held by reference and must outlive the service. `day_` is built from
// the member `clock_`, because the parameter has been moved from by then, so `clock_` must stay
// declared before `day_`.
SpaceCrackService::SpaceCrackService(const pro_common::PlayerInfo& player, PlayerGoods& goods, const std::string& tablesFolder,
                                     std::function<std::int64_t()> clock, Battles battles)
    : player_(player),
      goods_(goods),
      rewardTable_(readTable(tablesFolder, "st_timerift_reward")),
      clock_(std::move(clock)),
      battles_(std::move(battles)),
      day_(clock_) {
  makeLadder();
}

void SpaceCrackService::makeLadder() {
  // Sized in full first because the loops fill the slots through `index`, not in order: stage 3 of
  // team 2 lands at (2 - 1) * 10 + 3 - 1 = 12.
  teams_.assign(3 * kStages, Team{});
  for (int team = 1; team <= 3; ++team)
    for (int stage = 1; stage <= kStages; ++stage) {
      Team& t = teams_[index(stage, team)];
      // Unique across the ladder, from 42011 to 42103; a fight request names its opponent by this
      // id alone.
      t.player_id = 42000 + stage * 10 + team;
      // The modulo must match the number of names: stage 9 with team 3 gives 12 % 10, the third
      // name.
      t.name = kCrackHolderNames[static_cast<std::size_t>((stage + team) % 10)];
      t.master_id = 1 + (stage + team) % 4;
      t.difficult = team;
      // Weaker lineups low on the ladder; within a stage the harder lineup brings more pets.
      const int level = std::max(1, 2 * stage + 4 * (team - 1) - 2);
      std::vector<std::pair<int, int>> pets;
      // Two, three or four pets by difficulty, with consecutive numbers that wrap within 60 to 65,
      // so a lineup has no duplicates: stage 10, team 3 gets 64, 65, 60 and 61.
      for (int i = 0; i < 1 + team; ++i) pets.push_back({60 + (stage + i) % 6, level});
      t.lineup = SampleLineup::make(t.player_id, pets);
      // Set by formula, not derived from the pets, from 4000 (stage 1, team 1) to 93000 (stage 10,
      // team 3). It is both the power shown and the one the reward is counted from.
      t.power = 3000LL * stage * team + 1000LL * team;
    }
}

// Only stars and claims are reset; the lineups, ids and powers stay those made at construction.
void SpaceCrackService::settleDay() {
  if (!day_.turned()) return;
  for (Team& team : teams_) team.star = 0;
  claimed_.clear();
}

int SpaceCrackService::currentStage() const {
  for (int stage = 1; stage <= kStages; ++stage) {
    int stars = 0;
    for (int team = 1; team <= 3; ++team) stars += starsOf(stage, team);
    // One beaten lineup is enough to pass a stage, so after a win the stage's other two can no
    // longer be fought that day.
    if (stars == 0) return stage;
  }
  return kStages + 1;
}

int SpaceCrackService::totalStars() const {
  int stars = 0;
  for (const Team& team : teams_) stars += team.star;
  return stars;
}

// Searches from the last row back for the first one whose `combat_power` does not exceed `power`,
// which relies on the table being sorted upwards. With a row of 50000, step 1000 and basic 20, a
// power of 93000 gives 43 + 20 = 63.
int SpaceCrackService::rewardCount(std::int64_t power) const {
  for (auto row = rewardTable_.rbegin(); row != rewardTable_.rend(); ++row) {
    const std::int64_t from = number(*row, "combat_power");
    if (from > power) continue;
    const std::int64_t step = number(*row, "stone_per_power");
    // A step of zero or less pays the basic count alone, which also avoids a division by zero.
    return static_cast<int>((step > 0 ? (power - from) / step : 0) + number(*row, "basic_stone"));
  }
  return 0;
}

// True means the command belongs here, even when the answer is a refusal. Other commands return
// before the day is settled.
bool SpaceCrackService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd != game_cmd::CTimeRiftData && cmd != game_cmd::CStartTimeFight && cmd != game_cmd::CFetchTimeRiftStarReward) return false;
  settleDay();
  if (cmd == game_cmd::CTimeRiftData) data(send);
  if (cmd == game_cmd::CStartTimeFight) fight(body, send);
  if (cmd == game_cmd::CFetchTimeRiftStarReward) fetchStar(body, send);
  return true;
}

void SpaceCrackService::data(const Send& send) const {
  pro_tollgate::STimeRiftData answer;
  // No stage number is written to an entry, so the order of `teams_` matters to whoever reads the
  // answer.
  for (const Team& team : teams_) {
    auto* entry = answer.add_teams();
    entry->set_player_id(team.player_id);
    entry->set_name(team.name);
    entry->set_master_id(team.master_id);
    entry->set_power(team.power);
    entry->set_difficult(team.difficult);
    entry->set_star(team.star);
  }
  for (int milestone : claimed_) answer.add_rewarded(milestone);
  send(game_cmd::STimeRiftData, &answer);
}

// Every check comes before the battle is run, and a refusal sends its code without a replay and
// leaves stars and goods unchanged.
void SpaceCrackService::fight(std::string_view body, const Send& send) {
  pro_arena::CStartTimeFight msg;
  pro_arena::SStartTimeFight answer;
  auto refuse = [&](int ret) {
    answer.set_ret(ret);
    send(game_cmd::SStartTimeFight, &answer);
  };
  if (!parse(msg, body)) return refuse(error_message::ERROR_REQ_ID);
  // Without a clock the pause is not checked, since calling an empty function would throw.
  if (clock_ && inDailyResetPause(clock_())) return refuse(error_message::NOT_IN_OPEN_TIME);
  const int stage = currentStage();
  if (stage > kStages) return refuse(error_message::TIME_EXCEED);
  // Only a lineup of the current stage can be fought.
  Team* chosen = nullptr;
  for (int team = 1; team <= 3; ++team)
    if (teams_[index(stage, team)].player_id == msg.player_id()) chosen = &teams_[index(stage, team)];
  if (chosen == nullptr) return refuse(error_message::ERROR_REQ_ID);
  // `ourSide` dereferences both pointers without a check of its own, so this must come first.
  if (!battles_.tables || !battles_.lineup) return refuse(error_message::CONFIG_ERROR);
  const auto our = ourSide();
  const auto theirs = chosen->lineup.fighters(*battles_.tables);
  // The same seed decides the battle and goes into the replay, so the two must not be drawn
  // separately. Without a seed source every battle runs on 1.
  const std::int64_t seed = battles_.nextSeed ? battles_.nextSeed() : 1;
  const auto outcome = battles_.tables->decideReplayed(our, {theirs}, seed);
  if (!outcome || outcome->result < 0) return refuse(error_message::CONFIG_ERROR);
  const bool won = !outcome->stars.empty();
  if (won) {
    // The battle's own stars only tell a win from a loss; the ladder's stars are the difficulty,
    // so beating team 2 earns 2 whatever the battle lists.
    chosen->star = chosen->difficult;
    goods_.add(PlayerGoods::kItem, kBreakStoneItem, rewardCount(chosen->power), send);
  }
  *answer.mutable_replay() =
      battles_.tables->sideReplay(our, theirs, seed, static_cast<int>(outcome->stars.size()), player_.name(), chosen->name);
  // A lost battle is answered with success too: the code says that the battle was fought, not that
  // it was won.
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SStartTimeFight, &answer);
}

std::vector<fight::HeroRecord> SpaceCrackService::ourSide() const {
  LineupService& lineup = *battles_.lineup;
  return battles_.tables->lineupSide([&lineup](int position) { return lineup.slot(position); },
                                     [this](std::int64_t id) { return goods_.hero(id); });
}

// Leaves the ladder untouched and ignores the daily pause and the open stage. The range check must
// precede `index`, which checks nothing itself.
std::optional<bool> SpaceCrackService::decide(int stage, int team, std::int64_t seed) const {
  if (!battles_.tables || !battles_.lineup || stage < 1 || stage > kStages || team < 1 || team > 3) return std::nullopt;
  const auto outcome = battles_.tables->decideReplayed(ourSide(), {teams_[index(stage, team)].lineup.fighters(*battles_.tables)}, seed);
  if (!outcome || outcome->result < 0) return std::nullopt;
  return !outcome->stars.empty();
}

void SpaceCrackService::fetchStar(std::string_view body, const Send& send) {
  pro_tollgate::CFetchTimeRiftStarReward msg;
  pro_tollgate::SFetchTimeRiftStarReward answer;
  int ret = error_message::SUCCESS;
  if (!parse(msg, body) || (msg.star() != 10 && msg.star() != 15 && msg.star() != 25)) ret = error_message::ERROR_REQ_ID;
  else if (std::find(claimed_.begin(), claimed_.end(), msg.star()) != claimed_.end()) ret = error_message::REWARD_HAS_BEEN_GOT;
  else if (totalStars() < msg.star()) ret = error_message::ERROR_REQ_ID;
  if (ret == error_message::SUCCESS) {
    claimed_.push_back(msg.star());
    goods_.add(PlayerGoods::kItem, kCard, 1, send);
  }
  answer.set_ret(ret);
  send(game_cmd::SFetchTimeRiftStarReward, &answer);
}

}  // namespace devserver
