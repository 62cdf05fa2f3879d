#pragma once

namespace app {

// The type of st_hero of the food pets: pets kept only to feed their experience to others,
// listed apart in the bag and never decomposed.
inline constexpr int kFoodPetHeroType = 3;

}  // namespace app
