// The capsule machines in the running client against the local server: free draws, a paid
// ten-draw, the rare-pet reveal and a free draw refused before its time.
#include "login/GameRoad.h"
#include "support/FeatureHelp.h"
#include "support/TutorialHand.h"

#include "app/application/Startup/GameLink.h"
#include "app/controllers/MailCallStrategyCtrl.h"
#include "app/records/Call/FreeDraw.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/PopupRegistry.h"
#include "app/screens/Call/AwakenChestLayer.h"
#include "app/screens/Call/AwakenChestScene.h"
#include "app/screens/Call/CallServices.h"
#include "app/screens/Call/GetResultLayer.h"
#include "app/screens/Call/ThomasChoiceLayer.h"
#include "app/screens/Call/ThomasLayer.h"
#include "app/screens/Call/TwistedEggScene.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/NewGuildeLayer.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/Widget.h"
#include "packages/proto/GameCmd.h"

#include <algorithm>

namespace {

using logintest::GameRoad;

class DrawsRoad : public GameRoad {
 protected:
  app::DyDataManager& data() { return driver->client().link().data(); }
  app::TwistedEggScene& scene() {
    auto view = driver->client().myApp().getCurrentView();
    return dynamic_cast<app::TwistedEggScene&>(*view);
  }

  // Taps through the result popup's reveals until its buttons show; shoots the first reveal.
  bool resultReady(const std::string& revealShot = {}) {
    bool shot = revealShot.empty();
    return driver->runUntil([&] {
      if (driver->find("pet_dianjiziti01")) {
        if (!shot) {
          driver->runUntil([] { return false; }, 40);  // the figure has grown to its size
          shot = driver->screenshot(revealShot);
        }
        driver->tap("pet_dianjiziti01");
      }
      return driver->find("Button_confirm") != nullptr;
    });
  }
  // The result popup's cells as a player sees them: as many as the draw gave, each inside the
  // screen, the group centred on the screen's centre (the popup's holders sit there).
  void expectCellsCentred(std::size_t cells) {
    engine::Node* popup = driver->find("Node_congratulations_obtain");
    ASSERT_NE(popup, nullptr);
    std::vector<engine::Vec2> at;
    for (int slot = 1; slot <= 12; ++slot) {
      engine::Node* cell = app::findBelow(*popup, "FileNode_reward_" + std::to_string(slot));
      if (cell != nullptr && cell->isVisible()) at.push_back(cell->parent()->convertToWorldSpace(cell->position()));
    }
    ASSERT_EQ(at.size(), cells);
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const auto& p : at) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    constexpr float kHalfCell = 54;
    EXPECT_GE(left, kHalfCell);
    EXPECT_LE(right, 1024 - kHalfCell);
    EXPECT_NEAR((left + right) / 2, 512, 1) << "centred across";
    EXPECT_NEAR((bottom + top) / 2, 320, 1) << "centred up and down";
  }

  bool closeResult() {
    if (!driver->tap("Button_confirm")) return false;
    return driver->runUntil([&] { return driver->find("Node_congratulations_obtain") == nullptr; }, 120);
  }
};

