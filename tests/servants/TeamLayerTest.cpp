// The earlier design's lineup editor over the packaged tables and texts: loading a record,
// picking from the two lists, linking by hand and automatically, dragging between slots, the
// confirmation's checks in order and what each popup type does after it; and its pictures.
#include "app/base/IconPath.h"
#include "app/records/DataCenter/ServantIndex.h"
#include "app/records/hero/DyMaster.h"
#include "app/roads/ServantServices.h"
#include "app/screens/Team/TeamLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"

#include "engine/event/EventDispatcher.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

#include "uikit/ScreenshotShooter.h"
#include "uikit/UiKitData.h"

#include <gtest/gtest.h>

namespace {

using app::Team_Data;
using app::TeamLayer;

// Held servants of the packaged tables: 60 (career 1), 61 (2), 62 (3), 63 (4), 64 (2), 65 (4),
// 66 (3) at rising levels, so the higher static id is the stronger one.
constexpr std::int64_t kServants[] = {60, 61, 62, 63, 64, 65, 66};

// Runs the editor against in-memory records and the packaged configuration, without a server.
// Whatever the popup confirms is collected in a vector, so a test can check both the record handed
// over and how often that happened.
class TeamLayerScreens : public uikit::UiKitDataTest {
 protected:
  void SetUp() override {
    UiKitDataTest::SetUp();
    // Levels rise by 5 from 10, so servant 60 is at 10, 62 at 20 and 66 at 40. The automatic link
    // tests rely on this order. Unique ids are 700 plus the static id, which keeps the two kinds
    // of id apart.
    int level = 10;
    for (std::int64_t servant : kServants) {
      app::ProtoHero pet = petEntry(700 + servant, servant);
      pet.hero_level = level;
      level += 5;
      model->dyHero().addProtoHero(pet);
    }
    // The tuples are id, level and stars. Master 1 has three stars and master 3 only one at the
    // same level 30, which lets a change of master show in the power.
    for (const auto& [id, level, star] : {std::tuple{1, 30, 3}, std::tuple{2, 24, 2}, std::tuple{3, 30, 1}}) {
      app::MasterInfo m;
      m.master_id = id;
      m.master_level = level;
      m.master_star = star;
      masters.addMasterProto(m);
    }
    install();
  }
  void TearDown() override {
    // The installed services hold pointers to the fixture's records, so they are replaced by empty
    // ones before the base class tears down.
    app::ServantServices::install({});
    UiKitDataTest::TearDown();
  }
  // Takes the present value of towerState. A test that sets another function must call install
  // again before it opens the editor, or the layer would still work with the earlier one.
  void install() {
    app::ServantServices services;
    services.config = &uikit::packagedConfig();
    services.data = model.get();
    services.masters = &masters;
    services.towerHpAnger = towerState;
    app::ServantServices::install(services);
  }
  std::shared_ptr<TeamLayer> open(const Team_Data& cache = {}, int type = TeamLayer::Type_PVE,
                                  std::optional<TeamLayer::Extra> extra = std::nullopt) {
    // The callback only records the team. Nothing fights or saves here, so whatever happens to the
    // popup after a confirmation is the layer's own doing.
    auto layer = app::UILayer::show<TeamLayer>(cache, [this](const Team_Data& team) { confirmed.push_back(team); }, type, extra);
    // Lets the popup's opening run on before a test taps anything.
    seconds(0.4f);
    return layer;
  }
  // Goes through the scene's children in order and keeps the last tip found, so with several tips
  // up the one added last is read. With none up the result is an empty string.
  std::string toast() const {
    std::string last;
    for (const auto& child : scene->children())
      if (auto* tip = dynamic_cast<engine::Text*>(app::findBelow(*child, "Text_tip_N"))) last = tip->string();
    return last;
  }
  static std::string label(TeamLayer& layer, std::string_view name) { return layer.uimap().at<engine::Text>(name).string(); }
  // A name that is not in the layout counts as not shown. A check for hidden therefore passes for
  // a missing node too, while a check for shown needs it to exist.
  static bool shown(TeamLayer& layer, std::string_view name) {
    auto* node = layer.uimap().find(name);
    return node != nullptr && node->isVisible();
  }
  // Null and nodes that are not image views both give an empty string, so callers can pass a
  // search result straight in.
  static std::string image(engine::Node* node) {
    auto* view = dynamic_cast<engine::ImageView*>(node);
    return view ? view->image() : "";
  }
  std::string grade(TeamLayer& layer, int career) {
    engine::Node* cell = layer.uimap().find("ProjectNode_xiangxing" + std::to_string(career));
    return cell ? image(app::findBelow(*cell, "Image_level")) : "";
  }
  static Team_Data team(std::map<int, std::int64_t> heroes, std::optional<int> master, std::optional<int> link = std::nullopt) {
    return Team_Data{std::move(heroes), master, link};
  }
  // The fraction is cut off, not rounded: 1234.9 gives 1234. Sums must therefore be made as
  // doubles first and turned into text once, since cutting each part could lose a point or more.
  static std::string power(double p) { return "戰力：" + std::to_string(static_cast<long long>(p)); }
  // Drags from one slot's touch area to another's through the touch dispatcher.
  void drag(TeamLayer& layer, int from, int to) {
    // Touches are dispatched in world coordinates, so the middle of the panel is converted from
    // the panel's own space.
    auto middle = [&](int slot) {
      engine::Node& panel = layer.uimap().at("Panel_select0" + std::to_string(slot));
      return panel.convertToWorldSpace({panel.contentSize().width / 2, panel.contentSize().height / 2});
    };
    auto& events = engine::eventDispatcher();
    // The three phases carry the same touch id, 3, which makes them one gesture. The move already
    // reaches the target before the touch ends there.
    events.dispatchTouch(engine::TouchPhase::Began, 3, middle(from));
    events.dispatchTouch(engine::TouchPhase::Moved, 3, middle(to));
    events.dispatchTouch(engine::TouchPhase::Ended, 3, middle(to));
    seconds(0.1f);
  }
  // The fatal checks leave only this helper, not the calling test. After a missing alert the test
  // goes on, and its own expectations fail as well.
  void answerAlert(const char* button) {
    auto* box = app::Alert::curr_aler_uimap();
    ASSERT_NE(box, nullptr) << "an alert is up";
    ASSERT_NE(box->find(button), nullptr) << button;
    tap(*box->find(button));
    seconds(0.5f);
  }

