/*
 * Checks how placeholders in texts are filled and how the language file is loaded and looked up.
 * Filling is tested with a table of texts and values, including ones that do not match. The
 * packaged file is then read from the source tree and tested twice: by loading it as the program
 * does, and by a JSON parse that watches for repeated keys. The last test covers lookups that find
 * nothing and loads that fail.
 */
#include "app/base/Language.h"
#include "app/base/TextFormat.h"

#include "engine/base/Log.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using app::fillText;

TEST(FillText, FillsPlaceholdersInOrderAndNeverTrustsTheText) {
  struct Case {
    const char* text;
    std::initializer_list<app::TextArg> args;
    const char* expected;
  };
  // Values are matched in order and by kind. A placeholder without a fitting value stays in the
  // text as written. Unknown conversions use up no value: in "%n%p%x %d" the single 7 still
  // reaches the %d.
  const Case cases[] = {
      {"%d服", {3LL}, "3服"},
      {"條件：主角達到%d級", {20LL}, "條件：主角達到20級"},
      {"%02d:%02d", {5LL, 7LL}, "05:07"},
      {"%0.1f%%", {15.5}, "15.5%"},
      {"【%s】滿怒", {std::string("火龍")}, "【火龍】滿怒"},
      {"%d and %d", {1LL}, "1 and %d"},           // missing value: placeholder stays
      {"%s", {42LL}, "%s"},                         // wrong kind: placeholder stays
      {"%n%p%x %d", {7LL}, "%n%p%x 7"},             // unknown conversions are copied
      {"100%", {}, "100%"},
      {"%999999999d", {1LL}, "%999999999d"},        // an absurd width is not a placeholder
  };
  for (const auto& c : cases) EXPECT_EQ(fillText(c.text, c.args), c.expected) << c.text;
}

std::string readPackagedTexts() {
  // If the file cannot be opened the result is an empty string, which is not valid JSON, so the
  // callers' checks fail instead of passing unnoticed.
  std::ifstream in(testsupport::sourceDir() + "/res/texts/Language.json");
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

TEST(Language, PackagedTextsLoadWithTheirListsAndGroups) {
  app::Language language;
  std::string error;
  ASSERT_TRUE(language.load(readPackagedTexts(), &error)) << error;
  EXPECT_EQ(fillText(language.text("updater", "str_server"), {3LL}), "3服");
  EXPECT_EQ(language.item("handBook", "colorAll", 0), "全 部");
  EXPECT_EQ(language.item("handBook", "color", 1), "白色精靈");
  EXPECT_EQ(language.item("DayTollgate", "difficulty", 8), "首通：終極難度");
  EXPECT_EQ(fillText(language.text("DayTollgate", "conditions"), {20LL}), "條件：主角達到20級");
  // Attribute names are needed for each number from 1 to 34, so a gap in the list fails here.
  for (int attribute = 1; attribute <= 34; ++attribute) EXPECT_FALSE(language.item("Attr_Name", attribute).empty());
  EXPECT_FALSE(language.text("exit_tip_str").empty());
}

// A key written twice in one object keeps only one of its texts, and the other is lost without a
// word: every key of the packaged texts stands once in its object.
TEST(Language, PackagedTextsNameEachKeyOnce) {
  // A stack with one set of keys for each object still open. In {"a": 1, "g": {"a": 2}} the two
  // keys land in different sets and do not clash.
  std::vector<std::set<std::string>> open;
  std::vector<std::string> twice;
  // The parser calls this as it reads, before the finished object has merged repeated keys;
  // looking at the parsed result afterwards could not show them.
  const nlohmann::json::parser_callback_t check = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    if (event == nlohmann::json::parse_event_t::object_start) open.emplace_back();
    if (event == nlohmann::json::parse_event_t::object_end && !open.empty()) open.pop_back();
    // The insert reports false when the key is already in the innermost object's set.
    if (event == nlohmann::json::parse_event_t::key && !open.empty() && !open.back().insert(parsed.get<std::string>()).second)
      twice.push_back(parsed.get<std::string>());
    // Returning false would drop the value from the parsed result.
    return true;
  };
  // The last argument turns off exceptions, so a syntax error gives a discarded value, which is
  // checked next.
  const nlohmann::json texts = nlohmann::json::parse(readPackagedTexts(), check, false);
  ASSERT_FALSE(texts.is_discarded());
  EXPECT_EQ(twice, std::vector<std::string>{});
}

TEST(Language, MissingTextsReadEmptyAndBadFilesKeepTheOldTexts) {
  // The log is silenced because this test provokes failures; the empty sink at the end takes the
  // silent one away again.
  engine::setLogSink([](engine::LogLevel, std::string_view) {});
  app::Language language;
  std::string error;
  ASSERT_TRUE(language.load(R"({"a": "x", "g": {"k": "y"}})", &error));
  EXPECT_EQ(language.text("missing"), "");
  EXPECT_EQ(language.text("g", "missing"), "");
  EXPECT_EQ(language.item("a", 1), "");  // a single text is not a list
  EXPECT_FALSE(language.load("{not json", &error));
  // A number is not an accepted text, so valid JSON can be refused too. After both failures the
  // first load's text must still be there.
  EXPECT_FALSE(language.load(R"({"n": 5})", &error));
  EXPECT_EQ(language.text("a"), "x");
  engine::setLogSink({});
}

}  // namespace
