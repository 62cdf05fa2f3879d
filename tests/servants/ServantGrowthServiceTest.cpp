// The local server's answers to the rest of a servant's growth: its treasure worn, strengthened
// and refined, its breakthrough, the forms of its specials, its runes fed and its skills raised,
// each with what it takes and the codes of what it refuses.
#include "GrowthTables.h"
#include "LineupService.h"
#include "SamplePlayer.h"
#include "ServantGrowthService.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"
#include "pro_guild.pb.h"
#include "pro_hero.pb.h"
#include "pro_treasure.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

using devserver::PlayerGoods;
namespace E = error_message;

constexpr std::int64_t kServantGrowthServant = 60;  // its treasure is 3001; the sample holds one idle unlevelled copy

class ServantGrowthRequests : public ::testing::Test {
 protected:
  // Each member is built from those before it: goods from the player, the line-up from both, the
  // service from goods and line-up. The declaration order below has to stay the same. What the
  // service takes is later read back from player.info.
  ServantGrowthRequests()
      : player(devserver::SamplePlayer::make(12, 10)),
        goods(player.info, itemsOf(player), heroesOf(player), false),
        lineup(player, goods, tables(), 0),
        service(goods, lineup, testsupport::sourceDir() + "/res/data", devserver::ServerRules::of(testsupport::sourceDir() + "/res/data")) {
    player.info.set_level(51);
    player.info.set_gold(1000000);
    player.info.set_diamond(1000);
  }
  // Keeps a copy in a static, so the returned reference outlives this call. The copy is refreshed
  // each time a fixture is built, and all fixtures share the one object.
  static const pro_item::SItemData& itemsOf(devserver::SamplePlayer& p) {
    static pro_item::SItemData items;
    items.CopyFrom(*p.dataReply(game_cmd::CItemData));
    return items;
  }
  static const pro_hero::SHerosData& heroesOf(devserver::SamplePlayer& p) {
    static pro_hero::SHerosData heroes;
    heroes.CopyFrom(*p.dataReply(game_cmd::CHerosData));
    return heroes;
  }
  static std::shared_ptr<const devserver::GrowthTables> tables() {
    std::string error;
    auto loaded = devserver::GrowthTables::load(testsupport::sourceDir() + "/res/data", devserver::ServerRules::of(testsupport::sourceDir() + "/res/data"), &error);
    EXPECT_TRUE(loaded) << error;
    return std::make_shared<const devserver::GrowthTables>(std::move(*loaded));
  }
  // Returns the ret of the last reply that has one, or -100 if none came. A caller that needs more
  // than the code passes a message to receive the whole reply.
  template <class Reply = google::protobuf::Message>
  int ask(std::uint32_t cmd, const google::protobuf::Message& msg, Reply* kept = nullptr) {
    int ret = -100;
    const devserver::Send send = [&](std::uint32_t, const google::protobuf::Message* reply) {
      if (reply == nullptr) return;
      const auto* d = reply->GetDescriptor();
      const auto* field = d->FindFieldByName("ret");
      // Item changes are skipped even though they may come along with an answer, so that their ret
      // is not mistaken for the answer's code.
      if (field == nullptr || d->name() == "SItemChange") return;
      ret = reply->GetReflection()->GetInt32(*reply, field);
      // Protobuf copies only between messages of the same type, so the message passed in must
      // match the reply to the command.
      if (kept != nullptr) kept->CopyFrom(*reply);
    };
    EXPECT_TRUE(service.handle(cmd, msg.SerializeAsString(), send));
    return ret;
  }
  // Finds the servant by its static id, then the record by its unique id. It returns the live
  // record: a test can write a level here and the next request works from it.
  pro_hero::heroProto& stored() { return *goods.mutableHero(goods.servant(kServantGrowthServant)->id()); }
  // Counts every copy in the line-up's list, grown or not, so callers compare the count before and
  // after instead of expecting a fixed number.
  std::int64_t copies(int treasureId) {
    std::int64_t n = 0;
    for (const auto& t : lineup.treasures().data()) n += t.treasure_id() == treasureId;
    return n;
  }
  const devserver::Send ignore = [](std::uint32_t, const google::protobuf::Message*) {};

