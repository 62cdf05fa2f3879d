#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace app::home {

// The home's side columns at the visible screen's edges, whatever its width: the left ones at its
// left edge, the right ones (the mode buttons and the top row with them) at its right edge. The
// home screen runs it when it is built and when the window changes size; the tool that tells the
// play-through where to tap runs it too, so both place the home alike.
void placeHomeColumns(engine::Node& home, float visibleWidth);

}  // namespace app::home
