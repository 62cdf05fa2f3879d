// A friend's lineup and worship as a player reaches them against the local server: the friends
// window's visit leads to the friend's home, its worship button opens the lineup view, a free
// worship is followed by the diamond one through the result popup, a worshipped pet is refused
// by the server, the bond view of the formation, and the friend list's quick visit.
#include "social/SocialRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/Table.h"
#include "app/records/Friends/FriendInteractionData.h"
#include "app/records/Friends/FriendsData.h"
#include "app/records/MoBai/MoBaiRules.h"
#include "app/roads/MyApp.h"
#include "app/screens/Call/GetResultLayer.h"
#include "app/screens/Friends/FriendLayer.h"
#include "app/screens/Home/HomeScene.h"
#include "app/screens/MoBai/LookYuJunLayer.h"
#include "app/screens/MoBai/MoBaiFriendListLayer.h"
#include "app/screens/MoBai/MoBaiLayer.h"
#include "app/screens/kit/KitData.h"

#include "engine/event/EventDispatcher.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include "pro_friend.pb.h"
#include "pro_rank.pb.h"

#include <gtest/gtest.h>

namespace {

// Drives the real client through the friend screens, checking each step both in what the client
// shows and, for counts and prestige, in what the local server holds. The fixture logs in and
// waits for the friend list, then its helpers carry a test onward: visit() reaches a friend's
// home, a tap there opens the lineup view, and selectSlot() and result() work on that view. Popups
// are looked up by name and waited for, since they come and go with frames and server answers. The
// state and counts of the visited friend are read from visiting(), which follows whichever friend
// is being visited. The last test needs neither client nor server and checks the bond and wake-up
// rules on hand-made records.
class WorshipRoad : public socialtest::SocialRoad {
 protected:
  void SetUp() override {
    // A fatal assertion inside logIn() only leaves logIn() itself, so the wrapper is what stops
    // SetUp from going on with a client that is not logged in.
    ASSERT_NO_FATAL_FAILURE(logIn([](ServerOptions& o) { o.stageBattles = logintest::sampleStageBattles(); }));
    // The list must be complete before a test starts: visit() waits for three rows, and the other
    // player's test counts from three to four.
    ASSERT_TRUE(driver->runUntil([&] { return friends().GetFriendList().size() == 3; }, 600));
    driver->settle();
  }

