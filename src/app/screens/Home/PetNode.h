#pragma once

#include "engine/anim/SkeletonNode.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>

namespace app {

// One pet walking on the home screen: its model, the taps it took, and the death that replaces
// it. The tap area is 100 x 160 from the pet's feet up, centred on it.
//
// From the fourth tap the pet may die: the "dead" animation plays once, the model fades out in
// 0.5 s and the appear effect plays; 0.2 s after the effect started a new model (of the id
// `replacement()` answers) stands in its place with its tap count at 0, and `resumed()` runs.
class PetNode : public engine::Node {
 public:
  static constexpr int kDeadClick = 3;
  static constexpr float kTapWidth = 100;
  static constexpr float kTapHeight = 160;
  static constexpr float kFadeSeconds = 0.5f;

  using ModelOf = std::function<std::shared_ptr<engine::SkeletonNode>(int petId)>;

  PetNode(int petId, ModelOf modelOf, std::function<void()> resumed, std::function<int()> replacement);

  void PlayStand() { play("stand", true); }
  void PlayWalk() { play("walk", true); }
  void PlayWin() { play("win", true); }
  void PlayDead();
  void OnClick() { ++nClick_; }
  bool isCanPlayDead() const { return nClick_ > kDeadClick; }
  bool isDying() const { return dying_; }
  int clicks() const { return nClick_; }
  int petId() const { return petId_; }
  engine::SkeletonNode* model() const { return model_.get(); }
  // True when the point (world space) lies in the tap area.
  bool hits(engine::Vec2 world) const;

  void reCreate();

 private:
  void play(const std::string& animation, bool loop);
  void buildModel();
  void onDeadEnded();

  int petId_;
  ModelOf modelOf_;
  std::function<void()> resumed_;
  std::function<int()> replacement_;
  std::shared_ptr<engine::SkeletonNode> model_;
  int nClick_ = 0;
  bool dying_ = false;
};

}  // namespace app
