// The friends window as a player reaches it against the local server, with a second player
// logged in beside: a request sent by the other player and accepted here, vigor gifts both ways
// with the daily cap the server keeps, the player card with its letter, the block list.
#include "social/SocialRoad.h"

#include <algorithm>

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Friends/FriendsData.h"
#include "app/roads/MyApp.h"
#include "app/screens/Friends/FriendLayer.h"
#include "app/screens/Friends/LookFriendLayer.h"
#include "app/screens/Friends/PrivateLetter.h"
#include "app/screens/Friends/RecommendFriend.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/MoveMessage.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "packages/proto/ErrorMessage.h"
#include "pro_friend.pb.h"
#include "pro_mail.pb.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kDay = 86400;

class FriendsRoad : public socialtest::SocialRoad {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(logIn(serverClock()));
    ASSERT_TRUE(driver->runUntil([&] { return friends().GetFriendList().size() == 3; }, 600));
    ASSERT_NO_FATAL_FAILURE(logInPartner());
    driver->settle();
  }

  app::FriendsData& friends() { return driver->client().link().friends(); }
  std::int64_t me() { return driver->game().player().info.player_id(); }
  std::int64_t partner() { return driver->game().secondPlayer().player_id(); }
  app::FriendLayer* window() { return dynamic_cast<app::FriendLayer*>(driver->find("FriendLayer")); }
  // The shown row of that player, once the rows are built.
  app::UiMap* rowOf(const std::string& name) {
    if (!window()) return nullptr;
    for (auto& row : const_cast<std::vector<app::UiMap>&>(window()->rows()))
      if (text(row, "Text_name_N") == name) return &row;
    return nullptr;
  }
  bool openWindow() {
    if (!driver->tap("Button_friend")) return false;
    const bool open = until([&] { return window() && window()->rows().size() == friends().GetFriendList().size(); });
    driver->settle();
    return open;
  }
  bool tab(int k) {
    return window() && driver->tap("Button_tab_" + std::to_string(k)) && until([&] { return window()->shownTab() == k; });
  }
  // A tap in the screen's corner, on the dim of the popup on top.
  void tapBackdrop() {
    driver->settle();
    engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, {12, 12});
    engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, {12, 12});
  }
};

TEST_F(FriendsRoad, ARequestFromTheOtherPlayerIsAcceptedAndBothSidesBecomeFriends) {
  ASSERT_TRUE(openWindow());
  shoot("friends_list");
  EXPECT_EQ(text(*rowOf("星野小葵"), "Text_OffLine_N"), "離線3小時") << "offline times by the server clock";

  pro_friend::CFriendRequest request;
  request.set_player_name(driver->game().player().info.name());
  peer->send(game_cmd::CFriendRequest, &request);
  ASSERT_TRUE(until([&] { return friends().IsHaveApplication(partner()); })) << "the request reaches this player as a push";
  ASSERT_TRUE(tab(3));
  ASSERT_TRUE(until([&] { return window()->rows().size() == 2; }));
  EXPECT_NE(driver->find("Image_hongdian_hy_2"), nullptr);
  shoot("friends_requests");

  ASSERT_TRUE(tapIn(*rowOf("晨光旅人"), "Button_Agree"));
  ASSERT_TRUE(until([&] { return friends().IsHaveFriend(partner()); }));
  EXPECT_FALSE(friends().IsHaveApplication(partner()));
  ASSERT_TRUE(until([&] { return peer->count(game_cmd::SFriendAddNotify) == 1; })) << "the other player hears of it";
  EXPECT_EQ(peer->last<pro_friend::SFriendAddNotify>(game_cmd::SFriendAddNotify)->player_id(), me());
  EXPECT_TRUE(driver->game().social().account(partner())->friends.count(me()));

  // Accepting the same request again is refused by the server; the row is gone already.
  EXPECT_EQ(driver->game().social().requestsTo(me()).size(), 1u);
  ASSERT_TRUE(tab(1));
  ASSERT_TRUE(until([&] { return window()->rows().size() == 4; }));
  EXPECT_EQ(text(*rowOf("晨光旅人"), "Text_OffLine_N"), "在線");
  EXPECT_EQ(window()->rows().front().find("Text_name_N") != nullptr, true);
  EXPECT_EQ(text(const_cast<app::UiMap&>(window()->rows().front()), "Text_name_N"), "晨光旅人") << "online first";
}

