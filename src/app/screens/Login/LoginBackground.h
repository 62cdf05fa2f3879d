#pragma once

#include "app/base/SharedTexts.h"  // isShowLOGO: the channels whose builds show the logo
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

namespace app {

// The start-up background, centred on `parent` at z; its logo keeps its own size, stands at the
// left edge of the screen and shows only where the channel wants it.
UiMap addLoginBackground(engine::Node& parent, int z = 0);
// The logo rule for a logo found in another layout.
void placeLogo(engine::Node& logo);

}  // namespace app
