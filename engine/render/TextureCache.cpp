#include "engine/render/TextureCache.h"

#include <vector>

namespace engine {

TextureCache& TextureCache::shared() {
  static TextureCache cache;
  return cache;
}

std::shared_ptr<const Texture> TextureCache::addImage(const std::string& name) {
  if (name.empty()) return nullptr;
  auto& texture = textures_[name];
  if (!texture) texture = std::make_shared<Texture>(Texture{name});
  return texture;
}

std::size_t TextureCache::removeUnusedTextures() {
  // The cache's own reference is the only one left on a texture no node shows.
  std::vector<std::string> unused;
  for (const auto& [name, texture] : textures_)
    if (texture.use_count() == 1) unused.push_back(name);
  for (const std::string& name : unused) {
    textures_.erase(name);
    if (releaser_) releaser_(name);
  }
  return unused.size();
}

}  // namespace engine
