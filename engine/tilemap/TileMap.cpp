/*
 * Turns a TMX file into nodes: create() reads and parses it, then the constructor builds one
 * TileMapLayer child per layer described.
 */
#include "engine/tilemap/TileMap.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/tilemap/TmxReader.h"

namespace engine {

TileMap::TileMap(const TmxMap& map) : map_(map) {
  setContentSize({static_cast<float>(map.width * map.tileWidth), static_cast<float>(map.height * map.tileHeight)});
  int z = 0;
  for (const TmxLayer& described : map.layers) {
    auto layer = std::make_shared<TileMapLayer>(map, described);
    layers_.push_back(layer);
    // Rising z-order keeps the file's order: a later layer draws in front.
    addChild(layer, z++);
  }
  // The cells live in the layers now.
  for (TmxLayer& described : map_.layers) described.gids.clear();
}

std::shared_ptr<TileMap> TileMap::create(const std::string& tmxPath) {
  const auto content = FileUtils::shared().readFile(tmxPath);
  if (!content) {
    logError("tile map \"" + tmxPath + "\" not found");
    return nullptr;
  }
  std::string error;
  // External tileset files are read through the same FileUtils call as the map itself.
  const auto map = readTmx(*content, tmxPath, [](const std::string& path) { return FileUtils::shared().readFile(path); }, error);
  if (!map) {
    logError("bad tile map " + error);
    return nullptr;
  }
  return std::make_shared<TileMap>(*map);
}

// With duplicate names the first layer wins. The pointer is borrowed; the map keeps ownership.
TileMapLayer* TileMap::layer(const std::string& name) const {
  for (const auto& l : layers_)
    if (l->layerName() == name) return l.get();
  return nullptr;
}

}  // namespace engine
