/*
 * Draws one text run as a node whose content size follows the text layout, measured on
 * construction and again when the outline changes.
 */
#include "engine/demo/Caption.h"

#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

namespace demo {

Caption::Caption(std::string text, float size, engine::Color3B color) {
  run_.text = std::move(text);
  run_.fontSize = size;
  run_.color = color;
  setAnchorPoint({0.5f, 0.5f});
  measure();
}

void Caption::setOutline(engine::Color4B color, float width) {
  run_.outlineColor = color;
  run_.outlineWidth = width;
  // The outline width is part of the layout style, so the old size no longer holds.
  measure();
}

void Caption::measure() {
  engine::TextStyle style;
  style.font = run_.fontName;
  style.size = run_.fontSize;
  style.outlineWidth = run_.outlineWidth;
  const engine::TextLayout layout = engine::layoutText(run_.text, style);
  setContentSize({layout.width, layout.height});
}

void Caption::draw(engine::Renderer& renderer, const engine::DrawContext& context) {
  // Opacity comes with each draw and plays no part in measuring.
  run_.opacity = context.opacity;
  renderer.drawText(context.world, run_);
}

}  // namespace demo
