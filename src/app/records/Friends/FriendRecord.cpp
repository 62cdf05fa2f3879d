/*
 * Builds friend records in two layers, the player card first and then the vigor flags of a list
 * entry on top.
 */
#include "app/records/Friends/FriendRecord.h"

#include "app/records/Friends/PlayerCardFields.h"

namespace app {

FriendInfo cardRecord(const pro_common::PlayerCard& card) {
  FriendInfo info;
  copyPlayerCard(card, info);
  if (card.has_last_offline()) info.last_offline = card.last_offline();
  info.prestige = card.prestige();
  return info;
}

FriendInfo friendRecord(const pro_friend::FriendEntry& entry) {
  FriendInfo info = cardRecord(entry.player_info());
  // A flag sent as false becomes 0, which stays distinct from one not sent.
  if (entry.has_give_vigor()) info.give_vigor = entry.give_vigor() ? 1 : 0;
  if (entry.has_get_vigor()) info.get_vigor = entry.get_vigor() ? 1 : 0;
  return info;
}

}  // namespace app
