/*
 * Answers which tileset a tile number belongs to and where its picture lies in the sheet. Flip
 * flags are masked off first.
 */
#include "engine/tilemap/TmxData.h"

namespace engine {

bool TmxTileset::holds(std::uint32_t gid) const {
  const std::uint32_t id = gid & kTileGidMask;
  // A tile count of 0 means unknown, so the range is then open upwards.
  return id >= firstGid && (tileCount <= 0 || id < firstGid + static_cast<std::uint32_t>(tileCount));
}

TmxTileset::PixelRect TmxTileset::tileRect(std::uint32_t gid) const {
  const int index = static_cast<int>((gid & kTileGidMask) - firstGid);
  const int perRow = columns > 0 ? columns : 1;
  // With 4 columns, 32-pixel tiles, spacing 2 and margin 1, index 5 is column 1, row 1, at (35,
  // 35).
  return {margin + (index % perRow) * (tileWidth + spacing), margin + (index / perRow) * (tileHeight + spacing),
          tileWidth, tileHeight};
}

std::uint32_t TmxLayer::gidAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= width || row >= height) return 0;
  return gids[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
}

const TmxLayer* TmxMap::layer(const std::string& name) const {
  for (const TmxLayer& l : layers)
    if (l.name == name) return &l;
  return nullptr;
}

const TmxTileset* TmxMap::tilesetFor(std::uint32_t gid) const {
  const TmxTileset* found = nullptr;
  // Needs the tilesets sorted by first GID: the last one starting at or below the number is the
  // only candidate.
  for (const TmxTileset& set : tilesets)
    if ((gid & kTileGidMask) >= set.firstGid) found = &set;
  return found && found->holds(gid) ? found : nullptr;
}

}  // namespace engine
