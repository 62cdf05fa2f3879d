#pragma once

#include "app/Call/AwakenChest.h"
#include "app/SceneView.h"
#include "app/UiMap.h"

#include "engine/event/EventDispatcher.h"

#include <functional>
#include <memory>
#include <string>

namespace app {

class PublicTopNode;

// The awaken chest: one or ten opens a go within the day's cap, paid in chest keys or diamonds
// (the server decides), a free single open when the server says one is due, and the two
// guarantee counters. The results open in the draw result popup, whose again button presses
// the same open once more.
class AwakenChestScene : public SceneView {
 public:
  static constexpr int UI_ID_MorlmonStore = 107, UI_ID_Bag = 128, UI_ID_AwakenChestScene = 120;

  AwakenChestScene(MyApp& app, std::string name);

  void onCreate() override;
  void onEnter() override;
  void onExit() override;

  void OnButtonTag(int tag);
  void setData();
  const AwakenChest& chest() const { return *chest_; }
  UiMap& uimap() { return uimap_; }

 private:
  void onReply(const pro_lottery::SLottery& reply);

  UiMap uimap_;
  std::unique_ptr<AwakenChest> chest_;
  std::shared_ptr<PublicTopNode> top_;
  std::string dayFormat_, awakeFormat_, soulFormat_;
  engine::ListenerRegistration onceMore_;
  std::function<void()> stopReply_;
};

}  // namespace app