TEST_F(FriendsRoad, VigorGiftsGoBothWaysAndTheServerKeepsTheDailyCap) {
  // Make the other player a friend through the server, as an accepted request does.
  pro_friend::CFriendRequest request;
  request.set_player_id(me());
  peer->send(game_cmd::CFriendRequest, &request);
  ASSERT_TRUE(until([&] { return friends().IsHaveApplication(partner()); }));
  ASSERT_TRUE(openWindow());
  ASSERT_TRUE(tab(3));
  ASSERT_TRUE(until([&] { return rowOf("晨光旅人") != nullptr; }));
  ASSERT_TRUE(tapIn(*rowOf("晨光旅人"), "Button_Agree"));
  ASSERT_TRUE(until([&] { return friends().IsHaveFriend(partner()); }));

  // Give mode: a gift to the other player reaches him as a push; the row shows it given.
  ASSERT_TRUE(tab(2));
  EXPECT_EQ(window()->vigorMode(), 1) << "the vigor tab opens on the gifts waiting";
  ASSERT_TRUE(until([&] { return window()->rows().size() == 2; }));
  shoot("friends_vigor_receive");
  ASSERT_TRUE(driver->tap("Button_jingli"));
  ASSERT_TRUE(until([&] { return window()->vigorMode() == 2 && window()->rows().size() == 4; }))
      << window()->rows().size();
  ASSERT_TRUE(tapIn(*rowOf("晨光旅人"), "Button_GitEnergy"));
  ASSERT_TRUE(until([&] { return peer->count(game_cmd::SFriendGiveVigorNotify) == 1; }));
  ASSERT_TRUE(until([&] { return window()->rows().size() == 4 && rowOf("晨光旅人") && rowOf("晨光旅人")->find("Image_94")->isVisible(); }));
  EXPECT_FALSE(rowOf("晨光旅人")->find("Button_GitEnergy")->isVisible());
  EXPECT_EQ(text(const_cast<app::UiMap&>(window()->rows().back()), "Text_name_N"), "晨光旅人") << "given friends come last";
  shoot("friends_vigor_give");

  // The other player's gift arrives once however often he is told, and is received here.
  pro_friend::CFriendGiveVigor gift;
  gift.set_player_id(me());
  peer->send(game_cmd::CFriendGiveVigor, &gift);
  peer->send(game_cmd::CFriendGiveVigor, &gift);  // refused by the server: given today
  ASSERT_TRUE(until([&] { return friends().IsInVigorList(partner()); }));
  ASSERT_TRUE(until([&] { return peer->count(game_cmd::SFriendGiveVigor) == 2; }));
  EXPECT_EQ(peer->last<pro_friend::SFriendGiveVigor>(game_cmd::SFriendGiveVigor)->ret(), error_message::REWARD_HAS_BEEN_GOT);
  ASSERT_TRUE(driver->tap("Button_jingli"));
  ASSERT_TRUE(until([&] { return window()->vigorMode() == 1 && window()->rows().size() == 3; }));
  auto& info = driver->client().link().data().roleData().player_info();
  const auto vigorBefore = info.vigor;
  ASSERT_TRUE(tapIn(*rowOf("晨光旅人"), "Button_GitEnergy"));
  ASSERT_TRUE(until([&] { return friends().GetVigorNum() == 4 && !friends().IsInVigorList(partner()); }));
  EXPECT_TRUE(until([&] { return info.vigor == vigorBefore + 2; })) << "the gift's vigor reaches the player";

  // Below the client's count the server still refuses at its own cap: a toast, nothing changes.
  driver->game().social().account(me())->receivedToday = 25;
  ASSERT_TRUE(driver->tap("Button_lingqu"));
  ASSERT_TRUE(until([&] { return driver->find("Text_tip_N") != nullptr; }));
  {
    // The toast is drawn over the friends window, which stands above the home screen.
    const auto onScene = [](const engine::Node* node) {
      while (node->parent() != nullptr && node->parent()->parent() != nullptr) node = node->parent();
      return node;
    };
    const auto& layers = onScene(window())->parent()->children();
    const auto place = [&](const engine::Node* node) {
      return std::find_if(layers.begin(), layers.end(), [&](const auto& n) { return n.get() == node; }) - layers.begin();
    };
    EXPECT_GT(place(onScene(driver->find("Text_tip_N"))), place(onScene(window()))) << "the toast under the window";
    driver->screenshot("social/friends_vigor_refused");
  }
  EXPECT_EQ(friends().GetVigorList().size(), 2u);
  EXPECT_EQ(friends().GetVigorNum(), 4);

  // The server's next day counts again: receive all takes both waiting gifts.
  now += kDay;
  ASSERT_TRUE(driver->tap("Button_lingqu"));
  ASSERT_TRUE(until([&] { return friends().GetVigorList().empty(); }));
  EXPECT_EQ(friends().GetVigorNum(), 2) << "the count is the server's, of its new day";
  ASSERT_NE(window(), nullptr);
  EXPECT_FALSE(window()->uimap().find("Image_hongdian_hy_1")->isVisible());
}

