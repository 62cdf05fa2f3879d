// The first-generation chat window and the barrage, opened as a developer would (no road of the
// client leads to them), in the running client against the local server: coloured markup in
// shared-summon lines, a malformed line shown as the plain text it is, the muted sender, the
// clipped input, reports, and the barrage's lanes, colours, opacity and end of flight.
#include "social/SocialRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Friends/DyChat.h"
#include "app/roads/MyApp.h"
#include "app/screens/Chat/BarrageHelp.h"
#include "app/screens/Chat/ChatLayer.h"
#include "app/screens/Chat/ChatLists.h"
#include "app/screens/Chat/GuildBattleChatLayer.h"
#include "app/screens/kit/InputHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/RichTextHelper.h"
#include "app/screens/kit/UiKit.h"
#include "packages/proto/GameCmd.h"

#include "engine/director/Director.h"
#include "engine/scene/ParkedMark.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <optional>
#include <tuple>
#include <utility>

namespace {

pro_chat::chat_message line(std::int64_t id, const std::string& name, int type, const std::string& talk, int vip = 0) {
  pro_chat::chat_message m;
  m.set_player_id(id);
  m.set_player_name(name);
  m.set_type(type);
  m.set_talk(talk);
  m.set_vip_level(vip);
  m.set_icon(1);
  return m;
}

class ChatGen1 : public socialtest::SocialRoad {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(logIn());
    driver->settle();
  }
  app::DyChat& chat() { return driver->client().link().chat(); }
  std::shared_ptr<app::ChatLayer> open(std::int64_t association = 0) {
    app::ChatLayerContext context;
    context.chat = &chat();
    context.now = [] { return now; };
    context.associationId = [association] { return association; };
    auto window = std::make_shared<app::ChatLayer>(context);
    app::addToRunningScene(window, 4);
    driver->settle();
    return window;
  }
  // The chat window's own clock, which its tests move on.
  static inline std::int64_t now = 1767240000;
};

TEST_F(ChatGen1, SharedLinesAreColouredMarkupAndAMalformedOneIsPlainText) {
  const std::int64_t me = driver->client().link().data().roleData().player_info().player_id;
  chat().addChat(line(20001, "星野小葵", 1, "今天的世界首領誰要打？", 6));
  chat().addChat(line(20002, "阿澤", 3, "<c=255，180，0>傳說寵物</c>一隻！"));
  chat().addChat(line(20003, "夜貓子", 3, "<c=999，0，0>壞掉的顏色</c"));
  chat().addChat(line(20004, "路人甲", 1, "被檢舉的話"));
  chat().addChat(line(me, "Dev Player", 1, "我來了"));
  chat().addChat(line(20005, "風之旅者", 2, "戰報不顯示"));
  chat().mute_players[20004].mute_time = now + 60;
  auto window = open();
  auto* world = window->worldNode();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->chatNum, 6u) << "every line counts, shown or not";
  EXPECT_EQ(world->cellCount(), 5) << "a battle report shows nothing";

  std::vector<engine::Node*> contents;
  std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
    if (n.name() == "Label_content") contents.push_back(&n);
    for (const auto& c : n.children()) walk(*c);
  };
  walk(*world);
  ASSERT_EQ(contents.size(), 5u);
  auto* rich = dynamic_cast<engine::RichText*>(contents[1]);
  ASSERT_NE(rich, nullptr) << "a shared summon is rich text";
  bool coloured = false;
  for (const auto& e : rich->elements()) coloured |= e.color == engine::Color3B{255, 180, 0};
  EXPECT_TRUE(coloured);
  auto* broken = dynamic_cast<engine::RichText*>(contents[2]);
  ASSERT_NE(broken, nullptr);
  std::string plain;
  for (const auto& e : broken->elements())
    if (e.node)
      if (auto* t = dynamic_cast<engine::Text*>(e.node.get())) plain += t->string();
  EXPECT_NE(plain.find("<c=999，0，0>壞掉的顏色</c"), std::string::npos) << "malformed markup stays as written: " << plain;
  for (const auto& e : broken->elements())
    if (e.node) {
      EXPECT_LE(e.node->contentSize().width, app::RichTextHelper::kTalkWidth) << "a run the bubble would cut";
    }
  auto* muted = dynamic_cast<engine::Text*>(contents[3]);
  ASSERT_NE(muted, nullptr);
  EXPECT_EQ(muted->string(), app::kitText("chatui", "user_mute"));
  EXPECT_EQ(chat().chatMessage[3].talk(), "被檢舉的話") << "the stored line keeps its text";
  EXPECT_TRUE(driver->screenshot("social/chat_gen1_world"));

  // New lines come with their event only: the list never rebuilds.
  chat().addChat(line(20001, "星野小葵", 1, "好喔"));
  app::kitEvent("Chat.addTalk");
  EXPECT_EQ(world->cellCount(), 6);
}

