/*
 * Asks the server for the friends' territories each time the popup is entered and builds one row
 * per friend from the reply. The constructor sets up the reply handler, onEnter sends the request,
 * and onList fills the scroll view. Choosing a friend goes out through onView_, after which the
 * popup closes.
 */
#include "app/screens/FightBack/FightBackFriendLayer.h"

#include "app/base/TextFormat.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/ListRows.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_fightback.pb.h"

namespace app {

FightBackFriendLayer::FightBackFriendLayer(int helpCount, OnView onView) : onView_(std::move(onView)) {
  setName("FightBackFriendLayer");
  buildLayout("Strike_back/Node_friend_manor");
  cell::setText(uimap_, "Text_help_friends_N", fillText(kitText("FightBack", "helpFriends"), {static_cast<long long>(helpCount)}));
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  whileShown([this] {
    return kitOnReply(game_cmd::SGetFightBackFriendList, [this](const pro_fightback::SGetFightBackFriendList* reply) {
      // A null reply has no result code to read, so it is reported as a general failure.
      if (reply == nullptr) return kitShowError(error_message::FAILUE);
      onList(*reply);
    });
  });
  openEffect();
}

std::shared_ptr<FightBackFriendLayer> FightBackFriendLayer::show(int helpCount, OnView onView) {
  return UILayer::show<FightBackFriendLayer>(helpCount, std::move(onView));
}

void FightBackFriendLayer::onEnter() {
  UILayer::onEnter();
  kitSend(game_cmd::CGetFightBackFriendList, pro_fightback::CGetFightBackFriendList());
}

void FightBackFriendLayer::onList(const pro_fightback::SGetFightBackFriendList& reply) {
  // A refusal returns before rows_ is touched, so rows from an earlier reply stay as they are.
  if (reply.ret() != error_message::SUCCESS) return kitShowError(reply.ret());
  rows_.clear();
  const auto* view = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_friend"));
  // Falls back to 0 when the scroll view is missing; the loop below then also depends on prepare
  // having returned a list.
  const float viewHeight = view ? view->contentSize().height : 0;
  engine::ScrollView* list = list_rows::prepare(uimap_, "ScrollView_friend", reply.datas_size(), kRowHeight, viewHeight);
  for (int i = 0; list && i < reply.datas_size(); ++i) {
    const auto& entry = reply.datas(i);
    UiMap row = UiBuilder::shared().createCellNode("Strike_back/Node_friend_manor_message");
    // A row whose layout fails is skipped, but its index still counts, so its slot stays blank and
    // the later rows keep their places.
    if (!row.root()) continue;
    list_rows::place(*list, row, i, kRowHeight);
    if (engine::Node* holder = row.find("FileNode_head")) {
      UiMap head = HeadUIHelper::initWithNode(holder->shared_from_this());
      HeadUIHelper::setStaticCell(head, entry.hero_id());
    }
    cell::setText(row, "Text_name", entry.name());
    cell::setText(row, "Text_territory_N", kitText("FightBack", "ExistingTerritory") + std::to_string(entry.occupied_city_number()));
    cell::setText(row, "Text_invasion_N", kitText("FightBack", "InvasionTerritory") + std::to_string(entry.riot_number()));
    cell::setVisible(row, "Image_monster", entry.riot_number() > 0);
    // Copied out of the entry, because the button may be pressed long after the reply has gone.
    const std::int64_t friendId = entry.player_id();
    onRelease(row.find("Button_view"), true, [this, friendId] {
      if (onView_) onView_(friendId);
      close();
    });
    rows_.push_back(std::move(row));
  }
}

}  // namespace app
