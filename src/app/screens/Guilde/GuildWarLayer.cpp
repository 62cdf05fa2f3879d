/*
 * Runs the guild war map screen: it draws the forts, the player's team slots and the marches, and
 * turns taps into requests. The day type and the sign-up flag choose between a sign-up view, a
 * bare map and the full war view, and the full view opens the battle link. Lineups travel over the
 * game link, while marches, fort teams, ranks, results and replays travel over the battle link.
 * Answers are written into the shared war record of guild_kit::war(), and the update methods
 * redraw from that record, so it has to be changed before they are called. Leaving the screen ends
 * the link and resets the record.
 */
#include "app/screens/Guilde/GuildWarLayer.h"

#include "app/base/IconPath.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/ServerTime.h"
#include "app/records/DataCenter/DyGuild.h"
#include "app/records/DataCenter/GuildTables.h"
#include "app/records/DataCenter/ServantIndex.h"
#include "app/records/Guilde/GuildWarClock.h"
#include "app/records/Tollgate/StoredReplay.h"
#include "app/roads/BattleServices.h"
#include "app/roads/BattleStarts.h"
#include "app/roads/ChatRoads.h"
#include "app/roads/GuildServices.h"
#include "app/roads/Roads.h"
#include "app/roads/TeamRoads.h"
#include "app/screens/Guilde/GuildKit.h"
#include "app/screens/Guilde/GuildWarBuildingInfoLayer.h"
#include "app/screens/Guilde/GuildWarResultLayer.h"
#include "app/screens/Guilde/GuildWarScoreRankLayer.h"
#include "app/screens/Guilde/GuildWarTeamIconFactory.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/GuildBattleLink.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/InputHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/TipUIHelper.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/VIPLayer.h"

#include "engine/action/Composites.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Tweens.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

#include "battle_guild_war.pb.h"
#include "battle_login.pb.h"
#include "packages/net/NetImpl.h"
#include "packages/net/TypedHandler.h"
#include "packages/proto/BattleCmd.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_guild_fight.pb.h"
#include "pro_tollgate.pb.h"

