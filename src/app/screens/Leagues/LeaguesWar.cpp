/*
 * Runs the war tab's exchange with the guild-battle link and the game server and puts the matching
 * panel into the window. EnterIndexSix opens the link and registers the handlers; a login leads to
 * the registration question, and onIsGuildReg picks the panel from the answer. In the sign-up
 * phase the player list is fetched into the shared fight data and announced by event, which
 * redraws the sign-up panel; in the match-up phase a further request brings both leagues.
 * Successful changes fetch the list again instead of editing it here.
 */
#include "app/screens/Leagues/LeaguesWar.h"

#include "app/records/Leagues/LeaguesData.h"
#include "app/records/Leagues/LeaguesFightData.h"
#include "app/records/Leagues/LeaguesRules.h"
#include "app/records/Leagues/LeaguesWarEvents.h"
#include "app/records/Leagues/LeaguesWarRules.h"
#include "app/records/Tollgate/StoredReplay.h"
#include "app/roads/BattleServices.h"
#include "app/roads/BattleStarts.h"
#include "app/screens/Leagues/LeaguesEnter.h"
#include "app/screens/Leagues/LeaguesFightRecord.h"
#include "app/screens/Leagues/LeaguesKit.h"
#include "app/screens/Leagues/LeaguesLayer.h"
#include "app/screens/Leagues/LeaguesReward.h"
#include "app/screens/kit/GuildBattleLink.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiKit.h"

#include "packages/proto/BattleCmd.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include "battle_guild_fight.pb.h"
#include "battle_record.pb.h"
#include "pro_guild_fight.pb.h"

#include <any>
#include <string>

namespace app {

namespace {
constexpr int kWarPopupZ = 10;
}  // namespace

LeaguesWar::LeaguesWar(LeaguesLayer& window) : window_(window) {}

// OnExitFight still calls window_.setWarStatus, so the window must be usable when this object is
// destroyed.
LeaguesWar::~LeaguesWar() { OnExitFight(); }

void LeaguesWar::listen(std::string_view event, std::function<void(const engine::CustomEvent&)> handler) {
  // The registration kept in listeners_ holds the subscription; clearing the vector ends it.
  listeners_.push_back(engine::eventDispatcher().addCustom(std::string(event), std::move(handler), league_war_event::kPriority));
}

void LeaguesWar::openPopup(const std::shared_ptr<UILayer>& popup) {
  window_.addChild(popup, kWarPopupZ);
  // The window holds the popup as its child. Only a weak reference is kept here, so a popup the
  // player has closed is not kept alive by this list.
  popups_.push_back(popup);
}

void LeaguesWar::EnterIndexSix() {
  // Ends an earlier visit first, so that entering twice does not double the handlers and
  // listeners.
  OnExitFight();
  GuildBattleLinkOptions options;
  options.loggedIn = [this] { LinkServerSuccess(); };
  options.disconnected = [this] { DisconnectServer(); };
  link_ = GuildBattleLink::open(std::move(options));
  // At this point no handler or listener is registered, so a visit without a link ends with
  // nothing to undo.
  if (!link_) return;
  link_->start();
  link_->on(battle_cmd::SIsGuildReg, this, &LeaguesWar::onIsGuildReg);
  link_->on(battle_cmd::SGetRegPlayerList, this, &LeaguesWar::onRegPlayerList);
  link_->on(battle_cmd::SGetFightAgainstGuildInfo, this, &LeaguesWar::onFightAgainst);
  link_->on(battle_cmd::SGuildFightBattleRecord, this, &LeaguesWar::onRecords);
  link_->on(battle_cmd::SChangeRegPlayerList, this, &LeaguesWar::onChangeList);
  link_->on(battle_cmd::SGetRecordReplay, this, &LeaguesWar::onReplay);
  listen(league_war_event::TiaoZheng, [this](const engine::CustomEvent&) { SendGetRegPlayerList(); });
  listen(league_war_event::LookFightRecord, [this](const engine::CustomEvent&) {
    battle_guild_fight::CGuildFightBattleRecord ask;
    ask.set_guild_id(league_kit::data().Getid());
    if (link_) link_->send(battle_cmd::CGuildFightBattleRecord, &ask);
  });
  listen(league_war_event::ConfirmTiaoZheng, [this](const engine::CustomEvent&) {
    battle_guild_fight::CChangeRegPlayerList ask;
    ask.set_guild_id(league_kit::data().Getid());
    // The ids are added in the order of PlayerIDTable, and a repeated field keeps that order, so
    // the table's order is the lineup the server receives.
    for (std::int64_t id : league_kit::fight().PlayerIDTable()) ask.add_player_id(id);
    if (link_) link_->send(battle_cmd::CChangeRegPlayerList, &ask);
  });
  listen(league_war_event::ViewVideo, [this](const engine::CustomEvent& event) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The payload
    // must hold exactly std::int64_t; an event carrying a plain int is ignored.
    const auto* id = std::any_cast<std::int64_t>(&event.payload);
    if (!id || !link_) return;
    battle_record::CGetRecordReplay ask;
    ask.set_battle_record_id(*id);
    link_->send(battle_cmd::CGetRecordReplay, &ask);
  });
  listen(league_war_event::LeaguesReward, [](const engine::CustomEvent&) {
    kitSend(game_cmd::CGetGuildRankRewardData, pro_guild_fight::CGetGuildRankRewardData());
  });
  listen(league_war_event::OnUpdataLeaguesRedPoint, [this](const engine::CustomEvent&) { window_.UpDataRedPoint(); });
  // kitOnReply returns the function that removes the handler; OnExitFight calls each one kept
  // here.
  gameHandlers_.push_back(kitOnReply(game_cmd::SGetGuildRankRewardData, this, &LeaguesWar::onRankData));
  gameHandlers_.push_back(kitOnReply(game_cmd::SGuildPlayerReg, this, &LeaguesWar::onPlayerReg));
  gameHandlers_.push_back(kitOnReply(game_cmd::SUpdateRegPlayerTeam, this, &LeaguesWar::onUpdateTeam));
}

