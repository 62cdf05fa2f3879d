#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A filled rectangle covering its content size (the screen by default): the dimming background
// of popups and the black of fades. Its colour and opacity are the node's own and are those of
// the fill only: they do not pass to its children (a layer dimmed to 178 keeps its content opaque).
class ColorLayer : public Node {
 public:
  ColorLayer();
  explicit ColorLayer(Color4B color);
  ColorLayer(Color4B color, Size size);
  static std::shared_ptr<ColorLayer> create(Color4B color) { return makePooled<ColorLayer>(color); }

  void draw(Renderer& renderer, const DrawContext& context) override;
};

}  // namespace engine
