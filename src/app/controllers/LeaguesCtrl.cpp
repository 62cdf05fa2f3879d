/*
 * Fills the league data, and the optional association view, from the guild replies, and opens the
 * league window when a round of three replies is complete. SendMsg resets the counters and sends
 * the three requests; each matching handler stores its data first and then calls countReply. The
 * open-status and join-request pushes update state outside that count.
 */
#include "app/controllers/LeaguesCtrl.h"

#include "app/base/QelEventCenter/QelEvent.h"
#include "app/base/QelEventCenter/QelEventCenter.h"
#include "app/base/ServerTime.h"
#include "app/controllers/GuildCtrl.h"
#include "app/records/DataCenter/DyGuild.h"
#include "app/records/Leagues/LeaguesData.h"
#include "app/records/Leagues/MyGuildRecord.h"
#include "packages/net/NetEngine.h"
#include "packages/proto/GameCmd.h"
#include "pro_enum.pb.h"
#include "pro_guild.pb.h"
#include "pro_guild_fight.pb.h"

namespace app {

void LeaguesCtrl::init() {
  handlers_.on<pro_guild_fight::SGetActiveOpenStatus>(game_cmd::SGetActiveOpenStatus,
                                                       [this](const pro_guild_fight::SGetActiveOpenStatus* msg) {
    if (!msg) return;
    // The stored value is the time left at arrival, not a clock time: an open time of 1000 with
    // the server clock at 940 is kept as 60.
    leagues_.SetOpenTime(msg->open_time() - context_.serverTime.getTime());
    leagues_.SetIsOpen(msg->is_open());
    leagues_.Setid(msg->guild_id());
    context_.events.DispichEvent(QelEvent::LeagueWarOpenStatus);
  });
  handlers_.on<pro_guild::SGuildInfo>(game_cmd::SGuildInfo, [this](const pro_guild::SGuildInfo* msg) {
    // Parts the reply leaves out are not applied to the league data, unlike the association view
    // below, which takes a missing body as an empty reply.
    if (msg && msg->has_my_guild_info()) applyMyGuild(leagues_, msg->my_guild_info());
    if (msg && msg->has_last_leave_guild_time()) leagues_.SetTime(msg->last_leave_guild_time());
    if (guild_) {
      GuildCtrl::applyGuildInfo(*guild_, msg ? *msg : pro_guild::SGuildInfo());
      context_.events.DispichEvent(QelEvent::updateGuildInfo);
    }
    // Counting comes after both views are filled, because the third count may open the window at
    // once.
    countReply();
  });
  // An empty list has no bytes on the wire, so a reply without a body is an empty list and
  // counts like any other; else a league without join requests would never open.
  handlers_.on<pro_guild::SGuildMemberList>(game_cmd::SGuildMemberList, [this](const pro_guild::SGuildMemberList* msg) {
    std::vector<LeaguesMemberInfor> members;
    if (msg)
      for (const auto& entry : msg->members()) {
        LeaguesMemberInfor m = memberRecord(entry.player_info());
        if (entry.has_permission()) m.permission = pro_enum::GuildPermission_Name(entry.permission());
        m.today_contribution = entry.today_contribution();
        m.total_contribution = entry.total_contribution();
        members.push_back(std::move(m));
      }
    leagues_.SetLeaguesMem(std::move(members));
    countReply();
  });
  handlers_.on<pro_guild::SRequestJoinList>(game_cmd::SRequestJoinList, [this](const pro_guild::SRequestJoinList* msg) {
    std::vector<LeaguesMemberInfor> requests;
    if (msg)
      for (const auto& card : msg->player_info()) requests.push_back(memberRecord(card));
    if (guild_) {
      guild_->join_reqs.clear();
      if (msg)
        for (const auto& card : msg->player_info())
          guild_->join_reqs.push_back({card.player_id(), card.name(), card.level(), card.hero_id()});
      // Set for an empty list as well, since the reply has then arrived.
      guild_->has_join_reqs = true;
      context_.events.DispichEvent(QelEvent::updateGuildJoinList);
    }
    leagues_.SetRequestJoinList(std::move(requests));
    countReply();
  });
  handlers_.on<pro_guild::SHaveJoinGuildRequestNotify>(game_cmd::SHaveJoinGuildRequestNotify,
                                                       [this](const pro_guild::SHaveJoinGuildRequestNotify*) {
    leagues_.isHaveRedPoint = true;
    context_.events.DispichEvent(QelEvent::RedDot);
  });
}

void LeaguesCtrl::SendMsg(int index) {
  // The counters and the tab are set before the requests leave, so each reply counts towards this
  // opening. The number must match the requests sent below, or the window would open early or not
  // at all.
  _SendCountMsg = 3;
  _AcceptCountMsg = 0;
  _EnterIndex = index;
  context_.net.sendMessage(game_cmd::CGuildInfo, nullptr, true);
  context_.net.sendMessage(game_cmd::CGuildMemberList, nullptr, true);
  context_.net.sendMessage(game_cmd::CRequestJoinList, nullptr, true);
}

void LeaguesCtrl::countReply() {
  ++_AcceptCountMsg;
  // Only the exact match opens a window: after SendMsg the replies count 1, 2, 3 and the third
  // opens it, while a fourth gives 4 and does nothing. Before the first SendMsg the target is 0,
  // so a reply opens nothing.
  if (_AcceptCountMsg != _SendCountMsg) return;
  if (leagues_.Getid() > 0) {
    if (openLeaguesLayer) openLeaguesLayer(_EnterIndex);
  } else if (openLeaguesAppLayer) {
    openLeaguesAppLayer();
  }
}

}  // namespace app
