/*
 * Fills a scroll view with one row per recommended player and sends two kinds of request, for a
 * new list and for a friendship. The constructor wires the refresh and the closing tap, then
 * passes its list to UpDataScroll, which replaces all rows and can run again with a later list. No
 * reply is handled here: an add tap notes the player in requested_ and sends. OnExit closes the
 * layer first and then announces it by an event.
 */
#include "app/screens/Friends/RecommendFriend.h"

#include "app/base/TextFormat.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/event/EventDispatcher.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/GameCmd.h"
#include "pro_friend.pb.h"

#include <algorithm>

namespace app {

using namespace social;

namespace {
constexpr float kRowHeight = 107;
}  // namespace

RecommendFriend::RecommendFriend(const std::vector<FriendInfo>& list) : UILayer(true) {
  setName("RecommendFriend");
  auto& map = buildLayout("Haoyou/Node_tuijian");
  onRelease(map.find("Button_shuaxin"), true, [] { kitSend(game_cmd::CFriendRecommend, pro_friend::CFriendRecommend()); });
  onRelease(this, true, [this] { OnExit(); });
  UpDataScroll(list);
  openEffect();
}

void RecommendFriend::UpDataScroll(const std::vector<FriendInfo>& list) {
  auto* scroll = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_2"));
  rows_.clear();
  if (!scroll) return;
  scroll->innerContainer().removeAllChildren();
  // The container is never shorter than the view, so a short list still starts at the top. With 5
  // rows in a view 400 high, height is 535, the container sits at y -135 and the first row's
  // centre is at 535 - 107 + 53.5 = 481.5.
  const float height = std::max(kRowHeight * static_cast<float>(list.size()), scroll->contentSize().height);
  scroll->setInnerContainerSize({scroll->contentSize().width, height});
  scroll->setInnerContainerPosition({0, scroll->contentSize().height - height});
  for (std::size_t k = 0; k < list.size(); ++k) {
    const FriendInfo& record = list[k];
    UiMap row = UiBuilder::shared().createCellNode("Haoyou/jiangli");
    if (!row.root()) continue;
    row.root()->setPosition(scroll->innerContainerSize().width / 2, height - kRowHeight * static_cast<float>(k + 1) + kRowHeight / 2);
    scroll->innerContainer().addChild(row.root());
    if (auto* name = dynamic_cast<engine::Text*>(row.find("Text_name_N"))) name->setString(record.name);
    fillLabel(row, "Text_level_N", static_cast<long long>(record.level));
    fillLabel(row, "Text_Fight_N", static_cast<long long>(record.power));
    fillLabel(row, "Text_Gang_N", record.guild_name);
    if (auto* holder = row.find("FileNode_1")) {
      UiMap head = HeadUIHelper::initWithNode(holder->sharedPtr());
      // A hero_id of 0 sets no head and leaves Image_94 as the layout has it.
      if (record.hero_id != 0) {
        HeadUIHelper::setStaticCell(head, record.hero_id);
        setShown(row, "Image_94", false);
      }
    }
    for (const char* name : {"Button_Look", "Text_OffLine_N", "Button_Agree", "Button_Refuse", "Button_GitEnergy"}) setShown(row, name, false);
    if (auto* riot = row.root()->childByTag(1594)) riot->setVisible(false);
    setShown(row, "Button_addfriend", true);
    // The button's handler runs long after this loop, when the caller's list may be gone, so it
    // holds copies and not the record.
    const std::int64_t id = record.player_id;
    const std::string playerName = record.name;
    onRelease(row.find("Button_addfriend"), true, [this, id, playerName] {
      requested_ = id;
      pro_friend::CFriendRequest msg;
      msg.set_player_id(id);
      msg.set_player_name(playerName);
      kitSend(game_cmd::CFriendRequest, msg);
    });
    rows_.push_back(std::move(row));
  }
}

void RecommendFriend::OnExit() {
  auto keep = shared_from_this();
  close();
  engine::eventDispatcher().dispatchCustom("Message_ExitRecommendFriend");
}

}  // namespace app
