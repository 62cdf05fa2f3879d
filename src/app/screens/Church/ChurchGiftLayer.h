#pragma once

#include "app/screens/kit/ImageCheckBox.h"
#include "app/screens/kit/UiMap.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Node.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace app {

class ChurchGiftDetailLayer;

// The church's talent tab (layout "ChurchUIall/ChurchUIView_tianfu"): seven career tabs with
// their red dots and the chosen career's 15 talents as clipped icons with their levels, grey
// while unlearnt, a red dot on each that can be raised now. A tap (less than 5 px of travel on
// one cell, inside the scroll area) opens the detail popup; a longer move scrolls. The scene
// applies the level-up reply and calls updateUI.
class ChurchGiftLayer : public engine::Node {
 public:
  static constexpr int kTalents = 15;
  static constexpr float kTapSlack = 25;  // squared distance of a tap

  ChurchGiftLayer();

  void onEnter() override;
  void onExit() override;

  void updateUI();
  void updateCareer(int career);
  void setSelect(int index);
  void onSelectOne(int index);
  ChurchGiftDetailLayer& getDetailLayer();
  bool isDetailShow() const;

  int career() const { return tf_career_; }
  UiMap& uimap() { return uimap_; }
  UiMap& talentCell(int index) { return tf_cells_[static_cast<std::size_t>(index - 1)]; }
  bool redDotShown(int index) const;
  bool careerRedDotShown(int career);
  int selected() const { return selected_; }

  // Draws a talent cell: icon and level, grey at level 0, its red dot when it can be raised.
  static void drawCell(UiMap& cell, int talentId, bool withRedDot);
  // Puts the cell's icon under a clipping node shaped by its mask.
  static void clipIcon(UiMap& cell);

 private:
  void listen();

  UiMap uimap_;
  std::array<UiMap, kTalents> tf_cells_;
  RadioImageGroup::GroupPtr tabs_;
  std::shared_ptr<ChurchGiftDetailLayer> detailLayer_;
  engine::ListenerRegistration lis_;
  std::vector<std::function<void()>> stop_;
  int tf_career_ = 1;
  int selected_ = 0;
  int touched_ = 0;
};

}  // namespace app
