/*
 * Sells energy for diamonds against a daily count. handle takes the count from boughtToday, which
 * first starts a new day if needed, and uses that one number for the client's check, the limit and
 * the price. Goods and count change only after the checks have passed, and each CBuyEnergy gets
 * one answer.
 */
#include "EnergyPurchaseService.h"

#include "ServerRules.h"
#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

namespace devserver {
namespace {
constexpr int kDiamond = 2;
constexpr int kEnergy = 3;
constexpr int kEnergyPrices = 101;  // st_consume: energy bought with diamonds
}  // namespace

// day_ reads the member clock_, which works because clock_ is declared before it; the parameter is
// already moved from.
EnergyPurchaseService::EnergyPurchaseService(const std::string& tablesFolder, const ServerRules& rules, PlayerGoods& goods, std::function<int()> vipLevel,
                                             std::function<std::int64_t()> clock, int boughtAtStart)
    : goods_(goods),
      vipLevel_(std::move(vipLevel)),
      clock_(std::move(clock)),
      prices_(tablesFolder, kEnergyPrices, "buy_energy_times"),
      energyPerPurchase_(rules["energy_per_purchase"]),
      bought_(boughtAtStart),
      day_(serverDay(clock_())) {}

// The reset happens on asking, so the count has to be read through here and not from bought_.
int EnergyPurchaseService::boughtToday() {
  const std::int64_t today = serverDay(clock_());
  if (today != day_) {
    day_ = today;
    bought_ = 0;
  }
  return bought_;
}

bool EnergyPurchaseService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd != game_cmd::CBuyEnergy) return false;
  const int n = boughtToday();
  // After 2 purchases the request must say 2, entry 3 sets the price and the count becomes 3.
  const std::optional<std::int64_t> price = prices_.price(n + 1);
  pro_tollgate::CBuyEnergy msg;
  pro_tollgate::SBuyEnergy answer;
  // The request names the purchases the client counts today: another count would be charged at
  // a price the player was not shown.
  if (!parse(msg, body) || msg.buy_times() != n) {
    answer.set_ret(error_message::ERROR_NUMBER);
  } else if (n >= prices_.allowed(vipLevel_()) || !price) {
    answer.set_ret(error_message::TIME_EXCEED);
  } else if (goods_.count(PlayerGoods::kItem, kDiamond) < *price) {
    answer.set_ret(error_message::DIAMOND_NOTENOUGH);
  } else {
    goods_.add(PlayerGoods::kItem, kDiamond, -*price, send);
    goods_.add(PlayerGoods::kItem, kEnergy, energyPerPurchase_, send);
    ++bought_;
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SBuyEnergy, &answer);
  return true;
}

}  // namespace devserver
