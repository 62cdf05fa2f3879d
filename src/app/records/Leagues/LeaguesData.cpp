/*
 * Keeps the player's league state and answers the questions the screens ask of it. SetData
 * replaces the league part as a whole, and the smaller setters then patch it. The league record is
 * optional: getters fall back to defaults without it, while setters create it through record().
 * The war's opening is held apart, as a moment on the clock given by setClock, so that clock
 * should be set before SetOpenTime.
 */
#include "app/records/Leagues/LeaguesData.h"

namespace app {

namespace {
// Shared by members and join requests; gives the first match or end(). A template, so that it
// serves const and non-const lists.
template <class List>
auto findPlayer(List& list, std::int64_t playerId) {
  return std::find_if(list.begin(), list.end(), [playerId](const auto& m) { return m.player_id == playerId; });
}
}  // namespace

void LeaguesData::reset() {
  // Assigning a fresh object wipes every field, so whatever must survive is taken out first. A new
  // field that should outlive a league change has to be carried over here too.
  auto keepClock = std::move(now_);
  const bool open = isOpen_, reg = isReg_;
  const int status = timeStatus_;
  const std::int64_t openAt = openAt_;
  *this = LeaguesData();
  now_ = std::move(keepClock);
  isOpen_ = open;
  isReg_ = reg;
  timeStatus_ = status;
  openAt_ = openAt;
}

void LeaguesData::clear() {
  // Only the clock survives; without it now() would answer 0.
  auto keepClock = std::move(now_);
  *this = LeaguesData();
  now_ = std::move(keepClock);
}

void LeaguesData::SetData(std::optional<std::string> permissionName, std::optional<std::int64_t> personalContribution,
                          std::optional<DonateInfo> donateInfo, std::optional<GuildSkillInfo> skillInfo,
                          std::optional<LeaguesInfo> leaguesInfo) {
  permission = permissionName.value_or("null");
  personal_contribution = personalContribution.value_or(0);
  donate_info = donateInfo.value_or(DonateInfo{});
  guild_skill_info = skillInfo.value_or(GuildSkillInfo{});
  // `info` is set even when no league came, then holding guild_id 0, so test the id and not the
  // optional.
  info = leaguesInfo.value_or(LeaguesInfo{});
  members.clear();
  joinRequests.clear();
  last_leave_guild_time = 0;
  isHaveRedPoint = false;
}

// Creates the record on first write, so a setter works before SetData.
LeaguesInfo& LeaguesData::record() {
  if (!info) info = LeaguesInfo{};
  return *info;
}

void LeaguesData::Setid(std::int64_t id) {
  if (id < 0) return;
  record().guild_id = id;
}

const std::string& LeaguesData::GetChairManName() const {
  // The getter returns a reference, so the fallback must outlive the call.
  static const std::string none;
  return info ? info->chairman_name : none;
}

const std::string& LeaguesData::GetLeaguesName() const {
  static const std::string none;
  return info ? info->name : none;
}

const std::string& LeaguesData::GetLeaguesNotice() const {
  static const std::string none;
  return info ? info->notice : none;
}

// Null when the player is not listed. The pointer goes into the vector and may dangle once members
// are added, removed or replaced.
LeaguesMemberInfor* LeaguesData::GetLeaguesMem(std::int64_t playerId) {
  auto it = findPlayer(members, playerId);
  return it == members.end() ? nullptr : &*it;
}

void LeaguesData::RemoveLeaguesMem(std::int64_t playerId) {
  auto it = findPlayer(members, playerId);
  if (it != members.end()) members.erase(it);
}

LeaguesMemberInfor* LeaguesData::AddMembersTotalcontribution(std::int64_t playerId, std::int64_t n) {
  LeaguesMemberInfor* m = GetLeaguesMem(playerId);
  if (m) m->total_contribution += n;
  return m;
}

LeaguesMemberInfor* LeaguesData::AddMembersTodaycontribution(std::int64_t playerId, std::int64_t n) {
  LeaguesMemberInfor* m = GetLeaguesMem(playerId);
  if (m) m->today_contribution += n;
  return m;
}

void LeaguesData::AddRequestJoinList(const LeaguesMemberInfor& applicant) {
  // A second request from the same player is dropped and the first entry stays.
  if (findPlayer(joinRequests, applicant.player_id) == joinRequests.end()) joinRequests.push_back(applicant);
}

void LeaguesData::RemoveForRequestJoinList(std::int64_t playerId) {
  auto it = findPlayer(joinRequests, playerId);
  if (it != joinRequests.end()) joinRequests.erase(it);
}

bool LeaguesData::IsChestClaimed(int chest) const {
  // The initial zeros in this list match no chest, as chests count from 1.
  const auto& ids = donate_info.donate_award_rewarded_ids;
  return std::find(ids.begin(), ids.end(), chest) != ids.end();
}

bool LeaguesData::IsDonateAwardRewarded(const LeaguesTables& tables) const {
  // Without a league the level is 0; a level with no row means nothing to claim.
  const GuildLevelRow* row = tables.level(Getlevel());
  if (!row) return false;
  // Chest n has its threshold at index n - 1.
  for (int chest = 1; chest <= 4; ++chest)
    if (!IsChestClaimed(chest) && donate_info.donate_progress >= row->progress[chest - 1]) return true;
  return false;
}

std::int64_t LeaguesData::GetLeaguesTotalContribution() {
  auto& total = guild_skill_info.guild_total_contribution;
  // The floor is written back, not just returned: after -5 is read as 0, adding 10 gives 10 and
  // not 5.
  if (total <= 0) total = 0;
  return total;
}

std::int64_t LeaguesData::GetMyTotalContribution() {
  if (personal_contribution <= 0) personal_contribution = 0;
  return personal_contribution;
}

// With class 3 standing at level 2, (3, 2) returns {3, 3}; if no entry matches, it returns {3, 2},
// so an unchanged level tells the caller nothing was raised.
std::pair<int, int> LeaguesData::UpgradeLeaguesSkill(int skillId, int level) {
  for (auto& skill : guild_skill_info.skill_info)
    if (skill.skill_id == skillId && skill.current_level == level) return {skillId, ++skill.current_level};
  return {skillId, level};
}

std::pair<int, int> LeaguesData::UpgradeLeaguesMaxSkill(int skillId, int level) {
  for (auto& skill : guild_skill_info.skill_info)
    if (skill.skill_id == skillId && skill.max_level == level) return {skillId, ++skill.max_level};
  return {skillId, level};
}

// Stores a moment, not a duration: 60 seconds set at clock 1000 gives 1060, and GetOpenTime at
// 1045 answers 15. Negative input counts as 0.
void LeaguesData::SetOpenTime(std::int64_t seconds) { openAt_ = now() + std::max<std::int64_t>(seconds, 0); }

std::int64_t LeaguesData::GetOpenTime() {
  const std::int64_t left = openAt_ - now();
  // An opening already past is moved up to the present.
  if (left <= 0) openAt_ = now();
  return std::max<std::int64_t>(left, 0);
}

}  // namespace app
