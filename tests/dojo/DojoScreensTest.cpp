// The dojo scene over the packaged tables and texts: the slot row from the server's reply,
// feeding potions by press and hold, unlocking and raising slots, composing potions, the pet
// picker and the level-up popup; and their pictures.
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Dojo/DojoData.h"
#include "app/roads/MyApp.h"
#include "app/roads/ServantServices.h"
#include "app/screens/Dojo/DojoChooseServantLayer.h"
#include "app/screens/Dojo/DojoScene.h"
#include "app/screens/Dojo/DojoUpgradeLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"

#include "engine/event/EventDispatcher.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_formation.pb.h"
#include "pro_item.pb.h"

#include "uikit/ScreenshotShooter.h"
#include "uikit/UiKitData.h"

#include <gtest/gtest.h>

namespace {

using app::DojoScene;

// Start value of the member now, which is the time the model is given, so results don't depend on
// the machine's clock.
constexpr std::int64_t kNow = 1800000000;

// Fixture that drives the scene without a server. Requests can be checked in two places: commands
// land in sent and are counted by sentOf, while potion use goes through the model's sendMessage
// into uses and is summed by fedCount. Server answers are fed in by hand with reply.
class DojoScreens : public uikit::UiKitDataTest {
 protected:
  void SetUp() override {
    UiKitDataTest::SetUp();
    app::DataServices services;
    // Reads the member at the time of the call, so a test that changes now moves the model's time
    // with it.
    services.serverTime = [this] { return now; };
    services.sendMessage = [this](const app::OutgoingRequest& r) { uses.push_back(r); };
    // Fills the packaged text with its arguments, so a toast can be compared with the same table
    // entry looked up through text().
    services.text = [](std::string_view group, std::string_view key, const std::vector<std::string>& args) {
      std::vector<app::TextArg> values(args.begin(), args.end());
      return app::fillText(app::kitText(group, key), values);
    };
    model->setServices(services);
    model->roleData().player_info().level = 40;
    model->roleData().player_info().diamond = 300;
    // Slots, picker and texts name this pet by 60, not by 501.
    app::ProtoHero pet = petEntry(501, 60);
    pet.hero_level = 10;
    model->dyHero().addProtoHero(pet);
    pet = petEntry(502, 61);
    pet.hero_level = 12;
    model->dyHero().addProtoHero(pet);
    // Potions 30017 to 30019 start with 12 each and 30020 with none. The position used by press
    // and propNum is the offset from 30017.
    for (int i = 0; i < 4; ++i) hold(1, 30017 + i, i == 3 ? 0 : 12);
    // Built once the model has its services, pets and potions. The services below get raw pointers
    // to it and to the model, so TearDown has to clear them before either object goes.
    dojo = std::make_unique<app::DojoData>(*model);
    app::ServantServices servants;
    servants.config = &uikit::packagedConfig();
    servants.data = model.get();
    servants.dojo = dojo.get();
    app::ServantServices::install(servants);
  }
  void TearDown() override {
    // The order matters: the scene's children and then the view are let go while the services
    // still point to a live dojo, next the services are emptied, and the base class cleans up
    // last.
    scene->removeAllChildren();
    view.reset();
    app::ServantServices::install({});
    UiKitDataTest::TearDown();
  }
  // The scene entered with slot 1 (level 2) training pet 60 for 40 minutes and slot 2 empty.
  DojoScene& enter() {
    // A test may enter more than once, so the former view goes first. A reference returned by an
    // earlier call must not be used after this.
    scene->removeAllChildren();
    view = std::make_shared<DojoScene>(myApp, "DojoScene");
    view->onCreate();
    scene->addChild(view);
    // The reply is delivered after the view is created and added, as it is the view's row that has
    // to be built from it.
    pro_formation::SGetPractice practice;
    auto* trained = practice.add_practice_data();
    trained->set_config_id(1);
    trained->set_hero_id(60);
    trained->set_level(2);
    // 40 minutes are 2400 s, so with now at 1800000000 the start is 1799997600.
    trained->set_stat_time(now - 40 * 60);
    // No pet id is set, so it reads as 0, which means an empty slot. Slots left out of the reply,
    // such as slot 3, stay locked.
    auto* empty = practice.add_practice_data();
    empty->set_config_id(2);
    empty->set_level(1);
    EXPECT_TRUE(reply(game_cmd::SGetPractice, practice));
    // Gives the scene time to build its row; the tests use the cells as soon as this returns.
    seconds(0.2f);
    return *view;
  }
  // Counts since sent was last cleared, so a test that loops has to clear it between rounds.
  int sentOf(std::uint32_t cmd) const {
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [cmd](const Sent& s) { return s.cmd == cmd; }));
  }
  // Later children overwrite earlier ones, so with several tips on show the last one added wins.
  // With none the result is an empty string.
  std::string toast() const {
    std::string last;
    for (const auto& child : scene->children())
      if (auto* tip = dynamic_cast<engine::Text*>(app::findBelow(*child, "Text_tip_N"))) last = tip->string();
    return last;
  }
  // The potion counts from 0 but the node names from 1: potion 0 is ProjectNode_medicine_01. The
  // touch point is the icon's centre in world coordinates, kept in where for release.
  void press(DojoScene& dojoScene, int potion) {
    engine::Node& icon = dojoScene.uimap().at("ProjectNode_medicine_0" + std::to_string(potion + 1));
    engine::Node* target = app::findBelow(icon, "Image_medicineIcon");
    ASSERT_NE(target, nullptr);
    where = target->convertToWorldSpace({target->contentSize().width / 2, target->contentSize().height / 2});
    engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 2, where);
  }
  // Uses the same touch id, 2, and the same point as press, so that it ends that very touch.
  void release() { engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 2, where); }
  // Adds up potions, not requests: one request with use_number 6 gives 6 while uses.size() is 1.
  std::int64_t fedCount() const {
    std::int64_t total = 0;
    for (const auto& use : uses)
      for (const auto& [field, value] : use.fields)
        if (field == "use_number") total += value;
    return total;
  }

  std::int64_t now = kNow;
  app::MyApp myApp{app::AppHooks{}};
  std::unique_ptr<app::DojoData> dojo;
  std::shared_ptr<DojoScene> view;
  std::vector<app::OutgoingRequest> uses;
  engine::Vec2 where;
};

