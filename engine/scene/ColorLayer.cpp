/*
 * Fills the node's content rectangle with one colour, using the colour and opacity Node::visit has
 * already combined with what the parent hands down.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

ColorLayer::ColorLayer() : ColorLayer(Color4B{0, 0, 0, 0}) {}

ColorLayer::ColorLayer(Color4B color) : ColorLayer(color, Scene::defaultSize()) {}

ColorLayer::ColorLayer(Color4B color, Size size) {
  setColor(color.rgb());
  setOpacity(color.a);
  setContentSize(size);
  setCascadeOpacityEnabled(false);
}

void ColorLayer::draw(Renderer& renderer, const DrawContext& context) {
  // At zero only the fill is skipped; visit still draws the children.
  if (context.opacity == 0) return;
  Size size = contentSize();
  const Color3B colour = context.grey ? luminance(context.color) : context.color;
  // Starts at 0,0 because the world transform already includes the anchor offset.
  renderer.drawRect(context.world, Rect{0, 0, size.width, size.height}, Color4B{colour, context.opacity});
}

}  // namespace engine
