/*
 * Takes in battle reports that the client computed and keeps the latest acceptable one of each
 * kind. `handle` and `keepStrike` both go through `keep`, which parses the body and then picks the
 * `acceptable` overload by report type. Nothing is sent from here and no goods change.
 */
#include "StrategyReportService.h"

#include "TableRows.h"

#include "packages/proto/GameCmd.h"

#include <iostream>

namespace devserver {

namespace {
// Also the lowest damage accepted: -1 and 0 pass, -2 is refused.
constexpr std::int64_t kLeftEarly = -1;  // the attackers' damage after leaving the battle
constexpr int kMostStars = 3;
constexpr std::size_t kMostFighters = 7;  // six slots and the avatar's
}  // namespace

// Must name the same commands as `handle`, which picks the slot for each.
bool StrategyReportService::serves(std::uint32_t cmd) {
  return cmd == game_cmd::CEndStrike || cmd == game_cmd::CFightNext || cmd == game_cmd::CEndTimeFight;
}

// True also for a dropped report: the result only tells that the command belongs here. `refused_`
// shows whether one was dropped.
bool StrategyReportService::handle(std::uint32_t cmd, std::string_view body) {
  if (cmd == game_cmd::CEndStrike) keep(body, strike_);
  else if (cmd == game_cmd::CFightNext) keep(body, towerFloor_);
  else if (cmd == game_cmd::CEndTimeFight) keep(body, timeFight_);
  else return false;
  return true;
}

template <class Report>
bool StrategyReportService::keep(std::string_view body, std::optional<Report>& slot) {
  Report report;
  if (!parse(report, body) || !acceptable(report)) {
    ++refused_;
    std::cerr << "devserver: dropped a " << Report::descriptor()->name() << " report that is malformed or names pets the player lacks\n";
    return false;
  }
  // Reached only after both checks, so a bad report leaves the last good one in place.
  slot = std::move(report);
  return true;
}

bool StrategyReportService::keepStrike(std::string_view body) { return keep(body, strike_); }

// Compares kinds of pet, so one held pet vouches for any number of reported fighters of its kind.
bool StrategyReportService::holdsKind(std::int64_t heroId) const {
  const auto held = goods_.heroReply();
  for (const auto& hero : held->hero())
    if (hero.hero_id() == heroId) return true;
  return false;
}

// An empty fighter list passes, since the loop then has nothing to refuse.
bool StrategyReportService::acceptable(const pro_strike::CEndStrike& report) const {
  if (report.damage() < kLeftEarly) return false;
  const auto& heroes = report.verify_info().heros();
  if (static_cast<std::size_t>(heroes.size()) > kMostFighters) return false;
  for (const auto& hero : heroes)
    if (hero.pos() < 1 || hero.pos() > 6 || !holdsKind(hero.hero_id())) return false;
  return true;
}

bool StrategyReportService::acceptable(const pro_arena::CFightNext& report) const {
  if (static_cast<std::size_t>(report.cur_heros_size()) > kMostFighters) return false;
  for (const auto& hero : report.cur_heros())
    if (hero.cur_hp() < 0 || hero.cur_anger() < 0 || !holdsKind(hero.hero_id())) return false;
  return true;
}

// Names no fighters, so the goods are not needed; 0 to 3 stars pass.
bool StrategyReportService::acceptable(const pro_arena::CEndTimeFight& report) {
  return report.star() >= 0 && report.star() <= kMostStars;
}

}  // namespace devserver
