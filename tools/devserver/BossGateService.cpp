/*
 * Keeps the gate's score, claimed rewards and counts of fights bought and played, and decides from
 * server time and the tables whether a fight, a purchase or a claim is allowed. startRefusal
 * checks a fight beforehand and fought records it afterwards; the score it adds opens the rewards
 * of claim, and each purchase raises the limit that startRefusal applies. Requests, fill and
 * startRefusal roll the day first, so that counts from an earlier day are cleared before they are
 * used.
 */
#include "BossGateService.h"
#include "ItemIds.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

namespace devserver {

namespace {
constexpr int kGateConsume = 105;
// The sample player starts the day with a score that reaches the first two rewards.
constexpr std::int64_t kSampleScore = 350;

// Takes a weekday counted from 1 for Monday; 0 means the gate is closed that day.
int gateType(int weekday) { return weekday == 1 ? 16 : weekday == 3 ? 17 : weekday == 5 ? 18 : 0; }
}  // namespace

// The player, VIP and goods are held by reference: a changed level or VIP level counts at the next
// check, and all three must outlive the service. day_ is built from clock_, so clock_ has to stay
// declared before it.
BossGateService::BossGateService(const pro_common::PlayerInfo& player, const pro_common::VipInfo& vip, PlayerGoods& goods,
                                 const std::string& tablesFolder, const ServerRules& rules, std::function<std::int64_t()> clock)
    : player_(player),
      vip_(vip),
      goods_(goods),
      clock_(std::move(clock)),
      gates_(readTable(tablesFolder, "st_limit_gate")),
      vip_table_(readTable(tablesFolder, "st_vip")),
      consume_(readTable(tablesFolder, "st_consume")),
      rewards_(readTable(tablesFolder, "st_world_boss_reward")),
      rewardLists_(readTable(tablesFolder, "st_reward")),
      rules_(rules),
      day_(clock_),
      score_(kSampleScore) {}

int BossGateService::weekday(std::int64_t epoch) {
  // The zone is added before dividing so that days change at the server's midnight. Day 0 gives (0
  // + 3) % 7 + 1 = 4, and day 4, a Monday, gives 7 % 7 + 1 = 1.
  const std::int64_t days = (epoch + kServerZoneSeconds) / kSecondsPerDay;
  return static_cast<int>((days + 3) % 7) + 1;  // 1 January 1970 was a Thursday
}

bool BossGateService::openAt(std::int64_t epoch) const {
  const std::int64_t second = (epoch + kServerZoneSeconds) % kSecondsPerDay;
  return gateType(weekday(epoch)) != 0 && second >= rules_["boss_gate_opens_hour"] * 3600 &&
         second < rules_["boss_gate_closes_hour"] * 3600;
}

void BossGateService::rollDay() {
  if (!day_.turned()) return;
  score_ = 0;
  rewarded_ = 0;
  bought_ = 0;
  played_ = 0;
}

const nlohmann::json* BossGateService::todaysGate() const {
  const int type = gateType(weekday(clock_()));
  // On a closed day the Monday gate stands in, so freeFights still has a row to read; startRefusal
  // turns such days away through openAt.
  return findRow(gates_, "gate_type", type == 0 ? 16 : type);
}

int BossGateService::freeFights() const {
  const nlohmann::json* gate = todaysGate();
  return gate ? static_cast<int>(number(*gate, "max_times")) : 0;
}

bool BossGateService::isGateStage(int stage) const {
  for (const auto& row : gates_) {
    const auto type = number(row, "gate_type");
    if ((type == 16 || type == 17 || type == 18) && number(row, "tollgate_id1") == stage) return true;
  }
  return false;
}

int BossGateService::startRefusal(int stage) {
  rollDay();
  const nlohmann::json* gate = todaysGate();
  if (!openAt(clock_()) || gate == nullptr || number(*gate, "tollgate_id1") != stage) return error_message::ACTIVE_NOT_OPEN;
  if (player_.level() < number(*gate, "min_level1")) return error_message::LEVEL_NOTENOUGH;
  // With 2 free fights and 1 bought, the start is refused once 3 have been played.
  if (played_ >= freeFights() + bought_) return error_message::TIME_EXCEED;
  return 0;
}

void BossGateService::fought(int stage, int stars) {
  // A stage of any of the three gate types counts here, not just today's. At 100 points a star, a
  // fight with 3 stars adds 300.
  if (!isGateStage(stage)) return;
  ++played_;
  score_ += rules_["boss_gate_score_per_star"] * stars;
}

void BossGateService::fill(pro_world_boss::SWorldBossData& reply) {
  rollDay();
  reply.set_score(score_);
  reply.set_rewarded(rewarded_);
  reply.set_buy_times(bought_);
  reply.set_play_times(played_);
}

bool BossGateService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CBuyWorldBossTimes) return rollDay(), buy(body, send), true;
  if (cmd == game_cmd::CFetchWorldBossReward) return rollDay(), claim(body, send), true;
  return false;
}

void BossGateService::buy(std::string_view body, const Send& send) {
  pro_world_boss::CBuyWorldBossTimes msg;
  pro_world_boss::SBuyWorldBossTimes answer;
  const nlohmann::json* vipRow = findRow(vip_table_, "vip_level", vip_.vip_level());
  const std::int64_t allowed = vipRow ? number(*vipRow, "buy_world_boss_times") : 0;
  // The price row is that of the purchase about to be made: with 2 bought, the row whose times is
  // 3. If there is none, price stays null and is refused below before it is read.
  const nlohmann::json* price = nullptr;
  for (const auto& row : consume_)
    if (number(row, "type") == kGateConsume && number(row, "times") == bought_ + 1) price = &row;
  // The request must name the number already bought. A purchase moves that number on, so the same
  // request sent again is refused instead of being charged twice.
  if (!parse(msg, body) || msg.times() != bought_) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if (bought_ >= allowed || price == nullptr) {
    answer.set_ret(error_message::TIME_EXCEED);
  } else if (goods_.count(PlayerGoods::kItem, kDiamondItem) < number(*price, "diamond")) {
    answer.set_ret(error_message::DIAMOND_NOTENOUGH);
  } else {
    goods_.add(PlayerGoods::kItem, kDiamondItem, -number(*price, "diamond"), send);
    ++bought_;
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SBuyWorldBossTimes, &answer);
}

void BossGateService::claim(std::string_view body, const Send& send) {
  pro_world_boss::CFetchWorldBossReward msg;
  pro_world_boss::SFetchWorldBossReward answer;
  const nlohmann::json* row = nullptr;
  // Where several rows share a score, the last one in table order whose need_level the player
  // meets is taken.
  if (parse(msg, body))
    for (const auto& candidate : rewards_)
      if (number(candidate, "score") == msg.score() && number(candidate, "need_level") <= player_.level()) row = &candidate;
  if (row == nullptr || score_ < number(*row, "score")) {
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if ((rewarded_ & number(*row, "mark")) != 0) {
    answer.set_ret(error_message::REWARD_HAS_BEEN_GOT);
  } else {
    // With mark 1 already claimed, claiming mark 2 makes the set 3; a second claim then finds 3 &
    // 2 nonzero and is refused.
    rewarded_ |= number(*row, "mark");
    for (const auto& reward : rewardList(rewardLists_, number(*row, "reward_id"))) goods_.give(reward, send);
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SFetchWorldBossReward, &answer);
}

}  // namespace devserver
