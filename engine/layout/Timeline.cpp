/*
 * Works out a track's value at a frame by finding the two keys around it and blending their
 * numbers, unless the value is held or cannot be blended.
 */
#include "engine/layout/Timeline.h"

#include <algorithm>

namespace engine {

bool isDiscreteProperty(TimelineProperty property) {
  return property == TimelineProperty::Visible || property == TimelineProperty::Image;
}

TimelineValue TimelineTrack::valueAt(int frame) const {
  if (keys.empty()) return {};
  if (frame <= keys.front().frame) return keys.front().value;
  if (frame >= keys.back().frame) return keys.back().value;
  // The frame now lies strictly between the first and last keys, so next is neither the first key
  // nor past the end.
  const auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                     [](int f, const TimelineKey& k) { return f < k.frame; });
  const auto& to = *next;
  const auto& from = *(next - 1);
  if (from.hold || isDiscreteProperty(property) || frame == from.frame) return from.value;
  // Keys at 10 and 20 give t = 0.5 at frame 15, so 0 and 100 blend to 50.
  const float t = static_cast<float>(frame - from.frame) / static_cast<float>(to.frame - from.frame);
  TimelineValue out = from.value;
  for (std::size_t i = 0; i < out.v.size(); ++i) out.v[i] = from.value.v[i] + (to.value.v[i] - from.value.v[i]) * t;
  return out;
}

}  // namespace engine
