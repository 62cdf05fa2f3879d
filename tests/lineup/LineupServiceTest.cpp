// The local server's lineup and growth requests: what each refuses, with which code, and that a
// refusal changes nothing.
#include "BallService.h"
#include "BloodlineService.h"
#include "EquipStepService.h"
#include "LineupService.h"
#include "TreasureGrowthService.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"
#include "pro_morlball.pb.h"
#include "pro_treasure.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace {

using devserver::LineupService;
using devserver::PlayerGoods;

// The sample player: 100000 the main pet in slot 1, 100001-100005 pets 60-64 in slots 2-6,
// 100006 and 100009 idle food pets, 100007 an idle pet 65, 100008 an idle copy of 60.
class LineupServiceTest : public ::testing::Test {
 protected:
  // The final 0 given to the service is its critical chance, so an enhancement raises one level at
  // a time and the gold the tests expect can be worked out exactly. The service is built over the
  // same player and goods objects the tests edit, which is why changing `player.info` or calling
  // `goods.set` between requests is enough to set up the next case.
  LineupServiceTest()
      : player(devserver::SamplePlayer::make(12, 10)),
        goods(player.info, items(), heroes(), false),
        service(player, goods, tables(), 0) {}

  // Static, because the constructor calls it from its initializer list. Each call reads the folder
  // again and returns a separate table set, so services built by separate calls share the player
  // and goods but not the tables. The check is EXPECT because ASSERT cannot be used in a function
  // that returns a value.
  static std::shared_ptr<const devserver::GrowthTables> tables() {
    std::string error;
    auto loaded = devserver::GrowthTables::load(testsupport::sourceDir() + "/res/data", devserver::ServerRules::of(testsupport::sourceDir() + "/res/data"), &error);
    EXPECT_TRUE(loaded) << error;
    return std::make_shared<const devserver::GrowthTables>(std::move(*loaded));
  }
  // Runs while `goods` is being initialized, so it may rely only on members declared before
  // `goods`. The reply is copied into a member, which keeps the returned reference valid for as
  // long as the fixture lives.
  const pro_item::SItemData& items() {
    itemData.CopyFrom(*player.dataReply(game_cmd::CItemData));
    return itemData;
  }
  const pro_hero::SHerosData& heroes() {
    heroData.CopyFrom(*player.dataReply(game_cmd::CHerosData));
    return heroData;
  }

  // Sends one request and returns the `ret` of its reply (kept in `last` when asked); the
  // pushes are counted.
  template <class Reply, class Service>
  int sendTo(Service& to, std::uint32_t cmd, const google::protobuf::Message& request, Reply* last = nullptr) {
    // Stays -1 when the service sends no message of type `Reply`, so a missing reply shows up as a
    // wrong code in the test.
    int ret = -1;
    // The lambda writes to locals by reference, so this relies on `handle` calling it before it
    // returns.
    to.handle(cmd, request.SerializeAsString(), [&](std::uint32_t out, const google::protobuf::Message* msg) {
      // Reply and push are told apart by message type, not by command number. A null message fails
      // the cast as well and is counted as a push. If several messages of type `Reply` came, the
      // last one would decide the result.
      if (const auto* reply = dynamic_cast<const Reply*>(msg)) {
        ret = reply->ret();
        if (last) last->CopyFrom(*reply);
      } else {
        ++pushes[out];
      }
    });
    return ret;
  }
  template <class Reply>
  int send(std::uint32_t cmd, const google::protobuf::Message& request) {
    // Goes to the fixture's own service. Tests that build another service, with edited tables or
    // critical steps, must call `sendTo` with it instead.
    return sendTo<Reply>(service, cmd, request);
  }
  int save(int position, std::int64_t pet) {
    pro_formation::CSaveFormation msg;
    msg.set_position(position);
    msg.set_hero_unique_id(pet);
    return send<pro_formation::SSaveFormation>(game_cmd::CSaveFormation, msg);
  }

  // Declaration order matters here: members are constructed from top to bottom. `items()` and
  // `heroes()` fill these two messages from `player` while `goods` is being built, and `service`
  // takes both `player` and `goods`, so moving one of them below its user would have it used
  // before it is constructed.
  pro_item::SItemData itemData;
  pro_hero::SHerosData heroData;
  devserver::SamplePlayer player;
  PlayerGoods goods;
  LineupService service;
  // Pushes per command number, added up over one whole test, since each test gets a fresh fixture.
  // Changes made through a test's own do-nothing callback do not pass through `sendTo` and so are
  // not counted.
  std::map<std::uint32_t, int> pushes;
};

