#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"

namespace engine {

// Shared store of animation descriptions: a file is read once, its armatures are registered by
// name, and every instance built from them shares the data. Missing or bad files are reported
// once each and give stand-ins.
class AnimationCache {
 public:
  static AnimationCache& shared();

  // Reads a description file (through the file search paths) and registers its armatures by
  // name; a name registered before is replaced. False when the file is missing or bad.
  bool addFile(const std::string& path);
  // Forgets a file and the armature names it registered. Instances keep their data.
  void removeFile(const std::string& path);
  void clear();

  // The file's description, read on first use; nullptr when missing or bad.
  std::shared_ptr<const AnimationFile> file(const std::string& path);
  // An armature registered by addFile; nullptr when unknown.
  std::shared_ptr<const ArmatureData> armature(const std::string& name) const;
  std::vector<std::string> armatureNames(const std::string& path) const;

  // The registered armature, or a stand-in (reported once).
  std::shared_ptr<const ArmatureData> armatureOrStandIn(const std::string& name) const;
  // The first armature of a file (a skeleton file describes one), or a stand-in (reported once).
  std::shared_ptr<const ArmatureData> skeletonOrStandIn(const std::string& path);

 private:
  std::map<std::string, std::shared_ptr<const AnimationFile>> files_;
  std::map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
  std::map<std::string, std::vector<std::string>> namesByFile_;
};

}  // namespace engine
