#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"

#include <cstdint>
#include <string>

namespace engine {

// An image drawn into the local rectangle (0, 0, size) of the transform it comes with.
struct ImageDraw {
  std::string name;          // image file or frame name, resolved by the backend
  Rect source;               // part of the image in pixels, origin at its top-left corner, y down;
                             // empty = the whole image
  Size size;                 // size of the drawn rectangle in local points
  Color3B tint = Color3B::white();
  std::uint8_t opacity = 255;
  bool flipX = false;
  bool flipY = false;
  bool grey = false;         // drawn by luminance (disabled widgets)
};

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Center, Bottom };

// A run of text laid out in the box (0, 0, box) of the transform it comes with. A box of
// width 0 means a single line as wide as the text.
struct TextRun {
  std::string text;  // UTF-8
  std::string fontName;
  float fontSize = 20;
  Color3B color = Color3B::white();
  std::uint8_t opacity = 255;
  Color4B outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
  float letterSpacing = 0;
  Size box;
  TextAlignH alignH = TextAlignH::Left;
  TextAlignV alignV = TextAlignV::Top;
};

}  // namespace engine
