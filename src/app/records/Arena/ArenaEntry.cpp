/*
 * Builds an arena list entry from a player card: copyRankedPlayer runs first, then the hero, title
 * and head icon ids are copied.
 */
#include "app/records/Arena/ArenaEntry.h"

#include "app/records/Ranking/RankedPlayer.h"

#include "common.pb.h"

namespace app {

ArenaEntry ArenaEntry::fromCard(const pro_common::PlayerCard& card, int rank) {
  ArenaEntry entry;
  copyRankedPlayer(entry, card, rank);
  entry.hero_id = card.hero_id();
  entry.title_id = card.title_id();
  entry.head_icon_id = card.head_icon_id();
  return entry;
}

}  // namespace app
