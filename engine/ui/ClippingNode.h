#pragma once

#include <memory>
#include <optional>

#include "engine/scene/Node.h"
#include "engine/ui/ChildClipper.h"

namespace engine {

// Shows its children only inside a stencil: a node whose shape cuts them (taken out of the tree
// it came from), or a fixed rectangle. The drawing interface clips to rectangles, so a stencil
// clips to its bounding box in this node's space; the alpha threshold (pixels of the stencil
// more transparent than it do not count) and inversion are kept for backends that mask by
// pixels. The stencil itself is not drawn.
class ClippingNode : public Node, public ChildClipper {
 public:
  ClippingNode();
  explicit ClippingNode(NodePtr stencil);
  static std::shared_ptr<ClippingNode> create(NodePtr stencil = nullptr) {
    return makePooled<ClippingNode>(std::move(stencil));
  }

  void setStencil(NodePtr stencil);
  Node* stencil() const { return stencil_.get(); }
  void setAlphaThreshold(float threshold);
  float alphaThreshold() const { return alphaThreshold_; }
  void setInverted(bool on) { inverted_ = on; }
  bool isInverted() const { return inverted_; }
  // A rectangle in this node's space instead of a stencil.
  void setClippingRegion(const Rect& region) { region_ = region; }
  void clearClippingRegion() { region_.reset(); }

  bool clipsChildren() const override;
  Rect childClipRect() const override;

  void visit(Renderer& renderer, const DrawContext& parent) override;

 private:
  NodePtr stencil_;
  std::optional<Rect> region_;
  float alphaThreshold_ = 1.0f;
  bool inverted_ = false;
};

}  // namespace engine
