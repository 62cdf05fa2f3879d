/*
 * Filters and describes strike records without keeping state. remainingShare supplies the HP
 * fraction that checkShareStrikeData uses to drop dead or inconsistent shared records, while the
 * other functions map levels, qualities and play counts to what a cell shows.
 */
#include "app/records/Strategy/AssaultRules.h"

#include <cstdio>

namespace app::assault_rules {

double remainingShare(const StrikeRecord& r) {
  const double whole = r.hp_full * r.hp_strip_full;
  if (whole <= 0) return 0;
  // cur_hp belongs to the current bar and cur_hp_strip counts full bars besides it: 50 HP and 1
  // bar of 100, out of 3 bars, is 150 / 300 = 0.5.
  return (r.cur_hp + r.hp_full * r.cur_hp_strip) / whole;
}

bool showRollState(int level, int quality) {
  if (level >= 100) return quality <= 4;
  if (level >= 80) return quality <= 3;
  if (level >= 60) return quality <= 2;
  return false;
}

std::vector<StrikeRecord> checkShareStrikeData(const std::vector<StrikeRecord>& shared, std::int64_t now) {
  std::vector<StrikeRecord> kept;
  for (const StrikeRecord& r : shared) {
    const double share = remainingShare(r);
    if (now - r.create_time < kLifetime && share > 0 && share <= 1) kept.push_back(r);
  }
  return kept;
}

std::string clock(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  // Hours are not wrapped into days, so 90000 seconds reads 25:00:00.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>((seconds % 3600) / 60), static_cast<long long>(seconds % 60));
  return text;
}

std::optional<engine::Color3B> qualityColour(int quality) {
  switch (quality) {
    case 2: return engine::Color3B{0x2F, 0xEB, 0x11};
    case 3: return engine::Color3B{0x00, 0xEA, 0xFF};
    case 4: return engine::Color3B{0xCC, 0x09, 0xF6};
    case 5: return engine::Color3B{0xFF, 0x55, 0x01};
    case 6: return engine::Color3B{0xFF, 0x1F, 0x1F};
    default: return std::nullopt;
  }
}

CellButtons cellButtons(const StrikeRecord& r, bool rollOffered) {
  // Sharing is tested first, so a shared record never offers the roll, even when it has not been
  // played.
  if (r.is_shared) return CellButtons::PursueOnly;
  if (r.play_times == 0) return rollOffered ? CellButtons::Roll : CellButtons::Challenge;
  return CellButtons::PursueAndShare;
}

}  // namespace app::assault_rules
