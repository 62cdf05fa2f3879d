/*
 * Serves two kinds of summons: draws from weighted reward pools, paid with diamonds or materials
 * or free once a day, and limited draws that give a fixed pet while a time window is open. Both
 * check their conditions first, take the price next and only then give rewards. `handle` sends the
 * reply with the result code, and the rewards travel in it only on success. The clock drives the
 * free draw, the weekday pools and the limited window.
 */
#include "SummonService.h"
#include "ItemIds.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include "pro_lottery.pb.h"

#include <array>

namespace devserver {

namespace {
// Paired by position with the table's columns: entry 0 is paid by `prop_number1`, entry 3 by
// `prop_number4`.
constexpr std::array<std::int64_t, 4> kMaterials{30023, 30024, 30025, 30026};
// Ordered from Monday to Sunday and indexed by `weekday()` - 1. Day 0 gives (0 + 3) % 7 + 1 = 4, a
// Thursday, and so the fourth name.
constexpr const char* kDayTypes[] = {"LOTTERY_SABER",  "LOTTERY_LANCER",   "LOTTERY_ARCHER",   "LOTTERY_RIDER",
                                     "LOTTERY_CASTER", "LOTTERY_ASSASSIN", "LOTTERY_BERSERKER"};
}  // namespace

// `limitEnd_` calls the member `clock_`, so `clock_` must be declared before it. A `limitSeconds`
// of zero or less leaves the end at 0, which means no window.
SummonService::SummonService(const std::string& tablesFolder, PlayerGoods& goods, std::function<std::int64_t()> clock,
                             std::uint32_t seed, std::int64_t limitSeconds)
    : draws_(readTable(tablesFolder, "st_hero_lottery")),
      limits_(readTable(tablesFolder, "st_limit_lottery")),
      pools_(readTable(tablesFolder, "st_reward_pool")),
      goods_(goods),
      clock_(std::move(clock)),
      random_(seed),
      limitEnd_(limitSeconds > 0 ? clock_() + limitSeconds : 0) {}

// The end itself is already outside the window. 0 stands for closed, and `limitDraw` relies on
// that.
std::int64_t SummonService::limitWindowEnd() const { return clock_() < limitEnd_ ? limitEnd_ : 0; }

// The zone offset is added before dividing so that the day number changes at the server's
// midnight, not at midnight UTC.
std::int64_t SummonService::serverDay() const { return (clock_() + kServerZoneSeconds) / 86400; }

// 1970-01-01 was a Thursday.
int SummonService::weekday() const { return static_cast<int>((serverDay() + 3) % 7) + 1; }

bool SummonService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CLottery) {
    pro_lottery::CLottery msg;
    // An unreadable draw request is left unserved, while an unreadable limited one below is
    // answered with an error code.
    if (!parse(msg, body) || !msg.has_lottery_type()) return false;
    pro_lottery::SLottery reply;
    reply.set_ret(draw(msg.lottery_type(), send, *reply.mutable_rewards()));
    // The draw writes straight into the reply, so a refusal clears the field to carry no rewards.
    if (reply.ret() != error_message::SUCCESS) reply.clear_rewards();
    send(game_cmd::SLottery, &reply);
    return true;
  }
  if (cmd == game_cmd::CLimitLottery) {
    pro_lottery::CLimitLottery msg;
    pro_lottery::SLimitLottery reply;
    reply.set_ret(parse(msg, body) ? limitDraw(msg.config_id(), send, *reply.mutable_rewards()) : error_message::CONFIG_ERROR);
    if (reply.ret() != error_message::SUCCESS) reply.clear_rewards();
    send(game_cmd::SLimitLottery, &reply);
    return true;
  }
  return false;
}

// Picks one row with a chance proportional to its weight. With weights 50, 30 and 20, a pick of 60
// passes the first row, becomes 10 and falls into the second.
pro_common::RewardInfo SummonService::fromPool(std::int64_t pool) {
  std::vector<const nlohmann::json*> entries;
  std::int64_t total = 0;
  for (const auto& row : pools_)
    if (number(row, "pool_id") == pool && number(row, "weight") > 0) {
      entries.push_back(&row);
      total += number(row, "weight");
    }
  // Also keeps the range below valid, as a total of 0 would ask for numbers from 0 to -1.
  if (entries.empty()) return reward(PlayerGoods::kItem, kGoldItem, 100);  // an empty pool pays in gold
  std::int64_t pick = std::uniform_int_distribution<std::int64_t>(0, total - 1)(random_);
  for (const auto* e : entries) {
    if (pick < number(*e, "weight")) return reward(number(*e, "reward_type"), number(*e, "item_id"), number(*e, "number"));
    pick -= number(*e, "weight");
  }
  // The weights add up to `total` and the pick is below it, so the loop has returned by now; this
  // gives the function a result on every path.
  const auto& last = *entries.back();
  return reward(number(last, "reward_type"), number(last, "item_id"), number(last, "number"));
}

