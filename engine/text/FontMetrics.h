#pragma once

#include <memory>
#include <string>

namespace engine {

// Glyph measures of one font at one size, in points.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float advance(char32_t codepoint) const = 0;
  virtual float lineHeight() const = 0;
  virtual float ascent() const = 0;
};

// Hands out the metrics of a font by file name and size. The text layout asks it; a drawing
// backend installs one whose metrics match the glyphs it draws.
class FontLibrary {
 public:
  virtual ~FontLibrary() = default;
  virtual std::shared_ptr<const FontMetrics> metrics(const std::string& font, float size) = 0;
};

FontLibrary& fontLibrary();
// The same library, for holders that must keep it alive.
std::shared_ptr<FontLibrary> sharedFontLibrary();

// Installs a library; nullptr restores the built-in one.
void setFontLibrary(std::shared_ptr<FontLibrary> library);

}  // namespace engine
