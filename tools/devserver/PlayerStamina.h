#pragma once

#include "PlayerGoods.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace devserver {

// The player's energy, vigor and guard points as the tables rule them: each comes back one point
// per its interval of st_const_data while it is below its recovery cap, counted on the server's
// clock from the moment it fell below the cap (a clock moved forward gives what the elapsed time
// gives), and a level-up adds the energy and vigor refill of the level reached, above the
// recovery cap but not above the players' greatest energy and vigor.
class PlayerStamina {
 public:
  enum Resource { kEnergy, kVigor, kGuard };

  // Reads st_const_data and st_player_level_config from `tablesFolder`.
  PlayerStamina(PlayerGoods& goods, const std::string& tablesFolder, std::function<std::int64_t()> clock);

  // Adds the points due by now, pushing the changed counts.
  void settle(const Send& send);
  // Hears a change of a held count (PlayerGoods' observer): a resource falling below its cap
  // starts counting towards its next point, one reaching it stops.
  void changed(std::int64_t itemId, std::int64_t before, std::int64_t after);
  // The time of a resource's next point, 0 at its cap.
  std::int64_t nextPointAt(Resource resource) const { return nextAt_[resource]; }
  // The refill of a level reached (pushed): called before the level-up itself is pushed.
  void levelReached(int level, const Send& send);
  // A new account starts every resource at its cap: nothing is counting.
  void startOver();

  std::int64_t cap(Resource resource) const { return rules_[resource].cap; }
  std::int64_t interval(Resource resource) const { return rules_[resource].interval; }

 private:
  struct Rule {
    std::int64_t itemId = 0;
    std::int64_t interval = 0;
    std::int64_t cap = 0;
  };

  PlayerGoods& goods_;
  std::function<std::int64_t()> clock_;
  nlohmann::json levelTable_;
  std::array<Rule, 3> rules_;
  std::array<std::int64_t, 3> nextAt_{};
  std::int64_t maxEnergy_ = 0;
  std::int64_t maxVigor_ = 0;
};

}  // namespace devserver
