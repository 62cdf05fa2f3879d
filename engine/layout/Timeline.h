#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace engine {

// What a timeline track animates on its node.
enum class TimelineProperty {
  Position, X, Y, Scale, ScaleX, ScaleY, Rotation, Opacity, Color, Visible, Anchor, Image
};

// A key value: numbers in `v` (position/scale/anchor use two, colour three), `flag` for
// visibility, `text` for an image name.
struct TimelineValue {
  std::array<float, 3> v{};
  bool flag = true;
  std::string text;
};

struct TimelineKey {
  int frame = 0;
  TimelineValue value;
  bool hold = false;  // keeps this value until the next key instead of blending towards it
};

struct TimelineTrack {
  std::string node;  // node name in the layout; empty for the root
  TimelineProperty property = TimelineProperty::Position;
  std::vector<TimelineKey> keys;  // sorted by frame, frames unique

  // Value at a frame: the first key's before it, the last key's after it, blended between.
  TimelineValue valueAt(int frame) const;
};

struct TimelineEvent {
  int frame = 0;
  std::string name;
  std::string node;
};

struct TimelineAnimation {
  std::string name;
  int start = 0;
  int end = 0;
};

// The animation data of one layout file, shared by every tree built from it.
struct TimelineData {
  float fps = 60.0f;
  int duration = 0;  // last frame
  std::vector<TimelineTrack> tracks;
  std::vector<TimelineEvent> events;  // sorted by frame, file order within a frame
  std::map<std::string, TimelineAnimation, std::less<>> animations;
};

bool isDiscreteProperty(TimelineProperty property);

}  // namespace engine
