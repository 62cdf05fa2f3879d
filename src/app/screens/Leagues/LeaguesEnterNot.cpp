/*
 * Drives the match-up panel of the league war and the chairman's order editor inside it. create()
 * builds the layout, saves its label texts as templates and subscribes to two events;
 * setMeFight(), setEnemyFight() and SetWin() then fill in the two sides. The editor follows
 * adjustment_, which pressOrder() reads to decide what the button does. Requests leave as named
 * events, and list updates come back the same way into UpDataScroll(). OnExit() ends the
 * subscriptions and empties the list.
 */
#include "app/screens/Leagues/LeaguesEnterNot.h"

#include "app/base/TextFormat.h"
#include "app/records/Leagues/LeaguesData.h"
#include "app/records/Leagues/LeaguesFightData.h"
#include "app/records/Leagues/LeaguesRules.h"
#include "app/records/Leagues/LeaguesWarEvents.h"
#include "app/records/Leagues/LeaguesWarRules.h"
#include "app/screens/Leagues/LeaguesFightRows.h"
#include "app/screens/Leagues/LeaguesKit.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/SocialLayout.h"
#include "app/screens/kit/UiBuilder.h"

#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include "battle_guild_fight.pb.h"

namespace app {

namespace {
constexpr const char* kVictory = "UI/fanyi/JJC/hpjjc2ui_zi1.png";
constexpr const char* kDefeat = "UI/fanyi/JJC/hpjjc2ui_zi2.png";


std::string layoutText(UiMap& map, const char* name) {
  auto* label = dynamic_cast<engine::Text*>(map.find(name));
  return label ? label->string() : std::string();
}

void setAtlas(UiMap& map, const char* name, long long value) {
  if (auto* number = dynamic_cast<engine::AtlasLabel*>(map.find(name))) number->setString(std::to_string(value));
}

engine::ScrollView* listOf(UiMap& map) { return dynamic_cast<engine::ScrollView*>(map.find("ScrollView_contuibution")); }
}  // namespace

engine::NodePtr LeaguesEnterNot::create() {
  // Drops the listeners and rows of an earlier create(), so a rebuilt panel doesn't handle events
  // twice.
  OnExit();
  map_ = UiBuilder::shared().createCellNode("League/league_war/Node_war");
  settype(false);
  // The label texts are the format strings, so they must be saved before the first fill overwrites
  // them. Later fills start from the saved copy, not from the label.
  numTemplate_[0] = layoutText(map_, "Text_player_num_1");
  numTemplate_[1] = layoutText(map_, "Text_player_num_2");
  nameTemplate_[0] = layoutText(map_, "Text_league_name_1");
  nameTemplate_[1] = layoutText(map_, "Text_league_name_2");
  social::setShown(map_, "Image_win_1", false);
  social::setShown(map_, "Image_win_2", false);
  SetAdjustment(league_war::AdjustOpen);
  if (league_kit::playerIsChairman()) onRelease(map_.find("Button_tiaozheng"), true, [this] { pressOrder(); });
  listPlayers_ = engine::eventDispatcher().addCustom(
      std::string(league_war_event::UpDataPlayerList), [this](const engine::CustomEvent&) { UpDataScroll(); },
      league_war_event::kPriority);
  redPoint_ = engine::eventDispatcher().addCustom(
      std::string(league_war_event::OnUpdataLeaguesRedPoint), [this](const engine::CustomEvent&) { UpdateRedPoint(); },
      league_war_event::kPriority);
  onRelease(map_.find("Button_zhanbao_1"), true,
            [] { engine::eventDispatcher().dispatchCustom(league_war_event::LookFightRecord); });
  onRelease(map_.find("Button_jifen_1"), true,
            [] { engine::eventDispatcher().dispatchCustom(league_war_event::LeaguesReward); });
  UpdateRedPoint();
  return map_.root();
}

// The state names what the next press does. From 1 the editor opens and the state becomes 0; from
// 0 it closes and returns to 1; in 2 the press just sends the confirm event and leaves state and
// list alone.
void LeaguesEnterNot::pressOrder() {
  switch (adjustment_) {
    case league_war::AdjustClose:
      settype(false);
      SetAdjustment(league_war::AdjustOpen);
      ClearScroll();
      break;
    case league_war::AdjustOpen:
      // The editor is shown and the state set before the event goes out, so handlers that run
      // during the dispatch find it open.
      settype(true);
      SetAdjustment(league_war::AdjustClose);
      engine::eventDispatcher().dispatchCustom(league_war_event::TiaoZheng);
      break;
    case league_war::AdjustConfirm: engine::eventDispatcher().dispatchCustom(league_war_event::ConfirmTiaoZheng); break;
    default: break;
  }
}

// The match-up picture and the editor share the space, so exactly one is shown. The button also
// needs the chairman and time status 2, checked again at each call.
void LeaguesEnterNot::settype(bool editing) {
  editing_ = editing;
  social::setShown(map_, "Image_war_floor", !editing);
  social::setShown(map_, "Node_conruibution", editing);
  social::setShown(map_, "Button_tiaozheng", league_kit::playerIsChairman() && league_kit::data().GetTimeStatus() == 2);
}

// adjustment_ is what pressOrder() acts on; the button's tag just mirrors it. State 2 takes its
// label from the text "Adjustment_2".
void LeaguesEnterNot::SetAdjustment(int state) {
  adjustment_ = state;
  if (engine::Node* button = map_.find("Button_tiaozheng")) button->setTag(state);
  social::setLabel(map_, "Text_tiaozheng_2", league_kit::text("Adjustment_" + std::to_string(state)));
}

void LeaguesEnterNot::setMeFight(const battle_guild_fight::FightGuild* ours) {
  if (!ours) return;
  setAtlas(map_, "AtlasLabel_power_1", ours->guild_power());
  social::setLabel(map_, "Text_player_num_1", fillText(numTemplate_[0], {static_cast<long long>(ours->guild_reg_num())}));
  social::setLabel(map_, "Text_league_name_1",
                   fillText(nameTemplate_[0], {ours->guild_name(), static_cast<long long>(ours->guild_level())}));
}

void LeaguesEnterNot::setEnemyFight(const battle_guild_fight::FightGuild* theirs) {
  const bool known = theirs && theirs->guild_id() != 0;
  social::setShown(map_, "Image_wenhao", !known);
  for (const char* name : {"Text_player_num_2", "AtlasLabel_power_2", "Image_head_2", "Text_power_2_title"})
    social::setShown(map_, name, known);
  social::setShown(map_, "Text_league_name_2", true);
  if (!known) {
    social::setLabel(map_, "Text_league_name_2", "???");
    return;
  }
  social::setLabel(map_, "Text_league_name_2",
                   fillText(nameTemplate_[1], {theirs->guild_name(), static_cast<long long>(theirs->guild_level())}));
  social::setLabel(map_, "Text_player_num_2", fillText(numTemplate_[1], {static_cast<long long>(theirs->guild_reg_num())}));
  setAtlas(map_, "AtlasLabel_power_2", theirs->guild_power());
}

// A win of 1 gives our side the victory picture and the other side the defeat one, 2 swaps them,
// and other values hide both.
void LeaguesEnterNot::SetWin(int win) {
  const bool shown = win == 1 || win == 2;
  social::setShown(map_, "Image_win_1", shown);
  social::setShown(map_, "Image_win_2", shown);
  if (!shown) return;
  league_kit::setImage(map_, "Image_win_1", win == 1 ? kVictory : kDefeat);
  league_kit::setImage(map_, "Image_win_2", win == 1 ? kDefeat : kVictory);
}

void LeaguesEnterNot::UpDataScroll() {
  UpdateRedPoint();
  engine::ScrollView* list = listOf(map_);
  if (!list) return;
  LeaguesFightData& fight = league_kit::fight();
  rows_ = drawFighters(*list, fight.GetLeaguesList(), league_kit::ownId(), [this](int place) {
    // Moving a fighter leaves an order that hasn't been confirmed, so the button turns to confirm
    // before the list is reordered and drawn again.
    SetAdjustment(league_war::AdjustConfirm);
    league_kit::fight().OrderOfAdjustment(static_cast<std::size_t>(place));
    UpDataScroll();
  });
}

// rows_ and the scroll view both refer to the row nodes, so both are emptied together.
void LeaguesEnterNot::ClearScroll() {
  rows_.clear();
  if (engine::ScrollView* list = listOf(map_)) list->innerContainer().removeAllChildren();
}

void LeaguesEnterNot::UpdateRedPoint() { social::setShown(map_, "Image_hongdian_1", league_kit::fight().GetIsCanReceive()); }

void LeaguesEnterNot::OnExit() {
  listPlayers_.reset();
  redPoint_.reset();
  ClearScroll();
}

}  // namespace app
