#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/Call/CapsuleMachinePanel.h"

#include <memory>
#include <string>

namespace app {

// The capsule machines' screen: the machines' panel over the whole scene; its back button
// leads home.
class TwistedEggScene : public SceneView {
 public:
  using Machine = CapsuleMachinePanel::Machine;

  TwistedEggScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  void OnButtonTag(int row) { panel_->OnButtonTag(row); }
  void open(Machine machine, const MachineRecord* highShown = nullptr) { panel_->open(machine, highShown); }
  void updatetime() { panel_->updatetime(); }
  UiMap& uimap() { return panel_->uimap(); }
  const CapsuleMachines& machines() const { return panel_->machines(); }

 private:
  std::shared_ptr<CapsuleMachinePanel> panel_;
};

}  // namespace app
