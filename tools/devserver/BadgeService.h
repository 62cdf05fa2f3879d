#pragma once

#include "PlayerGoods.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace devserver {

// Badge levels (CBadgeUplevel): the next of the 80 levels is activated for its material, and
// its reward (a reward list, or a pet by the player's gender) is handed out. The level lives in
// the player record's `badge_level`.
class BadgeService {
 public:
  static constexpr int kLevels = 80;

  BadgeService(pro_common::PlayerInfo& info, PlayerGoods& goods, const std::string& tablesFolder);

  static bool serves(std::uint32_t cmd) { return cmd == kRequest; }
  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  int level() const { return info_.badge_level(); }

 private:
  static const std::uint32_t kRequest;
  void levelUp(const Send& send);

  pro_common::PlayerInfo& info_;
  PlayerGoods& goods_;
  nlohmann::json badges_, rewards_;
};

}  // namespace devserver
