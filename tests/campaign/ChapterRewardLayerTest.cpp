/*
 * Drives the popup for a chapter's star chests from opening to claim, refusal and closing. The
 * fixture binds one tollgate record to the packaged tables and the model's role data, and the
 * popup both reads its stars and claim marks from that record and writes to it. Stars must be set
 * before the popup opens, because they help choose its first page. A tap leaves its request in the
 * sent list, claimReply plays the server's answer, and scene time then has to run before a page
 * change can be seen.
 */
#include "app/screens/Tollgate/ChapterRewardLayer.h"

#include "app/records/DataCenter/RoleData.h"
#include "app/records/Tollgate/DyTollgate.h"

#include "packages/proto/GameCmd.h"
#include "pro_tollgate.pb.h"
#include "uikit/ScreenshotShooter.h"
#include "uikit/UiKitData.h"

#include "engine/ui/Text.h"

namespace {

using app::ChapterRewardLayer;

// Chapter 10001 of the sample tables has one lair of one stage; its star list stands in for the
// whole chapter's stars.
class ChapterRewardLayerTest : public uikit::UiKitDataTest {
 protected:
  void SetUp() override {
    UiKitDataTest::SetUp();
    tollgate.bind(uikit::packagedConfig(), model->roleData());
  }
  // Replaces the whole star list of stage 40003. The entries are identical because the tests
  // depend on how many there are, not on their contents.
  void chapterStars(int n) { tollgate.tollgate_data[40003].star.assign(static_cast<std::size_t>(n), {1, false}); }
  std::shared_ptr<ChapterRewardLayer> open() {
    auto popup = ChapterRewardLayer::show<ChapterRewardLayer>(tollgate, 10001);
    seconds(0.5f);
    return popup;
  }
  std::string starLine(ChapterRewardLayer& popup) { return popup.uimap().at<engine::Text>("Text_star").string(); }
  // The assertion returns from this helper alone; after a failed reply the calling test still runs
  // on.
  void claimReply(int ret) {
    pro_tollgate::SGetChapterReward answer;
    answer.set_ret(ret);
    ASSERT_TRUE(reply(game_cmd::SGetChapterReward, answer));
  }