TEST_F(ChatGen1, AReportedSenderIsMutedForHalfAnHourAndTheServerKeepsItsVipsAndRepeats) {
  chat().addChat(line(20002, "阿澤", 1, "便宜賣金幣"));
  chat().addChat(line(20003, "夜貓子", 1, "我是大佬"));  // a VIP the line does not show
  auto window = open();
  std::vector<engine::Node*> heads, reports;
  std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
    if (n.name() == "Image_headIcon") heads.push_back(&n);
    if (n.name() == "Button_report") reports.push_back(&n);
    for (const auto& c : n.children()) walk(*c);
  };
  walk(*window->worldNode());
  ASSERT_EQ(heads.size(), 2u);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_FALSE(reports[0]->isVisible());

  // A tap on the head offers the report; the server takes it and the sender is muted.
  ASSERT_TRUE(driver->tap(*heads[0]));
  ASSERT_TRUE(reports[0]->isVisible());
  ASSERT_TRUE(driver->tap(*reports[0]));
  EXPECT_FALSE(reports[0]->isVisible());
  ASSERT_TRUE(until([&] { return chat().mute_players.count(20002) == 1; })) << shownToasts();
  EXPECT_EQ(chat().mute_players[20002].mute_time, now + 1800);
  EXPECT_TRUE(toastSays(app::kitText("chatui", "success_report_chat"))) << shownToasts();
  EXPECT_TRUE(chat().isMuted(20002, now + 1800));
  EXPECT_FALSE(chat().isMuted(20002, now + 1801));
  // Muted now: the head offers no report any more.
  ASSERT_TRUE(driver->tap(*heads[0]));
  EXPECT_FALSE(reports[0]->isVisible());

  // A VIP sender is the server's to refuse, with its own toast.
  ASSERT_TRUE(driver->tap(*heads[1]));
  ASSERT_TRUE(driver->tap(*reports[1]));
  ASSERT_TRUE(until([&] { return toastSays(app::kitText("chatui", "not_report_vip_chat")); })) << shownToasts();
  EXPECT_EQ(chat().mute_players.count(20003), 0u);
}

// What a world line takes, by the player's VIP level, the pause left and his own talk ban:
// above VIP 1 it goes at once; below, the count request goes first and then the pause asks
// whether to send anyway (an analytics purchase on yes) and a ban refuses with its toast.
TEST_F(ChatGen1, AWorldLineFollowsTheVipLevelThePauseAndTheOwnBan) {
  struct Case {
    int vip, pause;
    std::int64_t banFor;  // seconds of the own ban still to run, 0 for none
    bool countFirst, asks, sent;
    const char* toastKey;
  };
  const Case cases[] = {
      {2, 5, 0, false, false, true, nullptr},
      {1, 0, 0, true, false, true, nullptr},
      {0, 100, 0, true, true, true, nullptr},
      {0, 0, 100, true, false, false, "status_not_report_chat"},
  };
  auto& vip = driver->client().link().data().roleData().vip_info().vip_level;
  for (const Case& c : cases) {
    vip = c.vip;
    chat().chatTime = c.pause;
    chat().mute_time = c.banFor ? now + c.banFor : 0;
    std::vector<std::tuple<std::string, int, double>> purchases;
    app::ChatLayerContext context;
    context.chat = &chat();
    context.now = [] { return now; };
    context.associationId = [] { return std::int64_t{0}; };
    context.onPurchase = [&](const std::string& item, int n, double price) { purchases.emplace_back(item, n, price); };
    auto window = std::make_shared<app::ChatLayer>(context);
    app::addToRunningScene(window, 4);
    driver->settle();
    auto* field = dynamic_cast<engine::TextField*>(window->uimap().find("TextField_typeIn"));
    // The placeholder counts the pause only at VIP 0.
    EXPECT_EQ(field->placeholder().empty(), c.vip > 0) << "VIP " << c.vip << ": " << field->placeholder();
    const std::vector<std::uint32_t> before = driver->game().received();
    window->inputer()->setInputContent("有人組隊嗎");
    window->send();
    if (c.asks) {
      ASSERT_TRUE(until([&] { return driver->alertShown(); })) << "VIP " << c.vip;
      ASSERT_TRUE(driver->answer("Button_YES"));
    }
    driver->runUntil([] { return false; }, 20);
    std::vector<std::uint32_t> sent;
    for (std::size_t i = before.size(); i < driver->game().received().size(); ++i)
      if (const auto cmd = driver->game().received()[i]; cmd == game_cmd::CGetChatNum || cmd == game_cmd::CSendToWorld)
        sent.push_back(cmd);
    std::vector<std::uint32_t> expected;
    if (c.countFirst) expected.push_back(game_cmd::CGetChatNum);
    if (c.sent) expected.push_back(game_cmd::CSendToWorld);
    EXPECT_EQ(sent, expected) << "VIP " << c.vip << ", pause " << c.pause;
    EXPECT_EQ(purchases.size(), c.asks ? 1u : 0u);
    if (c.asks && !purchases.empty()) {
      EXPECT_EQ(purchases[0], std::make_tuple(std::string("chat"), 1, 1.0));
    }
    if (c.toastKey) {
      EXPECT_TRUE(toastSays(app::kitText("chatui", c.toastKey))) << shownToasts();
    }
    window->removeFromParent();
    driver->settle();
  }
}

