#pragma once

#include "PlayerGoods.h"
#include "PlayerStamina.h"
#include "SamplePlayer.h"

#include <cstdint>
#include <string_view>

namespace devserver {

// The home screen's requests about the player: the saved tutorial step and the next refill
// times of energy, vigor and guard points.
class HomeService {
 public:
  HomeService(SamplePlayer& player, const PlayerStamina& stamina) : player_(player), stamina_(stamina) {}

  // True when the request was one of the home screen's and has been served (the step save has
  // no reply).
  bool handle(std::uint32_t cmd, std::string_view body, const Send& send);

 private:
  SamplePlayer& player_;
  const PlayerStamina& stamina_;
};

}  // namespace devserver
