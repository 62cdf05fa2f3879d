#include "RaiderService.h"

#include "LineupService.h"
#include "TableRows.h"
#include "TableStageBattles.h"

#include "fight/BattleEnums.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_strike.pb.h"

#include <algorithm>
#include <cmath>

namespace devserver {

namespace {

constexpr int kClasses = 13;
constexpr std::int64_t kOwnRaider = 7001;
constexpr std::int64_t kFriendRaider = 7002;
constexpr std::int64_t kPointsPerDamage = 100;

void fill(pro_strike::StrikeData& out, const RaiderService::Raider& raider) {
  out.set_strike_id(raider.strike_id);
  out.set_config_id(raider.config_id);
  out.set_cur_hp(raider.hp);
  out.set_total_hp(raider.total);
  out.set_run_time(raider.run_end);
  out.set_own_player_name(raider.finder);
  out.set_is_shared(raider.shared);
}

}  // namespace

RaiderService::RaiderService(const pro_common::PlayerInfo& player, PlayerGoods& goods, const std::string& tablesFolder,
                             std::function<std::int64_t()> clock, Battles battles)
    : player_(player),
      goods_(goods),
      clock_(std::move(clock)),
      battles_(std::move(battles)),
      strikes_(readTable(tablesFolder, "st_monster_strike")),
      rewards_(readTable(tablesFolder, "st_strike_reward")),
      rewardLists_(readTable(tablesFolder, "st_reward")) {
  // The sample world: a raider the player found on the campaign and one a friend shared.
  own_ = Raider{kOwnRaider, 1, 30000, 30000, clock_() + kRunSeconds, player_.name(), false, 0};
  friend_ = Raider{kFriendRaider, 2, 42000, 60000, clock_() + kRunSeconds / 2, "蒼月", true, 3};
  points_ = 150;
}

int RaiderService::rewardClass() const { return std::clamp((player_.level() - 28) / 5, 1, kClasses); }

int RaiderService::serverHour() const {
  const std::int64_t shifted = clock_() + 8 * 3600;
  return static_cast<int>((shifted % 86400 + 86400) % 86400 / 3600);
}

bool RaiderService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CStrikeData) return data(body, send), true;
  if (cmd == game_cmd::CStartStrike) return attack(body, send), true;
  if (cmd == game_cmd::CShareStrike) return share(body, send), true;
  if (cmd == game_cmd::CFetchStrikeReward) return fetch(body, send), true;
  if (cmd == game_cmd::CFastFetchStrikeReward) return fetchAll(send), true;
  return false;
}

RaiderService::Raider* RaiderService::live(std::int64_t strikeId) {
  for (std::optional<Raider>* slot : {&own_, &friend_}) {
    if (!*slot || (*slot)->strike_id != strikeId) continue;
    Raider& raider = **slot;
    if (raider.hp <= 0 || (raider.run_end != 0 && raider.run_end <= clock_())) return nullptr;
    return &raider;
  }
  return nullptr;
}

void RaiderService::data(std::string_view body, const Send& send) {
  pro_strike::CStrikeData msg;
  parse(msg, body);
  pro_strike::SStrikeData answer;
  const std::optional<Raider>& shown = msg.is_self() ? own_ : friend_;
  if (shown && live(shown->strike_id) && (msg.is_self() || shown->shared)) fill(*answer.mutable_strike(), *shown);
  answer.set_points(points_);
  answer.set_honor(honor_);
  answer.set_reward_class(rewardClass());
  for (int id : claimed_) answer.add_get_reward(id);
  answer.set_max_damage(maxDamage_);
  send(game_cmd::SStrikeData, &answer);
}

