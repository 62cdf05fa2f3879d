// The free-draw rule shared by the capsule machines and the home screen's red dots.
#include "app/base/DeviceClock.h"
#include "app/base/ServerTime.h"
#include "app/records/Call/FreeDraw.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Times here count in seconds, since adding 86400 puts a clock one day ahead. The cases are
// written as offsets from this base.
constexpr std::int64_t kServerNow = 1'800'000'000;

// One row of the rule table. By the rows below, a nextFreeTime of 0 means free now, -1 means used
// up for today, and a positive value is a moment on the server clock.
struct Case {
  const char* what;
  int type;
  std::int64_t nextFreeTime;
  int freeTaken;
  bool ready;
};

// Sets only the three fields the rows vary; the rest of the message keeps its protobuf defaults.
pro_lottery::LotteryData machine(const Case& c) {
  pro_lottery::LotteryData m;
  m.set_lottery_type(c.type);
  m.set_next_free_time(c.nextFreeTime);
  m.set_today_free_number(c.freeTaken);
  return m;
}

TEST(FreeDraw, ComparesWithTheServerClockNotTheDevice) {
  // The player has set the device clock a day ahead; the server clock decides.
  auto device = std::make_shared<app::FixedZoneClock>(kServerNow + 86400, 8 * 3600);
  app::ServerTime serverTime(device, nullptr);
  serverTime.setTime(kServerNow);

  // The row at +3600 tells the two clocks apart: the device, at +86400, has passed that time, but
  // the server has not, so the expected answer is false.
  const Case cases[] = {
      {"normal, free now", 1, 0, 0, true},
      {"normal, free now, last of three", 1, 0, 2, true},
      {"normal, all three taken", 1, 0, 3, false},
      {"normal, used up today", 1, -1, 1, false},
      {"normal, time passed on the server", 1, kServerNow - 1, 1, true},
      {"normal, time exactly now", 1, kServerNow, 1, true},
      {"normal, time ahead of the server, passed on the device", 1, kServerNow + 3600, 1, false},
      {"high, free now", 2, 0, 0, true},
      {"high, its one free draw taken", 2, 0, 1, false},
      {"high, time passed on the server", 2, kServerNow - 10, 0, true},
      {"high, time ahead", 2, kServerNow + 10, 0, false},
      {"limited machine has no free draws", 3, 0, 0, false},
      {"awaken chest, free now", 4, 0, 0, true},
      {"awaken chest, used", 4, 0, 1, false},
      {"unknown type", 9, 0, 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(app::isFreeDrawReady(machine(c), serverTime), c.ready) << c.what;
}

TEST(FreeDraw, BecomesReadyAsTheServerClockPassesTheTime) {
  // The device starts 500 seconds behind the server, so readiness has to follow the elapsed time
  // and not the device's own reading. With the free time at +90, advancing 89 leaves one second to
  // go, and one more reaches equality, which already counts as ready.
  auto device = std::make_shared<app::FixedZoneClock>(kServerNow - 500, 8 * 3600);
  app::ServerTime serverTime(device, nullptr);
  serverTime.setTime(kServerNow);
  const auto m = machine({"normal", 1, kServerNow + 90, 1, false});
  EXPECT_FALSE(app::isFreeDrawReady(m, serverTime));
  device->advance(89, 89);
  EXPECT_FALSE(app::isFreeDrawReady(m, serverTime));
  device->advance(1, 1);
  EXPECT_TRUE(app::isFreeDrawReady(m, serverTime));
}

}  // namespace
