// The activity controller: the announced list and its descriptions, the three windows'
// requests and replies, and what the replies write into the activities' rows.
#include "ControllerFixture.h"
#include "app/controllers/ActivityCtrl.h"
#include "app/records/Activity/ActivityData.h"
#include "app/records/Activity/ActivityReplies.h"
#include "pro_active.pb.h"
#include "pro_active_mission.pb.h"
#include "pro_active_open_server_sprint.pb.h"
#include "pro_active_payonce.pb.h"
#include "pro_buy_gold.pb.h"
#include "pro_signin.pb.h"

#include <map>

using namespace nettest;
using nlohmann::json;

namespace {

// An announced activity: list id and kind, and the description the loader hands out.
struct Listed {
  int id;
  int kind;
  // Ends up as body.rechargeType of the description. The default is an empty array, so an entry
  // listed without rows still has an array there.
  json rows = json::array();
};

// The description loader answers at once for an id found in descriptions and otherwise parks its
// callback in pending, so a test decides when, and with what, a download ends.
class Activities : public ControllerTest {
 protected:
  Activities() : ctrl(*context, activities) {
    // The lookup goes by the announced list id. The header inside the description may carry a
    // different one.
    activities.setDescriptionLoader([this](const app::ActivityInfo& info, std::function<void(json)> done) {
      auto it = descriptions.find(info.active_id);
      if (it == descriptions.end()) return pending.push_back(std::move(done));
      done(it->second);
    });
    ctrl.openActivity = [this](std::optional<int> id) { hubs.push_back(id.value_or(-1)); };
    ctrl.init();
    record({app::QelEvent::RedDot});
  }

  // Announces the activities with descriptions whose id is the list id and whose kind the
  // list kind.
  void announce(const std::vector<Listed>& listed) {
    pro_active::SActiveList list;
    for (const Listed& l : listed) {
      auto* a = list.add_actives();
      a->set_active_id(l.id);
      a->set_active_type(l.kind);
      descriptions[l.id] = {{"header", {{"activeID", l.id}, {"activeType", l.kind}}}, {"body", {{"rechargeType", l.rows}}}};
    }
    // The loader runs while this message is handled, so the loop above must have filled
    // descriptions first; otherwise the callbacks would land in pending and the activities would
    // have no kind.
    receive(game_cmd::SActiveList, list);
    // Leaves the line empty, so that commands() later shows what a window wrote and nothing from
    // the announcement.
    line->written.clear();
  }
  // Reads the rows a window has put on show, in their order. Announced activities that no window
  // has shown are found in GetOpenActivityList instead.
  std::vector<int> shownIds() const {
    std::vector<int> ids;
    for (const auto& info : activities.GetActivityList()) ids.push_back(info->active_id);
    return ids;
  }
  json& rowsOf(int id) { return activities.GetActivityJsonGameDataToID(id)["rechargeType"]; }

  // Declared before ctrl, which is constructed from it: members are built in declaration order and
  // destroyed in reverse.
  app::ActivityData activities;
  app::ActivityCtrl ctrl;
  std::map<int, json> descriptions;
  std::vector<std::function<void(json)>> pending;
  std::vector<int> hubs;  // the id each hub opened on; -1 for its first row
};

}  // namespace

