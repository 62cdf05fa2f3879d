/*
 * Fills one scroll view with the friends list the chosen tab names and turns taps on its rows into
 * server requests. Control runs from pressTab or a reply handler to SetData, which records tab and
 * mode, then to UpDataScroll, which sorts the list and starts a frame timer that fills rows
 * through setCellData. A tap that gives, receives, answers or unbans first stores the player's id
 * in a member; the reply handler reads that member, edits FriendsData and calls SetData again. The
 * timer and the listeners capture a raw this, so onExit drops both.
 */
#include "app/screens/Friends/FriendLayer.h"
#include "app/screens/kit/KitConst.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/Friends/FriendRecord.h"
#include "app/records/Friends/FriendsData.h"
#include "app/records/Friends/SocialText.h"
#include "app/roads/FriendRoads.h"
#include "app/roads/SocialServices.h"
#include "app/screens/Friends/AddFriendLayer.h"
#include "app/screens/Friends/LookFriendLayer.h"
#include "app/screens/Friends/RecommendFriend.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/scene/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_friend.pb.h"

#include <algorithm>

namespace app {

using namespace social;

namespace {

constexpr int kRiotMarkTag = 1594;
// The order matters: SetData fills slot 1 with the vigor receipts and the other three with the
// friend count.
constexpr const char* kCounters[4] = {"Text_friend_num_N", "Text_friend_num_jingli_N", "Text_shenqing_N", "Text_heimingdan_N"};

// A missing node, or one that is not a Text, yields an empty string.
std::string textOf(UiMap& map, std::string_view name) {
  auto* label = dynamic_cast<engine::Text*>(map.find(name));
  return label ? label->string() : std::string();
}
// Falls back to 0 when no server clock is installed.
std::int64_t now() {
  auto& clock = SocialServices::current().serverNow;
  return clock ? clock() : 0;
}

// A last_offline that is absent, zero or negative counts as online.
bool online(const FriendInfo& f) { return f.last_offline.value_or(0) <= 0; }

}  // namespace

// Both sorts are stable, so equal rows keep their earlier order. In the normal view an online
// level 10 friend stands above an offline level 50 one, since level is compared only between two
// friends of the same online state.
void sortFriendRows(std::vector<FriendInfo>& list, bool giveMode) {
  if (giveMode) {
    std::stable_sort(list.begin(), list.end(),
                     [](const FriendInfo& a, const FriendInfo& b) { return a.give_vigor.value_or(0) > b.give_vigor.value_or(0); });
    return;
  }
  std::stable_sort(list.begin(), list.end(), [](const FriendInfo& a, const FriendInfo& b) {
    if (online(a) != online(b)) return online(a);
    return a.level > b.level;
  });
}

FriendLayer::FriendLayer(int index, std::optional<int> receive) : UILayer(true) {
  setName("FriendLayer");
  auto& map = buildLayout("Haoyou/haoyou");
  _index = index;
  _Receive = receive.value_or(2);
  // The label templates must be read before pressTab below, because SetData overwrites the same
  // labels with filled text.
  for (int k = 0; k < 4; ++k) templates_[k] = textOf(map, kCounters[k]);
  onRelease(map.find("Button_close"), true, [this] { OnExit(); });
  // The button's tag carries the vigor mode between taps; with no button the empty mode leads to
  // the receive view.
  onRelease(map.find("Button_jingli"), true, [this] {
    auto* toggle = uimap_.find("Button_jingli");
    applyVigorToggle(toggle ? std::optional(toggle->tag()) : std::nullopt);
  });
  // Both refusals are decided locally, so an empty list or a used-up daily count costs no request.
  // The message names no players; the reply reports which gifts were taken.
  onRelease(map.find("Button_lingqu"), true, [this] {
    FriendsData* data = friends();
    if (!data) return;
    if (data->GetVigorList().empty()) return MoveMessage::show(kitText("Friend", "NoReceiveEnergy"));
    if (data->GetVigorNum() >= kVigorReceiptsPerDay) return MoveMessage::show(kitText("Friend", "ReceiveEnergyMaxCount"));
    kitSend(game_cmd::CFriendReciveAllVigor, pro_friend::CFriendReciveAllVigor());
  });
  onRelease(map.find("Button_jujue"), true, [this] {
    if (FriendsData* data = friends(); data && !data->GetApplicationList().empty())
      kitSend(game_cmd::CFriendRefuseAll, pro_friend::CFriendRefuseAll());
  });
  onRelease(map.find("Button_tuijian_friend"), true, [] { kitSend(game_cmd::CFriendRecommend, pro_friend::CFriendRecommend()); });
  // A held pointer means the popup is still open, so a second tap adds nothing until the exit
  // event or a successful request resets it.
  onRelease(map.find("Button_add_friend"), true, [this] {
    if (_AddFriendLayer) return;
    _AddFriendLayer = std::make_shared<AddFriendLayer>();
    addChild(_AddFriendLayer, 10);
  });
  wireTabs(map, "Node_Friend_checkbox_", 4, [this](int tab) { pressTab(tab, true); });
  pressTab(_index, false);
  openEffect();
}

// The row timer's lambda uses this, so it must not outlive the window.
FriendLayer::~FriendLayer() { stopRows(); }

FriendsData* FriendLayer::friends() const { return SocialServices::current().friends; }

void FriendLayer::onEnter() {
  handleReplies();
  auto& events = engine::eventDispatcher();
  // The three data events redraw only when the tab they concern is on display; other tabs read the
  // changed list when they are next opened.
  listeners_.push_back(events.addCustom("Message_AddNewPlayer", [this](const engine::CustomEvent&) {
    if (_index == 1) SetData(1, std::nullopt);
  }));
  listeners_.push_back(events.addCustom("Message_FriendGiveVigorNotify", [this](const engine::CustomEvent&) {
    if (_index == 2 && _Receive == 1) SetData(2, 1);
  }));
  listeners_.push_back(events.addCustom("Message_FriendRequestNotify", [this](const engine::CustomEvent&) {
    if (_index == 3) SetData(3, std::nullopt);
  }));
  listeners_.push_back(events.addCustom("Message_Addfriend", [this](const engine::CustomEvent& e) { onAddFriendResult(e.payload); }));
  // Dropping the pointer makes the next recommendation reply build a new popup instead of updating
  // one that has closed.
  listeners_.push_back(events.addCustom("Message_ExitRecommendFriend", [this](const engine::CustomEvent&) {
    _RecommendFriendLayer.reset();
    _RecommendFriends.clear();
  }));
  listeners_.push_back(events.addCustom("Message_ExitAddFriendLayer", [this](const engine::CustomEvent&) { _AddFriendLayer.reset(); }));
  UILayer::onEnter();
}

// This is the scene's exit hook; OnExit below, spelled with a capital, is the window's own closing
// call.
void FriendLayer::onExit() {
  stopRows();
  listeners_.clear();
  UILayer::onExit();
}

void FriendLayer::OnExit() {
  stopRows();
  close();
}

void FriendLayer::handleReplies() {
  // A new server day: the friend list asked again carries today's gifts and receipts.
  whileShown([this] { return kitOnEvent(QelEvent::DayChange, this, [this] { SetData(_index, _Receive); }); });
  whileShown([this] {
    // Here and in the handlers below a null reply is treated as a failure, so its fields are read
    // only after success.
    return kitOnReply(game_cmd::SFriendRecommend, [this](const pro_friend::SFriendRecommend* reply) {
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret != error_message::SUCCESS) return MoveMessage::showret(ret);
      setRecommendData(*reply);
    });
  });
  whileShown([this] {
    // Zeroing give_vigor locally makes the redraw sort this friend below those who can still be
    // given to and swap the gift button for Image_94. A failed gift changes nothing and shows no
    // message.
    return kitOnReply(game_cmd::SFriendGiveVigor, [this](const pro_friend::SFriendGiveVigor* reply) {
      if (!reply || reply->ret() != error_message::SUCCESS) return;
      if (FriendInfo* f = friends() ? friends()->friendById(_GitEnergyData) : nullptr) f->give_vigor = 0;
      SetData(2, 2);
    });
  });
  whileShown([this] {
    // A single receipt adds 1 to the local count, whereas the receive-all reply below brings the
    // new total and replaces it.
    return kitOnReply(game_cmd::SFriendReciveVigor, [this](const pro_friend::SFriendReciveVigor* reply) {
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret != error_message::SUCCESS) return MoveMessage::showret(ret);
      if (!friends()) return;
      friends()->RemoveFromVigorList(_GitEnergyData);
      friends()->AddVigorNum(1);
      SetData(2, 1);
      redDot();
    });
  });
  whileShown([this] {
    // Only the ids the server lists leave the gift list, so gifts it did not grant stay waiting.
    return kitOnReply(game_cmd::SFriendReciveAllVigor, [this](const pro_friend::SFriendReciveAllVigor* reply) {
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret != error_message::SUCCESS) return MoveMessage::showret(ret);
      if (!friends()) return;
      for (std::int64_t id : reply->player_ids()) friends()->RemoveFromVigorList(id);
      friends()->SetVigorNum(reply->get_vigor_num());
      SetData(2, 1);
      redDot();
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SFriendResponse, [this](const pro_friend::SFriendResponse* reply) {
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (!friends()) return;
      // A friend is added only if the tap was an accept, he is not in the list yet and the reply
      // carries his record. If he has a vigor gift waiting, he joins the gift list too.
      if (ret == error_message::SUCCESS) {
        if (_addfriendAgree == 1 && !friends()->IsHaveFriend(_addfriendData) && reply->friends_size() > 0) {
          FriendInfo added = friendRecord(reply->friends(0));
          friends()->AddFriend(added);
          if (added.get_vigor.value_or(0) > 0) friends()->AddVigorList(added);
        }
      } else if (ret != error_message::FRIEND_ALREADY_IS_FRIEND) {
        return MoveMessage::showret(ret);
      }
      friends()->RemoveFromApplication(_addfriendData);
      SetData(3, std::nullopt);
      redDot();
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SFriendRefuseAll, [this](const pro_friend::SFriendRefuseAll* reply) {
      if (!reply || reply->ret() != error_message::SUCCESS || !friends()) return;
      friends()->SetApplicationList({});
      SetData(3, std::nullopt);
      redDot();
    });
  });
  whileShown([this] {
    return kitOnReply(game_cmd::SFriendUnban, [this](const pro_friend::SFriendUnban* reply) {
      const int ret = reply ? reply->ret() : error_message::FAILUE;
      if (ret != error_message::SUCCESS) return MoveMessage::showret(ret);
      if (!friends()) return;
      friends()->RemoveBlockFriend(_relievefriendData);
      SetData(4, std::nullopt);
    });
  });
}

