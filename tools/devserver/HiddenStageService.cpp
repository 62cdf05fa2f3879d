/*
 * Sells extra tries for a hidden stage. buy() checks the request, the day's allowance, the price
 * and the purse in that order, and only then takes the diamonds, clears the tries and counts the
 * purchase. The allowance and price come from tables read at construction, while the VIP level is
 * asked for anew each time.
 */
#include "HiddenStageService.h"
#include "ItemIds.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"

namespace devserver {
namespace {
constexpr int kHiddenStagePrices = 104;  // st_consume: buying back a hidden stage's tries
}  // namespace

HiddenStageService::HiddenStageService(const std::string& tablesFolder, PlayerGoods& goods, TollgateService& tollgates,
                                       std::function<int()> vipLevel, std::function<std::int64_t()> clock)
    : goods_(goods),
      tollgates_(tollgates),
      vipLevel_(std::move(vipLevel)),
      vipTable_(readTable(tablesFolder, "st_vip")),
      consumeTable_(readTable(tablesFolder, "st_consume")),
      day_(std::move(clock)) {}

bool HiddenStageService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd != game_cmd::CBuyHidenTollgate) return false;
  buy(body, send);
  return true;
}

// A VIP level without a row allows 0 purchases, so buy() refuses them all.
std::int64_t HiddenStageService::allowedToday() const {
  const nlohmann::json* row = findRow(vipTable_, "vip_level", vipLevel_());
  return row ? number(*row, "reset_times") : 0;
}

// `nth` counts from 1 within the day: with two purchases made, buy() asks for entry 3.
std::int64_t HiddenStageService::price(int nth) const {
  for (const auto& entry : consumeTable_)
    if (number(entry, "type") == kHiddenStagePrices && number(entry, "times") == nth) return number(entry, "diamond");
  return -1;
}

void HiddenStageService::buy(std::string_view body, const Send& send) {
  pro_tollgate::CBuyHidenTollgate msg;
  pro_tollgate::SBuyHidenTollgate answer;
  const bool known = parse(msg, body) && tollgates_.stages().count(msg.tollgate_id()) == 1;
  // Reading the count through boughtToday() also turns the day, so the increment of bought_ below
  // lands on today's count.
  const int bought = boughtToday();
  const std::int64_t cost = price(bought + 1);
  if (!known) {
    // An allowance of 3 lets the third purchase through (2 < 3) and refuses the fourth (3 >= 3). A
    // price list that has run out gives -1 and the same refusal.
    answer.set_ret(error_message::ERROR_REQ_ID);
  } else if (bought >= allowedToday() || cost < 0) {
    answer.set_ret(error_message::VIP_LEVEL_NOTENOUGH);
  } else if (goods_.count(PlayerGoods::kItem, kDiamondItem) < cost) {
    answer.set_ret(error_message::DIAMOND_NOTENOUGH);
  } else {
    goods_.add(PlayerGoods::kItem, kDiamondItem, -cost, send);
    tollgates_.buyBackTries(msg.tollgate_id());
    ++bought_;
    answer.set_ret(error_message::SUCCESS);
  }
  send(game_cmd::SBuyHidenTollgate, &answer);
}

}  // namespace devserver
