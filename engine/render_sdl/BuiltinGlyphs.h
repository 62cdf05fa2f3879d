#pragma once

#include <map>
#include <utility>

#include "engine/render_sdl/GlyphFace.h"
#include "engine/text/BuiltinFont.h"

namespace engine {

// Glyphs drawn without any font file, on the built-in metrics: each visible character is a
// framed cell with a pattern taken from its code point, so texts stay legible as blocks and
// two different texts look different. Used when no font is installed.
class BuiltinGlyphFace : public GlyphFace {
 public:
  explicit BuiltinGlyphFace(float size) : metrics_(size), size_(size) {}
  float advance(char32_t c) const override { return metrics_.advance(c); }
  float lineHeight() const override { return metrics_.lineHeight(); }
  float ascent() const override { return metrics_.ascent(); }
  const GlyphImage* glyph(char32_t codepoint, int outline) override;

 private:
  BuiltinFontMetrics metrics_;
  float size_;
  std::map<std::pair<char32_t, int>, GlyphImage> glyphs_;
};

class BuiltinGlyphLibrary : public GlyphFaceLibrary {
 public:
  std::shared_ptr<GlyphFace> face(const std::string& font, float size) override;

 private:
  std::map<float, std::shared_ptr<GlyphFace>> faces_;
};

}  // namespace engine
