#pragma once

#include "PlayerGoods.h"

#include "pro_arena.pb.h"
#include "pro_strike.pb.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace devserver {

// The strategy hub's battle reports, computed by the client from its own replay: the attackers'
// damage (CEndStrike), the trial tower's seed and fighters after a floor (CFightNext) and the
// space crack's stars (CEndTimeFight). The attackers' report is answered by the raider service
// with its honour (it asks `keepStrike` whether to count it); the other two get no answer. A
// report is kept as the last of its kind only when it is well formed and its fighters are kinds
// of pet the player holds; any other is dropped and counted.
class StrategyReportService {
 public:
  explicit StrategyReportService(const PlayerGoods& goods) : goods_(goods) {}

  static bool serves(std::uint32_t cmd);
  bool handle(std::uint32_t cmd, std::string_view body);
  // Keeps an attackers report as `handle` does; whether it was kept.
  bool keepStrike(std::string_view body);

  const std::optional<pro_strike::CEndStrike>& lastStrike() const { return strike_; }
  const std::optional<pro_arena::CFightNext>& lastTowerFloor() const { return towerFloor_; }
  const std::optional<pro_arena::CEndTimeFight>& lastTimeFight() const { return timeFight_; }
  int refused() const { return refused_; }

 private:
  bool holdsKind(std::int64_t heroId) const;
  bool acceptable(const pro_strike::CEndStrike& report) const;
  bool acceptable(const pro_arena::CFightNext& report) const;
  static bool acceptable(const pro_arena::CEndTimeFight& report);
  template <class Report>
  bool keep(std::string_view body, std::optional<Report>& slot);

  const PlayerGoods& goods_;
  std::optional<pro_strike::CEndStrike> strike_;
  std::optional<pro_arena::CFightNext> towerFloor_;
  std::optional<pro_arena::CEndTimeFight> timeFight_;
  int refused_ = 0;
};

}  // namespace devserver
