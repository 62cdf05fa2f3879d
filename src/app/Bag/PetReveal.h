#pragma once

#include <cstdint>
#include <functional>

namespace app {

// The new-pet reveal, opened through the road "PetAppearAniLayer" by screens that cannot reach
// the draw screens' library: the static pet id, what runs when it is tapped away, and whether
// it plays as a freshly gained pet (dimmed backdrop and sound).
struct PetRevealRequest {
  std::int64_t heroId = 0;
  std::function<void()> onClose;
  bool fresh = false;
};

inline constexpr const char* kPetRevealRoad = "PetAppearAniLayer";

}  // namespace app
