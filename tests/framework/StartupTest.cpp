#include "app/base/BuildSettings.h"
#include "app/base/StartupPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(Startup, SearchListPutsTheDownloadRootFirst) {
  const auto list = app::startupSearchPaths("/w/QELdownloaded", {""});
  const std::vector<std::string> expected = {
      "/w/QELdownloaded/src/fight", "/w/QELdownloaded/src/packages/pbcodec", "/w/QELdownloaded/res/data",
      "/w/QELdownloaded/res/designer", "/w/QELdownloaded/res/", "/w/QELdownloaded/src/", "/w/QELdownloaded",
      "", "src/", "res/", "res/designer", "res/data", "src/packages/pbcodec", "src/fight"};
  EXPECT_EQ(list, expected);
}

TEST(BuildSettings, DefaultsAndAllOrNothingOverrides) {
  app::BuildSettings settings;
  EXPECT_EQ(settings.config.DEBUG, 2);
  EXPECT_EQ(settings.info.platform, 72);
  EXPECT_EQ(settings.info.cpp_version, 4);
  EXPECT_EQ(settings.info.key, "1.0.0_android_1");

  std::string error;
  ASSERT_TRUE(settings.load(R"({"info": {"platform": 0, "login_digest_key": "abcdefghijklm"}})", &error)) << error;
  EXPECT_EQ(settings.info.platform, 0);
  EXPECT_EQ(settings.info.login_digest_key, "abcdefghijklm");

  EXPECT_FALSE(settings.load(R"({"config": {"DEBUG": 0}, "info": {"platform": "seven"}})", &error));
  EXPECT_EQ(settings.config.DEBUG, 2);  // nothing of a refused file is applied
  EXPECT_FALSE(settings.load(R"({"info": {"unknown": 1}})", &error));
  EXPECT_FALSE(settings.load("[]", &error));
}

}  // namespace
