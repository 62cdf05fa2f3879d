#pragma once

#include <cstddef>
#include <cstdint>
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

// The pictures the scene's nodes show, by name. A node holds its picture's texture for as long
// as it names it (Sprite, and every widget that draws a picture, through `PictureName`); a
// picture no node holds any more is "unused". The backend keeps unused pictures' pixels up to
// `unusedBudget()` bytes and is told each time a picture becomes unused, so that the budget
// holds at once. `removeUnusedTextures` forgets every unused texture and hands its name to the
// releaser (the backend, which then drops the decoded pixels; they are read again if the name
// is shown later). One thread.
class TextureCache {
 public:
  using Releaser = std::function<void(const std::string& name)>;
  using UnusedListener = std::function<void()>;
  static constexpr std::size_t kDefaultUnusedBudget = std::size_t{64} << 20;

  static TextureCache& shared();

  // The texture of `name`, made on first use; an empty name gives none.
  std::shared_ptr<const Texture> addImage(const std::string& name);
  bool contains(std::string_view name) const { return textures_.find(name) != textures_.end(); }
  // True while a node holds the texture of `name`.
  bool inUse(std::string_view name) const;
  std::size_t size() const { return textures_.size(); }

  // Forgets every texture no node holds and releases each; answers how many went.
  std::size_t removeUnusedTextures();
  // Who drops a forgotten picture's pixels; none by default (nothing is kept then).
  void setReleaser(Releaser releaser) { releaser_ = std::move(releaser); }
  // Told each time the last holder of a picture lets it go.
  void setUnusedListener(UnusedListener listener) { unusedListener_ = std::move(listener); }

  // Bytes of decoded pixels the backend keeps for pictures no node holds.
  std::size_t unusedBudget() const { return unusedBudget_; }
  void setUnusedBudget(std::size_t bytes) { unusedBudget_ = bytes; }

 private:
  void letGo();

  // The cache watches each texture without holding it: the holders' count is the use.
  std::map<std::string, std::weak_ptr<const Texture>, std::less<>> textures_;
  Releaser releaser_;
  UnusedListener unusedListener_;
  std::size_t unusedBudget_ = kDefaultUnusedBudget;
};

}  // namespace engine
