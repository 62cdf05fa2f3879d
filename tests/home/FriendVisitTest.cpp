// The friend visit's own rules: the arrows over the friend list, the three replies of a look
// (counted per look, stale ones dropped, refusals abandoning it) and a successful visit.
#include "app/records/Friends/FriendInteractionData.h"
#include "app/records/Friends/FriendsData.h"
#include "app/records/Home/FriendLook.h"
#include "app/records/Home/FriendVisitRules.h"

#include "pro_friend.pb.h"
#include "pro_friend_visit.pb.h"

#include <gtest/gtest.h>

namespace {

using app::FriendInfo;
using app::FriendInteractionData;
using app::FriendLook;

// Makes a minimal list entry: id 7 is named "friend7", and its visit is open unless the caller
// says otherwise.
FriendInfo card(std::int64_t id, bool canVisit = true) {
  FriendInfo info;
  info.player_id = id;
  info.name = "friend" + std::to_string(id);
  info.friend_can_visit = canVisit;
  return info;
}

// Positions count from 1, and 0 stands for a friend who is not in the list. From 0 of 3, previous
// gives 3 and next gives 1, so both arrows still lead to a real entry. In a list of two, both lead
// to the other friend.
TEST(FriendArrows, WrapAtBothEndsAndTreatAnAbsentFriendAsPositionZero) {
  struct Case {
    int index, count, previous, next;
  };
  const Case cases[] = {
      {1, 3, 3, 2},  // visiting the first of three
      {3, 3, 2, 1},
      {2, 3, 1, 3},
      {0, 3, 3, 1},  // the visited friend is no longer in the list
      {1, 2, 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::friendvisit::previousIndex(c.index, c.count), c.previous) << c.index << " of " << c.count;
    EXPECT_EQ(app::friendvisit::nextIndex(c.index, c.count), c.next) << c.index << " of " << c.count;
  }
  // One friend has no neighbour to go to, so the arrows need at least two.
  EXPECT_FALSE(app::friendvisit::showArrows(1));
  EXPECT_FALSE(app::friendvisit::showArrows(0));
  EXPECT_TRUE(app::friendvisit::showArrows(2));
}

// Runs a look without a server: the callbacks note what is sent, completed or refused, and the
// tests hand in the replies in the order they want to examine.
class FriendLookReplies : public ::testing::Test {
 protected:
  // Declared ahead of look, which is constructed with a reference to it; members are built in
  // declaration order, so the record and the lists used by the callbacks exist first.
  FriendInteractionData record;
  std::vector<std::int64_t> sentFor;
  int done = 0;
  std::vector<std::int32_t> failures;
  FriendLook look{record, {[this](std::int64_t id) { sentFor.push_back(id); }, [this] { ++done; },
                           [this](std::int32_t ret) { failures.push_back(ret); }}};