// The cases run in order on one player. Only the last is accepted, so each earlier one starts from
// the sample lineup. The idle copy 100008 appears twice: in slot 6 it is refused because 100001,
// the same kind 60, stands in slot 2, while in slot 2 it takes that pet's place and no duplicate
// arises.
TEST_F(LineupServiceTest, LineupChangesFollowTheSlotRules) {
  struct Case {
    const char* what;
    int playerLevel, position;
    std::int64_t pet;
    int ret;
  } cases[] = {
      {"a food pet never stands", 35, 6, 100006, error_message::ERROR_REQ_ID},
      {"a second copy of a kind standing elsewhere", 35, 6, 100008, error_message::ERROR_REQ_ID},
      {"the main pet keeps slot 1", 35, 1, 100007, error_message::ERROR_POS},
      {"a pet already standing", 35, 6, 100002, error_message::ERROR_REQ_ID},
      {"a locked reinforcement slot", 20, 7, 100007, error_message::LEVEL_NOTENOUGH},
      {"no such slot", 35, 15, 100007, error_message::ERROR_POS},
      {"another copy of the slot's own kind replaces it", 35, 2, 100008, error_message::SUCCESS},
  };
  for (const Case& c : cases) {
    // Set for each case because the level decides which slots are open: at 20, slot 7 answers
    // LEVEL_NOTENOUGH.
    player.info.set_level(c.playerLevel);
    // A position such as 15 has no slot, so the lookup may give null. It then reads as 0 both
    // before and after, and the comparison still works.
    const std::int64_t before = service.slot(c.position) ? service.slot(c.position)->hero_unique_id() : 0;
    EXPECT_EQ(save(c.position, c.pet), c.ret) << c.what;
    if (c.ret != error_message::SUCCESS) {
      EXPECT_EQ(service.slot(c.position) ? service.slot(c.position)->hero_unique_id() : 0, before) << c.what;
    }
  }
  // Position 0 means the pet stands in no slot. The two checks together show that the exchange
  // updated both pets, the one leaving and the one arriving.
  EXPECT_EQ(service.hero(100001)->position(), 0) << "the replaced pet is idle";
  EXPECT_EQ(service.hero(100008)->position(), 2);
}

TEST_F(LineupServiceTest, TheMainPetKeepsTheMiddleBattlePlace) {
  pro_formation::CSaveBattleFormationData moved;
  auto* pair = moved.add_data();
  pair->set_position(1);
  pair->set_battle_position(2);
  EXPECT_EQ(send<pro_formation::SSaveBattleFormationData>(game_cmd::CSaveBattleFormationData, moved), error_message::ERROR_POS);
  // The refused request asked for place 2, and the main pet must still be at 5.
  EXPECT_EQ(service.slot(1)->battle_position(), 5);

  pro_formation::CSaveBattleFormationData swapped;
  // The pairs are lineup slot and battle place. Slot 1 is listed at the place it already holds, 5,
  // which is allowed. Slots 2 and 3 get their new places in one request, so there is no moment at
  // which two separate saves would put both pets on one place.
  for (auto [position, place] : {std::pair{1, 5}, std::pair{2, 3}, std::pair{3, 2}}) {
    auto* p = swapped.add_data();
    p->set_position(position);
    p->set_battle_position(place);
  }
  EXPECT_EQ(send<pro_formation::SSaveBattleFormationData>(game_cmd::CSaveBattleFormationData, swapped), error_message::SUCCESS);
  EXPECT_EQ(service.slot(2)->battle_position(), 3);
  EXPECT_EQ(service.slot(3)->battle_position(), 2);
}

// A chain of refusals on one player, with gold and the pushes compared at the end, so that a
// partial payment anywhere in the chain would show. Each step arranges its own shortage and leaves
// the rest sufficient, so that the code returned belongs to the rule under test.
TEST_F(LineupServiceTest, GrowthRefusalsSpendNothing) {
  const std::int64_t gold = service.gold();
  pro_hero::CHeroUplevel lineupFood;
  lineupFood.set_hero_unique_id(100001);
  // This food is acceptable by itself. It comes first in the list so that a server that eats food
  // while still checking the list would lose it; the whole list has to be checked before the first
  // pet is removed.
  lineupFood.add_ids(100006);
  lineupFood.add_ids(100002);  // stands in slot 3
  EXPECT_EQ(send<pro_hero::SHeroUplevel>(game_cmd::CHeroUplevel, lineupFood), error_message::ERROR_REQ_ID);
  EXPECT_NE(service.hero(100002), nullptr);
  EXPECT_NE(service.hero(100006), nullptr);

  pro_hero::CHeroUplevel selfFood;
  selfFood.set_hero_unique_id(100007);
  selfFood.add_ids(100007);
  EXPECT_EQ(send<pro_hero::SHeroUplevel>(game_cmd::CHeroUplevel, selfFood), error_message::ERROR_REQ_ID);

  player.info.set_gold(499);  // one food pet is worth 500
  pro_hero::CHeroUplevel poor;
  poor.set_hero_unique_id(100001);
  poor.add_ids(100006);
  EXPECT_EQ(send<pro_hero::SHeroUplevel>(game_cmd::CHeroUplevel, poor), error_message::GOLD_NOTENOUGH);
  EXPECT_NE(service.hero(100006), nullptr);
  // Gold goes back to the starting amount so that the breakthrough below cannot fail for lack of
  // gold and the last comparison still holds.
  player.info.set_gold(gold);

  // Empties the seeds through a callback that drops the push. If it were counted, the check for no
  // SPropChange at the end would fail because of the setup and not because of a request.
  goods.set(PlayerGoods::kItem, 4101, 0, [](std::uint32_t, const google::protobuf::Message*) {});
  pro_hero::CHeroBreakup breakup;
  breakup.set_hero_unique_id(100001);  // pet 60 at level 5: step 1 needs one seed
  EXPECT_EQ(send<pro_hero::SHeroBreakup>(game_cmd::CHeroBreakup, breakup), error_message::PROP_NOTENOUGH);
  EXPECT_EQ(service.hero(100001)->breakup_level(), 0);
  breakup.set_hero_unique_id(100004);  // pet 63, quality 2
  EXPECT_EQ(send<pro_hero::SHeroBreakup>(game_cmd::CHeroBreakup, breakup), error_message::ERROR_REQ_ID);

  player.info.set_level(3);  // enhance cap 6; slot 2's first piece is at 7
  pro_equip::CEquipmentEnhance enhance;
  enhance.set_formation_slot(2);
  enhance.set_equip_type(1);
  enhance.set_enhance_times(5);
  EXPECT_EQ(send<pro_equip::SEquipmentEnhance>(game_cmd::CEquipmentEnhance, enhance), error_message::EQUIP_LEVEL_MAX);
  // The piece is still above the cap, yet the code changes from EQUIP_LEVEL_MAX to ERROR_NUMBER,
  // so the number of steps asked for is checked before the level. Five is an accepted number,
  // three is not.
  enhance.set_enhance_times(3);
  EXPECT_EQ(send<pro_equip::SEquipmentEnhance>(game_cmd::CEquipmentEnhance, enhance), error_message::ERROR_NUMBER);
  // Lowering the player's level leaves the piece above the new cap of 6. It is refused further
  // steps but not cut back.
  EXPECT_EQ(service.slot(2)->equip_info(0).level(), 7);
  EXPECT_EQ(service.gold(), gold);
  EXPECT_EQ(pushes[game_cmd::SPropChange], 0) << "a refusal pushes no change of gold or items";
}

