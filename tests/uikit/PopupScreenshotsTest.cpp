/*
 * Opens the popups one after another on one scene, lets the effects of each run for a set time and
 * saves a picture. Every picture goes through the fixture's shoot, which hands the opening code
 * and the clock to the ScreenshotShooter. Role data and uiKit hooks changed between two pictures
 * stay changed for the later ones, so the order of the calls matters. The test body itself asserts
 * only that the shooter is ready.
 */
#include "UiKitData.h"

#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/RollingNotices.h"
#include "app/records/DataCenter/ServerRecords.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/AttrChangeTip.h"
#include "app/screens/kit/CompoundLayer.h"
#include "app/screens/kit/ItemDetailLayer.h"
#include "app/screens/kit/RewardAlert.h"
#include "app/screens/kit/RewardBOX.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/RichTextHelper.h"
#include "app/screens/kit/RoleLevelUpLayer.h"
#include "app/screens/kit/RollingNode.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/VIPLayer.h"
#include "app/screens/kit/tipsItemsLayer.h"

#include "ScreenshotShooter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RichText.h"

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using app::RewardInfo;

// Each popup on fixture data, drawn offscreen and written as build/<kind>/screenshots/<name>.png
// for a reviewer; missing pictures show as labelled placeholder boxes.
class PopupScreenshotsTest : public uikit::UiKitDataTest {
 protected:
  void SetUp() override {
    UiKitDataTest::SetUp();
    shooter = std::make_unique<uikit::ScreenshotShooter>("uikit");
    auto& role = model->roleData();
    role.player_info().name = "Aki";
    role.player_info().level = 20;
    role.player_info().diamond = 500;
    role.player_info().energy = 10;
    hold(1, 10003, 4);
    hold(3, 2002, 3);
    hold(2, 1101, 1);
  }
  void TearDown() override {
    // The shooter is dropped before the base fixture tears down, the reverse of the order in
    // SetUp.
    shooter.reset();
    UiKitDataTest::TearDown();
  }
  // Opens one popup on a clean scene, lets its effects run and saves the picture.
  void shoot(const std::string& name, const std::function<void()>& open, float settle = 0.5f,
             const std::vector<std::string>& shownLayers = {}) {
    // The hold tips below are opened by a touch that is never ended, so a tip from the last
    // picture is removed here before the next one is taken.
    app::TipUIHelper::removeShownTip();
    shooter->shoot(
        *scene, name,
        [&] {
          // The screen behind is put up before open runs, so the popup is added after it.
          uikit::ScreenshotShooter::standInScreen(*scene);
          open();
        },
        [this](float s) { seconds(s); }, settle, shownLayers);
  }

  std::unique_ptr<uikit::ScreenshotShooter> shooter;
};

