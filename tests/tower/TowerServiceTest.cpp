// The local server's tower over the packaged tables: chapter 1 is floors 1-6 (monster, buff,
// chest, monster, chest, monster), chapter 2 floors 7-12 laid out the same way.
#include "TowerService.h"

#include "ServerRules.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include <gtest/gtest.h>

namespace {

using devserver::TowerService;

class TowerServiceTest : public ::testing::Test {
 protected:
  TowerServiceTest()
      : goods(info, items, heroes, false),
        service(goods, vip, PET_SOURCE_DIR "/res/data", [this](int, std::int64_t) -> std::optional<bool> { return wins; },
                [] { return std::int64_t{77}; }) {
    info.set_diamond(1000);
  }

  template <class Reply>
  Reply ask(std::uint32_t cmd, const google::protobuf::Message& request, std::uint32_t replyCmd) {
    Reply reply;
    const devserver::Send send = [&](std::uint32_t out, const google::protobuf::Message* msg) {
      if (out == replyCmd && msg != nullptr) reply.CopyFrom(*msg);
    };
    EXPECT_TRUE(service.handle(cmd, request.SerializeAsString(), send));
    return reply;
  }
  int enter(int chapter) {
    pro_tower::CEnterTowerChapter request;
    request.set_tower_chapter_id(chapter);
    return ask<pro_tower::SEnterTowerChapter>(game_cmd::CEnterTowerChapter, request, game_cmd::SEnterTowerChapter).ret();
  }
  pro_tower::SExcuteTower play(int stars = 0) {
    pro_tower::CExcuteTower request;
    if (stars > 0) request.set_star(stars);
    return ask<pro_tower::SExcuteTower>(game_cmd::CExcuteTower, request, game_cmd::SExcuteTower);
  }
  pro_tower::SFastExcuteTower sweep() {
    return ask<pro_tower::SFastExcuteTower>(game_cmd::CFastExcuteTower, pro_tower::CFastExcuteTower(), game_cmd::SFastExcuteTower);
  }
  pro_tower::SOpenTowerHideBox openChest(int count) {
    pro_tower::COpenTowerHideBox request;
    request.set_count(count);
    return ask<pro_tower::SOpenTowerHideBox>(game_cmd::COpenTowerHideBox, request, game_cmd::SOpenTowerHideBox);
  }
  pro_tower::SChooseTowerBuff choose(int index) {
    pro_tower::CChooseTowerBuff request;
    request.set_buff_idx(index);
    return ask<pro_tower::SChooseTowerBuff>(game_cmd::CChooseTowerBuff, request, game_cmd::SChooseTowerBuff);
  }
  // Plays floors 1 to 5 of chapter 1, all won with three stars.
  void climbToLastFloor() {
    ASSERT_EQ(enter(1), error_message::SUCCESS);
    for (int stars : {3, 0, 0, 3, 0}) ASSERT_EQ(play(stars).ret(), error_message::SUCCESS);
    ASSERT_EQ(service.tower().current_tower(), 6);
  }

