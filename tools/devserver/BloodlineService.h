#pragma once

#include "GrowthTables.h"
#include "PlayerGoods.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace devserver {

// Bloodline training (CHeroCultivate): one attempt costs the next level's material and adds a
// progress (st_server_rules' bloodline_progress); a full progress raises the bloodline level (up
// to the table's last) and the rest carries over. Only the main pet and pets of quality 4 or more train.
class BloodlineService {
 public:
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