TEST_F(DrawsRoad, FreeNormalDrawThenRefusedUntilItsTimeHasCome) {
  // A seed whose free draw gives an item (a gold-only draw shows no cell).
  ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) { o.drawSeed = 7; }}));
  const auto homeDrawDot = [&] {
    engine::Node* dot = driver->find("Image_hongdian_16");
    return dot != nullptr && dot->isVisible();
  };
  driver->settle();
  EXPECT_TRUE(homeDrawDot()) << "the home screen's draw button shows the free draws due";
  ASSERT_NO_FATAL_FAILURE(enter("TwistedEggScene"));
  ASSERT_TRUE(scene().machines().normalFreeNow());
  driver->screenshot("draws/capsule_machines");
  const auto pets = data().dyHero().state().heroes.size();
  const auto diamonds = data().roleData().player_info().diamond;

  ASSERT_TRUE(driver->tap("Button_draw_1"));
  ASSERT_TRUE(resultReady());
  driver->screenshot("draws/draw_result_one");
  ASSERT_NO_FATAL_FAILURE(expectCellsCentred(1));
  EXPECT_EQ(sent(game_cmd::CLottery), 1);
  EXPECT_EQ(data().roleData().player_info().diamond, diamonds) << "a free draw takes nothing";
  ASSERT_TRUE(closeResult());

  EXPECT_FALSE(scene().machines().normalFreeNow());
  EXPECT_EQ(scene().machines().normal().today_free_number, 2);
  EXPECT_GT(scene().machines().normal().next_free_time, 0);
  // A frame of five seconds at the window counts all five of the countdown to the free draw.
  const auto untilFree = scene().machines().normal().next_free_time;
  engine::Director::instance().tickMeasured(5);
  EXPECT_EQ(scene().machines().normal().next_free_time, untilFree - 5);
  // No tickets and the free draw not due: a toast, and nothing goes to the server.
  ASSERT_TRUE(driver->tap("Button_draw_1"));
  driver->settle();
  EXPECT_EQ(sent(game_cmd::CLottery), 1);
  EXPECT_GE(data().dyHero().state().heroes.size(), pets);

  // The high machine's free draw taken too, the home screen reads the same state record: no
  // free draw is due, and its dot is off.
  ASSERT_TRUE(driver->tap("Panel_luck_draw_high"));
  ASSERT_TRUE(shows("Button_draw_first_high"));
  ASSERT_TRUE(driver->tap("Button_draw_first_high"));
  ASSERT_TRUE(resultReady());
  ASSERT_TRUE(closeResult());
  EXPECT_EQ(sent(game_cmd::CLottery), 2);
  ASSERT_TRUE(driver->tap("Button_back"));
  ASSERT_TRUE(at("HomeScene"));
  driver->settle();
  EXPECT_FALSE(homeDrawDot());
}

// A machine's draw: its draw animation plays on a clear popup first; when it ends the animation
// goes and the machine rests on its first standing frame, and only then do the rewards show.
TEST_F(DrawsRoad, TheMachinesDrawAnimationPlaysBeforeItsResult) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  ASSERT_NO_FATAL_FAILURE(enter("TwistedEggScene"));
  auto* draw = dynamic_cast<engine::ArmatureNode*>(scene().uimap().find("ArmatureNode_lucky_draw"));
  auto* machine = dynamic_cast<engine::ArmatureNode*>(scene().uimap().find("ArmatureNode_lucky_draw_normal"));
  ASSERT_NE(draw, nullptr);
  ASSERT_NE(machine, nullptr);
  EXPECT_FALSE(draw->isVisible()) << "hidden until a draw";
  const auto popup = [&]() -> app::GetResultLayer* {
    for (const auto& child : scene().children())
      if (auto* layer = dynamic_cast<app::GetResultLayer*>(child.get())) return layer;
    return nullptr;
  };
  ASSERT_TRUE(driver->tap("Button_draw_1"));
  ASSERT_TRUE(driver->runUntil([&] { return popup() != nullptr; }, 120));
  EXPECT_TRUE(popup()->waitingForDraw());
  EXPECT_TRUE(draw->isVisible());
  EXPECT_EQ(driver->find("Node_congratulations_obtain"), nullptr) << "nothing of the result during the draw";
  ASSERT_TRUE(driver->runUntil([&] { return !popup()->waitingForDraw(); }, 120));
  EXPECT_FALSE(draw->isVisible()) << "the draw animation goes when it has ended";
  EXPECT_FALSE(machine->animation().isPlaying());
  EXPECT_EQ(machine->animation().currentFrame(), 0) << "the machine rests on its first standing frame";
  EXPECT_EQ(machine->animation().currentMovement(), "stand_normal") << "the normal machine's own standing clip";
  EXPECT_NE(driver->find("Node_congratulations_obtain"), nullptr);
  ASSERT_TRUE(resultReady());
}

TEST_F(DrawsRoad, PaidTenDrawTakesDiamondsAndPutsThePetsInTheBag) {
  ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) {
    o.player.info.set_diamond(5000);
    o.drawSeed = 11;
  }}));
  ASSERT_NO_FATAL_FAILURE(enter("TwistedEggScene"));
  ASSERT_TRUE(driver->tap("Panel_luck_draw_high"));
  ASSERT_TRUE(shows("Button_draw_first_high")) << "the high machine's free draw is due";
  driver->screenshot("draws/high_machine");
  ASSERT_TRUE(driver->tap("Button_draw_first_high"));
  ASSERT_TRUE(resultReady());
  ASSERT_TRUE(closeResult());
  EXPECT_EQ(data().roleData().player_info().diamond, 5000);

  ASSERT_TRUE(shows("Button_draw_10_high"));
  const auto pets = data().dyHero().state().heroes.size();
  ASSERT_TRUE(driver->tap("Button_draw_10_high"));
  ASSERT_TRUE(resultReady("draws/new_pet_reveal"));
  driver->screenshot("draws/draw_result_ten");
  ASSERT_NO_FATAL_FAILURE(expectCellsCentred(10));
  EXPECT_EQ(data().roleData().player_info().diamond, 5000 - 2520);
  EXPECT_EQ(driver->game().player().info.diamond(), 5000 - 2520);
  const auto serverPets = driver->game().goods().heroReply()->hero_size();
  EXPECT_EQ(data().dyHero().state().heroes.size(), static_cast<std::size_t>(serverPets));
  EXPECT_GT(data().dyHero().state().heroes.size(), pets) << "the tenth draw is a guaranteed pet";
  EXPECT_EQ(scene().machines().high().total_number, 11);
}