TEST_F(Activities, TheListAnnouncesActivitiesWhoseDescriptionsMayComeLater) {
  // The header replaces what the list said: 7 becomes 70, and the kind given as the string "9" is
  // read as the number 9. The fields of an object section such as texts are lifted to the top
  // level, while bad, a plain number, is left out.
  descriptions[7] = {{"header", {{"activeID", 70}, {"activeType", "9"}}}, {"texts", {{"title", "x"}}}, {"bad", 3}};
  pro_active::SActiveList list;
  for (int id : {7, 8}) list.add_actives()->set_active_id(id);
  receive(game_cmd::SActiveList, list);
  receiveEmpty(game_cmd::SActiveList);

  ASSERT_EQ(activities.GetOpenActivityList().size(), 2u);
  const auto& first = activities.GetOpenActivityList()[0];
  EXPECT_EQ(first->GetActiveID(), 70);
  EXPECT_EQ(first->GetActiveType(), 9);
  EXPECT_EQ(first->getreadendjsondata()["title"], "x");
  EXPECT_FALSE(first->getreadendjsondata().contains("bad"));
  // The second description is still downloading: no kind, so no window knows it yet.
  EXPECT_FALSE(activities.GetOpenActivityList()[1]->GetActiveType().has_value());
  ASSERT_EQ(pending.size(), 1u);
  pending[0](json::object());  // a failed download changes nothing
  EXPECT_FALSE(activities.GetOpenActivityList()[1]->GetActiveType().has_value());
  // One event in all: the full list fires it, while the empty list and the failed download add
  // none.
  EXPECT_EQ(events, std::vector<std::string>{"RedDot"});
  // One that comes later gives its activity a kind and tells the screens (the home screen's
  // activity buttons go by kind).
  pending.clear();
  receive(game_cmd::SActiveList, list);
  ASSERT_EQ(pending.size(), 1u);
  // Cleared after the list has been handled, so the event expected below can come from the late
  // description alone.
  events.clear();
  pending[0]({{"header", {{"activeID", 80}, {"activeType", 10}}}});
  EXPECT_EQ(activities.GetOpenActivityList()[1]->GetActiveType(), 10);
  EXPECT_EQ(events, std::vector<std::string>{"RedDot"});

  // A description that comes after the records were reset goes nowhere.
  activities.reset();
  pending.clear();
  receive(game_cmd::SActiveList, list);
  activities.reset();
  // This callback was handed out before the second reset. Running it with a full description must
  // not bring a row back.
  ASSERT_EQ(pending.size(), 1u);
  pending[0](descriptions[7]);
  EXPECT_TRUE(activities.GetOpenActivityList().empty());
}

