#pragma once

#include "app/records/Home/HomePetCast.h"
#include "app/screens/Home/PetNode.h"

#include "engine/event/EventDispatcher.h"
#include "engine/platform/Random.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace app {

// The pets walking on the home screen's ground. Each wanders left and right at 90 units a
// second between x 150 and 1600 on one of five rows, stands, cheers, and reacts to taps: a tap
// makes it stand for 2 s, the fourth kills it and a pet of the pool (or the same one when the
// pool is empty) appears in its place. Taps are taken at most once every four seconds of the
// device clock, and never from a pet that is dying. The touch listener comes before the
// screen's widgets and lets every touch through to them.
class HomePetLayer : public engine::Node {
 public:
  static constexpr int kRows[] = {100, 150, 200, 250, 300};
  static constexpr float kFeet = 85;
  static constexpr float kSpeed = 90;
  static constexpr int kMinX = 150;
  static constexpr int kMaxX = 1600;
  static constexpr std::int64_t kClickGuardSeconds = 3;
  static constexpr float kScale = 0.8f;
  static constexpr float kTapStandSeconds = 2;
  static constexpr int kTouchPriority = -1;

  struct Options {
    PetNode::ModelOf modelOf;                  // the model of a pet id
    std::function<std::int64_t()> deviceSeconds;
    std::uint32_t seed = engine::randomSeed();  // the run's presentation sequence: seeded runs match
  };

  HomePetLayer(HomePetCast cast, Options options);

  void onEnter() override;
  void onExit() override;

  const HomePetCast& cast() const { return cast_; }
  // Stage index i (from 1) to its pet; null outside the stage.
  PetNode* pet(std::size_t i) const { return i >= 1 && i <= pets_.size() ? pets_[i - 1].get() : nullptr; }
  std::size_t petCount() const { return pets_.size(); }
  std::size_t handled() const { return armIndex_; }

  // Behaviour of pet i, as the wander loop runs it.
  void PetPlay(std::size_t i);
  void PetMove(std::size_t i);
  void Petstant(std::size_t i, std::optional<float> seconds = std::nullopt);

 private:
  bool touchBegan(engine::Vec2 location);
  void PetClickPlay();
  int randomInt(int low, int high);

  HomePetCast cast_;
  Options options_;
  std::mt19937 random_;
  std::vector<std::shared_ptr<PetNode>> pets_;
  std::size_t armIndex_ = 0;
  std::int64_t clickTime_ = 0;
  engine::ListenerRegistration touch_;
};

}  // namespace app