TEST_F(LineupServiceTest, FiveEnhancementsStopAtThePlayerCap) {
  player.info.set_level(5);  // cap 10; the piece is at 7
  pro_equip::CEquipmentEnhance enhance;
  enhance.set_formation_slot(2);
  enhance.set_equip_type(1);
  enhance.set_enhance_times(5);
  const std::int64_t gold = service.gold();
  EXPECT_EQ(send<pro_equip::SEquipmentEnhance>(game_cmd::CEquipmentEnhance, enhance), error_message::SUCCESS);
  EXPECT_EQ(service.slot(2)->equip_info(0).level(), 10);
  // The price follows the level a step starts from: 800 at 7, 900 at 8, 1000 at 9. The two steps
  // that the cap rules out are not charged, and the request still counts as a success.
  EXPECT_EQ(service.gold(), gold - 800 - 900 - 1000);
}

// A critical step lifts the piece one level more at the price of one, never past the cap.
TEST_F(LineupServiceTest, CriticalEnhanceStepsLiftTwoLevelsWithinTheCap) {
  // A second service over the same player and goods, differing from the fixture's in its critical
  // chance. Requests must go to it through `sendTo`, because `send` would reach the service
  // without critical steps.
  LineupService critical(player, goods, tables(), 1);  // every step critical
  player.info.set_level(5);                             // cap 10; the piece is at 7
  pro_equip::CEquipmentEnhance enhance;
  enhance.set_formation_slot(2);
  enhance.set_equip_type(1);
  enhance.set_enhance_times(5);
  const std::int64_t gold = critical.gold();
  pro_equip::SEquipmentEnhance reply;
  // ASSERT, because the checks below read the reply and would mean nothing after a refusal.
  ASSERT_EQ(sendTo<pro_equip::SEquipmentEnhance>(critical, game_cmd::CEquipmentEnhance, enhance, &reply), error_message::SUCCESS);
  ASSERT_EQ(reply.result_size(), 2) << "7 to 9, then 9 to the cap";
  for (const auto& step : reply.result()) EXPECT_EQ(step.is_crit(), 1);
  EXPECT_EQ(critical.slot(2)->equip_info(0).level(), 10);
  EXPECT_EQ(reply.new_equip_info().level(), 10);
  // From 7 the first step costs 800 and reaches 9. From 9 the second costs 1000 and would reach
  // 11, but is held at 10. The level gained for free, 8 to 9, is not billed at 900.
  EXPECT_EQ(critical.gold(), gold - 800 - 1000) << "each step priced by the level it starts from";
}

