/*
 * Takes the player from the login answer to a filled role record and a running session. A
 * successful answer goes through loggedIn, which sets the clock and token, asks for the first
 * pack, copies the player's fields and then requests the initial data. The first pack starts the
 * heart beat, and the LoginSuccess event ends the wait for that data. Until then
 * awaitingInitialData_ makes a refused initial reply send the player back to the login.
 */
#include "app/controllers/LoginCtrl.h"

#include "app/base/Language.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/ServerTime.h"
#include "app/controllers/ModelsManager.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TutorialWait.h"
#include "engine/base/Log.h"
#include "login.pb.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "player.pb.h"

#include <algorithm>

namespace app {

void LoginCtrl::init() {
  handlers_.on<login::SLogin>(game_cmd::SLogin, [this](const login::SLogin* msg) { onLogin(msg); });
  handlers_.on<pro_player::SFirstPack>(game_cmd::SFirstPack, [this](const pro_player::SFirstPack* msg) {
    PlayerInfo& info = context_.data.roleData().player_info();
    if (msg) {
      info.energy = msg->energy();
      info.maze_point = msg->maze_point();
    }
    // Outside the body check, so the heart beat starts even when the pack carries no values.
    context_.net.startHeartBeat();
  });
  handlers_.onRefused([this](std::uint32_t cmd, const packages::proto::ReplyRanges::Refusal& refusal) { onRefused(cmd, refusal); });
  // HeroCtrl fires this event on the pets' reply, whose request is the last of the initial ones.
  context_.events.RegisterEvent(QelEvent::LoginSuccess, this, [this] { awaitingInitialData_ = false; });
  handlers_.on<login::SKickOff>(game_cmd::SKickOff, [this](const login::SKickOff*) {
    if (!context_.hooks.messageBox) return;
    context_.hooks.messageBox(context_.language.text("title_kick_off"), context_.language.text("msg_kick_off"),
                              context_.hooks.restart);
  });
}

// The event listener captures this and is not part of the handler set, so it needs its own
// removal. The new-player flag is left alone on purpose of the next login, which reports it.
void LoginCtrl::clean() {
  handlers_.clear();
  context_.events.RemoveEvent(QelEvent::LoginSuccess, this);
  awaitingInitialData_ = false;
}

void LoginCtrl::onRefused(std::uint32_t cmd, const packages::proto::ReplyRanges::Refusal& refusal) {
  if (cmd == game_cmd::SLogin) return context_.net.dropBadReply(refusal.describe());
  const auto& initial = ModelsManager::initialReplies();
  // The list holds neither SLogin nor SFirstPack, which is why both are tested by name. A refused
  // SItemData, for example, ends in a new login while the data is awaited and is ignored
  // afterwards.
  const bool initialReply = std::find(initial.begin(), initial.end(), cmd) != initial.end();
  if (cmd == game_cmd::SFirstPack || (awaitingInitialData_ && initialReply)) {
    // Cleared before the drop, so that further refused initial replies do not drop the connection
    // a second time.
    awaitingInitialData_ = false;
    context_.net.dropToLogin(refusal.describe());
  }
}

void LoginCtrl::onLogin(const login::SLogin* msg) {
  // A reply without a body counts as a success, and loggedIn then works on the default message.
  const int ret = msg ? msg->ret() : error_message::SUCCESS;
  if (ret == error_message::SUCCESS) {
    // Its clock and level were held to their declared ranges at the door (a reply outside them
    // never gets here: onRefused retries the first connect).
    loggedIn(msg ? *msg : login::SLogin::default_instance());
  } else if (ret == error_message::CREATE_PLAYER) {
    // Remembered until the next successful login, where loggedIn passes it to the SDK hook and
    // clears it.
    isNewPlayer_ = true;
    context_.events.DispichEvent(QelEvent::CreatePlayer);
  } else if (context_.hooks.showError) {
    context_.hooks.showError(ret);
  }
}

// The login goes on either way; a different battle-code digest means replays can diverge from
// the server's results, so it is reported, not kept silent.
void LoginCtrl::reportDigestMismatch(std::string_view what, const std::string& ours, const std::string& theirs) const {
  if (ours == theirs) return;
  const std::string text = std::string(what) + " digest differs from the server's: client " + ours + ", server " + theirs;
  engine::logWarning(text);
  if (context_.hooks.remoteLog) context_.hooks.remoteLog(text);
}

void LoginCtrl::loggedIn(const login::SLogin& msg) {
  RoleData& role = context_.data.roleData();
  RoleData::State& state = role.state();
  state.sdata_md5 = msg.table_md5();
  state.sfight_md5 = msg.fight_md5();
  // The first digest is the client's own, the second the one this answer has just brought; a
  // difference is only reported and the login continues.
  reportDigestMismatch("table", state.data_md5, state.sdata_md5);
  reportDigestMismatch("battle code", state.fight_md5, state.sfight_md5);
  state.has_login = true;
  state.server_time = msg.server_time();
  // The clock is set before the hook below runs, so whatever the hook starts can already read
  // server time.
  context_.serverTime.setTime(msg.server_time());
  if (context_.hooks.serverTimeSet) context_.hooks.serverTimeSet();
  context_.net.setSessionToken(msg.session_token());
  state.session_token = msg.session_token();
  if (context_.hooks.worldBossInit) context_.hooks.worldBossInit();

  // Raised before any of the requests leave, so that a refusal of the earliest reply is already
  // treated as part of the login.
  awaitingInitialData_ = true;
  context_.net.sendMessage(game_cmd::CFirstPack, nullptr, true);

  const pro_common::PlayerInfo& in = msg.player_info();
  PlayerInfo& info = role.player_info();
  info.player_id = in.player_id();
  info.name = in.name();
  info.icon_id = msg.icon_id();
  if (in.has_level()) info.level = in.level();  // held to 1..1,000,000 at the door when carried
  info.exp = in.exp();
  info.gold = in.gold();
  info.diamond = in.diamond();
  info.charge = in.charge();
  info.energy = in.energy();
  info.guide = in.guide();
  // A tutorial that waits at a lost stage holds no step until that stage is opened again.
  TutorialWait::shared().set(std::max(0, msg.guide_wait_tollgate()), info.guide);
  // The step is cleared only after set() above has received it; in the reverse order the waiting
  // tutorial would be handed step 0.
  if (TutorialWait::shared().tollgate() != 0) info.guide = 0;
  info.isBoy = in.gender() == 1;
  info.vigor = in.vigor();
  info.prestige = in.prestige();
  info.score = in.score();
  info.elf_dollar = in.elf_dollar();
  info.guard_times = in.guard_times();
  info.morlball_piece = in.morlball_piece();
  info.athletics_dollar = in.athletics_dollar();
  info.justice_point = in.justice_point();
  info.color_feather = in.color_feather();
  info.contribution = in.personal_contribution();
  info.badge_lv = in.badge_level();
  info.create_days = in.create_days();
  info.show_active_introduce = in.show_active_introduce() != 0;
  role.vip_info().vip_level = msg.vip_info().vip_level();
  role.vip_info().vip_exp = msg.vip_info().vip_exp();
  // The day's purchase counts, when the server sends them: the prompts price the next purchase
  // from them. Absent, the count stays as it is.
  if (msg.vip_info().has_buy_energy_times()) role.vip_info().buy_energy_times = msg.vip_info().buy_energy_times();
  if (msg.vip_info().has_buy_maze_point_times()) role.vip_info().buy_maze_point_times = msg.vip_info().buy_maze_point_times();
  // Taken after the level has been settled above, so it also holds the kept level when the answer
  // carries none.
  state.last_level = info.level;

  // The last argument is 1 for the first login after a CREATE_PLAYER answer and 2 for any other.
  if (context_.hooks.sdkSetUserInfo) context_.hooks.sdkSetUserInfo(info.name, info.level, isNewPlayer_ ? 1 : 2);
  isNewPlayer_ = false;
  if (context_.hooks.analytics) {
    context_.hooks.analytics("setAccount", state.user_id);
    context_.hooks.analytics("setAccountName", info.name);
    context_.hooks.analytics("setLevel", std::to_string(info.level));
    context_.hooks.analytics("setGameServer", std::to_string(state.server_id));
  }
  // Sent last, when the role record is filled and the wait flag is up, so the replies' handlers
  // find the player's level and VIP data in place.
  ModelsManager::requestInit(context_.net);
}

}  // namespace app
