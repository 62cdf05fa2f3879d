#pragma once

#include "engine/scene/Scene.h"

namespace demo {

// The scene of res/layouts/demo/EngineDemo.json (coloured panels, Latin and Chinese texts, a
// picture that is missing), brought to life in code: a square moving back and forth, a
// spinning armature, and a blurred copy of the panels made through a render texture. Null
// (with an error line) when the layout cannot be loaded.
engine::ScenePtr makeDemoScene();

}  // namespace demo
