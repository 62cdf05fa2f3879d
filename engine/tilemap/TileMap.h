#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/tilemap/TileMapLayer.h"
#include "engine/tilemap/TmxData.h"

namespace engine {

// A TMX map as nodes: one TileMapLayer child per tile layer, in the file's order. Sizes are
// in points, one point per map pixel.
class TileMap : public Node {
 public:
  explicit TileMap(const TmxMap& map);

  // Reads the map through the file search paths; null (with an error line) when the file is
  // missing or bad.
  static std::shared_ptr<TileMap> create(const std::string& tmxPath);

  TileMapLayer* layer(const std::string& name) const;
  int columns() const { return map_.width; }
  int rows() const { return map_.height; }
  Size tileSize() const { return {static_cast<float>(map_.tileWidth), static_cast<float>(map_.tileHeight)}; }
  const TmxMap& description() const { return map_; }

 private:
  TmxMap map_;
  std::vector<std::shared_ptr<TileMapLayer>> layers_;
};

}  // namespace engine
