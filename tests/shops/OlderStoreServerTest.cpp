// The local server's older stores: a closed store refused, the kinds of a store's row, and the
// coupon refresh (a coupon each, the request naming which refresh of the day it is, the VIP
// level's daily cap, and the count starting again at the server's midnight).
#include "SamplePlayer.h"
#include "ShopService.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_shop.pb.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using devserver::PlayerGoods;

// Drives ShopService directly with serialized requests and reads back its recorded replies, so no
// client runs. Each test gets its own level 20, VIP 0 player with an empty bag, and a clock it can
// move.
class ServerOlderStores : public ::testing::Test {
 protected:
  // The goods are built first because the service takes them by reference. The clock lambda reads
  // now at each call, so a test shifts the server's time just by changing that field.
  ServerOlderStores() {
    player.info.set_level(20);
    player.vip.set_vip_level(0);  // three refreshes a day
    pro_item::SItemData noItems;
    pro_hero::SHerosData noPets;
    goods = std::make_unique<PlayerGoods>(player.info, noItems, noPets, false);
    shops = std::make_unique<devserver::ShopService>(*goods, player.info, player.vip, testsupport::sourceDir() + "/res/data", devserver::ServerRules::of(testsupport::sourceDir() + "/res/data"),
                                                    [this] { return now; });
  }
  // Keeps a copy of the latest reply per command. New() creates the same concrete message type,
  // which the dynamic_casts below rely on; a null message leaves the previous reply in place.
  devserver::Send recorder() {
    return [this](std::uint32_t cmd, const google::protobuf::Message* m) {
      if (m) (last[cmd] = std::shared_ptr<google::protobuf::Message>(m->New()))->CopyFrom(*m);
    };
  }
  // The returned reference points into last, and the next call replaces that message, so finish
  // reading one answer before asking for another store.
  const pro_shop::SGetShopItems& items(int store) {
    pro_shop::CGetShopItems msg;
    msg.set_shop_group_id(store);
    shops->handle(game_cmd::CGetShopItems, msg.SerializeAsString(), recorder());
    return dynamic_cast<const pro_shop::SGetShopItems&>(*last.at(game_cmd::SGetShopItems));
  }
  // which is the day's refresh number, counted from 1; only the reply's result code is returned.
  int refresh(int shopId, int which) {
    pro_shop::CRefreshRandomShop msg;
    msg.set_shop_id(shopId);
    msg.set_manual_refresh_times(which);
    shops->handle(game_cmd::CRefreshRandomShop, msg.SerializeAsString(), recorder());
    return dynamic_cast<const pro_shop::SRefreshRandomShop&>(*last.at(game_cmd::SRefreshRandomShop)).ret();
  }
  std::int64_t coupons() { return goods->count(PlayerGoods::kItem, devserver::ShopService::kRefreshCoupon); }
  void giveCoupons(int n) { goods->add(PlayerGoods::kItem, devserver::ShopService::kRefreshCoupon, n, recorder()); }

  std::int64_t now = 1'767'225'600;  // 2026-01-01 08:00 at the server
  devserver::SamplePlayer player = devserver::SamplePlayer::make(1, 1);
  // Declared after player and before shops, so destruction runs in reverse and the service goes
  // before what it was built on.
  std::unique_ptr<PlayerGoods> goods;
  std::unique_ptr<devserver::ShopService> shops;
  std::map<std::uint32_t, std::shared_ptr<google::protobuf::Message>> last;
};

TEST_F(ServerOlderStores, AStoreAnswersItsKindsAndAClosedOneIsRefused) {
  const auto& church = items(4);
  ASSERT_EQ(church.ret(), error_message::SUCCESS);
  ASSERT_EQ(church.kinds_size(), 3);
  EXPECT_EQ(church.kinds(0).shop_id(), 4);
  EXPECT_EQ(church.kinds(0).static_shop_info().goods_size(), 8) << "its five goods, the maze's dice, the attackers' crystal and the remains' protection";
  EXPECT_TRUE(church.kinds(2).has_random_shop_info()) << "the servants are the pet shop's pick";
  EXPECT_EQ(items(2).ret(), error_message::SUCCESS) << "the arena store opens at level 18";
  EXPECT_EQ(items(5).ret(), error_message::LEVEL_NOTENOUGH) << "the trial store at 28";
  EXPECT_EQ(items(7).ret(), error_message::VIP_LEVEL_NOTENOUGH);
}

TEST_F(ServerOlderStores, ARefreshTakesACouponAndStopsAtTheDailyCap) {
  // Refused for want of a coupon, and number 1 stays unused: the same number succeeds below once
  // coupons are there.
  EXPECT_EQ(refresh(7, 1), error_message::PROP_NOTENOUGH);
  giveCoupons(5);
  EXPECT_EQ(refresh(7, 2), error_message::ERROR_REQ_ID) << "a refresh must name the next one of the day";
  EXPECT_EQ(refresh(7, 1), error_message::SUCCESS);
  EXPECT_EQ(refresh(7, 1), error_message::ERROR_REQ_ID) << "a repeated request refreshes once";
  // Another shop takes number 2, since the day's count is shared by the random shops.
  EXPECT_EQ(refresh(8, 2), error_message::SUCCESS);
  EXPECT_EQ(refresh(7, 3), error_message::SUCCESS);
  // Five coupons less three successful refreshes; the refused requests took none.
  EXPECT_EQ(coupons(), 2);
  // Four is the correct next number, so it is the cap of three that refuses it.
  EXPECT_EQ(refresh(7, 4), error_message::TIME_EXCEED);
  EXPECT_EQ(coupons(), 2);
  EXPECT_EQ(items(4).refresh_times(), 3);
  EXPECT_EQ(refresh(1, 4), error_message::ERROR_REQ_ID) << "a static shop has nothing to refresh";

  // 08:00 plus 16 hours is exactly 00:00, so the boundary second already belongs to the new day.
  now += 16 * 3600;  // past the server's midnight
  EXPECT_EQ(items(4).refresh_times(), 0);
  EXPECT_EQ(refresh(7, 1), error_message::SUCCESS);
}

}  // namespace