// Two passes on purpose: all four materials are checked before any is taken, so a refusal never
// leaves the player partly charged.
bool SummonService::takeMaterials(const nlohmann::json& row, const Send& send) {
  for (std::size_t k = 0; k < kMaterials.size(); ++k) {
    const std::int64_t need = number(row, ("prop_number" + std::to_string(k + 1)).c_str());
    if (need > 0 && goods_.count(PlayerGoods::kItem, kMaterials[k]) < need) return false;
  }
  for (std::size_t k = 0; k < kMaterials.size(); ++k) {
    const std::int64_t need = number(row, ("prop_number" + std::to_string(k + 1)).c_str());
    if (need > 0) goods_.add(PlayerGoods::kItem, kMaterials[k], -need, send);
  }
  return true;
}

int SummonService::draw(const std::string& type, const Send& send,
                        google::protobuf::RepeatedPtrField<pro_common::RewardInfo>& out) {
  const nlohmann::json* row = nullptr;
  int results = 1;
  bool diamond = false;
  if (type == "DIAMOND_FREE" || type == "DIAMOND_ONCE" || type == "DIAMOND_TEN") {
    // The free and the single draw share row 1; the draw of ten uses row 2.
    row = findRow(draws_, "config_id", type == "DIAMOND_TEN" ? 2 : 1);
    if (!row) return error_message::CONFIG_ERROR;
    diamond = true;
    results = type == "DIAMOND_FREE" ? 1 : static_cast<int>(std::max<std::int64_t>(number(*row, "take_number"), 1));
    if (type == "DIAMOND_FREE") {
      // Compares day numbers, not elapsed time, so a free draw just before midnight can be
      // followed by another just after.
      if (freeDay_ == serverDay()) return error_message::TIME_EXCEED;
      freeDay_ = serverDay();
    } else {
      // The price covers the whole request and is charged once, however many results the row
      // gives.
      const std::int64_t price = number(*row, "prop_number1");
      if (goods_.count(PlayerGoods::kItem, kDiamondItem) < price) return error_message::DIAMOND_NOTENOUGH;
      goods_.add(PlayerGoods::kItem, kDiamondItem, -price, send);
    }
  } else {
    // Only the pool of today's weekday is open.
    const int today = weekday();
    // Unknown types are refused here as well. The left side is a `std::string`, so this compares
    // text, not pointers.
    if (type != kDayTypes[today - 1]) return error_message::CONFIG_ERROR;
    // Monday's pool is row 4 and Sunday's row 10.
    row = findRow(draws_, "config_id", today + 3);
    if (!row) return error_message::CONFIG_ERROR;
    // Kept as the last check because it charges on success; a refusal after it would cost
    // materials for nothing.
    if (!takeMaterials(*row, send)) return error_message::PROP_NOTENOUGH;
  }
  const std::int64_t cycle = number(*row, "special_num_1");
  for (int i = 0; i < results; ++i) {
    std::int64_t pool = number(*row, "pool_id");
    // The counter moves inside the condition, so `diamond` must stay first to leave weekday draws
    // uncounted. Free, single and ten draws share it: with a cycle of 10 and 7 draws made, a ten
    // draw counts 8 to 17 and its third result comes from the guarantee pool.
    if (diamond && ++diamondDraws_ > 0 && cycle > 0 && diamondDraws_ % cycle == 0 && number(*row, "guarantee_pool_id") > 0)
      pool = number(*row, "guarantee_pool_id");
    pro_common::RewardInfo got = fromPool(pool);
    goods_.give(got, send);
    *out.Add() = got;
  }
  return error_message::SUCCESS;
}

// No chance is involved: the row names the pet. The window is tested before anything is looked up
// or charged.
int SummonService::limitDraw(int configId, const Send& send,
                             google::protobuf::RepeatedPtrField<pro_common::RewardInfo>& out) {
  if (limitWindowEnd() == 0) return error_message::ACTIVE_NOT_OPEN;
  const nlohmann::json* row = findRow(limits_, "config_id", configId);
  if (!row) return error_message::CONFIG_ERROR;
  if (!takeMaterials(*row, send)) return error_message::PROP_NOTENOUGH;
  pro_common::RewardInfo got = reward(PlayerGoods::kPet, number(*row, "hero_id"), 1);
  goods_.give(got, send);
  *out.Add() = got;
  return error_message::SUCCESS;
}

}  // namespace devserver