  app::FriendsData& friends() { return driver->client().link().friends(); }
  // The client's own record of the visit. The tests compare its counts with
  // driver->game().friends(), which is the server's side, so a change made only on the client
  // would show up.
  app::FriendInteractionData& visiting() { return driver->client().link().visiting(); }
  // Asked anew on each call because a visit can replace the current view. Null while the view is
  // anything other than a home, so conditions test home() before using it.
  app::HomeScene* home() const { return dynamic_cast<app::HomeScene*>(driver->client().myApp().getCurrentView().get()); }
  // Null both when no node has the name and when the node is of another type, which lets the same
  // call wait for a popup to open and to close.
  template <class Popup>
  Popup* popup(const std::string& name) { return dynamic_cast<Popup*>(driver->find(name)); }
  // Through the friends window's visit button, as a player goes.
  bool visit(const std::string& name) {
    if (!driver->tap("Button_friend")) return false;
    // Looked up on every use rather than kept, since the window appears some frames after the tap
    // and is gone after the visit.
    auto window = [&] { return popup<app::FriendLayer>("FriendLayer"); };
    if (!driver->runUntil([&] { return window() && window()->rows().size() == 3; }, 600)) return false;
    driver->settle();
    engine::Node* look = nullptr;
    for (auto& row : const_cast<std::vector<app::UiMap>&>(window()->rows()))
      if (dynamic_cast<engine::Text*>(row.find("Text_name_N"))->string() == name) look = row.find("Button_Look");
    // No row bears that name: the visit fails here instead of tapping a null button.
    if (!look) return false;
    driver->tap(*look);  // the window closes on the visit
    // All four must hold together: the view is a home, it is in friend mode, the data is the
    // wanted friend's, and the friend's own controls are on screen. Any one alone could hold while
    // the change of scene is still under way, and the next tap would miss its button.
    const bool there = driver->runUntil(
        [&] { return home() && home()->isFriendMode() && visiting().GetFriendName() == name && driver->find("Text_130_other"); }, 900);
    driver->settle();
    return there;
  }
  bool selectSlot(app::MoBaiLayer& view, int slot) {
    // Slots are counted from 1 in the node names. A missing frame, a missing icon, a failed tap
    // and a selection that does not arrive within 60 frames all give false, so a caller only has
    // to assert the result.
    auto* head = view.uimap().find("FileNode_head_" + std::to_string(slot));
    auto* icon = head ? app::findBelow(*head, "Image_touxiang") : nullptr;
    return icon && driver->tap(*icon) && driver->runUntil([&] { return view.selectedSlot() == slot; }, 60);
  }
  // The result popup the view put on top of itself.
  app::GetResultLayer* result(app::MoBaiLayer& view) {
    // The parent check passes over a popup that is no longer attached. Null therefore means that
    // no result is showing, which is what the test waits for after the confirm button.
    for (const auto& child : view.children())
      if (auto* popup = dynamic_cast<app::GetResultLayer*>(child.get()); popup && popup->parent()) return popup;
    return nullptr;
  }
};

TEST_F(WorshipRoad, AFreeWorshipThenTheDiamondOneAndAWorshippedPetIsRefused) {
  ASSERT_TRUE(visit("星野小葵"));
  ASSERT_TRUE(driver->tap("Button_other_1"));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::MoBaiLayer>("MoBaiLayer") != nullptr; }, 300));
  driver->settle();
  // The reference stays good only while the popup is open; after Button_close below, the test
  // reads nothing more from it.
  auto& view = *popup<app::MoBaiLayer>("MoBaiLayer");
  EXPECT_TRUE(view.worshipMode());
  EXPECT_EQ(view.selectedSlot(), 1);
  EXPECT_FALSE(shown(view.uimap(), "Button_mobai")) << "the first slot is never worshipped here";
  shoot("lineup_view");

  // Slot 3's pet waits (state 4): a free worship, counted for the day.
  ASSERT_TRUE(selectSlot(view, 3));
  driver->settle();
  ASSERT_TRUE(shown(view.uimap(), "Button_mobai"));
  EXPECT_TRUE(dynamic_cast<engine::Widget*>(view.uimap().find("Button_mobai"))->isBright());
  EXPECT_EQ(dynamic_cast<engine::Text*>(view.uimap().find("Text_mobai_num_N"))->string(), "今日剩餘膜拜：3/3");
  // The id is kept because the worship state is looked up by pet, not by slot. The prestige beside
  // it is copied before the tap, to be compared with the value after the answer.
  const std::int64_t pet = visiting().GetHero(3)->hero_unique_id;
  const auto prestige = visiting().GetFriendInfo().prestige;
  ASSERT_TRUE(tapIn(view.uimap(), "Button_mobai"));
  // The state follows the server's answer, so it is waited for. In these tests a free worship
  // takes a pet to state 2, from 4 here and from 1 for the other player's pet, and the diamond one
  // takes it on to 3.
  ASSERT_TRUE(driver->runUntil([&] { return visiting().GetHeroType(pet) == 2; }, 300));
  EXPECT_EQ(visiting().GetMoBaiCount(), 1);
  EXPECT_EQ(driver->game().friends().worshipsToday(), 1);
  EXPECT_GT(visiting().GetFriendInfo().prestige, prestige);
  // The label shows what is left, not what was used: three free worships less the one counted
  // gives 2/3.
  EXPECT_EQ(dynamic_cast<engine::Text*>(view.uimap().find("Text_mobai_num_N"))->string(), "今日剩餘膜拜：2/3");
  // The buttons may come later than the popup itself, and tapIn refuses a hidden node, so the
  // again button can be tapped only once they are shown.
  ASSERT_TRUE(driver->runUntil([&] { return result(view) && result(view)->buttonsShown(); }, 600));
  driver->settle();
  // The worship's gold is its reward: a cell, not the draw's gold line over an empty panel.
  EXPECT_EQ(result(view)->finishedCells(), 1);
  EXPECT_FALSE(shown(result(view)->uimap(), "Text_congratulations_glod"));
  shoot("worship_result");

  // The popup's again button asks for the diamond worship of the same pet.
  auto& info = driver->client().link().data().roleData().player_info();
  // info is a reference and follows the live record, while diamonds is a copy from before the
  // purchase. With 100 at the start, the check below would wait for 60.
  const auto diamonds = info.diamond;
  ASSERT_TRUE(tapIn(result(view)->uimap(), "Button_again"));
  ASSERT_TRUE(driver->runUntil([&] { return visiting().GetHeroType(pet) == 3; }, 300));
  EXPECT_EQ(visiting().GetMoBaiCount(), 1) << "the diamond worship is not counted";
  EXPECT_TRUE(driver->runUntil([&] { return info.diamond == diamonds - 40; }, 300)) << "priced by the pet's breakthrough";
  // The popup is fetched again at each look, because the one that offered the again button need
  // not be the one that now shows the result.
  ASSERT_TRUE(driver->runUntil([&] { return result(view) && result(view)->uimap().find("Button_confirm_2")->isVisible(); }, 600))
      << "after the diamond worship only a confirm button";
  EXPECT_FALSE(result(view)->buttonsShown());
  ASSERT_TRUE(tapIn(result(view)->uimap(), "Button_confirm_2"));
  // The popup has to be gone before the next slot is tapped, since it lies on top of the lineup
  // view.
  ASSERT_TRUE(driver->runUntil([&] { return result(view) == nullptr; }, 120));

  // Slot 4's pet was worshipped already: the dim button still asks, the server refuses.
  ASSERT_TRUE(selectSlot(view, 4));
  // Dim is not hidden: tapIn looks at visibility alone, so the tap still goes through and the
  // refusal comes from the server.
  EXPECT_FALSE(dynamic_cast<engine::Widget*>(view.uimap().find("Button_mobai"))->isBright());
  ASSERT_TRUE(tapIn(view.uimap(), "Button_mobai"));
  ASSERT_TRUE(driver->runUntil([&] { return toastSaysSome("不可以重複領取"); }, 300)) << shownToasts();

  // A stray again event of another popup spends nothing here.
  engine::eventDispatcher().dispatchCustom("Message_OnceMore", 7);
  // The condition never holds, so this simply runs 30 frames, giving a wrongly sent request time
  // to be answered before the balance is read. Its false result is expected and dropped.
  driver->runUntil([] { return false; }, 30);
  // Still one purchase below the starting balance; a second worship set off by the stray event
  // would have taken more.
  EXPECT_EQ(info.diamond, diamonds - 40);

  ASSERT_TRUE(tapIn(view.uimap(), "Button_close"));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::MoBaiLayer>("MoBaiLayer") == nullptr; }, 120));
  EXPECT_EQ(visiting().GetFriendName(), "星野小葵") << "worship mode keeps the visit";
}