namespace app {

namespace {

using Day = Define::Guild_War_Day_Type;
using State = Define::Guild_War_Team_State;
// Forts 1 and 5 are left out: they get no march button, no tap handler and no colour frame reset.
// No route in btn_maps leads to either of them, so loops over this list reach every march button
// that can be shown.
constexpr int kHeldForts[] = {2, 3, 4, 6, 7, 8};
// Base height of the panels put over the map. March icons sit at 5 in their own parent, and the
// result, rank and help layers add 2, 3 and 5 to this value, so the help tip at 25 covers the
// others.
constexpr int kWarPanelZ = 20;
constexpr int kCampBlue = 2;

// Copies the lineup out of the message, so the result stays valid after the reply is gone. Heroes
// keep the order of the message, and setTeamInfo fills its cells in that order.
WarTeamInfo teamOf(const battle_guild_war::WarTeamInfo& wire) {
  WarTeamInfo info;
  info.master_id = wire.master_id();
  info.link_pos = wire.link_pos();
  for (const auto& h : wire.heros()) info.heros.push_back({h.hero_id(), h.pos()});
  return info;
}

// Reverse of teamOf. The heroes are appended to whatever the message already holds, so pass a
// fresh message, as openTeamLayer does, or the lineup would contain heroes twice.
void toWire(const WarTeamInfo& info, battle_guild_war::WarTeamInfo& wire) {
  wire.set_master_id(info.master_id);
  wire.set_link_pos(info.link_pos);
  for (const auto& h : info.heros) {
    auto* hero = wire.add_heros();
    hero->set_hero_id(h.hero_id);
    hero->set_pos(h.pos);
  }
}

// The arrow over a fort marks where the selected team stands; it bobs while shown.
void showArrow(UiMap& map, int fort, bool shown) {
  // The name is built with a fixed leading zero, which fits the one-digit forts 1 to 8. A missing
  // building, or a node that is no armature, ends the call quietly.
  auto* building = map.find("Image_building_0" + std::to_string(fort));
  auto* arrow = building ? dynamic_cast<engine::ArmatureNode*>(findBelow(*building, "TX_general_arrow")) : nullptr;
  if (!arrow) return;
  arrow->setVisible(shown);
  if (shown) arrow->animation().play("jiantou");
  else arrow->animation().stop();
}

// Gives an empty string for a fort without a table row, so a label built from it is blank.
std::string fortName(int fort) {
  const auto* row = guild_kit::tables().fort(fort);
  return row ? row->name : std::string();
}

}  // namespace

// Forts that a team standing in the given fort may march to. The routes are directed: 1 leads to 2
// and 8, but 2 leads only to 3, so a team that left fort 1 can't be sent back. Any other number,
// such as the 0 of a marching team, gives the empty list. Both tables are static, so the returned
// reference stays valid.
const std::vector<int>& GuildWarLayer::btn_maps(int fort) {
  static const std::map<int, std::vector<int>> routes = {{1, {2, 8}}, {2, {3}}, {3, {2, 4, 7}}, {4, {3}},
                                                         {5, {4, 6}}, {6, {7}}, {7, {3, 6, 8}}, {8, {7}}};
  static const std::vector<int> none;
  const auto it = routes.find(fort);
  return it == routes.end() ? none : it->second;
}

// Builds what lives as long as the screen; the handlers and views that depend on the day are set
// in initUI on entering. The layout has to be built first, because every later lookup by name goes
// through it.
GuildWarLayer::GuildWarLayer() : UILayer(true) {
  setName("GuildWarLayer");
  auto& map = buildLayout("AssociationUIall/AssociationUIView_fight");
  onRelease(map.find("Button_back"), true, [this] { close(); });
  if (auto* chat = map.find("Button_openChat")) {
    // Hidden until initWarInfoUI shows it, which happens when a war state has arrived.
    chat->setVisible(false);
    onRelease(chat, true, [this] {
      // The chat panel is made at the first tap and kept, so later taps only run showChat_. If the
      // services or the panel's node can't be had, chat_ stays empty and the next tap tries again.
      if (!chat_) {
        auto* services = GuildServices::current().chat;
        if (!services) return;
        GuildWarReports reports;
        reports.myCamp = [] { return guild_kit::war().my_camp; };
        reports.results = []() -> const std::vector<GuildWarResult>& {
          // The callback returns a reference, so the list needs storage that outlives the call. It
          // is refilled from the war record on each call, which means a reference kept from an
          // earlier call sees the new contents.
          static std::vector<GuildWarResult> shown;
          shown.clear();
          for (const auto& r : guild_kit::war().my_results)
            shown.push_back({r.replay_id, r.red_player_name, r.blue_player_name, r.win_camp, r.def_camp});
          return shown;
        };
        // Stores the picked fight in the war record. weatchReplay later reads the id to ask for
        // the replay, and onReplay reads the two names to label the players.
        reports.target = [](std::int64_t id, const std::string& left, const std::string& right) {
          auto& war = guild_kit::war();
          war.target_replay_id = id;
          war.target_left_name = left;
          war.target_right_name = right;
        };
        auto panel = Roads::shared().takeOr<chat_road::WarPanel>(
            chat_road::WarPanelRoad, chat_road::WarPanelOpening{services, std::move(reports)}, {});
        if (!panel.node) return;
        chat_ = panel.node;
        showChat_ = std::move(panel.showIn);
        addChild(chat_, kWarPanelZ);
      }
      if (showChat_) showChat_();
    });
  }
  GuildWarTeamIconFactory::init(map);
  select_team_index_ = 0;
  marches_ = std::make_shared<engine::Node>();
  // March icons get a parent of their own, so onWarState can drop them all at once without
  // touching the map's other nodes. The layout root stands in when the map node is absent.
  if (auto* center = map.find("Node_map")) center->addChild(marches_, 5);
  else if (map.root()) map.root()->addChild(marches_, 5);
  // Made once and kept hidden, so onFortTeams can fill it without checking whether it exists.
  buildingInfo_ = std::make_shared<GuildWarBuildingInfoLayer>();
  buildingInfo_->setVisible(false);
  addChild(buildingInfo_, kWarPanelZ);
  // A fight picked in the war report tab is asked for on the war link and played.
  whileShown([this] { return kitOnEvent(QelEvent::GuildBattleWeatchReplay, this, [this] { weatchReplay(); }); });
  startLadybird(1);
}

GuildWarLayer::~GuildWarLayer() { teardown(); }

// Plays one crawl and books the next one from its listener, so the chain keeps itself going. The
// number wraps through the remainder: with 8 crawls, 3 gives 3 % 8 + 1 = 4, and 8 gives 8 % 8 + 1
// = 1.
void GuildWarLayer::startLadybird(int movement) {
  auto* bird = dynamic_cast<engine::ArmatureNode*>(uimap_.find("TX_association_ladybird"));
  if (!bird) return;
  // Each crawl ("pa1".."pa8") plays once; the bird then stops and hides, and a minute later the
  // next crawl shows it again.
  ladybird_ = movement;
  bird->setVisible(true);
  bird->animation().setMovementListener([this, bird](engine::MovementEventType, const std::string&) {
    bird->animation().stop();
    bird->setVisible(false);
    bird->runAction(engine::Sequence::create(engine::DelayTime::create(kLadybirdRest),
                                             engine::CallFunc::create([this] { startLadybird(ladybird_ % kLadybirdCrawls + 1); })));
  });
  bird->animation().play("pa" + std::to_string(movement), 0);
}

void GuildWarLayer::onEnter() {
  UILayer::onEnter();
  initUI();
}

void GuildWarLayer::onExit() {
  teardown();
  UILayer::onExit();
}

// Puts the map into a neutral state and then picks one of three views. On a sign-up day it shows
// the sign-up button and returns. On other days a guild that has not applied gets the bare map and
// returns. Only the last case sets up the team slots and opens the battle link, so link_ stays
// empty in the first two.
void GuildWarLayer::initUI() {
  for (int fort : kHeldForts) {
    const std::string n = std::to_string(fort);
    guild_kit::setShown(uimap_, "Image_building_" + std::string(fort < 10 ? "0" : "") + n + "_frame", false);
    guild_kit::setShown(uimap_, "Button_fight_0" + n, false);
    onRelease(uimap_.find("Button_fight_0" + n), true, [this, fort] { buildingBtnTouched(fort); });
  }
  for (int fort = 1; fort <= 8; ++fort) {
    showArrow(uimap_, fort, false);
    // Buildings don't react to taps until initHUD turns the held forts on, which happens only in
    // the war view.
    if (auto* widget = dynamic_cast<engine::Widget*>(uimap_.find("Image_building_0" + std::to_string(fort))))
      widget->setTouchEnabled(false);
    guild_kit::setLabel(uimap_, "Text_teamAmount_0" + std::to_string(fort) + "_N", "");
  }
  // Only sends the request; onRank opens the ranking layer when the answer comes.
  onRelease(uimap_.find("Button_rank"), true, [this] {
    battle_guild_war::CGvGPlayerRank msg;
    sendMessage(battle_cmd::CGvGPlayerRank, &msg);
  });
  onRelease(uimap_.find("Button_help"), true, [this] {
    auto layer = createUILayerEx();
    auto tip = TipUIHelper::createTextTip(guild_kit::warText("help_text"), "");
    if (tip) {
      if (auto* help = uimap_.find("Button_help")) TipUIHelper::setTipPos(*tip, *help, 1);
      layer->addChild(tip);
    }
    // The handler belongs to the layer itself, so it holds a raw pointer. A shared pointer
    // captured here would make the layer keep itself alive.
    onRelease(layer.get(), true, [raw = layer.get()] { raw->removeFromParent(); });
    addChild(layer, kWarPanelZ + 5);
  });
  const Day day = guild_kit::guild().getTodyWarType();
  if (day == Day::Can_Sign) {
    guild_kit::setShown(uimap_, "Node_fightInfo", false);
    guild_kit::setShown(uimap_, "Node_lineUpInfo", false);
    guild_kit::setShown(uimap_, "Button_signUp", true);
    guild_kit::setShown(uimap_, "Panel_blackCover", true);
    guild_kit::setShown(uimap_, "Button_rank", false);
    onRelease(uimap_.find("Button_signUp"), true, [this] { tapSignUp(); });
    whileShown([] {
      return kitOnReply(game_cmd::SApplyGuildBattle, [](const pro_guild_fight::SApplyGuildBattle* m) {
        const int ret = guild_kit::retOf(m);
        if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
        // Marks the application locally without asking for the guild data again. tapSignUp reads
        // this flag, so a second tap gets the refusal text instead of sending another request.
        guild_kit::guild().guild_info.is_apply_gvg = true;
        MoveMessage::show(guild_kit::warText("sign_up_success"));
      });
    });
    return;
  }
  guild_kit::setShown(uimap_, "Panel_blackCover", false);
  guild_kit::setShown(uimap_, "Button_signUp", false);
  guild_kit::setShown(uimap_, "Button_rank", false);
  if (!guild_kit::guild().guild_info.is_apply_gvg) {
    guild_kit::setShown(uimap_, "Node_fightInfo", false);
    guild_kit::setShown(uimap_, "Node_lineUpInfo", false);
    return;
  }
  guild_kit::setShown(uimap_, "Node_fightInfo", true);
  guild_kit::setShown(uimap_, "Node_lineUpInfo", true);
  onShow();
  initHUD();
  // The names, buffs and timer in this node come from the war state, so it is hidden again until
  // initWarInfoUI has filled it.
  guild_kit::setShown(uimap_, "Node_fightInfo", false);
  initBattleNet();
}

// Slides both panels to their resting places while keeping their x: the fight info drops from 420
// to 320 and the lineup rises from -450 to -320. The start position is set each time, so a
// repeated call begins from the same place.
void GuildWarLayer::onShow() {
  if (auto* info = uimap_.find("Node_fightInfo")) {
    info->setPositionY(420);
    info->runAction(engine::MoveTo::create(UI_ENTER_TIME, {info->position().x, 320}));
  }
  if (auto* lineUp = uimap_.find("Node_lineUpInfo")) {
    lineUp->setPositionY(-450);
    lineUp->runAction(engine::MoveTo::create(UI_ENTER_TIME, {lineUp->position().x, -320}));
  }
}

// An existing application is checked before the right to open a war, so a member of a guild that
// has already applied reads that message, whatever their rights are. The flag changes with the
// server's answer, not here.
void GuildWarLayer::tapSignUp() {
  const DyGuild& g = guild_kit::guild();
  if (g.guild_info.is_apply_gvg) return MoveMessage::show(guild_kit::warText("can_not_signup"));
  if (!g.canIOpenWar()) return MoveMessage::show(guild_kit::warText("can_not_sign"));
  kitSend(game_cmd::CApplyGuildBattle, pro_guild_fight::CApplyGuildBattle());
}

// Wires the slots, the lineup button and the held forts, then draws the slots from the war record.
// The battle link isn't open yet at this point, so the first war state brings a second redraw
// through onWarState.
void GuildWarLayer::initHUD() {
  for (int slot = 1; slot <= kSlots; ++slot) {
    const std::string n = std::to_string(slot);
    guild_kit::setShown(uimap_, "Image_select_0" + n, false);
    guild_kit::setPercent(uimap_, "LoadingBar_vitality_0" + n, 0);
    onRelease(uimap_.find("Image_team_0" + n), true, [this, slot] { selectSlot(slot); });
  }
  onRelease(uimap_.find("Button_lineUp"), true, [this] {
    if (select_team_index_ != 0) openTeamLayer();
  });
  for (int fort : kHeldForts) {
    if (auto* building = dynamic_cast<engine::Widget*>(uimap_.find("Image_building_0" + std::to_string(fort)))) {
      building->setTouchEnabled(true);
      onRelease(building, true, [this, fort] { openBuilding(fort); });
    }
  }
  // The game link's answers of this screen: the lineup, the purchase of action points.
  whileShown([this] {
    return kitOnReply(game_cmd::SSetGvGTeam, [this](const pro_guild_fight::SSetGvGTeam* m) {
      const int ret = guild_kit::retOf(m);
      if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
      // The answer belongs to the slot whose lineup was sent, whatever slot is selected now.
      auto& war = guild_kit::war();
      auto it = war.my_teams.find(setting_number_);
      // A slot without a team gets a new one, placed at the fort that belongs to the player's
      // camp. For an existing team only the lineup is replaced, so its vigor, fort, state and
      // action price stay as they were.
      if (it == war.my_teams.end()) war.setTeam(setting_number_, target_team_data_, DyGuildWar::getFortId(war.my_camp));
      else it->second.team_info = DyGuildWar::teamDataToTeamInfo(target_team_data_);
      updateTeams();
      setTeamInfo();
    });
  });
  updateTeams();
  setTeamInfo();
}

// Works as a toggle: with nothing selected, a tap on slot 2 selects it and another tap returns the
// index to 0. Slot 0 means no selection. Selecting a slot without a team also opens the lineup
// layer at once.
void GuildWarLayer::selectSlot(int slot) {
  if (select_team_index_ == slot) {
    select_team_index_ = 0;
  } else {
    select_team_index_ = slot;
    if (!guild_kit::war().my_teams.count(slot)) openTeamLayer();
  }
  setTeamInfo();
  for (int i = 1; i <= kSlots; ++i) guild_kit::setShown(uimap_, "Image_select_0" + std::to_string(i), i == select_team_index_);
}

void GuildWarLayer::openTeamLayer() {
  if (select_team_index_ == 0) return;
  const DyGuildWar& war = guild_kit::war();
  team_road::TeamLayerOpening opening;
  auto it = war.my_teams.find(select_team_index_);
  // An empty slot leaves the cache at its default, so the layer opens without a lineup to start
  // from.
  if (it != war.my_teams.end()) opening.cache = DyGuildWar::teamInfoToTeamData(it->second.team_info);
  opening.type = team_road::Type_Mine;  // the candidates only, five pets, the save button
  opening.ext_heroes = war.getCanWarHeroes(select_team_index_);
  opening.ext_masters = war.getCanWarMasters(select_team_index_);
  opening.parent = this;
  // The slot is fixed when the layer opens. Reading select_team_index_ in the callback instead
  // would save the lineup to another slot if the selection had changed by then.
  const int slot = select_team_index_;
  opening.callback = [this, slot](const Team_Data& record) {
    // The answer to the lineup request is handled without any lineup data of its own, so the sent
    // lineup and its slot are kept here for the handler in initHUD to apply on success.
    target_team_data_ = record;
    setting_number_ = slot;
    pro_guild_fight::CSetGvGTeam msg;
    msg.set_number(slot);
    toWire(DyGuildWar::teamDataToTeamInfo(record), *msg.mutable_team_info());
    kitSend(game_cmd::CSetGvGTeam, msg);
  };
  Roads::shared().take(team_road::TeamLayer, std::move(opening));
}

// Redraws all slots from the war record, whichever one is selected; setTeamInfo covers the details
// of the selected one.
void GuildWarLayer::updateTeams() {
  const DyGuildWar& war = guild_kit::war();
  for (int slot = 1; slot <= kSlots; ++slot) {
    const std::string n = std::to_string(slot);
    engine::Node* background = uimap_.find("Image_team_0" + n);
    if (background) {
      // Ends the shake of an earlier call before the state is looked at. Without this, repeated
      // redraws would stack endless actions, and a shake stopped halfway would leave the picture
      // tilted.
      background->stopAllActions();
      background->setRotation(0);
    }
    engine::Node* head = uimap_.find("FileNode_teamHead_0" + n);
    auto it = war.my_teams.find(slot);
    if (it == war.my_teams.end()) {
      if (head) head->setVisible(false);
      guild_kit::setLabel(uimap_, "Text_teamState_0" + n + "_N", guild_kit::warText("touch_me_team"));
      guild_kit::setPercent(uimap_, "LoadingBar_vitality_0" + n, 0);
      continue;
    }
    const WarTeam& team = it->second;
    if (head) {
      head->setVisible(true);
      HeadUIHelper::setMaster(*head, team.team_info.master_id, false);
    }
    // A holding team shows the name of its fort; the other states show a text looked up by the
    // state's number.
    guild_kit::setLabel(uimap_, "Text_teamState_0" + n + "_N",
                        team.state == State::Hold ? fortName(team.fort_id)
                                                  : kitItem("guild_war", "team_state_str", static_cast<long long>(team.state)));
    if (team.state == State::Free && background) {
      // A free team shakes to draw attention. The four turns of +3, -3, -3 and +3 degrees add up
      // to 0, so the picture doesn't drift however long the 0.2 second cycle repeats.
      background->runAction(engine::RepeatForever::create(engine::Sequence::create(
          engine::RotateBy::create(0.05f, 3), engine::RotateBy::create(0.05f, -3), engine::RotateBy::create(0.05f, -3),
          engine::RotateBy::create(0.05f, 3))));
    }
    guild_kit::setPercent(uimap_, "LoadingBar_vitality_0" + n, team.vigor * 100.0 / Define::Guild_War_Team_Max_Vigor);
  }
}

// Shows the selected team's details. With no selection, or a slot without a team, the whole panel
// is cleared. Both paths end in updateBuildingBtnState, because the march buttons depend on the
// same selection.
void GuildWarLayer::setTeamInfo() {
  const DyGuildWar& war = guild_kit::war();
  auto it = war.my_teams.find(select_team_index_);
  for (int fort = 1; fort <= 8; ++fort) showArrow(uimap_, fort, false);
  if (select_team_index_ == 0 || it == war.my_teams.end()) {
    guild_kit::setShown(uimap_, "FileNode_master", false);
    for (int i = 1; i <= 5; ++i) guild_kit::setShown(uimap_, "FileNode_servant_0" + std::to_string(i), false);
    for (const char* name : {"Text_currentTeamNumber_N", "Text_teamVitalityConsume_N", "Text_teamLife_N"}) guild_kit::setLabel(uimap_, name, "");
    guild_kit::setPercent(uimap_, "LoadingBar_vitality", 0);
    guild_kit::setShown(uimap_, "Text_01_N", false);
    // A selected empty slot keeps the button enabled so that a first lineup can be made; with
    // nothing selected there is no slot to fill.
    guild_kit::setEnabled(uimap_, "Button_lineUp", select_team_index_ != 0);
    return updateBuildingBtnState();
  }
  const WarTeam& team = it->second;
  if (auto* master = uimap_.find("FileNode_master")) {
    master->setVisible(true);
    HeadUIHelper::setMaster(*master, team.team_info.master_id, false);
  }
  for (int i = 1; i <= 5; ++i) {
    engine::Node* cell = uimap_.find("FileNode_servant_0" + std::to_string(i));
    if (!cell) continue;
    // Cells count from 1 and heroes from 0. A team of three fills cells 1 to 3 from indexes 0 to 2
    // and hides cells 4 and 5.
    const bool has = static_cast<int>(team.team_info.heros.size()) >= i;
    cell->setVisible(has);
    if (!has) continue;
    const std::int64_t pet = team.team_info.heros[static_cast<std::size_t>(i - 1)].hero_id;
    // The advance level is looked up in the player's own data. When the model or the servant isn't
    // found, the head is drawn without a level.
    const HeroData* held = kitModel() ? ServantIndex::servant(*kitModel(), pet) : nullptr;
    HeadUIHelper::setHero(*cell, pet, held ? std::optional<int>(held->advance) : std::nullopt, false, false);
  }
  guild_kit::setLabel(uimap_, "Text_currentTeamNumber_N", guild_kit::warText("my_team_number") + std::to_string(select_team_index_));
  guild_kit::setLabel(uimap_, "Text_teamVitalityConsume_N", guild_kit::warText("next_action_point") + std::to_string(team.next_action_use));
  guild_kit::setPercent(uimap_, "LoadingBar_vitality", team.vigor * 100.0 / Define::Guild_War_Team_Max_Vigor);
  guild_kit::setShown(uimap_, "Text_01_N", true);
  guild_kit::setLabel(uimap_, "Text_teamLife_N", std::to_string(team.vigor) + "/" + std::to_string(Define::Guild_War_Team_Max_Vigor));
  // onMove sets the fort to 0 for a marching team, which stands nowhere and so gets no arrow.
  if (team.fort_id != 0) showArrow(uimap_, team.fort_id, true);
  // The lineup can be changed only while the team is free and its action price is still the first
  // one. onMove raises the price when a free team marches, which closes the lineup for that team.
  guild_kit::setEnabled(uimap_, "Button_lineUp", team.state == State::Free && team.next_action_use == Define::FIRST_NEXT_ACTION_POINT);
  updateBuildingBtnState();
}

// Hides every march button first, so none remain from the previously selected team. Buttons are
// shown only once the war has started and the selected team exists and isn't marching. A team in
// fort 3, for example, gets the buttons of 2, 4 and 7.
void GuildWarLayer::updateBuildingBtnState() {
  for (int fort : kHeldForts) guild_kit::setShown(uimap_, "Button_fight_0" + std::to_string(fort), false);
  const auto& teams = guild_kit::war().my_teams;
  auto it = teams.find(select_team_index_);
  if (!is_start_ || it == teams.end() || it->second.state == State::Move) return;
  for (int fort : btn_maps(it->second.fort_id)) guild_kit::setShown(uimap_, "Button_fight_0" + std::to_string(fort), true);
}

void GuildWarLayer::askWarState() {
  battle_guild_war::CGvGData msg;
  sendMessage(battle_cmd::CGvGData, &msg);
}

// Only a free team is checked against the action points; a team in another state is sent on
// without a price. Nothing is deducted here, since onMove does that when the server accepts the
// march.
void GuildWarLayer::buildingBtnTouched(int fort) {
  auto& war = guild_kit::war();
  auto it = war.my_teams.find(select_team_index_);
  if (it == war.my_teams.end()) return;
  if (it->second.state == State::Free) {
    if (war.action_point < it->second.next_action_use)
      return VIPLayer::showBuyGuildWarActionPoint([screen = std::weak_ptr<engine::Node>(shared_from_this())] {
        // The purchase counts at once, open screen or not; the points come with the war state.
        guild_kit::guild().buy_action_times += 1;
        if (auto open = std::dynamic_pointer_cast<GuildWarLayer>(screen.lock())) open->askWarState();
      });
    MoveMessage::show(guild_kit::warText("use_action_point", {static_cast<long long>(it->second.next_action_use)}));
  }
  // Kept for onMove, which has to find the team whose march was sent even if another slot is
  // selected by then.
  moving_number_ = select_team_index_;
  battle_guild_war::CMoveTeam msg;
  msg.set_number(select_team_index_);
  msg.set_tag_fort_id(fort);
  sendMessage(battle_cmd::CMoveTeam, &msg);
}

void GuildWarLayer::openBuilding(int fort) {
  // onFortTeams reads this index to know which fort the list of teams is shown for.
  target_building_index_ = fort;
  battle_guild_war::CFortTeams msg;
  msg.set_fort_id(fort);
  sendMessage(battle_cmd::CFortTeams, &msg);
}

void GuildWarLayer::addTeamMoveIcon(int start_id, int end_id, const std::string& name, std::int64_t master_id, std::int64_t start_time,
                                    std::int64_t guild_id) {
  const DyGuildWar& war = guild_kit::war();
  const int camp = war.campOfGuild(guild_id);
  if (auto icon = GuildWarTeamIconFactory::create(start_id, end_id, name, master_id, start_time, camp)) marches_->addChild(icon);
}

// Skips the base forts, whose look doesn't follow a holder. For the others, guild id 0 or a
// missing entry means that nobody holds the fort, and the frame is hidden; otherwise its picture
// depends on the camp of the holding guild.
void GuildWarLayer::updateBuildColor(int fort) {
  if (DyGuildWar::isBase(fort)) return;
  char name[40];
  std::snprintf(name, sizeof name, "Image_building_%02d_frame", fort);
  const DyGuildWar& war = guild_kit::war();
  auto it = war.fort_infos.find(fort);
  if (it == war.fort_infos.end() || it->second.guild_id == 0) return guild_kit::setShown(uimap_, name, false);
  guild_kit::setShown(uimap_, name, true);
  guild_kit::setImage(uimap_, name, IconPath::getGuildWarBuildingColor(fort, war.campOfGuild(it->second.guild_id)));
}

void GuildWarLayer::updateActionPoint() {
  guild_kit::setLabel(uimap_, "Text_restActionPoint_N", guild_kit::warText("action_point_ret") + std::to_string(guild_kit::war().action_point));
}

void GuildWarLayer::updateBuff(int lBuff, int rBuff) {
  guild_kit::setLabel(uimap_, "Text_info_01_N", guild_kit::warText("pvp_add_buff", {static_cast<long long>(lBuff)}));
  guild_kit::setLabel(uimap_, "Text_info_02_N", guild_kit::warText("pvp_add_buff", {static_cast<long long>(rBuff)}));
}

// Fills the parts that need a war state. The blue camp is always drawn on the left, so a blue
// player's guild comes first and a red player's guild second. The buffs are passed in the same
// order, blue then red.
void GuildWarLayer::initWarInfoUI() {
  guild_kit::setShown(uimap_, "Button_openChat", true);
  guild_kit::setShown(uimap_, "Node_fightInfo", true);
  const DyGuildWar& war = guild_kit::war();
  const std::string own = guild_kit::guild().guild_info.name;
  const bool blue = war.my_camp == kCampBlue;
  const std::string left = blue ? own : war.enemy_guild_name;
  const std::string right = blue ? war.enemy_guild_name : own;
  guild_kit::setShown(uimap_, "Image_baseMap_05_blue", blue);
  guild_kit::setLabel(uimap_, "Text_associationName_01_N", guild_kit::warText("guild_name", {left}));
  guild_kit::setLabel(uimap_, "Text_associationName_02_N", guild_kit::warText("guild_name", {right}));
  guild_kit::setLabel(uimap_, "Text_buildingName_01_N", left);
  guild_kit::setLabel(uimap_, "Text_buildingName_05_N", right);
  updateBuff(war.getBattleBuff(kCampBlue), war.getBattleBuff(static_cast<int>(Define::Guild_War_Camp::CAMP_RED)));
  updateActionPoint();
  initTimer();
}

void GuildWarLayer::updateFortTeamNum() {
  const DyGuildWar& war = guild_kit::war();
  for (int fort = 1; fort <= 8; ++fort) {
    auto it = war.fort_infos.find(fort);
    guild_kit::setLabel(uimap_, "Text_teamAmount_0" + std::to_string(fort) + "_N",
                        guild_kit::warText("team_count_num", {static_cast<long long>(it == war.fort_infos.end() ? 0 : it->second.team_count)}));
  }
}

// The result layer is made for the first fight and reused, so later results are added to the same
// layer instead of covering it with new ones.
void GuildWarLayer::showResult(const GuildWarFightResult& result) {
  if (!result_) {
    result_ = std::make_shared<GuildWarResultLayer>();
    addChild(result_, kWarPanelZ + 2);
  }
  result_->addShow(result);
}

void GuildWarLayer::showTimeReult(const std::vector<std::pair<int, std::int64_t>>& forts) {
  std::vector<GuildWarTimeResult::Fort> held;
  for (const auto& [fort, guild] : forts) held.push_back({fort, guild});
  addChild(std::make_shared<GuildWarTimeResult>(held), kWarPanelZ + 3);
}

// --- the war link ---------------------------------------------------------------------------

void GuildWarLayer::initBattleNet() {
  // The client's guild-battle link, shared with the league war: it asks the game server for the
  // pass code, connects to the address of the answer only, logs in (the guild-battle clock is
  // set from the login) and alerts a failed connect or a lost link itself. This war sends no
  // heart beat.
  GuildBattleLink::Options options;
  options.heartBeat = false;
  options.loggedIn = [this] { askWarState(); };
  // The application went to the background, or the player confirmed the alert of a link that
  // is down: the screen closes. After a failed connect the screen stays.
  options.disconnected = [this] {
    // sendRefused_ is set by sendMessage when the link refuses a message. A connect that fails
    // with no refused message returns here and leaves the map open; after a refusal the same state
    // goes on to close().
    if (link_ && link_->net().state() == packages::net::GlobalNet::State::Failed && !sendRefused_) return;
    close();
  };
  link_ = GuildBattleLink::open(std::move(options));
  if (!link_) return;
  // The handlers are registered before start(), so each answer has its receiver by the time the
  // link runs. The first request goes out from loggedIn, and its answer arrives in onWarState.
  link_->on(battle_cmd::SGvGData, this, &GuildWarLayer::onWarState);
  link_->on(battle_cmd::SMoveTeam, this, &GuildWarLayer::onMove);
  link_->on(battle_cmd::SFortTeams, this, &GuildWarLayer::onFortTeams);
  link_->on(battle_cmd::SResultList, this, &GuildWarLayer::onResults);
  link_->on(battle_cmd::SGvGPlayerRank, this, &GuildWarLayer::onRank);
  link_->on(battle_cmd::SGvGFightResult, this, &GuildWarLayer::onFightResult);
  link_->on(battle_cmd::SGvGSettlement, this, &GuildWarLayer::onSettlement);
  link_->on(battle_cmd::SGetGvGReplay, this, &GuildWarLayer::onReplay);
  link_->start();
}

// Copies the whole war state into the record and then redraws everything from it. It runs after
// login, after each fight result and after action points are bought, so each step has to bear
// repetition.
void GuildWarLayer::onWarState(const battle_guild_war::SGvGData* reply) {
  // A missing reply is treated as an empty message: camp and points become 0 and the lists have no
  // entries, so the code below needs no null checks. This object has to live as long as the
  // reference that may point to it.
  battle_guild_war::SGvGData empty;
  const auto& data = reply ? *reply : empty;
  auto& war = guild_kit::war();
  // The camp and the enemy guild are stored before the loops, because the march icons and fort
  // colours below ask this record for the camp of a guild.
  war.my_camp = data.my_camp();
  war.enemy_guild_id = data.enemy_guild_id();
  war.enemy_guild_name = data.enemy_guild_name();
  war.enemy_guild_flag = data.enemy_guild_flag();
  war.action_point = data.action_point();
  for (const auto& t : data.my_teams()) {
    WarTeam team;
    team.number = t.number();
    team.team_info = teamOf(t.team_info());
    team.vigor = t.vigor();
    team.fort_id = t.fort_id();
    team.from_fort_id = t.from_fort_id();
    team.to_fort_id = t.to_fort_id();
    team.start_time = t.start_time();
    team.next_action_use = t.next_action_use();
    war.addTeam(team);
  }
  // Each war state names every march under way: the icons of the last one go first.
  if (marches_) marches_->removeAllChildren();
  for (const auto& o : data.other_teams())
    addTeamMoveIcon(o.from_fort_id(), o.to_fort_id(), o.name(), o.master_id(), o.start_time(), o.guild_id());
  for (const auto& f : data.fort_infos()) {
    // The fort is stored first, since updateBuildColor reads its holder back from the record.
    war.setFortInfo({f.fort_id(), f.guild_id(), f.team_count()});
    updateBuildColor(f.fort_id());
  }
  initWarInfoUI();
  updateTeams();
  updateFortTeamNum();
  setTeamInfo();
  // The results are asked for after each war state, so the list used by the war report tab follows
  // the state on the map.
  battle_guild_war::CResultList results;
  sendMessage(battle_cmd::CResultList, &results);
}

void GuildWarLayer::onMove(const battle_guild_war::SMoveTeam* m) {
  const int ret = guild_kit::retOf(m);
  if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
  // The answer belongs to the team whose march was sent, whatever slot is selected now.
  auto& war = guild_kit::war();
  auto it = war.my_teams.find(moving_number_);
  if (it == war.my_teams.end()) return;
  WarTeam& team = it->second;
  if (team.state == State::Free) {
    // Points are taken only when the team was free, so this has to come before the state changes
    // to Move. With 5 points and a price of 2, 3 points remain and the next price is 3, unless 2
    // was already the highest price.
    war.action_point -= team.next_action_use;
    if (team.next_action_use < DyGuildWar::kMaxNextActionUse) ++team.next_action_use;
    updateActionPoint();
  }
  // The team has left its fort, so setTeamInfo hides the arrow and updateBuildingBtnState the
  // march buttons, which stay hidden until the team's state changes again.
  team.fort_id = 0;
  team.state = State::Move;
  setTeamInfo();
  updateTeams();
}

void GuildWarLayer::onFortTeams(const battle_guild_war::SFortTeams* reply) {
  std::vector<WarFortPlayer> teams;
  if (reply)
    for (const auto& t : reply->fort_teams()) teams.push_back({t.guild_id(), t.player_id(), t.name(), t.power(), t.master_id(), t.vigor()});
  buildingInfo_->showInfo(guild_kit::war().getBuildingInfo(target_building_index_, std::move(teams)));
}

void GuildWarLayer::onResults(const battle_guild_war::SResultList* reply) {
  // An empty answer leaves the earlier results in place and sends no event.
  if (!reply || reply->results_size() == 0) return;
  std::vector<WarResult> results;
  for (const auto& r : reply->results())
    results.push_back({r.replay_id(), r.red_player_name(), r.blue_player_name(), r.win_camp(), r.def_camp()});
  guild_kit::war().setResults(results);
  kitEvent(QelEvent::GuildBattleGetResults);
}

void GuildWarLayer::onRank(const battle_guild_war::SGvGPlayerRank* reply) {
  std::vector<GuildWarRankEntry> entries;
  if (reply)
    for (const auto& r : reply->player_rank()) entries.push_back({r.icon_id(), r.player_name(), r.guild_id(), r.score()});
  addChild(std::make_shared<GuildWarScoreRankLayer>(entries), kWarPanelZ + 3);
}

void GuildWarLayer::onFightResult(const battle_guild_war::SGvGFightResult* notice) {
  if (!notice) return;
  showResult({notice->player_id(), notice->name(), notice->master_id(), notice->my_master_id(), notice->is_win()});
  // The fight moved the team and perhaps a fort: the war state and the results are asked again.
  askWarState();
}

void GuildWarLayer::onReplay(const battle_guild_war::SGetGvGReplay* reply) {
  // A missing reply counts as a failure, so the lines after the check can use the reply freely.
  const int ret = reply ? reply->ret() : error_message::FAILUE;
  if (ret != error_message::SUCCESS) return guild_kit::showRefusal(ret);
  const DyGuildWar& war = guild_kit::war();
  // The stored fight plays as an association-war fight under the two names the war report
  // picked. It starts once this answer is handled: leaving the scene ends the link that
  // delivered it.
  const StoredBattle battle = storedBattleOf(reply->replay());
  // The names are copied here and captured by value, because the fight starts after this method
  // has returned and teardown resets the war record they come from.
  const BattlePlayer left{war.target_left_name, 0}, right{war.target_right_name, 0};
  scheduleOnce([battle, left, right](float) {
    gotoPVPBattle(BattleServices::current(), battle, left, right, true, static_cast<int>(Define::PVP_TYPE::GuildBattle));
  }, 0);
}

void GuildWarLayer::onSettlement(const battle_guild_war::SGvGSettlement* notice) {
  if (!notice) return;
  std::vector<std::pair<int, std::int64_t>> forts;
  for (const auto& f : notice->fort_infos()) forts.emplace_back(f.fort_id(), f.guild_id());
  showTimeReult(forts);
}

void GuildWarLayer::sendMessage(std::uint32_t cmd, const google::protobuf::Message* msg) {
  // There is no link on a sign-up day, for a guild that has not applied or after teardown; the
  // message is then dropped without notice.
  if (!link_) return;
  // A link that is not logged in alerts `connect_closed`; its OK closes the screen.
  if (!link_->send(cmd, msg, true)) sendRefused_ = true;
}

void GuildWarLayer::weatchReplay() {
  const auto& war = guild_kit::war();
  // Id 0 means that no fight has been picked in the war report yet.
  if (war.target_replay_id == 0) return;
  battle_guild_war::CGetGvGReplay msg;
  msg.set_replay_id(war.target_replay_id);
  sendMessage(battle_cmd::CGetGvGReplay, &msg);
}

// Seconds since midnight in the server's zone. A sum of 90000 gives 3600, one hour past midnight.
// The remainder of a negative number is negative in C++, so a sum of -1 gives -1 and is lifted to
// 86399.
int GuildWarLayer::clockNow() const {
  const std::int64_t s = (guild_kit::battleNow() + ServerTime::kServerZoneOffset) % 86400;
  return static_cast<int>(s < 0 ? s + 86400 : s);
}

// Starts the countdown to the next settlement and sets whether marches are allowed. Each war state
// calls it, so the running timer is removed first; otherwise two timers would both lower
// countdown_ and it would run at double speed.
void GuildWarLayer::initTimer() {
  if (clockTimer_) unschedule(std::exchange(clockTimer_, {}));
  const int now = clockNow();
  const auto next = guild_war_clock::toNextSettlement(now);
  if (!next) {
    guild_kit::setLabel(uimap_, "Text_time_01_N", "");
    outOfTime();
  } else {
    countdown_ = *next;
    guild_kit::setLabel(uimap_, "Text_time_01_N", ServerTime::secondToHHMMSS(countdown_));
    engine::Scheduler::Options every;
    every.interval = 1;
    every.realTime = true;
    clockTimer_ = schedule([this](float) {
      --countdown_;
      guild_kit::setLabel(uimap_, "Text_time_01_N", ServerTime::secondToHHMMSS(std::max(0, countdown_)));
      if (countdown_ <= 0) {
        // The handle is cleared as the timer is removed, so initTimer doesn't remove it again. The
        // fresh call then either counts down to the next settlement or finds none and goes to
        // outOfTime.
        unschedule(std::exchange(clockTimer_, {}));
        initTimer();
      }
    }, every);
  }
  // A wait of 0 means the war is already running. Until is_start_ is true, updateBuildingBtnState
  // shows no march button.
  const int wait = guild_war_clock::untilWarStart(now);
  if (wait == 0) {
    is_start_ = true;
  } else {
    is_start_ = false;
    runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(wait)), engine::CallFunc::create([this] { is_start_ = true; })));
  }
}

