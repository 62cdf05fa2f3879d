/*
 * Answers prices and allowances from two tables read at construction, scanning their rows on each
 * call.
 */
#include "DailyPurchasePrices.h"

#include "TableRows.h"

namespace devserver {

DailyPurchasePrices::DailyPurchasePrices(const std::string& tablesFolder, int consumeKind, std::string allowanceColumn)
    : vipTable_(readTable(tablesFolder, "st_vip")),
      consumeTable_(readTable(tablesFolder, "st_consume")),
      kind_(consumeKind),
      column_(std::move(allowanceColumn)) {}

std::optional<std::int64_t> DailyPurchasePrices::price(int ordinal) const {
  for (const auto& row : consumeTable_)
    if (number(row, "type") == kind_ && number(row, "times") == ordinal) return number(row, "diamond");
  return std::nullopt;
}

int DailyPurchasePrices::allowed(int vipLevel) const {
  const nlohmann::json* vip = findRow(vipTable_, "vip_level", vipLevel);
  // Without a row for the VIP level the column counts as 0, which still allows one purchase; a
  // column value of 3 allows 4.
  return static_cast<int>(vip ? number(*vip, column_.c_str()) : 0) + 1;
}

}  // namespace devserver
