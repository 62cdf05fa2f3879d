/*
 * Checks three kinds of overlay: the item information popup, the level-up layer and the stack of
 * activity pictures. Each test prepares the player record or the bag, opens the overlay through
 * its own static function, reads the texts by node name and then tries the touches that should or
 * should not close it. The popups and the level-up layer are given 0.4 seconds before a closing
 * tap and again before the check that they are gone.
 */
#include "UiKitData.h"

#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/RoleLevelUpLayer.h"
#include "app/screens/kit/tipsItemsLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

using app::tipsItemsLayer;
namespace cell = app::cell;

class InfoPopupTest : public uikit::UiKitDataTest {};

// The count shows for props, pets and chips, even at 0 held, and stays hidden for currency 2, for
// a ball and for the player's own character. Kind 42 finds the same 4 pieces of item 10003 as kind
// 1 does.
TEST_F(InfoPopupTest, OwnedCountShowsExceptForBallsCurrenciesAndTheOwnCharacter) {
  model->roleData().player_info().name = "Aki";
  hold(1, 10003, 4);
  hold(3, 2002, 2);
  // The held text is compared just where count is true.
  struct Case {
    std::int64_t id;
    int kind;
    bool count;
    const char* table;  // where the name comes from; null: the player's own name
    std::string held;
  };
  const std::vector<Case> cases = {
      {10003, 1, true, "st_prop", "擁有：4"},
      {2, 1, false, "st_prop", ""},
      {501, 7, false, "st_morlball", ""},
      {1, 5, false, nullptr, ""},             // the player's own character
      {62, 5, true, "st_hero", "擁有：0"},
      {2002, 3, true, "st_chip", "擁有：2"},
      {10003, 42, true, "st_prop", "擁有：4"},  // an unknown kind reads as an item
  };
  for (const Case& c : cases) {
    auto popup = tipsItemsLayer::showToRunningScene(c.id, c.kind);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isContentsView());
    EXPECT_EQ(cell::textOf(popup->uimap(), "Text_item_name"), c.table ? tableText(c.table, c.id) : "Aki") << c.id;
    EXPECT_EQ(cell::isVisible(popup->uimap(), "Text_item_num"), c.count) << c.id;
    if (c.count) {
      EXPECT_EQ(cell::textOf(popup->uimap(), "Text_item_num"), c.held);
    }
    // Taken off the scene so that the next case does not open over this popup.
    popup->removeFromParent();
  }
}

// The header tells a fixed list from a pool or a choice: the first shows for 10014, the second for
// 10010 and 10015. The names must also come in the listed order.
TEST_F(InfoPopupTest, PropsThatOpenIntoRewardsListThemFromTheTop) {
  struct Case {
    std::int64_t id;
    bool firstHeader;
    std::vector<std::pair<const char*, std::int64_t>> names;  // table and row of each entry's name
  };
  const std::vector<Case> cases = {
      {10014, true, {{"st_prop", 2}, {"st_hero", 62}}},  // fixed list
      {10010, false, {{"st_prop", 1}, {"st_prop", 2}}},  // reward pool
      {10015, false, {{"st_prop", 2}, {"st_prop", 1}}},  // choice
  };
  for (const Case& c : cases) {
    auto popup = tipsItemsLayer::showToRunningScene(c.id, 1);
    ASSERT_TRUE(popup->isContentsView());
    EXPECT_EQ(cell::isVisible(popup->uimap(), "Text_tips_1_N"), c.firstHeader);
    EXPECT_EQ(cell::isVisible(popup->uimap(), "Text_tips_2_N"), !c.firstHeader);
    auto& list = popup->uimap().at<engine::ScrollView>("ScrollView_reward");
    // An assertion, because the loop below indexes the children by the number of expected names.
    ASSERT_EQ(list.children().size(), c.names.size());
    const float h = list.innerContainerSize().height;
    EXPECT_EQ(h, list.contentSize().height);  // two rows fit
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      auto* row = list.children()[i].get();
      EXPECT_EQ(row->findAs<engine::Text>("Text_item_N")->string(), tableText(c.names[i].first, c.names[i].second));
      // Rows are 110 apart and the first sits 55, half a row, below the top of the inner
      // container. The second is thus at h - 165.
      EXPECT_EQ(row->position().y, h - 55 - 110.f * static_cast<float>(i));
    }
    seconds(0.4f);
    tap(popup->uimap().at("Button_close"));
    seconds(0.4f);
    EXPECT_EQ(popup->parent(), nullptr);
  }
}

