// The jump record and the dispatchers, with the scene switch recorded instead of performed.
#include "app/screens/kit/FastGoHelper.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using app::FastGoHelper;

// Each test drives the process-wide FastGoHelper and checks what its effects recorded. The record
// outlives a test, so SetUp resets it and installs callbacks bound to the new fixture.
class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    nav.reset();
    FastGoHelper::Effects effects;
    // The target reads the record while it is being created, inside the switch call.
    effects.enterScene = [this](std::string_view scene) {
      entered.push_back(std::string(scene));
      // Copies the payload at the moment of the switch. Reading nCurData after the call can give
      // another answer, because some jumps drop it once the scene exists.
      dataSeen.push_back(nav.nCurData);
      // A test sets this to false to play a scene that cannot be entered; the attempt is still
      // recorded.
      return registered;
    };
    effects.showPopup = [this](std::string_view popup, std::optional<int> arg) {
      // The argument is joined to the name, so "TaskListLayer:2" and "TaskListLayer" tell a popup
      // opened with an argument from one opened without.
      popups.push_back(std::string(popup) + (arg ? ":" + std::to_string(*arg) : ""));
      return true;
    };
    effects.request = [this](int id, std::optional<int>) { requests.push_back(id); };
    effects.openShop = [this](int group) { shops.push_back(group); };
    // No player data is installed, so these tests cover only paths that work without a player.
    nav.install(nullptr, std::move(effects));
  }

  FastGoHelper& nav = FastGoHelper::shared();
  bool registered = true;
  std::vector<std::string> entered, popups;
  std::vector<std::optional<int>> dataSeen;
  std::vector<int> requests, shops;
};

// A direct jump has no source to return to, so goBackTo leads home. The source is empty during the
// jump but 0 once the record is forgotten; the two values are not interchangeable.
TEST_F(Navigation, DirectShopJumpReturnsHomeAndForgetsTheRecord) {
  nav.directlyGotoEx(107, 3);
  EXPECT_EQ(entered, std::vector<std::string>{"ShopScene"});
  EXPECT_EQ(dataSeen.back(), 3);
  EXPECT_TRUE(nav.isDirectlyGotoType());
  EXPECT_FALSE(nav.nCurstartpoint.has_value());  // recorded without a source
  nav.goBackTo();
  EXPECT_EQ(entered.back(), "HomeScene");
  EXPECT_FALSE(nav.isGoto());
  EXPECT_FALSE(nav.isDirectlyGotoType());
  EXPECT_EQ(nav.nCurstartpoint, 0);
}

// Target 10, source 12, payload 777. While the two ids differ, clearRecordEx leaves the record
// alone; goBackTo makes both 12, and the same call then clears it. Without that distinction the
// list's own exit would wipe the way back.
TEST_F(Navigation, GrowthJumpComesBackToItsListWithItsPayload) {
  nav.Goto(10, 12, 777);
  EXPECT_EQ(entered.back(), "StrengthenBJScene");
  EXPECT_EQ(nav.nCurGotoType, 10);
  // The list's exit runs after the target was created and keeps the jump under way.
  nav.clearRecordEx();
  EXPECT_EQ(nav.nCurGotoType, 10);
  nav.goBackTo();
  EXPECT_EQ(entered.back(), "BagBaoJuScene");
  EXPECT_EQ(dataSeen.back(), 777);
  EXPECT_EQ(nav.nCurGotoType, 12);
  EXPECT_EQ(nav.nCurstartpoint, 12);
  // Leaving the list afterwards forgets the record.
  nav.clearRecordEx();
  EXPECT_FALSE(nav.isGoto());
  EXPECT_FALSE(nav.nCurData.has_value());
}

// Unlike the direct shop jump, a plain Goto without a source does not fall back to home: the
// second goBackTo enters no scene and the record still names 111.
TEST_F(Navigation, GoBackWithoutASourceDoesNothing) {
  nav.goBackTo();  // clean record: source 0
  nav.Goto(111, std::nullopt, 5);  // a source-less jump that is not direct
  nav.goBackTo();
  EXPECT_EQ(entered, std::vector<std::string>{"TollgateScene"});
  EXPECT_EQ(nav.nCurGotoType, 111);
}

// Both calls enter the same scene, but only directlyGoto passes tab 2. The values come from
// dataSeen, since nCurData is already empty when the calls have returned.
TEST_F(Navigation, BagTabIsReadOnlyWhileTheBagIsCreated) {
  nav.directlyGoto(105);
  nav.OpenScene(105);
  EXPECT_EQ(entered, (std::vector<std::string>{"BagScene", "BagScene"}));
  EXPECT_EQ(dataSeen[0], 2);
  EXPECT_FALSE(dataSeen[1].has_value());
  EXPECT_FALSE(nav.nCurData.has_value());
}