void FriendLayer::redDot() { kitEvent(QelEvent::RedDot); }

// The constructor passes false for sound, so opening the window is silent and only real tab taps
// are heard.
void FriendLayer::pressTab(int index, bool sound) {
  if (sound) {
    kitSound("touch_name");
    kitSound("Effect_qieye");
  }
  PressCheckBox(index);
  // The tag must be set before SetData, which clears _Receive for every tab but 2. On tab 2
  // applyVigorToggle then replaces the tag.
  if (auto* toggle = uimap_.find("Button_jingli")) toggle->setTag(_Receive.value_or(2));
  if (index == 2) return applyVigorToggle(_Receive);
  SetData(index, std::nullopt);
}

// Changes only the tab marks and panels; loading the list is left to SetData.
void FriendLayer::PressCheckBox(int index) {
  pressCheckBox(uimap_, "Node_Friend_checkbox_", 4, index);
  for (int tab = 1; tab <= 4; ++tab) {
    setShown(uimap_, "Node_show_" + std::to_string(tab), tab == index);
    setShown(uimap_, "Image_show_" + std::to_string(tab), tab == index);
  }
}

// The toggle always names the mode its next tap shows.
void FriendLayer::applyVigorToggle(std::optional<int> mode) {
  // The argument is the mode being left, not the one to show: 1 leads to the give view and stores
  // tag 2, while 2 or an empty value leads to the receive view and stores tag 1. The next tap
  // passes that tag back and so flips the view.
  auto* toggle = uimap_.find("Button_jingli");
  if (mode == 1) {
    SetData(2, 2);
    if (toggle) toggle->setTag(2);
    setLabel(uimap_, "Text_zs_lq", kitText("Friend", "ReceiveEnergy"));
  } else {
    SetData(2, 1);
    if (toggle) toggle->setTag(1);
    setLabel(uimap_, "Text_zs_lq", kitText("Friend", "GivingEnergy"));
  }
}

