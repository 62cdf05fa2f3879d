/*
 * Runs the league window: it switches between the six tabs, keeps the one shown page in
 * `content_`, and receives the replies to the pages' requests. PressCheckBox takes down the old
 * page, leaves the war, records the tab and builds the new page. Replies are matched against
 * `tab_` and `content_` to tell whether their page is on screen; the league data is updated either
 * way. Changes that can affect a reminder end in UpDataRedPoint, which sets the dots and announces
 * them.
 */
#include "app/screens/Leagues/LeaguesLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/Leagues/LeaguesData.h"
#include "app/records/Leagues/LeaguesFightData.h"
#include "app/records/Leagues/LeaguesWarRules.h"
#include "app/roads/Roads.h"
#include "app/screens/Leagues/LeaguesKit.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/PublicTopNode.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiKit.h"

#include "engine/ui/Widget.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild.pb.h"

#include <string>
#include <vector>

namespace app {

namespace {
constexpr int kTabs = 6;
// These numbers are also the suffixes of the tab nodes in the layout, as showTabFive's "5" shows,
// so a tab cannot be renumbered here alone.
constexpr int kInformation = 1, kMembers = 2, kDonation = 3, kSkills = 4, kApplications = 5, kWar = 6;
constexpr int kHelpActivity = 26;
constexpr const char* kTabPrefix = "Node_checkbox_League_";
constexpr std::string_view kHelpRoad = "HandGoldDetailed";

}  // namespace

LeaguesLayer::LeaguesLayer(std::optional<int> index) : UILayer(true) {
  setName(std::string(kName));
  auto& map = buildLayout("League/League_main");
  // A missing or out-of-range index, such as 0 or 7, opens the information tab.
  entry_ = index && *index >= 1 && *index <= kTabs ? *index : kInformation;
  if (engine::Node* bar = map.find("FileNode_jinbizuanshi")) {
    top_ = PublicTopNode::create(bar->shared_from_this());
    if (top_) top_->onBackTouch([this] { OnExit(); });
  }
}

void LeaguesLayer::onEnter() {
  UILayer::onEnter();
  handleReplies();
  onRelease(uimap_.find("Button_help"), true, [this] { showHelp(); });
  social::wireTabs(uimap_, kTabPrefix, kTabs, [this](int tab) {
    kitSound("touch_name");
    kitSound("Effect_qieye");
    PressCheckBox(tab);
  });
  // `tab_` is 0 until the first press, so the first entry opens the requested tab and a later one
  // returns to the tab last shown.
  PressCheckBox(tab_ ? tab_ : entry_);
}

void LeaguesLayer::onExit() {
  removeContent();
  OnExitFight();
  UILayer::onExit();
}

// Does the same teardown as onExit and then closes. Repeating it does no harm: once `content_` is
// reset, removeContent skips the panel's exit step.
void LeaguesLayer::OnExit() {
  removeContent();
  OnExitFight();
  close();
}

// Hides the applications tab from members who are not the chairman and turns its touch off too. It
// has to run again when the player's permission may have changed, which is why the permission
// replies call it.
void LeaguesLayer::showTabFive() {
  engine::Node* five = uimap_.find(std::string(kTabPrefix) + "5");
  if (!five) return;
  five->setVisible(league_kit::playerIsChairman());
  if (!league_kit::playerIsChairman())
    if (auto* press = dynamic_cast<engine::Widget*>(five->childByTag(1))) press->setTouchEnabled(false);
}

void LeaguesLayer::removeContent() {
  // The war finds the panel to leave by the node's name, so this must come before `content_` is
  // reset.
  if (content_) war_.exitPanel(content_->name());
  if (content_) content_->removeFromParent();
  content_.reset();
  if (engine::Node* area = uimap_.find("Node_Add")) area->removeAllChildren();
}

void LeaguesLayer::OnExitFight() { war_.OnExitFight(); }

void LeaguesLayer::placeContent(engine::NodePtr root, const char* name) {
  // Runs before the check, so a null `root` still takes the old page away and leaves the area
  // empty.
  removeContent();
  engine::Node* area = uimap_.find("Node_Add");
  if (!root || !area) return;
  root->setName(name);
  content_ = root;
  area->addChild(root);
}

void LeaguesLayer::setWarStatus(const std::string& text) { social::setLabel(uimap_, "Text_no", text); }

void LeaguesLayer::PressCheckBox(int index) {
  social::pressCheckBox(uimap_, kTabPrefix, kTabs, index);
  showTabFive();
  // The old page and the war end before the new tab is built, so pressing the war tab again starts
  // it afresh.
  removeContent();
  OnExitFight();
  // Set before the page is built, because the reply handlers compare against it.
  tab_ = index;
  engine::Node* area = uimap_.find("Node_Add");
  // Unlike placeContent it removes nothing, since the old page is already gone here.
  auto place = [this, area](engine::NodePtr root, const char* name) {
    if (!root || !area) return;
    root->setName(name);
    content_ = root;
    area->addChild(root);
  };
  switch (index) {
    case kInformation: place(information_.create(*this), "LeaguesInformation"); break;
    case kMembers: place(member_.create(), "LeaguesMember"); break;
    case kDonation: place(donate_.create(*this), "LeaguesDonate"); break;
    case kSkills: place(skill_.create(), "LeaguesSkill"); break;
    case kApplications:
      // For anyone but the chairman nothing is placed and the area stays empty.
      if (league_kit::playerIsChairman()) place(application_.create(), "LeaguesApplication");
      break;
    case kWar: {
      UpDataRedPoint();
      LeaguesData& data = league_kit::data();
      // Before the war can be entered, the sign-up panel stands in, created with 1 during the
      // countdown and 2 when the war is not open. Connect places no page here.
      switch (league_war::entryOf(data.GetOpenTime(), data.GetIsOpen())) {
        case league_war::Entry::Countdown: place(war_.baoMing().create(1), "LeagueBaoMing"); break;
        case league_war::Entry::NotOpen: place(war_.baoMing().create(2), "LeagueBaoMing"); break;
        // The war runs on the guild-battle server: its panels follow the replies.
        case league_war::Entry::Connect: EnterIndexSix(); break;
      }
      // The dots were already refreshed at the top of this case.
      return;
    }
    default: break;
  }
  UpDataRedPoint();
}

// The donation dot has two causes, no donation made yet or a chest to collect, while applicants
// count only for the chairman.
void LeaguesLayer::UpDataRedPoint() {
  LeaguesData& data = league_kit::data();
  const bool notDonated = data.GetMyContributionType() == 0;
  const bool chest = data.IsDonateAwardRewarded(league_kit::tables());
  const bool applicants = league_kit::playerIsChairman() && !data.GetRequestJoinList().empty();
  const bool war = league_kit::fight().UpDataRedPoint();
  social::setShown(uimap_, "Image_hongdian_9", notDonated || chest);
  social::setShown(uimap_, "Image_hongdian_shenqing", applicants);
  social::setShown(uimap_, "Image_hongdian_war", war);
  // Stored before the RedDot event is fired, so a listener that reads the flag gets the new value.
  data.isHaveRedPoint = notDonated || applicants || chest || war;
  if (content_) war_.refreshPanelDots(content_->name());
  kitEvent(QelEvent::RedDot);
}

void LeaguesLayer::showHelp() {
  const Row row = kitRow("st_activity", kHelpActivity);
  std::vector<std::string> lines;
  for (int k = 1; k <= 4; ++k) {
    // Lines keep the number of their column: with an empty desc2 the help reads 1, 3, 4.
    const std::string desc = row ? row.text("desc" + std::to_string(k)) : std::string();
    if (!desc.empty()) lines.push_back(std::to_string(k) + "." + desc + "\n");
  }
  // A registered help road receives the separate lines; without one they are joined into a plain
  // alert.
  if (Roads::shared().has(kHelpRoad)) {
    Roads::shared().take(kHelpRoad, lines);
    return;
  }
  std::string text;
  for (const auto& line : lines) text += line;
  Alert::show(league_kit::text("Help"), text);
}

// `shown` is worked out before `accepted` runs, because `accepted` may take the page down, as
// leaving the league does. When the page is not on screen, the success code is toasted here;
// otherwise the tab's own callback decides what to show.
template <class Reply>
void LeaguesLayer::route(std::uint32_t cmd, int tab, std::function<void(bool shown)> accepted) {
  whileShown([this, cmd, tab, accepted = std::move(accepted)] {
    return kitOnReplyCode<Reply>(cmd, [this, tab, accepted](int ret) {
      if (ret != error_message::SUCCESS) return MoveMessage::showret(ret);
      const bool shown = tab_ == tab && content_ != nullptr;
      accepted(shown);
      if (!shown) MoveMessage::showret(ret);
    });
  });
}

void LeaguesLayer::handleReplies() {
  whileShown([this] {
    // Only the status panel waits for it: an entered war keeps its connection.
    return kitOnEvent(QelEvent::LeagueWarOpenStatus, this, [this] {
      // Without a link, pressing the tab again re-reads the opening state and picks the matching
      // panel.
      if (tab_ == kWar && war_.link() == nullptr) PressCheckBox(kWar);
    });
  });
  route<pro_guild::SDealJoinRequest>(game_cmd::SDealJoinRequest, kApplications, [this](bool shown) {
    application_.GetDealJoinRequest(shown);
    UpDataRedPoint();
  });
  // Handled apart from route because a refusal must also put the page's switch back. On acceptance
  // the level is taken from the page, which still holds what was asked for.
  whileShown([this] {
    return kitOnReply(game_cmd::SSetAutoAccept, [this](const pro_guild::SSetAutoAccept* reply) {
      const int ret = league_kit::retOf(reply);
      if (ret != error_message::SUCCESS) {
        application_.restoreSwitch();
        return MoveMessage::showret(ret);
      }
      league_kit::data().SetAuditLevel(application_.GetAuditLevel());
      if (tab_ != kApplications) MoveMessage::showret(ret);
    });
  });
  route<pro_guild::SChangePermission>(game_cmd::SChangePermission, kMembers, [this](bool shown) {
    member_.GetChangePermissionMsg(shown);
    // Handing over the chair takes the applications tab away from the player, so its visibility is
    // checked again.
    showTabFive();
    if (shown) MoveMessage::show(league_kit::text("OperationSuccess"));
  });
  route<pro_guild::SReplaceChairman>(game_cmd::SReplaceChairman, kMembers, [this](bool shown) {
    member_.GetReplaceChairman(shown);
    showTabFive();
    if (shown) MoveMessage::show(league_kit::text("TanHeSuccess"));
  });
  route<pro_guild::SKickMember>(game_cmd::SKickMember, kMembers, [this](bool shown) {
    member_.GetKickMemberMsg(shown);
    if (shown) MoveMessage::show(league_kit::text("RemoveSuccess"));
  });
  // `shown` is ignored here and for quitting: the player has no league any more, so the window
  // closes whatever tab is open.
  route<pro_guild::SDistroyGuild>(game_cmd::SDistroyGuild, kInformation, [this](bool) { information_.GetDistroyGuildMsg(); });
  route<pro_guild::SQuitGuild>(game_cmd::SQuitGuild, kInformation, [this](bool) { information_.GetQuitGuildMsg(); });
  route<pro_guild::SChangeNotice>(game_cmd::SChangeNotice, kInformation, [this](bool shown) {
    information_.GetNoticeMsg(shown);
    if (shown) MoveMessage::show(league_kit::text("XiuGaiSuccess"));
  });
  route<pro_guild::SDonate>(game_cmd::SDonate, kDonation, [this](bool shown) {
    donate_.GetDonateMsg(shown);
    UpDataRedPoint();
  });
  route<pro_guild::SLearnGuildSkill>(game_cmd::SLearnGuildSkill, kSkills, [this](bool shown) {
    skill_.GetLearnGuildSkillMsg(shown);
    // The gain in power is shown only while the skills page is on screen.
    if (shown) kitShowPowerGain();
  });
  route<pro_guild::SUpgradeGuildSkill>(game_cmd::SUpgradeGuildSkill, kSkills, [this](bool shown) {
    skill_.GetUpgradeGuildSkillMsg(shown);
    if (shown) kitShowPowerGain();
  });
  route<pro_guild::SGetDonateReward>(game_cmd::SGetDonateReward, kDonation, [this](bool shown) {
    donate_.GetDonateReward(shown);
    UpDataRedPoint();
  });
}

}  // namespace app