TEST_F(DrawsRoad, TheAwakenChestOpensOnceForFreeThenTenTimesForDiamonds) {
  ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) {
    o.player.info.set_diamond(5000);
    o.drawSeed = 5;
  }}));
  ASSERT_NO_FATAL_FAILURE(enter("AwakenChestScene"));
  auto& chest = dynamic_cast<app::AwakenChestScene&>(*driver->client().myApp().getCurrentView());
  ASSERT_NE(chest.chest().record(), nullptr);
  ASSERT_TRUE(chest.chest().freeNow());
  driver->screenshot("draws/awaken_chest");
  ASSERT_TRUE(driver->tap("Button_pick_one"));
  ASSERT_TRUE(resultReady());
  EXPECT_EQ(data().roleData().player_info().diamond, 5000) << "the free open takes nothing";
  EXPECT_EQ(chest.chest().record()->total_number(), 1);
  EXPECT_FALSE(chest.chest().freeNow());
  ASSERT_TRUE(closeResult());

  ASSERT_TRUE(driver->tap("Button_pick_ten"));
  ASSERT_TRUE(resultReady());
  driver->screenshot("draws/awaken_chest_ten");
  EXPECT_EQ(data().roleData().player_info().diamond, 5000 - 1800);
  EXPECT_EQ(driver->game().player().info.diamond(), 5000 - 1800);
  EXPECT_EQ(chest.chest().record()->total_number(), 11);
  EXPECT_EQ(chest.chest().record()->today_number(), 10);
  ASSERT_TRUE(closeResult());
  // The top bar's back button leads home.
  ASSERT_TRUE(driver->tap("Button_back"));
  EXPECT_TRUE(at("HomeScene"));
}

// The chest opens before its rewards show (the popup holds its content until the opening has
// ended), and stands closed again once the result is left, by confirm as by again.
TEST_F(DrawsRoad, TheChestOpensBeforeItsResultAndClosesAgainWhenTheResultIsLeft) {
  ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) {
    o.player.info.set_diamond(5000);
    o.drawSeed = 5;
  }}));
  ASSERT_NO_FATAL_FAILURE(enter("AwakenChestScene"));
  auto& scene = dynamic_cast<app::AwakenChestScene&>(*driver->client().myApp().getCurrentView());
  auto* chest = dynamic_cast<engine::ArmatureNode*>(scene.uimap().find("ArmatureNode_awake_1"));
  ASSERT_NE(chest, nullptr);
  ASSERT_TRUE(chest->animation().hasMovement("chest"));
  const auto popup = [&]() -> app::GetResultLayer* {
    for (const auto& child : scene.children())
      if (auto* layer = dynamic_cast<app::GetResultLayer*>(child.get())) return layer;
    return nullptr;
  };
  const auto closedChest = [&] { return chest->animation().currentFrame() == 0 && !chest->animation().isPlaying(); };
  // From the press to the rewards: the opening plays on its own first, then the cells pop.
  const auto opensThenShows = [&](const char* press) {
    const int draws = sent(game_cmd::CLottery);
    ASSERT_TRUE(driver->tap(press));
    ASSERT_TRUE(driver->runUntil([&] { return popup() != nullptr; }, 120));
    EXPECT_EQ(sent(game_cmd::CLottery), draws + 1);
    EXPECT_TRUE(popup()->waitingForDraw());
    EXPECT_TRUE(chest->animation().isPlaying());
    EXPECT_EQ(driver->find("Node_congratulations_obtain"), nullptr) << "nothing of the result before the chest is open";
    ASSERT_TRUE(driver->runUntil([&] { return !popup()->waitingForDraw(); }, 120));
    EXPECT_TRUE(chest->animation().isComplete()) << "the result waits for the whole opening";
    EXPECT_NE(driver->find("Node_congratulations_obtain"), nullptr);
    ASSERT_TRUE(resultReady());
  };

  ASSERT_NO_FATAL_FAILURE(opensThenShows("Button_pick_one"));
  driver->screenshot("draws/awaken_chest_open");
  EXPECT_FALSE(closedChest()) << "the chest stays open under its result";
  ASSERT_TRUE(closeResult());
  EXPECT_TRUE(closedChest());

  ASSERT_NO_FATAL_FAILURE(opensThenShows("Button_pick_ten"));
  auto* again = driver->find("Button_again");
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(driver->tap(*again));
  EXPECT_TRUE(closedChest()) << "again closes the chest before the next open";
  EXPECT_EQ(popup(), nullptr);
  ASSERT_TRUE(driver->runUntil([&] { return popup() != nullptr; }, 120)) << "again repeats the ten opens";
  EXPECT_EQ(sent(game_cmd::CLottery), 3);
  EXPECT_TRUE(popup()->waitingForDraw());
  EXPECT_EQ(scene.chest().record()->total_number(), 21);
}

