#pragma once

#include "PlayerGoods.h"
#include "ServerRules.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace devserver {

// The pet handbook: the kinds of pet the player has collected and the collection rewards
// claimed (CHandbookData, CGetHandbookReward). A reward is claimed once, when the collected
// count has reached its rate; it is handed out as the first entry of its reward list.
class HandbookService {
 public:
  HandbookService(PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules);

  static bool serves(std::uint32_t cmd);
  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  const std::set<std::int64_t>& collected() {
    collectHeld();
    return collected_;
  }
  const std::set<std::int64_t>& claimed() const { return claimed_; }
  void collect(std::int64_t staticId) { collected_.insert(staticId); }

 private:
  void claim(std::string_view body, const Send& send);
  // Every kind of pet the player holds counts as met.
  void collectHeld();

  PlayerGoods& goods_;
  nlohmann::json rates_, rewards_, heroes_;
  std::set<std::int64_t> collected_;
  std::set<std::int64_t> claimed_;
};

}  // namespace devserver
