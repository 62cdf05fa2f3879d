/*
 * Runs the donation tab: choosing a kind, donating, and opening the four chests. Button presses
 * just send requests and note what was asked in sentKind_ or chest_. GetDonateMsg() and
 * GetDonateReward() use those notes to update the local league data, and draw() then derives the
 * labels, bar and chest states from that data. create() must run first, since it builds map_ and
 * sets the window that popups are added to.
 */
#include "app/screens/Leagues/LeaguesDonate.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/Leagues/LeaguesData.h"
#include "app/records/Leagues/LeaguesRules.h"
#include "app/screens/Leagues/LeaguesBox.h"
#include "app/screens/Leagues/LeaguesKit.h"
#include "app/screens/Leagues/LeaguesLayer.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/RewardTip.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/anim/ArmatureNode.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"

#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"

#include <string>

namespace app {

namespace {
constexpr int kDonatePopupZ = 20;
// Opening animations indexed by chest - 1: chests 1 and 2 share "chest_3", and chest 3 plays
// "chest_2".
constexpr const char* kOpening[] = {"chest_3", "chest_3", "chest_2", "chest_4"};

// The animation is found by tag, ten times the chest number, so chest 3 has tag 30. The result is
// null when the holder or the animation is missing, and callers must check.
engine::ArmatureNode* chestAnimation(UiMap& map, int chest) {
  engine::Node* holder = map.find("Node_chest_" + std::to_string(chest));
  return holder ? dynamic_cast<engine::ArmatureNode*>(holder->childByTag(chest * 10)) : nullptr;
}
}  // namespace

engine::NodePtr LeaguesDonate::create(LeaguesLayer& window) {
  // A plain pointer that this tab doesn't own, so the window has to outlive the tab's use of it.
  window_ = &window;
  // Matches the checkmarks, which are hidden below, so a rebuilt tab starts with nothing chosen.
  kind_ = 0;
  map_ = UiBuilder::shared().createCellNode("League/Node_league_donation");
  for (int k = 1; k <= 3; ++k) {
    social::setShown(map_, "Image_checkbox_" + std::to_string(k), false);
    engine::Node* area = map_.find("Image_click_" + std::to_string(k));
    if (auto* widget = dynamic_cast<engine::Widget*>(area)) widget->setTouchEnabled(true);
    if (area) onRelease(area, true, [this, tag = area->tag()] { choose(tag); });
  }
  for (int chest = 1; chest <= 4; ++chest) {
    engine::Node* button = map_.find("Button_chest_" + std::to_string(chest));
    if (button) onRelease(button, true, [this, tag = button->tag()] { tapChest(tag); });
    if (auto* animation = chestAnimation(map_, chest))
      animation->animation().setMovementListener([this](engine::MovementEventType, const std::string&) { draw(); });
  }
  onRelease(map_.find("Button_juanxian"), true, [this] {
    if (kind_ == 0) return MoveMessage::show(league_kit::text("Leagues_0"));
    // Kept apart from kind_ because the player can highlight another kind before the reply comes,
    // and the reply must be counted with the kind that was sent.
    sentKind_ = kind_;
    pro_guild::CDonate msg;
    msg.set_donate_type(kind_);
    kitSend(game_cmd::CDonate, msg);
  });
  draw();
  return map_.root();
}

void LeaguesDonate::choose(int kind) {
  // A kind without a donation rule is ignored and the earlier choice stays.
  if (!league_rules::donationOf(kind)) return;
  kind_ = kind;
  for (int k = 1; k <= 3; ++k) social::setShown(map_, "Image_checkbox_" + std::to_string(k), k == kind);
}

void LeaguesDonate::draw() {
  LeaguesData& data = league_kit::data();
  const LeaguesTables& tables = league_kit::tables();
  const int progress = data.GetDonateProgress();
  league_kit::fillLabel(map_, "Text_loading", {static_cast<long long>(progress)});
  league_kit::fillLabel(map_, "Text_peolple_num", {static_cast<long long>(data.GetDonatePeople()),
                                                   static_cast<long long>(data.GetLeaguesMaxPeople(tables))});
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(map_.find("LoadingBar_1")))
    bar->setPercent(static_cast<float>(tables.progressPercent(data.Getlevel(), progress)));
  const GuildLevelRow* row = tables.level(data.Getlevel());
  // These are fixed node names, not amounts. The text comes from the level table, so a first
  // threshold of 60 puts "60" in Text_50.
  const char* marks[] = {"Text_50", "Text_100", "Text_150", "Text_200"};
  for (int chest = 1; chest <= 4; ++chest) {
    const int threshold = row ? row->progress[chest - 1] : 0;
    social::setLabel(map_, marks[chest - 1], std::to_string(threshold));
    const bool claimed = data.IsChestClaimed(chest);
    const std::string button = "Button_chest_" + std::to_string(chest);
    social::setShown(map_, button, true);
    league_kit::setEnabled(map_, button, !claimed);
    if (auto* animation = chestAnimation(map_, chest)) {
      // With thresholds 50, 100, 150 and 200 and progress 120, chests 1 and 2 light up unless
      // claimed. Without a table row no chest does, though the thresholds then read 0.
      const bool reachable = row && !claimed && progress >= threshold;
      animation->setVisible(reachable);
      if (reachable) {
        if (engine::Node* arrows = animation->bone("Layer_arrows")) arrows->setOpacity(0);
        animation->animation().play("light", 1);
      }
    }
  }
}

