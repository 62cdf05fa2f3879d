/*
 * Builds reward entries from static table rows and ties currency item ids to the PlayerInfo fields
 * that hold their balances.
 */
#include "app/records/DataCenter/RewardInfo.h"

#include "app/records/DataCenter/RoleData.h"

namespace app {

// A row without a reward_type passes an empty index on, leaving the kind for that case to Define.
RewardInfo RewardInfo::fromTableRow(const Row& row) {
  std::optional<int> index;
  if (row.has("reward_type")) index = row.whole("reward_type");
  return {static_cast<int>(Define::get_Index_to_Item_Type(index)), row.integer("item_id"), row.integer("number")};
}

std::vector<RewardInfo> rewardsFromTableRows(const std::vector<Row>& rows) {
  std::vector<RewardInfo> rewards;
  for (const Row& row : rows) rewards.push_back(RewardInfo::fromTableRow(row));
  return rewards;
}

// The constant and the field often differ in name: the id talent_point is kept in energy, while
// the id energy is kept in vigor. The pointer leads into p itself, so writing through it changes
// the player and it must not outlive the record.
std::int64_t* currencyField(PlayerInfo& p, std::int64_t id) {
  namespace S = Define::Special_Item_Id;
  switch (id) {
    case S::gold: return &p.gold;
    case S::diamond: return &p.diamond;
    case S::talent_point: return &p.energy;
    case S::energy: return &p.vigor;
    case S::maze_point: return &p.vip_exp;
    case S::exp: return &p.exp;
    case S::repute: return &p.prestige;
    case S::protectNumber: return &p.guard_times;
    case S::trainPoint: return &p.elf_dollar;
    case S::guildPoint: return &p.color_feather;
    case S::petBallEssence: return &p.morlball_piece;
    case S::PvpPoint: return &p.athletics_dollar;
    case S::justice: return &p.justice_point;
    case S::gongxian: return &p.contribution;
    default: return nullptr;
  }
}

// The cast only lets this share the switch above; the field is read and never written.
std::optional<std::int64_t> currencyAmount(const PlayerInfo& player, std::int64_t id) {
  PlayerInfo& p = const_cast<PlayerInfo&>(player);
  if (const std::int64_t* field = currencyField(p, id)) return *field;
  return std::nullopt;
}

}  // namespace app
