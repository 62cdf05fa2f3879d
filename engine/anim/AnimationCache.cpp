/*
 * Keeps parsed animation descriptions by path and their armatures by name, so repeated requests
 * share one parsed copy. Loading by path fills only the path store; registering goes through that
 * store, then publishes the armatures by name and remembers which names came from which path, so
 * that they can be withdrawn later. Lookups by name do not read files, so a path must be
 * registered before its armatures can be found.
 */
#include "engine/anim/AnimationCache.h"

#include "engine/anim/AnimationFileReader.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

AnimationCache& AnimationCache::shared() {
  static AnimationCache cache;
  return cache;
}

// A failed read or parse stores nothing, so the next call tries the path again, while the message
// keyed by the path is logged once.
std::shared_ptr<const AnimationFile> AnimationCache::file(const std::string& path) {
  if (auto it = files_.find(path); it != files_.end()) return it->second;
  const auto content = FileUtils::shared().readFile(path);
  if (!content) {
    logOnce(LogLevel::Warning, "anim-file:" + path, "animation description \"" + path + "\" not found; a stand-in plays");
    return nullptr;
  }
  std::string error;
  auto parsed = readAnimationFile(*content, path, error);
  if (!parsed) {
    logOnce(LogLevel::Error, "anim-file:" + path, "bad animation description " + error + "; a stand-in plays");
    return nullptr;
  }
  files_[path] = parsed;
  return parsed;
}

bool AnimationCache::addFile(const std::string& path) {
  auto described = file(path);
  if (!described) return false;
  std::vector<std::string>& names = namesByFile_[path];
  // Adding a path again rebuilds its list, so names do not pile up in it.
  names.clear();
  for (const auto& armature : described->armatures) {
    armatures_[armature->name] = armature;
    names.push_back(armature->name);
  }
  return true;
}

void AnimationCache::removeFile(const std::string& path) {
  if (auto it = namesByFile_.find(path); it != namesByFile_.end()) {
    for (const std::string& name : it->second) {
      // Only drop the name if this file still owns it (a later file may have replaced it).
      auto armature = armatures_.find(name);
      // Ownership is decided by comparing armature pointers with those held by the file entry,
      // which is why files_ is erased last.
      auto described = files_.find(path);
      if (armature != armatures_.end() && described != files_.end())
        for (const auto& own : described->second->armatures)
          if (own == armature->second) {
            armatures_.erase(armature);
            break;
          }
    }
    namesByFile_.erase(it);
  }
  files_.erase(path);
}

void AnimationCache::clear() {
  files_.clear();
  armatures_.clear();
  namesByFile_.clear();
}

std::shared_ptr<const ArmatureData> AnimationCache::armature(const std::string& name) const {
  auto it = armatures_.find(name);
  return it == armatures_.end() ? nullptr : it->second;
}

std::vector<std::string> AnimationCache::armatureNames(const std::string& path) const {
  auto it = namesByFile_.find(path);
  return it == namesByFile_.end() ? std::vector<std::string>{} : it->second;
}

std::shared_ptr<const ArmatureData> AnimationCache::armatureOrStandIn(const std::string& name) const {
  if (auto data = armature(name)) return data;
  logOnce(LogLevel::Warning, "armature:" + name, "armature \"" + name + "\" has no description; a stand-in plays");
  return makeStandInArmature(name);
}

// front() needs a non-empty list; the reader ensures it by refusing a file without armatures.
// Nothing is registered by name here.
std::shared_ptr<const ArmatureData> AnimationCache::skeletonOrStandIn(const std::string& path) {
  // file() has reported the missing or bad description already.
  if (auto described = file(path)) return described->armatures.front();
  return makeStandInArmature(path);
}

}  // namespace engine
