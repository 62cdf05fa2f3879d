#pragma once

#include "engine/base/Vec2.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

// Answers the natural size of an image by name, so that an image node can take its texture's
// size before anything is drawn. A backend installs a provider that reads image files; sizes
// can also be registered by hand (tests, generated images), and those win. Unknown names give
// nothing.
class ImageCatalog {
 public:
  using Provider = std::function<std::optional<Size>(const std::string& name)>;

  static ImageCatalog& shared();

  void setProvider(Provider provider) { provider_ = std::move(provider); }
  void registerSize(const std::string& name, Size size) { registered_[name] = size; }
  void clear() { registered_.clear(); provider_ = nullptr; }

  std::optional<Size> sizeOf(const std::string& name) const;

 private:
  Provider provider_;
  std::map<std::string, Size, std::less<>> registered_;
};

}  // namespace engine