// The window kept open across the server's midnight (UTC+8): the gifts given and the receipts
// counted start again, as the server counts them, and the server takes the new day's gift.
class FriendsAcrossMidnight : public FriendsRoad {
 protected:
  static constexpr std::int64_t kMidnight = 1767283200;  // 2 January 2026 00:00 UTC+8
  FriendsAcrossMidnight() { now = kMidnight - 600; }
};

TEST_F(FriendsAcrossMidnight, TheOpenWindowShowsTheNewDaysGiftsAndReceipts) {
  const std::string sample = "星野小葵";
  ASSERT_TRUE(openWindow());
  ASSERT_TRUE(tab(2));
  auto counter = [&] { return text(window()->uimap(), "Text_friend_num_jingli_N"); };
  EXPECT_EQ(counter(), "今日領取：3/25");
  ASSERT_TRUE(driver->tap("Button_jingli"));
  ASSERT_TRUE(until([&] { return window()->vigorMode() == 2 && rowOf(sample) != nullptr; }));
  ASSERT_TRUE(tapIn(*rowOf(sample), "Button_GitEnergy"));
  auto given = [&] { return rowOf(sample) && rowOf(sample)->find("Image_94")->isVisible(); };
  ASSERT_TRUE(until(given)) << "the row shows the gift given";
  auto& account = *driver->game().social().account(me());
  ASSERT_EQ(account.givenToday.size(), 1u);

  now = kMidnight + 1;
  driver->moveClientClock(kMidnight - 1);
  ASSERT_TRUE(until([&] { return rowOf(sample) && !given(); }, 300)) << "yesterday's gift still shown as given";
  EXPECT_TRUE(rowOf(sample)->find("Button_GitEnergy")->isVisible());
  EXPECT_EQ(friends().GetVigorNum(), 0);
  EXPECT_EQ(counter(), "今日領取：0/25");
  ASSERT_TRUE(tapIn(*rowOf(sample), "Button_GitEnergy"));
  ASSERT_TRUE(until(given));
  EXPECT_EQ(account.givenToday.size(), 1u) << "the server took the new day's gift";
}

