#pragma once

#include "app/application/views/BattleBench.h"
#include "app/screens/kit/UILayer.h"

#include <functional>

namespace app {

// The bench's fighter editor (layout "test/BattleTestHeroEditor"): shows the slot's record, and
// its OK copies the typed texts into the slot (or empties it when the id is empty).
class BattleHeroEditorLayer : public UILayer {
 public:
  BattleHeroEditorLayer(BattleBench& bench, int slot);
  void confirm();

 private:
  BattleBench& bench_;
  int slot_;
};

// The bench's master editor (layout "test/BattleTestMasterEditor"): the four numbers of a master.
class BattleMasterEditorLayer : public UILayer {
 public:
  BattleMasterEditorLayer(BattleBench& bench, int slot);
  void confirm();

 private:
  BattleBench& bench_;
  int slot_;
};

// The editor fields: the record field each text field fills, in editor order.
struct BenchField {
  const char* field;
  const char* textField;
};
const std::vector<BenchField>& heroEditorFields();
const std::vector<BenchField>& masterEditorFields();

}  // namespace app
