// The live chat window against the local server, with a second player beside: a world line of
// the other player seen on opening the world tab, the own line appended on the server's yes,
// a blank line refused here, a line within the pause offered again as a paid one, bad words
// refused, and the league tab for a player in no league.
#include "social/SocialRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/ChatEx/ChatRules.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/MyApp.h"
#include "app/screens/ChatEx/ChatLayerEx.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "packages/proto/ErrorMessage.h"
#include "pro_chat.pb.h"

#include <gtest/gtest.h>

namespace {

class ChatRoad : public socialtest::SocialRoad {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(logIn([this](ServerOptions& o) {
      serverClock()(o);
      o.sampleLeague = false;
    }));
    ASSERT_NO_FATAL_FAILURE(logInPartner());
    driver->settle();
  }

  app::ChatLayerEx* window() { return dynamic_cast<app::ChatLayerEx*>(driver->find("ChatLayerEx")); }
  void type(const std::string& talk) {
    dynamic_cast<engine::TextField*>(window()->uimap().find("TextField_typeIn"))->setString(talk);
  }
  bool sendTap() { return driver->tap(*window()->uimap().find("Button_send")); }
  void peerSays(const std::string& talk) {
    pro_chat::CSendToWorld msg;
    msg.set_talk(talk);
    peer->send(game_cmd::CSendToWorld, &msg);
  }
};

TEST_F(ChatRoad, TheOtherPlayersWorldLineIsSeenOnOpeningAndOwnLinesComeBackFromTheServer) {
  peerSays("大家好，有人一起刷副本嗎？");
  ASSERT_TRUE(until([&] { return peer->count(game_cmd::SSendToWorld) == 1; }));
  EXPECT_EQ(peer->last<pro_chat::SSendToWorld>(game_cmd::SSendToWorld)->chat_message().talk(), "大家好，有人一起刷副本嗎？");

  ASSERT_TRUE(driver->tap("Button_103"));
  ASSERT_TRUE(until([&] { return window() && window()->rows().size() == 1; }));
  driver->settle();
  EXPECT_EQ(text(window()->rows()[0], "Text_name_N"), "晨光旅人");
  EXPECT_NE(window()->rows()[0].find("Text_content_N"), nullptr);

  // Blank: a toast and nothing sent. Blanks around a word: sent trimmed.
  type("   \t ");
  ASSERT_TRUE(sendTap());
  driver->runUntil([] { return false; }, 30);
  EXPECT_EQ(driver->game().social().worldChat().size(), 1u);
  type("  <c=255，0，0>紅字</c> 你好  ");
  ASSERT_TRUE(sendTap());
  ASSERT_TRUE(until([&] { return window()->worldLines().size() == 2; }));
  EXPECT_EQ(window()->worldLines().back().talk(), "<c=255，0，0>紅字</c> 你好") << "trimmed, markup kept as text";
  EXPECT_EQ(text(window()->rows().back(), "Text_content_N"), "<c=255，0，0>紅字</c> 你好") << "a plain label";
  EXPECT_EQ(dynamic_cast<engine::TextField*>(window()->uimap().find("TextField_typeIn"))->string(), "");
  EXPECT_EQ(peer->count(game_cmd::SSendToWorld), 1) << "the other player is not pushed the line";
  shoot("chat_world");

  // Within the server's pause: offered again as a paid line, which sends the untrimmed text.
  // The offer names its price before the player says yes.
  const auto diamonds = driver->client().link().data().roleData().player_info().diamond;
  type(" 再說一次 ");
  ASSERT_TRUE(sendTap());
  ASSERT_TRUE(until([&] { return driver->alertShown(); }));
  EXPECT_NE(driver->alertText().find("2鑽石"), std::string::npos) << driver->alertText();
  EXPECT_EQ(driver->alertText().find("次數已經用完"), std::string::npos) << driver->alertText();
  shoot("chat_paid_resend");
  ASSERT_TRUE(driver->answer("Button_YES"));
  ASSERT_TRUE(until([&] { return window()->worldLines().size() == 3; }));
  EXPECT_EQ(window()->worldLines().back().talk(), " 再說一次 ");
  EXPECT_TRUE(until([&] { return driver->client().link().data().roleData().player_info().diamond == diamonds - 2; }));

  // Bad words: the server's text, and the input keeps the line.
  now += 60;
  type("髒話");
  ASSERT_TRUE(sendTap());
  ASSERT_TRUE(until([&] { return driver->alertShown(); }));
  EXPECT_NE(driver->alertText().find("不當用語"), std::string::npos) << driver->alertText();
  ASSERT_TRUE(driver->answer("Button_OK"));
  EXPECT_EQ(dynamic_cast<engine::TextField*>(window()->uimap().find("TextField_typeIn"))->string(), "髒話");

  // The field takes the 120 characters the server accepts, so a long line goes out whole.
  now += 60;
  std::string longLine, kept;
  for (int i = 0; i < 130; ++i) longLine += "長";
  for (int i = 0; i < 120; ++i) kept += "長";
  type(longLine);
  EXPECT_EQ(dynamic_cast<engine::TextField*>(window()->uimap().find("TextField_typeIn"))->string(), kept);
  driver->settle();  // the message box's closing effect holds the touches
  ASSERT_TRUE(sendTap());
  ASSERT_TRUE(until([&] { return window()->worldLines().size() == 4; })) << driver->alertText();
  EXPECT_EQ(window()->worldLines().back().talk(), kept);
  EXPECT_FALSE(driver->alertShown());
}