  static pro_friend_visit::SFriendVisitData visitData(int visits, int ret = 0) {
    pro_friend_visit::SFriendVisitData reply;
    reply.set_ret(ret);
    reply.set_visit_times(visits);
    // One worship is reported as made, which is what the worship checks in the first test count
    // against.
    reply.set_cult_times(1);
    return reply;
  }
  static pro_friend_visit::SFriendCultHeroData cult(std::vector<int> states) {
    pro_friend_visit::SFriendCultHeroData reply;
    for (int s : states) {
      // Ids and states are two parallel lists, matched by position: state 2 belongs to pet 102.
      reply.add_hero_ids(100 + s);
      reply.add_type(s);
    }
    return reply;
  }
  // Slots given as (slot, static pet id), in the order the server sends them.
  static pro_friend::SFriendGetDetail detail(std::vector<std::pair<int, int>> slots, int ret = 0) {
    pro_friend::SFriendGetDetail reply;
    reply.set_ret(ret);
    for (auto [slot, pet] : slots) {
      // add_detail returns a pointer to the new element, which the reply owns.
      auto* s = reply.add_detail();
      s->set_solt_position(slot);
      s->mutable_hero()->set_hero_id(pet);
    }
    return reply;
  }
  std::vector<int> petsOnRecord() const {
    std::vector<int> ids;
    for (const auto& hero : record.GetFightHeros()) ids.push_back(hero.hero_id);
    return ids;
  }
};

TEST_F(FriendLookReplies, ThreeRepliesFillTheRecordInSlotOrderAndReenterOnce) {
  // A result left from an earlier fight, to see that a new look does not keep it.
  record.SetWin(FriendInteractionData::kWon);
  look.look(card(7));
  EXPECT_EQ(sentFor, (std::vector<std::int64_t>{7}));
  EXPECT_EQ(record.GetFriendId(), 0) << "a look clears the visited player first";
  look.onVisitData(visitData(2));
  look.onCultHeroData(cult({2, 4}));
  // Two of the three replies are in, which is not enough to complete the look.
  EXPECT_EQ(done, 0);
  // Sent as slots 3, 1, 2 and expected as pets 60, 61, 62, so the order comes from the slot number
  // and not from arrival.
  look.onDetail(detail({{3, 62}, {1, 60}, {2, 61}}));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(record.GetFriendId(), 7);
  EXPECT_EQ(record.GetVisitCount(), 2);
  EXPECT_EQ(petsOnRecord(), (std::vector<int>{60, 61, 62}));
  // With one worship made, a limit of 3 leaves room and a limit of 1 does not.
  EXPECT_TRUE(record.IsHeroCanMoBai(3));
  EXPECT_FALSE(record.IsHeroCanMoBai(1)) << "today's worships are used up";
  EXPECT_EQ(record.GetWin(), FriendInteractionData::kNoResult);
  look.onDetail(detail({{1, 60}}));
  EXPECT_EQ(done, 1) << "a reply nobody waits for completes nothing";
}

// Stale replies are counted separately for each kind. When the look at 8 starts, the look at 7 is
// still owed one worship reply and one slots reply but no counters reply, so the next of those two
// are dropped while the next counters reply already belongs to 8.
TEST_F(FriendLookReplies, RepliesOwedToAnOlderLookAreDroppedWhateverTheirOrder) {
  look.look(card(7));
  look.onVisitData(visitData(1));  // the first look's first reply is in before the second look
  look.look(card(8));
  look.onCultHeroData(cult({1}));
  look.onDetail(detail({{1, 60}, {2, 61}}));
  EXPECT_EQ(done, 0) << "the first look's late replies must not complete the second";
  EXPECT_EQ(record.GetFriendId(), 0);
  look.onVisitData(visitData(3));
  look.onCultHeroData(cult({2}));
  look.onDetail(detail({{1, 63}}));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(record.GetFriendId(), 8);
  EXPECT_EQ(record.GetVisitCount(), 3);
  EXPECT_EQ(petsOnRecord(), (std::vector<int>{63}));
}

TEST_F(FriendLookReplies, ARefusedCountersOrSlotsReplyAbandonsTheLookWithTheServersCode) {
  struct Case {
    const char* what;
    bool visitRefused;
  };
  for (const Case& c : {Case{"counters refused", true}, Case{"slots refused", false}}) {
    // Both cases use the same look and the same lists, so the notes of the first are cleared
    // before the second.
    failures.clear();
    done = 0;
    look.look(card(7));
    // Code 18 sits in just one reply per case. The other replies still arrive, and they must
    // neither complete the look nor report a second failure.
    look.onVisitData(visitData(0, c.visitRefused ? 18 : 0));
    look.onCultHeroData(cult({}));  // an empty worship list still counts
    look.onDetail(detail({}, c.visitRefused ? 0 : 18));
    EXPECT_EQ(failures, (std::vector<std::int32_t>{18})) << c.what;
    EXPECT_EQ(done, 0) << c.what;
    EXPECT_EQ(record.GetFriendId(), 0) << c.what;
    EXPECT_FALSE(look.waiting()) << c.what;
  }
  // Replies that came after the refusal must not stay on the count, or this look would drop its
  // own replies and not complete.
  look.look(card(9));
  look.onVisitData(visitData(0));
  look.onCultHeroData(cult({}));
  look.onDetail(detail({{1, 60}}));
  EXPECT_EQ(done, 1) << "a new look after a failed one completes";
}

TEST(FriendVisitApplied, CountsTheVisitAndClosesEveryVisitOnceTodaysAreUsedUp) {
  app::FriendsData friends;
  for (std::int64_t id : {7, 8, 9}) friends.AddFriend(card(id));
  FriendInteractionData record;
  FriendInfo visited = card(7);
  visited.prestige = 100;
  // Starts with no visit made today and nobody in the list of visited ids.
  record.SetData(visited, 0, {}, 0);
  ASSERT_TRUE(record.IsVisit(2));
  // Adds 10 prestige under a limit of 2 visits: 100 becomes 110 and the count goes from 0 to 1. As
  // one visit is left, only friend 7 is closed and friend 8 stays open.
  app::friendvisit::applyVisit(record, friends, 10, 2);
  EXPECT_EQ(record.GetVisitCount(), 1);
  EXPECT_EQ(record.visitedIds(), (std::vector<std::int64_t>{7}));
  EXPECT_EQ(record.GetFriendInfo().prestige, 110);
  EXPECT_FALSE(record.IsVisit(2)) << "the visited friend's own mark goes out";
  EXPECT_FALSE(friends.friendById(7)->friend_can_visit);
  EXPECT_TRUE(friends.friendById(8)->friend_can_visit);

  FriendInfo next = card(8);
  // One visit is already made, so the next brings the count to the limit of 2. Friend 9 was not
  // visited, yet his mark must go out too.
  record.SetData(next, 1, {7}, 0);
  app::friendvisit::applyVisit(record, friends, 0, 2);
  EXPECT_FALSE(friends.HaveRedPoint()) << "the visit that reaches today's limit closes every friend's visit";
}

}  // namespace
