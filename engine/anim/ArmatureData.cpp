/*
 * Answers what pose a bone has at a given frame, finds movements and bones by name, and builds the
 * empty armature used when a description is unavailable. Name searches are linear and return the
 * first match, or -1 when there is none.
 */
#include "engine/anim/ArmatureData.h"

#include <algorithm>

namespace engine {
namespace {

float mix(float a, float b, float t) { return a + (b - a) * t; }

// The display is an index and cannot be mixed, so the earlier key's picture holds until the next
// key. Rotation is mixed as a plain number: from 350 to 10 it turns back through 180.
BonePose blend(const BonePose& a, const BonePose& b, float t) {
  return {mix(a.x, b.x, t),         mix(a.y, b.y, t),          mix(a.scaleX, b.scaleX, t),
          mix(a.scaleY, b.scaleY, t), mix(a.rotation, b.rotation, t), mix(a.opacity, b.opacity, t),
          a.display};
}

}  // namespace

BonePose MovementData::pose(size_t bone, float frame, const BonePose& setup) const {
  if (bone >= tracks.size() || tracks[bone].empty()) return setup;
  const std::vector<BoneKey>& keys = tracks[bone];
  if (frame <= static_cast<float>(keys.front().frame)) return keys.front().pose;
  if (frame >= static_cast<float>(keys.back().frame)) return keys.back().pose;
  // Finds the first key after `frame`; the checks above ensure that it and a key before it exist.
  // With keys at 10 and 20, frame 15 mixes them at 0.5.
  const auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                     [](float f, const BoneKey& key) { return f < static_cast<float>(key.frame); });
  const BoneKey& before = *(next - 1);
  const float span = static_cast<float>(next->frame - before.frame);
  return blend(before.pose, next->pose, (frame - static_cast<float>(before.frame)) / span);
}

const MovementData* ArmatureData::movement(const std::string& movementName) const {
  const int index = movementIndex(movementName);
  return index < 0 ? nullptr : &movements[static_cast<size_t>(index)];
}

int ArmatureData::movementIndex(const std::string& movementName) const {
  for (size_t i = 0; i < movements.size(); ++i)
    if (movements[i].name == movementName) return static_cast<int>(i);
  return -1;
}

int ArmatureData::boneIndex(const std::string& boneName) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return static_cast<int>(i);
  return -1;
}

// It has neither bones nor movements; the standIn flag is what lets a player accept any movement
// name on it.
std::shared_ptr<const ArmatureData> makeStandInArmature(const std::string& name) {
  auto data = std::make_shared<ArmatureData>();
  data->name = name;
  data->frameRate = kStandInFrameRate;
  data->standIn = true;
  return data;
}

}  // namespace engine
