#pragma once

#include "PlayerGoods.h"
#include "SamplePlayer.h"

#include <cstdint>
#include <string_view>

namespace devserver {

// The home screen's requests about the player: the saved tutorial step and the next refill
// times of stamina, vigor and guard points.
class HomeService {
 public:
  explicit HomeService(SamplePlayer& player) : player_(player) {}

  // True when the request was one of the home screen's and has been served (the step save has
  // no reply).
  bool handle(std::uint32_t cmd, std::string_view body, const Send& send, std::int64_t now);

 private:
  SamplePlayer& player_;
};

}  // namespace devserver
