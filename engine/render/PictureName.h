#pragma once

#include <memory>
#include <string>

#include "engine/render/TextureCache.h"

namespace engine {

// The name of a picture a node draws, which keeps that picture in use (in the shared texture
// cache) for as long as the node names it, so that the picture cache never drops the pixels of
// a picture on screen. Reads as the name itself.
class PictureName {
 public:
  PictureName() = default;
  PictureName(std::string name) { *this = std::move(name); }  // NOLINT: reads as a name
  PictureName& operator=(std::string name) {
    if (name != name_) {
      held_ = TextureCache::shared().addImage(name);
      name_ = std::move(name);
    }
    return *this;
  }

  const std::string& str() const { return name_; }
  operator const std::string&() const { return name_; }  // NOLINT: reads as a name
  bool empty() const { return name_.empty(); }

 private:
  std::string name_;
  std::shared_ptr<const Texture> held_;
};

}  // namespace engine