// Tables with one row changed, in a folder of their own beside the packaged ones.
class EditedTables {
 public:
  // The process id keeps test programs that run side by side out of each other's folder. Within
  // one process the path is the same each time, so only one such object may be alive at once.
  // Overwriting lets the copy succeed when an earlier run has left files behind.
  EditedTables() : dir_(std::filesystem::temp_directory_path() / ("growth-tables-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    for (const auto& file : std::filesystem::directory_iterator(testsupport::sourceDir() + "/res/data"))
      if (file.is_regular_file())
        std::filesystem::copy_file(file.path(), dir_ / file.path().filename(), std::filesystem::copy_options::overwrite_existing);
  }
  ~EditedTables() { std::filesystem::remove_all(dir_); }
  // Sets a column of the rows whose `match` column holds the value.
  void set(const std::string& table, const std::map<std::string, int>& match, const std::string& column, int value) {
    // Edits reach only the files, so they have to be made before `load()`. When no row matches,
    // the table is written back with its values unchanged and nothing reports it, so the match
    // columns must fit the packaged table. An empty match would change each row.
    const auto path = dir_ / (table + ".json");
    std::ifstream in(path);
    auto rows = nlohmann::json::parse(in);
    for (auto& row : rows) {
      bool hit = true;
      // A row without the column reads as -1 and so does not match, unless -1 is the value asked
      // for.
      for (const auto& [key, want] : match) hit = hit && row.value(key, -1) == want;
      if (hit) row[column] = value;
    }
    // The rows were parsed completely before this opens the same file and empties it. The stream
    // is a temporary that closes at the end of the statement, so the text is on disk before a
    // following `load()` reads it.
    std::ofstream(path) << rows.dump();
  }
  std::shared_ptr<const devserver::GrowthTables> load() const {
    std::string error;
    auto loaded = devserver::GrowthTables::load(dir_.string(), devserver::ServerRules::of(dir_.string()), &error);
    EXPECT_TRUE(loaded) << error;
    // A failed load has already been recorded as a test failure; the caller then gets null.
    return loaded ? std::make_shared<const devserver::GrowthTables>(std::move(*loaded)) : nullptr;
  }

 private:
  std::filesystem::path dir_;
};

// A breakthrough material is counted and taken from the bag kind its type column names.
TEST_F(LineupServiceTest, BreakthroughMaterialsComeFromTheKindTheirRowNames) {
  EditedTables edited;
  // The edit moves the material of step 1 from the item bag to the kEquipUp bag and keeps its id,
  // 4101. The id then exists in both bags, and only the kind can tell them apart.
  edited.set("st_hero_breakup", {{"level", 1}, {"aptitude", 10}}, "type_1", PlayerGoods::kEquipUp);
  // Built after the edit and used for the requests here, since the fixture's `service` works from
  // the packaged tables. Both share `goods`, so the counts below show what this one took.
  LineupService typed(player, goods, edited.load(), 0);
  const devserver::Send ignore = [](std::uint32_t, const google::protobuf::Message*) {};
  // Five items against an empty kEquipUp bag: a server that looked only at the id, or fell back to
  // items, would accept the first request.
  goods.set(PlayerGoods::kItem, 4101, 5, ignore);
  goods.set(PlayerGoods::kEquipUp, 4101, 0, ignore);
  pro_hero::CHeroBreakup breakup;
  breakup.set_hero_unique_id(100001);  // pet 60 at level 5: step 1 needs one 4101
  EXPECT_EQ(sendTo<pro_hero::SHeroBreakup>(typed, game_cmd::CHeroBreakup, breakup), error_message::PROP_NOTENOUGH)
      << "items of the same id are not the material";
  goods.set(PlayerGoods::kEquipUp, 4101, 1, ignore);
  EXPECT_EQ(sendTo<pro_hero::SHeroBreakup>(typed, game_cmd::CHeroBreakup, breakup), error_message::SUCCESS);
  EXPECT_EQ(goods.count(PlayerGoods::kEquipUp, 4101), 0);
  EXPECT_EQ(goods.count(PlayerGoods::kItem, 4101), 5);
  EXPECT_EQ(typed.hero(100001)->breakup_level(), 1);
}

// A rank-up row asking no gold is a free step: taken with its materials, the gold untouched.
TEST_F(LineupServiceTest, ARankUpRowAskingNoGoldIsAFreeStep) {
  EditedTables edited;
  // The row is found by the grade to be reached, so the step from 1 to 2 reads the row of grade 2.
  // The edit has to come before `edited.load()` on the next line.
  edited.set("st_equip_upgrade", {{"equip_type", 1}, {"grade", 2}}, "need_money", 0);
  devserver::EquipStepService steps(service, goods, edited.load());
  const devserver::Send ignore = [](std::uint32_t, const google::protobuf::Message*) {};
  // Exactly the two materials the step takes, so a count of 0 at the end shows that dropping the
  // gold did not drop the materials too.
  goods.set(PlayerGoods::kEquipUp, 4001, 2, ignore);
  service.equipOf(2, 1)->set_grade(1);
  const std::int64_t gold = service.gold();
  pro_equip::CEquipmentUpgrade msg;
  msg.set_formation_slot(2);
  msg.set_equip_type(1);
  EXPECT_EQ(sendTo<pro_equip::SEquipmentUpgrade>(steps, game_cmd::CEquipmentUpgrade, msg), error_message::SUCCESS);
  EXPECT_EQ(service.equipOf(2, 1)->grade(), 2);
  EXPECT_EQ(service.gold(), gold);
  EXPECT_EQ(goods.count(PlayerGoods::kEquipUp, 4001), 0);
}

// The one-key level-up names food by kind: the server takes idle untouched food pets of that
// kind, tells the client which it ate, and refuses a count it cannot fill without eating anything.
TEST_F(LineupServiceTest, OneKeyLevelUpEatsOnlyIdleUntouchedFoodOfTheNamedKind) {
  const std::int64_t kind = goods.hero(100006)->hero_id();
  // The counts asked for below rest on there being exactly two food pets of one kind, 100006 and
  // 100009. If the sample data changed, the test stops here and not at a confusing later check.
  ASSERT_EQ(goods.hero(100009)->hero_id(), kind);
  auto ask = [&](std::int64_t subject, std::int64_t number, pro_hero::SHeroAutoUplevel* reply = nullptr) {
    pro_hero::CHeroAutoUplevel msg;
    msg.set_hero_unique_id(subject);
    // Kinds and numbers are parallel lists: the number at an index belongs to the kind at the same
    // index.
    msg.add_config_ids(kind);
    msg.add_numbers(static_cast<std::int32_t>(number));
    return sendTo<pro_hero::SHeroAutoUplevel>(service, game_cmd::CHeroAutoUplevel, msg, reply);
  };
  const std::int64_t gold = player.info.gold();
  const int level = goods.hero(100001)->hero_level();
  EXPECT_EQ(ask(100001, 3), error_message::PROP_NOTENOUGH);
  // Two pets of the kind exist, but one of them is the subject, which leaves only 100009 to fill a
  // request for two.
  EXPECT_EQ(ask(100006, 2), error_message::PROP_NOTENOUGH) << "the subject is never its own food";
  EXPECT_NE(goods.hero(100006), nullptr);
  EXPECT_EQ(player.info.gold(), gold);
  pro_hero::SHeroAutoUplevel reply;
  ASSERT_EQ(ask(100001, 2, &reply), error_message::SUCCESS);
  EXPECT_EQ(goods.hero(100006), nullptr);
  EXPECT_EQ(goods.hero(100009), nullptr);
  // One push covers both eaten pets. Since pushes add up over the test, a count of 1 also shows
  // that the two refused requests announced no removal.
  EXPECT_EQ(pushes[game_cmd::SRemoveHero], 1) << "the client learns which pets were eaten";
  EXPECT_GT(reply.level(), level);
  EXPECT_EQ(reply.new_hero().hero_level(), reply.level());
  EXPECT_EQ(service.hero(100001)->hero_level(), reply.level());
  EXPECT_LT(player.info.gold(), gold);
}

// Rank-up and awakening of lineup equipment, and bloodline training. Slot 2's claw stands at
// grade 1, awaken level 0; its pet (100001, quality 4) at bloodline level 1; 100003 is pet 62
// (quality 3).
class GearGrowthServiceTest : public LineupServiceTest {
 protected:
  // Members of a derived fixture are constructed after the base, so `service` and `goods` already
  // exist when these services take them.
  devserver::EquipStepService steps{service, goods, tables()};
  devserver::BloodlineService bloodlines{goods, tables()};
  const devserver::Send ignore = [](std::uint32_t, const google::protobuf::Message*) {};