  // Lives as long as the fixture, because the services are given its address and not a copy.
  app::DyMaster masters;
  // Gets one entry for each confirmation that passes the checks, in order. A refused confirmation
  // or the back button leaves it unchanged.
  std::vector<Team_Data> confirmed;
  // Empty unless a test sets it. It takes a static servant id and gives that servant's hit points
  // and anger.
  std::function<app::ServantServices::HpAnger(std::int64_t)> towerState;
};

TEST_F(TeamLayerScreens, AnEmptyRecordOpensAnEmptyLineup) {
  auto layer = open();
  EXPECT_EQ(label(*layer, "Text_fightPower"), "戰力：0");
  // With no master the seven careers still show a picture, the one for grade 0, rather than none.
  for (int career = 1; career <= 7; ++career) EXPECT_EQ(grade(*layer, career), app::IconPath::teamPhaseImg(0)) << career;
  EXPECT_TRUE(shown(*layer, "Button_relevance"));
  EXPECT_FALSE(shown(*layer, "Button_unrelevance"));
  EXPECT_TRUE(shown(*layer, "Button_fight")) << "the PVE type fights";
  EXPECT_FALSE(shown(*layer, "Button_save"));
  EXPECT_EQ(layer->masterPages(), 1) << "three masters fill one page";
  EXPECT_FALSE(shown(*layer, "Button_left"));
  EXPECT_FALSE(shown(*layer, "Button_right"));
}

// Loading is all or nothing as far as what is held goes: one unknown servant or a missing master
// empties the whole lineup. Faults inside a record of held things, such as a repeated servant or a
// link to an empty slot, cost only that part.
TEST_F(TeamLayerScreens, ARecordNamingAnythingNotHeldIsDroppedWhole) {
  struct Case {
    const char* what;
    Team_Data record;
    std::map<int, std::int64_t> placed;
    std::optional<int> master, link;
  };
  // In the repeated case slots 1 and 2 both name 60. Slot 1 keeps it and slot 2 stays empty, while
  // 62 remains in slot 5 with its link instead of moving up. The last case shows that a record may
  // fill six slots, although picking stops at five.
  const Case cases[] = {
      {"slot 3 names a servant not held", team({{1, 60}, {2, 61}, {3, 999}}, 1), {}, {}, {}},
      {"a master not held", team({{1, 60}, {2, 61}}, 4), {}, {}, {}},
      {"no master at all", team({{1, 60}}, std::nullopt), {}, {}, {}},
      {"a link to an empty slot makes none", team({{1, 60}, {2, 61}}, 2, 4), {{1, 60}, {2, 61}}, 2, {}},
      {"a servant named twice is placed in its first slot", team({{1, 60}, {2, 60}, {5, 62}}, 3, 5), {{1, 60}, {5, 62}}, 3, 5},
      {"six servants all placed", team({{1, 60}, {2, 61}, {3, 62}, {4, 63}, {5, 64}, {6, 65}}, 1, 6),
       {{1, 60}, {2, 61}, {3, 62}, {4, 63}, {5, 64}, {6, 65}}, 1, 6},
  };
  for (const Case& c : cases) {
    auto layer = open(c.record);
    const Team_Data shownTeam = layer->getTeamData();
    EXPECT_EQ(shownTeam.heroes, c.placed) << c.what;
    EXPECT_EQ(shownTeam.master, c.master) << c.what;
    EXPECT_EQ(shownTeam.link, c.link) << c.what;
    // The index is one past the number placed, not the lowest empty slot: an empty lineup gives 1,
    // and servants in slots 1 and 5 give 3.
    EXPECT_EQ(layer->heroIndex(), static_cast<int>(c.placed.size()) + 1) << c.what;
    layer->close();
  }
}

TEST_F(TeamLayerScreens, PickingPlacesInTheLowestEmptySlotUpToFive) {
  // Slot 2 is filled and slot 1 left empty on purpose, so that placing in the lowest gap differs
  // from placing after the last servant.
  auto layer = open(team({{2, 60}}, 1));
  tap(*layer->uimap().find("CheckBox_servant"));
  seconds(0.1f);
  ASSERT_NE(layer->heroList(), nullptr) << "the servant list is built on its first showing";
  EXPECT_EQ(layer->cbState(), TeamLayer::CBSTATE_HERO);
  EXPECT_FALSE(layer->masterList()->isVisible());
  auto headOf = [&](std::int64_t servant) -> engine::Node& {
    return *app::findBelow(*layer->heroCell(servant)->root(), "Image_headIcon");
  };
  EXPECT_TRUE(app::findBelow(*layer->heroCell(60)->root(), "Image_selected")->isVisible()) << "the placed one is marked";
  tap(headOf(62));
  EXPECT_EQ(layer->getTeamData().heroes, (std::map<int, std::int64_t>{{1, 62}, {2, 60}}));
  // Slots 1 and 2 are taken by now, so these three go to slots 3, 4 and 5 and bring the count to
  // the limit.
  for (std::int64_t servant : {63, 64, 65}) tap(headOf(servant));
  EXPECT_EQ(layer->selectNum(), 5);
  // Slot 6 is still empty at this point, so it is the count of five that refuses the pick and not
  // a lack of room.
  tap(headOf(66));
  seconds(0.1f);
  EXPECT_EQ(toast(), text("teamui", "hero_max_num")) << "a sixth pick is refused";
  EXPECT_EQ(layer->selectNum(), 5);
  tap(headOf(60));
  EXPECT_FALSE(layer->checkHeroExist(60)) << "tapping a placed servant takes it away";
  EXPECT_FALSE(app::findBelow(*layer->heroCell(60)->root(), "Image_selected")->isVisible());
  EXPECT_EQ(label(*layer, "Text_levelNumber1"), "Lv.20") << "servant 62 stands at level 20";
}

TEST_F(TeamLayerScreens, SixLoadedServantsRefuseEveryPickUntilTwoAreTakenAway) {
  auto layer = open(team({{1, 60}, {2, 61}, {3, 62}, {4, 63}, {5, 64}, {6, 65}}, 1, 1));
  layer->showList(TeamLayer::CBSTATE_HERO);
  auto headOf = [&](std::int64_t servant) -> engine::Node& {
    return *app::findBelow(*layer->heroCell(servant)->root(), "Image_headIcon");
  };
  // Takes 65 out of slot 6, which leaves five. The tap on 66 that follows must still fail, because
  // a pick needs fewer than five placed.
  tap(headOf(65));
  tap(headOf(66));
  EXPECT_FALSE(layer->checkHeroExist(66)) << "five remain, still the limit";
  // Removing 64 empties slot 5 and leaves four servants. Slots 5 and 6 are then both free, and 66
  // goes to 5.
  tap(headOf(64));
  tap(headOf(66));
  EXPECT_EQ(layer->findHeroIndex(66), 5) << "the lowest empty slot";
}

TEST_F(TeamLayerScreens, TheMasterGivesItsGradesAndBonusAndTakesTheLinkWithIt) {
  auto layer = open();
  layer->addHero(60, 1);
  layer->addHero(61, 2);
  // Measured while no master is set, so the later comparison isolates what the master adds to the
  // same two servants.
  const double bare = layer->heroPower(60) + layer->heroPower(61);
  tap(*app::findBelow(*layer->masterCell(1)->root(), "Image_headIcon"));
  ASSERT_EQ(layer->getTeamData().master, 1);
  // Asks for the grades of master 1 at the three stars given in SetUp. The result is indexed from
  // 0 and the cells from 1, so career 1 reads entry 0.
  const auto grades = app::DyMaster::getMasterPhase(uikit::packagedConfig(), 1, 3);
  for (int career = 1; career <= 7; ++career)
    EXPECT_EQ(grade(*layer, career), app::IconPath::teamPhaseImg(grades[static_cast<std::size_t>(career - 1)])) << career;
  EXPECT_TRUE(app::findBelow(*layer->masterCell(1)->root(), "Image_selected")->isVisible());
  const double raised = layer->heroPower(60) + layer->heroPower(61);
  EXPECT_GT(raised, bare) << "master 1 raises careers 1 and 2 at three stars";
  EXPECT_EQ(label(*layer, "Text_fightPower"), power(raised));

  // The link goes on slot 2 so that the next two taps can be told apart: the same master must keep
  // it, another one must clear it.
  layer->connectLink(2);
  tap(*app::findBelow(*layer->masterCell(1)->root(), "Image_headIcon"));
  EXPECT_EQ(layer->link(), 2) << "tapping the placed master's own head does nothing";
  tap(*app::findBelow(*layer->masterCell(3)->root(), "Image_headIcon"));
  EXPECT_EQ(layer->getTeamData().master, 3);
  EXPECT_FALSE(layer->link()) << "another master takes the link away";
  EXPECT_TRUE(shown(*layer, "Button_relevance"));
  EXPECT_NE(label(*layer, "Text_fightPower"), power(raised)) << "the power follows the master";
}

TEST_F(TeamLayerScreens, LinkingByHandAndAutomatically) {
  // Servant 66, the strongest, stands in slot 3 and not in the first or last filled slot. The
  // automatic link can then only be right by comparing strength.
  auto layer = open(team({{1, 60}, {3, 66}, {4, 62}}, 1));
  tap(*layer->uimap().find("Panel_select03"));
  EXPECT_FALSE(layer->link()) << "outside link mode a slot tap links nothing";
  tap(*layer->uimap().find("Button_master"));
  EXPECT_TRUE(layer->linkMode());
  EXPECT_TRUE(shown(*layer, "Image_relevance_01"));
  EXPECT_FALSE(shown(*layer, "Image_relevance_02")) << "an empty slot shows no mark";
  // The refused tap must leave link mode on, because the next tap relies on it to link slot 4
  // without pressing the master button again.
  tap(*layer->uimap().find("Panel_select02"));
  EXPECT_TRUE(layer->linkMode()) << "an empty slot cannot be linked";
  tap(*layer->uimap().find("Panel_select04"));
  EXPECT_EQ(layer->link(), 4);
  EXPECT_FALSE(layer->linkMode());
  EXPECT_FALSE(shown(*layer, "Image_relevance_01"));
  EXPECT_TRUE(shown(*layer, "Button_unrelevance"));

  tap(*layer->uimap().find("Button_relevance"));  // hidden: nothing
  // Called directly while slot 4 is linked, which shows that it replaces an existing link instead
  // of keeping it.
  layer->autoLink();
  EXPECT_EQ(layer->link(), 3) << "the strongest placed servant (66)";
  tap(*layer->uimap().find("Button_unrelevance"));
  EXPECT_FALSE(layer->link());
  tap(*layer->uimap().find("Button_relevance"));
  EXPECT_EQ(layer->link(), 3);
  // With a link set the layer hides this button, so a normal tap cannot reach the refusal.
  // Swapping the two visibilities by hand lets the tap through to the check for an existing link.
  layer->uimap().at("Button_relevance").setVisible(true);
  layer->uimap().at("Button_unrelevance").setVisible(false);
  tap(*layer->uimap().find("Button_relevance"));
  seconds(0.1f);
  EXPECT_EQ(toast(), text("teamui", "has_link"));

  // Taking the master away clears the link too, so the tap below meets the missing master and not
  // the existing link.
  layer->removeMaster();
  EXPECT_FALSE(layer->link());
  tap(*layer->uimap().find("Button_relevance"));
  seconds(0.1f);
  EXPECT_EQ(toast(), text("teamui", "no_master"));
}

TEST_F(TeamLayerScreens, DraggingMovesAndSwapsAndDropsTheLinkOfTheMovedServant) {
  auto layer = open(team({{1, 60}, {2, 61}, {3, 62}}, 1, 2));
  // Slot 5 is empty, so this is a plain move: 61 leaves slot 2 free, and the other two stay where
  // they are.
  drag(*layer, 2, 5);
  EXPECT_EQ(layer->getTeamData().heroes, (std::map<int, std::int64_t>{{1, 60}, {3, 62}, {5, 61}}));
  EXPECT_FALSE(layer->link()) << "the linked servant moved";
  EXPECT_TRUE(shown(*layer, "Button_relevance"));
  EXPECT_EQ(layer->floatingModel(), nullptr);
  ASSERT_NE(layer->slotModel(5), nullptr);
  EXPECT_TRUE(layer->slotModel(5)->isVisible());

  // This time the link is on the slot dropped onto, not on the one dragged. Servant 60 is dragged
  // from slot 1 and 62 is pushed back there, and the link still has to go.
  layer->connectLink(3);
  drag(*layer, 1, 3);
  EXPECT_EQ(layer->getTeamData().heroes, (std::map<int, std::int64_t>{{1, 62}, {3, 60}, {5, 61}})) << "a swap";
  EXPECT_FALSE(layer->link()) << "the linked servant was swapped";

  const Team_Data before = layer->getTeamData();
  drag(*layer, 1, 1);
  EXPECT_EQ(layer->getTeamData(), before) << "ending on its own slot";
  EXPECT_TRUE(layer->slotModel(1)->isVisible());
  // Turns link mode on. Slot 5 is filled and slot 6 empty, so the same drag would move the servant
  // if the mode did not prevent it.
  tap(*layer->uimap().find("Button_master"));
  drag(*layer, 5, 6);
  EXPECT_EQ(layer->getTeamData().heroes, before.heroes) << "no drag starts in link mode";
}

// Each step supplies just what the previous refusal asked for, so every toast or alert proves that
// the checks before it have passed: first the master, then a servant, then the link.
TEST_F(TeamLayerScreens, TheConfirmChecksInOrderThenHandsTheLineupOver) {
  auto layer = open();
  tap(*layer->uimap().find("Button_fight"));
  seconds(0.1f);
  EXPECT_EQ(toast(), text("teamui", "no_master"));
  layer->selectMaster(*masters.master(2));
  tap(*layer->uimap().find("Button_fight"));
  seconds(0.1f);
  EXPECT_EQ(toast(), text("teamui", "no_hero"));
  // Servant 61 is at level 15 and 64 at level 30. The weaker one is in the lower slot, so the
  // expected link on slot 4 cannot come from simply taking the first.
  layer->addHero(61, 1);
  layer->addHero(64, 4);
  tap(*layer->uimap().find("Button_fight"));
  seconds(0.4f);
  ASSERT_NE(app::Alert::curr_aler_uimap(), nullptr) << "no link: the alert offers the automatic one";
  answerAlert("Button_NO");
  EXPECT_TRUE(confirmed.empty()) << "no does nothing";
  tap(*layer->uimap().find("Button_fight"));
  seconds(0.4f);
  answerAlert("Button_YES");
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(confirmed[0], team({{1, 61}, {4, 64}}, 2, 4)) << "linked to the stronger one, 64";
  EXPECT_TRUE(layer->parent() != nullptr) << "the PVE popup stays for the battle";
  // The link made by the alert's yes has stayed in the lineup, so this confirmation goes straight
  // through with no alert to answer.
  tap(*layer->uimap().find("Button_fight"));
  ASSERT_EQ(confirmed.size(), 2u);
  EXPECT_EQ(confirmed[1], confirmed[0]) << "a second confirm hands the same record again";
}

TEST_F(TeamLayerScreens, SavingTypesCloseAndTheMineTypeNeedsExactlyFive) {
  auto pvp = open(team({{1, 60}}, 1, 1), TeamLayer::Type_PVP);
  EXPECT_TRUE(shown(*pvp, "Button_save"));
  EXPECT_FALSE(shown(*pvp, "Button_fight"));
  tap(*pvp->uimap().find("Button_save"));
  seconds(0.5f);
  EXPECT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(pvp->parent(), nullptr) << "PVP closes after saving";

  // Servants first, then masters. Servant 66 and master 1 are held but left out here, which the
  // later checks for missing cells depend on.
  const TeamLayer::Extra allowed{{60, 61, 62, 63, 64, 65}, {2, 3}};
  // One below and one above five, so neither a minimum nor a maximum alone would pass. Six can be
  // reached only by loading a record, as picking stops earlier.
  for (int placed : {4, 6}) {
    Team_Data record;
    for (int slot = 1; slot <= placed; ++slot) record.heroes[slot] = kServants[slot - 1];
    record.master = 2;
    record.link = 1;
    auto mine = open(record, TeamLayer::Type_Mine, allowed);
    tap(*mine->uimap().find("Button_save"));
    seconds(0.1f);
    EXPECT_EQ(toast(), text("teamui", "hero_num_must")) << placed << " servants";
    // The refused popup is still open, so the test closes it itself before the next one opens.
    mine->close();
  }
  auto mine = open(team({{1, 60}, {2, 61}, {3, 62}, {4, 63}, {5, 64}}, 3, 2), TeamLayer::Type_Mine, allowed);
  EXPECT_EQ(mine->masterCell(1), nullptr) << "the Mine type lists only the given masters";
  ASSERT_NE(mine->masterCell(2), nullptr);
  mine->showList(TeamLayer::CBSTATE_HERO);
  EXPECT_EQ(mine->heroCell(66), nullptr) << "and only the given servants";
  tap(*mine->uimap().find("Button_save"));
  seconds(0.5f);
  // One from the PVP save and one from this one. The two refused lineups added nothing.
  EXPECT_EQ(confirmed.size(), 2u);
  EXPECT_EQ(mine->parent(), nullptr);
}

TEST_F(TeamLayerScreens, TheTowerListShowsHitPointsAndAFallenServantCannotBePlaced) {
  // Only 62 has fallen. The others have 50 hit points and 2 anger, so both bars of a living
  // servant stand at half.
  towerState = [](std::int64_t servant) {
    return servant == 62 ? app::ServantServices::HpAnger{0, 0} : app::ServantServices::HpAnger{50, 2};
  };
  install();
  // The record places the fallen servant on purpose: loading accepts it, and only a later pick is
  // refused.
  auto layer = open(team({{1, 62}}, 1, 1), TeamLayer::Type_Tower);
  EXPECT_TRUE(shown(*layer, "Button_fight"));
  layer->showList(TeamLayer::CBSTATE_HERO);
  app::UiMap* cell = layer->heroCell(61);
  ASSERT_NE(cell, nullptr);
  EXPECT_FLOAT_EQ(cell->at<engine::LoadingBar>("LoadingBar_life_ProgressBar").percent(), 50);
  EXPECT_FLOAT_EQ(cell->at<engine::LoadingBar>("LoadingBar_skill_ProgressBar").percent(), 50) << "2 of 4 anger";
  auto headOf = [&](std::int64_t servant) -> engine::Node& {
    return *app::findBelow(*layer->heroCell(servant)->root(), "Image_headIcon");
  };
  tap(headOf(62));
  EXPECT_FALSE(layer->checkHeroExist(62)) << "the record placed it; it can still be taken away";
  tap(headOf(62));
  EXPECT_FALSE(layer->checkHeroExist(62)) << "at 0 hit points it cannot be placed, silently";
  tap(headOf(61));
  EXPECT_TRUE(layer->checkHeroExist(61));
}

TEST_F(TeamLayerScreens, BackCallsNothingAndClearsTheNewMarks) {
  // The two marks use different ids: a master is marked by its static id, a servant by its unique
  // id, 761 for servant 61. The list cell below is still looked up by the static id.
  masters.addNewMaster(3);
  model->dyHero().addNewHero(700 + 61);
  auto layer = open();
  EXPECT_NE(app::findBelow(*layer->masterCell(3)->root(), "Sprite_newTag"), nullptr);
  EXPECT_EQ(app::findBelow(*layer->masterCell(1)->root(), "Sprite_newTag"), nullptr);
  layer->showList(TeamLayer::CBSTATE_HERO);
  EXPECT_NE(app::findBelow(*layer->heroCell(61)->root(), "Sprite_newTag"), nullptr);
  tap(*layer->uimap().find("Button_back"));
  seconds(0.5f);
  EXPECT_TRUE(confirmed.empty());
  EXPECT_EQ(layer->parent(), nullptr);
  EXPECT_TRUE(masters.newMasters().empty());
  EXPECT_FALSE(model->dyHero().isNewHero(700 + 61));
}

TEST_F(TeamLayerScreens, WithoutAMasterHeldTheListIsEmptyAndEveryConfirmStops) {
  // Empties the records that the services already point to, so no new install is needed.
  masters.reset();
  auto layer = open(team({{1, 60}}, 1));
  EXPECT_EQ(layer->masterPages(), 0);
  EXPECT_FALSE(shown(*layer, "Button_left"));
  EXPECT_FALSE(shown(*layer, "Button_right"));
  EXPECT_TRUE(layer->getTeamData().heroes.empty()) << "the record names a master not held";
  // The record was dropped, so a servant is placed by hand. The confirmation then stops for want
  // of a master although the lineup is not empty.
  layer->addHero(60, 1);
  tap(*layer->uimap().find("Button_fight"));
  seconds(0.1f);
  EXPECT_EQ(toast(), text("teamui", "no_master"));
}

// Heads drawn at their pictures' own size: every master's as large as the others', whichever
// small layouts also show its picture.
TEST_F(TeamLayerScreens, EveryMastersHeadIsDrawnAtOneSize) {
  auto layer = open(team({{1, 60}}, 1, 1));
  std::vector<engine::Size> sizes;
  for (int id : {1, 2, 3}) {
    app::UiMap* cell = layer->masterCell(id);
    ASSERT_NE(cell, nullptr) << id;
    auto* head = dynamic_cast<engine::ImageView*>(app::findBelow(*cell->root(), "Image_headIcon"));
    ASSERT_NE(head, nullptr) << id;
    sizes.push_back(head->contentSize());
  }
  EXPECT_EQ(sizes[0], sizes[1]) << "master 1's head against master 2's";
  EXPECT_EQ(sizes[0], sizes[2]) << "master 1's head against master 3's";
}

// Each picture is of the state set up for it, which the screen is checked to show.
TEST_F(TeamLayerScreens, Screenshots) {
  uikit::ScreenshotShooter shooter("servants");
  ASSERT_TRUE(shooter.ready());
  const auto run = [this](float s) { seconds(s); };
  // Adds nine weak masters to the three from SetUp, so the pictures show a list of twelve.
  for (int id = 4; id <= 12; ++id) {
    app::MasterInfo m;
    m.master_id = id;
    m.master_level = 5;
    m.master_star = 1;
    masters.addMasterProto(m);
  }
  std::shared_ptr<TeamLayer> layer;
  const std::map<int, std::int64_t> placed{{1, 60}, {2, 66}, {4, 62}, {5, 61}};
  shooter.shoot(*scene, "servants/TeamLayer", [&] { layer = open(team(placed, 1, 2)); }, run, 0.6f);
  // The layer is assigned inside the shooter's setup function, so this check makes sure that
  // function ran before the pointer is used.
  ASSERT_NE(layer, nullptr);
  double sum = 0;
  for (int slot = 1; slot <= 6; ++slot) {
    const bool filled = placed.count(slot) > 0;
    // A slot's model may be missing or merely hidden, and both count as empty.
    EXPECT_EQ(layer->slotModel(slot) != nullptr && layer->slotModel(slot)->isVisible(), filled) << "slot " << slot;
    EXPECT_FALSE(shown(*layer, "Image_relevance_0" + std::to_string(slot))) << "no link mode: no mark on slot " << slot;
    if (filled) sum += layer->heroPower(placed.at(slot));
  }
  EXPECT_GT(sum, 0);
  // The powers are added as doubles and cut to a whole number only once, as the label shows them.
  EXPECT_EQ(label(*layer, "Text_fightPower"), power(sum)) << "the four servants' power";
  ASSERT_NE(layer->masterCell(1), nullptr);
  EXPECT_TRUE(app::findBelow(*layer->masterCell(1)->root(), "Image_selected")->isVisible()) << "master 1 is marked";
  EXPECT_FALSE(app::findBelow(*layer->masterCell(2)->root(), "Image_selected")->isVisible());
  EXPECT_EQ(layer->link(), 2);
  EXPECT_TRUE(shown(*layer, "Button_unrelevance")) << "a link is set: the button takes it away";
  EXPECT_FALSE(shown(*layer, "Button_relevance"));
  EXPECT_TRUE(shown(*layer, "Button_fight"));

  shooter.shoot(*scene, "servants/TeamLayer_servants", [&] {
    layer = open(team({{1, 60}, {3, 64}}, 2), TeamLayer::Type_PVP);
    layer->showList(TeamLayer::CBSTATE_HERO);
    // Calls the master button's handler directly instead of tapping, so the picture is taken in
    // the state it leaves behind.
    layer->onMasterBtnTouch();
  }, run, 0.6f);
  EXPECT_TRUE(shown(*layer, "Button_save")) << "the melee team is saved, not fought";
  EXPECT_FALSE(shown(*layer, "Button_fight"));
  for (const std::int64_t servant : {60, 61, 62, 64, 66}) {
    app::UiMap* cell = layer->heroCell(servant);
    ASSERT_NE(cell, nullptr) << servant;
    EXPECT_EQ(app::findBelow(*cell->root(), "Image_selected")->isVisible(), servant == 60 || servant == 64) << servant;
  }
  // The expected team has no link, so the picture's setup must not have made one.
  EXPECT_EQ(layer->getTeamData(), team({{1, 60}, {3, 64}}, 2));

  towerState = [](std::int64_t servant) { return app::ServantServices::HpAnger{servant == 62 ? 0 : 70, 3}; };
  // Has to come before the tower editor is opened below, because the services still hold the
  // earlier, empty function.
  install();
  shooter.shoot(*scene, "servants/TeamLayer_tower", [&] {
    layer = open({}, TeamLayer::Type_Tower);
    layer->showList(TeamLayer::CBSTATE_HERO);
  }, run, 0.6f);
  for (const std::int64_t servant : {60, 61, 62}) {
    app::UiMap* cell = layer->heroCell(servant);
    ASSERT_NE(cell, nullptr) << servant;
    EXPECT_FLOAT_EQ(cell->at<engine::LoadingBar>("LoadingBar_life_ProgressBar").percent(), servant == 62 ? 0.f : 70.f) << servant;
  }
  for (int slot = 1; slot <= 6; ++slot)
    EXPECT_TRUE(layer->slotModel(slot) == nullptr || !layer->slotModel(slot)->isVisible()) << "an empty tower team, slot " << slot;
}

}  // namespace
