/*
 * Builds the start-up background from its layout and applies the logo rule to the logo inside it.
 */
#include "app/screens/Login/LoginBackground.h"

#include "app/base/QelInit.h"
#include "app/base/SharedTexts.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/director/Director.h"

namespace app {

void placeLogo(engine::Node& logo) {
  // Measured from a centred parent: a width of 1280 gives -640, the left edge.
  logo.setPositionX(-engine::Director::instance().visibleSize().width / 2);
  logo.setVisible(isShowLOGO(global::info().platform));
}

UiMap addLoginBackground(engine::Node& parent, int z) {
  UiMap map = UiBuilder::shared().createSceneNode("LoginUIall/LoginUIView_background");
  if (!map.root()) return map;
  parent.addChild(map.root(), z);
  if (auto* logo = map.find("Image_baseMap_03")) placeLogo(*logo);
  return map;
}

}  // namespace app
