#pragma once

namespace app {

class DyGuild;

// What the strategy rank window reads beyond the kit: the player's association. The client
// start installs it; without one the player has none.
struct RankServices {
  const DyGuild* guild = nullptr;

  static RankServices& current();
  static void install(RankServices services);
};

}  // namespace app
