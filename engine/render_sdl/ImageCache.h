#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render_sdl/Bitmap.h"

namespace engine {

// Pictures by name: a file name is looked up through the file search paths and read once,
// keyed by the path it resolved to, so two names of one file share it. Pictures made in memory
// (render textures) are added under names of their own. A missing picture is reported once and
// gives nullptr; the renderer draws a placeholder for it.
class ImageCache {
 public:
  static ImageCache& shared();

  std::shared_ptr<const Bitmap> get(const std::string& name);
  // Natural size without keeping a failed lookup quiet: used for node sizes.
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
  // Drops the pictures read from files (read again when next drawn) and the misses; pictures
  // made in memory stay, as nothing could make them again.
  void purgeFiles();

 private:
  // Hashed: every picture drawn is looked up by name, frame after frame.
  std::unordered_map<std::string, std::shared_ptr<const Bitmap>> byPath_;
  std::unordered_map<std::string, std::string> pathByName_;
  std::unordered_map<std::string, bool> missing_;
  std::uint64_t nextGenerated_ = 1;
};

}  // namespace engine