  bool wins = true;
  pro_common::PlayerInfo info;
  pro_common::VipInfo vip;
  pro_item::SItemData items;
  pro_hero::SHerosData heroes;
  devserver::PlayerGoods goods;
  TowerService service;
};

TEST_F(TowerServiceTest, OnlyTheRepliesThatEndARunCarryItsEnd) {
  climbToLastFloor();
  const auto& tower = service.tower();
  EXPECT_EQ(tower.current_star(), 6);
  EXPECT_EQ(tower.current_chapter(), 1) << "floors below the last one never end the run";
  const auto last = play(2);
  ASSERT_EQ(last.ret(), error_message::SUCCESS);
  EXPECT_EQ(last.gold(), 2 * 500) << "st_server_rules' tower_gold_per_star for each star";
  EXPECT_EQ(last.result().gold(), (3 + 3 + 2) * 500) << "the run's three monster floors";
  ASSERT_TRUE(last.has_result());
  ASSERT_TRUE(last.has_tower());
  EXPECT_EQ(last.result().tower_num(), 6);
  EXPECT_EQ(last.result().star(), 8);
  EXPECT_EQ(last.tower().current_chapter(), 0);
  EXPECT_EQ(last.tower().chapter_data(0).chapter_award_rewarded(), 1) << "a cleared chapter's chest opens";
  EXPECT_EQ(last.tower().chapter_data(0).max_3star_tower_id(), 4);
  EXPECT_EQ(last.tower().random_reward().random_reward_id(), 1) << "the chapter's offer follows the run";

  ASSERT_EQ(enter(2), error_message::TIME_EXCEED) << "the day's one try is spent";
  ASSERT_EQ(ask<pro_tower::SBuyTowerCount>(game_cmd::CBuyTowerCount, pro_tower::CBuyTowerCount(), game_cmd::SBuyTowerCount).ret(),
            error_message::SUCCESS);
  EXPECT_EQ(info.diamond(), 950);
  ASSERT_EQ(enter(2), error_message::SUCCESS) << "chapter 2 opened by climbing chapter 1";
  wins = false;
  const auto lost = play(1);
  EXPECT_EQ(lost.win(), 0);
  ASSERT_TRUE(lost.has_result() && lost.has_tower()) << "a lost battle ends the run";
  EXPECT_EQ(lost.tower().current_chapter(), 0);
}

TEST_F(TowerServiceTest, BuffsAreBoughtWithTheRunsStarsOnce) {
  ASSERT_EQ(enter(1), error_message::SUCCESS);
  ASSERT_EQ(play(2).ret(), error_message::SUCCESS);
  const auto buffs = play();
  ASSERT_EQ(buffs.type(), 3);
  ASSERT_EQ(buffs.need_choose_buffs_size(), 3);
  EXPECT_FALSE(buffs.has_result()) << "a buff floor in the middle does not end the run";
  // The offers are those of the server's rules table, in its order.
  const auto rules = devserver::ServerRules::of(PET_SOURCE_DIR "/res/data");
  for (const auto& offer : buffs.need_choose_buffs()) {
    const std::string rule = "tower_buff_" + std::to_string(offer.buff_idx()) + "_";
    EXPECT_EQ(offer.buff().attr_id(), rules[rule + "attr"]) << rule;
    EXPECT_EQ(offer.buff().attr_value(), rules[rule + "value"]) << rule;
    EXPECT_EQ(offer.need_star(), rules[rule + "stars"]) << rule;
  }
  EXPECT_EQ(choose(3).ret(), error_message::ERROR_NUMBER) << "three stars cost more than the two held";
  const auto bought = choose(2);
  ASSERT_EQ(bought.ret(), error_message::SUCCESS);
  EXPECT_EQ(bought.remain_buff_star(), 0);
  ASSERT_EQ(bought.current_buffs_size(), 1);
  EXPECT_EQ(choose(2).ret(), error_message::ERROR_REQ_ID) << "each offer serves once";
  EXPECT_EQ(service.tower().current_star(), 2) << "buying keeps the run's stars";
}

TEST_F(TowerServiceTest, HiddenChestsFollowTheVipLimitAndThePrices) {
  ASSERT_EQ(enter(1), error_message::SUCCESS);
  EXPECT_EQ(openChest(1).ret(), error_message::ERROR_REQ_ID) << "no chest floor played yet";
  ASSERT_EQ(play(3).ret(), error_message::SUCCESS);
  ASSERT_EQ(play().ret(), error_message::SUCCESS);
  const auto chest = play();
  ASSERT_EQ(chest.type(), 2);
  EXPECT_GT(chest.rewards_size(), 0);
  EXPECT_EQ(openChest(2).ret(), error_message::ERROR_NUMBER) << "chests open in order";
  // VIP 0 allows three hidden chests a floor, priced 20, 40, 60.
  for (int count = 1; count <= 3; ++count) {
    const auto opened = openChest(count);
    ASSERT_EQ(opened.ret(), error_message::SUCCESS) << count;
    EXPECT_EQ(opened.open_count(), count);
    EXPECT_EQ(opened.hide_box_rewards_size(), 1);
  }
  EXPECT_EQ(openChest(4).ret(), error_message::TIME_EXCEED);
  EXPECT_EQ(service.hiddenChestPrices(), (std::vector<std::int64_t>{20, 40, 60}));
  EXPECT_EQ(info.diamond(), 1000 - 120);
  info.set_diamond(0);
  ASSERT_EQ(play(3).ret(), error_message::SUCCESS);
  ASSERT_EQ(play().type(), 2);
  EXPECT_EQ(openChest(1).ret(), error_message::DIAMOND_NOTENOUGH);
}

TEST_F(TowerServiceTest, SweepsStopAtTheBestThreeStarFloorAndEndOnTheLastFloor) {
  climbToLastFloor();
  ASSERT_EQ(play(3).ret(), error_message::SUCCESS);
  EXPECT_EQ(sweep().ret(), error_message::ERROR_REQ_ID) << "no run to sweep";
  ASSERT_EQ(ask<pro_tower::SBuyTowerCount>(game_cmd::CBuyTowerCount, pro_tower::CBuyTowerCount(), game_cmd::SBuyTowerCount).ret(),
            error_message::SUCCESS);
  ASSERT_EQ(enter(1), error_message::SUCCESS);
  for (int floor = 1; floor <= 5; ++floor) {
    const auto swept = sweep();
    ASSERT_EQ(swept.ret(), error_message::SUCCESS) << floor;
    EXPECT_EQ(swept.current_tower_id(), floor);
    EXPECT_FALSE(swept.has_result()) << floor;
  }
  const auto last = sweep();
  ASSERT_EQ(last.ret(), error_message::SUCCESS);
  ASSERT_TRUE(last.has_result() && last.has_tower()) << "sweeping the last floor ends the run";
  EXPECT_EQ(service.tower().current_chapter(), 0);
}

TEST_F(TowerServiceTest, ChapterChestsAreGrantedOnce) {
  pro_tower::CGetTowerChapterReward clear;
  clear.set_tower_chapter_id(1);
  EXPECT_EQ(ask<pro_tower::SGetTowerChapterReward>(game_cmd::CGetTowerChapterReward, clear, game_cmd::SGetTowerChapterReward).ret(),
            error_message::ERROR_REQ_ID)
      << "not cleared yet";
  climbToLastFloor();
  ASSERT_EQ(play(3).ret(), error_message::SUCCESS);
  const auto first = ask<pro_tower::SGetTowerChapterReward>(game_cmd::CGetTowerChapterReward, clear, game_cmd::SGetTowerChapterReward);
  ASSERT_EQ(first.ret(), error_message::SUCCESS);
  EXPECT_GT(first.rewards_size(), 0);
  EXPECT_EQ(ask<pro_tower::SGetTowerChapterReward>(game_cmd::CGetTowerChapterReward, clear, game_cmd::SGetTowerChapterReward).ret(),
            error_message::REWARD_HAS_BEEN_GOT);
  pro_tower::CGetTowerStarReward star;
  star.set_tower_chapter_id(1);
  EXPECT_EQ(ask<pro_tower::SGetTowerStarReward>(game_cmd::CGetTowerStarReward, star, game_cmd::SGetTowerStarReward).ret(),
            error_message::SUCCESS)
      << "nine of nine stars";
}

}  // namespace