TEST_F(ChatGen1, TheInputCapsAt120AndABlankLineIsNotSent) {
  auto window = open();
  auto* field = dynamic_cast<engine::TextField*>(window->uimap().find("TextField_typeIn"));
  ASSERT_NE(field, nullptr);
  field->attachWithIME();
  field->insertText(std::string(119, 'a'));
  field->insertText("bc");
  EXPECT_EQ(field->string().size(), 120u) << "the 121st character is refused";
  EXPECT_EQ(window->inputer()->getContentText().size(), 120u);
  field->detachWithIME();

  window->inputer()->setInputContent("");
  const auto sent = driver->game().received().size();
  window->send();
  driver->runUntil([] { return false; }, 20);
  EXPECT_EQ(driver->requestsSince(sent), std::vector<std::uint32_t>{}) << "an empty line goes nowhere";
  ASSERT_NE(driver->find("Text_tip_N"), nullptr);

  // No association: the tab goes back to the world, with its toast.
  window->selectTab(2);
  EXPECT_TRUE(window->isWorldLayer());
  auto withGuild = open(7);
  withGuild->selectTab(2);
  EXPECT_FALSE(withGuild->isWorldLayer());
}

namespace {

// A line's box in the barrage layer, which stands at the scene's origin.
engine::Rect flightBox(const engine::Node& text) {
  const engine::Size size = text.contentSize();
  const engine::Vec2 a = text.anchorPoint();
  return {text.position().x - a.x * size.width, text.position().y - a.y * size.height, size.width, size.height};
}

bool meet(const engine::Rect& a, const engine::Rect& b) {
  return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// Two lines in flight that meet, or none.
std::optional<std::pair<engine::Rect, engine::Rect>> linesMeeting(app::BarrageHelp& barrage) {
  const auto lines = barrage.inFlight();
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t j = i + 1; j < lines.size(); ++j)
      if (meet(flightBox(*lines[i]), flightBox(*lines[j]))) return std::pair{flightBox(*lines[i]), flightBox(*lines[j])};
  return std::nullopt;
}

bool parked(const engine::Node& node) { return std::any_cast<engine::ParkedMark>(&node.userData()) != nullptr; }

bool wholeOn(const engine::Size& screen, const engine::Rect& box) {
  return box.minX() >= 0 && box.maxX() <= screen.width && box.minY() >= 0 && box.maxY() <= screen.height;
}

}  // namespace