TEST_F(FriendsRoad, TheCardBlocksAFriendAndItsLetterReachesTheOtherPlayersMail) {
  // A card of a player the server does not know says so and goes: the dim never locks the screen.
  ASSERT_TRUE(openWindow());
  bool closedWithoutChange = false;
  auto unknown = std::make_shared<app::LookFriendLayer>(777777, [&](std::optional<bool> updated) {
    closedWithoutChange = !updated.has_value();
  });
  window()->addChild(unknown, 20);
  ASSERT_TRUE(until([&] { return driver->alertShown(); }));
  EXPECT_NE(driver->alertText().find("角色不存在"), std::string::npos) << driver->alertText();
  EXPECT_TRUE(closedWithoutChange);
  EXPECT_EQ(driver->find("LookFriendLayer"), nullptr);
  ASSERT_TRUE(driver->answer("Button_OK"));

  // The other player is not a friend: his card is a stranger's.
  auto card = std::make_shared<app::LookFriendLayer>(partner());
  window()->addChild(card, 20);
  ASSERT_TRUE(until([&] { return card->record().player_id == partner(); }));
  driver->settle();
  EXPECT_FALSE(card->friendMode());
  EXPECT_EQ(driver->find("Button_black"), nullptr);
  EXPECT_EQ(dynamic_cast<engine::Text*>(driver->find("Text_del"))->string(), "加為好友");
  shoot("friend_card_stranger");

  ASSERT_TRUE(tapIn(card->uimap(), "Button_message"));  // the home's mail button has the same name
  ASSERT_TRUE(until([&] { return driver->find("PrivateLetter") != nullptr; }));
  driver->settle();
  auto* field = dynamic_cast<engine::TextField*>(driver->find("TextField_1"));
  field->setString(" \n ");
  ASSERT_TRUE(driver->tap("Button_fasong"));
  EXPECT_NE(driver->find("PrivateLetter"), nullptr) << "a blank letter stays, with its toast";
  field->setString("  一起打首領吧  ");
  shoot("private_letter");
  ASSERT_TRUE(driver->tap("Button_fasong"));
  ASSERT_TRUE(until([&] { return peer->count(game_cmd::SNewMail) == 1; }));
  const auto mail = peer->last<pro_mail::SNewMail>(game_cmd::SNewMail);
  EXPECT_EQ(mail->mail_info(0).context(), "  一起打首領吧  ") << "the letter goes as typed";
  EXPECT_EQ(mail->mail_info(0).sender_player_id(), me());
  ASSERT_TRUE(until([&] { return driver->find("PrivateLetter") == nullptr; }));

  // A friend's card: tapping his head on tab 1 opens it in friend mode; blocking moves him.
  tapBackdrop();  // a tap beside the card closes it
  ASSERT_TRUE(until([&] { return driver->find("LookFriendLayer") == nullptr; }));
  app::UiMap* row = rowOf("阿澤");
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(tapIn(*row, "Image_touxiang"));
  ASSERT_TRUE(until([&] {
    auto* shown = dynamic_cast<app::LookFriendLayer*>(driver->find("LookFriendLayer"));
    return shown && shown->record().player_id == 20002;
  }));
  driver->settle();
  EXPECT_NE(driver->find("Button_black"), nullptr);
  shoot("friend_card_friend");
  ASSERT_TRUE(driver->tap("Button_black"));
  ASSERT_TRUE(until([&] { return !friends().IsHaveFriend(20002); }));
  EXPECT_EQ(friends().GetBlockList().back().player_id, 20002);
  ASSERT_TRUE(until([&] { return window()->rows().size() == 2; })) << "the window redraws after the card's change";

  // Unblocking on tab 4 takes him off the block list only.
  ASSERT_TRUE(tab(4));
  ASSERT_TRUE(until([&] { return window()->rows().size() == 2; }));
  shoot("friends_blocked");
  ASSERT_TRUE(tapIn(*rowOf("阿澤"), "Button_Look"));
  ASSERT_TRUE(until([&] { return friends().GetBlockList().size() == 1; }));
  EXPECT_FALSE(friends().IsHaveFriend(20002));
}

