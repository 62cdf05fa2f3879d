#pragma once

#include "pro_guild.pb.h"

namespace app {

// What an association's server record says of it, copied into the record of each screen that
// shows associations (the association's own state, the league lists), which keep these fields
// under the message's own names. The picture and the screen's own flags are left to the caller:
// the two read them from different fields.
template <class Record>
void copyGuildInfo(const pro_guild::GuildInfo& guild, Record& record) {
  record.guild_id = guild.guild_id();
  record.name = guild.name();
  record.level = guild.level();
  record.exp = guild.exp();
  record.notice = guild.notice();
  record.member_number = guild.member_number();
  record.chairman_id = guild.chairman_id();
  record.chairman_level = guild.chairman_level();
  record.chairman_name = guild.chairman_name();
  // No auto-accept level: applicants wait for the chairman.
  record.auto_accept_level = guild.has_auto_accept_level() ? guild.auto_accept_level() : -1;
  record.rank = guild.rank();
}

}  // namespace app