// No screen opens the chest's popup form; over the home screen it opens on the controller's
// record, announces its shop and bag buttons instead of leaving, re-reads the cap on a VIP
// change and closes by its back button or on "Message_ExitResult".
TEST_F(DrawsRoad, TheAwakenChestPopupOpensOnTheSharedRecordAndClosesItsOwnWays) {
  ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) {
    o.player.info.set_diamond(5000);
    o.drawSeed = 5;
  }}));
  std::vector<std::string> heard;
  std::vector<engine::ListenerRegistration> ears;
  for (auto name : {app::AwakenChestLayer::kEnterStore, app::AwakenChestLayer::kEnterBag, app::AwakenChestLayer::kExitThomas,
                    app::AwakenChestLayer::kExitAwakenChest})
    ears.push_back(engine::eventDispatcher().addCustom(std::string(name), [&heard, name](const engine::CustomEvent&) {
      heard.emplace_back(name);
    }));
  const auto popup = [&]() -> app::AwakenChestLayer* {
    auto* root = driver->find("Node_chest_awake");
    return root ? dynamic_cast<app::AwakenChestLayer*>(root->parent()) : nullptr;
  };
  ASSERT_TRUE(app::PopupRegistry::shared().show("AwakenChestLayer"));
  ASSERT_TRUE(driver->runUntil([&] { return popup() != nullptr; }, 60));
  driver->settle();
  driver->screenshot("draws/awaken_chest_popup");
  app::AwakenChestPanel& panel = *popup()->panel();
  const auto* shared = app::AwakenChest::recordOf(app::callCtrl()->msg.get());
  ASSERT_EQ(panel.chest().record(), shared) << "the popup works on the controller's own record";

  ASSERT_TRUE(driver->tap("Button_pick_one"));
  ASSERT_TRUE(resultReady());
  EXPECT_EQ(shared->total_number(), 1) << "the free open is written where the other screens read";
  ASSERT_TRUE(closeResult());

  ASSERT_TRUE(driver->tap("Button_store_morlmonball"));
  ASSERT_TRUE(driver->tap("Button_bag_morlmonball"));
  driver->settle();
  EXPECT_EQ(driver->sceneName(), "HomeScene") << "the popup navigates nowhere";

  const auto cap = [&](int vip) {
    return static_cast<int>(data().config().GetDoubleArray("st_vip_function", 19, vip).integer("function_value"));
  };
  EXPECT_EQ(panel.chest().cap(), cap(data().roleData().vip_info().vip_level));
  data().roleData().vip_info().vip_level += 2;
  engine::eventDispatcher().dispatchCustom(app::AwakenChestLayer::kOnVIPLevel);
  EXPECT_EQ(panel.chest().cap(), cap(data().roleData().vip_info().vip_level));
  EXPECT_NE(cap(data().roleData().vip_info().vip_level), cap(data().roleData().vip_info().vip_level - 2));

  std::function<engine::Node*(engine::Node&)> backOf = [&](engine::Node& node) -> engine::Node* {
    if (node.name() == "Button_back") return &node;
    for (const auto& child : node.children())
      if (auto* found = backOf(*child)) return found;
    return nullptr;
  };
  auto* back = backOf(*popup());
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(driver->tap(*back));
  driver->settle();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"Message_OnEnterMorlmonStore", "Message_OnEnterBagMorlmonballe", "Message_ExitAwakenChest"}));

  heard.clear();
  ASSERT_TRUE(app::PopupRegistry::shared().show("AwakenChestLayer"));
  ASSERT_TRUE(driver->runUntil([&] { return popup() != nullptr; }, 60));
  engine::eventDispatcher().dispatchCustom(app::AwakenChestLayer::kExitResult);
  driver->settle();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"Message_ExitAwakenChest", "Message_ExitThomas"}));
  engine::eventDispatcher().dispatchCustom(app::AwakenChestLayer::kOnVIPLevel);  // nobody listens any more
}

