#pragma once

#include "app/screens/kit/UILayer.h"

namespace app::HeroWindow {

// The servant popups' layouts carry a Node_center that the scene builder already stands on the
// screen's middle: the root stays at the popup's origin and that node pops in and out.
void place(UILayer& layer);
void popIn(UILayer& layer);
void popOut(UILayer& layer);

}  // namespace app::HeroWindow
