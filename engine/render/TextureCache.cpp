#include "engine/render/TextureCache.h"

#include <vector>

namespace engine {

TextureCache& TextureCache::shared() {
  // Never destroyed: nodes that outlive static destruction still let their pictures go here.
  static TextureCache* cache = new TextureCache();
  return *cache;
}

std::shared_ptr<const Texture> TextureCache::addImage(const std::string& name) {
  if (name.empty()) return nullptr;
  auto& watched = textures_[name];
  if (auto held = watched.lock()) return held;
  // The last holder's release tells the cache, which then tells the backend.
  std::shared_ptr<const Texture> texture(new Texture{name}, [](const Texture* gone) {
    delete gone;
    TextureCache::shared().letGo();
  });
  watched = texture;
  return texture;
}

bool TextureCache::inUse(std::string_view name) const {
  auto it = textures_.find(name);
  return it != textures_.end() && !it->second.expired();
}

void TextureCache::letGo() {
  if (unusedListener_) unusedListener_();
}

std::size_t TextureCache::removeUnusedTextures() {
  std::vector<std::string> unused;
  for (const auto& [name, texture] : textures_)
    if (texture.expired()) unused.push_back(name);
  for (const std::string& name : unused) {
    textures_.erase(name);
    if (releaser_) releaser_(name);
  }
  return unused.size();
}

}  // namespace engine
