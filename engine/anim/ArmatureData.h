#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The local state of one bone: position relative to its parent bone, scale, clockwise rotation
// in degrees, opacity 0..255 and the index of the shown display (-1 = none).
struct BonePose {
  float x = 0.0f;
  float y = 0.0f;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  float rotation = 0.0f;
  float opacity = 255.0f;
  int display = 0;
};

struct BoneData {
  std::string name;
  std::string parent;  // empty: a root bone
  int z = 0;           // draw order among the armature's bones
  BonePose setup;
  std::vector<std::string> displays;  // image names, by display index
};

// A bone's pose at one frame; the frames between two keys blend linearly (the display switches
// at the key).
struct BoneKey {
  int frame = 0;
  BonePose pose;
};

struct FrameEvent {
  int frame = 0;
  std::string name;
  std::string bone;
};

struct MovementData {
  std::string name;
  int frames = 1;
  bool loop = false;
  std::vector<FrameEvent> events;           // sorted by frame
  std::vector<std::vector<BoneKey>> tracks;  // by bone index; empty track = setup pose

  BonePose pose(size_t bone, float frame, const BonePose& setup) const;
};

struct ArmatureData {
  std::string name;
  float frameRate = 60.0f;
  std::vector<BoneData> bones;  // parents before their children
  std::vector<MovementData> movements;
  bool standIn = false;  // made up for a missing description

  const MovementData* movement(const std::string& movementName) const;
  int movementIndex(const std::string& movementName) const;  // -1 when absent
  int boneIndex(const std::string& boneName) const;          // -1 when absent
};

// The armatures described by one file.
struct AnimationFile {
  std::string path;
  std::vector<std::shared_ptr<const ArmatureData>> armatures;
};

// How long the stand-in for a missing description plays a movement before it completes.
constexpr int kStandInFrames = 60;
constexpr float kStandInFrameRate = 60.0f;

std::shared_ptr<const ArmatureData> makeStandInArmature(const std::string& name);

}  // namespace engine
