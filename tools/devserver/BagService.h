#pragma once

#include "PlayerGoods.h"

#include "pro_treasure.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// The bag's requests on the server: using props (reward boxes, choice boxes, potions), selling
// a stack, composing a pet from its chips, and decomposing and reborning with their previews.
// What a request gives and takes is decided from the packaged tables; every change reaches the
// client as the pushes of PlayerGoods, the reply carries the rewards.
class BagService {
 public:
  BagService(const std::string& tablesFolder, PlayerGoods& goods);
  // Where the treasures are kept: the lineup's record of a unique id, or null. Without it a
  // treasure rebirth is refused.
  void setTreasures(std::function<pro_treasure::bjdata*(std::int64_t uniqueId)> treasure) { treasure_ = std::move(treasure); }

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

  // The yield of a decomposition or a rebirth as the server would give it, or an error code.
  struct Yield {
    int ret = 0;
    std::vector<pro_common::RewardInfo> rewards;
  };
  Yield decomposeYield(const google::protobuf::RepeatedPtrField<pro_item::DecomposeData>& datas) const;
  Yield rebornYield(int itemType, std::int64_t uniqueId) const;

 private:
  using Rows = std::vector<nlohmann::json>;
  const nlohmann::json* row(const std::string& table, std::int64_t id) const;
  const Rows& list(const std::string& table, std::int64_t key) const;
  Yield petRebornYield(std::int64_t uniqueId) const;
  Yield treasureRebornYield(std::int64_t uniqueId) const;

  void useProp(std::string_view body, const Send& send);
  void saleItem(std::string_view body, const Send& send);
  void composeChip(std::string_view body, const Send& send);
  void saleHeroes(std::string_view body, const Send& send);
  void batchSale(std::string_view body, const Send& send);
  void decompose(std::string_view body, bool preview, const Send& send);
  void reborn(std::string_view body, bool preview, const Send& send);
  std::vector<pro_common::RewardInfo> rewardsOf(std::int64_t rewardId, std::int64_t times) const;

  PlayerGoods& goods_;
  // Rows by table and key column.
  std::map<std::string, std::map<std::int64_t, Rows>> tables_;
  std::function<pro_treasure::bjdata*(std::int64_t)> treasure_;
};

}  // namespace devserver