TEST_F(DojoScreens, TheRowShowsTheServersSlotsAndSettlesWithClearPractice) {
  DojoScene& dojoScene = enter();
  EXPECT_EQ(sentOf(game_cmd::CClearPractice), 1) << "after the row is built";
  app::UiMap* trained = dojoScene.cell(0);
  ASSERT_NE(trained, nullptr);
  EXPECT_TRUE(trained->find("Text_name")->isVisible());
  EXPECT_EQ(trained->at<engine::Text>("Text_name").string(), tableText("st_hero", 60));
  EXPECT_FALSE(dojoScene.cell(1)->find("Text_name")->isVisible()) << "an empty unlocked slot";
  EXPECT_FALSE(dojoScene.cell(1)->find("Image_lock")->isVisible());
  EXPECT_TRUE(dojoScene.cell(2)->find("Image_lock")->isVisible()) << "slot 3 is not unlocked";
  EXPECT_TRUE(dojoScene.uimap().find("Button_compound")->isVisible()) << "level 40 composes";
  EXPECT_TRUE(dojoScene.uimap().find("Button_right")->isVisible()) << "twelve slots, four a page";
  EXPECT_FALSE(dojoScene.uimap().find("Button_left")->isVisible());

  // The entry names the pet and no slot; the record has to find slot 1 through pet 60. Its start
  // then moves from now - 2400 to now.
  pro_formation::SClearPractice settled;
  auto* entry = settled.add_clear_practice_data();
  entry->set_hero_id(60);
  entry->set_time(now);
  ASSERT_TRUE(reply(game_cmd::SClearPractice, settled));
  EXPECT_EQ(dojo->slot(1)->start_time, now) << "the pet's count starts again from the server's time";
}

