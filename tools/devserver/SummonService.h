#pragma once

#include "PlayerGoods.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>

namespace devserver {

// The summoning screen's draws on the server: the diamond single draw (free once per server
// day), the ten draw with its guaranteed pool every so many diamond draws, the material draw of
// the server weekday and the time-limited draw for a chosen servant while the time-limited
// summon runs (from the server's start for `limitSeconds`). Prices and materials come from the
// tables, the results from the reward pools with the server's own seeded randomness.
class SummonService {
 public:
  SummonService(const std::string& tablesFolder, PlayerGoods& goods, std::function<std::int64_t()> clock,
                std::uint32_t seed, std::int64_t limitSeconds = 0);

  // True when the command is one of this service's (a draw that names its kind).
  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  int diamondDraws() const { return diamondDraws_; }
  // The end of the time-limited summon while it runs; 0 before none or after it ended.
  std::int64_t limitWindowEnd() const;

 private:
  int draw(const std::string& type, const Send& send, google::protobuf::RepeatedPtrField<pro_common::RewardInfo>& out);
  int limitDraw(int configId, const Send& send, google::protobuf::RepeatedPtrField<pro_common::RewardInfo>& out);
  bool takeMaterials(const nlohmann::json& row, const Send& send);
  pro_common::RewardInfo fromPool(std::int64_t pool);
  std::int64_t serverDay() const;
  int weekday() const;

  nlohmann::json draws_, limits_, pools_;
  PlayerGoods& goods_;
  std::function<std::int64_t()> clock_;
  std::mt19937 random_;
  std::int64_t freeDay_ = -1;
  int diamondDraws_ = 0;
  std::int64_t limitEnd_ = 0;
};

}  // namespace devserver
