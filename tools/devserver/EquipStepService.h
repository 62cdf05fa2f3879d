#pragma once

#include "GrowthTables.h"
#include "LineupService.h"
#include "PlayerGoods.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace devserver {

// Ranking a lineup slot's equipment piece up one grade (CEquipmentUpgrade) and awakening it one
// level (CEquipmentWakeup): the table row of the level reached names the gold and materials;
// the server checks the cap (the kind's last row), the gold and every material, takes them and answers with the
// grown piece.
class EquipStepService {
 public:
  EquipStepService(LineupService& lineup, PlayerGoods& goods, std::shared_ptr<const GrowthTables> tables)
      : lineup_(lineup), goods_(goods), tables_(std::move(tables)) {}

  static bool serves(std::uint32_t cmd);
  // Answers one request of this service (its pushes first, then the reply); false for others.
  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

 private:
  template <class Request, class Reply>
  void step(std::string_view body, std::uint32_t replyCmd, bool rankUp, const Send& send);

  LineupService& lineup_;
  PlayerGoods& goods_;
  std::shared_ptr<const GrowthTables> tables_;
};

}  // namespace devserver