TEST_F(WorshipRoad, TheBondViewShowsTheFormationAndItsActiveBonds) {
  ASSERT_TRUE(visit("夜貓子"));
  ASSERT_TRUE(driver->tap("Button_other_1"));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::MoBaiLayer>("MoBaiLayer") != nullptr; }, 300));
  driver->settle();
  auto& view = *popup<app::MoBaiLayer>("MoBaiLayer");
  auto* frame = view.uimap().find("FileNode_head_yuanjun");
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(driver->tap(*app::findBelow(*frame, "Image_mobai_back_no")));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::LookYuJunLayer>("LookYuJunLayer") != nullptr; }, 120));
  driver->settle();
  auto& bonds = *popup<app::LookYuJunLayer>("LookYuJunLayer");
  EXPECT_EQ(bonds.page(), 1);
  EXPECT_EQ(bonds.GetCellHeight(6), 0) << "an empty position has no cell";
  shoot("bond_view_formation");
  // One button serves both ways: it leads from page 1 to page 2 here and back to page 1 on the
  // second tap. The page is read right after the tap, with no waiting in between.
  ASSERT_TRUE(tapIn(bonds.uimap(), "Button_jiban"));
  EXPECT_EQ(bonds.page(), 2);
  shoot("bond_view_list");
  ASSERT_TRUE(tapIn(bonds.uimap(), "Button_jiban"));
  EXPECT_EQ(bonds.page(), 1) << "two taps return to the formation";
}

