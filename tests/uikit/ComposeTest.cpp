/*
 * Exercises the compose panel alone, as a popup with its own background, and beside the item
 * detail popup. A panel is given a recipe, shows its materials as tree cells and keeps the path of
 * drilled-down items in top_datas. Composing sends a request, and the faked reply moves the panel
 * on: back one level, out of the scene, or nowhere, depending on depth and form. The item tests
 * add the choice of the one button that fits and the round trip through the panel.
 */
#include "UiKitData.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/CompoundLayer.h"
#include "app/screens/kit/ItemDetailLayer.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"
#include "pro_treasure.pb.h"

namespace {

using app::CompoundLayer;
using app::ItemDetailLayer;
using app::Define::Item_Type;
namespace cell = app::cell;

constexpr int kEquip = static_cast<int>(Item_Type::EQUIP);
constexpr int kComposeChip = static_cast<int>(Item_Type::CHIP);

class ComposeTest : public uikit::UiKitDataTest {
 protected:
  // Gold and level are set high enough for the recipes here, so a request that stays away is due
  // to what the test itself changed. The two close events are recorded in events.
  void SetUp() override {
    UiKitDataTest::SetUp();
    model->roleData().player_info().gold = 100000;
    model->roleData().player_info().level = 20;
    listenTo(app::QelEvent::CompoundClose);
    listenTo(app::QelEvent::HeroBaojuInfoUpdate);
  }
  // Builds the form that sits inside another screen. The recipe is set before the panel joins the
  // scene, and a short step of time lets it settle before a test touches it.
  std::shared_ptr<CompoundLayer> embedded(std::int64_t equip) {
    auto panel = CompoundLayer::createWithoutBg();
    panel->setEquip(equip);
    panel->setPosition({512, 320});
    scene->addChild(panel);
    seconds(0.05f);
    return panel;
  }
  // An ASSERT in a helper returns from the helper only, so a test goes on after a failure here.
  // Success means ret 0; the reply by itself puts nothing into the bag.
  void succeed(std::uint32_t cmd) {
    pro_equip::SComposeEquip ok;
    ok.set_ret(0);
    ASSERT_TRUE(reply(cmd, ok));
  }
  // Reads a tree cell as held/needed, for example "2/3" for two pieces held where three are
  // needed.
  static std::string counter(app::UiMap& c) { return cell::textOf(c, "Text_fenzi") + "/" + cell::textOf(c, "Text_fenmu"); }
};

TEST_F(ComposeTest, RecipesShowTheirMaterials) {
  // Holding only the first piece separates the cells: 1/1 for it and 0/1 for the two others.
  hold(kEquip, 1101, 1);
  auto panel = embedded(1105);  // three pieces, the fourth position empty
  EXPECT_TRUE(cell::isVisible(panel->uimap(), "Node_compoundCase3"));
  EXPECT_FALSE(cell::isVisible(panel->uimap(), "Node_compoundCase4"));
  EXPECT_EQ(counter(panel->treeCell(3, 1)), "1/1");
  EXPECT_EQ(counter(panel->treeCell(3, 2)), "0/1");
  EXPECT_EQ(counter(panel->treeCell(3, 3)), "0/1");
  EXPECT_EQ(cell::textOf(panel->uimap(), "Text_costNumber_N"), "3000");

  hold(kEquip, 1104, 2);
  auto one = embedded(1106);  // needs 3 of piece 1104
  EXPECT_EQ(counter(one->treeCell(1, 1)), "2/3");
  // Red marks a material that falls short, here 2 of 3. The touch that follows is stopped in the
  // panel, before any request.
  EXPECT_EQ(one->treeCell(1, 1).at<engine::Text>("Text_fenzi").textColor(), (engine::Color3B{255, 0, 0}));
  one->compoundTouch();
  EXPECT_TRUE(sent.empty());
}

TEST_F(ComposeTest, BreadcrumbDrillsDownAndBack) {
  auto panel = embedded(1105);
  panel->treeNodeTouch(2);  // 1102, made of pieces itself
  panel->treeNodeTouch(1);  // 1101, made of chips
  EXPECT_EQ(panel->top_datas(), (std::vector<std::int64_t>{1105, 1102, 1101}));
  // An arrow points to the next entry, so the last cell of the path has none.
  EXPECT_TRUE(cell::isVisible(panel->topCell(1), "Image_arrow"));
  EXPECT_FALSE(cell::isVisible(panel->topCell(3), "Image_arrow"));
  // A chip is not a further recipe level: the touch asks for its sources and leaves the path at
  // three entries.
  panel->treeNodeTouch(1);  // the chip of 1101: where to get it
  EXPECT_EQ(getWays, (std::vector<std::pair<std::int64_t, int>>{{2002, kComposeChip}}));
  panel->topCellTouch(3);  // the last cell changes nothing
  EXPECT_EQ(panel->top_datas().size(), 3u);
  // Touching an earlier cell cuts the path behind it: 1105, 1102, 1101 becomes 1105 alone. The
  // cells no longer used are hidden and the first loses its arrow.
  panel->topCellTouch(1);
  EXPECT_EQ(panel->top_datas(), (std::vector<std::int64_t>{1105}));
  EXPECT_FALSE(panel->topCell(2).root()->isVisible());
  EXPECT_FALSE(panel->topCell(3).root()->isVisible());
  EXPECT_FALSE(cell::isVisible(panel->topCell(1), "Image_arrow"));
  panel->treeNodeTouch(3);  // 1104: plain equipment without chip
  EXPECT_EQ(getWays.back(), (std::pair<std::int64_t, int>{1104, kEquip}));
}

TEST_F(ComposeTest, EmbeddedPanelGoesBackThenClosesItself) {
  // Both levels need their material at the start: the chips for 1101, and the 1101 pieces for
  // 1102.
  hold(kEquip, 1101, 5);
  hold(kComposeChip, 2002, 5);
  auto panel = embedded(1102);
  panel->treeNodeTouch(1);  // depth 2: 1101 from chips
  panel->compoundTouch();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].cmd, game_cmd::CComposeEquip);
  EXPECT_EQ(sent[0].body, "target_id: 1101");
  succeed(game_cmd::SComposeEquip);
  // A success below the top level only steps back, from 1102, 1101 to 1102, and fires no event.
  // The second success finds the path at its root, so the panel removes itself and reports the
  // close.
  EXPECT_EQ(panel->top_datas(), (std::vector<std::int64_t>{1102}));
  EXPECT_TRUE(events.empty());
  panel->compoundTouch();
  succeed(game_cmd::SComposeEquip);
  EXPECT_EQ(panel->parent(), nullptr);
  EXPECT_EQ(events, std::vector<std::string>{std::string(app::QelEvent::CompoundClose)});
  EXPECT_TRUE(handlers.empty());  // its reply handlers left with it
}