void LeaguesWar::SendGetRegPlayerList() {
  battle_guild_fight::CGetRegPlayerList ask;
  ask.set_guild_id(league_kit::data().Getid());
  if (link_) link_->send(battle_cmd::CGetRegPlayerList, &ask);
}

void LeaguesWar::OnExitFight() {
  // The game-server handlers do not belong to the link, so clearing the link would leave them
  // calling into this object after the tab was left.
  for (auto& remove : gameHandlers_)
    if (remove) remove();
  gameHandlers_.clear();
  // The link may be the one whose reply runs now: it stays whole until that reply returns.
  if (link_) {
    link_->clear();
    link_.reset();
  }
  listeners_.clear();
  // A popup that is already gone fails to lock and is skipped; the others are closed with the
  // visit that opened them.
  for (auto& weak : popups_)
    if (auto popup = weak.lock()) popup->close();
  popups_.clear();
  // The fight data is shared through league_kit, so it is emptied here lest the next visit start
  // from this one's players.
  league_kit::fight().reset();
  window_.setWarStatus("");
}

// The names are the ones given to placeContent. A panel placed under a new name needs its own
// branch here, or its exit step is skipped.
void LeaguesWar::exitPanel(std::string_view shown) {
  if (shown == "LeagueBaoMing") baoMing_.exit();
  else if (shown == LeaguesWaitSign::kName) waitSign_.OnExit();
  else if (shown == LeaguesEnterNot::kName) enterNot_.OnExit();
}

void LeaguesWar::refreshPanelDots(std::string_view shown) {
  if (shown == "LeagueBaoMing") baoMing_.UpDataRedPoint();
  else if (shown == LeaguesWaitSign::kName) waitSign_.UpDataRedPoint();
}

void LeaguesWar::LinkServerSuccess() {
  battle_guild_fight::CIsGuildReg ask;
  ask.set_guild_id(league_kit::data().Getid());
  if (link_) link_->send(battle_cmd::CIsGuildReg, &ask);
}

void LeaguesWar::onIsGuildReg(const battle_guild_fight::SIsGuildReg* msg) {
  const auto reply = league_kit::as<battle_guild_fight::SIsGuildReg>(msg);
  // A null message is not turned away here as in onFightAgainst: regStateOf is told whether an
  // answer arrived and takes that into the state.
  const league_war::RegState state = league_war::regStateOf(msg != nullptr, reply.is_reg(), reply.time_status());
  LeaguesData& data = league_kit::data();
  data.SetIsReg(state.registered);
  data.SetTimeStatus(state.phase);
  switch (league_war::regViewOf(state, league_kit::playerIsChairman())) {
    case league_war::RegView::NotRegisteredWithPopup:
      window_.placeContent(baoMing_.create(3), "LeagueBaoMing");
      openPopup(std::make_shared<LeaguesEnter>([this](bool registered) { onRegistered(registered); }));
      break;
    case league_war::RegView::NotRegisteredFailure:
      window_.placeContent(baoMing_.create(3), "LeagueBaoMing");
      window_.setWarStatus(league_kit::text("ActivityFailure"));
      break;
    case league_war::RegView::NotRegistered: window_.placeContent(baoMing_.create(3), "LeagueBaoMing"); break;
    case league_war::RegView::SignUp:
      window_.placeContent(waitSign_.create(), LeaguesWaitSign::kName);
      // The panel just created drew whatever list was in the fight data; this request brings the
      // current one, and onRegPlayerList then triggers the redraw.
      SendGetRegPlayerList();
      break;
    case league_war::RegView::MatchUp: {
      // No panel is placed yet: onFightAgainst creates it once both leagues' data has arrived.
      battle_guild_fight::CGetFightAgainstGuildInfo ask;
      ask.set_guild_id(data.Getid());
      if (link_) link_->send(battle_cmd::CGetFightAgainstGuildInfo, &ask);
      break;
    }
    case league_war::RegView::Nothing: break;
  }
}

