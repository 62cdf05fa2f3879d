/*
 * Holds the player's guild state and answers the questions the screens ask of it. Permissions
 * start from the player's id, which a service supplies, go through the members map to the position
 * string and compare it with the known positions. Changes of chairman must keep two places in
 * step, the positions in members and the chairman fields in guild_info. The red point checks
 * combine claimed-reward bits, counters and server time, and an unset service makes the check that
 * needs it fall back to a quiet answer.
 */
#include "app/records/DataCenter/DyGuild.h"

namespace app {

// Clears the guild state but keeps services_, so the object goes on working for the next login. A
// fresh GuildRecord has guild_id 0, which also turns checkRedPoint() off.
void DyGuild::reset() {
  guild_info = GuildRecord{};
  last_join_guild_time = 0;
  members.clear();
  got_reward = 0;
  got_boss_reward = 0;
  is_signed = false;
  play_guild_boss_times = 0;
  is_in_gvg = false;
  buy_action_times = 0;
  join_reqs.clear();
  // Cleared along with the list, because an empty join_reqs with this flag set means that a list
  // arrived and had nobody in it.
  has_join_reqs = false;
}

// The returned reference stays valid while other members are added, since map nodes do not move;
// erasing this member or calling reset() ends it. guild_info.member_number is not touched.
GuildMemberRecord& DyGuild::addMemberProto(const GuildMemberRecord& member) {
  auto& stored = members[member.player_id];
  stored = member;
  return stored;
}

// Null counts as 0, so the result of findMySelf() can be passed in unchecked.
std::int64_t DyGuild::getContrib(const GuildMemberRecord* member) {
  if (!member) return 0;
  return member->energy_contrib + member->arena_contrib + member->guild_pve_contrib;
}

const GuildMemberRecord* DyGuild::findMySelf() const {
  if (!services_.myPlayerId) return nullptr;
  auto it = members.find(services_.myPlayerId());
  return it == members.end() ? nullptr : &it->second;
}

const GuildMemberRecord* DyGuild::findChairman() const {
  auto it = members.find(guild_info.chairman_id);
  return it == members.end() ? nullptr : &it->second;
}

// The view points into the stored record, so use it before the position is changed or the member
// erased.
std::string_view DyGuild::myPosition() const {
  const auto* me = findMySelf();
  return me ? std::string_view(me->position) : std::string_view();
}

namespace {
bool isChairman(std::string_view p) { return p == Define::Guild_Position::CHAIRMAN; }
bool isVice(std::string_view p) { return p == Define::Guild_Position::VICE_CHAIRMAN; }
bool isMember(std::string_view p) { return p == Define::Guild_Position::MEMBER; }
}  // namespace

bool DyGuild::canIchangeNotice() const { return isChairman(myPosition()) || isVice(myPosition()); }
bool DyGuild::canIchangeName() const { return isChairman(myPosition()); }
bool DyGuild::canIdismissGuild() const { return isChairman(myPosition()); }
bool DyGuild::canIaccpetMember() const { return isChairman(myPosition()) || isVice(myPosition()); }
// The chairman is left out: he has to hand the post over or dismiss the guild.
bool DyGuild::canIexitGuild() const { return isVice(myPosition()) || isMember(myPosition()); }
bool DyGuild::canIsetAutoAccept() const { return isChairman(myPosition()); }
bool DyGuild::canIOpenWar() const { return isChairman(myPosition()) || isVice(myPosition()); }

// Naming a new chairman also makes the player vice chairman. If player 7 promotes member 9, then 9
// becomes chairman, 7 becomes vice chairman and guild_info.chairman_id becomes 9. Other positions
// change just the target's record.
void DyGuild::changePosition(std::int64_t target_id, std::string_view target_position) {
  auto it = members.find(target_id);
  if (it != members.end()) it->second.position = std::string(target_position);
  if (target_position != Define::Guild_Position::CHAIRMAN) return;
  if (services_.myPlayerId) {
    auto mine = members.find(services_.myPlayerId());
    if (mine != members.end()) mine->second.position = std::string(Define::Guild_Position::VICE_CHAIRMAN);
  }
  updateChairmanInfo(it == members.end() ? nullptr : &it->second);
}

void DyGuild::beChairman() {
  // The old chairman is found through guild_info.chairman_id, so this must come before
  // updateChairmanInfo() overwrites that id. He drops to plain member, not to vice chairman as in
  // changePosition().
  if (auto it = members.find(guild_info.chairman_id); it != members.end())
    it->second.position = std::string(Define::Guild_Position::MEMBER);
  if (!services_.myPlayerId) return;
  auto mine = members.find(services_.myPlayerId());
  if (mine == members.end()) return;
  mine->second.position = std::string(Define::Guild_Position::CHAIRMAN);
  updateChairmanInfo(&mine->second);
}

// guild_info holds copies of the name and level, which do not follow later changes to the member
// record. Null leaves them as they are.
void DyGuild::updateChairmanInfo(const GuildMemberRecord* chairman) {
  if (!chairman) return;
  guild_info.chairman_id = chairman->player_id;
  guild_info.chairman_name = chairman->name;
  guild_info.chairman_level = chairman->level;
}

void DyGuild::kickMember(std::int64_t target_id) {
  members.erase(target_id);
  guild_info.member_number -= 1;
}

int DyGuild::viceChairmanCount() const {
  int n = 0;
  for (const auto& [id, m] : members)
    if (isVice(m.position)) ++n;
  return n;
}

namespace {
// Boss level n is bit n - 1; levels outside 1..32 have no bit.
std::uint32_t bossBit(int boss_lv) { return boss_lv >= 1 && boss_lv <= 32 ? (1u << (boss_lv - 1)) : 0u; }
}  // namespace

// With got_boss_reward at 5, binary 101, levels 1 and 3 are claimed and level 2 is not. The
// unsigned cast keeps level 32, the sign bit, an ordinary bit; a level without a bit reads as
// unclaimed.
bool DyGuild::isGetBossReward(int boss_lv) const {
  return (static_cast<std::uint32_t>(got_boss_reward) & bossBit(boss_lv)) != 0;
}

// Claiming level 2 turns 5 into 7, and a second call for it would turn 7 back into 5, so check
// isGetBossReward() first.
void DyGuild::setBossReward(int boss_lv) {
  got_boss_reward = static_cast<std::int32_t>(static_cast<std::uint32_t>(got_boss_reward) ^ bossBit(boss_lv));
}

bool DyGuild::checkContributeRedPoint() const {
  if (!services_.rewardRows) return false;
  for (const auto& row : services_.rewardRows())
    if (!isGetContributeReward(row.mark) && row.contribute <= guild_info.dialy_contribution) return true;
  return false;
}

bool DyGuild::checkBossRedPoint() const {
  // The stop at 32 matters: higher levels have no bit, would read as unclaimed and would keep the
  // red point lit for good.
  for (int lv = 1; lv <= guild_info.max_boss_config_id && lv <= 32; ++lv)
    if (!isGetBossReward(lv)) return true;
  return false;
}

bool DyGuild::checkGuildTollageRedPoint() const {
  // Without a server clock the hour is 0, which lies outside the boss hours, so no red point
  // shows.
  const int hour = services_.serverHour ? services_.serverHour() : 0;
  return inBossHours(hour) && play_guild_boss_times < kBossPlaysADay;
}

bool DyGuild::checkRedPoint() const {
  // This test comes first because is_signed is also false for a player without a guild, who would
  // otherwise be told to sign in.
  if (guild_info.guild_id == 0) return false;
  if (!is_signed) return true;
  return checkContributeRedPoint() || checkBossRedPoint() || checkGuildTollageRedPoint();
}

Define::Guild_War_Day_Type DyGuild::warTypeOfWeekday(int weekday) {
  switch (weekday) {
    case 1:
    case 3:
      return Define::Guild_War_Day_Type::Can_Sign;
    case 2:
    case 4:
      return Define::Guild_War_Day_Type::War_Day;
    default:
      return Define::Guild_War_Day_Type::Not_Open;
  }
}

Define::Guild_War_Day_Type DyGuild::getTodyWarType() const {
  // An unset weekday service gives 0, which falls to the default case, Not_Open.
  return warTypeOfWeekday(services_.serverWeekday ? services_.serverWeekday() : 0);
}

}  // namespace app