TEST_F(ComposeTest, RefusalsAndTheTreasureRecipe) {
  hold(kComposeChip, 2002, 5);
  auto panel = embedded(1101);
  panel->compoundTouch();
  pro_equip::SComposeEquip refused;
  refused.set_ret(7);
  ASSERT_TRUE(reply(game_cmd::SComposeEquip, refused));
  EXPECT_EQ(errors, std::vector<int>{7});
  // A refusal reports its code and leaves the panel open for another try.
  EXPECT_EQ(panel->parent(), scene.get());

  // The treasure recipe costs 0, so it still goes out without gold. The equipment panel is stopped
  // by the same empty purse, which is why sent stays at two.
  model->roleData().player_info().gold = 0;
  hold(kComposeChip, 2003, 3);
  auto treasure = CompoundLayer::createWithoutBg();
  treasure->setBaoju(3001);
  EXPECT_EQ(cell::textOf(treasure->uimap(), "Text_costNumber_N"), "0");
  treasure->compoundTouch();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].cmd, game_cmd::CComposeTreasure);
  panel->compoundTouch();  // gold now short for equipment
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(ComposeTest, PopupFormStaysAndItsBackgroundCloses) {
  hold(kComposeChip, 2002, 5);
  auto panel = CompoundLayer::createWithBg();
  panel->setEquip(1101);
  scene->addChild(panel);
  seconds(0.05f);
  panel->compoundTouch();
  succeed(game_cmd::SComposeEquip);
  // In this form a success at the root keeps the panel and its path, where the embedded form would
  // close.
  EXPECT_EQ(panel->top_datas(), (std::vector<std::int64_t>{1101}));
  tap(panel->uimap().at("Image_01"));  // the panel itself takes the tap
  EXPECT_EQ(panel->parent(), scene.get());
  // A touch in the corner lies beside the panel and closes it. The event differs too:
  // HeroBaojuInfoUpdate instead of CompoundClose.
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, {10, 10});
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, {10, 10});
  EXPECT_EQ(panel->parent(), nullptr);
  EXPECT_EQ(events, std::vector<std::string>{std::string(app::QelEvent::HeroBaojuInfoUpdate)});
}

class ItemDetailTest : public ComposeTest {
 protected:
  std::shared_ptr<ItemDetailLayer> open(std::int64_t id, Item_Type kind, std::function<void()> callback) {
    auto popup = std::make_shared<ItemDetailLayer>(id, kind, std::move(callback));
    scene->addChild(popup);
    seconds(0.05f);
    return popup;
  }
};