  // `Reply` can be deduced when a reply pointer is passed; without one, both types must be written
  // out. The comma between them then needs a second pair of parentheses inside a test macro, which
  // would otherwise split the call into two arguments.
  template <class Request, class Reply>
  int grow(std::uint32_t cmd, int slot, int kind, Reply* reply = nullptr) {
    Request msg;
    msg.set_formation_slot(slot);
    msg.set_equip_type(kind);
    return sendTo<Reply>(steps, cmd, msg, reply);
  }
  int train(std::int64_t pet, pro_hero::SHeroCultivate* reply = nullptr) {
    pro_hero::CHeroCultivate msg;
    msg.set_hero_unique_id(pet);
    return sendTo<pro_hero::SHeroCultivate>(bloodlines, game_cmd::CHeroCultivate, msg, reply);
  }
  // Looked up again at each call, so it shows the piece as it is after the latest request.
  const pro_formation::EquipInfo& claw() { return *service.equipOf(2, 1); }
};

TEST_F(GearGrowthServiceTest, RankUpTakesTheRowsGoldAndMaterialsOrRefusesAndKeepsEverything) {
  struct Case {
    const char* what;
    std::int64_t gold, stones;
    int grade, ret;
  } cases[] = {
      {"a missing material", 100000, 1, 1, error_message::PROP_NOTENOUGH},
      {"gold short", 1999, 2, 1, error_message::GOLD_NOTENOUGH},
      {"at the cap", 100000, 99, 17, error_message::EQUIP_LEVEL_MAX},
      {"paid exactly", 2000, 2, 1, error_message::SUCCESS},
  };
  for (const Case& c : cases) {
    // Gold, stones and grade are all set again for each case, so no case depends on the one
    // before. From grade 1 the price is 2000 gold and two stones: the refusals offer one stone too
    // few or one gold too few, and the last case has exactly enough.
    player.info.set_gold(c.gold);
    goods.set(PlayerGoods::kEquipUp, 4001, c.stones, ignore);
    service.equipOf(2, 1)->set_grade(c.grade);
    pro_equip::SEquipmentUpgrade reply;
    EXPECT_EQ((grow<pro_equip::CEquipmentUpgrade>(game_cmd::CEquipmentUpgrade, 2, 1, &reply)), c.ret) << c.what;
    const bool done = c.ret == error_message::SUCCESS;
    // The expected values come from the case's own starting values: a success adds one grade and
    // takes 2000 gold and two stones, a refusal leaves the three as they were set.
    EXPECT_EQ(claw().grade(), c.grade + (done ? 1 : 0)) << c.what;
    EXPECT_EQ(player.info.gold(), c.gold - (done ? 2000 : 0)) << c.what;
    EXPECT_EQ(goods.count(PlayerGoods::kEquipUp, 4001), c.stones - (done ? 2 : 0)) << c.what;
    if (done) { EXPECT_EQ(reply.new_equip_info().grade(), 2) << "the reply carries the grown piece"; }
  }
  EXPECT_EQ((grow<pro_equip::CEquipmentUpgrade, pro_equip::SEquipmentUpgrade>(game_cmd::CEquipmentUpgrade, 9, 1)), error_message::NOT_FIND_EQUIP);
}

TEST_F(GearGrowthServiceTest, AwakeningTakesItemsAndRaisesOneLevel) {
  player.info.set_gold(100000);
  // Three items are the exact need of the two steps together, so the third request below fails for
  // material while 94000 gold is still there.
  goods.set(PlayerGoods::kItem, 4201, 3, ignore);
  for (int expected = 1; expected <= 2; ++expected)
    EXPECT_EQ((grow<pro_equip::CEquipmentWakeup, pro_equip::SEquipmentWakeup>(game_cmd::CEquipmentWakeup, 2, 1)), error_message::SUCCESS) << expected;
  EXPECT_EQ(claw().wakeup_level(), 2);
  // The first level costs 2000 and the second 4000, so the price is read for each level and not
  // fixed for the piece.
  EXPECT_EQ(player.info.gold(), 100000 - 2000 - 4000);
  EXPECT_EQ(goods.count(PlayerGoods::kItem, 4201), 0);
  EXPECT_EQ((grow<pro_equip::CEquipmentWakeup, pro_equip::SEquipmentWakeup>(game_cmd::CEquipmentWakeup, 2, 1)), error_message::PROP_NOTENOUGH);
  EXPECT_EQ(claw().wakeup_level(), 2);
  EXPECT_EQ(player.info.gold(), 94000);
}

TEST_F(GearGrowthServiceTest, BloodlineTrainingFillsTheProgressAndRaisesTheLevel) {
  // One crystal per attempt. Each adds 10 to the progress, so the second makes 20, pays the 12 and
  // keeps 8, and the third finds no crystal left.
  goods.set(PlayerGoods::kItem, 4401, 2, ignore);
  pro_hero::SHeroCultivate reply;
  // Level 1 to 2 needs 12: the first attempt leaves 10, the second rises with 8 carried over.
  ASSERT_EQ(train(100001, &reply), error_message::SUCCESS);
  EXPECT_EQ(reply.level(), 1);
  EXPECT_EQ(reply.exp(), 10);
  ASSERT_EQ(train(100001, &reply), error_message::SUCCESS);
  EXPECT_EQ(reply.level(), 2);
  EXPECT_EQ(reply.exp(), 8);
  EXPECT_EQ(reply.new_hero().cultivate_info().cultivate_level(), 2);
  EXPECT_EQ(service.hero(100001)->cultivate_info().cultivate_level(), 2) << "the server keeps it";
  EXPECT_EQ(goods.count(PlayerGoods::kItem, 4401), 0);
  EXPECT_EQ(train(100001), error_message::PROP_NOTENOUGH);
  // The refused attempt must not have added progress to the 8 carried over.
  EXPECT_EQ(service.hero(100001)->cultivate_info().cultivate_exp(), 8);
}

TEST_F(GearGrowthServiceTest, BloodlineRefusesPetsThatMayNotTrain) {
  // Far more crystals than the attempts could use, so no refusal here can be due to material.
  goods.set(PlayerGoods::kItem, 4401, 20, ignore);
  EXPECT_EQ(train(100003), error_message::ERROR_REQ_ID) << "quality 3";
  EXPECT_EQ(train(100000), error_message::SUCCESS) << "the main pet, whatever its quality";
  // The level is raised on a copy, which is then handed to `goods` as the pet's new record. The
  // pet that reached level 2 in the test above has the same id, but this fixture is a new one.
  auto capped = *service.hero(100001);
  capped.mutable_cultivate_info()->set_cultivate_level(19);
  goods.replaceHero(capped, ignore);
  EXPECT_EQ(train(100001), error_message::LEVEL_NOTENOUGH);
  EXPECT_EQ(train(424242), error_message::ERROR_REQ_ID);
  EXPECT_EQ(goods.count(PlayerGoods::kItem, 4401), 19) << "only the main pet's attempt took a crystal";
}

// Balls: 100001 (pet 60) carries ball 501 at level 1.
// Treasures: 300000 a blade (3001, quality 4) worn in slot 1, 300003 an idle blade at level 4,
// 300104 an untouched idle blade, 300100-300102 exp treasures 3010 (base 100, quality 3), 300103 one 3011.
class BallAndTreasureServiceTest : public LineupServiceTest {
 protected:
  devserver::BallService balls{goods, tables()};
  devserver::TreasureGrowthService treasures{service, goods, tables()};
  const devserver::Send ignore = [](std::uint32_t, const google::protobuf::Message*) {};

