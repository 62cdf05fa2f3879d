/*
 * Hands each line of a layout to the renderer as a text run of its own, rebuilt as UTF-8 from the
 * code points of its glyphs.
 */
#include "engine/ui/TextDrawing.h"

#include "engine/render/Renderer.h"
#include "engine/text/Utf8.h"

namespace engine {

void drawTextLayout(Renderer& renderer, const AffineTransform& world, const TextLayout& layout,
                    const TextStyle& style, const TextPaint& paint, float boxHeight, Vec2 origin) {
  for (const auto& line : layout.lines) {
    if (line.glyphs.empty()) continue;
    TextRun run;
    for (const auto& glyph : line.glyphs) appendUtf8(run.text, glyph.codepoint);
    run.fontName = style.font;
    run.fontSize = style.size;
    run.color = paint.color;
    run.opacity = paint.opacity;
    run.outlineColor = paint.outlineColor;
    run.outlineWidth = style.outlineWidth;
    run.letterSpacing = style.letterSpacing;
    run.box = {0, layout.lineHeight};  // width 0: one line, never broken again by the backend
    // A line's y runs down from the top of the box, node space runs up: boxHeight 100, y 20 and
    // line height 24 put the bottom at 56.
    const float bottom = boxHeight - line.y - layout.lineHeight;
    renderer.drawText(world * AffineTransform::translation(origin.x + line.x, origin.y + bottom), run);
  }
}

}  // namespace engine
