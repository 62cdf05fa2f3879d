#pragma once

#include "app/screens/kit/UILayer.h"

#include "engine/scene/TimerHandle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace app {

// A refilling resource's countdown: the next point's server time, 0 when none runs. At the cap
// nothing runs; a passed end time rolls on by the recovery interval without asking the server.
struct RefillCountdown {
  std::int64_t endTime = 0;
  // The time left as "HH:MM:SS", or empty when full; advances `endTime` once it has passed.
  std::string tick(std::int64_t now, std::int64_t value, std::int64_t cap, std::int64_t interval);
};

// The player's profile card: name, level and experience, VIP, power, currencies, the three
// refilling resources with their countdowns, server and id, the server clock, and the roads to
// rename, head frames, titles, recharge, gold buying, the refills and the account switch.
class RoleInfoLayer : public UILayer {
 public:
  RoleInfoLayer();
  ~RoleInfoLayer() override;

  void updateContent();
  void updateTime();
  const std::array<RefillCountdown, 3>& countdowns() const { return times_; }

  void onEnter() override;
  void onExit() override;

 private:
  std::array<RefillCountdown, 3> times_{};
  engine::TimerHandle timer_{};
};

// Registers the profile, rename and settings popups by name.
void registerRoleViews();

}  // namespace app
