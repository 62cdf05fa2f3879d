/*
 * Keeps the set of paths in step with the engine cache: a path is remembered whatever `addFile`
 * answers, and clearing removes each path once.
 */
#include "app/base/ArmatureFiles.h"

#include "engine/anim/AnimationCache.h"

namespace app {

ArmatureFiles& ArmatureFiles::shared() {
  static ArmatureFiles files;
  return files;
}

bool ArmatureFiles::addArmatureFile(const std::string& path) {
  files_.insert(path);
  return engine::AnimationCache::shared().addFile(path);
}

void ArmatureFiles::clearArmatureCache() {
  for (const auto& path : files_) engine::AnimationCache::shared().removeFile(path);
  files_.clear();
}

}  // namespace app
