#include "engine/render_sdl/ImageCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render_sdl/BitmapFile.h"

namespace engine {

namespace {

// Keys of pictures made in memory start with a byte no file lookup produces.
constexpr char kGeneratedMark = '\x01';
bool isGenerated(const std::string& key) { return !key.empty() && key.front() == kGeneratedMark; }

}  // namespace

ImageCache& ImageCache::shared() {
  static ImageCache cache;
  return cache;
}

std::shared_ptr<const Bitmap> ImageCache::get(const std::string& name) {
  if (auto known = pathByName_.find(name); known != pathByName_.end()) {
    if (auto it = byPath_.find(known->second); it != byPath_.end()) return it->second;
  }
  if (missing_.count(name)) return nullptr;
  const std::string path = FileUtils::shared().fullPath(name);
  if (!path.empty()) {
    if (auto it = byPath_.find(path); it != byPath_.end()) {
      pathByName_[name] = path;
      return it->second;
    }
    if (auto bitmap = loadBitmap(path)) {
      auto shared = std::make_shared<const Bitmap>(std::move(*bitmap));
      byPath_[path] = shared;
      pathByName_[name] = path;
      return shared;
    }
  }
  missing_[name] = true;
  logOnce(LogLevel::Warning, "image:" + name,
          "image \"" + name + (path.empty() ? "\" not found" : "\" is not a readable picture") + "; a placeholder is drawn");
  return nullptr;
}

std::optional<std::pair<int, int>> ImageCache::sizeOf(const std::string& name) {
  auto bitmap = get(name);
  if (!bitmap) return std::nullopt;
  return std::make_pair(bitmap->width, bitmap->height);
}

std::string ImageCache::addGenerated(Bitmap bitmap) {
  std::string name = "rt:" + std::to_string(nextGenerated_++);
  put(name, std::make_shared<const Bitmap>(std::move(bitmap)));
  return name;
}

void ImageCache::put(const std::string& name, std::shared_ptr<const Bitmap> bitmap) {
  // A key of its own that no file lookup can produce, so it never shadows a file.
  const std::string key = kGeneratedMark + name;
  byPath_[key] = std::move(bitmap);
  pathByName_[name] = key;
  missing_.erase(name);
}

void ImageCache::remove(const std::string& name) {
  auto known = pathByName_.find(name);
  if (known == pathByName_.end()) return;
  const std::string path = known->second;
  pathByName_.erase(known);
  for (const auto& [otherName, otherPath] : pathByName_)
    if (otherPath == path) return;  // still used by another name
  byPath_.erase(path);
}

void ImageCache::releaseFile(const std::string& name) {
  auto known = pathByName_.find(name);
  if (known != pathByName_.end() && !isGenerated(known->second)) remove(name);
}

bool ImageCache::holds(const std::string& name) const {
  auto known = pathByName_.find(name);
  return known != pathByName_.end() && byPath_.count(known->second) > 0;
}

void ImageCache::purgeFiles() {
  std::erase_if(byPath_, [](const auto& entry) { return !isGenerated(entry.first); });
  std::erase_if(pathByName_, [](const auto& entry) { return !isGenerated(entry.second); });
  missing_.clear();
}

void ImageCache::clear() {
  byPath_.clear();
  pathByName_.clear();
  missing_.clear();
}

}  // namespace engine
