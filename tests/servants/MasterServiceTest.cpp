// The local server's master requests: what a star-up, a curse upgrade and a curse choice take
// and change, and what each refuses with its code.
#include "MasterService.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"
#include "pro_item.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kCurseItem = 4101;  // st_const_data "curse_skill_upgrade_prop"

class MasterRequests : public ::testing::Test {
 protected:
  // The goods are built from the player info and items, so those members are declared first. The
  // masters are attached in the body, once the goods exist.
  MasterRequests() : goods(info, items, {}, false) {
    info.set_level(35);
    info.set_gold(100000);
    masters.attach(goods, testsupport::sourceDir() + "/res/data");
  }
  // Sends one request and returns the ret of the last matching reply. The start value -100 stays
  // if no such reply came, so a silent service cannot be taken for a success.
  int ask(std::uint32_t cmd, const google::protobuf::Message& msg) {
    int ret = -100;
    const devserver::Send send = [&](std::uint32_t, const google::protobuf::Message* reply) {
      if (reply == nullptr) return;
      const auto* field = reply->GetDescriptor()->FindFieldByName("ret");
      // Only messages whose name starts with S count as answers. SNewMaster is left out so that
      // the notice of a new master cannot overwrite the answer's own code.
      if (field != nullptr && reply->GetDescriptor()->name().rfind("S", 0) == 0 &&
          reply->GetDescriptor()->name() != "SNewMaster")
        ret = reply->GetReflection()->GetInt32(*reply, field);
    };
    // A false result would mean the service does not claim the command, so this helper suits only
    // commands it answers.
    EXPECT_TRUE(masters.handle(cmd, msg.SerializeAsString(), send));
    return ret;
  }
  static pro_hero::CUpdateMasterStar star(int id) {
    pro_hero::CUpdateMasterStar m;
    m.set_master_id(id);
    return m;
  }
  // The position travels in curse_star here, but in star for the choice request below.
  static pro_hero::CUpgradeCurseSkill upgrade(int id, int position) {
    pro_hero::CUpgradeCurseSkill m;
    m.set_master_id(id);
    m.set_curse_star(position);
    return m;
  }
  static pro_hero::CChooseCurseSkill choose(int id, int position) {
    pro_hero::CChooseCurseSkill m;
    m.set_master_id(id);
    m.set_star(position);
    return m;
  }
  // Takes the messages that setting up goods may send, so they do not reach the code under test's
  // answers.
  const devserver::Send ignore = [](std::uint32_t, const google::protobuf::Message*) {};

  pro_common::PlayerInfo info;
  pro_item::SItemData items;
  devserver::PlayerGoods goods;
  devserver::MasterService masters{true};  // 1 (level 30, 3 stars, curse 2), 2 (24, 2, 1), 3 (30, 1, 1)
};

TEST_F(MasterRequests, AStarUpTakesTheNextStarsChipsAndOpensItsCurse) {
  EXPECT_EQ(ask(game_cmd::CUpdateMasterStar, star(4)), error_message::ERROR_REQ_ID) << "not held";
  // Chip 2006 belongs to master 2. One chip short of the price of 40 must be refused with the star
  // left at 2.
  goods.set(devserver::PlayerGoods::kChip, 2006, 39, ignore);
  EXPECT_EQ(ask(game_cmd::CUpdateMasterStar, star(2)), error_message::CHIP_NOTENOUGH) << "star 3 needs 40";
  EXPECT_EQ(masters.master(2)->master_star(), 2);
  // Setting replaces the count, it does not add to the 39: 45 held less the 40 paid leaves the 5
  // checked at the end.
  goods.set(devserver::PlayerGoods::kChip, 2006, 45, ignore);
  EXPECT_EQ(ask(game_cmd::CUpdateMasterStar, star(2)), error_message::SUCCESS);
  EXPECT_EQ(masters.master(2)->master_star(), 3);
  // Stops the test if the third level is missing, since index 2 is read next. A newly opened curse
  // starts at level 1.
  ASSERT_EQ(masters.master(2)->curse_skill_levels_size(), 3);
  EXPECT_EQ(masters.master(2)->curse_skill_levels(2), 1);
  EXPECT_EQ(goods.count(devserver::PlayerGoods::kChip, 2006), 5);
}

