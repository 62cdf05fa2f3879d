/*
 * Checks two things settled at startup: the order in which folders are searched and the settings
 * read over built-in defaults. The search list is compared entry by entry, since an earlier folder
 * wins when a file exists in several. Settings are loaded repeatedly into one object, so a refused
 * text can be shown to leave the values from before it untouched.
 */
#include "app/base/BuildSettings.h"
#include "app/base/StartupPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(Startup, SearchListPutsTheDownloadRootFirst) {
  const auto list = app::startupSearchPaths("/w/QELdownloaded", {""});
  // The download root's folders run from the deepest to the root itself, while the packaged ones
  // run the other way, from the root to the deepest. Moving an entry changes which copy of a file
  // is found.
  const std::vector<std::string> expected = {
      "/w/QELdownloaded/src/fight", "/w/QELdownloaded/src/packages/pbcodec", "/w/QELdownloaded/res/data",
      "/w/QELdownloaded/res/designer", "/w/QELdownloaded/res/", "/w/QELdownloaded/src/", "/w/QELdownloaded",
      "", "src/", "res/", "res/designer", "res/data", "src/packages/pbcodec", "src/fight"};
  EXPECT_EQ(list, expected);
  // A build tree's generated files come after every packaged one, in the same folders.
  const auto built = app::startupSearchPaths("/w/QELdownloaded", {""}, {"/b"});
  // The build folder adds seven entries at the end and must not disturb the fourteen before them.
  ASSERT_EQ(built.size(), expected.size() + 7);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), built.begin()));
  const std::vector<std::string> generated(built.end() - 7, built.end());
  EXPECT_EQ(generated, (std::vector<std::string>{"/b/", "/b/src/", "/b/res/", "/b/res/designer", "/b/res/data",
                                                 "/b/src/packages/pbcodec", "/b/src/fight"}));
}

TEST(BuildSettings, DefaultsAndAllOrNothingOverrides) {
  app::BuildSettings settings;
  EXPECT_EQ(settings.config.DEBUG, 2);
  EXPECT_EQ(settings.info.platform, 72);
  EXPECT_EQ(settings.info.cpp_version, 4);
  EXPECT_EQ(settings.info.key, "1.0.0_android_1");

  std::string error;
  // Fields can be given in part: this text has no "config" object and is still accepted.
  ASSERT_TRUE(settings.load(R"({"info": {"platform": 0, "login_digest_key": "abcdefghijklm"}})", &error)) << error;
  EXPECT_EQ(settings.info.platform, 0);
  EXPECT_EQ(settings.info.login_digest_key, "abcdefghijklm");

  // DEBUG is valid here, but the platform is a string where a number is due. The whole text is
  // refused, so DEBUG must not become 0 even though it stands first.
  EXPECT_FALSE(settings.load(R"({"config": {"DEBUG": 0}, "info": {"platform": "seven"}})", &error));
  EXPECT_EQ(settings.config.DEBUG, 2);  // nothing of a refused file is applied
  // An unknown name is an error rather than being passed over, and so is a top level that is not
  // an object.
  EXPECT_FALSE(settings.load(R"({"info": {"unknown": 1}})", &error));
  EXPECT_FALSE(settings.load("[]", &error));
}

// The picture cache's budget is a whole number of mebibytes within its range; a value outside it
// is refused naming the field, and the earlier value stays.
TEST(BuildSettings, PictureCacheBudgetIsCheckedAgainstItsRange) {
  app::BuildSettings settings;
  EXPECT_EQ(settings.config.picture_cache_mib, 64);
  std::string error;
  // Both ends of the range, 0 and 4096, are accepted values.
  ASSERT_TRUE(settings.load(R"({"config": {"picture_cache_mib": 0}})", &error)) << error;
  EXPECT_EQ(settings.config.picture_cache_mib, 0);
  ASSERT_TRUE(settings.load(R"({"config": {"picture_cache_mib": 4096}})", &error)) << error;
  // One below the range, one above it, a fraction, and a number too large for 32 bits. Each is
  // tried against the 4096 set just before, so any partial change would show.
  for (const char* refused : {R"({"config": {"picture_cache_mib": -1}})", R"({"config": {"picture_cache_mib": 4097}})",
                              R"({"config": {"picture_cache_mib": 1.5}})", R"({"config": {"picture_cache_mib": 9999999999}})"}) {
    EXPECT_FALSE(settings.load(refused, &error)) << refused;
    EXPECT_NE(error.find("picture_cache_mib"), std::string::npos) << error;
    EXPECT_EQ(settings.config.picture_cache_mib, 4096);
  }
}

}  // namespace
