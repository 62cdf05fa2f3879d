#include "engine/render_sdl/ImageCache.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/render_sdl/BitmapFile.h"
#include "engine/render_sdl/PictureHeader.h"

namespace engine {

namespace {

// Keys of pictures made in memory start with a byte no file lookup produces.
constexpr char kGeneratedMark = '\x01';
bool isGenerated(const std::string& key) { return !key.empty() && key.front() == kGeneratedMark; }

std::size_t bytesOf(const Bitmap& bitmap) { return bitmap.pixels.size() * sizeof(Pixel); }

}  // namespace

ImageCache& ImageCache::shared() {
  // Never destroyed: nodes let their pictures go (and the budget is applied) until the very end.
  static ImageCache* cache = new ImageCache();
  return *cache;
}

std::shared_ptr<const Bitmap> ImageCache::touch(Entry& entry) {
  entry.lastDrawn = ++drawClock_;
  return entry.bitmap;
}

std::shared_ptr<const Bitmap> ImageCache::get(const std::string& name) {
  if (auto known = pathByName_.find(name); known != pathByName_.end()) {
    if (auto it = byPath_.find(known->second); it != byPath_.end()) return touch(it->second);
  }
  if (missing_.count(name)) return nullptr;
  const std::string path = FileUtils::shared().fullPath(name);
  if (!path.empty()) {
    if (auto it = byPath_.find(path); it != byPath_.end()) {
      pathByName_[name] = path;
      return touch(it->second);
    }
    if (auto bitmap = loadBitmap(path)) {
      auto shared = std::make_shared<const Bitmap>(std::move(*bitmap));
      Entry& entry = byPath_[path];
      entry.bitmap = shared;
      pathByName_[name] = path;
      touch(entry);
      // The new picture is the most recently drawn: only older unused ones can go for it.
      applyBudget();
      return shared;
    }
  }
  miss(name, path);
  return nullptr;
}

void ImageCache::miss(const std::string& name, const std::string& path) {
  missing_[name] = true;
  logOnce(LogLevel::Warning, "image:" + name,
          "image \"" + name + (path.empty() ? "\" not found" : "\" is not a readable picture") + "; a placeholder is drawn");
}

std::optional<std::pair<int, int>> ImageCache::sizeOf(const std::string& name) {
  if (auto known = pathByName_.find(name); known != pathByName_.end()) {
    if (auto it = byPath_.find(known->second); it != byPath_.end())
      return std::make_pair(it->second.bitmap->width, it->second.bitmap->height);
  }
  if (missing_.count(name)) return std::nullopt;
  if (auto it = sizeByName_.find(name); it != sizeByName_.end()) return it->second;
  const std::string path = FileUtils::shared().fullPath(name);
  if (path.empty()) {
    miss(name, path);
    return std::nullopt;
  }
  // The header tells the size of a picture not drawn yet; decoding waits for its first draw.
  if (auto size = readPictureSize(path)) return sizeByName_[name] = *size;
  // Another kind of picture: decoding tells its size, or that it is none.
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
  byPath_[key].bitmap = std::move(bitmap);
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

std::vector<std::string> ImageCache::unusedPaths(bool oldestFirst) const {
  // A file is in use while a node holds any of the names it was found by.
  const TextureCache& textures = TextureCache::shared();
  std::unordered_set<std::string> used;
  for (const auto& [name, path] : pathByName_)
    if (textures.inUse(name)) used.insert(path);
  std::vector<std::string> unused;
  for (const auto& [path, entry] : byPath_)
    if (!isGenerated(path) && !used.count(path)) unused.push_back(path);
  if (oldestFirst) {
    std::sort(unused.begin(), unused.end(), [this](const std::string& a, const std::string& b) {
      return byPath_.at(a).lastDrawn < byPath_.at(b).lastDrawn;
    });
  }
  return unused;
}

void ImageCache::dropPath(const std::string& path) {
  byPath_.erase(path);
  std::erase_if(pathByName_, [&path](const auto& entry) { return entry.second == path; });
}

std::size_t ImageCache::unusedBytes() const {
  std::size_t bytes = 0;
  for (const std::string& path : unusedPaths(false)) bytes += bytesOf(*byPath_.at(path).bitmap);
  return bytes;
}

std::size_t ImageCache::keptBytes() const {
  std::size_t bytes = 0;
  for (const auto& [path, entry] : byPath_)
    if (entry.bitmap) bytes += bytesOf(*entry.bitmap);
  return bytes;
}

void ImageCache::applyBudget() {
  const std::size_t budget = TextureCache::shared().unusedBudget();
  std::size_t bytes = unusedBytes();
  if (bytes <= budget) return;
  for (const std::string& path : unusedPaths(true)) {
    if (bytes <= budget) break;
    bytes -= bytesOf(*byPath_.at(path).bitmap);
    dropPath(path);
  }
}

void ImageCache::purgeFiles() {
  for (const std::string& path : unusedPaths(false)) dropPath(path);
  missing_.clear();
  sizeByName_.clear();
}

void ImageCache::clear() {
  byPath_.clear();
  pathByName_.clear();
  missing_.clear();
  sizeByName_.clear();
}

}  // namespace engine
