/*
 * Trims typed text and words a player's offline time, taking the span from offlineSpan and the
 * words from kitText.
 */
#include "app/records/Friends/SocialText.h"

#include "app/base/KitText.h"
#include "app/records/Friends/FriendsData.h"

namespace app::social {

std::string trimBlank(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  const auto first = text.find_first_not_of(kBlanks);
  // Empty or all-blank text ends here, which keeps npos out of the length arithmetic below.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return std::string(text.substr(first, last - first + 1));
}

std::string offlineText(const FriendInfo& info, std::int64_t now) {
  const OfflineSpan span = offlineSpan(info.last_offline, now);
  if (span.unit == OfflineSpan::kOnline) return kitText("Leagues", "Online");
  // Indexed by OfflineSpan::Unit, so both must keep the same order: kDays is 3 and picks "day".
  static constexpr const char* kUnits[] = {"", "year", "month", "day", "time", "branch"};
  return kitText("Leagues", "Offline") + std::to_string(span.number) + kitText("public", kUnits[span.unit]);
}

}  // namespace app::social
