/*
 * A frame hook polls the running scene and logs its name when it differs from the last one logged.
 */
#include "app/application/Startup/SceneEntryLog.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace app {

SceneEntryLog::SceneEntryLog() {
  hook_ = std::make_unique<engine::ScopedFrameHook>(engine::Director::instance().frameHooks(), [this](float) {
    auto* scene = engine::Director::instance().runningScene();
    // Names are compared, not scene objects, and frames without a running scene leave the last
    // name in place.
    if (scene == nullptr || scene->name() == lastScene_) return;
    lastScene_ = scene->name();
    engine::logInfo(lineFor(lastScene_));
  });
}

SceneEntryLog::~SceneEntryLog() = default;

}  // namespace app
