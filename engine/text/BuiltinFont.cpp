/*
 * Measures text by size alone, ignoring the font name, and reuses metrics objects across calls.
 */
#include "engine/text/BuiltinFont.h"

#include "engine/text/Utf8.h"

namespace engine {

float BuiltinFontMetrics::advance(char32_t codepoint) const {
  if (codepoint < 0x20) return 0.0f;
  return isWideCharacter(codepoint) ? size_ : size_ * 0.5f;
}

std::shared_ptr<const FontMetrics> BuiltinFontLibrary::metrics(const std::string&, float size) {
  const std::lock_guard lock(mutex_);
  for (const auto& kept : sizes_) {
    if (kept->size() == size) return kept;
  }
  auto made = std::make_shared<const BuiltinFontMetrics>(size);
  // Once 32 sizes are kept, a further size gets a new object on every call.
  if (sizes_.size() < kSizesKept) sizes_.push_back(made);
  return made;
}

}  // namespace engine