// No screen opens the pool browse list; over the capsule screen it lists a career per tab.
TEST_F(DrawsRoad, ThePoolBrowseListShowsOneCareerPerTab) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  ASSERT_NO_FATAL_FAILURE(enter("TwistedEggScene"));
  auto browse = app::UILayer::show<app::ThomasChoiceLayer>(4, std::vector<int>{4, 3, 2});
  ASSERT_NE(browse, nullptr);
  driver->settle();
  EXPECT_EQ(browse->tab(), 1) << "index 4 opens on tab 1";
  ASSERT_NE(driver->find("Cell_pet_62"), nullptr) << "the career-3 pet";
  EXPECT_EQ(driver->find("Cell_pet_60"), nullptr);
  ASSERT_TRUE(driver->tap("Image_tab_3"));
  driver->settle();
  driver->screenshot("draws/pool_browse");
  EXPECT_EQ(browse->tab(), 3);
  EXPECT_NE(driver->find("Cell_pet_61"), nullptr) << "career 2, quality 4";
  EXPECT_NE(driver->find("Cell_pet_64"), nullptr) << "career 2, quality 3";
  EXPECT_EQ(driver->find("Cell_pet_62"), nullptr);
  // A pet's tap opens its details popup over the list.
  ASSERT_TRUE(driver->tap(*app::findBelow(*driver->find("Cell_pet_61"), "Image_frame")));
  ASSERT_TRUE(driver->runUntil([&] { return driver->find("PetDetailsLayer") != nullptr; }, 60)) << "the road to the details leads somewhere";
  driver->find("PetDetailsLayer")->removeFromParent();
  driver->settle();
  ASSERT_TRUE(driver->tap("Button_close"));
  driver->settle();
  EXPECT_EQ(driver->find("Node_browse"), nullptr);
}