// The chest must be 1 to 4, as chest - 1 indexes the thresholds. An unclaimed chest that is
// reached asks for its reward; one not yet reached opens a popup with its contents.
void LeaguesDonate::tapChest(int chest) {
  LeaguesData& data = league_kit::data();
  if (data.IsChestClaimed(chest)) return;
  chest_ = chest;
  const GuildLevelRow* row = league_kit::tables().level(data.Getlevel());
  if (row && data.GetDonateProgress() >= row->progress[chest - 1]) {
    pro_guild::CGetDonateReward msg;
    msg.set_donate_reward_id(chest);
    kitSend(game_cmd::CGetDonateReward, msg);
    return;
  }
  if (window_) window_->addChild(std::make_shared<LeaguesBox>(data.Getlevel(), chest, data.GetDonateProgress()), kDonatePopupZ);
}

// Adds the donation's amounts to the local data, so the tab is up to date without fetching the
// league again. The league amount goes to both total contribution and experience, the personal
// amount to the player's own total and member entry.
void LeaguesDonate::GetDonateMsg(bool shown) {
  const auto donation = league_rules::donationOf(sentKind_);
  if (!donation) return;
  LeaguesData& data = league_kit::data();
  data.AddDonateProgress(donation->progress);
  data.AddLeaguesTotalContribution(donation->league);
  data.AddExp(donation->league);
  data.AddMyTotalContribution(donation->personal);
  data.AddDonatePeople(1);
  const std::int64_t own = league_kit::ownId();
  data.AddMembersTotalcontribution(own, donation->personal);
  data.AddMembersTodaycontribution(own, donation->personal);
  data.SetMyContributionType(sentKind_);
  if (shown) draw();
  kitEvent(QelEvent::RedDot);
}

void LeaguesDonate::GetDonateReward(bool shown) {
  const int chest = chest_;
  // chest_ is 0 until a chest is tapped, so a reply with no tap behind it changes nothing.
  if (chest < 1 || chest > 4) return;
  LeaguesData& data = league_kit::data();
  const GuildLevelRow* row = league_kit::tables().level(data.Getlevel());
  if (row)
    for (const Row& reward : league_kit::rewardRows(row->reward[chest - 1]))
      RewardTip::addToShow(reward.whole("reward_type"), reward.integer("item_id"), reward.integer("number"));
  // Marked as claimed before the visibility check and before any redraw, so that draw() shows the
  // chest as disabled, even if the tab is opened later.
  data.SetDonateAwardRewardedIds(chest);
  if (!shown) return;
  // The button makes way for the opening animation; draw() shows it again.
  social::setShown(map_, "Button_chest_" + std::to_string(chest), false);
  if (auto* animation = chestAnimation(map_, chest)) {
    animation->setVisible(true);
    // The tab is drawn again when the opening ends.
    if (!animation->animation().play(kOpening[chest - 1], 0)) draw();
  } else {
    draw();
  }
}

}  // namespace app
