/*
 * Turns a layout's timeline object into TimelineData, checking values on the way and naming the
 * place in the file when one is wrong. Tracks, events and animations are read in turn, and the
 * highest frame met in them becomes the duration unless the file gives one. Keys and events leave
 * here sorted by frame, which the binary searches in TimelineTrack::valueAt() and TimelinePlayer
 * rely on.
 */
#include "engine/layout/TimelineReader.h"

#include <algorithm>

#include "engine/layout/JsonFields.h"

namespace engine {
namespace {

// Built once, on first use. Returning a reference matters: readTrack() compares an iterator from
// one call with end() from another, which is valid only within the same map.
const std::map<std::string, TimelineProperty, std::less<>>& propertyNames() {
  static const std::map<std::string, TimelineProperty, std::less<>> names{
      {"position", TimelineProperty::Position}, {"x", TimelineProperty::X},
      {"y", TimelineProperty::Y},               {"scale", TimelineProperty::Scale},
      {"scaleX", TimelineProperty::ScaleX},     {"scaleY", TimelineProperty::ScaleY},
      {"rotation", TimelineProperty::Rotation}, {"opacity", TimelineProperty::Opacity},
      {"color", TimelineProperty::Color},       {"visible", TimelineProperty::Visible},
      {"anchor", TimelineProperty::Anchor},     {"image", TimelineProperty::Image}};
  return names;
}

// The property decides which part of the value is filled; the rest keeps its defaults. The
// optionals are read right after their checks, so this relies on fail() not returning.
TimelineValue readValue(const JsonFields& key, TimelineProperty property) {
  TimelineValue value;
  switch (property) {
    case TimelineProperty::Position:
    case TimelineProperty::Anchor:
    case TimelineProperty::Scale: {
      const auto p = key.pair("value", property == TimelineProperty::Scale);
      if (!p) key.fail("value", "[x, y]");
      value.v = {p->first, p->second, 0};
      break;
    }
    case TimelineProperty::Color: {
      const auto c = key.colour("value");
      if (!c) key.fail("value", "a colour");
      value.v = {float((*c)[0]), float((*c)[1]), float((*c)[2])};
      break;
    }
    case TimelineProperty::Visible: {
      const auto b = key.boolean("value");
      if (!b) key.fail("value", "true or false");
      value.flag = *b;
      break;
    }
    case TimelineProperty::Image: {
      const auto s = key.text("value");
      if (!s) key.fail("value", "an image name");
      value.text = *s;
      break;
    }
    case TimelineProperty::Opacity: {
      const auto n = key.number("value");
      if (!n || *n < 0 || *n > 255) key.fail("value", "an opacity in 0..255");
      value.v[0] = *n;
      break;
    }
    // X, Y, ScaleX, ScaleY and Rotation land here; their number goes to v[0], where
    // applyTimelineValue() looks for it.
    default: {
      const auto n = key.number("value");
      if (!n) key.fail("value", "a number");
      value.v[0] = *n;
    }
  }
  return value;
}

int readFrame(const JsonFields& fields) {
  const auto frame = fields.integer("frame");
  if (!frame || *frame < 0) fields.fail("frame", "a frame number >= 0");
  return *frame;
}

TimelineTrack readTrack(JsonValue json, const std::string& where) {
  const JsonFields fields(json, where);
  TimelineTrack track;
  track.node = fields.text("node").value_or("");
  const auto propertyName = fields.text("property");
  // A missing property ends up at end() like an unknown one, so one check covers both.
  const auto it = propertyName ? propertyNames().find(*propertyName) : propertyNames().end();
  if (it == propertyNames().end()) fields.fail("property", "a known property name");
  track.property = it->second;
  const auto frames = fields.array("frames");
  // At least one key is required, as readTimeline() takes the last key's frame without a check.
  if (!frames || frames->size() == 0) fields.fail("frames", "a non-empty array of keys");
  std::size_t i = 0;
  for (JsonValue frame : *frames) {
    const JsonFields key(frame, where + ".frames[" + std::to_string(i++) + "]");
    TimelineKey k;
    k.frame = readFrame(key);
    k.value = readValue(key, track.property);
    const auto ease = key.text("ease").value_or("linear");
    if (ease != "linear" && ease != "constant") key.fail("ease", "\"linear\" or \"constant\"");
    k.hold = ease == "constant";
    track.keys.push_back(std::move(k));
  }
  // The file may list keys in any order. Once sorted, keys at the same frame are neighbours, so
  // comparing each key with the one before it finds duplicates: 20, 0, 20 becomes 0, 20, 20 and is
  // refused.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const TimelineKey& a, const TimelineKey& b) { return a.frame < b.frame; });
  for (i = 1; i < track.keys.size(); ++i) {
    if (track.keys[i].frame == track.keys[i - 1].frame) {
      throw LayoutError(where + ".frames: two keys at frame " + std::to_string(track.keys[i].frame));
    }
  }
  return track;
}

}  // namespace

TimelineData readTimeline(JsonValue json, const std::string& where) {
  const JsonFields fields(json, where);
  TimelineData data;
  data.fps = fields.number("fps").value_or(60.0f);
  // The negated form rejects NaN as well as zero and below; the player divides by this rate.
  if (!(data.fps > 0.0f)) fields.fail("fps", "a positive number");
  int lastFrame = 0;
  if (const auto tracks = fields.array("tracks")) {
    std::size_t i = 0;
    for (JsonValue track : *tracks) {
      data.tracks.push_back(readTrack(track, where + ".tracks[" + std::to_string(i++) + "]"));
      // The track is already sorted, so its last key has its highest frame.
      lastFrame = std::max(lastFrame, data.tracks.back().keys.back().frame);
    }
  }
  if (const auto events = fields.array("events")) {
    std::size_t i = 0;
    for (JsonValue item : *events) {
      const JsonFields e(item, where + ".events[" + std::to_string(i++) + "]");
      TimelineEvent event;
      event.frame = readFrame(e);
      const auto name = e.text("name");
      if (!name) e.fail("name", "an event name");
      event.name = *name;
      event.node = e.text("node").value_or("");
      lastFrame = std::max(lastFrame, event.frame);
      data.events.push_back(std::move(event));
    }
    std::stable_sort(data.events.begin(), data.events.end(),
                     [](const TimelineEvent& a, const TimelineEvent& b) { return a.frame < b.frame; });
  }
  if (const auto animations = fields.array("animations")) {
    std::size_t i = 0;
    for (JsonValue item : *animations) {
      const JsonFields a(item, where + ".animations[" + std::to_string(i++) + "]");
      TimelineAnimation animation;
      const auto name = a.text("name");
      if (!name) a.fail("name", "an animation name");
      animation.name = *name;
      // Both default to 0, so an animation with only a name is the single frame 0.
      animation.start = a.integer("start").value_or(0);
      animation.end = a.integer("end").value_or(0);
      if (animation.start < 0 || animation.end < animation.start) a.fail("end", "0 <= start <= end");
      lastFrame = std::max(lastFrame, animation.end);
      // The first animation of a name stays; emplace() ignores later ones.
      data.animations.emplace(animation.name, animation);
    }
  }
  // Keys up to 40, an event at 55 and an animation ending at 50 give 55. A duration in the file
  // wins even when smaller: with 30, the player cuts an animation from 20 to 50 down to 20 to 30.
  data.duration = fields.integer("duration").value_or(lastFrame);
  if (data.duration < 0) fields.fail("duration", "a frame number >= 0");
  return data;
}

}  // namespace engine