// A card taken off the screen and put back is still one card: a refused friend request from it
// shows one refusal. The card is a stranger's for a player the server already counts as a friend
// (the client's list lost him), so the server refuses the request. It stands over the home
// screen, as from a ranking, so that no friends window answers the refusal too.
TEST_F(FriendsRoad, ACardThatEntersTwiceAnswersARefusalOnce) {
  ASSERT_TRUE(friends().IsHaveFriend(20002));
  friends().RemoveFriend(20002);
  engine::Scene* home = engine::Director::instance().runningScene();
  auto card = std::make_shared<app::LookFriendLayer>(20002);
  home->addChild(card, 20);
  card->removeFromParent();
  home->addChild(card, 20);
  ASSERT_TRUE(until([&] { return card->record().player_id == 20002; }));
  driver->settle();
  ASSERT_FALSE(card->friendMode());

  ASSERT_TRUE(tapIn(card->uimap(), "Button_del"));
  ASSERT_TRUE(until([&] { return driver->alertShown(); }));
  EXPECT_NE(driver->alertText().find(app::MoveMessage::retText(error_message::FRIEND_ALREADY_IS_FRIEND)), std::string::npos)
      << driver->alertText();
  until([] { return false; }, 30);
  int boxes = 0;
  for (const auto& child : engine::Director::instance().runningScene()->children())
    if (dynamic_cast<app::Alert*>(child.get())) ++boxes;
  EXPECT_EQ(boxes, 1) << "one refusal box";
  EXPECT_NE(driver->find("LookFriendLayer"), nullptr) << "a refused request leaves the card open";
}

TEST_F(FriendsRoad, RecommendedPlayersAndAddByName) {
  ASSERT_TRUE(openWindow());
  ASSERT_TRUE(driver->tap("Button_tuijian_friend"));
  ASSERT_TRUE(until([&] { return window()->recommendPopup() != nullptr; }));
  driver->settle();
  auto* popup = window()->recommendPopup();
  const std::size_t offered = popup->rows().size();
  ASSERT_GE(offered, 2u);
  shoot("friends_recommended");
  auto& first = const_cast<app::UiMap&>(popup->rows().front());
  const std::string name = text(first, "Text_name_N");
  ASSERT_TRUE(tapIn(first, "Button_addfriend"));
  ASSERT_TRUE(until([&] { return popup->rows().size() == offered - 1; })) << "the requested player's row goes";
  EXPECT_EQ(text(const_cast<app::UiMap&>(popup->rows().front()), "Text_name_N") == name, false);

  tapBackdrop();
  ASSERT_TRUE(until([&] { return window()->recommendPopup() == nullptr; }));

  // Add by name: an unknown name is the server's to refuse, with its text.
  ASSERT_TRUE(driver->tap("Button_add_friend"));
  ASSERT_TRUE(until([&] { return window()->addPopup() != nullptr; }));
  driver->settle();
  dynamic_cast<engine::TextField*>(driver->find("TextField_tianjiahy"))->setString("沒有這個人");
  shoot("friends_add_by_name");
  ASSERT_TRUE(driver->tap("Button_tianjiahy"));
  ASSERT_TRUE(until([&] { return driver->alertShown(); }));
  EXPECT_NE(driver->alertText().find("角色不存在"), std::string::npos) << driver->alertText();
  ASSERT_TRUE(driver->answer("Button_OK"));
  EXPECT_NE(window()->addPopup(), nullptr);
  dynamic_cast<engine::TextField*>(driver->find("TextField_tianjiahy"))->setString("晨光旅人");
  ASSERT_TRUE(driver->tap("Button_tianjiahy"));
  ASSERT_TRUE(until([&] { return window()->addPopup() == nullptr; })) << "a sent request closes the popup";
  ASSERT_TRUE(until([&] { return peer->count(game_cmd::SFriendRequestNotify) == 1; }));
}

}  // namespace