TEST_F(ItemDetailTest, TheOneActionThatFits) {
  const auto noop = [] {};
  // One row holds an item, whether a callback is given, how many pieces to put in the bag first,
  // and the state expected.
  struct Case {
    std::int64_t id;
    Item_Type kind;
    bool callback;
    int held;
    ItemDetailLayer::DetailType state;
  };
  // Without a callback, or for a chip, there is just OK. Otherwise a held piece can be equipped,
  // one not held can be composed if it has a recipe, and the rest show where to get them. The row
  // that holds 1104 comes last, because the bag is not emptied between rows.
  const std::vector<Case> cases = {
      {1101, Item_Type::EQUIP, false, 0, ItemDetailLayer::Detail_Type_Ok},
      {2002, Item_Type::CHIP, true, 0, ItemDetailLayer::Detail_Type_Ok},
      {1102, Item_Type::EQUIP, true, 0, ItemDetailLayer::Detail_Type_Compound},
      {1101, Item_Type::EQUIP, true, 0, ItemDetailLayer::Detail_Type_Compound},  // a chip makes it
      {1104, Item_Type::EQUIP, true, 0, ItemDetailLayer::Detail_Type_GetWay},
      {1104, Item_Type::EQUIP, true, 1, ItemDetailLayer::Detail_Type_Equip},
  };
  for (const Case& c : cases) {
    if (c.held) hold(kEquip, c.id, c.held);
    auto popup = open(c.id, c.kind, c.callback ? std::function<void()>(noop) : std::function<void()>());
    EXPECT_EQ(popup->detail_type(), c.state) << c.id;
    int visible = 0;
    // Each visible button adds one, so a sum of 1 proves that exactly one of the four is offered.
    for (const char* b : {"Button_confirm", "Button_earn", "Button_equip", "Button_equip_0"}) visible += cell::isVisible(popup->uimap(), b);
    EXPECT_EQ(visible, 1);
    popup->removeFromParent();
  }
}

TEST_F(ItemDetailTest, ComposingBesideThePopupAndComingBack) {
  hold(kComposeChip, 2002, 5);
  int equipped = 0;
  auto popup = open(1101, Item_Type::EQUIP, [&] { ++equipped; });
  model->roleData().player_info().level = 6;
  tap(popup->uimap().at("Button_equip_0"));
  EXPECT_EQ(popup->compoundPanel(), nullptr);  // below level 7: only the toast
  model->roleData().player_info().level = 20;
  tap(popup->uimap().at("Button_equip_0"));
  ASSERT_NE(popup->compoundPanel(), nullptr);
  // Once the panel is open the popup already offers Equip, but the button stays dull because no
  // piece is held yet.
  EXPECT_EQ(popup->detail_type(), ItemDetailLayer::Detail_Type_Equip);
  EXPECT_FALSE(popup->uimap().at<engine::Button>("Button_equip").isBright());
  seconds(0.35f);
  // The two move apart around the centre at 512: the popup to 262 and the panel to 665. After
  // composing, the popup slides back to 512.
  EXPECT_EQ(popup->uimap().root()->position().x, 512 - 250.f);
  EXPECT_EQ(popup->compoundPanel()->position().x, 512 + 153.f);

  popup->compoundPanel()->compoundTouch();
  // The bag changes before the reply arrives, so the popup finds the new piece when it comes back:
  // amount 1 and a bright button.
  hold(kEquip, 1101, 1);  // the bag as the server updates it
  succeed(game_cmd::SComposeEquip);
  EXPECT_EQ(popup->compoundPanel(), nullptr);
  seconds(0.35f);
  EXPECT_EQ(popup->uimap().root()->position().x, 512.f);
  EXPECT_TRUE(popup->uimap().at<engine::Button>("Button_equip").isBright());
  EXPECT_EQ(cell::textOf(app::createMap(popup->uimap().at("ProjectNode_itemIcon").sharedPtr()), "AtlasLabel_amount"), "1");
  tap(popup->uimap().at("Button_equip"));
  EXPECT_EQ(equipped, 1);
  EXPECT_EQ(popup->parent(), nullptr);
}

TEST_F(ItemDetailTest, DarkAreaClosesWithoutActionAndTheTutorialStep) {
  int equipped = 0;
  auto popup = open(1104, Item_Type::EQUIP, [&] { ++equipped; });
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 1, {10, 10});
  engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 1, {10, 10});
  EXPECT_EQ(popup->parent(), nullptr);
  EXPECT_EQ(equipped, 0);

  hold(kEquip, 1104, 1);
  model->roleData().player_info().guide = 32;
  std::function<void()> guideTouch;
  // The hook keeps the callback instead of running it, so the test can play the guided touch
  // itself after checking the target and the step.
  app::uiKit().showGuide = [&](engine::Node& target, int step, std::function<void()> onTouch) {
    EXPECT_EQ(target.name(), "Button_equip");
    EXPECT_EQ(step, 32);
    guideTouch = std::move(onTouch);
  };
  auto guided = open(1104, Item_Type::EQUIP, [&] { ++equipped; });
  ASSERT_TRUE(guideTouch);
  // One guided touch does several things: guide goes from 32 to 33, the request names the finished
  // step 32 without waiting for a reply, the item's callback runs and the popup closes.
  guideTouch();
  EXPECT_EQ(model->roleData().player_info().guide, 33);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].cmd, game_cmd::CGuideCount);
  EXPECT_EQ(sent[0].body, "guide: 32");
  EXPECT_FALSE(sent[0].waiting);
  EXPECT_EQ(equipped, 1);
  EXPECT_EQ(guided->parent(), nullptr);
}

}  // namespace
