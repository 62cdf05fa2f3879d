/*
 * Shows one mail as a popup, using the same layout as a reward detail or as a message reader
 * depending on the tab. The constructor builds the layout before filling it, since the filling
 * step finds its nodes by name. The buttons then send a claim, post a delete event or pass a reply
 * on to the roads.
 */
#include "app/screens/Mail/MailRewardLayer.h"

#include "app/base/TextFormat.h"
#include "app/roads/FriendRoads.h"
#include "app/roads/Roads.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiKit.h"

#include "engine/event/EventDispatcher.h"
#include "engine/ui/Text.h"

#include "packages/proto/GameCmd.h"

namespace app {

using namespace social;

MailRewardLayer::MailRewardLayer(const pro_mail::MailInfo& mail, int tab, std::optional<std::vector<MailReward>> rewards)
    : UILayer(true), mail_(mail) {
  setName("MailRewardLayer");
  buildLayout("Haoyou/Node_haoyou_reward");
  setData(tab, rewards);
  openEffect();
}

void MailRewardLayer::setData(int tab, const std::optional<std::vector<MailReward>>& rewards) {
  auto& map = uimap_;
  fillLabel(map, "Text_message_name_N", mail_.sender());
  fillLabel(map, "Text_time_N", getMailTimeString(mail_.time()));
  const bool detail = tab == 1;
  setShown(map, "Button_receive", detail);
  setShown(map, "Text_jiangli_N", detail);
  setShown(map, "Button_no", !detail);
  // A sender id of 0 leaves no one to answer, so the reply button stays hidden.
  setShown(map, "Button_fasong", !detail && mail_.sender_player_id() != 0);
  // Cells are hidden first and shown again one by one: two rewards bring back cells 1 and 2, while
  // a fifth reward would not be drawn.
  for (int k = 1; k <= kRewardCells; ++k) setShown(map, "FileNode_reward_" + std::to_string(k), false);
  if (detail && rewards) {
    for (std::size_t k = 0; k < rewards->size() && k < kRewardCells; ++k) {
      engine::Node* holder = map.find("FileNode_reward_" + std::to_string(k + 1));
      if (!holder) continue;
      holder->setVisible(true);
      UiMap cell = CellHelper::initWithNode(holder->sharedPtr());
      const MailReward& r = (*rewards)[k];
      CellHelper::setCell(cell, r.reward_type, r.item_id, r.number);
    }
  }
  if (auto* text = dynamic_cast<engine::Text*>(map.find("Text_reward_N"))) text->setString(mail_.context());
  const std::int64_t id = mail_.mail_id();
  onRelease(map.find("Button_receive"), true, [id] {
    pro_mail::CGetMailReward msg;
    msg.set_mail_id(id);
    kitSend(game_cmd::CGetMailReward, msg);
  });
  onRelease(map.find("Button_no"), true, [this] {
    engine::eventDispatcher().dispatchCustom("Message_DeleteMail");
    OnExit();
  });
  const std::int64_t sender = mail_.sender_player_id();
  onRelease(map.find("Button_fasong"), true, [sender] {
    Roads::shared().take(friend_road::PrivateLetter, std::make_pair(sender, std::string()));
  });
  onRelease(map.find("Button_close_reward"), true, [this] { OnExit(); });
}

void MailRewardLayer::OnExit() {
  // Keeps the layer alive until this method returns, even if close() drops the owner's reference.
  auto keep = shared_from_this();
  close();
}

}  // namespace app
