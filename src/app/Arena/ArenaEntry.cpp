/*
 * Copies a player card's fields into an arena entry; the rank is passed in by the caller and not
 * read from the card.
 */
#include "app/Arena/ArenaEntry.h"

#include "common.pb.h"

namespace app {

ArenaEntry ArenaEntry::fromCard(const pro_common::PlayerCard& card, int rank) {
  ArenaEntry entry;
  entry.player_id = card.player_id();
  entry.hero_id = card.hero_id();
  entry.rank = rank;
  entry.name = card.name();
  entry.level = card.level();
  entry.power = card.power();
  entry.title_id = card.title_id();
  entry.head_icon_id = card.head_icon_id();
  return entry;
}

}  // namespace app
