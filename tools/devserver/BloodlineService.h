#pragma once

#include "GrowthTables.h"
#include "PlayerGoods.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace devserver {

// Bloodline training (CHeroCultivate): one attempt costs the next level's material and adds a
// fixed progress; a full progress raises the bloodline level (at most 19) and the rest carries
// over. Only the main pet and pets of quality 4 or more train.
class BloodlineService {
 public:
  static constexpr int kCap = 19;
  static constexpr std::int64_t kProgressPerAttempt = 10;

  BloodlineService(PlayerGoods& goods, std::shared_ptr<const GrowthTables> tables) : goods_(goods), tables_(std::move(tables)) {}

  static bool serves(std::uint32_t cmd);
  // Answers one request of this service (its pushes first, then the reply); false for others.
  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

 private:
  void cultivate(std::string_view body, const Send& send);

  PlayerGoods& goods_;
  std::shared_ptr<const GrowthTables> tables_;
};

}  // namespace devserver
