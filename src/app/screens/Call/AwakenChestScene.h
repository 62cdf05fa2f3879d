#pragma once

#include "app/roads/SceneView.h"
#include "app/screens/Call/AwakenChestPanel.h"

#include "engine/event/EventDispatcher.h"

#include <functional>
#include <memory>
#include <string>

namespace app {

// The awaken chest screen: one or ten opens a go within the day's cap, paid in chest keys or
// diamonds (the server decides), a free single open when the server says one is due, and the
// two guarantee counters, over the lottery controller's own chest record. Back leads home; the
// ball shop and the ball bag are reached through the navigation and come back here.
class AwakenChestScene : public SceneView {
 public:
  static constexpr int UI_ID_MorlmonStore = AwakenChestPanel::UI_ID_MorlmonStore, UI_ID_Bag = AwakenChestPanel::UI_ID_Bag,
                       UI_ID_AwakenChestScene = AwakenChestPanel::UI_ID_AwakenChestScene;

  AwakenChestScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  void OnButtonTag(int tag) { panel_->OnButtonTag(tag); }
  void setData() { panel_->setData(); }
  const AwakenChest& chest() const { return panel_->chest(); }
  UiMap& uimap() { return panel_->uimap(); }

 private:
  std::unique_ptr<AwakenChestPanel> panel_;
  engine::ListenerRegistration onceMore_;
  std::function<void()> stopReply_;
};

}  // namespace app
