#pragma once

#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/Table.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace app {

struct PlayerInfo;

// One reward: a kind (Define::Reward_Type, or a bag kind where the caller says so), the static
// id of the thing (a currency's special item id for currencies) and the amount.
struct RewardInfo {
  int reward_type = 0;
  std::int64_t item_id = 0;
  std::int64_t number = 0;
  bool operator==(const RewardInfo&) const = default;

  // From a reward record of a server message (any record with these three fields).
  template <class Message>
  static RewardInfo fromProto(const Message& message) {
    return {static_cast<int>(message.reward_type()), message.item_id(), message.number()};
  }
  // A static reward row, whose kind is the table index 1-8 of the bag kinds.
  static RewardInfo fromTableRow(const Row& row);
};

template <class Repeated>
std::vector<RewardInfo> rewardsFromProto(const Repeated& list) {
  std::vector<RewardInfo> rewards;
  for (const auto& entry : list) rewards.push_back(RewardInfo::fromProto(entry));
  return rewards;
}
std::vector<RewardInfo> rewardsFromTableRows(const std::vector<Row>& rows);

// The field of the player record that holds a currency; null for an id that names none.
std::int64_t* currencyField(PlayerInfo& player, std::int64_t specialItemId);
std::optional<std::int64_t> currencyAmount(const PlayerInfo& player, std::int64_t specialItemId);

}  // namespace app