TEST_F(Activities, TheDailyWindowAsksEachKindOnceAndEndsWithTheGiftCodeRow) {
  // Kinds 1 and 22 have a request, and 22 is sent once although ids 3 and 4 share it. Kind 3 is
  // the gift-code row, which needs no request, and kind 12 belongs to another window.
  announce({{1, 1}, {2, 3}, {3, 22}, {4, 22}, {5, 12}});
  ctrl.SendDailyActivityMsg(22);
  EXPECT_EQ(line->commands(), (std::vector<std::uint32_t>{game_cmd::CGetSignInfo, game_cmd::CBuyGoldData}));
  // Two requests are out. The hub must wait for both replies, so it is still closed after the
  // first one below.
  EXPECT_EQ(ctrl._SendCountMsg, 2);
  pro_signin::SGetSignInfo sign;
  sign.set_sign_times(4);
  receive(game_cmd::SGetSignInfo, sign);
  EXPECT_TRUE(hubs.empty());
  receiveEmpty(game_cmd::SBuyGoldData);
  // The sign-in row and the first activity of kind 22 come in, then id 2 goes last although it was
  // announced second. Id 4 gets no row of its own.
  EXPECT_EQ(shownIds(), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(hubs, std::vector<int>{3});
  // Reply records are looked up by kind, not by id: the check for 22 further down names a kind
  // that no announced activity has as its id.
  auto stored = std::dynamic_pointer_cast<const pro_signin::SGetSignInfo>(activities.GetActivityGameData(1));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->sign_times(), 4);
  // A reply without a body is kept as a record of defaults.
  EXPECT_TRUE(std::dynamic_pointer_cast<const pro_buy_gold::SBuyGoldData>(activities.GetActivityGameData(22)));

  // A late reply opens nothing; a new opening starts afresh with no rows left over.
  receive(game_cmd::SGetSignInfo, sign);
  EXPECT_EQ(hubs.size(), 1u);
  line->written.clear();
  ctrl.SendDailyActivityMsg(99);  // a kind nobody has: the hub opens on id 1
  receive(game_cmd::SGetSignInfo, sign);
  receive(game_cmd::SBuyGoldData, pro_buy_gold::SBuyGoldData());
  EXPECT_EQ(shownIds(), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(hubs.back(), 1);
}

TEST_F(Activities, WindowsWithNothingToAskSendNothingAndOpenNothing) {
  // The gift-code row alone gives the daily window no request to send, and the deluxe window finds
  // no activity of its kind. With no reply to wait for, neither opens a hub.
  announce({{2, 3}});
  ctrl.SendDailyActivityMsg();
  ctrl.SendDeluxeSignMsg();
  EXPECT_TRUE(line->commands().empty());
  EXPECT_TRUE(hubs.empty());

  announce({{5, 12}});
  ctrl.SendDeluxeSignMsg();
  receiveEmpty(game_cmd::SSuperSignInData);
  EXPECT_EQ(shownIds(), std::vector<int>{5});  // never the gift-code row
  // The deluxe window passes 1 to the hub, not the id of its row, which is 5.
  EXPECT_EQ(hubs, std::vector<int>{1});
}

TEST_F(Activities, TheLimitedWindowWritesProgressAndShowsRowsInReplyOrder) {
  announce({{21, 21},
            {9, 9, json::array({{{"money", 6}}, {{"money", 30}}})},
            {10, 9},
            {25, 25},
            {26, 25},
            {16, 16, json::array({{{"param", 1}}, {{"param", 3}}})}});
  // The rows were merged when the list arrived. From here a new load would just queue in pending,
  // so the rows checked below come from that first merge.
  descriptions.clear();
  ctrl.SendLimitMsg(9);
  const auto sent = line->requests();
  // Six activities make three requests: ids 9 and 10 share one, 25 and 26 share one that names the
  // first id, and id 16 is covered by the mission request. Id 21 has no request of its own.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].first, game_cmd::CActiveMissionData);
  EXPECT_EQ(sent[1].first, game_cmd::CPayOnceData);
  EXPECT_EQ(sent[2].first, game_cmd::COpenServerSprintData);
  pro_active_open_server_sprint::COpenServerSprintData sprintRequest;
  ASSERT_TRUE(sprintRequest.ParseFromString(sent[2].second)) << sent[2].second.size();
  EXPECT_EQ(sprintRequest.active_id(), 25);

  pro_active_mission::SActiveMissionData counts;
  auto* c = counts.add_active_mission_datas();
  c->set_active_id(16);
  c->set_finished(2);
  c->add_rewarded(3);
  receive(game_cmd::SActiveMissionData, counts);
  pro_active_payonce::SPayOnceData once;
  auto* o = once.add_pay_once_data();
  o->set_active_id(9);
  o->set_money(30);
  o->set_pay_times(2);
  receive(game_cmd::SPayOnceData, once);
  // Two of three replies are in, so the hub stays closed until the sprint reply.
  EXPECT_TRUE(hubs.empty());
  pro_active_open_server_sprint::SOpenServerSprintData sprint;
  sprint.set_active_type(25);
  receive(game_cmd::SOpenServerSprintData, sprint);

  // Id 21 leads because it needs no reply of its own. Then come 16 from the first reply, both 9
  // and 10 from the second, and 25 from the third; 26 is left out, as the sprint request named
  // just 25.
  EXPECT_EQ(shownIds(), (std::vector<int>{21, 16, 9, 10, 25}));
  // The limited window opens the hub without an id, even though it was asked for 9.
  EXPECT_EQ(hubs, std::vector<int>{-1});
  EXPECT_EQ(activities.GetActivityJsonGameDataToID(16)["finished"], 2);
  // A row whose param is in the rewarded list gets that number, any other gets 0: the list holds
  // 3, so param 1 gets 0 and param 3 gets 3.
  EXPECT_EQ(rowsOf(16), json::parse(R"([{"param":1,"rewarded":0},{"param":3,"rewarded":3}])"));
  // Purchases are matched to rows by money. The reply speaks of 30 alone, so the row for 6 gets a
  // zero count rather than no field.
  EXPECT_EQ(rowsOf(9)[0]["pay_times"], 0);
  EXPECT_EQ(rowsOf(9)[1]["pay_times"], 2);
  // A sprint reply without rank classes leaves an empty array, not a missing field.
  EXPECT_EQ(activities.GetActivityJsonGameDataToID(25)["_SameTableType"], json::array());
  EXPECT_EQ(net->impl().wait_count(), 0);
}

TEST_F(Activities, ALimitedWindowWithOnlyInstantRowsOpensOnTheSharedReply) {
  announce({{21, 21}, {20, 20}});
  // The second pass checks that an opening rebuilds the rows: if it appended them, four ids would
  // be shown instead of two.
  for (int opening = 0; opening < 2; ++opening) {
    ctrl.SendLimitMsg();
    receiveEmpty(game_cmd::SActiveMissionData);
  }
  EXPECT_EQ(shownIds(), (std::vector<int>{21, 20}));
  EXPECT_EQ(hubs, (std::vector<int>{-1, -1}));
}

TEST(ActivityReplies, LoginRowsAreSortedAndMarked) {
  // Mixed input on purpose: days out of order, one of them a string, and a bare 7 that is no row
  // and must not break the sort.
  json d = {{"rechargeType", json::array({{{"days", 4}}, {{"days", 2}}, {{"days", "3"}}, {{"days", 1}}, 7})}};
  pro_active_login_addup::SLoginAddupData msg;
  msg.set_login_times(3);
  msg.add_rewarded(3);
  msg.add_rewarded(1);
  app::activity::markLoginRows(d, msg);
  std::vector<std::pair<std::string, int>> got;
  // dump() keeps the quotes of a string, which shows that "3" is sorted as a number but stored
  // unchanged.
  for (const json& row : d["rechargeType"])
    if (row.is_object()) got.emplace_back(row["days"].dump(), row["bisReceive"].get<int>());
  // With three logins, days 1 and 3 are already rewarded and get 0, day 2 is reached but not
  // rewarded and gets 2, and day 4 is not reached and gets 1.
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"1", 0}, {"2", 2}, {"\"3\"", 0}, {"4", 1}}));

  // Where rechargeType is not an array there are no rows to mark, and the value is left as it was.
  json malformed = {{"rechargeType", "none"}};
  app::activity::markLoginRows(malformed, msg);
  EXPECT_EQ(malformed["rechargeType"], "none");
}

