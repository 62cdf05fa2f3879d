/*
 * Wraps the normal visit in a clip rectangle that is pushed on the renderer and popped afterwards.
 * A fixed region takes precedence over the stencil's bounding box; when inverted, or with neither
 * set, the node is visited unclipped.
 */
#include "engine/ui/ClippingNode.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode::ClippingNode() = default;

ClippingNode::ClippingNode(NodePtr stencil) { setStencil(std::move(stencil)); }

void ClippingNode::setStencil(NodePtr stencil) {
  // The stencil shapes the clip; it is not part of any drawn tree.
  if (stencil && stencil->parent()) stencil->removeFromParent(false);
  stencil_ = std::move(stencil);
}

void ClippingNode::setAlphaThreshold(float threshold) { alphaThreshold_ = std::clamp(threshold, 0.0f, 1.0f); }

bool ClippingNode::clipsChildren() const { return !inverted_ && (region_ || stencil_); }

Rect ClippingNode::childClipRect() const {
  if (region_) return *region_;
  return stencil_ ? stencil_->boundingBox() : Rect{};
}

void ClippingNode::visit(Renderer& renderer, const DrawContext& parent) {
  if (!isVisible() || !clipsChildren()) {
    Node::visit(renderer, parent);
    return;
  }
  // The clip rectangle is in this node's space, so it needs this node's world transform, while
  // Node::visit still takes the parent's context.
  const DrawContext own = contextFor(parent);
  renderer.pushClip(own.world, childClipRect());
  Node::visit(renderer, parent);
  renderer.popClip();
}

}  // namespace engine
