/*
 * Builds the settings popup, whose switches act at once on the sound service or on device storage,
 * so there is no separate save step. A switch row reads its starting value when the popup is
 * built, then keeps its own state and reports flips through a callback. The tab boxes choose which
 * panel is visible, and the layer holds their group for as long as it lives.
 */
#include "app/screens/Role/SystemSettingLayer.h"

#include "app/base/IconPath.h"
#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/QelInit.h"
#include "app/base/QelSound.h"
#include "app/base/ServerTime.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/Home/HomeRules.h"
#include "app/roads/HomeServices.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/ErrMessage.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/QelCheckBoxGroup.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Tweens.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "packages/net/NetEngine.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"

#include <ctime>

namespace app {

namespace {

// A switch row: its name and one button, highlighted while on.
void initCell(engine::Node* row, const std::string& name, bool on, std::function<void(bool)> action) {
  // A layout without this row, its label or its button is tolerated: what is missing is skipped
  // and the rest of the popup still works.
  if (!row) return;
  if (auto* label = dynamic_cast<engine::Text*>(findBelow(*row, "Text_name"))) label->setString(name);
  auto* button = dynamic_cast<engine::Button*>(findBelow(*row, "Button_switch"));
  if (!button) return;
  // The state is on the heap because both the drawing closure and the tap handler share it after
  // this function has returned. A plain local would leave them with separate copies or a dangling
  // reference.
  auto state = std::make_shared<bool>(on);
  auto draw = [button, state] {
    button->setHighlighted(*state);
    button->setTitleText(global::Language().text("setui", *state ? "on" : "off"));
  };
  draw();
  onRelease(button, true, [state, draw, action = std::move(action)] {
    *state = !*state;
    // The button is redrawn before the action runs, and the action receives the state after the
    // flip: tapping a row that is on passes false.
    draw();
    action(*state);
  });
}

}  // namespace

SystemSettingLayer::SystemSettingLayer() : UILayer(true) {
  setName("SystemSettingLayer");
  auto& map = buildLayout("GeneralUIall/GeneralUIView_set");
  auto& storage = engine::KeyValueStore::shared();
  auto& sound = global::QelSound();
  auto itemName = [](const char* key) { return global::Language().text("setui", key); };
  initCell(map.find("ProjectNode_backgroundMusic"), itemName("music"), sound.getMusicWork(),
           [](bool on) { global::QelSound().setMusicWork(on); });
  initCell(map.find("ProjectNode_effectMusic"), itemName("sound"), sound.getSoundWork(),
           [](bool on) { global::QelSound().setSoundWork(on); });
  // The third switch has a push type of its own, so the phone side never gets an empty type.
  const std::tuple<const char*, const char*, const char*> pushes[] = {
      {"ProjectNode_push_01", "push_lunch", "lunch"},
      {"ProjectNode_push_02", "push_super", "super"},
      {"ProjectNode_push_03", "push_super_1", "super_1"}};
  for (const auto& [node, key, type] : pushes) {
    // A switch that was never stored reads as on, since the default is true. The key and type are
    // copied into strings that the closure owns.
    initCell(map.find(node), itemName(key), storage.getBool(key, true), [key = std::string(key), type = std::string(type)](bool on) {
      engine::KeyValueStore::shared().setBool(key, on);
      // The push hook is optional. Without it the choice is still stored, and only the
      // notification to the platform side is skipped.
      if (HomeServices::current().setPushState) HomeServices::current().setPushState(type, on);
    });
  }
  std::vector<engine::CheckBox*> tabs;
  for (const char* name : {"CheckBox_sound", "CheckBox_push", "CheckBox_generalSet"})
    if (auto* box = dynamic_cast<engine::CheckBox*>(map.find(name))) tabs.push_back(box);
  // The group is made only when the full set of boxes was found, so that positions keep matching
  // the indices changeTab tests.
  if (tabs.size() == 3) {
    auto group = QelCheckBoxGroup::create(tabs);
    group->addSubChangeCallback([this](int position) { changeTab(position); });
    group->setSelect(1);
    tabs_ = group;
  }
  // Sets the panels explicitly, so the sound panel is the one showing even when no tab group could
  // be made.
  changeTab(1);
  onRelease(map.find("Button_close"), true, [this] { closeWithEffect(); });
  openEffect();
}

void SystemSettingLayer::changeTab(int index) {
  // Positions count from 1. Any index other than 1 or 2, such as that of the third tab, hides both
  // panels.
  uimap_.at("Node_sound").setVisible(index == 1);
  uimap_.at("Node_push").setVisible(index == 2);
}

}  // namespace app
