#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TmxData.h"

namespace engine {

// One tile layer of a map: a sprite per tile, cell (0, 0) at the top-left, so the layer's own
// origin is the bottom-left corner of the bottom-left cell.
//
// Depth: a tile (or any child) given a depth draws in front of children of lower depth, and
// children of equal depth keep their order. The depth is kept as the child's z-order in steps
// of 1/256, which stands in for the depth test of a 3D pipeline.
class TileMapLayer : public Node {
 public:
  TileMapLayer(const TmxMap& map, const TmxLayer& layer);

  const std::string& layerName() const { return name_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  // The tile number at a cell without its flip flags; 0 for an empty cell or outside the layer.
  std::uint32_t tileGidAt(int column, int row) const;
  // The sprite showing the cell's tile; null for an empty cell or outside the layer.
  Sprite* tileAt(int column, int row) const;
  // Empties a cell: its tile number becomes 0 and its sprite leaves the layer.
  void removeTileAt(int column, int row);
  // Bottom-left corner of a cell in the layer's space.
  Vec2 positionAt(int column, int row) const;

  static void setDepth(Node& child, float depth);
  static constexpr float kDepthSteps = 256.0f;

 private:
  bool inside(int column, int row) const { return column >= 0 && row >= 0 && column < columns_ && row < rows_; }
  size_t cell(int column, int row) const { return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column); }

  std::string name_;
  int columns_;
  int rows_;
  float tileWidth_;
  float tileHeight_;
  std::vector<std::uint32_t> gids_;
  std::vector<std::shared_ptr<Sprite>> tiles_;
};

}  // namespace engine
