/*
 * Turns the JSON text of an animation description into shared, read-only data, checking it on the
 * way. Reading descends from the document to armatures, then to bones and movements, and each
 * level passes down a `where` text that says in which element an error lies. Any failed check
 * throws, which abandons the whole file; the entry point at the bottom catches it and returns a
 * null pointer with the reason. Bones must be read before movements, because tracks and events are
 * checked against the bone list.
 */
#include "engine/anim/AnimationFileReader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {
namespace {

using nlohmann::json;

// Thrown for well-formed JSON that breaks a rule of the description. It is a type of its own so
// that the entry point can report its message unchanged, apart from errors raised by the JSON
// library.
struct BadDescription : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) { throw BadDescription(where + ": " + what); }

// A missing key gives the fallback, but a key of the wrong type is an error, null included. The
// other field readers follow the same rule.
std::string text(const json& object, const char* key, const std::string& where, const std::string& fallback = {}) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_string()) fail(where, std::string("\"") + key + "\" must be a string");
  return it->get<std::string>();
}

float number(const json& object, const char* key, const std::string& where, float fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number()) fail(where, std::string("\"") + key + "\" must be a number");
  return it->get<float>();
}

// The parser stores 2.0 as a floating-point number, so it is refused here; an integer must be
// written as 2.
int integer(const json& object, const char* key, const std::string& where, int fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number_integer()) fail(where, std::string("\"") + key + "\" must be an integer");
  return it->get<int>();
}

bool flag(const json& object, const char* key, const std::string& where, bool fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_boolean()) fail(where, std::string("\"") + key + "\" must be true or false");
  return it->get<bool>();
}

// Returns a reference into the document, or to one static empty array when the key is missing, so
// callers can loop over the result without a check. The document must outlive the reference.
const json& array(const json& object, const char* key, const std::string& where) {
  static const json empty = json::array();
  auto it = object.find(key);
  if (it == object.end()) return empty;
  if (!it->is_array()) fail(where, std::string("\"") + key + "\" must be an array");
  return *it;
}

// Fields a key leaves out keep the value of the key before it (the setup pose for the first).
BonePose readPose(const json& object, const std::string& where, const BonePose& base) {
  BonePose pose;
  pose.x = number(object, "x", where, base.x);
  pose.y = number(object, "y", where, base.y);
  pose.scaleX = number(object, "scaleX", where, base.scaleX);
  pose.scaleY = number(object, "scaleY", where, base.scaleY);
  pose.rotation = number(object, "rotation", where, base.rotation);
  // An opacity out of range is pulled in rather than refused: 300 is stored as 255.
  pose.opacity = std::clamp(number(object, "opacity", where, base.opacity), 0.0f, 255.0f);
  pose.display = integer(object, "display", where, base.display);
  return pose;
}

// The slash stays on the result so that a name can be appended directly: "anim/hero.json" gives
// "anim/", and a path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

BoneData readBone(const json& object, const ArmatureData& armature, const std::string& folder, const std::string& where) {
  if (!object.is_object()) fail(where, "a bone must be an object");
  BoneData bone;
  bone.name = text(object, "name", where);
  if (bone.name.empty()) fail(where, "a bone needs a \"name\"");
  // `armature` holds just the bones read so far, so this search finds duplicates, and the parent
  // check below makes a parent precede its children. A bone can therefore be neither its own
  // parent nor part of a cycle.
  if (armature.boneIndex(bone.name) >= 0) fail(where, "bone \"" + bone.name + "\" appears twice");
  bone.parent = text(object, "parent", where);
  if (!bone.parent.empty() && armature.boneIndex(bone.parent) < 0)
    fail(where, "parent \"" + bone.parent + "\" must be a bone listed before \"" + bone.name + "\"");
  bone.z = integer(object, "z", where, 0);
  bone.setup = readPose(object, where, BonePose{});
  for (const json& display : array(object, "displays", where)) {
    if (!display.is_string()) fail(where, "\"displays\" must hold image names");
    // Pictures are named from the description's own folder, or with a leading "/" from the
    // resource root, through the search paths like any other file; an empty name leaves the
    // slot empty.
    const std::string name = display.get<std::string>();
    // With the folder "anim/", "arm.png" becomes "anim/arm.png" and "/ui/arm.png" becomes
    // "ui/arm.png". An empty name is still pushed, so that the displays after it keep their index.
    bone.displays.push_back(name.empty() ? name : name.front() == '/' ? name.substr(1) : folder + name);
  }
  return bone;
}

