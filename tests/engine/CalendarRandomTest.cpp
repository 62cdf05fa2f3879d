#include "engine/platform/Calendar.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

namespace {

// Puts the process in a fixed zone for one test.
struct FixedZone {
  std::string previous;
  bool hadPrevious;
  explicit FixedZone(const char* zone) {
    const char* old = std::getenv("TZ");
    hadPrevious = old != nullptr;
    if (old) previous = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~FixedZone() {
    if (hadPrevious) setenv("TZ", previous.c_str(), 1); else unsetenv("TZ");
    tzset();
  }
};

TEST(Calendar, LocalFieldsAndOffsetFollowTheZone) {
  FixedZone zone("XST-8");  // eight hours east of UTC
  engine::LocalDateTime t = engine::localDateTime(1700000000);  // 2023-11-14 22:13:20 UTC
  EXPECT_EQ(t.year, 2023);
  EXPECT_EQ(t.month, 11);
  EXPECT_EQ(t.day, 15);
  EXPECT_EQ(t.hour, 6);
  EXPECT_EQ(t.minute, 13);
  EXPECT_EQ(t.second, 20);
  EXPECT_EQ(t.weekday, 3);
  EXPECT_EQ(t.yearDay, 318);
  EXPECT_EQ(t.utcOffsetSeconds, 8 * 3600);
  EXPECT_EQ(engine::epochFromLocal(t), 1700000000);

  // Next local midnight, as a daily timer computes it: fields overflow into the next day.
  engine::LocalDateTime midnight = t;
  midnight.day += 1;
  midnight.hour = midnight.minute = midnight.second = 0;
  EXPECT_EQ(engine::epochFromLocal(midnight), 1700064000);  // 2023-11-16 00:00 at UTC+8
}

TEST(Calendar, DaylightSavingChangesTheOffset) {
  FixedZone zone("XST5XDT,M3.2.0,M11.1.0");  // five hours west, summer time from March to November
  EXPECT_EQ(engine::localDateTime(1704067200).utcOffsetSeconds, -5 * 3600);  // 2024-01-01
  EXPECT_EQ(engine::localDateTime(1719792000).utcOffsetSeconds, -4 * 3600);  // 2024-07-01
}

TEST(Random, DrawsCoverTheClosedRangeInEitherOrder) {
  engine::seedRandom(42);
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    int value = engine::randomInt(3, 1);
    ASSERT_GE(value, 1);
    ASSERT_LE(value, 3);
    seen.insert(value);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(engine::randomInt(7, 7), 7);
}

TEST(Random, TheSameSeedRepeatsTheSequence) {
  auto draw = [] {
    std::vector<int> values;
    for (int i = 0; i < 20; ++i) values.push_back(engine::randomInt(0, 1000000));
    return values;
  };
  engine::seedRandom(7);
  std::vector<int> first = draw();
  engine::seedRandom(7);
  EXPECT_EQ(draw(), first);
}

}  // namespace