  devserver::SamplePlayer player;
  PlayerGoods goods;
  devserver::LineupService lineup;
  devserver::ServantGrowthService service;
};

TEST_F(ServantGrowthRequests, TheServantWearsItsOwnTreasureFromAnIdleCopy) {
  pro_treasure::CPutOnTreasure put;
  put.set_hero_id(kServantGrowthServant);
  put.set_treasure_id(3002);
  EXPECT_EQ(ask(game_cmd::CPutOnTreasure, put), E::ERROR_PROP) << "not its treasure";
  put.set_treasure_id(3001);
  const std::int64_t before = copies(3001);
  EXPECT_EQ(ask(game_cmd::CPutOnTreasure, put), E::SUCCESS);
  EXPECT_EQ(stored().treasure_id(), 3001);
  EXPECT_EQ(copies(3001), before - 1) << "the idle copy is taken, the grown ones stay";
  EXPECT_EQ(ask(game_cmd::CPutOnTreasure, put), E::ERROR_POS) << "worn already";
  // Treasure 3001 stays in the request, so the refusal comes from the unknown servant alone.
  put.set_hero_id(99);
  EXPECT_EQ(ask(game_cmd::CPutOnTreasure, put), E::ERROR_REQ_ID);
}

TEST_F(ServantGrowthRequests, StrengthenStopsAtTheCapAndTakesTheChosenCurrency) {
  pro_treasure::CEnhanceTreasure up;
  up.set_hero_id(kServantGrowthServant);
  up.set_price_type(1);
  EXPECT_EQ(ask(game_cmd::CEnhanceTreasure, up), E::ERROR_POS) << "nothing worn";
  // Written straight into the record, which wears the treasure without taking a copy from the
  // list.
  stored().set_treasure_id(3001);
  EXPECT_EQ(ask(game_cmd::CEnhanceTreasure, up), E::SUCCESS);
  EXPECT_EQ(player.info.gold(), 1000000 - 500) << "level 0's gold price";
  up.set_price_type(2);
  // The second step is paid in diamonds: price type 2 takes 5 and brings the level from 1 to 2,
  // leaving the gold alone.
  EXPECT_EQ(ask(game_cmd::CEnhanceTreasure, up), E::SUCCESS);
  EXPECT_EQ(player.info.diamond(), 1000 - 5);
  EXPECT_EQ(stored().treasure_enhance_level(), 2);
  player.info.set_diamond(0);
  EXPECT_EQ(ask(game_cmd::CEnhanceTreasure, up), E::DIAMOND_NOTENOUGH);
  // The price type is still diamonds and none are left, yet the answer is about the level. So the
  // cap is checked before the payment.
  stored().set_treasure_enhance_level(50);
  EXPECT_EQ(ask(game_cmd::CEnhanceTreasure, up), E::LEVEL_NOTENOUGH) << "player level 51 caps at 50";
}

