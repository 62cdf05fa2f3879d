#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/kit/UiMap.h"

#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pro_treasure {
class STreasureCombine;
}

namespace app {

class PublicTopNode;

// The treasure robbing hub: the treasures the player works towards (the two fixed ones and
// those of every fragment held, by id), the fragments of the selected one with the counts
// held, combining a full set, the opponent list for a missing fragment, the one-key rob, the
// truce countdown and items, the rob tasks and the treasure's details. The selection survives a
// rob battle through the treasures' record (treasure and list offset) until the back button.
// Every combine and rob is the server's; the combine counts towards the rob tasks only when the
// server accepted it.
class RobScene : public SceneView {
 public:
  static constexpr float kRowHeight = 120;
  static constexpr float kCellScale = 0.85f;  // the treasure cells with their selected mark fit a row

  RobScene(MyApp& app, std::string name);
  ~RobScene() override;

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  // Selects a position of the list (1-based); the position already selected does nothing.
  void select(int position);
  void step(int delta);
  // A tap on the fragment cell of slot n (1 to 5).
  void tapFragment(int slot);
  void combine();
  void oneKey();

  const std::vector<std::int64_t>& treasures() const { return treasures_; }
  int selected() const { return selected_; }
  std::int64_t selectedTreasure() const;
  const std::vector<UiMap>& rows() const { return rows_; }
  UiMap& uimap() { return ui_; }

 private:
  void readList();
  void buildList();
  void fillPanel();
  void rebuild();
  void tick();
  void drawTaskDot();
  void onCombine(const pro_treasure::STreasureCombine& reply);
  void openOpponents(std::int64_t fragment);
  void guide();
  double listOffset() const;

  UiMap ui_;
  std::shared_ptr<PublicTopNode> top_;
  std::vector<std::int64_t> treasures_;
  std::vector<UiMap> rows_;
  std::vector<UiMap> fragments_;
  int selected_ = 1;
  std::int64_t curbaoju_id_ = 0;
  std::vector<std::function<void()>> undo_;
};

}  // namespace app
