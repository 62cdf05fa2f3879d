/*
 * Runs the rename popup from input to the player's record. The confirm button asks first, then
 * confirmed() checks the diamonds, changeName() refuses an empty name and sends the request, and
 * onReply() finishes the job. The typed name waits in sentName_ between request and reply, because
 * the handler takes just a result code from the server. The reply handler is registered in onEnter
 * and removed in onExit, so an answer is handled while the layer is on stage.
 */
#include "app/screens/Role/ChangeNameLayer.h"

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
#include "packages/net/TypedHandler.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"

#include <ctime>

namespace app {
namespace {

DyDataManager* playerData() { return HomeServices::current().data; }

// A name that finds no node, or a node that is not a Text, is skipped silently.
void setLabelText(UiMap& map, std::string_view name, const std::string& text) {
  if (auto* label = dynamic_cast<engine::Text*>(map.find(name))) label->setString(text);
}

std::string groupText(std::string_view group, std::string_view key) { return global::Language().text(group, key); }

}  // namespace

ChangeNameLayer::ChangeNameLayer() : UILayer(true) {
  setName("ChangeNameLayer");
  auto& map = buildLayout("RoleUIall/RoleUIView_changeName");
  setLabelText(map, "Text_price", std::to_string(kPrice));
  map.at("Node_huafei").setVisible(false);
  auto& field = map.at<engine::TextField>("TextField_name");
  field.setMaxLength(kMaxNameLength);
  field.setString("");
  onRelease(map.find("Button_close"), true, [this] { closeWithEffect(); });
  // The name is read from the field when the player says yes, not when the question opens. An
  // alert closed without an answer gives nullopt, which counts as no.
  onRelease(map.find("Button_confirm"), true, [this] {
    Alert::show("", groupText("public", "isChangeName"), Alert::TYPE_YES_NO, [this](std::optional<bool> yes) {
      if (yes.value_or(false)) confirmed(uimap_.at<engine::TextField>("TextField_name").string());
    });
  });
  openEffect();
}

void ChangeNameLayer::confirmed(const std::string& name) {
  auto* m = playerData();
  // Missing player data is refused with the same toast as too few diamonds: 99 is refused, 100
  // passes.
  if (!m || m->roleData().player_info().diamond < kPrice) return MoveMessage::show(groupText("roleui", "change_name_failed"));
  changeName(name);
}

void ChangeNameLayer::changeName(const std::string& name) {
  if (name.empty()) return MoveMessage::show(groupText("roleui", "please_input_name"));
  // Kept before sending, since onReply writes this value into the player's record.
  sentName_ = name;
  pro_player::CChangeName msg;
  msg.set_name(name);
  // Gender goes out as 1 for a boy and 2 otherwise, which includes the case of no player data.
  msg.set_gender(playerData() && playerData()->roleData().player_info().isBoy ? 1 : 2);
  if (auto* net = HomeServices::current().net) net->sendMessage(game_cmd::CChangeName, &msg);
}

void ChangeNameLayer::onEnter() {
  UILayer::onEnter();
  if (auto* net = HomeServices::current().net)
    net->registerCallback(game_cmd::SChangeName, packages::net::typed<pro_player::SChangeName>([this](const pro_player::SChangeName* reply) {
      // A null reply is turned into code 1, so it takes the failure path in onReply.
      onReply(reply ? reply->ret() : 1);
    }));
}

void ChangeNameLayer::onExit() {
  if (auto* net = HomeServices::current().net) net->unregisterCallback(game_cmd::SChangeName);
  UILayer::onExit();
}

// Any code but 0 shows the error and leaves the popup open for another try. On success the record
// gets the new name before the ChangeName event goes out, so that listeners read the new name and
// not the old one.
void ChangeNameLayer::onReply(int ret) {
  if (ret != 0) return ErrMessage::show(ret);
  auto& services = HomeServices::current();
  if (auto* m = playerData()) m->roleData().player_info().name = sentName_;
  if (services.setAccountName) services.setAccountName(sentName_);
  if (services.onPurchase) services.onPurchase("ChangeName", 1, static_cast<double>(kPrice));
  MoveMessage::show(groupText("roleui", "change_name_success"));
  global::QelEventCenter().DispichEvent(QelEvent::ChangeName);
  close();
}

}  // namespace app
