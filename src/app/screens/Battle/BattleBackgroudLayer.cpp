/*
 * Builds each background layer from columns, scrolls the layers left and drops the columns that
 * have passed. Every layer keeps two widths measured from its own origin: targetW, how far it must
 * reach, and builtW, how far its columns do reach. A scroll first raises targetW and builds what
 * is lacking, then slides the layer nodes, and cleans up when the time is over. Since targetW
 * grows by exactly the scrolled distance, targetW minus the screen width is the left edge of the
 * view once the scroll ends.
 */
#include "app/screens/Battle/BattleBackgroudLayer.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageCatalog.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace app {

namespace {

bool exists(const std::string& file) { return engine::FileUtils::shared().exists(file); }

// A picture the catalog does not know counts as 0 by 0, which resizeBgW takes as a sign to stop
// building.
engine::Size sizeOf(const std::string& file) {
  return engine::ImageCatalog::shared().sizeOf(file).value_or(engine::Size{0, 0});
}

}  // namespace

std::string BattleBackgroudLayer::pieceFile(int bgId, int layer, int column, int piece) {
  return "battle/BattleBg/m" + std::to_string(bgId) + "/l" + std::to_string(layer) + "_" + std::to_string(column) +
         "_" + std::to_string(piece) + ".png";
}

BattleBackgroudLayer::BattleBackgroudLayer(int bgId) : id_(bgId) {
  setName("BattleBackgroudLayer");
  for (int i = 0; i < kLayers; ++i) {
    // Files number the layers from 1, the array from 0. A layer skipped here keeps a null node,
    // which the other loops test for.
    if (!exists(pieceFile(id_, i + 1, 0, 0))) continue;
    auto node = std::make_shared<engine::Node>();
    node->setName("layer_" + std::to_string(i + 1));
    addChild(node, kZ[static_cast<std::size_t>(i)]);
    layers_[static_cast<std::size_t>(i)].node = node;
  }
  const float screen = engine::Director::instance().visibleSize().width;
  // Each layer starts with a target of one screen, so the view's left edge, targetW minus the
  // screen width, begins at 0.
  resizeBgW({screen, screen, screen, screen});
}

engine::Node* BattleBackgroudLayer::layer(int index) const {
  if (index < 1 || index > kLayers) return nullptr;
  return layers_[static_cast<std::size_t>(index - 1)].node.get();
}

float BattleBackgroudLayer::coveredWidth(int index) const {
  if (index < 1 || index > kLayers) return 0;
  return layers_[static_cast<std::size_t>(index - 1)].builtW;
}

std::shared_ptr<engine::Node> BattleBackgroudLayer::buildColumn(int index, Layer& layer) const {
  int column = layer.nextColumn;
  // With files for columns 0 to 2, the columns are built in the order 0, 1, 2, 0, 1 and so on.
  if (!exists(pieceFile(id_, index, column, 0))) column = 0;  // the layer repeats
  auto node = std::make_shared<engine::Node>();
  node->setName("column_" + std::to_string(column));
  float width = 0, height = 0;
  // Pieces are read up to the first missing number, so a gap in the files ends the column there.
  for (int piece = 0;; ++piece) {
    const std::string file = pieceFile(id_, index, column, piece);
    if (!exists(file)) break;
    const engine::Size size = sizeOf(file);
    auto sprite = engine::Sprite::create(file);
    sprite->setContentSize(size);
    sprite->setAnchorPoint({0.5f, 0.5f});
    // The column's origin is the top-left corner of its first piece.
    sprite->setPosition(size.width / 2, -height - size.height / 2);
    node->addChild(sprite);
    // The last piece's width stands for the whole column and decides where the next one starts, so
    // the pieces of a column need equal widths.
    width = size.width;
    height += size.height;
  }
  node->setContentSize({width, height});
  layer.nextColumn = column + 1;
  return node;
}

void BattleBackgroudLayer::resizeBgW(const std::array<float, kLayers>& widths) {
  const float screenHeight = engine::Director::instance().visibleSize().height;
  for (int i = 0; i < kLayers; ++i) {
    Layer& layer = layers_[static_cast<std::size_t>(i)];
    if (!layer.node) continue;
    layer.targetW += widths[static_cast<std::size_t>(i)];
    // With a screen of 960 and columns of 512, two columns (1024) cover the start. A scroll of 200
    // raises layer 1's target by 300 to 1260, so a third column takes it to 1536.
    while (layer.builtW < layer.targetW) {
      auto column = buildColumn(i + 1, layer);
      const float width = column->contentSize().width;
      if (width <= 0) break;  // a piece without a size would never cover the width
      // Layers 1 and 2 stand on the ground line; 3 and 4 hang from the top of the screen.
      column->setPosition(layer.builtW, i < 2 ? column->contentSize().height : screenHeight);
      layer.node->addChild(column);
      layer.builtW += width;
    }
  }
}

void BattleBackgroudLayer::moveBy(float distance, float seconds, std::function<void()> then) {
  std::array<float, kLayers> distances{};
  for (int i = 0; i < kLayers; ++i) distances[static_cast<std::size_t>(i)] = distance * kFactors[static_cast<std::size_t>(i)];
  // The new columns must be in place before the layers slide, or the right side would be bare
  // during the scroll.
  resizeBgW(distances);
  for (int i = 0; i < kLayers; ++i)
    if (const auto& node = layers_[static_cast<std::size_t>(i)].node)
      node->runAction(engine::MoveBy::create(seconds, {-distances[static_cast<std::size_t>(i)], 0}));
  // Start the next scroll only after `then` has run: moveBy raises targetW at once, and this
  // cleanup would count columns still on screen as passed.
  runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([this, then] {
                                       removeUnvisible();
                                       if (then) then();
                                     })));
}

void BattleBackgroudLayer::removeUnvisible() {
  const float screen = engine::Director::instance().visibleSize().width;
  for (Layer& layer : layers_) {
    if (!layer.node) continue;
    const float leftEdge = layer.targetW - screen;
    // Columns are collected first because removing a child changes the list being walked.
    std::vector<engine::NodePtr> gone;
    for (const auto& column : layer.node->children())
      if (column->position().x + column->contentSize().width <= leftEdge) gone.push_back(column);
    for (const auto& column : gone) column->removeFromParent();
  }
  // Runs after the removal, since dropped columns would otherwise still hold their pictures.
  engine::TextureCache::shared().removeUnusedTextures();
}

}  // namespace app