TEST_F(WorshipRoad, TheFriendListOverAFriendsHomeQuickVisitsAndMovesTheVisit) {
  ASSERT_TRUE(visit("阿澤"));
  ASSERT_TRUE(driver->tap("Button_list_other"));
  ASSERT_TRUE(driver->runUntil([&] { return popup<app::MoBaiFriendListLayer>("MoBaiFriendListLayer") != nullptr; }, 120));
  driver->settle();
  auto& panel = *popup<app::MoBaiFriendListLayer>("MoBaiFriendListLayer");
  // Fatal, because the lines below index rows()[0].
  ASSERT_EQ(panel.rows().size(), 3u);
  EXPECT_EQ(dynamic_cast<engine::Text*>(const_cast<app::UiMap&>(panel.rows()[0]).find("Text_name_1"))->string(), "夜貓子")
      << "higher level first";
  shoot("friend_side_panel");

  const auto gold = driver->client().link().data().roleData().player_info().gold;
  ASSERT_TRUE(tapIn(panel.uimap(), "Button_access"));
  ASSERT_TRUE(driver->runUntil([&] { return visiting().GetVisitCount() == 2; }, 300)) << "the two friends still open";
  // The server's own count has to agree with the client's. One tap on the access button visits
  // both friends, so it rises by two.
  EXPECT_EQ(driver->game().friends().visitsToday(), 2);
  EXPECT_TRUE(driver->runUntil([&] { return driver->client().link().data().roleData().player_info().gold > gold; }, 300));
  // The label counts down from ten: two visits made leave 8.
  EXPECT_EQ(dynamic_cast<engine::Text*>(panel.uimap().find("Text_access_n_N"))->string(), "今日可拜訪：8/10");
  // The alert must be seen first. Without this wait, the next one, which ends when no alert is
  // found, would be met at once, before the alert had opened.
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("RewardAlert") != nullptr; }, 300));
  // The hint may show up some frames after the alert, so every look taps it if it is visible,
  // until the alert is gone.
  ASSERT_TRUE(driver->runUntil([&] {
    if (auto* hint = driver->find("pet_dianjiziti01"); hint && hint->isVisible()) driver->tap(*hint);
    return driver->find("RewardAlert") == nullptr;
  }));

  // A row moves the visit to that friend's home.
  ASSERT_TRUE(driver->tap(*const_cast<app::UiMap&>(panel.rows()[0]).find("Image_sj")));
  // Row 0 is the friend whose name was checked above, so the visit must now carry that name,
  // moving on from the friend visited first.
  ASSERT_TRUE(driver->runUntil([&] { return home() && visiting().GetFriendName() == "夜貓子" && driver->find("Text_130_other"); }, 900));
}

