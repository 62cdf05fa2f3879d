#pragma once

#include <cstdint>
#include <string>

namespace app {

// League ranks as the screens compare them; the server names them "CHAIRMAN", "VICE_CHAIRMAN"
// and "MEMBER", and any other name (the applicants' "null") is a member.
namespace league_rank {
inline constexpr int Chairman = 3;
inline constexpr int ViceChairman = 2;
inline constexpr int Member = 1;
int fromName(const std::string& name);
const char* nameOf(int rank);
}  // namespace league_rank

// The words of a member's online state: Language.Leagues Online and Offline, and the units of
// Language.public.
struct OfflineWords {
  std::string online, offline, year, month, day, hour, minute;
};

// A league member or an applicant (who has no rank and no contributions).
struct LeaguesMemberInfor {
  std::int64_t player_id = 0;
  std::int32_t hero_id = 0;  // static pet of the head, 0 for none
  std::string name = "null";
  std::int32_t level = 0;
  std::int32_t vip = 0;
  std::int64_t power = 0;
  std::int64_t last_offline = 0;  // epoch seconds of the last logout; 0 while online
  std::string guild_name = "null";
  std::string permission = "null";
  std::int64_t today_contribution = 0;
  std::int64_t total_contribution = 0;

  int GetPermission() const { return league_rank::fromName(permission); }
  void SetPermission(int rank) { permission = league_rank::nameOf(rank); }
  bool IsOffline() const { return last_offline > 0; }
  // Whole days since the last logout at `now` (server seconds); 0 while online.
  std::int64_t GetOfflineDay(std::int64_t now) const;
  // "在線", or "離線" with the largest whole unit of the time away (at least one minute).
  std::string TransformationTime(std::int64_t now, const OfflineWords& words) const;
  void reset() { *this = LeaguesMemberInfor{}; }
};

}  // namespace app
