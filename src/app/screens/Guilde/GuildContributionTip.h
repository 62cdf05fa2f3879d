#pragma once

#include <cstdint>

namespace engine {
class Node;
}

namespace app {

// The tip a member row shows while its detail button is held: the member's contribution by
// energy, by the arena and by association stages. At most one is on the screen.
class GuildContributionTip {
 public:
  static void show(std::int64_t energy, std::int64_t arena, std::int64_t pve, engine::Node& target);
  static void close();
  static engine::Node* shown();
};

}  // namespace app
