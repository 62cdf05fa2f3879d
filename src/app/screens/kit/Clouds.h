#pragma once

#include "app/screens/kit/ModelLoader.h"

#include "engine/scene/Node.h"

namespace app {

// The clouds that part over a screen: the campaign's title intro, and the home screen on the
// way back from the campaign. Played once inside `holder` (shown), the effect made there on first
// use; without its file the holder shows nothing.
inline void playClouds(engine::Node& holder) {
  holder.setVisible(true);
  if (engine::ArmatureNode* clouds = ModelLoader::effectInside(holder, "TX_yun", "TX/TX_yun/TX_yun.ExportJson"))
    clouds->animation().play("yun", 0);
}

}  // namespace app