  // Each pair is an item id and a count. The ball belongs to pet 100001, so requests name the pet
  // and not the ball.
  int feedBall(std::vector<std::pair<std::int64_t, std::int64_t>> units, pro_morlball::SMorlballUplevel* reply = nullptr) {
    pro_morlball::CMorlballUplevel msg;
    msg.set_hero_unique_id(100001);
    for (const auto& [item, count] : units) {
      auto* m = msg.add_material();
      m->set_item_id(item);
      m->set_count(count);
    }
    return sendTo<pro_morlball::SMorlballUplevel>(balls, game_cmd::CMorlballUplevel, msg, reply);
  }
  // The fodder is named by the unique ids of single treasures, unlike the one-key request, which
  // names kinds and numbers.
  int feedTreasure(std::int64_t subject, std::vector<std::int64_t> fodder, pro_treasure::STreasureUplevel* reply = nullptr) {
    pro_treasure::CTreasureUplevel msg;
    msg.set_treasure_unique_id(subject);
    for (std::int64_t id : fodder) msg.add_ids(id);
    return sendTo<pro_treasure::STreasureUplevel>(treasures, game_cmd::CTreasureUplevel, msg, reply);
  }
  const pro_hero::MorlballInfo& ball() { return service.hero(100001)->morlball_info(); }
  // Null once the treasure has been used up, which the tests read as proof that it was eaten.
  const pro_treasure::bjdata* kept(std::int64_t id) { return service.treasure(id); }
};

TEST_F(BallAndTreasureServiceTest, BallLevelUpTakesUnitsAndThreeGoldPerExpOrRefusesAndKeepsEverything) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::int64_t, std::int64_t>> units;
    std::int64_t held, gold;
    int ret;
  } cases[] = {
      {"not a ball exp item", {{4101, 1}}, 5, 100000, error_message::ERROR_REQ_ID},
      {"more units than held", {{10003, 3}}, 2, 100000, error_message::PROP_NOTENOUGH},
      {"nothing fed, own exp short", {}, 5, 100000, error_message::PROP_NOTENOUGH},
      {"gold short", {{10003, 2}}, 5, 599, error_message::GOLD_NOTENOUGH},
      {"paid exactly", {{10003, 2}}, 2, 600, error_message::SUCCESS},
  };
  for (const Case& c : cases) {
    // An item 10003 is worth 100 exp, so two give 200 exp and cost 600 gold. Holding two units and
    // 600 gold is exactly enough; 599 gold is refused.
    goods.set(PlayerGoods::kItem, 10003, c.held, ignore);
    player.info.set_gold(c.gold);
    pro_morlball::SMorlballUplevel reply;
    EXPECT_EQ(feedBall(c.units, &reply), c.ret) << c.what;
    const bool done = c.ret == error_message::SUCCESS;
    EXPECT_EQ(player.info.gold(), done ? 0 : c.gold) << c.what;
    EXPECT_EQ(goods.count(PlayerGoods::kItem, 10003), done ? 0 : c.held) << c.what;
    // 200 exp: level 2 takes 160, 40 stay.
    EXPECT_EQ(ball().level(), done ? 2 : 1) << c.what;
    if (done) { EXPECT_EQ(reply.new_hero().morlball_info().exp(), 40); }
  }
  // Past twice the player's level no unit counts, and at it the ball takes none.
  player.info.set_level(10);
  // An item 10005 is worth 1000 exp, so thirty come to 30000 exp and 90000 gold. With the player
  // at level 10 the ball stops at 20. The single unit offered afterwards is refused and not taken,
  // so 20 of the 50 remain.
  goods.set(PlayerGoods::kItem, 10005, 50, ignore);
  player.info.set_gold(1000000);
  pro_morlball::SMorlballUplevel reply;
  ASSERT_EQ(feedBall({{10005, 30}}, &reply), error_message::SUCCESS);
  EXPECT_EQ(reply.level(), 20);
  EXPECT_EQ(player.info.gold(), 1000000 - 3 * 30000) << "every unit is paid for";
  EXPECT_EQ(feedBall({{10005, 1}}), error_message::LEVEL_NOTENOUGH);
  EXPECT_EQ(goods.count(PlayerGoods::kItem, 10005), 20);
}

