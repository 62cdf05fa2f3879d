// The mail window as a player reaches it against the local server: reward mails claimed once
// (alone, through the reward detail, a pack opened into its rewards), claim-all refused when
// nothing is left, messages read and deleted, a letter of the other player answered from the
// reader, and the home screen's mail dot kept by the window once the list is in.
#include "social/SocialRoad.h"

#include "app/application/Startup/GameLink.h"
#include "app/controllers/MailCallStrategyCtrl.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Mail/MailRules.h"
#include "app/roads/MyApp.h"
#include "app/screens/Mail/MailLayer.h"
#include "app/screens/Mail/MailRewardLayer.h"

#include "engine/event/EventDispatcher.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include "packages/proto/ErrorMessage.h"
#include "pro_mail.pb.h"

#include <gtest/gtest.h>

namespace {

class MailRoad : public socialtest::SocialRoad {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(logInPartner());
    driver->settle();
  }

  app::MailLayer* window() { return dynamic_cast<app::MailLayer*>(driver->find("MailLayer")); }
  app::MailCtrl* mailCtrl() {
    for (const auto& model : driver->client().link().models().models())
      if (auto* mail = dynamic_cast<app::MailCtrl*>(model.get())) return mail;
    return nullptr;
  }
  app::UiMap* rowTitled(const std::string& title) {
    if (!window()) return nullptr;
    for (auto& row : const_cast<std::vector<app::UiMap>&>(window()->rows()))
      if (text(row, "Text_43_N") == title) return &row;
    return nullptr;
  }
};

TEST_F(MailRoad, RewardMailsAreClaimedOnceAloneThroughTheirDetailAndAllAtOnce) {
  mailCtrl()->has_reward = true;
  ASSERT_TRUE(driver->tap("Button_message"));
  ASSERT_TRUE(until([&] { return window() != nullptr; }));
  EXPECT_TRUE(mailCtrl()->has_reward) << "the dot stays until the list is in";
  ASSERT_TRUE(until([&] { return window()->rows().size() == 3; }));
  driver->settle();
  EXPECT_EQ(window()->selectedTab(), 1);
  EXPECT_TRUE(shown(window()->uimap(), "Image_hongdian_youjian_1"));
  EXPECT_TRUE(shown(window()->uimap(), "Image_hongdian_youjian_2")) << "an unread message waits";
  shoot("mail_rewards");

  // One plain reward: claimed at once, granted once, the row goes.
  auto& info = driver->client().link().data().roleData().player_info();
  const auto gold = info.gold;
  ASSERT_TRUE(tapIn(*rowTitled("每日登入獎勵"), "Button_50"));
  ASSERT_TRUE(until([&] { return window()->rows().size() == 2; }));
  EXPECT_TRUE(until([&] { return info.gold == gold + 5000; }));
  EXPECT_TRUE(toastSays("領取成功")) << shownToasts();

  // Three rewards: the detail opens with three cells and claims there.
  ASSERT_TRUE(tapIn(*rowTitled("維護補償"), "Button_50"));
  ASSERT_TRUE(until([&] { return window()->popup() != nullptr; }));
  driver->settle();
  auto& detail = window()->popup()->uimap();
  EXPECT_TRUE(shown(detail, "FileNode_reward_3"));
  EXPECT_FALSE(shown(detail, "FileNode_reward_4"));
  EXPECT_FALSE(shown(detail, "Button_no"));
  EXPECT_FALSE(shown(detail, "Button_fasong"));
  shoot("mail_reward_detail");
  const auto diamonds = info.diamond;
  ASSERT_TRUE(tapIn(detail, "Button_receive"));
  ASSERT_TRUE(until([&] { return window()->popup() == nullptr && window()->rows().size() == 1; }));
  EXPECT_TRUE(until([&] { return info.diamond == diamonds + 100; }));

  // A pack opens into its reward list in the detail; claim-all takes it.
  ASSERT_TRUE(tapIn(*rowTitled("冒險禮袋"), "Button_50"));
  ASSERT_TRUE(until([&] { return window()->popup() != nullptr; }));
  driver->settle();
  EXPECT_TRUE(shown(window()->popup()->uimap(), "FileNode_reward_2"));
  ASSERT_TRUE(tapIn(window()->popup()->uimap(), "Button_close_reward"));
  ASSERT_TRUE(until([&] { return window()->popup() == nullptr; }));
  ASSERT_TRUE(tapIn(window()->uimap(), "Button_50"));  // the rows' claim buttons share the name
  ASSERT_TRUE(until([&] { return window()->rewardMails().empty(); }));
  EXPECT_FALSE(shown(window()->uimap(), "Image_hongdian_youjian_1"));
  EXPECT_TRUE(driver->game().social().account(driver->game().player().info.player_id())->mails.size() == 2);

  // Nothing is left to claim: the server refuses, the window says so.
  driver->settle();
  ASSERT_TRUE(tapIn(window()->uimap(), "Button_50"));  // the rows' claim buttons share the name
  ASSERT_TRUE(until([&] { return toastSays("領取失敗"); })) << shownToasts();
}

