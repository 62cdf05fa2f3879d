/*
 * Runs the side panel of the association war, which holds a list of war reports and the
 * association chat, one tab each. The report list compares the current results with the ones it
 * has shown and either adds the new ones or starts over; a tap on a report hands its replay to the
 * target callback and raises an event. The panel is built hidden outside the screen, and showIn
 * and hideOut slide its root while the lists stay attached. Other code gets it through the road
 * registered at the end, together with a function that opens it.
 */
#include "app/screens/Chat/GuildBattleChatLayer.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/Friends/DyChat.h"
#include "app/records/Friends/SocialText.h"
#include "app/roads/Roads.h"
#include "app/screens/Chat/ChatLists.h"
#include "app/screens/kit/InputHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/director/Director.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"

#include "packages/proto/GameCmd.h"

namespace app {

namespace {
constexpr int kCampRed = 1, kCampBlue = 2;
// Only the replay id and the two camps count; a changed player name alone does not make a report a
// different one.
bool sameReport(const GuildWarResult& a, const GuildWarResult& b) {
  return a.replay_id == b.replay_id && a.win_camp == b.win_camp && a.def_camp == b.def_camp;
}
}  // namespace

// For camp 2 the enemy is the red player; for any other value, also the 0 used when the camp is
// unknown, it is the blue one. With myCamp 2 and win_camp 1 the text is the loss text with the red
// player's name.
std::string reportText(const GuildWarResult& result, int myCamp) {
  const std::string& enemy = myCamp == kCampBlue ? result.red_player_name : result.blue_player_name;
  return fillText(kitText("guild_war", result.win_camp != myCamp ? "war_report_fail" : "war_report_win"), {enemy});
}

GuildReportContent::GuildReportContent(engine::ScrollView& placeholder, GuildWarReports reports)
    : ChatContentNode(placeholder), reports_(std::move(reports)) {
  setName("GuildReportContent");
  // Replaces the base's 300 before the first bubble is made.
  contentW = 466;
}

void GuildReportContent::addReports() {
  if (!reports_.results) return;
  const auto& results = reports_.results();
  // A list that does not extend what is shown starts the list again.
  bool extends = results.size() >= shown_.size();
  // With A, B shown, the results A, B, C extend the list and only C is added. A, C differs at
  // index 1, and A alone is shorter, so both start the list again.
  for (std::size_t i = 0; extends && i < shown_.size(); ++i) extends = sameReport(results[i], shown_[i]);
  if (!extends) {
    // Empties the container's first child and not the container, so that node stays for the new
    // cells. The counter and the shown copies are reset together, which makes the loop below begin
    // at the first result again.
    scroll().innerContainer().children().front()->removeAllChildren();
    current_cell_h = 0;
    chatNum = 0;
    shown_.clear();
  }
  DyDataManager* model = kitModel();
  const int camp = reports_.myCamp ? reports_.myCamp() : 0;
  for (; chatNum < results.size(); ++chatNum) {
    // A copy, because the tap handler and shown_ keep it after the list it came from may have
    // changed.
    const GuildWarResult result = results[chatNum];
    pro_chat::chat_message line;
    line.set_type(1);
    line.set_talk(reportText(result, camp));
    if (model) {
      const auto& info = model->roleData().player_info();
      line.set_player_name(info.name);
      line.set_icon(static_cast<int>(info.icon_id));
      line.set_vip_level(model->roleData().vip_info().vip_level);
    }
    UiMap cell = addRightChatCell(line);
    // Grows in step with chatNum, so the next call can compare index by index.
    shown_.push_back(result);
    onRelease(cell.find("Image_baseMap_02"), true, [this, result] {
      // The attacker's name goes first and the defender's second: with def_camp 1 red defends, and
      // the blue name leads. The target is set before the event is raised, so a listener already
      // finds the chosen replay.
      const bool redDefends = result.def_camp == kCampRed;
      if (reports_.target)
        reports_.target(result.replay_id, redDefends ? result.blue_player_name : result.red_player_name,
                        redDefends ? result.red_player_name : result.blue_player_name);
      kitEvent(QelEvent::GuildBattleWeatchReplay);
    });
  }
}

void GuildReportContent::onEnter() {
  ChatContentNode::onEnter();
  // Fills the list before the jump and before listening, so the view starts at the newest report.
  addReports();
  jumpToBottom();
  unlisten_ = kitOnEvent(QelEvent::GuildBattleGetResults, this, [this] { addReports(); });
}

void GuildReportContent::onExit() {
  if (unlisten_) unlisten_();
  unlisten_ = {};
  ChatContentNode::onExit();
}

// Both lists read the same placeholder, so it is removed after the second attach. The panel starts
// as hideOut leaves it, at kOutX and invisible, so the first showIn slides it in from the left.
// The tab is selected last, when the lists, the input and the red point exist.
GuildBattleChatLayer::GuildBattleChatLayer(DyChat& chat, GuildWarReports reports) : UILayer(true) {
  setName("GuildBattleChatLayer");
  auto& map = buildLayout("AssociationUIall/AssociationUIView_fight_chat");
  if (auto root = map.root()) root->setPosition(0, engine::Director::instance().visibleSize().height / 2);
  if (auto* field = dynamic_cast<engine::TextField*>(map.find("TextField_typeIn"))) {
    inputer_ = std::make_unique<InputHelper>(*field);
    inputer_->setPlaceHolder("");
  }
  if (auto* placeholder = dynamic_cast<engine::ScrollView*>(map.find("ScrollView"))) {
    guild_chat_ = std::make_shared<GuildChatContent>(*placeholder, chat);
    ChatContentNode::attach(guild_chat_, *placeholder);
    guild_chat_->setVisible(false);
    guild_report_ = std::make_shared<GuildReportContent>(*placeholder, std::move(reports));
    ChatContentNode::attach(guild_report_, *placeholder);
    placeholder->removeFromParent();
  }
  for (int tab = 1; tab <= 2; ++tab)
    if (auto* box = dynamic_cast<engine::CheckBox*>(map.find(tab == 1 ? "CheckBox_world" : "CheckBox_association")))
      box->addEventListener([this, tab](engine::CheckBox&, engine::CheckBoxEvent) { selectTab(tab); });
  if (auto* association = map.find("CheckBox_association")) {
    chat_red_point_ = engine::ImageView::create("UI/GeneralUI/icon/icon_redPoint.png");
    chat_red_point_->setPosition(170, 65);
    // Hidden until a chat line arrives while the reports are selected.
    chat_red_point_->setVisible(false);
    association->addChild(chat_red_point_);
  }
  if (auto root = map.root()) root->setPositionX(kOutX);
  setVisible(false);
  if (auto* base = dynamic_cast<engine::Widget*>(map.find("Image_baseMap_01"))) base->setTouchEnabled(true);
  onRelease(this, true, [this] { hideOut(); });
  onRelease(map.find("Button_switch"), true, [this] { hideOut(); });
  onRelease(map.find("Button_send"), true, [this] { sendChatMsg(); });
  selectTab(1);
}

void GuildBattleChatLayer::onEnter() {
  UILayer::onEnter();
  // This listener serves only the red point; the chat list hears the same event itself and adds
  // the bubble.
  unlisten_ = kitOnEvent("Chat.addTalkGuild", this, [this] { checkChatRedPoint(); });
}

void GuildBattleChatLayer::onExit() {
  if (unlisten_) unlisten_();
  unlisten_ = {};
  UILayer::onExit();
}

void GuildBattleChatLayer::showIn() {
  setTouchEnabled(true);
  setVisible(true);
  if (auto root = uimap_.root()) {
    // Drops a slide-out still under way, whose last step would otherwise hide the panel that has
    // just been opened.
    root->stopAllActions();
    root->runAction(engine::MoveTo::create(kSlideSeconds, engine::Vec2{0, root->position().y}));
  }
}

// Touch goes off at once, so a panel on its way out takes no further tap on itself. It is made
// invisible only at the end of the slide, or the slide would not be seen; without a root there is
// nothing to slide and it hides directly.
void GuildBattleChatLayer::hideOut() {
  setTouchEnabled(false);
  auto root = uimap_.root();
  if (!root) return setVisible(false);
  root->stopAllActions();
  root->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, engine::Vec2{kOutX, root->position().y}),
                                           engine::CallFunc::create([this] { setVisible(false); })));
}

