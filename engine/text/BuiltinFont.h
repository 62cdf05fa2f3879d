#pragma once

#include <mutex>
#include <vector>

#include "engine/text/FontMetrics.h"

namespace engine {

// Deterministic metrics that need no font file: narrow characters take half the size, wide
// (East Asian) characters the full size, lines 1.25 times the size. Used headless and when no
// font is installed, so measured sizes are the same on every machine.
class BuiltinFontMetrics : public FontMetrics {
 public:
  explicit BuiltinFontMetrics(float size) : size_(size) {}
  float advance(char32_t codepoint) const override;
  float lineHeight() const override { return size_ * 1.25f; }
  float ascent() const override { return size_; }
  float size() const { return size_; }

 private:
  float size_;
};

class BuiltinFontLibrary : public FontLibrary {
 public:
  // The same metrics object for the same size: every text layout asks for one.
  std::shared_ptr<const FontMetrics> metrics(const std::string& font, float size) override;

 private:
  static constexpr std::size_t kSizesKept = 32;

  std::mutex mutex_;
  std::vector<std::shared_ptr<const BuiltinFontMetrics>> sizes_;
};

}  // namespace engine
