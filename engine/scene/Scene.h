#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows. It covers the visible screen: its content size is the
// size the director last announced, taken when the scene is made.
class Scene : public Node {
 public:
  Scene();
  static std::shared_ptr<Scene> create() { return makePooled<Scene>(); }

  // Set by the director whenever the screen size changes.
  static void setDefaultSize(Size size);
  static Size defaultSize();
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace engine
