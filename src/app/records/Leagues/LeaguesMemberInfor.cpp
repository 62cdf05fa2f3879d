/*
 * Translates league ranks to and from the server's names and words how long a member has been
 * away. Both time methods take `now` from the caller and treat a last_offline of 0 or less as
 * online.
 */
#include "app/records/Leagues/LeaguesMemberInfor.h"

#include <algorithm>
#include <utility>

namespace app {

namespace league_rank {

int fromName(const std::string& name) {
  if (name == "CHAIRMAN") return Chairman;
  if (name == "VICE_CHAIRMAN") return ViceChairman;
  // Any other name, "null" included, ranks as Member.
  return Member;
}

const char* nameOf(int rank) {
  if (rank == Chairman) return "CHAIRMAN";
  if (rank == ViceChairman) return "VICE_CHAIRMAN";
  return "MEMBER";
}

}  // namespace league_rank

std::int64_t LeaguesMemberInfor::GetOfflineDay(std::int64_t now) const {
  if (last_offline <= 0) return 0;
  return std::max<std::int64_t>(now - last_offline, 0) / 86400;
}

std::string LeaguesMemberInfor::TransformationTime(std::int64_t now, const OfflineWords& texts) const {
  if (last_offline <= 0) return texts.online;
  const std::int64_t away = std::max<std::int64_t>(now - last_offline, 0);
  const std::pair<std::int64_t, const std::string*> units[] = {
      {31536000, &texts.year}, {2592000, &texts.month}, {86400, &texts.day}, {3600, &texts.hour}, {60, &texts.minute}};
  // Largest unit first, rounded down: 90000 seconds reads as 1 day.
  for (const auto& [seconds, unit] : units)
    if (away / seconds > 0) return texts.offline + std::to_string(away / seconds) + *unit;
  // Under a minute still shows as 1 minute.
  return texts.offline + "1" + texts.minute;
}

}  // namespace app
