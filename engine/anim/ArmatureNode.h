#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ArmatureData.h"
#include "engine/anim/Bone.h"
#include "engine/scene/Node.h"

namespace engine {

// A frame-animated figure: its bones are child nodes (drawn in the bones' z order) posed every
// frame by an AnimationPlayer. The armature's origin is the origin of the description's space.
//
// Time: the player advances from a scaled per-frame timer bound to this node, so it follows the
// scheduler's time scale, stops while the node (or an ancestor) is paused or off-stage, and its
// listeners run with the node kept alive (a listener may remove the armature).
//
// Bones compose position, rotation and scale along their parent chain; a skew that a
// non-uniformly scaled parent would give a rotated child is left out.
class ArmatureNode : public Node {
 public:
  // `scale` multiplies the whole description (skeletons are built at a scale).
  explicit ArmatureNode(std::shared_ptr<const ArmatureData> data, float scale = 1.0f);

  // The armature registered under `name` in the shared animation cache, or a stand-in.
  static std::shared_ptr<ArmatureNode> create(const std::string& name);

  AnimationPlayer& animation() { return player_; }
  const AnimationPlayer& animation() const { return player_; }
  const std::string& armatureName() const { return data_->name; }
  bool isStandIn() const { return data_->standIn; }

  Bone* bone(const std::string& boneName) const;
  // Origin of a bone in the armature's own space, and in the world; nothing for an unknown bone.
  std::optional<Vec2> bonePosition(const std::string& boneName) const;
  std::optional<Vec2> boneWorldPosition(const std::string& boneName) const;

  // Keeps the current frame for good (an after-image).
  void freeze() { player_.freeze(); }
  // A new frozen instance (of the same class) showing this one's current frame, placed,
  // coloured and displayed as this one; it has no parent and no listeners.
  std::shared_ptr<ArmatureNode> frozenCopy() const;
  // Turns this instance into such a copy of `other` (an after-image reused for a later frame).
  // False, and nothing changes, when `other` is not built over the same description and scale.
  bool showFrozenFrameOf(const ArmatureNode& other);

  void onEnter() override;

  // Poses the bones from the player (done every frame; also right after play or goto).
  void applyPose();

 protected:
  // A fresh instance of this class over the same description.
  virtual std::shared_ptr<ArmatureNode> makeSibling() const;
  float descriptionScale() const { return scale_; }
  const std::shared_ptr<const ArmatureData>& data() const { return data_; }

 private:
  void step(float dt);

  std::shared_ptr<const ArmatureData> data_;
  float scale_;
  AnimationPlayer player_;
  std::vector<std::shared_ptr<Bone>> bones_;  // by bone index
  std::vector<AffineTransform> boneSpace_;    // bone -> armature space, last pose
  TimerHandle timer_;
};

}  // namespace engine