  app::DyTollgate tollgate;
};

// The cases fit one rule: open on the first unclaimed chest, but at most one page past the last
// chest the stars reach. The chests need 6, 12 and 18 stars. With 10 stars only the first is
// reached, so the popup stops at page 2 even when 1 and 2 are both claimed. With everything
// claimed it stays on page 3.
TEST_F(ChapterRewardLayerTest, OpensOnTheFirstChestStillToClaim) {
  struct Case {
    int stars;
    std::vector<int> claimed;
    int page;
  };
  const Case cases[] = {{5, {}, 1}, {14, {1}, 2}, {14, {1, 2}, 3}, {10, {1, 2}, 2}, {18, {1, 2, 3}, 3}, {18, {2}, 1}};
  for (const Case& c : cases) {
    chapterStars(c.stars);
    // Claim marks live in the shared record, so without this the marks of one case would choose
    // the page of the next.
    tollgate.chapter_data.clear();
    for (int p : c.claimed) tollgate.changeChapterReward(10001, p, true);
    auto popup = open();
    EXPECT_EQ(popup->currentIndex(), c.page) << c.stars;
    popup->removeFromParent();
  }
}

TEST_F(ChapterRewardLayerTest, TooFewStarsToastsInsteadOfClaiming) {
  chapterStars(5);
  auto popup = open();
  EXPECT_EQ(starLine(*popup), "5/6");
  tap(popup->uimap().at("Button_get"));
  EXPECT_TRUE(sent.empty());
}

// With chest 1 claimed and 14 stars the popup opens on page 2, which is why the request names pos
// 2.
TEST_F(ChapterRewardLayerTest, AClaimSlidesOnToTheNextChestAfterASecond) {
  chapterStars(14);
  tollgate.changeChapterReward(10001, 1, true);
  auto popup = open();
  tap(popup->uimap().at("Button_get"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].cmd, game_cmd::CGetChapterReward);
  EXPECT_EQ(sent[0].body, "chapter_id: 10001 pos: 2");
  claimReply(0);
  EXPECT_TRUE(tollgate.isGetChapterReward(10001, 2));
  EXPECT_TRUE(popup->uimap().at("Image_got").isVisible()) << "the claimed mark shows at once";
  // The two waits bracket the delay: at 0.9 seconds the page must not have moved, and at 1.4
  // seconds the slide must be over.
  seconds(0.9f);
  EXPECT_EQ(starLine(*popup), "14/12") << "still on the claimed page";
  seconds(0.5f);
  EXPECT_EQ(popup->currentIndex(), 3);
  EXPECT_EQ(starLine(*popup), "14/18");
  EXPECT_TRUE(popup->uimap().at("Panel_getBack").isVisible());
}

TEST_F(ChapterRewardLayerTest, ARefusedClaimShowsItsCodeAndKeepsTheChest) {
  // 18 stars are enough for every chest, so the server's code is the one thing that keeps chest 1
  // unclaimed.
  chapterStars(18);
  auto popup = open();
  tap(popup->uimap().at("Button_get"));
  claimReply(12);
  EXPECT_EQ(errors, std::vector<int>{12});
  EXPECT_FALSE(tollgate.isGetChapterReward(10001, 1));
}

TEST_F(ChapterRewardLayerTest, ClosingMovesTheTutorialOn) {
  chapterStars(3);
  model->roleData().player_info().guide = 44;
  auto popup = open();
  popup->close();
  seconds(0.5f);
  EXPECT_EQ(model->roleData().player_info().guide, 45);
}

TEST_F(ChapterRewardLayerTest, Screenshot) {
  uikit::ScreenshotShooter shooter("campaign");
  ASSERT_TRUE(shooter.ready());
  // The folder is found from the running binary, two levels up: /b/tests/run gives
  // /b/screenshots/campaign.
  std::filesystem::create_directories(std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
                                      "screenshots" / "campaign");
  chapterStars(14);
  tollgate.changeChapterReward(10001, 1, true);
  shooter.shoot(*scene, "campaign/ChapterRewardLayer", [this] { ChapterRewardLayer::show<ChapterRewardLayer>(tollgate, 10001); },
                [this](float s) { seconds(s); }, 0.8f);
  // What the picture shows: the second chest's page (the first is claimed), its star line
  // against 12, its reward cells inside the popup and the claim button.
  const auto popups = onScene<ChapterRewardLayer>();
  ASSERT_EQ(popups.size(), 1u);
  ChapterRewardLayer& popup = *popups.front();
  EXPECT_EQ(popup.currentIndex(), 2);
  uikit::ScreenshotShooter::expectText(popup.uimap().find("Text_star"), "14/12", "star line");
  uikit::ScreenshotShooter::expectText(popup.uimap().find("Text_boxName"), "二星寶箱", "chest name");
  uikit::ScreenshotShooter::expectOnScreen(popup.uimap().find("Button_get"), "claim button");
  EXPECT_FALSE(popup.uimap().at("Image_got").isVisible()) << "the second chest is still to claim";
  int cells = 0;
  for (const auto& cell : popup.uimap().at("Node_pages").children()) {
    // The pages lie side by side in one node, so page 2 starts one page width in. Subtracting that
    // width makes x relative to the page, and cells of other pages fall below 0 or beyond the
    // width.
    const float x = cell->position().x - ChapterRewardLayer::kPageWidth;
    if (x < 0 || x >= ChapterRewardLayer::kPageWidth) continue;
    ++cells;
    uikit::ScreenshotShooter::expectOnScreen(cell.get(), "reward cell at " + std::to_string(x));
  }
  // Without this count, a page with no cells at all would pass the loop unnoticed.
  EXPECT_GT(cells, 0) << "the page shows its rewards";
  uikit::ScreenshotShooter::expectReadable(*scene, "campaign/ChapterRewardLayer");
}

}  // namespace
