#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace app {

class ConfigData;

// The raider event's rules that the client applies itself: the heavy attack's ticket cost by
// the server hour, the point-doubling period, which point rewards a reward class offers, their
// order and state, and the rank-reward tiers of the two raider boards.
namespace rockets_rules {

inline constexpr int kPointsBoard = 107;
inline constexpr int kDamageBoard = 108;
inline constexpr int kAttack = 1;
inline constexpr int kHeavyAttack = 2;

// Tickets a heavy attack costs at a server hour (0 to 23): 1 from 12:00 to 15:59, else 2.
int heavyAttackCost(int hour);
bool cheapHours(int hour);
// 18:00 to 21:59, when the server doubles the points of a fight (the client only colours it).
bool doublePointHours(int hour);

// The lowest player level of reward class c (1 to 13), which names the class's rows of
// st_strike_reward; nothing for another class.
std::optional<int> levelMinOfClass(int rewardClass);

struct PointReward {
  int config_id = 0;
  std::int64_t reward_id = 0;
  std::int64_t points = 0;
  bool claimed = false;
};
// The class's rows with their claimed state, unclaimed first, by config_id within each group.
std::vector<PointReward> pointRewards(const ConfigData& config, int rewardClass, const std::vector<int>& claimed);
// A row the player may claim now.
bool reachable(const PointReward& row, std::int64_t points);
// Some row of the class is unclaimed and reachable: the scene's reward red point.
bool anyReachable(const std::vector<PointReward>& rows, std::int64_t points);
// The rows that a claim-all success marks claimed.
std::vector<int> claimAll(const std::vector<PointReward>& rows, std::int64_t points);
// Claimed rows of the class (ids of other classes in the claimed list do not count).
int claimedCount(const std::vector<PointReward>& rows);

// One rank-reward tier: a band of places and the first reward entry of the points board's
// and the damage board's rewards for it.
struct Reward {
  int type = 0;
  std::int64_t item = 0;
  std::int64_t number = 0;
};
struct Tier {
  int best = 0;
  int worst = 0;
  std::optional<Reward> points;
  std::optional<Reward> damage;
};
// The listed rows of the points board's class make the tiers; the n-th listed row of the
// damage board's class gives the n-th tier its second reward.
std::vector<Tier> tiers(const ConfigData& config);

}  // namespace rockets_rules

}  // namespace app
