/*
 * Resets and refills the league state while keeping the league war's opening apart from it.
 * SetData replaces the standing as a whole instead of merging it, so the member and request lists
 * have to be set after it.
 */
#include "app/Leagues/LeaguesData.h"

namespace app {

void LeaguesData::reset() {
  const bool open = isOpen_;
  const std::int64_t seconds = openSeconds_;
  *this = LeaguesData();
  // Saved above and put back here, since the assignment resets every field.
  isOpen_ = open;
  openSeconds_ = seconds;
}

void LeaguesData::SetData(std::optional<std::string> permissionName, std::optional<std::int64_t> personalContribution,
                          std::optional<DonateInfo> donateInfo, std::optional<GuildSkillInfo> skillInfo,
                          std::optional<LeaguesInfo> leaguesInfo) {
  permission = permissionName.value_or("null");
  personal_contribution = personalContribution.value_or(0);
  donate_info = donateInfo.value_or(DonateInfo{});
  guild_skill_info = skillInfo.value_or(GuildSkillInfo{});
  // Even without leaguesInfo this leaves a default record with id 0, whereas reset leaves info
  // empty.
  info = leaguesInfo.value_or(LeaguesInfo{});
  members.clear();
  joinRequests.clear();
  last_leave_guild_time = 0;
  isHaveRedPoint = false;
}

void LeaguesData::Setid(std::int64_t id) {
  if (id < 0) return;
  if (!info) info = LeaguesInfo{};
  info->guild_id = id;
}

const std::string& LeaguesData::GetLeaguesName() const {
  // Static, so the returned reference stays valid when there is no league.
  static const std::string none;
  return info ? info->name : none;
}

}  // namespace app
