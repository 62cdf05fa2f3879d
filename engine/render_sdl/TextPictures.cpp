#include "engine/render_sdl/TextPictures.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/text/TextLayout.h"

namespace engine {
namespace {

// A glyph of the run and where its top-left corner goes in text coordinates.
struct PlacedGlyph {
  const GlyphImage* image;
  int x;
  int y;
};

// Every glyph's coverage into one picture. Glyphs of a run barely overlap, so the larger
// coverage of the two wins where they do; the inner loop is a plain maximum over pixels, which
// the compiler turns into vector code.
TextInk compose(const std::vector<PlacedGlyph>& glyphs) {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const PlacedGlyph& g : glyphs) {
    left = std::min(left, g.x);
    top = std::min(top, g.y);
    right = std::max(right, g.x + g.image->bitmap.width);
    bottom = std::max(bottom, g.y + g.image->bitmap.height);
  }
  TextInk ink;
  if (glyphs.empty() || right <= left || bottom <= top) return ink;
  constexpr Pixel kWhite = makePixel(255, 255, 255, 0);
  ink.coverage = Bitmap(right - left, bottom - top, kWhite);
  ink.left = left;
  ink.top = top;
  for (const PlacedGlyph& g : glyphs) {
    const Bitmap& from = g.image->bitmap;
    for (int y = 0; y < from.height; ++y) {
      const Pixel* source = from.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(from.width);
      Pixel* target = &ink.coverage.at(g.x - left, g.y - top + y);
      // Alpha sits in the top byte and the colour is white throughout, so the larger pixel is
      // the one of larger coverage.
      for (int x = 0; x < from.width; ++x) target[x] = std::max(target[x], source[x] | kWhite);
    }
  }
  return ink;
}

}  // namespace

TextStyle textStyleOf(const TextRun& run) {
  TextStyle style;
  style.font = run.fontName;
  style.size = run.fontSize;
  style.letterSpacing = run.letterSpacing;
  style.outlineWidth = run.outlineWidth;
  style.wrapWidth = run.box.width;
  style.boxHeight = run.box.height;
  style.hAlign = run.alignH == TextAlignH::Left ? HAlign::Left : run.alignH == TextAlignH::Center ? HAlign::Center : HAlign::Right;
  style.vAlign = run.alignV == TextAlignV::Top ? VAlign::Top : run.alignV == TextAlignV::Center ? VAlign::Center : VAlign::Bottom;
  return style;
}

int outlineGrowOf(const TextRun& run, float scale) {
  return run.outlineColor.a > 0 ? static_cast<int>(std::lround(run.outlineWidth * scale)) : 0;
}

std::string textPictureKey(const TextRun& run, float scale) {
  std::string key;
  auto append = [&key](auto value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    key.append(bytes, sizeof value);
  };
  append(run.fontSize);
  append(run.letterSpacing);
  append(run.box.width);
  append(run.box.height);
  append(scale);
  append(outlineGrowOf(run, scale));
  append(static_cast<char>(run.alignH));
  append(static_cast<char>(run.alignV));
  key += run.fontName;
  key += '\0';
  key += run.text;
  return key;
}

TextPicture composeTextPicture(const TextRun& run, GlyphFaceLibrary& fonts, float scale) {
  // Laid out without the outline's margin: the box is where the glyphs go, and the outline
  // spreads around them (callers that place lines themselves have counted the margin already).
  TextStyle style = textStyleOf(run);
  style.outlineWidth = 0;
  const TextLayout layout = layoutText(run.text, style);
  auto face = fonts.face(style.font, style.size * scale);
  auto placed = [&](int grow) {
    std::vector<PlacedGlyph> glyphs;
    for (const LayoutLine& line : layout.lines)
      for (const LayoutGlyph& g : line.glyphs) {
        const GlyphImage* glyph = face->glyph(g.codepoint, grow);
        if (!glyph || glyph->bitmap.empty()) continue;
        glyphs.push_back({glyph, static_cast<int>(std::round((line.x + g.x) * scale)) + glyph->left,
                          static_cast<int>(std::round(line.y * scale)) + glyph->top});
      }
    return glyphs;
  };
  TextPicture picture;
  picture.layoutHeight = layout.height;
  picture.fill = compose(placed(0));
  if (const int grow = outlineGrowOf(run, scale); grow > 0) picture.outline = compose(placed(grow));
  return picture;
}

}  // namespace engine
