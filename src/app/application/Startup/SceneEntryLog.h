#pragma once

#include "engine/director/FrameHooks.h"

#include <memory>
#include <string>

namespace app {

// Writes "scene entered: NAME" to the log, on a line of its own, whenever the running scene
// changes, whoever plays the client: a person at the window, the unattended player or a test.
// Whatever watches the run from outside (the run script's scene list, the window play-through)
// follows the client by these lines.
class SceneEntryLog {
 public:
  SceneEntryLog();
  ~SceneEntryLog();
  SceneEntryLog(const SceneEntryLog&) = delete;
  SceneEntryLog& operator=(const SceneEntryLog&) = delete;

  static std::string lineFor(const std::string& scene) { return "scene entered: " + scene; }

 private:
  std::unique_ptr<engine::ScopedFrameHook> hook_;
  std::string lastScene_;
};

}  // namespace app
