/*
 * Shows one map layer as a grid of sprites and lets single tiles be looked up or removed. Tile
 * numbers and sprites sit in two parallel arrays with the same row-by-row index, so a removal has
 * to clear both.
 */
#include "engine/tilemap/TileMapLayer.h"

#include <cmath>

namespace engine {

TileMapLayer::TileMapLayer(const TmxMap& map, const TmxLayer& layer)
    : name_(layer.name),
      columns_(layer.width),
      rows_(layer.height),
      tileWidth_(static_cast<float>(map.tileWidth)),
      tileHeight_(static_cast<float>(map.tileHeight)),
      gids_(layer.gids),
      tiles_(layer.gids.size()) {
  setName(layer.name);
  setVisible(layer.visible);
  // Clamped before scaling, so the result fits a byte: 0.5 gives 128, 1.7 gives 255.
  setOpacity(static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(layer.opacity, 0.0f), 1.0f) * 255.0f)));
  setContentSize({tileWidth_ * static_cast<float>(columns_), tileHeight_ * static_cast<float>(rows_)});
  for (int row = 0; row < rows_; ++row)
    for (int column = 0; column < columns_; ++column) {
      // Relies on the layer holding exactly width * height numbers, which readTmx checks.
      const std::uint32_t gid = gids_[cell(column, row)];
      const TmxTileset* set = map.tilesetFor(gid);
      // A skipped cell keeps its null pointer in tiles_, which is what tileAt returns for it.
      if ((gid & kTileGidMask) == 0 || !set) continue;
      const TmxTileset::PixelRect part = set->tileRect(gid);
      auto sprite = Sprite::create(set->image);
      sprite->setSourceRect(Rect{static_cast<float>(part.x), static_cast<float>(part.y), static_cast<float>(part.width),
                                 static_cast<float>(part.height)});
      // Makes the position mean the bottom-left corner, as positionAt gives it.
      sprite->setAnchorPoint({0, 0});
      sprite->setPosition(positionAt(column, row));
      // Diagonal flips (turned tiles) are not drawn turned.
      sprite->setFlippedX((gid & kTileFlipHorizontal) != 0);
      sprite->setFlippedY((gid & kTileFlipVertical) != 0);
      tiles_[cell(column, row)] = sprite;
      addChild(sprite);
    }
}

std::uint32_t TileMapLayer::tileGidAt(int column, int row) const {
  return inside(column, row) ? gids_[cell(column, row)] & kTileGidMask : 0;
}

Sprite* TileMapLayer::tileAt(int column, int row) const {
  return inside(column, row) ? tiles_[cell(column, row)].get() : nullptr;
}

void TileMapLayer::removeTileAt(int column, int row) {
  if (!inside(column, row)) return;
  gids_[cell(column, row)] = 0;
  if (auto& sprite = tiles_[cell(column, row)]) {
    // The sprite may have been moved elsewhere by its user; only take it out of this layer.
    if (sprite->parent() == this) removeChild(sprite.get());
    sprite.reset();
  }
}

// Rows count down from the top while y grows upwards, hence the reversal: with 10 rows of 32-point
// tiles, row 0 lies at y = 288 and row 9 at 0.
Vec2 TileMapLayer::positionAt(int column, int row) const {
  return {static_cast<float>(column) * tileWidth_, static_cast<float>(rows_ - 1 - row) * tileHeight_};
}

void TileMapLayer::setDepth(Node& child, float depth) {
  // Depth 0.5 becomes z-order 128. Depths that round to the same step, such as 0.5 and 0.501,
  // count as equal.
  child.setLocalZOrder(static_cast<int>(std::lround(depth * kDepthSteps)));
}

}  // namespace engine
