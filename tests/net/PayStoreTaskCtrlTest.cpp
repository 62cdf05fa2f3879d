// The pay, store and task controllers.
#include "ControllerFixture.h"
#include "app/controllers/PayStoreTaskCtrl.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/DyPay.h"
#include "app/records/DataCenter/ShopReply.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"
#include "pro_mission.pb.h"
#include "pro_shop.pb.h"

using namespace nettest;

namespace {

// Puts the three controllers on one context, so a message given to receive() reaches the one that
// handles it, and the tests read the outcome from data, events and errors. The tests compare the
// events named in record(), so an expectation on a further event needs it added to that list.
class SmallControllers : public ControllerTest {
 protected:
  SmallControllers() : pay(*context), store(*context), task(*context) {
    pay.init();
    store.init();
    task.init();
    record({app::QelEvent::GCEchange, app::QelEvent::VIPLevel, app::QelEvent::GetShopData, app::QelEvent::BuyGoods,
            app::QelEvent::RedDot});
  }
  app::PayCtrl pay;
  app::StoreCtrl store;
  app::TaskCtrl task;
};

// Ids count up from 1 in list order: missions({1, 3, 3}) makes missions 1, 2 and 3 with statuses
// 1, 3 and 3.
pro_mission::SMissionChange missions(std::initializer_list<int> statuses) {
  pro_mission::SMissionChange msg;
  int id = 1;
  for (int status : statuses) {
    auto* m = msg.add_mission_infos();
    m->set_mission_id(id++);
    m->set_status(status);
  }
  return msg;
}

}  // namespace

TEST_F(SmallControllers, PayRecordsKeepTheLaterOfOneProduct) {
  receiveEmpty(game_cmd::SPayData);
  EXPECT_EQ(events, (std::vector<std::string>{"Global.GCEchange", "Role.VIPLevel"}));
  pro_player::SPayData records;
  // Both entries name product 2, with times 1 and then 4. The expected 4 means the later entry
  // replaces the earlier one; adding them up would give 5.
  auto* first = records.add_pay_datas();
  first->set_product_id(2);
  first->set_times(1);
  auto* later = records.add_pay_datas();
  later->set_product_id(2);
  later->set_times(4);
  records.set_is_first_pay_reward(true);
  receive(game_cmd::SPayData, records);
  EXPECT_EQ(data->dyPay().getTimes(2), 4);
  EXPECT_TRUE(data->dyPay().isFirstPayReward());
}

TEST_F(SmallControllers, AFailedPurchaseKeepsTheShopAndFiresNothing) {
  pro_shop::SGetShopData shop;
  shop.set_ret(error_message::SUCCESS);
  shop.mutable_static_shop_info()->add_goods()->set_goods_id(31);
  receive(game_cmd::SGetShopData, shop);
  EXPECT_EQ(events, std::vector<std::string>{"Store.GetShopData"});
  // Holds the shop reply as stored before the purchase, so the last check can tell whether the
  // failed answer replaced it.
  const auto kept = data->dyHero().msgShop;
  ASSERT_NE(shopReplyAs<pro_shop::SGetShopData>(kept), nullptr);
  EXPECT_EQ(shopReplyAs<pro_shop::SGetShopData>(kept)->static_shop_info().goods(0).goods_id(), 31);
  // Asking for a type other than the stored one gives null, so a caller has to test the result
  // before using it.
  EXPECT_EQ(shopReplyAs<pro_shop::SBuyItem>(kept), nullptr);

  // Drops the GetShopData event recorded above; otherwise the emptiness check below would fail.
  events.clear();
  pro_shop::SBuyItem bought;
  bought.set_ret(error_message::DIAMOND_NOTENOUGH);
  receive(game_cmd::SBuyItem, bought);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(errors, std::vector<int>{error_message::DIAMOND_NOTENOUGH});
  EXPECT_EQ(data->dyHero().msgShop, kept);
}

TEST_F(SmallControllers, TheTaskDotIsSetByADoneMissionAndNeverClearedHere) {
  // A change that lists no mission fires nothing.
  receiveEmpty(game_cmd::SMissionChange);
  EXPECT_TRUE(events.empty());
  receive(game_cmd::SMissionChange, missions({1, 3, 3}));
  EXPECT_TRUE(task.have_red_point);
  // No mission here has status 3, yet the flag set by the message before stays up. The events are
  // not cleared in between, so the final list covers both messages.
  receive(game_cmd::SMissionChange, missions({1, 2}));
  EXPECT_TRUE(task.have_red_point);
  EXPECT_EQ(events, (std::vector<std::string>{"RedDot", "RedDot"}));
}