TEST_F(DojoScreens, APressFeedsOneAHoldFeedsOnePerTickAndOneRequestGoesAtTheRelease) {
  DojoScene& dojoScene = enter();
  press(dojoScene, 0);
  seconds(0.1f);
  EXPECT_EQ(toast(), text("dojoui", "please_choose_hero")) << "no slot selected";
  // Released before uses is checked, because the release is the moment a counted potion would be
  // sent.
  release();
  EXPECT_TRUE(uses.empty());

  // This 0 is the slot's position in the row, here slot 1 with pet 60; the 0 given to press is the
  // potion.
  dojoScene.setSelectedPracticeItem(0);
  press(dojoScene, 0);
  release();
  ASSERT_EQ(uses.size(), 1u) << "press and release within 1 s";
  EXPECT_EQ(fedCount(), 1);
  EXPECT_EQ(dojoScene.propNum(0), 11) << "the count falls at once";

  uses.clear();
  press(dojoScene, 0);
  // Stops just short of 1 s: the press itself took one potion, 11 to 10, and the hold has added
  // nothing yet.
  seconds(0.95f);
  EXPECT_EQ(dojoScene.propNum(0), 10) << "none more until the hold reaches 1 s";
  // Brings the hold to 1.5 s. The ticks at 1.1, 1.2, 1.3, 1.4 and 1.5 s feed five, which with the
  // press makes six and leaves 11 - 6 = 5 on show.
  seconds(0.55f);
  release();
  ASSERT_EQ(uses.size(), 1u) << "one request for the whole hold";
  EXPECT_EQ(fedCount(), 6) << "the press's one, none at 1 s when the feeding starts, then one a tick at 1.1 to 1.5 s";
  EXPECT_EQ(dojoScene.propNum(0), 11 - fedCount());

  // The server's answer puts the bag's count back on show.
  hold(1, 30017, 3);
  // The scene's own count stood at 5 after the hold, while the bag now holds 3; after this event
  // the figure is the bag's.
  app::kitEvent(app::QelEvent::useItemFailed);
  EXPECT_EQ(dojoScene.propNum(0), 3);
  uses.clear();
  // With three potions the press takes one and the ticks at 1.1 and 1.2 s the other two, so the
  // supply runs out well before 2 s with the finger still down.
  press(dojoScene, 0);
  seconds(2.0f);
  EXPECT_EQ(toast(), text("dojoui", "lack_of_prop"));
  ASSERT_EQ(uses.size(), 1u) << "feeding stopped and sent what was counted";
  EXPECT_EQ(fedCount(), 3);
  release();
  EXPECT_EQ(uses.size(), 1u) << "the release sends nothing more";
}

TEST_F(DojoScreens, AFullPetTakesNoPotion) {
  model->roleData().player_info().level = 10;
  app::ProtoHero full = petEntry(501, 60);
  full.hero_level = 10;
  full.hero_exp = 1000000;  // at the player's level, its bar filled
  // Added under the same id, 501, and before enter(), so the scene meets pet 60 already full.
  model->dyHero().addProtoHero(full);
  DojoScene& dojoScene = enter();
  dojoScene.setSelectedPracticeItem(0);
  // Twelve of this potion are held, so a lack of potions can't be what stops the feeding.
  press(dojoScene, 1);
  seconds(0.1f);
  release();
  EXPECT_EQ(toast(), text("dojoui", "hero_exp_full"));
  EXPECT_TRUE(uses.empty());
}

TEST_F(DojoScreens, AGainThatFillsThePetShowsNoRisingFigure) {
  model->roleData().player_info().level = 10;
  const double bar = dojo->bar(60, 10);
  // Keeps the starting exp, bar - 50, well above zero. One potion then brings it to bar + 50, past
  // the full mark.
  ASSERT_GT(bar, 100);
  app::ProtoHero nearlyFull = petEntry(501, 60);
  nearlyFull.hero_level = 10;
  nearlyFull.hero_exp = static_cast<std::int64_t>(bar) - 50;  // one potion (100) fills it
  model->dyHero().addProtoHero(nearlyFull);
  DojoScene& dojoScene = enter();
  seconds(1.0f);
  dojoScene.setSelectedPracticeItem(0);
  press(dojoScene, 0);
  release();
  EXPECT_EQ(fedCount(), 1) << "not full before the potion";
  // Looked for right after the release with no time run, so a figure that rose and vanished again
  // can't be missed.
  EXPECT_EQ(app::findBelow(*dojoScene.cell(0)->root(), "Text_rise"), nullptr) << "full after it: no figure rises";
}