// The capsule tutorial from the home screen's step 15: the high machine opens on its free draw,
// the draw goes out at step 18, the reveal moves it to 19 and the pointer on confirm leads home.
TEST_F(DrawsRoad, TheCapsuleTutorialDrawsOnceAndLeadsHome) {
  driver = std::make_unique<logintest::ClientDriver>(logintest::ServerSetup{.adjust = [](devserver::GameServer::Options& o) {
    o.drawSeed = 1;  // a draw whose pet is revealed
  }});
  driver->game().player().info.set_guide(15);
  driver->http().put("/OpenConfig.json", R"({"need_guide": false, "is_ios": false, "rank": true})");
  driver->startClient();
  ASSERT_TRUE(driver->logInTo("player"));
  auto guide = [&] { return data().roleData().player_info().guide; };
  // Waits for the pointer and taps the middle of its box.
  auto tapPointer = [&] {
    if (!driver->runUntil([] { return app::NewGuildeLayer::current() != nullptr; }, 120)) return false;
    driver->settle();
    const engine::Rect box = app::NewGuildeLayer::touchBox();
    const engine::Vec2 at{box.midX(), box.midY()};
    auto& events = engine::Director::instance().events();
    events.dispatchTouch(engine::TouchPhase::Began, 0, at);
    events.dispatchTouch(engine::TouchPhase::Ended, 0, at);
    driver->settle();
    return true;
  };
  ASSERT_TRUE(driver->runUntil([] { return app::NewGuildeLayer::current() != nullptr; }, 120));
  ASSERT_TRUE(driver->tap("Button_niudan"));
  ASSERT_TRUE(at("TwistedEggScene", 300));
  ASSERT_EQ(guide(), 16);
  ASSERT_TRUE(driver->runUntil([] { return app::NewGuildeLayer::current() != nullptr; }, 120));
  driver->settle();
  driver->screenshot("draws/capsule_tutorial");
  EXPECT_EQ(tutorialhand::handFault(), "") << "the hand over the high machine";
  ASSERT_TRUE(tapPointer());
  ASSERT_EQ(guide(), 17);
  ASSERT_TRUE(scene().uimap().find("Button_draw_first_high")->isVisible()) << "the free draw shows";
  ASSERT_TRUE(tapPointer());
  ASSERT_TRUE(driver->runUntil([&] { return sent(game_cmd::CLottery) == 1; }, 300));
  EXPECT_EQ(guide(), 18);
  // The free draw is made: a later login goes on from the home screen's next step.
  EXPECT_TRUE(driver->runUntil([&] { return driver->game().player().info.guide() == 20; }, 300))
      << "the server holds " << driver->game().player().info.guide();
  ASSERT_TRUE(shows("Node_congratulations_obtain"));
  for (const char* name : {"Button_confirm", "Button_again"}) {
    auto* button = dynamic_cast<engine::Widget*>(app::findBelow(*driver->find("Node_congratulations_obtain"), name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_FALSE(button->isTouchEnabled()) << name << " is inert during the tutorial's draw";
  }
  ASSERT_TRUE(resultReady());
  ASSERT_EQ(guide(), 19) << "closing the reveal moves the step on";
  driver->screenshot("draws/capsule_tutorial_confirm");
  ASSERT_TRUE(tapPointer());
  ASSERT_TRUE(at("HomeScene", 300));
  EXPECT_EQ(guide(), 20);
}

}  // namespace

namespace {

// The machines' popup form over the home screen: the machines filled from the records it is
// made with, a free draw whose result opens inside the popup, and both ways out announced.
TEST_F(DrawsRoad, ThePopupFormDrawsInPlaceAndAnnouncesItsExit) {
  ASSERT_NO_FATAL_FAILURE(logIn({.adjust = [](devserver::GameServer::Options& o) { o.drawSeed = 7; }}));
  driver->settle();
  int exits = 0;
  auto exitHeard = engine::eventDispatcher().addCustom(std::string(app::ThomasLayer::kExitThomas),
                                                       [&](const engine::CustomEvent&) { ++exits; });
  const auto layer = []() -> app::ThomasLayer* {
    for (const auto& child : engine::Director::instance().runningScene()->children())
      if (auto* found = dynamic_cast<app::ThomasLayer*>(child.get())) return found;
    return nullptr;
  };
  ASSERT_TRUE(app::PopupRegistry::shared().show("ThomasLayer"));
  driver->settle();
  ASSERT_NE(layer(), nullptr);
  ASSERT_TRUE(layer()->panel().machines().normalFreeNow());
  driver->screenshot("draws/capsule_machines_popup");

  ASSERT_TRUE(driver->tap("Button_draw_1"));
  ASSERT_TRUE(resultReady());
  EXPECT_EQ(driver->sceneName(), "HomeScene") << "the popup changes no scene";
  const auto& over = layer()->children();
  EXPECT_TRUE(std::any_of(over.begin(), over.end(), [](const auto& child) { return dynamic_cast<app::GetResultLayer*>(child.get()); }))
      << "the result opens inside the popup";
  ASSERT_TRUE(closeResult());
  EXPECT_EQ(layer()->panel().machines().normal().today_free_number, 2);

  ASSERT_TRUE(driver->tap("Button_back"));
  driver->settle();
  EXPECT_EQ(layer(), nullptr);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(driver->sceneName(), "HomeScene");

  // Opened again, the draw result's exit event closes it the same way.
  ASSERT_TRUE(app::PopupRegistry::shared().show("ThomasLayer"));
  driver->settle();
  ASSERT_NE(layer(), nullptr);
  engine::eventDispatcher().dispatchCustom(app::ThomasLayer::kExitResult);
  driver->settle();
  EXPECT_EQ(layer(), nullptr);
  EXPECT_EQ(exits, 2);
}


// The capsule machines' help button opens the feature help on the machines' text, over the
// machines.
TEST_F(DrawsRoad, TheMachinesHelpButtonOpensTheFeatureHelpOnTheirText) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  ASSERT_NO_FATAL_FAILURE(enter("TwistedEggScene"));
  ASSERT_TRUE(driver->tap("Button_help"));
  app::DecHelpLayer* help = featurehelp::expectShown(*driver, static_cast<int>(app::Define::Help::NDJ));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->parent(), &scene()) << "over the machines";
}

}  // namespace
