#pragma once

#include "common.pb.h"

namespace app {

// Who a player card names, copied into the record of a list that shows players (friends, league
// members), which keep these fields under the card's own names. The last logout time is left to
// the caller: the lists read a missing one differently.
template <class Record>
void copyPlayerCard(const pro_common::PlayerCard& card, Record& record) {
  record.player_id = card.player_id();
  record.hero_id = card.hero_id();
  record.name = card.name();
  record.level = card.level();
  record.vip = card.vip();
  record.power = card.power();
  record.guild_name = card.guild_name();
}

}  // namespace app