// Hands out pointers to the live lists in FriendsData, so sorting through them reorders the stored
// data. Tab 1 and the give mode of tab 2 share the friend list, which is why each redraw sorts
// again. Null means no data or an unknown tab.
std::vector<FriendInfo>* FriendLayer::listOf(int index, std::optional<int> receive) const {
  FriendsData* data = friends();
  if (!data) return nullptr;
  switch (index) {
    case 1: return &data->friendList();
    case 2: return receive == 1 ? &data->vigorList() : &data->friendList();
    case 3: return &data->applicationList();
    case 4: return &data->blockList();
    default: return nullptr;
  }
}

void FriendLayer::SetData(int index, std::optional<int> receive) {
  // Leaves tab, mode and rows untouched when there is no list to show, and guarantees that
  // friends() is not null further down.
  if (!listOf(index, receive)) return;
  _index = index;
  // The mode has meaning on tab 2 alone: SetData(3, 2) leaves _Receive empty.
  _Receive = index == 2 ? receive : std::nullopt;
  UpDataScroll(index, _Receive);
  FriendsData& data = *friends();
  const long long count = static_cast<long long>(data.GetFriendList().size());
  // With 12 friends and 3 receipts, slot 1 is filled with 3 and 25 and the other slots with 12 and
  // 40.
  for (int k = 0; k < 4; ++k) {
    const bool vigor = k == 1;
    setLabel(uimap_, kCounters[k],
            fillText(templates_[k], {vigor ? static_cast<long long>(data.GetVigorNum()) : count,
                                     static_cast<long long>(vigor ? kVigorReceiptsPerDay : kFriendCap)}));
  }
  setShown(uimap_, "Button_lingqu", index == 2 && _Receive == 1);
  setShown(uimap_, "Image_hongdian_hy_2", !data.GetApplicationList().empty());
  // At 25 receipts this dot goes out even if gifts are still waiting, since none can be taken
  // today.
  setShown(uimap_, "Image_hongdian_hy_1", !data.GetVigorList().empty() && data.GetVigorNum() < kVigorReceiptsPerDay);
}

