// The mail rules that hold without a screen: the reward table a mail's detail shows, with the
// packs opened into their reward lists, and the date a mail row shows.
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/Mail/MailRules.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

using app::MailReward;

const app::ConfigData& packagedTables() {
  static const app::ConfigData* config = [] {
    auto* c = new app::ConfigData;
    const app::LoadResult result = c->init(app::folderSource(testsupport::sourceDir() + "/res/data"));
    if (!result.ok) ADD_FAILURE() << result.error;
    return c;
  }();
  return *config;
}

constexpr MailReward kGold{1, 1, 500}, kDiamonds{1, 2, 30};
constexpr MailReward kPack{1, 10014, 1};           // st_prop 10014: a pack of reward list 1
constexpr MailReward kPackAsPet{5, 10014, 1};      // the same id as another kind: not a pack
constexpr MailReward kUnknownItem{1, 999999, 1};
// Reward list 1, as st_reward holds it.
constexpr MailReward kListOne[] = {{1, 2, 100}, {5, 62, 1}};

pro_mail::MailInfo mailOf(const std::vector<MailReward>& rewards) {
  pro_mail::MailInfo mail;
  for (const auto& r : rewards) {
    auto* entry = mail.add_rewards();
    entry->set_reward_type(r.reward_type);
    entry->set_item_id(static_cast<std::int32_t>(r.item_id));
    entry->set_number(static_cast<std::int32_t>(r.number));
  }
  return mail;
}

TEST(MailRewards, PacksOpenAtTheEndAndEveryOtherEntryKeepsItsPlace) {
  const MailReward a = kListOne[0], b = kListOne[1];
  struct Case {
    const char* what;
    std::vector<MailReward> sent, shown;
  };
  const Case cases[] = {
      {"one plain reward", {kGold}, {kGold}},
      {"a pack alone", {kPack}, {a, b}},
      {"a plain reward, then a pack", {kGold, kPack}, {kGold, a, b}},
      {"a pack, then a plain reward at its own place", {kPack, kGold}, {a, kGold, b}},
      {"two packs", {kPack, kPack}, {a, b, a, b}},
      {"a pack's id as another kind", {kPackAsPet}, {kPackAsPet}},
      {"an item no table knows", {kUnknownItem, kDiamonds}, {kUnknownItem, kDiamonds}},
      {"no reward", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(app::expandMailRewards(mailOf(c.sent), packagedTables()), c.shown) << c.what;
}

TEST(MailDates, TheLocalCalendarDayWithTwoDigitMonthAndDay) {
  const char* zone = std::getenv("TZ");
  const std::string saved = zone ? zone : "";
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(app::getMailTimeString(1488326400), "2017.03.01");  // 1 March 2017, 00:00
  EXPECT_EQ(app::getMailTimeString(1488326399), "2017.02.28");
  EXPECT_EQ(app::getMailTimeString(1767225600), "2026.01.01");
  if (zone) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace
