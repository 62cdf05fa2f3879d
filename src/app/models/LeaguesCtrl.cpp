/*
 * Keeps the player's league record up to date from server replies and opens a league window once
 * its data has come. SendMsg asks for the league, its members and its join requests; each of the
 * three reply handlers stores its part in leagues_ and then calls countReply. The last of the
 * three replies opens the window, chosen by whether leagues_ then holds a league id. The open
 * status and the join request notice arrive outside this count.
 */
#include "app/models/LeaguesCtrl.h"

#include "app/Leagues/LeaguesData.h"
#include "app/QelEventCenter/QelEvent.h"
#include "app/QelEventCenter/QelEventCenter.h"
#include "app/ServerTime.h"
#include "packages/net/NetEngine.h"
#include "packages/proto/GameCmd.h"
#include "pro_enum.pb.h"
#include "pro_guild.pb.h"
#include "pro_guild_fight.pb.h"

namespace app {

namespace {

LeaguesInfo leaguesInfo(const pro_guild::GuildInfo& g) {
  LeaguesInfo info;
  info.guild_id = g.guild_id();
  info.name = g.name();
  info.level = g.level();
  info.exp = g.exp();
  info.notice = g.notice();
  info.member_number = g.member_number();
  info.chairman_id = g.chairman_id();
  info.chairman_level = g.chairman_level();
  info.chairman_name = g.chairman_name();
  info.guild_icon = g.guild_icon();
  // An absent level becomes -1, which keeps it apart from a level of 0 that was really sent.
  info.auto_accept_level = g.has_auto_accept_level() ? g.auto_accept_level() : -1;
  info.rank = g.rank();
  info.is_apply = g.is_apply();
  return info;
}

DonateInfo donateInfo(const pro_guild::DonateInfo& d) {
  DonateInfo info;
  info.today_donate_type = d.today_donate_type();
  // With no ids in the message, the list keeps the value DonateInfo starts with.
  if (d.donate_award_rewarded_ids_size() > 0)
    info.donate_award_rewarded_ids.assign(d.donate_award_rewarded_ids().begin(), d.donate_award_rewarded_ids().end());
  info.today_donate_num = d.today_donate_num();
  info.donate_progress = d.donate_progress();
  return info;
}

GuildSkillInfo skillInfo(const pro_guild::GuildSkillInfo& s) {
  GuildSkillInfo info;
  info.guild_total_contribution = s.guild_total_contribution();
  if (s.skill_info_size() > 0) {
    // Whatever GuildSkillInfo starts with is dropped only when the message brings skills;
    // otherwise that start value stays.
    info.skill_info.clear();
    for (const auto& k : s.skill_info()) info.skill_info.push_back({k.skill_id(), k.current_level(), k.max_level()});
  }
  return info;
}

// Shared by the member list and the join requests. A card has no permission or contributions, so
// the member list handler adds those afterwards.
LeaguesMemberInfor memberRecord(const pro_common::PlayerCard& card) {
  LeaguesMemberInfor m;
  m.player_id = card.player_id();
  m.hero_id = card.hero_id();
  m.name = card.name();
  m.level = card.level();
  m.vip = card.vip();
  m.power = card.power();
  m.last_offline = card.last_offline();
  m.guild_name = card.guild_name();
  return m;
}

}  // namespace

// The handlers capture this, so handlers_ has to be cleared before the controller goes away.
void LeaguesCtrl::init() {
  handlers_.on<pro_guild_fight::SGetActiveOpenStatus>(game_cmd::SGetActiveOpenStatus,
                                                       [this](const pro_guild_fight::SGetActiveOpenStatus* msg) {
    if (!msg) return;
    // Kept as the span left when the message arrives, not as a moment: an open_time of 1000 at
    // server time 940 stores 60.
    leagues_.SetOpenTime(msg->open_time() - context_.serverTime.getTime());
    leagues_.SetIsOpen(msg->is_open());
    leagues_.Setid(msg->guild_id());
  });
  handlers_.on<pro_guild::SGuildInfo>(game_cmd::SGuildInfo, [this](const pro_guild::SGuildInfo* msg) {
    // Only a reply that carries my_guild_info replaces the record. Without it the old record
    // stays, but the reply still counts, or the window would wait forever.
    if (msg && msg->has_my_guild_info()) {
      const auto& mine = msg->my_guild_info();
      leagues_.reset();
      // The permission travels on as the name of its enum value, and optional parts the server
      // left out become nullopt rather than default records.
      leagues_.SetData(mine.has_permission() ? std::optional(pro_enum::GuildPermission_Name(mine.permission()))
                                             : std::nullopt,
                       mine.personal_contribution(),
                       mine.has_donate_info() ? std::optional(donateInfo(mine.donate_info())) : std::nullopt,
                       mine.has_guild_skill_info() ? std::optional(skillInfo(mine.guild_skill_info())) : std::nullopt,
                       leaguesInfo(mine.guild_info()));
    }
    // Read apart from my_guild_info, so the leave time is taken over even when the reply holds no
    // league.
    if (msg && msg->has_last_leave_guild_time()) leagues_.SetTime(msg->last_leave_guild_time());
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
    // The whole list is replaced, so a reply without a body empties it.
    leagues_.SetLeaguesMem(std::move(members));
    countReply();
  });
  handlers_.on<pro_guild::SRequestJoinList>(game_cmd::SRequestJoinList, [this](const pro_guild::SRequestJoinList* msg) {
    std::vector<LeaguesMemberInfor> requests;
    if (msg)
      for (const auto& card : msg->player_info()) requests.push_back(memberRecord(card));
    leagues_.SetRequestJoinList(std::move(requests));
    countReply();
  });
  handlers_.on<pro_guild::SHaveJoinGuildRequestNotify>(game_cmd::SHaveJoinGuildRequestNotify,
                                                       [this](const pro_guild::SHaveJoinGuildRequestNotify*) {
    // The notice itself is enough and its body is not read. The flag is set before the event so
    // that listeners find it already true.
    leagues_.isHaveRedPoint = true;
    context_.events.DispichEvent(QelEvent::RedDot);
  });
}

void LeaguesCtrl::SendMsg(int index) {
  // Must equal the number of requests sent below whose handlers call countReply: with a higher
  // number the window would never open, with a lower one it would open before all data is in.
  _SendCountMsg = 3;
  // Starting again from 0 before sending lets the window be opened a second time; the count would
  // otherwise go on from the last round.
  _AcceptCountMsg = 0;
  _EnterIndex = index;
  context_.net.sendMessage(game_cmd::CGuildInfo, nullptr, true);
  context_.net.sendMessage(game_cmd::CGuildMemberList, nullptr, true);
  context_.net.sendMessage(game_cmd::CRequestJoinList, nullptr, true);
}

// Counts replies without regard to their kind. After SendMsg the count runs 1, 2, 3 and the window
// opens at 3; a fourth reply makes it 4, which no longer equals 3, so nothing opens twice.
void LeaguesCtrl::countReply() {
  ++_AcceptCountMsg;
  if (_AcceptCountMsg != _SendCountMsg) return;
  // The id is read only now, after the league reply has been stored. The entry index goes to the
  // league window alone, and a callback that is not set leaves the screen as it is.
  if (leagues_.Getid() > 0) {
    if (openLeaguesLayer) openLeaguesLayer(_EnterIndex);
  } else if (openLeaguesAppLayer) {
    openLeaguesAppLayer();
  }
}

}  // namespace app
