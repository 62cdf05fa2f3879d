#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// GIDs carry flip flags in their top bits; the tile number is the rest.
constexpr std::uint32_t kTileFlipHorizontal = 0x80000000u;
constexpr std::uint32_t kTileFlipVertical = 0x40000000u;
constexpr std::uint32_t kTileFlipDiagonal = 0x20000000u;
constexpr std::uint32_t kTileGidMask = 0x1FFFFFFFu;

struct TmxTileset {
  std::uint32_t firstGid = 1;
  std::string name;
  int tileWidth = 0;
  int tileHeight = 0;
  int spacing = 0;
  int margin = 0;
  int columns = 0;
  int tileCount = 0;
  std::string image;  // path of the sheet, relative paths taken from the map's folder
  int imageWidth = 0;
  int imageHeight = 0;

  bool holds(std::uint32_t gid) const;
  // Pixel rectangle of a tile in the sheet, from the sheet's top-left corner.
  struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
  };
  PixelRect tileRect(std::uint32_t gid) const;
};

struct TmxLayer {
  std::string name;
  int width = 0;
  int height = 0;
  bool visible = true;
  float opacity = 1.0f;
  std::map<std::string, std::string> properties;
  std::vector<std::uint32_t> gids;  // row by row, row 0 at the top; 0 = no tile

  std::uint32_t gidAt(int column, int row) const;
};

struct TmxMap {
  std::string orientation = "orthogonal";
  int width = 0;   // in cells
  int height = 0;
  int tileWidth = 0;  // in pixels
  int tileHeight = 0;
  std::map<std::string, std::string> properties;
  std::vector<TmxTileset> tilesets;  // by first GID
  std::vector<TmxLayer> layers;      // in drawing order

  const TmxLayer* layer(const std::string& name) const;
  const TmxTileset* tilesetFor(std::uint32_t gid) const;
};

}  // namespace engine