TEST_F(PopupScreenshotsTest, EveryPopupOnFixtureData) {
  ASSERT_TRUE(shooter->ready());
  // Each reward is a kind, an id and a count, in that order.
  const std::vector<RewardInfo> four = {{1, 2, 100}, {1, 10003, 5}, {3, 2001, 2}, {2, 1102, 1}};
  std::vector<RewardInfo> nine = four;
  // Adds ids 10004 and 10005 in turn with counts 1 to 5, which makes nine rewards with the four
  // above, for the grid picture.
  for (int i = 0; i < 5; ++i) nine.push_back({1, 10004 + (i % 2), i + 1});

  shoot("reward_toast", [] { app::RewardTip::addToShow(3, 2001, 3); }, 0.6f, {"RewardTip"});
  shoot("reward_popup", [&] { app::RewardAlert::show(four); }, 1.3f);
  shoot("reward_popup_grid", [&] { app::RewardAlert::show(nine); }, 1.3f);
  // The tower summary's figures are supplied through this hook and the floor count below, so both
  // are set before its picture is taken.
  app::uiKit().towerAllRewards = [] {
    return std::optional<app::TowerChapterResult>(app::TowerChapterResult{12, 27, 40, 5000, {{1, 2, 50}, {1, 1, 900}}});
  };
  app::uiKit().towerFloorCount = [] { return std::int64_t{15}; };
  shoot("reward_tower_summary", [] { app::RewardAlert::showTowerCallback({}); }, 1.3f);
  shoot("chest_preview", [&] { app::RewardBOX::show({four[0], four[1], four[2]}, 7, 2, 15); });
  shoot("item_information", [] { app::tipsItemsLayer::showToRunningScene(1102, 2); });
  shoot("item_contents", [] { app::tipsItemsLayer::showToRunningScene(10014, 1); });
  shoot("buy_energy", [] { app::VIPLayer::showBuyEnergy(); });
  // The role is at level 20, so a last level of 19 makes this a rise of one level. The energy is
  // raised only now, after the energy purchase was pictured with 10.
  model->roleData().state().last_level = 19;
  model->roleData().player_info().energy = 80;
  shoot("player_level_up", [] { app::RoleLevelUpLayer::show(); });
  shoot("activity_pictures", [&] { scene->addChild(app::ShowActivity::create({9, 10, 11})); });
  // Registers a tip on a fresh 80 x 80 picture and presses it: kind 0 takes the two fixed lines of
  // text, and another kind looks its tip up by id. The scene holds the target after this function
  // returns.
  const auto holdOn = [&](int kind, std::int64_t id) {
    auto target = engine::ImageView::create();
    target->setContentSize({80, 80});
    target->setPosition({200, 200});
    scene->addChild(target);
    if (kind == 0) app::TipUIHelper::registTextTip(*target, "Hold to read how this works.", "Second line in another colour.");
    else app::TipUIHelper::registTip(kind, id, *target);
    seconds(0.05f);
    // Presses the middle of the target, (40, 40) in its own coordinates. The touch is not ended,
    // so the finger still rests there while the settle time passes.
    target->touchBegan(target->convertToWorldSpace({40, 40}));
  };
  shoot("hold_tip_text", [&] { holdOn(0, 0); }, 0.5f, {"HoldTip"});
  shoot("hold_tip_item", [&] { holdOn(1, 10003); }, 0.5f, {"HoldTip"});
  shoot("hold_tip_equip", [&] { holdOn(2, 1103); }, 0.5f, {"HoldTip"});
  shoot("hold_tip_treasure", [&] { holdOn(4, 3001); }, 0.5f, {"HoldTip"});
  shoot("hold_tip_pet", [&] { holdOn(5, 62); }, 0.5f, {"HoldTip"});
  // This and the next picture share kind 3 and differ by id, 2001 for a pet's chip and 2002 for
  // another chip.
  shoot("hold_tip_pet_chip", [&] { holdOn(3, 2001); }, 0.5f, {"HoldTip"});
  shoot("hold_tip_chip", [&] { holdOn(3, 2002); }, 0.5f, {"HoldTip"});
  shoot("compose_panel", [&] {
    auto panel = app::CompoundLayer::createWithBg();
    panel->setEquip(1105);
    panel->treeNodeTouch(2);
    scene->addChild(panel);
  });
  shoot("item_detail_compose", [&] {
    auto popup = std::make_shared<app::ItemDetailLayer>(1102, app::Define::Item_Type::EQUIP, [] {});
    // The popup joins the scene before it is switched to its compose view, whereas the panel above
    // is filled first and added last.
    scene->addChild(popup);
    popup->showCompound();
  });
  shoot("item_detail", [&] {
    scene->addChild(std::make_shared<app::ItemDetailLayer>(1101, app::Define::Item_Type::EQUIP, [] {}));
  });
  // The notice is put into the role's rolling list before the bar is created. Its picture gets 10
  // s to settle instead of the default 0.5 s.
  app::NotifyEntry capsule;
  capsule.type = 2;
  capsule.params = {"Aki", "5", "60"};
  model->roleData().Rollings().addRolling(capsule);
  shoot("broadcast_bar", [&] {
    app::UiMap bar = app::UiBuilder::shared().createCellNode("GeneralUIall/GeneralUIView_gundong");
    bar.root()->setPosition({512, 600});
    scene->addChild(bar.root());
    app::RollingNode::create(bar.root());
  }, 10.f);
  shoot("chat_rich_text", [&] {
    auto rich = engine::RichText::create();
    rich->setContentSize({300, 0});
    // The sample mixes three forms: a run built by colouredRun, a handwritten tag whose colour
    // uses full-width commas, and a tag with no valid colour that is never closed.
    for (auto& e : app::RichTextHelper::createRichTextElementCustomTalk(
             "Hi " + app::RichTextHelper::colouredRun("Aki", {255, 200, 0}) + ", meet at <c=0，255，0>the arena</c> <c=bad>", 22)
             .elements) {
      rich->pushBackElement(e);
    }
    rich->setPosition({350, 400});
    scene->addChild(rich);
  });
  // The floaters come one after another and leave by themselves: the last picture, so that none
  // is caught over another.
  shoot("attribute_floaters", [] { app::AttrChangeTip::show({{1, 30}}, 120); }, 0.4f, {"AttrChangeTip"});
}

}  // namespace