// The other player, once a friend, is visited and worshipped on his home like any friend; what
// he gains is his on the server, where he reads it himself.
TEST_F(WorshipRoad, TheOtherPlayerBecomesAFriendAndIsVisitedAndWorshippedOnHisHome) {
  ASSERT_NO_FATAL_FAILURE(logInPartner());
  const std::int64_t me = driver->game().player().info.player_id();
  const std::int64_t partner = driver->game().secondPlayer().player_id();
  // Asks over the partner's own connection, so the figure is the server's and not the visiting
  // client's copy. An earlier answer would still be there to read, so the count must first rise by
  // one. A missing answer gives -1, which the assertion after the first call catches.
  auto ownPrestige = [&] {
    pro_rank::CGetPlayerSimpleInfo ask;
    ask.set_player_id(partner);
    const int before = peer->count(game_cmd::SGetPlayerSimpleInfo);
    peer->send(game_cmd::CGetPlayerSimpleInfo, &ask);
    if (!until([&] { return peer->count(game_cmd::SGetPlayerSimpleInfo) == before + 1; })) return -1;
    return peer->last<pro_rank::SGetPlayerSimpleInfo>(game_cmd::SGetPlayerSimpleInfo)->info().prestige();
  };
  const int prestigeBefore = ownPrestige();
  ASSERT_GE(prestigeBefore, 0);

  // His home is no friend's before he is one.
  pro_friend::CFriendRequest request;
  // The id names the player who is asked; the request goes out on the partner's connection.
  request.set_player_id(me);
  peer->send(game_cmd::CFriendRequest, &request);
  // From here the waits go through until(), which also polls the partner's connection on each
  // look; driver->runUntil alone would leave it unread.
  ASSERT_TRUE(until([&] { return friends().IsHaveApplication(partner); }));
  ASSERT_TRUE(driver->tap("Button_friend"));
  auto window = [&] { return popup<app::FriendLayer>("FriendLayer"); };
  // Still three rows: a pending application does not make him a friend.
  ASSERT_TRUE(until([&] { return window() && window()->rows().size() == 3; }));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_tab_3"));
  // Searches the rows of the tab shown at the moment and gives null when none matches. The pointer
  // leads into the window's own rows, so it is fetched again for each use rather than kept across
  // a change of tab.
  auto rowOf = [&](const std::string& name) -> app::UiMap* {
    for (auto& row : const_cast<std::vector<app::UiMap>&>(window()->rows()))
      if (dynamic_cast<engine::Text*>(row.find("Text_name_N"))->string() == name) return &row;
    return nullptr;
  };
  // The tab is checked together with the row, so that the agree button is looked for among the
  // applications and not in the list shown before.
  ASSERT_TRUE(until([&] { return window()->shownTab() == 3 && rowOf("晨光旅人") != nullptr; }));
  ASSERT_TRUE(tapIn(*rowOf("晨光旅人"), "Button_Agree"));
  ASSERT_TRUE(until([&] { return friends().IsHaveFriend(partner); }));
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_tab_1"));
  // The three friends from the login plus the new one.
  ASSERT_TRUE(until([&] { return window()->shownTab() == 1 && window()->rows().size() == 4; }));
  driver->settle();
  ASSERT_TRUE(tapIn(*rowOf("晨光旅人"), "Button_Look"));
  // Matched by id this time, since the partner's id is known from the server.
  ASSERT_TRUE(until([&] { return home() && home()->isFriendMode() && visiting().GetFriendId() == partner &&
                                 driver->find("Text_130_other"); }, 900));
  driver->settle();
  EXPECT_EQ(visiting().GetFightHeros().size(), 4u) << "his lineup is the server's";
  shoot("friend_home_other_player");

  // The visit: counted once by the server, his prestige raised.
  const auto gold = driver->client().link().data().roleData().player_info().gold;
  // The first tap makes the day's visit; the same button is tapped again below to draw the
  // refusal.
  ASSERT_TRUE(driver->tap("Button_other_3"));
  ASSERT_TRUE(until([&] { return visiting().GetVisitCount() == 1; }));
  EXPECT_EQ(driver->game().friends().visitsToday(), 1);
  EXPECT_TRUE(until([&] { return driver->client().link().data().roleData().player_info().gold > gold; }));
  ASSERT_TRUE(until([&] {
    if (auto* hint = driver->find("pet_dianjiziti01"); hint && hint->isVisible()) driver->tap(*hint);
    return driver->find("RewardAlert") == nullptr;
  }));
  ASSERT_TRUE(driver->tap("Button_other_3"));
  ASSERT_TRUE(until([&] { return driver->alertShown(); }));
  EXPECT_NE(driver->alertText().find("不可以重複領取"), std::string::npos) << "one visit a day: " << driver->alertText();
  // The alert is answered so that it does not stand in the way of the next tap, and the server's
  // count is then read to show that the refused visit added nothing.
  ASSERT_TRUE(driver->answer("Button_OK"));
  EXPECT_EQ(driver->game().friends().visitsToday(), 1);

  // The worship of his second pet.
  ASSERT_TRUE(driver->tap("Button_other_1"));
  ASSERT_TRUE(until([&] { return popup<app::MoBaiLayer>("MoBaiLayer") != nullptr; }));
  driver->settle();
  auto& view = *popup<app::MoBaiLayer>("MoBaiLayer");
  ASSERT_TRUE(selectSlot(view, 2));
  driver->settle();
  const std::int64_t pet = visiting().GetHero(2)->hero_unique_id;
  // Fatal, because the step to state 2 below proves a worship only if the pet was not there
  // already.
  ASSERT_EQ(visiting().GetHeroType(pet), 1);
  ASSERT_TRUE(tapIn(view.uimap(), "Button_mobai"));
  ASSERT_TRUE(until([&] { return visiting().GetHeroType(pet) == 2; }));
  EXPECT_EQ(driver->game().friends().worshipsToday(), 1);
  ASSERT_TRUE(until([&] { return result(view) && result(view)->buttonsShown(); }));

  EXPECT_EQ(ownPrestige(), prestigeBefore + 15) << "a visit gives 10 and a worship 5, kept by the server";
}

