#pragma once

#include <string>

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// How a text is set. Sizes are in points (1 point = 1 design pixel).
struct TextStyle {
  std::string font;          // font file name as the layouts give it; empty = default font
  float size = 20.0f;
  float letterSpacing = 0.0f;  // added between two glyphs of a line; may be negative
  float outlineWidth = 0.0f;   // the outline grows the text by this much on every side
  float wrapWidth = 0.0f;      // 0: lines break only at '\n'
  float boxHeight = 0.0f;      // 0: height follows the lines
  float lineSpacing = 0.0f;    // extra space between lines
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
};

}  // namespace engine
