#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render_sdl/Bitmap.h"

namespace engine {

// Pictures by name: a file name is looked up through the file search paths and read once,
// keyed by the path it resolved to, so two names of one file share it. Pictures made in memory
// (render textures) are added under names of their own. A missing picture is reported once and
// gives nullptr; the renderer draws a placeholder for it.
//
// A picture read from a file that no node holds (see TextureCache) is "unused": unused pictures
// are kept up to the texture cache's budget of bytes, the least recently drawn dropped first
// (read again when next drawn). Pictures made in memory are never dropped that way, as nothing
// could make them again.
class ImageCache {
 public:
  static ImageCache& shared();

  std::shared_ptr<const Bitmap> get(const std::string& name);
  // Natural size without keeping a failed lookup quiet: used for node sizes. A PNG or JPEG not
  // drawn yet is not decoded for it: its header tells the size.
  std::optional<std::pair<int, int>> sizeOf(const std::string& name);

  // Registers a picture made in memory under a fresh name ("rt:<n>") and returns the name.
  std::string addGenerated(Bitmap bitmap);
  void put(const std::string& name, std::shared_ptr<const Bitmap> bitmap);
  void remove(const std::string& name);
  // Drops a picture read from a file (read again when next drawn); pictures made in memory stay.
  void releaseFile(const std::string& name);
  // True while the pixels of `name` are kept.
  bool holds(const std::string& name) const;
  // Forgets everything, the misses included (after the search paths changed).
  void clear();
  // Drops the unused pictures read from files (read again when next drawn) and the misses;
  // pictures on screen and pictures made in memory stay.
  void purgeFiles();
  // Drops the least recently drawn unused pictures until the unused ones fit the budget.
  void applyBudget();
  // Bytes of pixels of the unused pictures read from files.
  std::size_t unusedBytes() const;
  // Bytes of pixels of every picture kept, those made in memory included.
  std::size_t keptBytes() const;

 private:
  struct Entry {
    std::shared_ptr<const Bitmap> bitmap;
    std::uint64_t lastDrawn = 0;
  };
  std::shared_ptr<const Bitmap> touch(Entry& entry);
  // The unused file pictures' paths, the least recently drawn first when asked.
  std::vector<std::string> unusedPaths(bool oldestFirst) const;
  void dropPath(const std::string& path);
  void miss(const std::string& name, const std::string& path);

  // Hashed: every picture drawn is looked up by name, frame after frame.
  std::unordered_map<std::string, Entry> byPath_;
  std::unordered_map<std::string, std::string> pathByName_;
  std::unordered_map<std::string, bool> missing_;
  // Sizes read from the headers of pictures not decoded, by name.
  std::unordered_map<std::string, std::pair<int, int>> sizeByName_;
  std::uint64_t nextGenerated_ = 1;
  std::uint64_t drawClock_ = 0;
};

}  // namespace engine
