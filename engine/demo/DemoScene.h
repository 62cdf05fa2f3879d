#pragma once

#include "engine/scene/Scene.h"

namespace demo {

// Coloured panels with captions (Latin and Chinese), a sprite whose picture is missing, a
// square moving back and forth, and a blurred copy of the panels made through a render texture.
engine::ScenePtr makeDemoScene();

}  // namespace demo
