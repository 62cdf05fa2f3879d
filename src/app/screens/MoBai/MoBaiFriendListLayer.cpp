/*
 * Fills a side panel with one row per friend and handles the quick visit. The constructor builds
 * the layout, binds the buttons and draws the rows from the shared FriendsData list, while the
 * visit counter comes from the shared record of the visited friend. The quick visit button only
 * sends a request; the reply, listened for from onEnter on, changes both records first and then
 * redraws counter and rows from them. A tap on a row moves the visit to that friend and closes the
 * panel.
 */
#include "app/screens/MoBai/MoBaiFriendListLayer.h"
#include "app/screens/kit/KitConst.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Friends/FriendInteractionData.h"
#include "app/records/Friends/FriendsData.h"
#include "app/roads/FriendRoads.h"
#include "app/roads/SocialServices.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/RewardInfo.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/director/Director.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_friend_visit.pb.h"

#include <algorithm>

namespace app {

using namespace social;

namespace {
// A tag, not a value: setCellData finds the mark among the children of Image_sj by this number.
constexpr int kRiotMark = 3223;
constexpr int kAboveMe = 5;
// Both pointers are fetched anew at each use and can be null, so the callers test them before
// reading.
FriendsData* friends() { return SocialServices::current().friends; }
FriendInteractionData* visiting() { return SocialServices::current().visiting; }
int visitMax() { return kitConstInt("friend_visit_max"); }
}  // namespace

MoBaiFriendListLayer::MoBaiFriendListLayer() : UILayer(true) {
  setName("MoBaiFriendListLayer");
  auto& map = buildLayout("Mobai/Node_mobai_tanchuang");
  // The panel stands against the right edge of the screen.
  if (auto root = map.root(); root && map.find("Image_mobai_floor")) {
    const float width = engine::Director::instance().visibleSize().width;
    // With a screen 1000 wide and a floor 400 wide the root goes to x 800, so a floor centred on
    // the root ends at 1000.
    root->setPositionX(width - map.find("Image_mobai_floor")->contentSize().width / 2);
  }
  // The text from the layout is the template for setData, which overwrites the label; it must be
  // kept before the first setData call.
  if (auto* counter = dynamic_cast<engine::Text*>(map.find("Text_access_n_N"))) counterFormat_ = counter->string();
  onRelease(map.find("Button_switch"), true, [this] { OnExit(); });
  // The request is empty: the reply names the friends that were visited.
  onRelease(map.find("Button_access"), true, [] { kitSend(game_cmd::CFriendFastVisit, pro_friend_visit::CFriendFastVisit()); });
  if (FriendsData* f = friends()) UpDataScroll(&f->friendList());
  setData();
}

void MoBaiFriendListLayer::onEnter() {
  // The handler captures this, so the subscription must not outlast the layer; it is handed over
  // as a factory before the base onEnter runs.
  whileShown([this] { return kitOnReply(game_cmd::SFriendFastVisit, [this](const pro_friend_visit::SFriendFastVisit* m) { onFastVisit(m); }); });
  UILayer::onEnter();
}

void MoBaiFriendListLayer::OnExit() {
  kitEvent(QelEvent::RedDot);
  // close() may drop the last owner, so this reference keeps the object alive until the method has
  // returned.
  auto keep = shared_from_this();
  close();
}

void MoBaiFriendListLayer::setData() {
  const int max = visitMax();
  // Without a visited record no visit counts as made. With a maximum of 10 and 3 made, the label
  // gets 7 and 10.
  const int made = visiting() ? visiting()->GetVisitCount() : 0;
  setLabel(uimap_, "Text_access_n_N", fillText(counterFormat_, {static_cast<long long>(max - made), static_cast<long long>(max)}));
}

// Draws all rows again from the list. A null list leaves the panel as it is, and a layout without
// the scroll view leaves rows_ empty.
void MoBaiFriendListLayer::UpDataScroll(std::vector<FriendInfo>* list) {
  if (!list) return;
  rows_.clear();
  auto* scroll = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_list"));
  if (!scroll) return;
  scroll->innerContainer().removeAllChildren();
  // Sorts the caller's own vector in place: higher levels first, equal levels by the smaller
  // player_id, so the order stays the same from one redraw to the next.
  std::stable_sort(list->begin(), list->end(), [](const FriendInfo& a, const FriendInfo& b) {
    return a.level != b.level ? a.level > b.level : a.player_id < b.player_id;
  });
  // The inner area is never lower than the view. In a view 500 high, 3 rows need 297 and get 500,
  // while 10 rows get 990.
  const float height = std::max(kRowHeight * static_cast<float>(list->size()), scroll->contentSize().height);
  scroll->setInnerContainerSize({scroll->contentSize().width, height});
  // Puts the top of the list in sight: 990 in a view of 500 gives y -490, and a short list gives
  // 0.
  scroll->setInnerContainerPosition({0, scroll->contentSize().height - height});
  for (std::size_t i = 0; i < list->size(); ++i) {
    UiMap row = UiBuilder::shared().createCellNode("Mobai/Node_mobai_list");
    if (!row.root()) continue;
    // Rows are placed by their centre from the top down: at height 990 the first sits at 940.5 and
    // the second at 841.5.
    row.root()->setPosition(scroll->innerContainerSize().width / 2, height - kRowHeight * static_cast<float>(i + 1) + kRowHeight / 2);
    scroll->innerContainer().addChild(row.root());
    setCellData(row, (*list)[i]);
    rows_.push_back(std::move(row));
  }
}

void MoBaiFriendListLayer::setCellData(UiMap& row, const FriendInfo& record) {
  setLabel(row, "Text_name_1", record.name);
  if (auto* holder = row.find("FileNode_friend")) {
    UiMap head = HeadUIHelper::initWithNode(holder->sharedPtr());
    if (record.hero_id != 0) HeadUIHelper::setStaticCell(head, record.hero_id);
    if (auto* mark = head.find("Image_shengpin")) mark->setVisible(record.friend_can_cult || record.friend_can_visit);
  }
  if (auto* sj = row.find("Image_sj"))
    if (auto* riot = sj->childByTag(kRiotMark)) riot->setVisible(record.is_city_riot);
  fillLabel(row, "Text_lv_N", static_cast<long long>(record.level));
  fillLabel(row, "Text_power_N", static_cast<long long>(record.power));
  fillLabel(row, "Text_worship_N", static_cast<long long>(record.prestige));
  // A missing last_offline counts as 0 and so as online.
  setLabel(row, "Text_zaixian", kitText("Leagues", record.last_offline.value_or(0) > 0 ? "Offline" : "Online"));
  // The record is captured by value, because the list may be sorted or changed after the row was
  // drawn.
  onRelease(row.find("Image_sj"), true, [this, record] {
    // The level comes first: below it the friend's home stays as it is, data and all.
    const int level = kitConstInt("level_friend_visit");
    if (kitPlayerLevel() < level) {
      DyDataManager* model = kitModel();
      const std::string document = model ? model->config().constRow("level_friend_visit").text("document") : std::string();
      return MoveMessage::show(fillText(kitText("public", "x_lv_openEX"), {static_cast<long long>(level)}) + document);
    }
    // The reset must come before lookAtFriend, or it would wipe whatever that call puts into the
    // record.
    if (FriendInteractionData* data = visiting()) data->reset();
    lookAtFriend(record);
    // Comes last, since the layer may be gone once OnExit returns.
    OnExit();
  });
}

void MoBaiFriendListLayer::onFastVisit(const pro_friend_visit::SFriendFastVisit* reply) {
  // A missing reply is treated as a failure, and a failure leaves records and rows untouched.
  const int ret = reply ? reply->ret() : error_message::FAILUE;
  if (ret != error_message::SUCCESS) return kitShowError(ret);
  FriendInteractionData* data = visiting();
  FriendsData* list = friends();
  const int max = visitMax();
  int count = 0;
  for (std::int64_t id : reply->visit_friend_ids()) {
    if (data) {
      data->SetVisitIdS(id);
      data->AddVisitCount(1);
    }
    if (list) list->SetVisit(id, false);
    ++count;
  }
  // At the limit no friend can be visited any more, so every flag goes: with a maximum of 10 and 7
  // made, a reply with 3 ids reaches it.
  if (data && list && data->GetVisitCount() >= max) list->SetVisitAll(false);
  if (reply->has_add_prestige() && data) data->AddPrestige(reply->add_prestige());
  // The redraw follows the record changes above, or it would show the old count and marks.
  setData();
  if (list) UpDataScroll(&list->friendList());
  // No friend visited: the server granted nothing, so there is nothing to show.
  DyDataManager* model = kitModel();
  if (count > 0 && model) {
    const auto& config = model->config();
    const auto rewardId = config.row("st_player_level_config", kitPlayerLevel()).integer("friend_visit_reward");
    auto rewards = rewardsFromTableRows(config.list("st_reward", rewardId));
    // The table holds the reward for one visit at the player's level: an entry of 200 with 3
    // friends visited is shown as 600.
    for (auto& r : rewards) r.number *= count;
    // Over this panel, which sits above the home screen's own popups.
    if (!rewards.empty())
      if (auto alert = RewardAlert::show(rewards)) alert->setLocalZOrder(kAboveMe);
  }
  kitEvent(QelEvent::RedDot);
}

}  // namespace app
