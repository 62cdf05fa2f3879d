#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class ScrollView;
}

namespace app {

// The strategy hub: the modes as cards on a horizontally scrolling map, the background moving
// at half the drag. A tap on an unlocked card opens that mode's popup as a child of the scene
// or asks the server for the mode's data (the popup then opens on the mode's event). Entered
// again (after a battle), the scene reopens the popup of the mode recorded in `map_type`, or,
// when `is_fast_goto` is set, asks for the melee information first. Card locks and the level
// compared on a tap are fixed when the scene is built.
class StrategyScene : public SceneView {
 public:
  static constexpr float kCardWidth = 380;
  static constexpr float kViewHeight = 510;
  static constexpr float kParallaxLimit = 424;

  struct MapInfo {
    int map_type = 0;
    int level_need = 0;
    std::string layout;
  };

  StrategyScene(MyApp& app, std::string name) : SceneView(app, std::move(name)) {}

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  // The card list, in card order: the four fixed cards, then the switched ones.
  static std::vector<MapInfo> initMapInfo(bool mine, bool worldBoss, bool timeRift, int worldBossLevel);
  // The background's x for a drag: the remembered x plus half the container's move, clamped.
  static float parallaxX(float backgroundStart, float innerStart, float innerNow);

  void updateMapRedPoint();
  // Runs the card's action as a tap on an unlocked card does.
  void runCardAction(int mapType);
  void tapCard(int place);
  void openDaluandouLayer();
  void openRemainsLayer();
  void openWorldBossLayer();
  void openSpaceCrackLayer();

  const std::vector<MapInfo>& mapInfo() const { return mapInfo_; }
  UiMap& uimap() { return ui_; }
  UiMap& card(int place) { return strategyMap_.at(static_cast<std::size_t>(place - 1)); }

 private:
  void buildCards(engine::ScrollView& view);
  void reenter();

  UiMap ui_;
  std::vector<MapInfo> mapInfo_;
  std::vector<UiMap> strategyMap_;
  int level_ = 0;
  float backgroundStart_ = 0;
  float innerStart_ = 0;
  bool dragging_ = false;
  std::vector<std::function<void()>> undo_;
};

}  // namespace app