// One id can have an entry for one dispatcher and none for another: 125 opens nothing through
// directlyGoto, yet Goto enters its scene.
TEST_F(Navigation, EachDispatcherUsesItsOwnColumn) {
  nav.directlyGoto(125);  // no direct entry: only the flag
  EXPECT_TRUE(entered.empty());
  EXPECT_TRUE(nav.isDirectlyGotoType());
  nav.Goto(125);
  EXPECT_EQ(entered, std::vector<std::string>{"DecompositionScene"});
  nav.OpenScene(154);  // the world boss has no menu entry
  nav.OpenScene(2);    // an id without any entry
  EXPECT_EQ(entered.size(), 1u);
  EXPECT_FALSE(nav.isDirectlyGotoType());  // OpenScene cleared the record all the same
}

TEST_F(Navigation, PopupsRequestsAndShopsOpenByTheirKind) {
  const struct {
    int id;
    const char* popup;
    int request;
    int shop;
  } cases[] = {{166, "TaskListLayer:2", 0, 0}, {141, "TaskListLayer", 0, 0}, {162, "SevenDayLayer:2", 0, 0},
               {153, "SystemSettingLayer", 0, 0}, {152, nullptr, 152, 0}, {167, nullptr, 167, 0},
               {118, nullptr, 0, 1}, {134, nullptr, 0, 8}};
  // The recorders are emptied for each row because all rows share one fixture. Comparing all three
  // lists also proves that an id triggers its own kind and neither of the others; 0 and nullptr
  // stand for "none".
  for (const auto& c : cases) {
    popups.clear();
    requests.clear();
    shops.clear();
    nav.OpenScene(c.id);
    EXPECT_EQ(popups, c.popup ? std::vector<std::string>{c.popup} : std::vector<std::string>{}) << c.id;
    EXPECT_EQ(requests, c.request ? std::vector<int>{c.request} : std::vector<int>{}) << c.id;
    EXPECT_EQ(shops, c.shop ? std::vector<int>{c.shop} : std::vector<int>{}) << c.id;
  }
}

// clearRecord drops the jump even while target 131 and source 111 differ, where clearRecordEx
// would keep it. nShopid is not part of what it clears.
TEST_F(Navigation, ClearRecordKeepsThePendingGoods) {
  nav.nShopid = 13;
  nav.Goto(131, 111, 104);
  nav.clearRecord();
  EXPECT_EQ(nav.nShopid, 13);
  EXPECT_FALSE(nav.isGoto());
}

// Here the payload must outlast the switch, unlike the bag's tab, so it is checked both inside the
// call and after it.
TEST_F(Navigation, CounterattackKeepsThePlayerIdForItsMap) {
  nav.OpenScene(158, 4242);
  EXPECT_EQ(entered.back(), "FightBackScene");
  EXPECT_EQ(dataSeen.back(), 4242);
  EXPECT_EQ(nav.nCurData, 4242);
}

TEST_F(Navigation, AMissingScreenOpensNothingAndTheResumeFallsBackHome) {
  registered = false;
  nav.OpenScene(123);
  EXPECT_EQ(entered, std::vector<std::string>{"TeamScene"});
  // Without a player the tutorial resumes at home.
  registered = true;
  EXPECT_TRUE(nav.guideGotoScene());
  EXPECT_EQ(entered.back(), "HomeScene");
}

}  // namespace

// The association's gate of the navigation table, by the player's level and association.
TEST(NavigationGuildGate, BelowItsLevelAToastOutsideAnAssociationTheJoinWindowAMemberPasses) {
  struct Case {
    int level;
    std::int64_t guild;
    bool passes;
    std::vector<std::string> toasts, popups;
  };
  // Levels 29 and 30 sit on either side of the limit. The second row has an association but too
  // low a level, which fixes the order of the two checks: one toast and no join window.
  const Case cases[] = {
      {29, 0, false, {"homeui.guild_open_level"}, {}},
      {29, 7, false, {"homeui.guild_open_level"}, {}},  // the level comes first
      {30, 0, false, {}, {"GuildeJoinLayer"}},
      {30, 7, true, {}, {}},
  };
  const app::ConfigData config;
  for (const Case& c : cases) {
    app::DyDataManager data(config);
    data.roleData().player_info().level = c.level;
    std::vector<std::string> toasts, popups;
    FastGoHelper::Effects effects;
    effects.showPopup = [&](std::string_view popup, std::optional<int>) {
      popups.emplace_back(popup);
      return true;
    };
    effects.toast = [&](const std::string& text) { toasts.push_back(text); };
    // Returns the lookup key itself, so the expected toast does not depend on the wording or
    // language of the real text.
    effects.text = [](std::string_view group, std::string_view key) { return std::string(group) + "." + std::string(key); };
    effects.guildId = [&] { return c.guild; };
    FastGoHelper& nav = FastGoHelper::shared();
    nav.install(&data, std::move(effects));
    EXPECT_EQ(nav.checkGuild(), c.passes) << "level " << c.level << ", association " << c.guild;
    EXPECT_EQ(toasts, c.toasts) << "level " << c.level;
    EXPECT_EQ(popups, c.popups) << "level " << c.level;
    // The callbacks capture this row's locals and the helper was given its data object, all of
    // which end with the iteration. Uninstalling here keeps the shared helper from holding them;
    // the checks above are EXPECT, so a failed one still reaches this line.
    nav.install(nullptr, {});
  }
}
