#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A picture a node shows, shared by every node that shows the same name.
struct Texture {
  std::string name;
};

// The pictures the scene's image nodes show, by name. A node holds its picture's texture for as
// long as it shows it; a texture that no node holds any more stays cached until
// `removeUnusedTextures`, which forgets it and hands its name to the releaser (the backend, which
// then drops the decoded pixels; they are read again if the name is shown later). One thread.
class TextureCache {
 public:
  using Releaser = std::function<void(const std::string& name)>;

  static TextureCache& shared();

  // The texture of `name`, made on first use; an empty name gives none.
  std::shared_ptr<const Texture> addImage(const std::string& name);
  bool contains(std::string_view name) const { return textures_.find(name) != textures_.end(); }
  std::size_t size() const { return textures_.size(); }

  // Forgets every texture no node holds and releases each; answers how many went.
  std::size_t removeUnusedTextures();
  // Who drops a forgotten picture's pixels; none by default (nothing is kept then).
  void setReleaser(Releaser releaser) { releaser_ = std::move(releaser); }

 private:
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  Releaser releaser_;
};

}  // namespace engine
