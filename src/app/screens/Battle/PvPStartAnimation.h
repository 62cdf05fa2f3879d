#pragma once

#include "app/screens/kit/UILayer.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class ArmatureNode;
}

namespace app {

class CFightData;

// The versus layer before a player battle: both players' names, powers and figures (the girl
// figure for gender 0, the boy for 1), and the clip announcing who moves first: "vs_2" for the
// attacker, "vs" for the defender. When the clip ends, or ends a loop, `enterBattle` runs once.
// It is dimmed, takes every touch and has no button: it lasts exactly as long as its clip.
class PvPStartAnimation : public UILayer {
 public:
  static constexpr const char* kArmature = "VS";
  static constexpr const char* kArmatureFile = "JJC/VS/VS.ExportJson";
  static constexpr const char* kAttackerFirst = "vs_2";
  static constexpr const char* kDefenderFirst = "vs";
  // Longer than either clip: past it the battle starts even if the clip never ended.
  static constexpr float kLongestClip = 8;

  PvPStartAnimation(const CFightData& fight, std::function<void()> enterBattle);

  // Over the running scene, entering the battle scene when the clip ends; null without a scene.
  static std::shared_ptr<PvPStartAnimation> show(const CFightData& fight, std::function<void()> enterBattle);

  // The attacker moves first when its power is at least the defender's, unless `force_first`
  // says 1 (the attacker) or 2 (the defender).
  static bool attackerMovesFirst(const CFightData& fight);
  // The figure picture of a gender: 0 the girl, anything else the boy.
  static std::string figureFor(int gender);
  // The versus layout: "JJC/PK", or "JJCEX/PK" on iOS builds.
  static std::string layoutFor(bool ios);

  const std::string& clip() const { return clip_; }
  int defaultZOrder() const override { return 1000; }

 private:
  struct Side {
    std::string suffix;  // "me" (the attacker) or "rival"
    std::string bone;    // "Layer3" or "Layer2"
    std::string name, power;
    int gender = 0;
    float x = 0;
  };
  void addSide(const Side& side);
  void start();

  std::shared_ptr<engine::ArmatureNode> vs_;
  std::string clip_;
  std::function<void()> enterBattle_;
};

}  // namespace app
