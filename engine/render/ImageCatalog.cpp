/*
 * Looks sizes up in one catalogue for the whole process; a provider's answer is not stored, so it
 * is asked again each time.
 */
#include "engine/render/ImageCatalog.h"

namespace engine {

ImageCatalog& ImageCatalog::shared() {
  static ImageCatalog instance;
  return instance;
}

std::optional<Size> ImageCatalog::sizeOf(const std::string& name) const {
  if (auto it = registered_.find(name); it != registered_.end()) return it->second;
  if (provider_) return provider_(name);
  return std::nullopt;
}

}  // namespace engine