void LeaguesWar::onRegistered(bool registered) {
  // A popup that outlived its visit of the tab changes nothing.
  if (!registered || !link_) return;
  league_kit::data().SetIsReg(true);
  // Set before the panel is created, since waitSign_.create() reads this flag for its red point.
  league_kit::fight().SetIsCanBaoMing(true);
  window_.UpDataRedPoint();
  window_.placeContent(waitSign_.create(), LeaguesWaitSign::kName);
  SendGetRegPlayerList();
}

void LeaguesWar::onRegPlayerList(const battle_guild_fight::SGetRegPlayerList* msg) {
  const auto reply = league_kit::as<battle_guild_fight::SGetRegPlayerList>(msg);
  LeaguesFightData& fight = league_kit::fight();
  // The reply carries the whole list, so the old one is cleared first; otherwise each fetch would
  // add the same players again.
  fight.reset();
  for (const auto& p : reply.reg_player_data())
    fight.AddLeaguesInfo({p.guild_id(), p.player_id(), p.level(), p.power(), p.name(), p.hero_config_id()});
  // Sent only after the last player is added, because the sign-up panel reads the list during this
  // dispatch to find the player's own id.
  engine::eventDispatcher().dispatchCustom(league_war_event::UpDataPlayerList);
  window_.UpDataRedPoint();
}

void LeaguesWar::onFightAgainst(const battle_guild_fight::SGetFightAgainstGuildInfo* msg) {
  if (!msg) return;
  const auto reply = league_kit::as<battle_guild_fight::SGetFightAgainstGuildInfo>(msg);
  window_.placeContent(enterNot_.create(), LeaguesEnterNot::kName);
  // The pointers handed over here and below lead into the local reply, which ends with this
  // method, so the panel must not keep them.
  if (reply.has_our_guild()) enterNot_.setMeFight(&reply.our_guild());
  // A peer guild with id 0 counts as no opponent, just like an absent one, and the panel gets a
  // null pointer.
  const bool opponent = reply.has_peer_guild() && reply.peer_guild().guild_id() != 0;
  enterNot_.setEnemyFight(opponent ? &reply.peer_guild() : nullptr);
  if (reply.has_win()) enterNot_.SetWin(reply.win());
}

void LeaguesWar::onChangeList(const battle_guild_fight::SChangeRegPlayerList* msg) {
  if (!msg) return;
  const int ret = league_kit::retOf(msg);
  if (ret != error_message::SUCCESS) return MoveMessage::showret(ret);
  // Adjusting ends only on success; after a failure the method has already returned and the panel
  // stays in its adjusting state.
  enterNot_.SetAdjustment(league_war::AdjustClose);
  SendGetRegPlayerList();
}

void LeaguesWar::onRecords(const battle_guild_fight::SGuildFightBattleRecord* msg) {
  if (!msg) return;
  openPopup(std::make_shared<LeaguesFightRecord>(league_kit::as<battle_guild_fight::SGuildFightBattleRecord>(msg)));
}

void LeaguesWar::onReplay(const battle_record::SGetRecordReplay* msg) {
  if (!msg) return;
  const auto reply = league_kit::as<battle_record::SGetRecordReplay>(msg);
  // Success is judged by the presence of a replay, not by the code; ret only serves as the message
  // when there is none.
  if (!reply.has_replay()) return MoveMessage::showret(reply.ret());
  gotoGuildReplay(BattleServices::current(), storedBattleOf(reply.replay()));
}

void LeaguesWar::onRankData(const pro_guild_fight::SGetGuildRankRewardData* msg) {
  if (!msg) return;
  const auto reply = league_kit::as<pro_guild_fight::SGetGuildRankRewardData>(msg);
  openPopup(std::make_shared<LeaguesReward>(reply.guild_rank(), reply.week_max_rank(),
                                            league_war::claimedFlags(reply.rewarded())));
}

void LeaguesWar::onPlayerReg(const pro_guild_fight::SGuildPlayerReg* msg) {
  if (!msg) return;
  const int ret = league_kit::retOf(msg);
  // The code is shown on success as well, unlike in onChangeList; only the steps after it depend
  // on SUCCESS.
  MoveMessage::showret(ret);
  if (ret != error_message::SUCCESS) return;
  // Switches the button to updating at once. When the fetched list arrives, setData works the
  // state out anew from whether the player is in it.
  waitSign_.SetSignUpAndUpData(1);
  SendGetRegPlayerList();
  league_kit::fight().SetIsCanBaoMing(false);
  window_.UpDataRedPoint();
}

void LeaguesWar::onUpdateTeam(const pro_guild_fight::SUpdateRegPlayerTeam* msg) {
  if (!msg) return;
  const int ret = league_kit::retOf(msg);
  MoveMessage::showret(ret);
  // The new lineup may change the player's entry, so the list is fetched again; the button state
  // needs no change.
  if (ret == error_message::SUCCESS) SendGetRegPlayerList();
}

}  // namespace app