// Closes the play part of the screen once no settlement is left today: slots, march buttons and
// fort taps go away. The rank button appears at once if the ranking is already open, otherwise
// after the remaining wait.
void GuildWarLayer::outOfTime() {
  guild_kit::setShown(uimap_, "Node_lineUpInfo", false);
  for (int fort : kHeldForts) {
    guild_kit::setShown(uimap_, "Button_fight_0" + std::to_string(fort), false);
    if (auto* building = dynamic_cast<engine::Widget*>(uimap_.find("Image_building_0" + std::to_string(fort)))) building->setTouchEnabled(false);
  }
  const int wait = guild_war_clock::untilRanking(clockNow());
  if (wait == 0) return guild_kit::setShown(uimap_, "Button_rank", true);
  runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(wait)),
                                     engine::CallFunc::create([this] { guild_kit::setShown(uimap_, "Button_rank", true); })));
}

void GuildWarLayer::onEnterBackground() {
  is_background_ = true;
  close();
}

void GuildWarLayer::onBackToForeground() { is_background_ = false; }

// Called from both onExit and the destructor, so the flag lets the work run once. The link is
// cleared before the war record is reset, so no answer from it can write into the record
// afterwards.
void GuildWarLayer::teardown() {
  if (tornDown_) return;
  tornDown_ = true;
  if (clockTimer_) unschedule(std::exchange(clockTimer_, {}));
  // Ends the link and removes its handlers (the game link's pass-code handler is the link's own).
  if (link_) {
    link_->clear();
    link_.reset();
  }
  guild_kit::war().reset();
}

}  // namespace app
