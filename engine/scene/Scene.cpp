/*
 * A default size set later reaches only scenes made afterwards; until one is set, it is 1024 by
 * 640.
 */
#include "engine/scene/Scene.h"

namespace engine {
namespace {

Size& sceneSize() {
  static Size size{1024, 640};
  return size;
}

}  // namespace

Scene::Scene() { setContentSize(sceneSize()); }

void Scene::setDefaultSize(Size size) { sceneSize() = size; }
Size Scene::defaultSize() { return sceneSize(); }

}  // namespace engine
