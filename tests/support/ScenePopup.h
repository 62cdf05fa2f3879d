#pragma once

// The popup of a kind that lies on the running scene: popups are added to the scene itself, above
// its layers, so one look over the scene's children finds one.

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace scenepopup {

// The first child of the running scene of that kind, or null (no scene, or none of that kind).
template <class Popup>
Popup* onScene() {
  engine::Scene* scene = engine::Director::instance().runningScene();
  if (scene == nullptr) return nullptr;
  for (const auto& child : scene->children())
    if (auto* found = dynamic_cast<Popup*>(child.get())) return found;
  return nullptr;
}

}  // namespace scenepopup