TEST(WorshipRules, BondsAndWakeUpMarks) {
  app::FriendHeroRecord pet;
  pet.hero_id = 60;
  pet.morlball_level = 4;
  pet.morlball_wakeup_level = 2;
  std::vector<app::FriendEquipRecord> equips = {{1, 12, 2, 3}, {2, 8, 1, 0}};
  std::vector<app::FriendTreasureRecord> treasures = {{1, 7, 9, 0}, {2, 8, 3, 2}};
  // The view holds pointers to the pet and the two lists, so those must outlive it and stay in
  // place while the cases run. The last list is the formation's pet ids.
  app::ViewedPet viewed{&pet, &equips, &treasures, {60, 61}};
  struct Case {
    int type;
    int c1, c2, c3;
    bool active;
  };
  // Each active case meets its condition exactly. Type 2 with 1/12 is met by the equipment in
  // place 1 at level 12, while 13 asks one more and place 3 holds nothing. Type 6 with 9 is met by
  // the first treasure and type 7 with 2 by the second, so one fitting treasure is enough. Type 9
  // asks for 3 where the pet has 2, and type 10 is expected to stay inactive.
  const Case cases[] = {
      {1, 60, 61, 0, true},  {1, 60, 99, 0, false},   // pets of the formation
      {2, 1, 12, 0, true},   {2, 1, 13, 0, false},    {2, 3, 1, 0, false},  // equipment level, missing place
      {3, 2, 1, 0, true},    {4, 1, 3, 0, true},      {4, 2, 1, 0, false},
      {5, 8, 0, 0, true},    {5, 9, 0, 0, false},     // a treasure worn
      {6, 0, 9, 0, true},    {6, 0, 10, 0, false},    // either treasure's level
      {7, 0, 2, 0, true},    {8, 4, 0, 0, true},      {9, 3, 0, 0, false}, {10, 0, 0, 0, false}};
  for (const Case& c : cases) {
    // A fresh table for each case, so row(0) is that case's only row.
    app::Table table("st_hero_combination");
    const std::pair<const char*, int> values[] = {{"type", c.type}, {"condition1", c.c1}, {"condition2", c.c2}, {"condition3", c.c3}};
    std::vector<std::pair<int, app::Cell>> cells;
    // addColumn gives the index that ties the cell to its column, so the columns must be added
    // before the row that uses them.
    for (const auto& [column, value] : values) cells.push_back({table.addColumn(column), app::Cell::ofInt(value)});
    table.appendRow(cells);
    EXPECT_EQ(app::IsActivate(table.row(0), viewed), c.active) << "type " << c.type << " " << c.c1 << "/" << c.c2;
  }
  // The marks run in steps of five, with a new image at each step: level 10 gives 10 - 5 = 5 of
  // the second image, and level 11 gives 11 - 10 = 1 of the third. Levels 0 and 16 lie just
  // outside the range on either side and give no marks.
  const std::pair<int, app::WakeMarks> marks[] = {{0, {0, ""}}, {3, {3, "UI/gonggong/xingxing.png"}},
                                                  {6, {1, "UI/gonggong/yueliang.png"}}, {10, {5, "UI/gonggong/yueliang.png"}},
                                                  {11, {1, "UI/gonggong/taiyang.png"}}, {15, {5, "UI/gonggong/taiyang.png"}},
                                                  {16, {0, ""}}};
  for (const auto& [level, expected] : marks) {
    EXPECT_EQ(app::wakeupMarks(level).count, expected.count) << level;
    EXPECT_EQ(app::wakeupMarks(level).image, expected.image) << level;
  }
}

}  // namespace
