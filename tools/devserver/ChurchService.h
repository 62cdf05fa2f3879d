#pragma once

#include "PlayerGoods.h"
#include "ServerRules.h"

#include "pro_hero.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>

namespace devserver {

// The church: per career a saved enhancement and at most one pending roll, the talent tree,
// the collection book's group levels and the smelter. Nothing here is daily: the records stay
// as they are across the server's days and the player's logins, and both church pushes go out
// at every login (the book's levels inside the talent push, so that they survive a restart).
//
// Refusals, each with nothing spent: an unknown career, talent, group or material, a save or
// give-up without a pending roll, or a smelt whose materials belong to no one target or are not
// whole batches ERROR_REQ_ID; below the church's level (25), a talent's or the book's level, or
// a career's next level LEVEL_NOTENOUGH; a career, talent or group at its top EQUIP_LEVEL_MAX;
// stones, talent items, book items or materials short PROP_NOTENOUGH; diamonds short
// DIAMOND_NOTENOUGH; gold short GOLD_NOTENOUGH; book members not met ITEMS_IS_WRONG.
class ChurchService {
 public:
  static constexpr std::int64_t kStone = 30003;

  // The sample player has enhanced three careers (Saber one value short of its level's caps),
  // learnt two Saber talents, raised one book group and holds stones, talent items, book items
  // and smelting materials.
  ChurchService(PlayerGoods& goods, const std::string& tablesFolder, const ServerRules& rules, bool samplePlayer);

  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);
  // The two pushes of a login.
  void pushAll(const Send& send) const;

  const pro_hero::ChurchEnhance* saved(int career) const;
  const pro_hero::ChurchEnhance* pending(int career) const;
  int talentLevel(int talentId) const;
  int bookLevel(int groupId) const;

 private:
  int enhance(int career, int times, int costType, const Send& send);
  int confirm(int career, pro_hero::ChurchEnhance& saved);
  int giveUp(int career);
  int uplevelTalent(int career, int talentId, const Send& send);
  int enhanceGroup(int groupId, const Send& send);
  int smelt(const pro_item::CMeltingItem& request, const Send& send);
  const nlohmann::json* growRow(int career, int level) const;
  // The saved record, at level 1 with no values when the career was never enhanced.
  pro_hero::ChurchEnhance& record(int career);
  bool full(const pro_hero::ChurchEnhance& e) const;

  PlayerGoods& goods_;
  ServerRules rules_;  // the server's own numbers of play
  nlohmann::json growup_, talents_, groups_, smelts_, heroes_;
  std::map<int, pro_hero::ChurchEnhance> saved_, pending_;
  std::map<int, int> talentLevels_, books_;
  int talentPoint_ = 0;
  std::mt19937 rolls_{20261228};
};

}  // namespace devserver