// Tab 1 shows the reports, tab 2 the chat. The choice is stored first because updateUI reads it to
// show or hide the input, and opening the chat clears the red point.
void GuildBattleChatLayer::selectTab(int tab) {
  type_ = tab;
  for (int k = 1; k <= 2; ++k)
    if (auto* box = dynamic_cast<engine::CheckBox*>(uimap_.find(k == 1 ? "CheckBox_world" : "CheckBox_association")))
      box->setSelected(k == tab);
  if (guild_chat_) guild_chat_->setVisible(tab == 2);
  if (guild_report_) guild_report_->setVisible(tab == 1);
  updateUI();
  if (tab == 2 && chat_red_point_) chat_red_point_->setVisible(false);
}

void GuildBattleChatLayer::updateUI() {
  social::setShown(uimap_, "TextField_typeIn", type_ == 2);
  social::setShown(uimap_, "Button_send", type_ == 2);
  // Every tab change empties the input, so a half-typed line is not kept.
  if (inputer_) inputer_->setInputContent("");
}

void GuildBattleChatLayer::sendChatMsg() {
  const std::string talk = inputer_ ? inputer_->getContentText() : std::string();
  // A blank line is not sent, as in the other chat inputs.
  if (social::trimBlank(talk).empty()) return;
  pro_chat::chat_message line;
  line.set_type(1);
  if (DyDataManager* model = kitModel()) {
    const auto& info = model->roleData().player_info();
    line.set_player_id(info.player_id);
    line.set_icon(static_cast<int>(info.icon_id));
    line.set_level(info.level);
  }
  // The text goes out as typed; the trimmed form serves only the test for a blank line.
  line.set_talk(talk);
  pro_chat::CSendToGuild msg;
  *msg.mutable_chat_message() = line;
  // No bubble is added here. The list draws only from DyChat's association lines, so the player's
  // own line shows once it has arrived there.
  kitSend(game_cmd::CSendToGuild, msg, false);
  if (inputer_) inputer_->setInputContent("");
}

void GuildBattleChatLayer::checkChatRedPoint() {
  // Goes by the selected tab, not by whether the panel is in sight.
  if (type_ != 2 && chat_red_point_) chat_red_point_->setVisible(true);
}

void registerGuildWarChatViews() {
  Roads::shared().add(std::string(chat_road::WarPanelRoad), [](const std::any& args) -> std::any {
    // The pointer form of any_cast answers null for another type, so a wrong argument, like an
    // opening without chat data, gives an empty result and no exception.
    const auto* opening = std::any_cast<chat_road::WarPanelOpening>(&args);
    if (!opening || !opening->chat) return {};
    auto panel = std::make_shared<GuildBattleChatLayer>(*opening->chat, opening->reports);
    // The opening function holds the panel weakly: it does not keep the panel alive, and once the
    // panel is gone a call does nothing.
    std::weak_ptr<GuildBattleChatLayer> weak = panel;
    return chat_road::WarPanel{panel, [weak] {
                                 if (auto shown = weak.lock()) shown->showIn();
                               }};
  });
}

}  // namespace app
