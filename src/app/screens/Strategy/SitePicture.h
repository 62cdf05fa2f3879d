#pragma once

#include "app/screens/kit/UiMap.h"

namespace app {

// A remains site's picture as its card and its detail show it: the picture `Sprite_scene` of
// `map` is moved into a clipping holder cut by the mask `Sprite_blackCover`, which is taken out
// of the layout (a stencil is not drawn), and the holder takes the picture's place at depth `z`
// of the picture's parent. The picture stays reachable through `map`; a layout without either
// node is left as it is.
void clipSitePicture(UiMap& map, int z);

}  // namespace app