TEST_F(MasterRequests, ACurseUpgradeTakesGoldAndItemsWithinTheLevelsAllowed) {
  // Master 1's curse 2 (st_learn 9012) at level 1: 4000 gold, 2 items, master level 10.
  goods.set(devserver::PlayerGoods::kItem, kCurseItem, 2, ignore);
  // The cases share one master and one stock of items, so their order matters. The three refusals
  // must take nothing; the success then uses both items, and the last case fails for want of them.
  struct Case {
    const char* what;
    int position;
    std::int64_t gold;
    int playerLevel;
    int ret;
  };
  const Case cases[] = {
      {"a curse above the stars", 4, 100000, 35, error_message::ERROR_POS},
      {"gold short", 2, 3999, 35, error_message::GOLD_NOTENOUGH},
      {"the curse level reaches the player's", 2, 100000, 1, error_message::LEVEL_NOTENOUGH},
      {"all met", 2, 4000, 35, error_message::SUCCESS},
      {"the items are spent", 2, 100000, 35, error_message::PROP_NOTENOUGH},
  };
  for (const Case& c : cases) {
    // Gold and player level are set afresh for each case, so that only the condition named in the
    // case can fail. The items are deliberately not refilled.
    info.set_gold(c.gold);
    info.set_level(c.playerLevel);
    EXPECT_EQ(ask(game_cmd::CUpgradeCurseSkill, upgrade(1, c.position)), c.ret) << c.what;
  }
  // Index 1 is curse 2. It rose exactly once, from 1 to 2, over all five requests.
  EXPECT_EQ(masters.master(1)->curse_skill_levels(1), 2);
  EXPECT_EQ(goods.count(devserver::PlayerGoods::kItem, kCurseItem), 0);
}

TEST_F(MasterRequests, ACurseChoiceNeedsTheStarAndAnotherPosition) {
  // Master 1 starts with 3 stars and curse 2 in use, so position 2 changes nothing, 4 is beyond
  // its stars and 3 is the one free choice.
  EXPECT_EQ(ask(game_cmd::CChooseCurseSkill, choose(1, 2)), error_message::ERROR_POS) << "already in use";
  EXPECT_EQ(ask(game_cmd::CChooseCurseSkill, choose(1, 4)), error_message::ERROR_POS) << "3 stars";
  EXPECT_EQ(ask(game_cmd::CChooseCurseSkill, choose(1, 3)), error_message::SUCCESS);
  EXPECT_EQ(masters.master(1)->curse_star(), 3);
}

TEST_F(MasterRequests, AMasterChipComposesAMasterOnceAndOtherChipsAreLeftToTheBag) {
  pro_item::CComposeChip compose;
  compose.set_chip_id(2008);  // master 4, 10 chips
  goods.set(devserver::PlayerGoods::kChip, 2008, 9, ignore);
  EXPECT_EQ(ask(game_cmd::CComposeChip, compose), error_message::CHIP_NOTENOUGH);
  // Twice the price of 10 is held, so the second request below is refused because master 4 exists
  // and not for lack of chips. The 10 left show that the refusal took none.
  goods.set(devserver::PlayerGoods::kChip, 2008, 20, ignore);
  EXPECT_EQ(ask(game_cmd::CComposeChip, compose), error_message::SUCCESS);
  ASSERT_NE(masters.master(4), nullptr);
  EXPECT_EQ(masters.master(4)->master_star(), 1);
  EXPECT_EQ(ask(game_cmd::CComposeChip, compose), error_message::ERROR_REQ_ID) << "held already";
  EXPECT_EQ(goods.count(devserver::PlayerGoods::kChip, 2008), 10);
  compose.set_chip_id(2001);  // a pet chip
  // Called directly because the helper expects the command to be claimed. False leaves a pet chip
  // to another handler.
  EXPECT_FALSE(masters.handle(game_cmd::CComposeChip, compose.SerializeAsString(), ignore));
}

}  // namespace
