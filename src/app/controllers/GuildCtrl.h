#pragma once

#include "app/records/DataCenter/DyGuild.h"

namespace pro_guild {
class GuildInfo;
class GuildMemberRecord;
class SGuildInfo;
}  // namespace pro_guild

namespace app {

// The association's controller. The association shares its reply `SGuildInfo` (and the join
// requests of `SRequestJoinList`) with the leagues, whose controller holds the one handler of
// each from login and hands the association its part through these functions.
namespace GuildCtrl {

// The association record of a server record; the daily contribution is 0 when it lacks one.
GuildRecord getGuildInfo(const pro_guild::GuildInfo& ginfo);
GuildMemberRecord memberOf(const pro_guild::GuildMemberRecord& member);
// Fills the association state from an association reply: the record, the members (replaced
// whole), the last joining, the claimed bits, the sign-in, the plays and the war flags. A
// reply without an association record leaves the player in no association.
void applyGuildInfo(DyGuild& guild, const pro_guild::SGuildInfo& reply);

}  // namespace GuildCtrl

}  // namespace app
