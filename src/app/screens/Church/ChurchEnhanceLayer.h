#pragma once

#include "app/screens/kit/ImageCheckBox.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace app {

class ChurchUniEnhanceLayer;

// The church's enhancement tab (layout "ChurchUIall/ChurchUIView_qianghua"): seven career tabs,
// the five stat bars of the chosen career with the pending change of its last roll, the cost
// switch (stones only, or stones and diamonds), once or ten times, save or give up, and the
// union popup. It sends the requests; the church scene applies the replies and calls updateUI.
class ChurchEnhanceLayer : public engine::Node {
 public:
  enum CostType { QH_TYPE_ONLY_PROP = 1, QH_TYPE_PROP_DIAMOND = 2 };
  enum State { QH_STATE_QH = 1, QH_STATE_SAVE = 2 };
  static constexpr float kParticleSeconds = 1;

  ChurchEnhanceLayer();

  void updateUI();
  // Raises every full career whose next level the player's level opens, by one level, as the
  // server does before its next roll; runs when the tab is built and after a save.
  void autoFullEnhanceLevel();
  void updateQHType();
  void updateQHCareer(int career);
  void updateQHState(int state);
  // Draws a stat cell (1 life, 2 physical attack, 3 magic attack, 4 physical defence, 5 magic
  // defence); `change` is the pending change, none without a pending record.
  void setOneQHCell(int cell, std::int64_t current, std::int64_t max, std::optional<std::int64_t> change,
                    std::int64_t lastMax);
  void upgradeQHTouch(int times);
  void saveQHTouch();
  void cancelQHTouch();
  void toggleCostType();
  ChurchUniEnhanceLayer& getUniEnhanceLayer();

  // The bar of a stat cell: the progress from the previous level's cap to this level's, in
  // whole per cent, kept within 0 to 100 (a level whose two caps are equal shows 100 once
  // reached, else 0).
  static int barPercent(std::int64_t current, std::int64_t max, std::int64_t lastMax);

  UiMap& uimap() { return uimap_; }
  UiMap& cell(int index) { return cells_[static_cast<std::size_t>(index - 1)]; }
  int career() const { return qh_career_; }
  int costType() const { return qh_type_; }
  int state() const { return qh_state_; }

 private:
  UiMap uimap_;
  std::array<UiMap, 5> cells_;
  RadioImageGroup::GroupPtr tabs_;
  std::shared_ptr<ChurchUniEnhanceLayer> uniEnhanceLayer_;
  int qh_career_ = 1;
  int qh_type_ = QH_TYPE_ONLY_PROP;
  int qh_state_ = QH_STATE_QH;
};

}  // namespace app