// Clearing the handle makes repeated calls harmless; the window calls this on redraw, on exit, on
// destruction and from the timer itself.
void FriendLayer::stopRows() {
  if (updatetime1) engine::scheduler().cancel(updatetime1);
  updatetime1 = {};
}

void FriendLayer::UpDataScroll(int index, std::optional<int> receive) {
  // The old timer has to stop before the container is emptied, or it would go on adding rows of
  // the previous list.
  stopRows();
  rows_.clear();
  auto* scroll = dynamic_cast<engine::ScrollView*>(uimap_.find("ScrollView_vessel"));
  std::vector<FriendInfo>* list = listOf(index, receive);
  if (!scroll || !list) return;
  scroll->innerContainer().removeAllChildren();
  sortFriendRows(*list, index == 2 && receive == 2);
  // The container is never shorter than the view. In a view 500 high, 3 rows need 321, so it stays
  // 500 at position 0; 10 rows make it 1070, and position -570 puts the first row at the top.
  const float height = std::max(kRowHeight * static_cast<float>(list->size()), scroll->contentSize().height);
  scroll->setInnerContainerSize({scroll->contentSize().width, height});
  scroll->setInnerContainerPosition({0, scroll->contentSize().height - height});
  if (list->empty()) return;
  // The timer's lambda is not mutable, so the row counter lives behind a shared pointer to survive
  // from frame to frame.
  auto next = std::make_shared<std::size_t>(0);
  // One row a frame, stacked from the top.
  updatetime1 = engine::scheduler().everyFrame(
      [this, index, receive, next, scroll, height](float) {
        // The list is looked up again each frame because it may have changed since the timer
        // started; a list that became shorter just ends the build.
        std::vector<FriendInfo>* rows = listOf(index, receive);
        if (!rows || *next >= rows->size()) return stopRows();
        // A copy, so that changes to the vector cannot pull the record away from the row being
        // filled.
        const FriendInfo record = (*rows)[*next];
        // Counting before the row is created means a layout that fails to load leaves a gap
        // instead of being tried every frame.
        ++*next;
        UiMap row = UiBuilder::shared().createCellNode("Haoyou/jiangli");
        if (!row.root()) return;
        // The counter is already one ahead here: with height 1070 the first row is centred at
        // 1016.5 and the second at 909.5.
        row.root()->setPosition(scroll->innerContainerSize().width / 2, height - kRowHeight * static_cast<float>(*next) + kRowHeight / 2);
        scroll->innerContainer().addChild(row.root());
        setCellData(index, row, record, receive);
        rows_.push_back(std::move(row));
        if (*next >= rows->size()) stopRows();
      },
      this);
}