TEST_F(ServantGrowthRequests, RefineTakesStonesAndSpareCopiesUpTo20) {
  pro_treasure::CRefineTreasure refine;
  refine.set_hero_id(kServantGrowthServant);
  stored().set_treasure_id(3001);
  // Empties the stock first, so the result does not depend on what the sample player holds. The
  // first refine succeeds without a stone, and the second fails at level 1.
  goods.set(PlayerGoods::kItem, 5001, 0, ignore);
  EXPECT_EQ(ask(game_cmd::CRefineTreasure, refine), E::SUCCESS) << "row 0 asks nothing";
  EXPECT_EQ(ask(game_cmd::CRefineTreasure, refine), E::PROP_NOTENOUGH) << "row 1 asks a stone";
  goods.set(PlayerGoods::kItem, 5001, 1, ignore);
  EXPECT_EQ(ask(game_cmd::CRefineTreasure, refine), E::SUCCESS) << "row 1: one stone";
  EXPECT_EQ(goods.count(PlayerGoods::kItem, 5001), 0);
  // Jumps to the last step, whose row also asks for a copy. With 100 stones in stock, the stones
  // cannot be what stops it.
  stored().set_treasure_refine_level(19);
  goods.set(PlayerGoods::kItem, 5001, 100, ignore);
  const std::int64_t before = copies(3001);
  EXPECT_EQ(ask(game_cmd::CRefineTreasure, refine), E::SUCCESS) << "row 19 takes a spare copy";
  EXPECT_EQ(copies(3001), before - 1);
  // The step above reached 20, so this request is turned down whatever stones and copies remain.
  EXPECT_EQ(ask(game_cmd::CRefineTreasure, refine), E::ERROR_NUMBER) << "20 is the top";
}

TEST_F(ServantGrowthRequests, ABreakthroughStepTakesChipsAndStonesAndAFullLevelIsPromoted) {
  pro_hero::CHeroBreach step;
  step.set_hero_id(62);  // chip 2001
  goods.set(PlayerGoods::kPetChip, 2001, 1, ignore);
  goods.set(PlayerGoods::kItem, 30046, 100, ignore);
  EXPECT_EQ(ask(game_cmd::CHeroBreach, step), E::CHIP_NOTENOUGH) << "step (0, 1) asks 2 chips";
  // Now the chips suffice and the stones are gone, which shows the second cost is checked on its
  // own. The 98 chips counted later also prove that this refusal took none.
  goods.set(PlayerGoods::kPetChip, 2001, 100, ignore);
  goods.set(PlayerGoods::kItem, 30046, 0, ignore);
  EXPECT_EQ(ask(game_cmd::CHeroBreach, step), E::PROP_NOTENOUGH);
  goods.set(PlayerGoods::kItem, 30046, 100, ignore);
  EXPECT_EQ(ask(game_cmd::CHeroBreach, step), E::SUCCESS);
  // A reference to the stored record, so the checks below see each change the service makes, and
  // writes to it set the stage for the next request.
  auto& s = *goods.mutableHero(goods.servant(62)->id());
  EXPECT_EQ(s.hero_breach_time(), 1);
  EXPECT_EQ(goods.count(PlayerGoods::kPetChip, 2001), 98);
  // Ten steps make a full level, so the next request is a promotion. It asks for player level 56
  // while the fixture gives 51; once done, the level rises to 1 and the steps start again from 0.
  s.set_hero_breach_time(10);
  EXPECT_EQ(ask(game_cmd::CHeroBreach, step), E::LEVEL_NOTENOUGH) << "the promotion to 1 asks player level 56";
  player.info.set_level(56);
  EXPECT_EQ(ask(game_cmd::CHeroBreach, step), E::SUCCESS);
  EXPECT_EQ(s.hero_breach_level(), 1);
  EXPECT_EQ(s.hero_breach_time(), 0);
  // Level 5 with ten steps has no next row, so this is refused although the player level is met.
  s.set_hero_breach_level(5);
  s.set_hero_breach_time(10);
  EXPECT_EQ(ask(game_cmd::CHeroBreach, step), E::ERROR_NUMBER) << "the top";
}

TEST_F(ServantGrowthRequests, ASpecialSwitchesToItsOtherFormOnceOpen) {
  pro_guild::CChangeSpecial change;
  change.set_hero_id(kServantGrowthServant);
  change.set_special_pos(2);
  EXPECT_EQ(ask(game_cmd::CChangeSpecial, change), E::ERROR_POS) << "locked";
  // Opens special 2 in its first form, bit 3. The request names only the special, so each one
  // flips it: to bit 4, then back to bit 3.
  stored().set_special_change(1 << 3);
  EXPECT_EQ(ask(game_cmd::CChangeSpecial, change), E::SUCCESS);
  EXPECT_EQ(stored().special_change(), 1 << 4);
  EXPECT_EQ(ask(game_cmd::CChangeSpecial, change), E::SUCCESS);
  EXPECT_EQ(stored().special_change(), 1 << 3);
}

TEST_F(ServantGrowthRequests, GemsFillARuneUpToItsCap) {
  pro_equip::CUpdateRune feed;
  feed.set_hero_id(kServantGrowthServant);
  feed.set_rune_pos(1);
  feed.set_prop_id(30103);  // 80 exp, critical up to level 40
  feed.set_prop_number(3);
  EXPECT_EQ(ask(game_cmd::CUpdateRune, feed), E::PROP_NOTENOUGH);
  goods.set(PlayerGoods::kItem, 30103, 10, ignore);
  // Set after the refusal and before the feed, because the cap follows the servant's level. A low
  // cap lets the feed overshoot.
  stored().set_hero_level(5);  // small-rune cap 5
  pro_equip::SUpdateRune reply;
  EXPECT_EQ(ask(game_cmd::CUpdateRune, feed, &reply), E::SUCCESS);
  // Each gem feeds 400 (critical): level 1 needs 100, 2 120, 3 140, 4 160, 5 180.
  EXPECT_EQ(reply.level(), 5);
  // Traced: the first 400 pays 100, 120 and 140 and reaches level 3 with 40 over. The second makes
  // 440, pays 160 and 180 and reaches level 5; the 100 left over is dropped.
  EXPECT_EQ(reply.exp(), 0) << "at the cap the bar is empty";
  EXPECT_EQ(goods.count(PlayerGoods::kItem, 30103), 8) << "the third gem was not taken";
  EXPECT_EQ(ask(game_cmd::CUpdateRune, feed), E::ERROR_NUMBER) << "at the cap";
  // One small rune at its cap is not enough to open the core, whose cap depends on the lowest of
  // the four.
  feed.set_rune_pos(5);
  EXPECT_EQ(ask(game_cmd::CUpdateRune, feed), E::ERROR_NUMBER) << "the core waits for the small runes";
  // The position is still the core, which was just refused for its cap. The different code shows
  // that the item is checked before the cap.
  feed.set_prop_id(10001);
  EXPECT_EQ(ask(game_cmd::CUpdateRune, feed), E::ERROR_PROP) << "not a gem";
}

TEST_F(ServantGrowthRequests, ASkillRisesForGoldAtTheServantsLevel) {
  pro_hero::CUpdateSkill skill;
  skill.set_hero_id(kServantGrowthServant);
  skill.set_skill_pos(2);
  EXPECT_EQ(ask(game_cmd::CUpdateSkill, skill), E::ERROR_POS) << "slot 2 opens at advance 2";
  skill.set_skill_pos(1);
  // One level below the 10 needed for skill level 2. Gold is plentiful here, so only the servant's
  // level can be the reason.
  stored().set_hero_level(9);
  EXPECT_EQ(ask(game_cmd::CUpdateSkill, skill), E::LEVEL_NOTENOUGH) << "level 2 asks servant level 10";
  stored().set_hero_level(30);
  // One short of the price of 1000. The later check, 5000 down to 4000, confirms that price.
  player.info.set_gold(999);
  EXPECT_EQ(ask(game_cmd::CUpdateSkill, skill), E::GOLD_NOTENOUGH);
  player.info.set_gold(5000);
  EXPECT_EQ(ask(game_cmd::CUpdateSkill, skill), E::SUCCESS);
  // The request counts slots from 1, but the stored list from 0, so slot 1 is entry 0.
  EXPECT_EQ(stored().skill_levels(0), 2);
  EXPECT_EQ(player.info.gold(), 4000);
  skill.set_skill_pos(3);
  EXPECT_EQ(ask(game_cmd::CUpdateSkill, skill), E::ERROR_POS) << "servant 60 has no third skill";
}

}  // namespace