TEST_F(ChatGen1, BarrageLanesColoursAndOpacityAndTextsGoWithTheirScene) {
  auto& barrage = app::BarrageHelp::shared();
  barrage.resetLanes();
  barrage.setBarrageOpacity(255);
  const engine::Size screen = engine::Director::instance().visibleSize();
  std::vector<float> lanes;
  const int count = static_cast<int>(screen.height / app::BarrageHelp::kLaneHeight) + 1;
  for (int k = 0; k < count; ++k) barrage.addBarrage(line(1, "甲", 1, "彈幕" + std::to_string(k), k * 4), true, [] { return 10; });
  for (const auto& text : barrage.inFlight()) lanes.push_back(text->position().y);
  ASSERT_EQ(lanes.size(), static_cast<std::size_t>(count));
  EXPECT_EQ(lanes.front(), 100);
  EXPECT_EQ(lanes[static_cast<std::size_t>(count - 2)], 100.f * static_cast<float>(count - 1));
  EXPECT_EQ(lanes.back(), 100) << "past the screen's height the lanes start again";
  const auto* white = dynamic_cast<engine::Text*>(barrage.inFlight()[1].get());
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(white->textColor(), (engine::Color3B{0xff, 0xff, 0xff}));
  EXPECT_EQ(dynamic_cast<engine::Text*>(barrage.inFlight()[2].get())->textColor(), (engine::Color3B{0xb8, 0xee, 0x36}));
  EXPECT_GT(white->outlineWidth(), 0) << "white letters read on the pale sky by their dark outline";
  EXPECT_EQ(barrage.inFlight()[0]->parent()->name(), app::BarrageHelp::kLayerName);

  // A shared summon flies as coloured markup on one strip, its sender's name escaped; it starts
  // beyond the right edge, parked there until it comes in.
  barrage.addBarrage(line(2, "<c=255，0，0>偽裝</c>", 3, "<c=0，255，0>稀有</c>"), true, [] { return 10; });
  auto summon = barrage.inFlight().back();
  const auto* strip = dynamic_cast<engine::RichText*>(summon.get());
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->lineCount(), 1u);
  EXPECT_GE(flightBox(*summon).minX(), screen.width);
  EXPECT_TRUE(parked(*summon));

  // The picture shows every line whole on the screen, none on another.
  std::optional<std::pair<engine::Rect, engine::Rect>> met;
  ASSERT_TRUE(driver->runUntil([&] {
    if (!met) met = linesMeeting(barrage);
    const auto lines = barrage.inFlight();
    return std::all_of(lines.begin(), lines.end(), [&](const auto& text) { return wholeOn(screen, flightBox(*text)); });
  }, 900));
  EXPECT_FALSE(met) << "two lines meet";
  EXPECT_FALSE(parked(*summon)) << "on the screen the summon is parked no more";
  EXPECT_TRUE(driver->screenshotShowing("social/barrage", {app::BarrageHelp::kLayerName}));

  // At 0 %, lines in flight and new ones alike are invisible, shared summons too.
  barrage.setBarrageOpacity(0);
  for (const auto& text : barrage.inFlight()) EXPECT_EQ(text->opacity(), 0);
  barrage.addBarrage(line(3, "乙", 1, "關掉了"), false);
  EXPECT_EQ(barrage.inFlight().size(), static_cast<std::size_t>(count + 1)) << "the switch off adds nothing";

  // A scene change takes the texts away; nothing dangles.
  driver->client().myApp().enterScene("HomeScene");
  ASSERT_TRUE(driver->runUntil([&] { return barrage.inFlight().empty(); }, 300));
  barrage.setBarrageOpacity(128);
  barrage.setBarrageOpacity(255);
}

// Two lines sent to one lane, the second while the first still flies there: it never runs into
// the first, however much faster its own flight would be; a lane the first has left far enough
// behind starts the second where any line starts.
TEST_F(ChatGen1, BarrageLinesOfOneLaneNeverMeet) {
  struct Case {
    const char* what;
    int firstSeconds;
    int secondType;
    std::string secondTalk;
    int secondSeconds;
    int framesBetween;
  };
  const std::vector<Case> cases = {
      {"sent together, alike", 10, 1, "同時", 10, 0},
      {"a short quick line behind a slow one", 12, 1, "快", 10, 30},
      {"a wide summon, from further out and quicker", 12, 3, "<c=0，255，0>稀有寵物</c>", 10, 0},
      {"the lane clear again at the edge", 10, 1, "後來", 12, 240},
  };
  auto& barrage = app::BarrageHelp::shared();
  barrage.setBarrageOpacity(255);
  const float edge = engine::Director::instance().visibleSize().width;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    barrage.resetLanes();
    barrage.addBarrage(line(1, "甲", 1, "慢慢飛過去"), true, [&] { return c.firstSeconds; });
    driver->runUntil([] { return false; }, c.framesBetween);
    barrage.resetLanes();
    barrage.addBarrage(line(2, "乙", c.secondType, c.secondTalk), true, [&] { return c.secondSeconds; });
    ASSERT_EQ(barrage.inFlight().size(), 2u);
    const auto second = barrage.inFlight().back();
    if (c.framesBetween >= 240) {
      EXPECT_EQ(second->position().x, edge) << "a clear lane starts the line at the edge";
    }
    std::optional<std::pair<engine::Rect, engine::Rect>> met;
    ASSERT_TRUE(driver->runUntil([&] {
      if (!met) met = linesMeeting(barrage);
      return barrage.inFlight().empty();
    }, 1500));
    if (met) ADD_FAILURE() << "the lines meet at x " << met->first.minX() << ".." << met->first.maxX() << " and "
                           << met->second.minX() << ".." << met->second.maxX();
  }
}

