#pragma once

namespace app {

// Copies what every ranked player record of the boards and the arena names alike: the
// player's id, name, level and power, from a server message that carries them under the same
// names (a player card, a board entry). The rest of each record is its own.
template <class Record, class Message>
void copyRankedPlayer(Record& into, const Message& from, int rank) {
  into.player_id = from.player_id();
  into.name = from.name();
  into.level = from.level();
  into.power = from.power();
  into.rank = rank;
}

}  // namespace app
