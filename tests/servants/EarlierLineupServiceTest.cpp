// The local server's lineups of the earlier design: what it keeps and what it refuses.
#include "EarlierLineupService.h"
#include "MasterService.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_formation.pb.h"
#include "pro_tower.pb.h"

#include <gtest/gtest.h>

namespace {

using devserver::EarlierLineupService;

// The pairs come in a vector, not a map, so that a slot or a servant can be given twice, as two of
// the refused cases need.
pro_formation::CEditTeam request(int master, int link, std::vector<std::pair<int, std::int64_t>> heroes) {
  pro_formation::CEditTeam msg;
  msg.set_master(master);
  msg.set_master_link(link);
  for (const auto& [slot, id] : heroes) {
    auto* hero = msg.add_heros();
    hero->set_hero_pos(slot);
    hero->set_hero_id(id);
  }
  return msg;
}

class EarlierLineups : public ::testing::Test {
 protected:
  EarlierLineups() : goods(info, items, pets(), false), service(goods, masters) {}
  static pro_hero::SHerosData pets() {
    pro_hero::SHerosData all;
    for (int id : {60, 61, 62}) {
      auto* pet = all.add_hero();
      // The record ids are 560 to 562 while the static ids are 60 to 62. The lineups in the cases
      // name the static ids.
      pet->set_id(500 + id);
      pet->set_hero_id(id);
    }
    return all;
  }
  int ask(std::uint32_t cmd, const google::protobuf::Message& msg) {
    // Stays at -100 when the service sends neither of the two reply types, so a missing answer is
    // visible in the failure message.
    int ret = -100;
    const devserver::Send send = [&](std::uint32_t, const google::protobuf::Message* reply) {
      if (auto* team = dynamic_cast<const pro_formation::SEditTeam*>(reply)) ret = team->ret();
      if (auto* tower = dynamic_cast<const pro_tower::SEditTowerTeam*>(reply)) ret = tower->ret();
    };
    EXPECT_TRUE(service.handle(cmd, msg.SerializeAsString(), send));
    return ret;
  }

  // The order of these members matters: goods is built from info and items, and service from goods
  // and masters, so each must be declared after what it is given.
  pro_common::PlayerInfo info;
  pro_item::SItemData items;
  devserver::PlayerGoods goods;
  devserver::MasterService masters{true};  // masters 1, 2 and 3
  EarlierLineupService service;
};

TEST_F(EarlierLineups, OnlyALineupOfHeldMastersAndServantsInDistinctSlotsIsKept) {
  struct Case {
    const char* what;
    pro_formation::CEditTeam msg;
    bool kept;
  };
  const Case cases[] = {
      {"a master not held", request(4, 1, {{1, 60}}), false},
      {"a servant not held", request(1, 1, {{1, 60}, {2, 99}}), false},
      {"no servant", request(1, 0, {}), false},
      {"a slot beyond six", request(1, 0, {{7, 60}}), false},
      {"two servants in one slot", request(1, 0, {{1, 60}, {1, 61}}), false},
      {"one servant twice", request(1, 0, {{1, 60}, {2, 60}}), false},
      {"a link to an empty slot", request(1, 3, {{1, 60}}), false},
      {"unlinked", request(2, 0, {{1, 60}, {4, 61}}), true},
      {"linked", request(3, 4, {{1, 60}, {4, 61}, {6, 62}}), true},
  };
  // Stays 0 through the seven refused rows, during which melee() must be empty. The two kept rows
  // then make it 2 and 3, the later lineup replacing the earlier one.
  int lastKeptMaster = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(ask(game_cmd::CEditTeam, c.msg), c.kept ? error_message::SUCCESS : error_message::ERROR_REQ_ID) << c.what;
    if (c.kept) lastKeptMaster = c.msg.master();
    ASSERT_EQ(service.melee().has_value(), lastKeptMaster != 0) << c.what;
    if (service.melee()) { EXPECT_EQ(service.melee()->master, lastKeptMaster) << c.what << ": a refusal changes nothing"; }
  }
  EXPECT_EQ(service.melee()->heroes, (std::map<int, std::int64_t>{{1, 60}, {4, 61}, {6, 62}}));
  EXPECT_FALSE(service.tower()) << "the tower keeps its own lineup";

  pro_tower::CEditTowerTeam tower;
  // The bytes of a CEditTeam are parsed as a CEditTowerTeam, which works only while both messages
  // give these fields the same numbers and types.
  tower.ParseFromString(request(1, 2, {{2, 62}}).SerializeAsString());
  EXPECT_EQ(ask(game_cmd::CEditTowerTeam, tower), error_message::SUCCESS);
  EXPECT_EQ(service.tower()->link, 2);
  // Storing the tower's lineup with master 1 leaves the melee lineup on master 3, the last one
  // kept above.
  EXPECT_EQ(service.melee()->master, 3);
}

}  // namespace