TEST_F(DojoScreens, UnlockingNeedsTheRequirementAndTheDiamondsAndARefusalChangesNothing) {
  model->roleData().player_info().level = 20;
  DojoScene& dojoScene = enter();
  // slotAt takes a position from 0 and slot a config id from 1, so slotAt(2) is slot 3.
  const auto* third = dojo->slotAt(2);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->type, app::DojoData::TYPE_CANLOCK) << "slot 3 opens at level 20";
  // Position 11 is the twelfth slot, whose requirement level 20 doesn't meet; the answer is a
  // toast.
  dojoScene.unlockTouch(11);
  seconds(0.1f);
  EXPECT_EQ(toast(), text("dojoui", "not_reack_unlock_level"));

  const int price = dojo->getPriceInfo(third->config_id).price;
  // The question still appears with one diamond too few; the price is compared after Button_YES.
  model->roleData().player_info().diamond = price - 1;
  dojoScene.unlockTouch(2);
  seconds(0.4f);
  ASSERT_NE(app::Alert::curr_aler_uimap(), nullptr);
  tap(*app::Alert::curr_aler_uimap()->find("Button_YES"));
  seconds(0.5f);
  EXPECT_EQ(toast(), text("energyui", "notenough_buy_diamond"));
  EXPECT_EQ(sentOf(game_cmd::CUnLockPractice), 0) << "one diamond short sends nothing";

  model->roleData().player_info().diamond = price;
  dojoScene.unlockTouch(2);
  seconds(0.4f);
  tap(*app::Alert::curr_aler_uimap()->find("Button_YES"));
  seconds(0.5f);
  EXPECT_EQ(sentOf(game_cmd::CUnLockPractice), 1) << "diamonds equal to the price";
  // The client's own check has passed here, so the refusal comes from the reply alone. The reply
  // carries no slot id: the scene has to remember which slot it asked for, and a request must come
  // before it.
  pro_formation::SUnLockPractice refused;
  refused.set_ret(error_message::DIAMOND_NOTENOUGH);
  ASSERT_TRUE(reply(game_cmd::SUnLockPractice, refused));
  EXPECT_EQ(errors, (std::vector<int>{error_message::DIAMOND_NOTENOUGH}));
  EXPECT_TRUE(dojoScene.cell(2)->find("Image_lock")->isVisible()) << "the refused slot stays locked";

  dojoScene.unlockTouch(2);
  seconds(0.4f);
  tap(*app::Alert::curr_aler_uimap()->find("Button_YES"));
  seconds(0.5f);
  pro_formation::SUnLockPractice done;
  done.set_ret(error_message::SUCCESS);
  ASSERT_TRUE(reply(game_cmd::SUnLockPractice, done));
  EXPECT_FALSE(dojoScene.cell(2)->find("Image_lock")->isVisible());
  EXPECT_TRUE(dojoScene.cell(2)->find("Button_change")->isVisible());
  // Despite its name, TYPE_HASLOCK marks a slot that has been unlocked; TYPE_CANLOCK is one that
  // may be.
  EXPECT_EQ(dojo->slotAt(2)->type, app::DojoData::TYPE_HASLOCK) << "the picker and the lookups agree with the screen";
}

TEST_F(DojoScreens, ASlotAtTheTopLevelHasNoLevelUpButton) {
  DojoScene& dojoScene = enter();
  EXPECT_TRUE(dojoScene.cell(0)->find("Button_upgrade")->isVisible());
  // This reply names its slot, so it can be delivered without a request. It takes slot 1 from
  // level 2 straight to 5, the top.
  pro_formation::SLevelUpPractice raised;
  raised.set_ret(error_message::SUCCESS);
  raised.set_config_id(1);
  raised.set_level(5);
  ASSERT_TRUE(reply(game_cmd::SLevelUpPractice, raised));
  EXPECT_FALSE(dojoScene.cell(0)->find("Button_upgrade")->isVisible());
  EXPECT_EQ(dojo->slot(1)->level, 5);

  auto popup = app::UILayer::show<app::DojoUpgradeLayer>(4, 800, [](bool) {});
  EXPECT_EQ(popup->uimap().at<engine::Text>("Text_before").color(), (engine::Color3B{0xf0, 0x79, 0xf8}));
  EXPECT_EQ(popup->uimap().at<engine::Text>("Text_after").color(), (engine::Color3B{0xfa, 0x80, 0x0a}));
  EXPECT_EQ(popup->uimap().at<engine::Text>("Text_consume_N").string(), "800");
}

