#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

namespace engine {

class Renderer;

struct TextPaint {
  Color3B color = Color3B::white();
  std::uint8_t opacity = 255;
  Color4B outlineColor{0, 0, 0, 0};
};

// Draws a laid-out text line by line, so that what is drawn breaks exactly where the widget
// measured. `boxHeight` is the height of the box the layout was made for (its top is the top
// of the node's content); `origin` shifts the box inside the node.
void drawTextLayout(Renderer& renderer, const AffineTransform& world, const TextLayout& layout,
                    const TextStyle& style, const TextPaint& paint, float boxHeight,
                    Vec2 origin = {0, 0});

}  // namespace engine
