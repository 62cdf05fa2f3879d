#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace app {

class OpenChecks;
class PublicTopNode;

// The play hub: the seven battle modes as tiles on a horizontal strip. A tile is grey with its
// locked text below the mode's open level (taken once, when the scene is built), carries the
// mode's red dot and enters the mode's scene. Tiles and the back button work only once the
// first red-point answer has come; the strip's offset is kept between visits (0 while the
// tutorial runs).
class OtherPKScene : public SceneView {
 public:
  struct Tile {
    std::string_view node;        // the tile picture
    std::string_view lockedText;  // shown while the mode is closed
    int navigationId;             // its open level
    std::string_view redDot;
    std::string_view scene;
  };
  static const std::array<Tile, 7>& tiles();

  OtherPKScene(MyApp& app, std::string name);
  ~OtherPKScene() override;

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  // Enters the tile's scene, or toasts its open level; nothing before the data is ready.
  void tapTile(std::size_t index);
  // The red-point answer or push: the dots drawn again, and the data ready.
  void refreshRedDots();
  bool dataReady() const { return ready_; }
  bool isOpen(std::size_t index) const { return open_.at(index); }
  UiMap& uimap() { return ui_; }

 private:
  bool redDotShown(std::size_t index) const;
  void drawRedDots();
  void placeStrip();
  void showGuide();

  UiMap ui_;
  std::shared_ptr<PublicTopNode> top_;
  std::unique_ptr<OpenChecks> checks_;
  std::array<bool, 7> open_{};
  std::array<int, 7> openLevel_{};
  bool ready_ = false;
  std::vector<std::function<void()>> undo_;
};

}  // namespace app