// Fills one row of a layout shared by all four tabs, so every optional control is shown or hidden
// here explicitly. The tap handlers capture copies of the record or its id, not the row or the
// list entry.
void FriendLayer::setCellData(int index, UiMap& row, const FriendInfo& record, std::optional<int> receive) {
  const bool giveMode = index == 2 && receive == 2;
  // Any mode other than 2 counts as receiving, the empty one included.
  const bool receiveMode = index == 2 && receive != 2;
  FriendsData* data = friends();
  if (auto* riot = row.root()->childByTag(kRiotMarkTag)) riot->setVisible(index == 1 && data && data->GetCityRiot(record.player_id));
  auto* look = row.find("Button_Look");
  if (look) {
    look->setVisible(index == 1 || index == 4);
    // The look and gift buttons each hold a label named Text_49, so the search starts below the
    // button rather than at the row.
    if (auto* label = dynamic_cast<engine::Text*>(findBelow(*look, "Text_49")))
      label->setString(kitText("Friend", index == 4 ? "Relieve" : "Look"));
    if (auto* red = findBelow(*look, "Image_hongdian_15"))
      red->setVisible(record.friend_can_cult || record.friend_can_visit);
  }
  setShown(row, "Text_OffLine_N", index != 3);
  setLabel(row, "Text_OffLine_N", offlineText(record, now()));
  setShown(row, "Button_Agree", index == 3);
  setShown(row, "Button_Refuse", index == 3);
  setShown(row, "Button_addfriend", false);
  auto* gift = row.find("Button_GitEnergy");
  if (gift) {
    // An absent value equals neither 1 nor 0. In give mode 1 shows the button, 0 shows Image_94
    // further down, and an absent give_vigor shows neither.
    const bool shown = (receiveMode && record.get_vigor == 1) || (giveMode && record.give_vigor == 1);
    gift->setVisible(shown);
    if (auto* label = dynamic_cast<engine::Text*>(findBelow(*gift, "Text_49")))
      label->setString(kitText("Friend", receiveMode ? "ReceiveEnergy" : "GivingEnergy"));
  }
  setShown(row, "Image_94", giveMode && record.give_vigor == 0);
  setLabel(row, "Text_name_N", record.name);
  setLabel(row, "Text_level_N", fillText(kitText("Friend", "Friend_1"), {static_cast<long long>(record.level)}));
  setLabel(row, "Text_Fight_N", fillText(kitText("Friend", "Friend_2"), {static_cast<long long>(record.power)}));
  setLabel(row, "Text_Gang_N", fillText(kitText("Friend", "Friend_3"), {record.guild_name}));
  if (auto* holder = row.find("FileNode_1")) {
    UiMap head = HeadUIHelper::initWithNode(holder->sharedPtr());
    // Hero id 0 means there is no hero to draw, so the head keeps its layout look.
    if (record.hero_id != 0) HeadUIHelper::setStaticCell(head, record.hero_id);
    if (auto* advance = head.find("Image_jinjie")) advance->setVisible(false);
    if (index == 1)
      if (auto* image = head.find("Image_touxiang")) onRelease(image, true, [this, record] { openCard(record); });
  }

  const std::int64_t id = record.player_id;
  // One button serves two tabs: on tab 1 it visits the friend, on tab 4 it lifts the block.
  if (look && index == 1) onRelease(look, true, [this, record] { visitFriend(record); });
  if (look && index == 4)
    onRelease(look, true, [this, id] {
      _relievefriendData = id;
      pro_friend::CFriendUnban msg;
      msg.set_player_id(id);
      kitSend(game_cmd::CFriendUnban, msg);
    });
  if (gift && giveMode)
    onRelease(gift, true, [this, id] {
      _GitEnergyData = id;
      pro_friend::CFriendGiveVigor msg;
      msg.set_player_id(id);
      kitSend(game_cmd::CFriendGiveVigor, msg);
    });
  if (gift && receiveMode)
    onRelease(gift, true, [this, id] {
      // The limit is checked at the tap, not when the row is drawn, because other receipts may
      // have raised the count in between.
      if (friends() && friends()->GetVigorNum() >= kVigorReceiptsPerDay)
        return MoveMessage::show(kitText("Friend", "ReceiveEnergyMaxCount"));
      _GitEnergyData = id;
      pro_friend::CFriendReciveVigor msg;
      msg.set_player_id(id);
      kitSend(game_cmd::CFriendReciveVigor, msg);
    });
  if (index == 3) {
    for (const char* name : {"Button_Agree", "Button_Refuse"}) {
      engine::Node* button = row.find(name);
      if (!button) continue;
      // Accept sends 1; refuse sends its own layout tag, which differs from 1.
      const int value = std::string_view(name) == "Button_Agree" ? 1 : button->tag();
      onRelease(button, true, [this, id, value] {
        _addfriendData = id;
        // The answer is kept beside the id because the reply handler adds a friend only after an
        // accept.
        _addfriendAgree = value;
        pro_friend::CFriendResponse msg;
        msg.set_player_id(id);
        msg.set_result(value);
        kitSend(game_cmd::CFriendResponse, msg);
      });
    }
  }
}

