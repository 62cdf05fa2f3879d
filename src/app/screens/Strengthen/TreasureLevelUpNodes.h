#pragma once

#include "app/records/Strengthen/TreasureLevelUpRules.h"
#include "app/screens/Strengthen/TreasureTabNode.h"
#include "app/screens/kit/GrowthUi.h"
#include "app/screens/kit/UILayer.h"
#include "app/screens/kit/UiMap.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pro_treasure {
class bjdata;
}

namespace app {

// Tab 1 of the treasure growth scene: five places of fodder treasures (by hand through the picker
// or by auto-add), the levels and attributes they would bring up to 85, one gold per point of
// fodder exp, and CTreasureUplevel. From the one-key level the right button opens the one-key
// popup. The tab owns the replies of both requests while it is in the scene.
class upgradeBaojuNode : public TreasureTabNode {
 public:
  using Places = TreasureLevelUpRules::Places;

  upgradeBaojuNode();
  void onEnter() override;
  void onExit() override;

  void update() override;
  void OnLeft() override;
  void OnRight() override;
  void CallBackSeleItem(const Places& places);
  void OnDelete(int place, bool refresh);
  void OnDeleteAll();
  void autoAdd();
  // Below the one-key level.
  bool isUpgrade() const;
  bool isAutoAdd() const;
  void openAdd();
  void onLeftButton();
  void onRightButton();
  void OnLeveUp();
  // The level-up reply (manual or one-key): level and exp, the record, the effect and the tips.
  void applyReply(int ret, int level, std::int64_t exp, const pro_treasure::bjdata* newTreasure);

  const Places& places() const { return seleBJ_; }
  double needExp() const { return needExp_; }
  double cost() const { return addExp_; }
  UiMap& ui() { return ui_; }

 private:
  void drawEmpty();
  void drawAttributes(const TreasureRecord& treasure, int gain, bool atCap);
  void drawPlaces();

  UiMap ui_;
  Places seleBJ_{};
  double needExp_ = 0;
  double addExp_ = 0;
  WhileShown handlers_;
};

// The hand picker of fodder treasures: every idle, unrefined treasure but the one being grown, by
// rank; ticking stops at level 85 and at five places; yes hands the choice to the tab.
class addupgradeBJLayer : public UILayer {
 public:
  using Places = TreasureLevelUpRules::Places;

  addupgradeBJLayer(upgradeBaojuNode& tab, double needExp);
  void onEnter() override;
  void onExit() override;

  const std::vector<std::int64_t>& candidates() const { return candidates_; }
  const Places& places() const { return places_; }
  bool toggle(std::int64_t treasureId, bool tick);
  void confirm();

 private:
  void addCell();
  void updateOther();

  std::weak_ptr<engine::Node> tab_;
  upgradeBaojuNode* tabNode_;
  double needExp_;
  Places places_;
  std::vector<std::int64_t> candidates_;
  std::vector<UiMap> rows_;
  int curIndex_ = 0;
  bool open_ = false;
};

}  // namespace app
