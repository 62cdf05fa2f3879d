#pragma once

#include "app/records/Strategy/StrategyData.h"

#include "engine/base/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app::assault_rules {

constexpr int kCrystalCap = 5;
constexpr std::int64_t kCrystalPeriod = 2 * 3600;
constexpr std::int64_t kLifetime = 2 * 3600;
constexpr std::int64_t kCrystalItem = 30028;

// HP left over the attacker's whole HP; 0 when its whole HP is 0 (no bars known).
double remainingShare(const StrikeRecord& record);
// Whether the roll (crushing it outright) is offered for an attacker of that quality.
bool showRollState(int playerLevel, int quality);
// The shared attackers still worth listing, in received order: younger than two hours, with HP
// left and no more than their whole HP.
std::vector<StrikeRecord> checkShareStrikeData(const std::vector<StrikeRecord>& shared, std::int64_t now);
// "%02d:%02d:%02d" of the seconds left, never below 00:00:00.
std::string clock(std::int64_t seconds);

// The name colour of an attacker of that quality (2 to 6); nothing for any other.
std::optional<engine::Color3B> qualityColour(int quality);

// Which buttons an attacker's cell shows.
enum class CellButtons { PursueOnly, Roll, Challenge, PursueAndShare };
CellButtons cellButtons(const StrikeRecord& record, bool rollOffered);

}  // namespace app::assault_rules
