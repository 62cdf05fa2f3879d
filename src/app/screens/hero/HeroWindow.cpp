/*
 * Places a popup and plays its pop effects on nodes found through the layer's own map.
 */
#include "app/screens/hero/HeroWindow.h"

#include "app/screens/kit/WindowEffects.h"

namespace app::HeroWindow {

void place(UILayer& layer) {
  if (layer.uimap().root()) layer.uimap().root()->setPosition({0, 0});
}

void popIn(UILayer& layer) {
  if (engine::Node* center = layer.uimap().find("Node_center")) windowShowEff(*center);
}

void popOut(UILayer& layer) {
  // Without a Node_center nothing can shrink, so the layer closes at once instead.
  if (engine::Node* center = layer.uimap().find("Node_center")) windowEffCloseToRemove(*center, layer.shared_from_this());
  else layer.close();
}

}  // namespace app::HeroWindow
