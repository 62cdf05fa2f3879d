// The friend rules that hold without a screen: how long ago a player went offline, the orders
// the friends window and the friend side panel list the players in, the red marks the home
// screen reads off the lists, and the blank trimming of the chat and letter inputs.
#include "app/records/Friends/FriendsData.h"
#include "app/records/Friends/SocialText.h"
#include "app/screens/Friends/FriendLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::FriendInfo;
using app::OfflineSpan;

constexpr std::int64_t kNow = 1767240000;
constexpr std::int64_t kMinute = 60, kHour = 3600, kFriendRulesDay = 86400;

FriendInfo player(std::int64_t id, int level, std::int64_t lastOffline = 0) {
  FriendInfo info;
  info.player_id = id;
  info.name = "p" + std::to_string(id);
  info.level = level;
  info.last_offline = lastOffline;
  return info;
}

std::vector<std::int64_t> ids(const std::vector<FriendInfo>& list) {
  std::vector<std::int64_t> out;
  for (const auto& f : list) out.push_back(f.player_id);
  return out;
}

TEST(FriendOfflineSpan, TheLargestWholeUnitThatIsNotZeroAndAtLeastOneMinute) {
  struct Case {
    std::optional<std::int64_t> lastOffline;
    OfflineSpan::Unit unit;
    std::int64_t number;
  };
  const Case cases[] = {
      {std::nullopt, OfflineSpan::kOnline, 0},        // a card that carries no time
      {0, OfflineSpan::kOnline, 0},
      {-5, OfflineSpan::kOnline, 0},
      {kNow - 30, OfflineSpan::kMinutes, 1},          // under a minute
      {kNow + 600, OfflineSpan::kMinutes, 1},         // ahead of the server clock
      {kNow - (59 * kMinute + 59), OfflineSpan::kMinutes, 59},
      {kNow - kHour, OfflineSpan::kHours, 1},
      {kNow - (kFriendRulesDay - 1), OfflineSpan::kHours, 23},
      {kNow - 29 * kFriendRulesDay, OfflineSpan::kDays, 29},
      {kNow - 30 * kFriendRulesDay, OfflineSpan::kMonths, 1},
      {kNow - 364 * kFriendRulesDay, OfflineSpan::kMonths, 12},
      {kNow - 365 * kFriendRulesDay, OfflineSpan::kYears, 1},
  };
  for (const Case& c : cases) {
    const OfflineSpan span = app::offlineSpan(c.lastOffline, kNow);
    EXPECT_EQ(span.unit, c.unit) << (c.lastOffline ? kNow - *c.lastOffline : -1) << " s";
    EXPECT_EQ(span.number, c.number) << (c.lastOffline ? kNow - *c.lastOffline : -1) << " s";
  }
}

TEST(FriendOrders, OnlineFirstThenByLevelAndInGiveModeTheOnesStillToGiveFirst) {
  // Online players of levels 30 and 50 and an offline one of level 80: 50, 30, 80.
  std::vector<FriendInfo> list = {player(1, 30), player(2, 80, kNow - kHour), player(3, 50)};
  app::sortFriendRows(list, false);
  EXPECT_EQ(ids(list), (std::vector<std::int64_t>{3, 1, 2}));

  // The give mode looks at nothing but the gift still to give.
  std::vector<FriendInfo> give = {player(1, 90), player(2, 10, kNow - kFriendRulesDay), player(3, 50)};
  give[0].give_vigor = 0;
  give[1].give_vigor = 1;
  give[2].give_vigor = 1;
  app::sortFriendRows(give, true);
  EXPECT_EQ(ids(give), (std::vector<std::int64_t>{2, 3, 1}));
}

TEST(FriendMarks, TheWorshipOrVisitMarkLeavesTheCityRiotApartAndNonFriendsAreNotTouched) {
  app::FriendsData data;
  EXPECT_FALSE(data.HaveRedPoint()) << "an empty list";
  EXPECT_FALSE(data.GetCityRiot());

  std::vector<FriendInfo> friends = {player(1, 10), player(2, 20)};
  friends[1].get_vigor = 1;
  data.SetFriendLists(friends, {}, 3);
  EXPECT_EQ(ids(data.GetVigorList()), (std::vector<std::int64_t>{2})) << "a waiting gift lists the giver";

  struct Case {
    std::int64_t id;
    bool riot, cult, visit;
    bool anyMark, anyRiot, changed;
  };
  const Case cases[] = {
      {1, true, false, false, false, true, true},  // the riot alone is not the friend's mark
      {1, false, true, false, true, false, true},
      {1, false, false, true, true, false, true},
      {99, true, true, true, false, false, false},  // no friend of that id: nothing changes
  };
  for (const Case& c : cases) {
    data.SetFriendLists(friends, {}, 3);
    EXPECT_EQ(data.SetAllRedPoint(c.id, c.riot, c.cult, c.visit), c.changed) << c.id;
    EXPECT_EQ(data.HaveRedPoint(), c.anyMark) << c.id << c.riot << c.cult << c.visit;
    EXPECT_EQ(data.GetCityRiot(), c.anyRiot) << c.id << c.riot << c.cult << c.visit;
    EXPECT_EQ(data.GetCityRiot(c.id), c.anyRiot);
  }

  // A gift told twice lists its giver once; a removed friend leaves the vigor list with him.
  data.SetFriendLists(friends, {}, 3);
  EXPECT_TRUE(data.GiftArrived(1));
  EXPECT_TRUE(data.GiftArrived(1));
  EXPECT_FALSE(data.GiftArrived(99));
  EXPECT_EQ(ids(data.GetVigorList()), (std::vector<std::int64_t>{2, 1}));
  data.RemoveFriend(2);
  EXPECT_EQ(ids(data.GetVigorList()), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(data.GetFriendToIndex(1)->player_id, 1);
  EXPECT_EQ(data.GetFriendToIndex(2), nullptr);
}

TEST(SocialInputs, BlanksGoFromBothEndsOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {" \t\n\v\f\r", ""},
      {"  一起打首領吧  ", "一起打首領吧"},
      {"\t你 好\n", "你 好"},
      {"a", "a"},
      {"\xE3\x80\x80x", "\xE3\x80\x80x"},  // a full-width space is text, not a blank
  };
  for (const auto& [typed, trimmed] : cases) EXPECT_EQ(app::social::trimBlank(typed), trimmed) << '"' << typed << '"';
}

}  // namespace