TEST_F(ChatGen1, WarPanelReportsChooseTheirReplayAndTheChatTabKeepsItsRedPoint) {
  std::vector<app::GuildWarResult> results = {{11, "紅方甲", "藍方乙", 1, 1}, {12, "紅方丙", "藍方丁", 2, 2}, {13, "紅方戊", "藍方己", 1, 0}};
  int camp = 1;
  std::int64_t chosen = 0;
  std::string left, right;
  app::GuildWarReports reports{[&] { return camp; }, [&]() -> const std::vector<app::GuildWarResult>& { return results; },
                               [&](std::int64_t id, const std::string& l, const std::string& r) { chosen = id, left = l, right = r; }};
  // The texts: my camp red, red wins: a win over the blue player; blue: a loss to the red one.
  EXPECT_EQ(app::reportText(results[0], 1), app::fillText(app::kitText("guild_war", "war_report_win"), {std::string("藍方乙")}));
  EXPECT_EQ(app::reportText(results[0], 2), app::fillText(app::kitText("guild_war", "war_report_fail"), {std::string("紅方甲")}));

  auto panel = std::make_shared<app::GuildBattleChatLayer>(chat(), reports);
  app::addToRunningScene(panel, 4);
  panel->showIn();
  driver->runUntil([] { return false; }, 30);
  driver->settle();
  auto* list = panel->reports();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->cellCount(), 3);
  // The input belongs to the chat tab: on the reports tab neither it, its frame nor its send
  // button shows, and on the chat tab all three do.
  const auto drawn = [&](const char* name) {
    const engine::Node* node = panel->uimap().find(name);
    if (node == nullptr) return false;
    for (const engine::Node* n = node; n != nullptr; n = n->parent())
      if (!n->isVisible()) return false;
    return true;
  };
  for (const char* name : {"TextField_typeIn", "Panel_input", "Button_send"}) EXPECT_FALSE(drawn(name)) << name;
  EXPECT_TRUE(driver->screenshot("social/war_chat_reports"));

  // A tap on a report with the blue camp defending: the red player on the left.
  std::vector<engine::Node*> bubbles;
  std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
    if (n.name() == "Image_baseMap_02") bubbles.push_back(&n);
    for (const auto& c : n.children()) walk(*c);
  };
  walk(*list);
  ASSERT_EQ(bubbles.size(), 3u);
  ASSERT_TRUE(driver->tap(*bubbles[1]));
  EXPECT_EQ(chosen, 12);
  EXPECT_EQ(left, "紅方丙");
  EXPECT_EQ(right, "藍方丁");

  // Two more results add two cells; a shorter list starts the list again.
  results.push_back({14, "甲", "乙", 1, 1});
  results.push_back({15, "丙", "丁", 2, 1});
  app::kitEvent(app::QelEvent::GuildBattleGetResults);
  EXPECT_EQ(list->cellCount(), 5);
  results.resize(2);
  app::kitEvent(app::QelEvent::GuildBattleGetResults);
  EXPECT_EQ(list->chatNum, 2u);

  // The chat tab's red point: shown on tab 1 by a new line, gone on choosing tab 2.
  chat().addChatGuild(line(20001, "星野小葵", 1, "右路守住了，左路缺人！", 5));
  app::kitEvent("Chat.addTalkGuild");
  EXPECT_TRUE(panel->redPoint()->isVisible());
  panel->selectTab(2);
  EXPECT_FALSE(panel->redPoint()->isVisible());
  EXPECT_EQ(panel->chat()->cellCount(), 1);
  for (const char* name : {"TextField_typeIn", "Panel_input", "Button_send"}) EXPECT_TRUE(drawn(name)) << name;
  driver->settle();
  EXPECT_TRUE(driver->screenshot("social/war_chat_guild"));
  app::kitEvent("Chat.addTalkGuild");
  EXPECT_FALSE(panel->redPoint()->isVisible());
  // A blank line is refused here too.
  const auto sent = driver->game().received().size();
  panel->sendChatMsg();
  driver->runUntil([] { return false; }, 10);
  EXPECT_EQ(driver->requestsSince(sent), std::vector<std::uint32_t>{});
  panel->hideOut();
  driver->runUntil([] { return false; }, 30);
  EXPECT_FALSE(panel->isVisible());
}

}  // namespace
