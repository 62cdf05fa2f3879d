/*
 * Checks the small text and number helpers that screens share: amounts, attributes, colours, list
 * lookups and the "how long ago" text. The helpers are free functions given all they need, so most
 * checks are a plain input and its expected output. The last test also loads its own short unit
 * texts and passes a UTC clock for the calendar, with both times given explicitly.
 */
#include "app/base/DeviceClock.h"
#include "app/base/Language.h"
#include "app/base/SharedTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedTexts, CurrencyTextsAreCutNotRounded) {
  struct Case {
    long long amount;
    int platform;
    const char* text;
  };
  // The platform picks the units. 15678 is 1.5678 times ten thousand and shows 1.5, where rounding
  // would give 1.6. 99999999 stays in the smaller unit as 9999.9, one short of the next.
  const Case cases[] = {{9999, 72, "9999"},       {100000000, 72, "1.0億"}, {15678, 72, "1.5萬"},
                        {9999, 100, "9.9k"},      {999, 100, "999"},        {1000000, 100, "1.0m"},
                        {1999999, 117, "1.9m"},   {99999999, 0, "9999.9萬"}};
  for (const auto& c : cases) EXPECT_EQ(app::getCurrencyString(c.amount, c.platform), c.text) << c.amount;
}

TEST(SharedTexts, AttributesRomanCritsColoursAndLists) {
  // Attribute 4 is stored in tenths of a percent, and a zero decimal is dropped: 155 gives 15.5%
  // but 150 gives 15%. Attribute 2 is shown as it is.
  EXPECT_EQ(app::getAttrString(4, 155), "15.5%");
  EXPECT_EQ(app::getAttrString(4, 150), "15%");
  EXPECT_EQ(app::getAttrString(2, 150), "150");
  // Numbers outside the numerals' range, here 0 and 10, give an empty text.
  EXPECT_EQ(app::PetRomanNumber(0), "");
  EXPECT_EQ(app::PetRomanNumber(4), "Ⅳ");
  EXPECT_EQ(app::PetRomanNumber(10), "");
  EXPECT_EQ(app::getCritNumber(7, 1), 3);
  EXPECT_EQ(app::getCritNumber(7, 5), 70);
  EXPECT_EQ(app::getCritNumber(7, 9), 0);
  EXPECT_EQ(app::getCritColor(0), (engine::Color3B{0, 0, 0}));
  EXPECT_EQ(app::getCritColor(1), (engine::Color3B{151, 214, 13}));
  EXPECT_EQ(app::toColor3B(std::nullopt), (engine::Color3B{255, 255, 255}));
  // The lowest three bytes are red, green and blue; the top byte, 7F here, is dropped.
  EXPECT_EQ(app::toColor3B(0x7F12A0BC), (engine::Color3B{0x12, 0xA0, 0xBC}));
  // The result counts from 1 and names the last entry not above the value: 7 lies between 5 and 10
  // and gives 2. A value below the first entry still gives 1.
  EXPECT_EQ(app::getArrayIndex({1, 5, 10}, 7), 2);
  EXPECT_EQ(app::getArrayIndex({1, 5, 10}, 0), 1);
  EXPECT_EQ(app::getArrayIndex({1, 5, 10}, 12), 3);
  EXPECT_EQ(app::strToArray("10,20,50"), (std::vector<long long>{10, 20, 50}));
  EXPECT_TRUE(app::isShowLOGO(117));
  EXPECT_FALSE(app::isShowLOGO(72));
}

TEST(SharedTexts, TimeAgoTakesTheFirstNonZeroFieldOfTheBorrowedDifference) {
  app::Language texts;
  std::string error;
  ASSERT_TRUE(texts.load(R"({"BeforeTime": {"1": "%dy", "2": "%dmo", "3": "%dd", "4": "%dh", "5": "%dm", "6": "%ds"}})",
                         &error));
  app::FixedZoneClock calendar(0, 0);
  const std::int64_t newYear = 1704067260;  // 2024-01-01 00:01 UTC
  const std::int64_t day = 86400;
  struct Case {
    std::int64_t now, past;
    const char* text;
  };
  // Fields are subtracted as on a calendar, borrowing from the larger ones. In the first case
  // year, month, day and hour all differ, yet borrowing leaves just 2 minutes. From 29 January to
  // 1 March is one month and one day, and the month wins.
  const Case cases[] = {
      {newYear, newYear - 120, "2m"},                         // 2023-12-31 23:59 -> 2024-01-01 00:01
      {newYear + 3600, newYear, "1h"},
      {newYear + 10 * 3600 + 50 * 60, newYear + 11 * 3600 + 10 * 60 - day, "23h"},  // 11:10 -> 10:50 next day
      {newYear + 31 * day, newYear + 30 * day + 3600, "23h"},  // 31 Jan 01:01 -> 1 Feb 00:01
      {newYear + 60 * day, newYear + 28 * day, "1mo"},         // 29 Jan -> 1 Mar (leap February)
      {newYear + 366 * day, newYear, "1y"},
      {newYear, newYear, ""},
      {newYear, newYear + 60, ""},  // a time still to come says nothing
  };
  for (const Case& c : cases) EXPECT_EQ(app::getBeforeTimeDes(texts, calendar, c.now, c.past), c.text) << c.now - c.past;
}

}  // namespace