// Keys may be listed in any order. They are sorted by frame before their poses are read, because
// each pose fills its gaps from the key before it in time. With setup x 5, a key at frame 0 giving
// y 2 and one at frame 10 giving x 8, the second pose has x 8 and y 2.
std::vector<BoneKey> readTrack(const json& keys, const BonePose& setup, int frames, const std::string& where) {
  if (!keys.is_array()) fail(where, "a track must be an array of keys");
  std::vector<std::pair<int, const json*>> ordered;
  for (const json& key : keys) {
    if (!key.is_object()) fail(where, "a key must be an object");
    // A key without "frame" gets -1 and so fails the range check below.
    const int frame = integer(key, "frame", where, -1);
    if (frame < 0 || frame >= frames) fail(where, "key frame " + std::to_string(frame) + " is outside the movement");
    ordered.emplace_back(frame, &key);
  }
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<BoneKey> track;
  for (const auto& [frame, key] : ordered) {
    // Equal frames are neighbours after the sort, so comparing with the last key is enough. Frames
    // in a track thus rise strictly, and interpolation between two keys never divides by zero.
    if (!track.empty() && track.back().frame == frame) fail(where, "two keys at frame " + std::to_string(frame));
    track.push_back({frame, readPose(*key, where, track.empty() ? setup : track.back().pose)});
  }
  return track;
}

MovementData readMovement(const json& object, const ArmatureData& armature, const std::string& where) {
  if (!object.is_object()) fail(where, "a movement must be an object");
  MovementData movement;
  movement.name = text(object, "name", where);
  if (movement.name.empty()) fail(where, "a movement needs a \"name\"");
  const std::string here = where + " movement \"" + movement.name + "\"";
  if (armature.movementIndex(movement.name) >= 0) fail(here, "appears twice");
  movement.frames = integer(object, "frames", here, 0);
  if (movement.frames < 1) fail(here, "\"frames\" must be at least 1");
  movement.loop = flag(object, "loop", here, false);
  for (const json& event : array(object, "events", here)) {
    if (!event.is_object()) fail(here, "an event must be an object");
    FrameEvent frameEvent{integer(event, "frame", here, -1), text(event, "name", here), text(event, "bone", here)};
    if (frameEvent.frame < 0 || frameEvent.frame >= movement.frames)
      fail(here, "event frame " + std::to_string(frameEvent.frame) + " is outside the movement");
    if (!frameEvent.bone.empty() && armature.boneIndex(frameEvent.bone) < 0)
      fail(here, "event names unknown bone \"" + frameEvent.bone + "\"");
    movement.events.push_back(std::move(frameEvent));
  }
  // The player fires events in list order, so they are sorted by frame; the stable sort keeps
  // events of one frame in file order.
  std::stable_sort(movement.events.begin(), movement.events.end(),
                   [](const FrameEvent& a, const FrameEvent& b) { return a.frame < b.frame; });
  // One slot per bone, at the same index as the bone. A bone without a track keeps an empty slot,
  // which yields its setup pose.
  movement.tracks.resize(armature.bones.size());
  auto tracks = object.find("tracks");
  if (tracks != object.end()) {
    if (!tracks->is_object()) fail(here, "\"tracks\" must map bone names to keys");
    for (const auto& [boneName, keys] : tracks->items()) {
      const int bone = armature.boneIndex(boneName);
      if (bone < 0) fail(here, "track for unknown bone \"" + boneName + "\"");
      movement.tracks[static_cast<size_t>(bone)] =
          readTrack(keys, armature.bones[static_cast<size_t>(bone)].setup, movement.frames, here + " bone \"" + boneName + "\"");
    }
  }
  return movement;
}

std::shared_ptr<ArmatureData> readArmature(const json& object, float frameRate, const std::string& where) {
  // `where` must be the plain file path here, since the image folder is cut from it; the longer
  // text for messages is built afterwards.
  const std::string folder = folderOf(where);
  if (!object.is_object()) fail(where, "an armature must be an object");
  auto armature = std::make_shared<ArmatureData>();
  armature->name = text(object, "name", where);
  if (armature->name.empty()) fail(where, "an armature needs a \"name\"");
  const std::string here = where + " armature \"" + armature->name + "\"";
  // The armature's own rate wins over the document's, which is 60 when that is left out too.
  armature->frameRate = number(object, "frameRate", here, frameRate);
  if (!(armature->frameRate > 0.0f)) fail(here, "\"frameRate\" must be above 0");
  for (const json& bone : array(object, "bones", here)) armature->bones.push_back(readBone(bone, *armature, folder, here));
  for (const json& movement : array(object, "movements", here))
    armature->movements.push_back(readMovement(movement, *armature, here));
  return armature;
}

}  // namespace

std::shared_ptr<const AnimationFile> readAnimationFile(const std::string& content, const std::string& path,
                                                       std::string& error) {
  try {
    const json document = json::parse(content);
    if (!document.is_object()) fail(path, "the description must be a JSON object");
    const float frameRate = number(document, "frameRate", path, 60.0f);
    auto file = std::make_shared<AnimationFile>();
    file->path = path;
    const json& armatures = array(document, "armatures", path);
    if (armatures.empty()) fail(path, "no armature described");
    for (const json& armature : armatures) {
      auto data = readArmature(armature, frameRate, path);
      for (const auto& known : file->armatures)
        if (known->name == data->name) fail(path, "armature \"" + data->name + "\" appears twice");
      file->armatures.push_back(std::move(data));
    }
    return file;
  } catch (const json::exception& e) {
    error = path + ": not valid JSON (" + e.what() + ")";
  } catch (const BadDescription& e) {
    error = e.what();
  }
  return nullptr;
}

}  // namespace engine
