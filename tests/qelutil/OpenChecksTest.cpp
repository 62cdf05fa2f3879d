/*
 * Tests the rules that decide whether a feature is open and whether its red dot shows. The weekday
 * table is checked through a static call. The other tests use a fixture whose callbacks read its
 * own members, so a test changes a member or a role field and asks again. A new checks object is
 * built for each question, while the data, records and collected toasts live as long as the
 * fixture.
 */
#include "app/records/QELutil/OpenChecks.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/RoleData.h"

#include "DataFixture.h"

#include <gtest/gtest.h>

namespace {

const app::ConfigData& sampleConfigTables() { return app::test::sampleConfig(); }

TEST(OpenChecks, DailyTypesByWeekday) {
  // Rows: weekday 1..7; columns: types 1..6.
  const bool open[7][6] = {
      {true, true, false, false, true, true}, {true, true, true, true, false, false},
      {true, true, false, false, true, true}, {true, true, true, true, false, false},
      {true, true, false, false, true, true}, {true, true, true, true, false, false},
      {true, true, true, true, true, true},
  };
  for (int day = 1; day <= 7; ++day) {
    for (int type = 1; type <= 6; ++type) {
      // Days and types count from 1 and the array from 0: type 3 on day 2 reads open[1][2], which
      // is true.
      EXPECT_EQ(app::OpenChecks::dailyTypeOpenOn(type, day), open[day - 1][type - 1]) << day << "/" << type;
    }
  }
}

class OpenChecksTest : public ::testing::Test {
 protected:
  OpenChecksTest() : data(sampleConfigTables()) {
    // The callbacks capture the fixture and read it when called, so a weekday or try count set
    // later in a test still takes effect.
    records.weekday = [this] { return weekday; };
    records.getDailyChallengNumber = [this](int type) { return tries[type]; };
    records.toast = [this](const std::string& text) { toasts.push_back(text); };
  }
  app::OpenChecks checks() {
    return app::OpenChecks(data, records, [](int level) { return "backup at " + std::to_string(level); });
  }

  app::DyDataManager data;
  app::PlayModeRecords records;
  int weekday = 1;
  // Seven slots let types 1 to 6 index directly; slot 0 only fills the gap.
  int tries[7] = {0, 0, 0, 0, 0, 0, 0};
  std::vector<std::string> toasts;
};

TEST_F(OpenChecksTest, BackupSlotOpensAtItsLevelAndExplainsOtherwise) {
  data.roleData().player_info().level = 24;
  EXPECT_FALSE(checks().isopenBackup());
  EXPECT_EQ(toasts, (std::vector<std::string>{"backup at 25"}));
  data.roleData().player_info().level = 25;
  EXPECT_TRUE(checks().isopenBackup());
}

TEST_F(OpenChecksTest, DailyRedDotNeedsAnOpenTypeWithTriesAndTheLevel) {
  data.roleData().player_info().level = 18;
  tries[5] = 1;  // type 5 needs level 15 and is open on Mondays, not on Tuesdays
  weekday = 1;
  EXPECT_TRUE(checks().isShowDailyTollgateRed());
  EXPECT_TRUE(checks().isShowAllPlayRed());
  // The try for type 5 is still there, so only the weekday can turn the dot off.
  weekday = 2;
  EXPECT_FALSE(checks().isShowDailyTollgateRed());
  tries[5] = 0;
  tries[4] = 3;  // type 4 needs level 15, open on Tuesdays
  EXPECT_TRUE(checks().isShowDailyTollgateRed());
  data.roleData().player_info().level = 9;  // the daily screen opens at level 10
  EXPECT_FALSE(checks().isShowDailyTollgateRed());
}

TEST_F(OpenChecksTest, ReportedFlagsDriveTheirDots) {
  EXPECT_FALSE(checks().isShowFJZRed());
  data.dyHero().redPoints().friend_have_city_riot = true;
  data.dyHero().redPoints().have_strike_friend = true;
  EXPECT_TRUE(checks().isShowFJZRed());
  EXPECT_TRUE(checks().isShowKZRFriendRed());
  // The reported flag stays true here; a callback that answers false is enough to hide the dot.
  records.isMyStrike = [] { return false; };
  EXPECT_FALSE(checks().isShowKZRFriendRed());
}

}  // namespace
