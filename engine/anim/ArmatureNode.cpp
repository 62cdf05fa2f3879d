/*
 * Turns the player's per-bone local poses into placed child nodes. A step advances the player,
 * then applyPose walks the bones in index order, composes each local transform with its parent's
 * and writes the result into the matching Bone as position, rotation and scale. The composed
 * transforms stay in boneSpace_, which the position queries read, so their answers date from the
 * last applyPose. data_->bones, bones_ and boneSpace_ share one index.
 */
#include "engine/anim/ArmatureNode.h"

#include <cmath>
#include <numbers>

#include "engine/anim/AnimationCache.h"

namespace engine {
namespace {

AffineTransform localTransform(const BonePose& pose) {
  return AffineTransform::translation(pose.x, pose.y) * AffineTransform::rotationClockwise(pose.rotation) *
         AffineTransform::scaling(pose.scaleX, pose.scaleY);
}

// Position, clockwise rotation and scale of an affine map without skew.
void placeFrom(Node& node, const AffineTransform& t) {
  const float scaleX = std::hypot(t.a, t.b);
  // Dividing the determinant by scaleX keeps a mirror image as a negative scaleY: a = -1, b = c =
  // 0, d = 1 gives scaleX 1, scaleY -1 and half a turn, which is the same map. With scaleX 0 there
  // is no x axis to measure against, so the y axis length is used and the rotation is 0.
  const float scaleY = scaleX > 0 ? (t.a * t.d - t.b * t.c) / scaleX : std::hypot(t.c, t.d);
  node.setPosition(t.tx, t.ty);
  node.setRotation(scaleX > 0 ? static_cast<float>(-std::atan2(t.b, t.a) * 180.0 / std::numbers::pi) : 0.0f);
  node.setScale(scaleX, scaleY);
}

}  // namespace

ArmatureNode::ArmatureNode(std::shared_ptr<const ArmatureData> data, float scale)
    : data_(std::move(data)), scale_(scale), player_(data_) {
  setName(data_->name);
  setCascadeColorEnabled(true);
  for (const BoneData& described : data_->bones) {
    auto bone = std::make_shared<Bone>(described.name, described.displays);
    bones_.push_back(bone);
    addChild(bone, described.z);
  }
  boneSpace_.resize(bones_.size());
  applyPose();
}

std::shared_ptr<ArmatureNode> ArmatureNode::create(const std::string& name) {
  return std::make_shared<ArmatureNode>(AnimationCache::shared().armatureOrStandIn(name));
}

void ArmatureNode::onEnter() {
  Node::onEnter();
  // Entering again with a live timer must not add a second one, or the player would advance twice
  // per frame.
  if (!scheduler().isScheduled(timer_)) timer_ = scheduleUpdate([this](float dt) { step(dt); });
}

void ArmatureNode::step(float dt) {
  player_.update(dt);
  applyPose();
}

void ArmatureNode::applyPose() {
  const AffineTransform root = AffineTransform::scaling(scale_, scale_);
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& described = data_->bones[i];
    const BonePose pose = player_.pose(i);
    const int parent = described.parent.empty() ? -1 : data_->boneIndex(described.parent);
    // Parents precede their children, so the parent's entry already holds this pose. The root
    // scale enters at parentless bones and reaches the others through them; a bone whose parent
    // name is not found is placed like a root.
    boneSpace_[i] = (parent < 0 ? root : boneSpace_[static_cast<size_t>(parent)]) * localTransform(pose);
    placeFrom(*bones_[i], boneSpace_[i]);
    bones_[i]->showAnimated(pose.display, pose.opacity);
  }
}

Bone* ArmatureNode::bone(const std::string& boneName) const {
  const int index = data_->boneIndex(boneName);
  return index < 0 ? nullptr : bones_[static_cast<size_t>(index)].get();
}

std::optional<Vec2> ArmatureNode::bonePosition(const std::string& boneName) const {
  const int index = data_->boneIndex(boneName);
  if (index < 0) return std::nullopt;
  const AffineTransform& t = boneSpace_[static_cast<size_t>(index)];
  return Vec2{t.tx, t.ty};
}

std::optional<Vec2> ArmatureNode::boneWorldPosition(const std::string& boneName) const {
  auto local = bonePosition(boneName);
  if (!local) return std::nullopt;
  return convertToWorldSpace(*local);
}

std::shared_ptr<ArmatureNode> ArmatureNode::makeSibling() const { return std::make_shared<ArmatureNode>(data_, scale_); }

std::shared_ptr<ArmatureNode> ArmatureNode::frozenCopy() const {
  auto copy = makeSibling();
  copy->showFrozenFrameOf(*this);
  return copy;
}

bool ArmatureNode::showFrozenFrameOf(const ArmatureNode& other) {
  if (other.data_ != data_ || other.scale_ != scale_) return false;
  player_ = other.player_;
  player_.setMovementListener(nullptr);
  player_.setFrameListener(nullptr);
  player_.freeze();
  setPosition(other.position());
  setAnchorPoint(other.anchorPoint());
  setScale(other.scaleX(), other.scaleY());
  setRotation(other.rotation());
  setColor(other.color());
  setOpacity(other.opacity());
  setVisible(other.isVisible());
  applyPose();
  // Must follow applyPose: it rebuilds the displays and then shows the other bone's picture,
  // including one picked by changeDisplay that the movement does not key.
  for (size_t i = 0; i < bones_.size(); ++i) bones_[i]->copyLookFrom(*other.bones_[i]);
  return true;
}

}  // namespace engine