void RaiderService::attack(std::string_view body, const Send& send) {
  pro_strike::CStartStrike msg;
  pro_strike::SStartStrike answer;
  auto refuse = [&](int code) {
    answer.set_ret(code);
    send(game_cmd::SStartStrike, &answer);
  };
  if (!parse(msg, body) || (msg.type() != 1 && msg.type() != 2)) return refuse(error_message::ERROR_REQ_ID);
  Raider* raider = live(msg.strike_id());
  if (raider == nullptr) return refuse(error_message::STRIKE_IS_FINISHED);
  const int hour = serverHour();
  const std::int64_t cost = msg.type() == 2 ? (hour >= 12 && hour <= 15 ? 1 : 2) : 1;
  if (goods_.count(PlayerGoods::kItem, kTicketItem) < cost) return refuse(error_message::PROP_NOTENOUGH);
  const auto* row = findRow(strikes_, "config_id", raider->config_id);
  if (!row || !battles_.tables || !battles_.lineup) return refuse(error_message::SERVER_ERROR);
  LineupService& lineup = *battles_.lineup;
  const auto our = battles_.tables->lineupSide([&lineup](int position) { return lineup.slot(position); },
                                               [this](std::int64_t id) { return goods_.hero(id); });
  const auto waves = battles_.tables->wavesOf({number(*row, "monster_group")});
  if (our.empty() || !waves || waves->empty()) return refuse(error_message::SERVER_ERROR);
  const std::int64_t seed = battles_.nextSeed ? battles_.nextSeed() : 1;
  const auto outcome = battles_.tables->decideSides(our, *waves, seed, fight::FIGHTMODE::MODE6);
  if (!outcome || outcome->result < 0) return refuse(error_message::SERVER_ERROR);
  const std::int64_t dealt = std::min<std::int64_t>(raider->hp, static_cast<std::int64_t>(std::floor(outcome->damage)));
  std::int64_t earned = dealt / kPointsPerDamage * (msg.type() == 2 ? 2 : 1);
  if (hour >= 18 && hour <= 21) earned *= 2;
  const std::int64_t courage = 5 * msg.type();
  raider->hp -= dealt;
  ++raider->play_times;
  points_ += earned;
  honor_ += courage;
  maxDamage_ = std::max(maxDamage_, dealt);
  // The pushes first: the tickets taken and the courage earned.
  goods_.add(PlayerGoods::kItem, kTicketItem, -cost, send);
  goods_.add(PlayerGoods::kItem, kCourageItem, courage, send);
  *answer.mutable_replay() = battles_.tables->sideReplay(our, waves->front(), seed, 2, player_.name(), "");
  answer.set_damage(dealt);
  answer.set_points(earned);
  answer.set_honor(courage);
  answer.set_play_times(raider->play_times);
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SStartStrike, &answer);
}

void RaiderService::share(std::string_view body, const Send& send) {
  pro_strike::CShareStrike msg;
  pro_strike::SShareStrike answer;
  answer.set_ret(error_message::SUCCESS);
  // Only the player's own raider, still there and not shared yet.
  if (!parse(msg, body) || !own_ || own_->strike_id != msg.strike_id() || !live(msg.strike_id())) answer.set_ret(error_message::STRIKE_IS_FINISHED);
  else if (own_->shared) answer.set_ret(error_message::ERROR_REQ_ID);
  else own_->shared = true;
  send(game_cmd::SShareStrike, &answer);
}

std::vector<const nlohmann::json*> RaiderService::reachable() const {
  std::vector<const nlohmann::json*> rows;
  const std::int64_t level = 28 + 5 * rewardClass();
  for (const auto& row : rewards_) {
    const auto id = static_cast<int>(number(row, "config_id"));
    if (number(row, "level_min") == level && number(row, "points") <= points_ &&
        std::find(claimed_.begin(), claimed_.end(), id) == claimed_.end())
      rows.push_back(&row);
  }
  return rows;
}

void RaiderService::grant(const nlohmann::json& row, const Send& send) {
  claimed_.push_back(static_cast<int>(number(row, "config_id")));
  for (const auto& reward : rewardList(rewardLists_, number(row, "reward_id"))) goods_.give(reward, send);
}

void RaiderService::fetch(std::string_view body, const Send& send) {
  pro_strike::CFetchStrikeReward msg;
  pro_strike::SFetchStrikeReward answer;
  answer.set_ret(error_message::SUCCESS);
  const nlohmann::json* found = nullptr;
  if (parse(msg, body))
    for (const nlohmann::json* row : reachable())
      if (number(*row, "config_id") == msg.config_id()) found = row;
  if (found == nullptr) {
    // Claimed already, of another class, or beyond the points.
    const bool taken = std::find(claimed_.begin(), claimed_.end(), msg.config_id()) != claimed_.end();
    answer.set_ret(taken ? error_message::REWARD_HAS_BEEN_GOT : error_message::ERROR_REQ_ID);
  } else {
    grant(*found, send);
  }
  send(game_cmd::SFetchStrikeReward, &answer);
}

void RaiderService::fetchAll(const Send& send) {
  for (const nlohmann::json* row : reachable()) grant(*row, send);
  pro_strike::SFastFetchStrikeReward answer;
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SFastFetchStrikeReward, &answer);
}

}  // namespace devserver