// A full tap near the corner, off the buttons, must leave the popup on the scene. Button_search
// closes it just as Button_close does in the test above.
TEST_F(InfoPopupTest, OnlyTheButtonCloses) {
  auto popup = tipsItemsLayer::showToRunningScene(10003, 1);
  seconds(0.4f);
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, {10, 10});
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, {10, 10});
  EXPECT_EQ(popup->parent(), scene.get());
  tap(popup->uimap().at("Button_search"));
  seconds(0.4f);
  EXPECT_EQ(popup->parent(), nullptr);
}

class LevelAndActivityTest : public uikit::UiKitDataTest {};

// The check compares the last seen level with the current one: 10 against 10 opens nothing, 9
// against 10 opens one layer.
TEST_F(LevelAndActivityTest, LevelUpShowsOnlyWhenTheLevelRose) {
  auto& role = model->roleData();
  role.state().last_level = 10;
  role.player_info().level = 10;
  app::RoleLevelUpLayer::check();
  EXPECT_TRUE(onScene<app::RoleLevelUpLayer>().empty());
  role.state().last_level = 9;
  // The energy after the rise. The layer's text must also give the 60 from before it, which this
  // test does not set.
  role.player_info().energy = 80;
  app::RoleLevelUpLayer::check();
  auto shown = onScene<app::RoleLevelUpLayer>();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(cell::textOf(shown[0]->uimap(), "AtlasLabel_oldLevel"), "9");
  EXPECT_EQ(cell::textOf(shown[0]->uimap(), "AtlasLabel_newLevel"), "10");
  EXPECT_EQ(cell::textOf(shown[0]->uimap(), "Text"), "體力：60 → 80");
  // The check stores the new level, so that the same rise is not announced a second time.
  EXPECT_EQ(role.state().last_level, 10);
  seconds(0.4f);
  tap(shown[0]->uimap().at("Image"));  // the picture keeps its taps
  EXPECT_EQ(onScene<app::RoleLevelUpLayer>().size(), 1u);
  // The corner lies outside the picture, and a tap there closes the layer.
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, {10, 10});
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, {10, 10});
  seconds(0.4f);
  EXPECT_TRUE(onScene<app::RoleLevelUpLayer>().empty());
}

// Three pictures lie on one another, the last child on top. Closing the top one removes just that
// picture; closing the first ends the whole stack, though the second is still in it, and clears
// the introduction flag.
TEST_F(LevelAndActivityTest, PicturesCloseFromTheTopAndTheFirstEndsTheStack) {
  // An empty list yields null, so a caller must test the result before adding it to a scene.
  EXPECT_EQ(app::ShowActivity::create({}), nullptr);  // nothing to close: no stack at all
  model->roleData().player_info().show_active_introduce = true;
  auto stack = app::ShowActivity::create({9, 10, 11});
  ASSERT_NE(stack, nullptr);
  scene->addChild(stack);
  seconds(0.05f);
  // Looks the children up anew at each call, so an index refers to the stack as it is then. It
  // relies on the button being the first child of its picture.
  const auto button = [&](std::size_t k) -> engine::Button& {
    return *dynamic_cast<engine::Button*>(stack->children()[k]->children()[0].get());
  };
  ASSERT_EQ(stack->children().size(), 3u);
  dynamic_cast<engine::Widget&>(button(2)).touchBegan(button(2).convertToWorldSpace({1, 1}));
  button(2).touchEnded(button(2).convertToWorldSpace({1, 1}));
  EXPECT_EQ(stack->children().size(), 2u);
  EXPECT_EQ(stack->parent(), scene.get());
  button(0).touchBegan(button(0).convertToWorldSpace({1, 1}));
  button(0).touchEnded(button(0).convertToWorldSpace({1, 1}));
  EXPECT_EQ(stack->parent(), nullptr);
  EXPECT_FALSE(model->roleData().player_info().show_active_introduce);
}

}  // namespace