TEST_F(ChatRoad, TheLeagueTabOfAPlayerInNoLeagueIsEmptyWithAGreySendButton) {
  ASSERT_TRUE(driver->tap("Button_103"));
  ASSERT_TRUE(until([&] { return window() != nullptr; }));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_tab_2"));
  ASSERT_TRUE(until([&] { return driver->find("Text_tip_N") != nullptr; }));
  EXPECT_TRUE(window()->rows().empty());
  auto* send = dynamic_cast<engine::Button*>(window()->uimap().find("Button_send"));
  EXPECT_FALSE(send->isBright());
  shoot("chat_guild_none");
  // A line from here still goes out; the server refuses it and says why.
  type("有人在嗎");
  ASSERT_TRUE(sendTap());
  ASSERT_TRUE(until([&] { return driver->alertShown(); }));
  EXPECT_NE(driver->alertText().find("姿勢不對"), std::string::npos) << driver->alertText();
}

TEST(ChatRules, TextColoursFollowTheVipBandsAndTheListKeepsItsSize) {
  const std::pair<int, engine::Color3B> bands[] = {
      {0, {0xff, 0xff, 0xff}}, {4, {0xff, 0xff, 0xff}}, {5, {0xb8, 0xee, 0x36}}, {8, {0xb8, 0xee, 0x36}},
      {9, {0x5b, 0xf5, 0xff}}, {12, {0x5b, 0xf5, 0xff}}, {13, {0xf0, 0x79, 0xf8}}, {14, {0xf0, 0x79, 0xf8}}};
  for (const auto& [vip, colour] : bands) EXPECT_EQ(app::vipTalkColor(vip), colour) << "VIP " << vip;

  for (const auto& [before, after] : {std::pair{6u, 7u}, std::pair{10u, 10u}, std::pair{30u, 30u}}) {
    std::vector<pro_chat::chat_message> list(before);
    for (std::size_t i = 0; i < list.size(); ++i) list[i].set_player_id(static_cast<std::int64_t>(i));
    pro_chat::chat_message line;
    line.set_player_id(99);
    app::appendAcceptedLine(list, line);
    EXPECT_EQ(list.size(), after) << before << " lines";
    EXPECT_EQ(list.back().player_id(), 99);
    if (before >= 10) {
      EXPECT_EQ(list.front().player_id(), 1) << "the oldest line went";
    }
  }

  std::vector<pro_chat::chat_message> lines(5);
  for (int i : {1, 2, 3}) lines[static_cast<std::size_t>(i)].set_player_id(7);
  app::removeLinesOf(lines, 7);
  EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
