#pragma once

#include <memory>

namespace engine {
class ClippingNode;
class Node;
}  // namespace engine

namespace app {

// Shows `picture` only through the shape of the picture `mask` (its pixels more opaque than
// `alphaThreshold`), at the picture's place and behind its siblings of z-order 0 and above. The
// mask leaves the tree; it stays the stencil, at the mask's designed size. Null, and nothing
// changed, when either is missing, the mask is neither a sprite nor an image, or the picture has
// no parent.
std::shared_ptr<engine::ClippingNode> maskPicture(engine::Node* picture, engine::Node* mask, float alphaThreshold);

}  // namespace app
