#pragma once

#include "engine/base/Rect.h"

namespace engine {

class Node;

// The area the layouts are drawn for, in design points.
inline constexpr Size kLayoutArea{1024, 640};

// A wide screen shows more than the layouts' area across.
// spanWideBackgrounds gives the layout's pieces drawn over the whole area (backgrounds, dimmers,
// popup bases) rules that make them span the width the layout pass gives their parent: across the
// root from its corner, or, in a layout without a size of its own that its screen puts at the
// middle, across the middle. Below such a piece, the children covering it whole follow it too (a
// scroll view's content, a frame's picture). Pieces turned, scaled across or with a rule of their
// own for their width or their place across keep it. At the design width nothing moves.
//
// Call it once, on a layout as it was loaded, before its root is sized and laid out.
void spanWideBackgrounds(Node& root);

}  // namespace engine
