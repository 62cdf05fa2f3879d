#pragma once

#include "app/controllers/ControllerContext.h"
#include "app/controllers/HandlerSet.h"

namespace app {

class ConfigData;
class RemainsData;
class SpaceCrackData;
class TowerData;
class TrialTowerData;

// The trial tower's state from the server (STrialTowerData): the climb, the boxes, the saved
// lineup and the pets' HP, with the enemy group of the next place kept where the battle start
// reads it; TowerInfoUpdate tells the tower screen to redraw.
class TrialTowerCtrl : public Controller {
 public:
  TrialTowerCtrl(ControllerContext& context, TrialTowerData& trial, TowerData& tower)
      : context_(context), trial_(trial), tower_(tower), handlers_(context.net) {}
  std::string_view name() const override { return "TrialTowerCtrl"; }
  void init() override;
  void clean() override { handlers_.clear(); }

 private:
  ControllerContext& context_;
  TrialTowerData& trial_;
  TowerData& tower_;
  HandlerSet handlers_;
};

// The strategy modes' rows of the static tables that their records compute with: the space
// crack's reward table and the remains sites' yields. Rows the tables lack are left out.
void bindStrategyModeTables(const ConfigData& config, SpaceCrackData& crack, RemainsData& remains);

}  // namespace app