TEST(ActivityReplies, ContinuousRechargeTakesTheMoneyOfEachRowsDay) {
  app::ActivityData data;
  auto info = std::make_shared<app::ActivityInfo>(23, 23, 0, 0);
  json rows = json::array();
  for (int day = 1; day <= 4; ++day) rows.push_back({{"day", day}});
  info->mergeDescription({{"header", {{"activeID", 23}, {"activeType", 23}}}, {"body", {{"rechargeType", rows}}}});
  // applyPayContinue gets the records and not the activity, so the activity has to be registered
  // first. The records share this object, which is why the results can be read through info.
  data.AddOpenActivityInfo(info);
  pro_active_pay_continue::SPayContinueData msg;
  for (int money : {30, 0, 60}) msg.add_all_pay_money(money);
  msg.add_reward_day(2);
  app::activity::applyPayContinue(data, &msg);
  std::vector<std::pair<int, bool>> got;
  for (const json& row : info->getreadendjsondata()["rechargeType"])
    got.emplace_back(row["all_pay_money"].get<int>(), row["received"].get<bool>());
  // The row of day d takes entry d-1 of the money list: day 1 gets 30, day 3 gets 60, and day 4,
  // past the end of the list, gets 0. Only day 2 is in the reward list, so it alone is received.
  EXPECT_EQ(got, (std::vector<std::pair<int, bool>>{{30, false}, {0, true}, {60, false}, {0, false}}));
  EXPECT_EQ(info->getreadendjsondata()["can_pay"], false);
}

TEST(ActivityReplies, RankGroupsJoinRowsOfOneSpanAndSortByLowestRank) {
  const json rewards = json::parse(R"([
    {"rankType":1,"rankMin":2,"rankMax":5,"rewardType":1,"rewardID":10,"number":1},
    {"rankType":1,"rankMin":1,"rankMax":1,"rewardType":1,"rewardID":11,"number":2},
    {"rankType":2,"rankMin":1,"rankMax":1,"rewardType":1,"rewardID":12,"number":3},
    {"rankType":1,"rankMin":1,"rankMax":1,"rewardType":2,"rewardID":13,"number":4}])");
  pro_active_open_server_sprint::SOpenServerSprintData msg;
  // The three repeated fields run in parallel: entry 0 says that in class 1 the player has rank 7
  // and score 900.
  msg.add_rank_class(1);
  msg.add_rank(7);
  msg.add_score(900);
  const json groups = app::activity::rankGroups(msg, rewards);
  // One group per rank class in the message, so the reward row of rankType 2 is dropped.
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_EQ(groups[0].size(), 2u);
  EXPECT_EQ(groups[0][0]["rankMin"], 1);
  EXPECT_EQ(groups[0][0]["rank"], 7);
  EXPECT_EQ(groups[0][0]["score"], 900);
  // The two class 1 rows for ranks 1 to 1 become one entry with rewards 11 and 13, in table order.
  // The row for ranks 2 to 5 stays alone and moves behind it, though it comes first in the table.
  EXPECT_EQ(groups[0][0]["_reward"].size(), 2u);
  EXPECT_EQ(groups[0][0]["_reward"][1]["rewardID"], 13);
  EXPECT_EQ(groups[0][1]["rankMin"], 2);
  EXPECT_EQ(groups[0][1]["_reward"].size(), 1u);
}
