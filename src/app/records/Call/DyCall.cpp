/*
 * Answers whether a summon is free or affordable and reads the draw tables behind those answers.
 * The free draw depends on last_time in the shared record and on the server's midnight; prices and
 * material needs come from config rows on each call. checkRedPoint joins the two, taking the
 * weekday's row through materialRowOf.
 */
#include "app/records/Call/DyCall.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Table.h"

namespace app {

namespace {
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kServerZone = 8 * 3600;

constexpr DyCall::DayPool kPools[] = {
    {30004, "LOTTERY_SABER"},  {30005, "LOTTERY_LANCER"},   {30006, "LOTTERY_ARCHER"},   {30007, "LOTTERY_RIDER"},
    {30008, "LOTTERY_CASTER"}, {30009, "LOTTERY_ASSASSIN"}, {30010, "LOTTERY_BERSERKER"},
};

// Division that rounds down, where C++ rounds toward zero: -1 / 86400 is 0 there and -1 here, so
// times before the epoch still land in the right day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::array<std::int64_t, 4> materials(const Row& row) {
  std::array<std::int64_t, 4> need{};
  for (std::size_t k = 0; k < need.size(); ++k) need[k] = row.integer("prop_number" + std::to_string(k + 1));
  return need;
}
}  // namespace

const DyCall::DayPool& DyCall::rankWdy(int weekday) { return kPools[weekday >= 1 && weekday <= 7 ? weekday - 1 : 0]; }

int DyCall::materialRowOf(int weekday) { return (weekday >= 1 && weekday <= 7 ? weekday : 1) + 3; }

DyCall& DyCall::shared() {
  static DyCall call;
  return call;
}

std::int64_t DyCall::getCurrMorning(std::int64_t serverSeconds) {
  // Shifts into the server's zone, counts whole days, steps to the next one and shifts back: 0
  // gives 57600, and 57600, itself a midnight, gives 144000, a full day later.
  return (floorDiv(serverSeconds + kServerZone, kDay) + 1) * kDay - kServerZone;
}

bool DyCall::canFreeMagicCall(std::int64_t serverNow) const {
  // A last_time of 0 stands for no draw yet, so the free draw is ready at once.
  return last_time == 0 || serverNow >= getCurrMorning(last_time);
}

bool DyCall::isMaterialEnough(const std::array<std::int64_t, 4>& need, const Held& held) {
  // Materials with a need of 0 are skipped, so a missing `held` fails only when something is
  // really needed.
  for (std::size_t k = 0; k < need.size(); ++k)
    if (need[k] > 0 && (!held || held(propid[k]) < need[k])) return false;
  return true;
}

bool DyCall::isDiamondEnough(int n, std::int64_t diamonds, const ConfigData& config) {
  if (n != 1 && n != 10) return false;
  return diamonds >= summonDrawRow(config, n == 1 ? 1 : 2).prop_number[0];
}

bool DyCall::checkRedPoint(std::int64_t serverNow, int weekday, const ConfigData& config, const Held& held) const {
  return canFreeMagicCall(serverNow) || isMaterialEnough(summonDrawRow(config, materialRowOf(weekday)).prop_number, held);
}

SummonDrawRow summonDrawRow(const ConfigData& config, int configId) {
  SummonDrawRow out;
  // Set before the lookup, so the id is kept even when the row is missing; limitDrawRow instead
  // leaves it 0 to mean not found.
  out.config_id = configId;
  const Row row = config.row("st_hero_lottery", configId);
  if (!row) return out;
  out.prop_number = materials(row);
  // A missing or zero cell still counts as one draw.
  out.take_number = std::max<std::int64_t>(row.integer("take_number"), 1);
  out.info = row.text("info");
  return out;
}

LimitDrawRow limitDrawRow(const ConfigData& config, int configId) {
  LimitDrawRow out;
  const Row row = config.row("st_limit_lottery", configId);
  if (!row) return out;
  out.config_id = configId;
  out.hero_id = row.integer("hero_id");
  out.prop_number = materials(row);
  return out;
}

std::vector<LimitDrawRow> limitDrawRows(const ConfigData& config) {
  std::vector<LimitDrawRow> rows;
  auto table = config.load("st_limit_lottery");
  if (!table) return rows;
  // The table is held for the whole loop because each Row is built on its raw pointer. Each id is
  // looked up again through limitDrawRow, and a result with config_id 0 is left out.
  for (std::uint32_t i = 0; i < table->rowCount(); ++i) {
    const Row row(table.get(), i);
    if (auto found = limitDrawRow(config, row.whole("config_id")); found.config_id != 0)
      rows.push_back(found);
  }
  return rows;
}

}  // namespace app
