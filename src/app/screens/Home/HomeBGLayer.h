#pragma once

#include "app/screens/kit/UiMap.h"

#include "engine/platform/Random.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <random>
#include <vector>

namespace app {

// The home screen's sky by the server clock: sunny or snowy day from 06:00 to 17:59, night
// otherwise, snow in December, January and February (the season is fixed when the layer is
// made). At night the window lights go on and off at random moments and the car lights run.
class HomeBGLayer : public engine::Node {
 public:
  enum Type { kNone = 0, kSunnyDay = 1, kSnowyDay = 2, kNight = 3, kSnowyNight = 4 };
  static constexpr int kWindowLights = 197;
  static constexpr int kCarLights = 10;
  static constexpr int kShortestLight = 5;
  static constexpr int kLongestLight = 197;

  static bool snowSeason(int month) { return month == 12 || month == 1 || month == 2; }
  static Type typeAt(bool snow, int hour);

  // The window lights' moments come from `seed`, by default drawn from the presentation sequence.
  HomeBGLayer(int serverMonth, std::uint32_t seed = engine::randomSeed());

  // Builds the background of the server hour when it differs from the one shown.
  void updateBG(int serverHour);
  Type type() const { return type_; }
  const UiMap& background() const { return map_; }

 private:
  void initBGByType(Type type);
  void startNightLights();
  void tickLights(float dt);
  int randomInt(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  bool snow_;
  Type type_ = kNone;
  std::mt19937 random_;
  UiMap map_;
  std::vector<engine::Node*> lights_;
  std::vector<float> countdowns_;
  engine::TimerHandle lightTimer_{};
};

}  // namespace app
