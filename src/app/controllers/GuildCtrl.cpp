/*
 * Converts the server's guild messages into the client's records: applyGuildInfo rewrites a
 * DyGuild from a whole reply, using getGuildInfo for the guild and memberOf for each member.
 */
#include "app/controllers/GuildCtrl.h"

#include "app/records/Guilde/GuildInfoFields.h"

#include "pro_guild.pb.h"

namespace app::GuildCtrl {

GuildRecord getGuildInfo(const pro_guild::GuildInfo& g) {
  GuildRecord r;
  copyGuildInfo(g, r);
  // Falls back to the icon when no flag is sent: a guild with icon 7 and no flag gets flag 7.
  r.guild_flag = g.has_guild_flag() ? g.guild_flag() : g.guild_icon();
  r.fight_normal_times = g.fight_normal_times();
  r.fight_boss_times = g.fight_boss_times();
  // An absent boss id becomes 1, while the highest boss id below is taken as it comes.
  r.boss_config_id = g.has_boss_config_id() ? g.boss_config_id() : 1;
  r.max_boss_config_id = g.max_boss_config_id();
  r.dialy_contribution = g.has_dialy_contribution() ? g.dialy_contribution() : 0;
  r.ritzy_dinner_open = g.ritzy_dinner_open();
  r.next_ritzy_dinner_open = g.next_ritzy_dinner_open();
  r.is_apply_gvg = g.is_apply_gvg();
  return r;
}

GuildMemberRecord memberOf(const pro_guild::GuildMemberRecord& m) {
  GuildMemberRecord r;
  r.player_id = m.player_id();
  r.level = m.level();
  r.name = m.name();
  r.icon_id = m.icon_id();
  r.position = m.position();
  r.energy_contrib = m.energy_contrib();
  r.arena_contrib = m.arena_contrib();
  r.guild_pve_contrib = m.guild_pve_contrib();
  r.last_offline_time = m.last_offline_time();
  return r;
}

void applyGuildInfo(DyGuild& guild, const pro_guild::SGuildInfo& reply) {
  // A reply without guild info blanks the record, so nothing of an earlier guild remains.
  guild.guild_info = reply.has_guild_info() ? getGuildInfo(reply.guild_info()) : GuildRecord{};
  // Members are added one by one, so the old ones must go first or a repeated reply would mix with
  // them.
  guild.members.clear();
  for (const auto& m : reply.members()) guild.addMemberProto(memberOf(m));
  guild.last_join_guild_time = reply.last_join_guild_time();
  guild.got_reward = reply.got_reward();
  guild.got_boss_reward = reply.got_boss_reward();
  guild.is_signed = reply.is_signed();
  guild.play_guild_boss_times = reply.play_guild_boss_times();
  guild.is_in_gvg = reply.is_in_gvg();
  guild.buy_action_times = reply.buy_action_times();
}

}  // namespace app::GuildCtrl
