/*
 * Regenerates three item-backed resources one point at a time and adds the level-up refills. The
 * constructor turns table constants into one rule per resource, and nextAt_ holds when each one's
 * next point falls due, 0 meaning nothing is counting. settle pays what is due, while changed
 * starts or stops the count as held amounts cross the cap.
 */
#include "PlayerStamina.h"
#include "ItemIds.h"

#include "TableRows.h"

#include <algorithm>

namespace devserver {

namespace {
constexpr std::int64_t kGuardItem = 8;

// Takes the first value of the constant's list; an empty list gives 0, which as an interval turns
// recovery off.
std::int64_t constant(const nlohmann::json& consts, const char* key) {
  const std::vector<std::int64_t> values = constList(consts, key);
  return values.empty() ? 0 : values.front();
}
}  // namespace

PlayerStamina::PlayerStamina(PlayerGoods& goods, const std::string& tablesFolder, std::function<std::int64_t()> clock)
    : goods_(goods), clock_(std::move(clock)), levelTable_(readTable(tablesFolder, "st_player_level_config")) {
  const nlohmann::json consts = readTable(tablesFolder, "st_const_data");
  rules_[kEnergy] = {kEnergyItem, constant(consts, "energy_recover_time"), constant(consts, "player_init_energy_max")};
  rules_[kVigor] = {kVigorItem, constant(consts, "init_vigor_recover_time"), constant(consts, "init_vigor_limit")};
  rules_[kGuard] = {kGuardItem, constant(consts, "init_guard_recover_time"), constant(consts, "init_guard_limit")};
  maxEnergy_ = constant(consts, "player_max_energy");
  maxVigor_ = constant(consts, "player_max_vigor");
  // The state the server starts from: a resource below its cap counts from the start.
  for (std::size_t r = 0; r < rules_.size(); ++r) {
    const std::int64_t held = goods_.count(PlayerGoods::kItem, rules_[r].itemId);
    if (held < rules_[r].cap && rules_[r].interval > 0) nextAt_[r] = clock_() + rules_[r].interval;
  }
}

void PlayerStamina::settle(const Send& send) {
  const std::int64_t now = clock_();
  for (std::size_t r = 0; r < rules_.size(); ++r) {
    const Rule& rule = rules_[r];
    if (nextAt_[r] == 0 || now < nextAt_[r]) continue;
    const std::int64_t held = goods_.count(PlayerGoods::kItem, rule.itemId);
    // With an interval of 300, a point due at 1000 and now at 1700, due is 1 + 700 / 300 = 3 and
    // the next point moves to 1900. The interval cannot be 0 here, since nextAt_ is set only for
    // positive ones.
    const std::int64_t due = 1 + (now - nextAt_[r]) / rule.interval;
    const std::int64_t after = std::min(rule.cap, held + due);
    nextAt_[r] += due * rule.interval;  // before the change, which stops the count at the cap
    if (after > held) goods_.set(PlayerGoods::kItem, rule.itemId, after, send);
    if (after >= rule.cap) nextAt_[r] = 0;
  }
}

void PlayerStamina::changed(std::int64_t itemId, std::int64_t before, std::int64_t after) {
  for (std::size_t r = 0; r < rules_.size(); ++r) {
    const Rule& rule = rules_[r];
    if (rule.itemId != itemId || rule.interval <= 0) continue;
    if (after >= rule.cap) nextAt_[r] = 0;
    else if (before >= rule.cap || nextAt_[r] == 0) nextAt_[r] = clock_() + rule.interval;
  }
}

void PlayerStamina::levelReached(int level, const Send& send) {
  const nlohmann::json* row = findRow(levelTable_, "level", level);
  if (row == nullptr) return;
  const auto refill = [&](std::int64_t itemId, std::int64_t gained, std::int64_t most) {
    const std::int64_t held = goods_.count(PlayerGoods::kItem, itemId);
    // The outer max keeps a count already above the limit: with a limit of 100 and a gain of 20,
    // 95 becomes 100 but 130 stays 130.
    const std::int64_t after = std::max(held, std::min(held + gained, most));
    if (after != held) goods_.set(PlayerGoods::kItem, itemId, after, send);
  };
  refill(kEnergyItem, number(*row, "energy_recover"), maxEnergy_);
  refill(kVigorItem, number(*row, "power_recover"), maxVigor_);
}

void PlayerStamina::startOver() { nextAt_.fill(0); }

}  // namespace devserver
