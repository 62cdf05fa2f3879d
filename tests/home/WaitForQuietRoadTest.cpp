// The driver's wait between two steps of a road test: it lasts until the client has every answer
// it asked for, however slow the servers are, and gives up naming what did not come.
#include "login/ClientDriver.h"

#include "app/screens/Task/TaskListLayer.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using logintest::ClientDriver;

class WaitForQuiet : public ::testing::Test {
 protected:
  // The sample player at home, as the home screen's own picture shows it.
  void startAtHome(const std::function<void(ClientDriver&)>& beforeStart = {}) {
    driver = std::make_unique<ClientDriver>();
    driver->http().put("/OpenConfig.json", R"({"need_guide": false, "is_ios": false, "rank": true})");
    if (beforeStart) beforeStart(*driver);
    driver->startClient();
    ASSERT_TRUE(driver->logInTo("alice")) << driver->alertText();
  }

  std::unique_ptr<ClientDriver> driver;
};

// The deluxe sign-in and limited-time buttons are placed when the activity descriptions come over
// HTTP; answers two seconds late still come before the picture.
TEST_F(WaitForQuiet, TheHomePictureShowsTheActivityButtonsOfLateDescriptions) {
  ASSERT_NO_FATAL_FAILURE(startAtHome([](ClientDriver& d) {
    for (const auto& [name, text] : d.game().activities().descriptionFiles())
      d.http().answer("/activity/" + name, [text = text](const std::map<std::string, std::string>&) {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        return text;
      });
  }));
  EXPECT_TRUE(driver->screenshot("home/home"));
  EXPECT_NE(driver->find("Button_sign"), nullptr);
  EXPECT_NE(driver->find("Button_xianshi"), nullptr);
}

// A reply the game server holds back: the wait gives up at its bound and names the request; once
// the reply goes out, the same wait ends with nothing awaited.
TEST_F(WaitForQuiet, AWaitForAHeldReplyGivesUpNamingTheRequestThenEndsOnceItComes) {
  ASSERT_NO_FATAL_FAILURE(startAtHome());
  driver->settle();
  driver->game().setHoldReplies(true);
  constexpr auto bound = std::chrono::milliseconds(800);
  driver->setAnswerBound(bound);
  ASSERT_TRUE(driver->tap("Button_renwu"));
  const auto began = std::chrono::steady_clock::now();
  EXPECT_NONFATAL_FAILURE(driver->settle(), "the reply to pro_mission.CMissionData");
  const auto waited = std::chrono::steady_clock::now() - began;
  EXPECT_GE(waited, bound);
  EXPECT_LT(waited, bound + std::chrono::seconds(2)) << "the wait outlasted its bound";
  // A wait for what the reply brings gives up the same way, whatever its count of frames, and
  // the game's time stood still while it waited.
  const auto listFilled = [&] {
    auto* list = dynamic_cast<app::TaskListLayer*>(driver->find("TaskListLayer"));
    return list != nullptr && !list->daily().empty();
  };
  const std::int64_t before = driver->serverNow();
  bool filled = true;
  EXPECT_NONFATAL_FAILURE(filled = driver->runUntil(listFilled, 1000000), "the reply to pro_mission.CMissionData");
  EXPECT_FALSE(filled);
  EXPECT_EQ(driver->serverNow(), before);

  driver->game().setHoldReplies(false);
  driver->game().releaseHeldReplies();
  driver->settle();
  EXPECT_EQ(driver->awaitedAnswers(), std::vector<std::string>{});
  EXPECT_TRUE(listFilled());
}

}  // namespace