TEST_F(BallAndTreasureServiceTest, BallAwakeningTakesGoldDustAndSpareBalls) {
  // Gold, dust and spare ball are each set to exactly what the first step costs, so the zeros
  // below prove the price.
  player.info.set_gold(3000);
  goods.set(PlayerGoods::kItem, 4301, 1, ignore);
  goods.set(PlayerGoods::kBall, 501, 1, ignore);
  pro_morlball::CMorlballWakeup msg;
  msg.set_hero_unique_id(100001);
  pro_morlball::SMorlballWakeup reply;
  ASSERT_EQ(sendTo<pro_morlball::SMorlballWakeup>(balls, game_cmd::CMorlballWakeup, msg, &reply), error_message::SUCCESS);
  EXPECT_EQ(reply.new_hero().morlball_info().wakeup_level(), 1);
  EXPECT_EQ(ball().wakeup_level(), 1);
  EXPECT_EQ(player.info.gold(), 0);
  EXPECT_EQ(goods.count(PlayerGoods::kItem, 4301), 0);
  EXPECT_EQ(goods.count(PlayerGoods::kBall, 501), 0);
  EXPECT_EQ(pushes[game_cmd::SMorlballChange], 1) << "the spent spare ball reaches the client";
  // Gold is plentiful again, so the next refusal can only come from the dust and spare balls that
  // are used up.
  player.info.set_gold(100000);
  EXPECT_EQ(sendTo<pro_morlball::SMorlballWakeup>(balls, game_cmd::CMorlballWakeup, msg), error_message::PROP_NOTENOUGH);
  EXPECT_EQ(ball().wakeup_level(), 1);
  msg.set_hero_unique_id(100003);  // pet 62 carries no ball
  EXPECT_EQ(sendTo<pro_morlball::SMorlballWakeup>(balls, game_cmd::CMorlballWakeup, msg), error_message::ERROR_REQ_ID);
}

