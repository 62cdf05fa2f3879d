#pragma once

#include "GrowthTables.h"
#include "PlayerGoods.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace devserver {

// Levelling a pet's ball with ball exp items (CMorlballUplevel: st_server_rules' gold per point
// of exp, the levels the tables pay for within its levels per player level and m5_max) and awakening it
// (CMorlballWakeup: the row of the level reached asks gold, an item and spare balls). The
// server checks what the player holds, takes it and answers with the grown pet.
class BallService {
 public:
  BallService(PlayerGoods& goods, std::shared_ptr<const GrowthTables> tables) : goods_(goods), tables_(std::move(tables)) {}

  static bool serves(std::uint32_t cmd);
  // Answers one request of this service (its pushes first, then the reply); false for others.
  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

 private:
  void uplevel(std::string_view body, const Send& send);
  void wakeup(std::string_view body, const Send& send);
  int cap() const;
  // The stored pet a request names and its ball's row, or nothing when the request cannot be read
  // or names no pet with a known ball.
  struct Subject {
    const pro_hero::heroProto* pet = nullptr;
    const nlohmann::json* ballRow = nullptr;
  };
  template <typename Request>
  Subject subjectOf(Request& msg, std::string_view body) const;

  PlayerGoods& goods_;
  std::shared_ptr<const GrowthTables> tables_;
};

}  // namespace devserver
