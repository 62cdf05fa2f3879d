#pragma once

#include "app/records/Leagues/LeaguesData.h"

#include "common.pb.h"
#include "pro_guild.pb.h"

namespace app {

// The league records of the server's league messages.
LeaguesInfo leaguesInfo(const pro_guild::GuildInfo& guild);
LeaguesMemberInfor memberRecord(const pro_common::PlayerCard& card);
// The player's standing in the league (the league-info and create replies): the league data is
// reset, then loaded; parts the message lacks take their defaults.
void applyMyGuild(LeaguesData& leagues, const pro_guild::MyGuildInfo& mine);

}  // namespace app