TEST_F(BallAndTreasureServiceTest, TreasureFeedingEatsOnlyIdleUnrefinedFodderAndPaysPerExp) {
  player.info.set_gold(100000);
  struct Case {
    const char* what;
    std::int64_t subject;
    std::vector<std::int64_t> fodder;
    int ret;
  } refused[] = {
      {"nothing fed", 300003, {}, error_message::PROP_NOTENOUGH},
      {"a worn treasure", 300003, {300000}, error_message::ERROR_REQ_ID},
      {"the subject itself", 300003, {300003}, error_message::ERROR_REQ_ID},
      {"the same fodder twice", 300003, {300100, 300100}, error_message::ERROR_REQ_ID},
      {"an unknown subject", 1, {300100}, error_message::ERROR_REQ_ID},
  };
  // The refusals share one player and run before anything is accepted. Naming 300100 twice must
  // fail, or one treasure would give its 150 exp twice.
  for (const Case& c : refused) { EXPECT_EQ(feedTreasure(c.subject, c.fodder), c.ret) << c.what; }
  EXPECT_EQ(player.info.gold(), 100000);
  ASSERT_NE(kept(300100), nullptr);
  // An exp treasure gives its base 100 and its level-1 row 50; the blade's level 2 needs 200.
  pro_treasure::STreasureUplevel reply;
  // Each fodder is worth 150 exp: 300 in all, of which level 2 takes 200 and 100 stay. The price
  // is one gold per exp. The subject is worn in slot 1, so being worn bars a treasure from being
  // fodder but not from growing.
  ASSERT_EQ(feedTreasure(300000, {300100, 300101}, &reply), error_message::SUCCESS);
  EXPECT_EQ(reply.level(), 2);
  EXPECT_EQ(reply.exp(), 100);
  EXPECT_EQ(kept(300000)->level(), 2);
  EXPECT_EQ(kept(300100), nullptr);
  EXPECT_EQ(kept(300101), nullptr);
  EXPECT_EQ(pushes[game_cmd::SRemoveTreasures], 1);
  EXPECT_EQ(player.info.gold(), 100000 - 300);
  // One gold short of the 150 that a single exp treasure costs.
  player.info.set_gold(149);
  EXPECT_EQ(feedTreasure(300000, {300102}), error_message::GOLD_NOTENOUGH);
  EXPECT_NE(kept(300102), nullptr);
}

TEST_F(BallAndTreasureServiceTest, OneKeyTreasureFeedingTakesTheNamedExpKind) {
  player.info.set_gold(100000);
  pro_treasure::CTreasureAutoUplevel msg;
  msg.set_treasure_unique_id(300000);
  msg.add_config_ids(3010);
  msg.add_numbers(2);
  pro_treasure::STreasureAutoUplevel reply;
  ASSERT_EQ(sendTo<pro_treasure::STreasureAutoUplevel>(treasures, game_cmd::CTreasureAutoUplevel, msg, &reply), error_message::SUCCESS);
  EXPECT_EQ(reply.new_treasure_info().level(), 2);
  int left = 0;
  // Three treasures of kind 3010 existed and two were asked for. Which two the server picks is
  // left open; only the number left is checked.
  for (const auto& t : service.treasures().data()) left += t.treasure_id() == 3010 ? 1 : 0;
  EXPECT_EQ(left, 1);
  msg.set_config_ids(0, 3001);  // a blade is no exp treasure
  msg.set_numbers(0, 1);
  EXPECT_EQ(sendTo<pro_treasure::STreasureAutoUplevel>(treasures, game_cmd::CTreasureAutoUplevel, msg), error_message::ERROR_REQ_ID);
  // The kind is right again, but with one left a request for two cannot be filled.
  msg.set_config_ids(0, 3010);
  msg.set_numbers(0, 2);
  EXPECT_EQ(sendTo<pro_treasure::STreasureAutoUplevel>(treasures, game_cmd::CTreasureAutoUplevel, msg), error_message::PROP_NOTENOUGH);
}

TEST_F(BallAndTreasureServiceTest, RefiningTakesGoldAStoneAndAnUntouchedCopy) {
  // Gold and stone are exactly the price of the first refinement. The copy comes from the sample
  // player: 300104 is the idle blade that qualifies.
  player.info.set_gold(500);
  goods.set(PlayerGoods::kItem, 5001, 1, ignore);
  pro_treasure::CTreasureRefine msg;
  msg.set_treasure_unique_id(300003);
  pro_treasure::STreasureRefine reply;
  ASSERT_EQ(sendTo<pro_treasure::STreasureRefine>(treasures, game_cmd::CTreasureRefine, msg, &reply), error_message::SUCCESS);
  EXPECT_EQ(reply.new_treasure_info().refine_level(), 1);
  EXPECT_EQ(kept(300003)->refine_level(), 1);
  EXPECT_EQ(kept(300104), nullptr) << "the untouched copy is used up";
  EXPECT_NE(kept(300006), nullptr) << "a levelled copy is not";
  EXPECT_EQ(player.info.gold(), 0);
  EXPECT_EQ(goods.count(PlayerGoods::kItem, 5001), 0);
  // Gold and stones are both refilled, so the missing copy is the only possible reason for the
  // refusal. The levelled 300006 is still there and must not be taken in its place.
  player.info.set_gold(100000);
  goods.set(PlayerGoods::kItem, 5001, 10, ignore);
  EXPECT_EQ(sendTo<pro_treasure::STreasureRefine>(treasures, game_cmd::CTreasureRefine, msg), error_message::PROP_NOTENOUGH) << "no copy left";
  EXPECT_EQ(kept(300003)->refine_level(), 1);
  EXPECT_EQ(player.info.gold(), 100000);
}

}  // namespace
