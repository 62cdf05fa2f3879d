#pragma once

#include "PlayerGoods.h"
#include "ServerRules.h"
#include "TollgateService.h"

#include "pro_tollgate.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace devserver {

// The earlier stage kinds: the legend lairs' chests (400 diamonds once a lair's boss stage is
// won, once per lair), the gold stage's quick challenge from the rule's level (60; a try of the
// gold stage, the rule's damage by the player's level, the gold it is worth) and its damage tiers (claimed once the
// day's damage reaches them). The day's damage and claimed tiers go with the stage data and
// start again at 0 on each new server day. Refusals take nothing.
class OlderStageService {
 public:
  std::int64_t legendChestDiamonds() const { return legendChestDiamonds_; }

  OlderStageService(const std::string& tablesFolder, const ServerRules& rules, PlayerGoods& goods, TollgateService& tollgates,
                    std::function<std::int64_t()> clock);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  // Why a battle of `stage` may not start for the earlier kinds: the day's tries of a career
  // stage's type, shared by its difficulties, are used up. 0 when it may (and for other stages).
  int startRefusal(int stage) const;
  // The gold stage's day into the stage data the login and `CTollgateData` send.
  void addGoldDayTo(pro_tollgate::STollgateData& data) const;
  // Today's values: 0 once the server day changed since the last quick challenge or claim.
  std::int64_t dayHurt() const;
  std::int64_t claimedTiers() const;
  const std::set<int>& claimedLairChests() const { return claimedLairs_; }

 private:
  void legendChest(std::string_view body, const Send& send);
  void quickGold(std::string_view body, const Send& send);
  void goldTier(std::string_view body, const Send& send);
  bool isLegendBossStage(int stage) const;
  int goldTriesLeft() const;
  // The day's tries left of a gate row: its max_times less the plays of its difficulties.
  int triesLeft(const nlohmann::json& gate) const;
  // Starts the day's counters again when the server day changed.
  void rollDay();

  PlayerGoods& goods_;
  TollgateService& tollgates_;
  std::function<std::int64_t()> clock_;
  nlohmann::json lairTable_;
  nlohmann::json gateTable_;
  nlohmann::json tierTable_;
  std::set<int> claimedLairs_;  // boss stages whose chest was claimed
  std::int64_t day_ = 0;       // server day of the gold counters below
  // st_server_rules
  std::int64_t legendChestDiamonds_ = 0, quickLevel_ = 0, quickDamagePerLevel_ = 0;
  std::int64_t dayHurt_ = 0;
  std::int64_t claimedTiers_ = 0;  // mark bits
};

}  // namespace devserver