TEST_F(MailRoad, MessagesAreReadDeletedAndALetterIsAnsweredFromTheReader) {
  ASSERT_TRUE(driver->tap("Button_message"));
  ASSERT_TRUE(until([&] { return window() && window()->rows().size() == 3; }));
  ASSERT_TRUE(driver->tap("Button_tab_2"));
  ASSERT_TRUE(until([&] { return window()->selectedTab() == 2 && window()->rows().size() == 2; }));
  driver->settle();
  EXPECT_FALSE(shown(window()->uimap(), "Button_50")) << "claim-all is tab 1's";
  shoot("mail_messages");

  // The system's notice: read, then the reader has no reply; the unread dot goes.
  ASSERT_TRUE(tapIn(*rowTitled("系統公告"), "Button_view"));
  ASSERT_TRUE(until([&] { return window()->popup() != nullptr; }));
  driver->settle();
  EXPECT_FALSE(shown(window()->popup()->uimap(), "Button_fasong"));
  EXPECT_FALSE(shown(window()->popup()->uimap(), "Button_receive"));
  EXPECT_FALSE(shown(window()->uimap(), "Image_hongdian_youjian_2"));
  EXPECT_TRUE(mailCtrl()->has_reward) << "reward mails still wait";
  ASSERT_TRUE(tapIn(window()->popup()->uimap(), "Button_no"));
  ASSERT_TRUE(until([&] { return window()->messages().size() == 1; })) << "delete takes the mail last opened";
  EXPECT_EQ(window()->messages().front().title(), "私信");

  // The other player's letter arrives while the window is open and is answered from the reader.
  pro_mail::CSendMail letter;
  letter.set_target_player_id(driver->game().player().info.player_id());
  letter.set_content("週末一起打聯盟戰？");
  peer->send(game_cmd::CSendMail, &letter);
  ASSERT_TRUE(until([&] { return window()->messages().size() == 2; }));
  EXPECT_TRUE(shown(window()->uimap(), "Image_hongdian_youjian_2"));
  app::UiMap* row = nullptr;
  ASSERT_TRUE(until([&] {
    for (auto& r : const_cast<std::vector<app::UiMap>&>(window()->rows()))
      if (text(r, "Text_44_N") == "晨光旅人") row = &r;
    return row != nullptr;
  }));
  ASSERT_TRUE(tapIn(*row, "Button_view"));
  ASSERT_TRUE(until([&] { return window()->popup() != nullptr; }));
  driver->settle();
  auto& reader = window()->popup()->uimap();
  EXPECT_EQ(text(reader, "Text_reward_N"), "週末一起打聯盟戰？");
  shoot("mail_reader");
  ASSERT_TRUE(tapIn(reader, "Button_fasong"));
  ASSERT_TRUE(until([&] { return driver->find("PrivateLetter") != nullptr; }));
  driver->settle();
  auto* answer = dynamic_cast<app::UILayer*>(driver->find("PrivateLetter"));
  dynamic_cast<engine::TextField*>(answer->uimap().find("TextField_1"))->setString("好啊，晚上見");
  ASSERT_TRUE(tapIn(answer->uimap(), "Button_fasong"));
  ASSERT_TRUE(until([&] { return peer->count(game_cmd::SNewMail) == 1; }));
  EXPECT_EQ(peer->last<pro_mail::SNewMail>(game_cmd::SNewMail)->mail_info(0).context(), "好啊，晚上見");

  // Closing leaves the dot on while reward mails wait.
  ASSERT_TRUE(until([&] { return driver->find("PrivateLetter") == nullptr; }));
  ASSERT_TRUE(tapIn(window()->popup()->uimap(), "Button_close_reward"));
  ASSERT_TRUE(until([&] { return window()->popup() == nullptr; }));
  ASSERT_TRUE(tapIn(window()->uimap(), "Button_close"));
  ASSERT_TRUE(until([&] { return window() == nullptr; }));
  EXPECT_TRUE(mailCtrl()->has_reward);
  EXPECT_NE(driver->find("Image_hongdian_12"), nullptr) << "the home screen's mail dot";
}

TEST_F(MailRoad, PacksOpenIntoTheirRewardListAndOtherEntriesKeepTheirPlace) {
  const auto& config = driver->client().link().data().config();
  auto entry = [](pro_mail::MailInfo& mail, int type, int id, int number) {
    auto* r = mail.add_rewards();
    r->set_reward_type(type);
    r->set_item_id(id);
    r->set_number(number);
  };
  pro_mail::MailInfo mail;
  entry(mail, 1, 10014, 1);  // a pack of reward list 1
  entry(mail, 1, 1, 500);
  entry(mail, 2, 10014, 1);  // not an item: shown as it is
  const auto table = app::expandMailRewards(mail, config);
  const auto list = config.list("st_reward", 1);
  ASSERT_EQ(table.size(), list.size() + 2);
  // The pack's rows take places 1 and 2; the second entry goes in at place 2, the third at 3.
  EXPECT_EQ(table[0].item_id, list[0].integer("item_id"));
  EXPECT_EQ(table[1], (app::MailReward{1, 1, 500}));
  EXPECT_EQ(table[2], (app::MailReward{2, 10014, 1}));
  EXPECT_EQ(table[3].item_id, list[1].integer("item_id"));
  EXPECT_EQ(app::getMailTimeString(0).size(), 10u);
}

}  // namespace
