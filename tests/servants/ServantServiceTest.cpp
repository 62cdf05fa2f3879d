// The local server's servant growth requests: wearing a rank's pieces, advancing and rising a
// star, what each takes and what each refuses with its code.
#include "ServantService.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"
#include "pro_hero.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

using devserver::PlayerGoods;

class ServantRequests : public ::testing::Test {
 protected:
  // Members are built in declaration order, so info and items must stay declared above goods, and
  // goods above service. The gold is set on info afterwards and still counts, since goods works on
  // info itself.
  ServantRequests() : goods(info, items, pets(), false), service(goods, testsupport::sourceDir() + "/res/data") { info.set_gold(100000); }
  static pro_hero::SHerosData pets() {
    pro_hero::SHerosData all;
    auto* pet = all.add_hero();  // servant 62 (career 3), level 12
    pet->set_id(500);
    pet->set_hero_id(62);
    pet->set_hero_level(12);
    return all;
  }
  int ask(std::uint32_t cmd, const google::protobuf::Message& msg, int* worn = nullptr) {
    // Stays -100 when no reply is counted, so silence does not look like an answer.
    int ret = -100;
    const devserver::Send send = [&](std::uint32_t, const google::protobuf::Message* reply) {
      if (reply == nullptr) return;
      const auto* d = reply->GetDescriptor();
      const auto* field = d->FindFieldByName("ret");
      // Only messages whose name starts with S and that have a ret count as the answer.
      // SItemChange is passed over so that it cannot replace the code; of several answers the last
      // one stays.
      if (field == nullptr || d->name()[0] != 'S' || d->name() == "SItemChange") return;
      ret = reply->GetReflection()->GetInt32(*reply, field);
      if (auto* all = dynamic_cast<const pro_equip::SPutOnAllEquip*>(reply); all && worn) *worn = all->equiped();
    };
    EXPECT_TRUE(service.handle(cmd, msg.SerializeAsString(), send));
    return ret;
  }
  static pro_equip::CPutOnEquip putOn(int place) {
    pro_equip::CPutOnEquip m;
    m.set_hero_id(62);
    m.set_pos(place);
    return m;
  }
  const pro_hero::heroProto& stored() { return *goods.servant(62); }
  const devserver::Send ignore = [](std::uint32_t, const google::protobuf::Message*) {};

  pro_common::PlayerInfo info;
  pro_item::SItemData items;
  PlayerGoods goods;
  devserver::ServantService service;
};

TEST_F(ServantRequests, PiecesAreWornOnceEachFromTheBag) {
  goods.set(PlayerGoods::kEquip, 1101, 1, ignore);
  EXPECT_EQ(ask(game_cmd::CPutOnEquip, putOn(1)), error_message::SUCCESS);
  // The one piece 1101 has left the bag by now, yet the refusal is about the place: a worn place
  // is refused before the bag is searched.
  EXPECT_EQ(ask(game_cmd::CPutOnEquip, putOn(1)), error_message::ERROR_POS) << "worn already";
  EXPECT_EQ(ask(game_cmd::CPutOnEquip, putOn(2)), error_message::NOT_FIND_EQUIP);
  EXPECT_EQ(ask(game_cmd::CPutOnEquip, putOn(7)), error_message::ERROR_POS);
  for (std::int64_t piece = 1102; piece <= 1105; ++piece) goods.set(PlayerGoods::kEquip, piece, 1, ignore);
  pro_equip::CPutOnAllEquip all;
  all.set_hero_id(62);
  int worn = 0;
  EXPECT_EQ(ask(game_cmd::CPutOnAllEquip, all, &worn), error_message::SUCCESS);
  // Place n is bit n and bit 0 is unused: places 1 to 5 give 2 + 4 + 8 + 16 + 32 = 62. Place 1 was
  // worn earlier, so the reply reports everything worn and not just the new pieces.
  EXPECT_EQ(worn, 2 | 4 | 8 | 16 | 32) << "place 6's piece is not held";
  EXPECT_EQ(ask(game_cmd::CPutOnAllEquip, all), error_message::NOT_FIND_EQUIP);
  EXPECT_EQ(goods.count(PlayerGoods::kEquip, 1101), 0);
}

TEST_F(ServantRequests, AnAdvanceNeedsAllSixTheGoldAndTheLevel) {
  pro_hero::CAdvance request;
  request.set_hero_id(62);
  EXPECT_EQ(ask(game_cmd::CAdvance, request), error_message::ERROR_POS) << "bare";
  // The entry is found by its own id 500, not by servant id 62. Setting the mask directly spares
  // wearing six pieces.
  goods.mutableHero(500)->set_equips(devserver::ServantService::kAllWorn);
  info.set_gold(1999);
  EXPECT_EQ(ask(game_cmd::CAdvance, request), error_message::GOLD_NOTENOUGH) << "rank 1 costs 2000";
  info.set_gold(5000);
  goods.mutableHero(500)->set_hero_level(9);
  EXPECT_EQ(ask(game_cmd::CAdvance, request), error_message::LEVEL_NOTENOUGH) << "rank 1 needs level 10";
  goods.mutableHero(500)->set_hero_level(12);
  EXPECT_EQ(ask(game_cmd::CAdvance, request), error_message::SUCCESS);
  EXPECT_EQ(stored().advance(), 2);
  EXPECT_EQ(stored().equips(), 0);
  // 5000 less 2000: the level refusal before it took no gold.
  EXPECT_EQ(info.gold(), 3000);
  request.set_hero_id(99);
  EXPECT_EQ(ask(game_cmd::CAdvance, request), error_message::ERROR_REQ_ID) << "not held";
}

TEST_F(ServantRequests, AStarTakesTheNextStarsPiecesOfTheServantsChips) {
  pro_hero::CUpdateHeroStar request;
  request.set_hero_id(62);
  goods.set(PlayerGoods::kPetChip, 2001, 19, ignore);
  EXPECT_EQ(ask(game_cmd::CUpdateHeroStar, request), error_message::CHIP_NOTENOUGH) << "star 2 needs 20";
  // set replaces the count instead of adding to it: 25 less 20 leaves the 5 checked below, where
  // 19 + 25 would leave 24.
  goods.set(PlayerGoods::kPetChip, 2001, 25, ignore);
  EXPECT_EQ(ask(game_cmd::CUpdateHeroStar, request), error_message::SUCCESS);
  EXPECT_EQ(stored().star(), 2);
  EXPECT_EQ(goods.count(PlayerGoods::kPetChip, 2001), 5);
  goods.mutableHero(500)->set_star(5);
  // Only 5 chips are left here, so the top star is refused before the chips are counted.
  EXPECT_EQ(ask(game_cmd::CUpdateHeroStar, request), error_message::ERROR_NUMBER) << "the top";
}

}  // namespace
