#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/TouchLock.h"
#include "app/screens/kit/UiMap.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/platform/Random.h"
#include "pro_tower.pb.h"

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace app {

class PublicTopNode;

// One run through a tower chapter: walk to the current floor, show its target, then play it
// (the boss popup and a stored battle, a chest with its hidden chests, or a buff choice) and
// walk on. The run ends on the reply that carries its end (`result` and `tower`), never on a
// guess from the floor; the touch lock of a walk is released on every reply.
class TowerChallengeScene : public SceneView {
 public:
  static constexpr float kWalkSeconds = 0.6f;
  static constexpr float kBossDelay = 1.2f;
  static constexpr float kChestSeconds = 0.5f;

  TowerChallengeScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  // The movement the next walk plays ("Direction_06" towards the chapter's last floor).
  const std::string& nextMovement() const { return movement_; }
  UiMap& uimap() { return uimap_; }
  void updateMain();

 private:
  void walk();
  void arrive();
  void appearTarget();
  void onExecute(const pro_tower::SExcuteTower* msg);
  void onFinish(const pro_tower::SFinishTower* msg);
  void nextFloor();
  void releaseWalkLock();
  void showMonster();

  UiMap uimap_;
  std::shared_ptr<PublicTopNode> top_;
  std::string movement_;
  // The climb under Node_ground and the effect before a monster appears; null without their files.
  std::shared_ptr<engine::ArmatureNode> walk_, appear_;
  // The walk and the fight's background, from the run's presentation sequence (seeded runs match).
  std::mt19937 random_{engine::randomSeed()};
  std::shared_ptr<TouchLock::Guard> walkLock_;
  std::vector<std::function<void()>> stop_;
};

}  // namespace app
