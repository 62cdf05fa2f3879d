/*
 * Converts the server's league messages into the client's own records. Shared fields go through
 * copyGuildInfo and copyPlayerCard, and the fields specific to each record are set afterwards.
 * applyMyGuild joins these pieces and hands them to LeaguesData in a single SetData call.
 */
#include "app/records/Leagues/MyGuildRecord.h"

#include "app/records/Friends/PlayerCardFields.h"
#include "app/records/Guilde/GuildInfoFields.h"

#include "pro_enum.pb.h"

namespace app {

namespace {

DonateInfo donateInfo(const pro_guild::DonateInfo& d) {
  DonateInfo info;
  info.today_donate_type = d.today_donate_type();
  // With no ids in the message, the list keeps the default that DonateInfo starts with.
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
    // Default entries are dropped only once the message brings skills of its own; otherwise they
    // would stay in front of the received ones.
    info.skill_info.clear();
    for (const auto& k : s.skill_info()) info.skill_info.push_back({k.skill_id(), k.current_level(), k.max_level()});
  }
  return info;
}

}  // namespace

LeaguesInfo leaguesInfo(const pro_guild::GuildInfo& g) {
  LeaguesInfo info;
  copyGuildInfo(g, info);
  info.guild_icon = g.guild_icon();
  info.is_apply = g.is_apply();
  return info;
}

LeaguesMemberInfor memberRecord(const pro_common::PlayerCard& card) {
  LeaguesMemberInfor m;
  copyPlayerCard(card, m);
  m.last_offline = card.last_offline();
  return m;
}

void applyMyGuild(LeaguesData& leagues, const pro_guild::MyGuildInfo& mine) {
  // Resetting first keeps values of an earlier league from surviving where the new message is
  // silent.
  leagues.reset();
  // Absent parts travel as nullopt, so SetData can tell them from parts sent with zero values. The
  // permission is passed as its enum name, the text form that league_rank::fromName reads.
  leagues.SetData(mine.has_permission() ? std::optional(pro_enum::GuildPermission_Name(mine.permission())) : std::nullopt,
                  mine.personal_contribution(),
                  mine.has_donate_info() ? std::optional(donateInfo(mine.donate_info())) : std::nullopt,
                  mine.has_guild_skill_info() ? std::optional(skillInfo(mine.guild_skill_info())) : std::nullopt,
                  leaguesInfo(mine.guild_info()));
}

}  // namespace app
