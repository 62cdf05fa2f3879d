#pragma once

#include <string>
#include <vector>

#include "engine/text/TextStyle.h"

namespace engine {

struct LayoutGlyph {
  char32_t codepoint = 0;
  float x = 0.0f;  // from the left edge of its line
  float advance = 0.0f;
};

struct LayoutLine {
  std::vector<LayoutGlyph> glyphs;
  float width = 0.0f;
  float x = 0.0f;  // left edge of the line inside the text box (alignment applied)
  float y = 0.0f;  // top edge of the line inside the text box, downwards
};

// A text broken into lines and placed inside its box. The box's top-left corner is (0, 0);
// y grows downwards. `width`/`height` are the size a widget reads back (outline included).
struct TextLayout {
  std::vector<LayoutLine> lines;
  float width = 0.0f;
  float height = 0.0f;
  float lineHeight = 0.0f;
  float ascent = 0.0f;
};

TextLayout layoutText(const std::string& utf8, const TextStyle& style);

}  // namespace engine