TEST_F(DojoScreens, ComposingNeedsFiveOfAGradeBelowTheTop) {
  struct Case {
    std::array<int, 4> counts;
    bool sent;
  };
  // In the first case the second grade has exactly five, which is enough. In the second the lower
  // grades have four each, and the nine of the top grade don't count.
  for (const Case& c : {Case{{4, 5, 0, 9}, true}, Case{{4, 4, 4, 9}, false}}) {
    for (int i = 0; i < 4; ++i) hold(1, 30017 + i, c.counts[static_cast<std::size_t>(i)]);
    sent.clear();
    DojoScene& dojoScene = enter();
    dojoScene.compoundTouch();
    seconds(0.4f);
    // The question comes up in both cases; whether there is anything to compose is decided after
    // the yes.
    tap(*app::Alert::curr_aler_uimap()->find("Button_YES"));
    seconds(0.5f);
    EXPECT_EQ(sentOf(game_cmd::CComposeExpProp), c.sent ? 1 : 0);
    if (!c.sent) { EXPECT_EQ(toast(), text("dojoui", "no_prop_to_compound")); }
  }
  model->roleData().player_info().level = 39;
  EXPECT_FALSE(enter().uimap().find("Button_compound")->isVisible()) << "player level 39";
}

TEST_F(DojoScreens, ThePickerListsEveryPetAndRefusesOneInTraining) {
  DojoScene& dojoScene = enter();
  // Position 1 is slot 2, the empty one, so the pet picked below goes there.
  dojoScene.cellChangeHeroBtnTouch(1);
  seconds(0.4f);
  app::DojoChooseServantLayer* picker = nullptr;
  for (const auto& child : dojoScene.children())
    if (auto* found = dynamic_cast<app::DojoChooseServantLayer*>(child.get())) picker = found;
  ASSERT_NE(picker, nullptr);
  ASSERT_NE(picker->cellOf(60), nullptr);
  EXPECT_TRUE(picker->cellOf(60)->find("Button_terminate")->isVisible()) << "pet 60 trains in slot 1";
  EXPECT_FALSE(picker->cellOf(61)->find("Button_terminate")->isVisible());
  picker->heroSelected(60);
  seconds(0.1f);
  EXPECT_EQ(toast(), text("dojoui", "is_at_practice"));
  // The picker is still open after the refused pick, so the same pointer serves again.
  picker->heroSelected(61);
  // Counts over both picks, so it also shows that choosing pet 60 sent nothing.
  EXPECT_EQ(sentOf(game_cmd::CSetPractice), 1) << "the scene sends the change";
  pro_formation::SSetPractice changed;
  changed.set_ret(error_message::SUCCESS);
  changed.set_config_id(2);
  changed.set_hero_id(61);
  changed.set_stat_time(now);
  ASSERT_TRUE(reply(game_cmd::SSetPractice, changed));
  EXPECT_EQ(dojo->getConfigIDByHeroID(61), 2);
  EXPECT_TRUE(dojoScene.cell(1)->find("Text_name")->isVisible());
  // The same reply with another code: the slot and pet fields are still filled in, and ret decides
  // that it is a refusal.
  changed.set_ret(error_message::ERROR_REQ_ID);
  ASSERT_TRUE(reply(game_cmd::SSetPractice, changed));
  EXPECT_EQ(errors.back(), error_message::ERROR_REQ_ID) << "every refusal shows its code";
}

TEST_F(DojoScreens, Screenshots) {
  uikit::ScreenshotShooter shooter("dojo");
  ASSERT_TRUE(shooter.ready());
  const auto run = [this](float s) { seconds(s); };
  shooter.shoot(*scene, "dojo/DojoScene", [this] {
    DojoScene& dojoScene = enter();
    dojoScene.setSelectedPracticeItem(0);
  }, run, 0.6f);
  // Entering again drops the former view together with any layer opened on it, so one picture
  // doesn't carry over into the next.
  shooter.shoot(*scene, "dojo/DojoChooseServantLayer", [this] {
    DojoScene& dojoScene = enter();
    dojoScene.cellChangeHeroBtnTouch(1);
  }, run, 0.6f);
  shooter.shoot(*scene, "dojo/DojoUpgradeLayer", [this] {
    enter();
    app::UILayer::show<app::DojoUpgradeLayer>(2, 200, [](bool) {});
  }, run, 0.6f);
}

}  // namespace
