#pragma once

#include "engine/scene/Node.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace app {

// A side-scrolling battle background of up to four parallax layers, each built from image
// columns battle/BattleBg/m<id>/l<layer>_<column>_<piece>.png (pieces stacked from the top
// down) and extended to the right as the battle scrolls on. A column that is missing repeats
// the layer from column 0; a layer without its first image is left out. Columns that scrolled
// off the screen are dropped after each scroll, so about a screen and a scroll of them exist.
class BattleBackgroudLayer : public engine::Node {
 public:
  static constexpr int kDefaultId = 10001;
  static constexpr int kLayers = 4;
  // Layer 1 is the front and moves fastest.
  static constexpr std::array<float, kLayers> kFactors{1.5f, 1.f, 0.8f, 0.5f};
  static constexpr std::array<int, kLayers> kZ{4, 2, 3, 1};

  explicit BattleBackgroudLayer(int bgId = kDefaultId);

  // Scrolls every layer left by `distance` times its factor over `seconds`, then drops the
  // columns that left the screen and runs `then`.
  void moveBy(float distance, float seconds, std::function<void()> then = {});
  // Extends each layer's covered width by its amount, building columns as needed.
  void resizeBgW(const std::array<float, kLayers>& widths);
  // Drops the columns that left the screen, then the pictures nothing shows any more.
  void removeUnvisible();

  int bgId() const { return id_; }
  // The layer node (1 to 4), null when the layer has no images.
  engine::Node* layer(int index) const;
  float coveredWidth(int index) const;
  static std::string pieceFile(int bgId, int layer, int column, int piece);

 private:
  struct Layer {
    std::shared_ptr<engine::Node> node;
    int nextColumn = 0;
    float builtW = 0;
    float targetW = 0;
  };
  std::shared_ptr<engine::Node> buildColumn(int index, Layer& layer) const;

  int id_;
  std::array<Layer, kLayers> layers_;
};

}  // namespace app