// Below the required level the player gets a message made of that level and the configured
// document text, which is left out when there is no model. The window closes in both cases, and
// closing comes last, after the final use of the record.
void FriendLayer::visitFriend(const FriendInfo& record) {
  DyDataManager* model = kitModel();
  const int openLevel = kitConstInt("level_friend_visit");
  if (kitPlayerLevel() >= openLevel) {
    lookAtFriend(record);
  } else {
    std::string document;
    if (model) document = model->config().constRow("level_friend_visit").text("document");
    MoveMessage::show(fillText(kitText("public", "x_lv_openEX"), {static_cast<long long>(openLevel)}) + document);
  }
  OnExit();
}

// The card is a child of this window, placed above the finder popups. It reports true only after a
// change, so merely closing it does not redraw the list.
void FriendLayer::openCard(const FriendInfo& record) {
  auto card = std::make_shared<LookFriendLayer>(record.player_id, [this](std::optional<bool> updated) {
    if (updated == true) SetData(1, std::nullopt);
  });
  addChild(card, 20);
}

// Entries without player info are skipped. An open popup is refilled in place, so asking again
// does not stack a second one.
void FriendLayer::setRecommendData(const pro_friend::SFriendRecommend& reply) {
  _RecommendFriends.clear();
  for (const auto& entry : reply.friends())
    if (entry.has_player_info()) _RecommendFriends.push_back(friendRecord(entry));
  if (!_RecommendFriendLayer) {
    _RecommendFriendLayer = std::make_shared<RecommendFriend>(_RecommendFriends);
    addChild(_RecommendFriendLayer, 10);
  } else {
    _RecommendFriendLayer->UpDataScroll(_RecommendFriends);
  }
}

void FriendLayer::onAddFriendResult(const std::any& payload) {
  // The pointer form of any_cast gives null for a payload of another type instead of throwing, and
  // that case ends up as a failure.
  const auto* reply = std::any_cast<std::shared_ptr<const pro_friend::SFriendRequest>>(&payload);
  const int ret = reply && *reply ? (*reply)->ret() : error_message::FAILUE;
  if (ret != error_message::SUCCESS) return kitShowError(ret);
  // A player just asked is taken off the recommendations, so the popup no longer offers him.
  if (_RecommendFriendLayer && _RecommendFriendLayer->requested()) {
    const std::int64_t id = *_RecommendFriendLayer->requested();
    _RecommendFriends.erase(std::remove_if(_RecommendFriends.begin(), _RecommendFriends.end(),
                                           [id](const FriendInfo& f) { return f.player_id == id; }),
                            _RecommendFriends.end());
    _RecommendFriendLayer->UpDataScroll(_RecommendFriends);
  }
  if (_AddFriendLayer) {
    _AddFriendLayer->OnExit();
    _AddFriendLayer.reset();
  }
  redDot();
  MoveMessage::show(kitText("Friend", "ApplicationSuccess"));
}

}  // namespace app
