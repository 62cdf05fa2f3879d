/*
 * Computes the season countdown, the buy dialog's figures and the record rows from values passed
 * in, with no state kept between calls.
 */
#include "app/records/Strategy/MeleeRules.h"

#include "app/base/TextFormat.h"

#include <cstdio>

namespace app::melee_rules {

namespace {
constexpr int kWin = 2;  // FIGHTRESULT WIN, for the left side
}

std::int64_t seasonSecondsLeft(const ServerDate& d) {
  // Counts to Sunday 20:59:59; Wednesday 10:00:00 gives 106 hours and 3599 seconds, 385199 in all.
  std::int64_t count = (static_cast<std::int64_t>(7 - d.weekday) * 24 + (20 - d.hour)) * 3600 +
                       static_cast<std::int64_t>(59 - d.minute) * 60 + (59 - d.second);
  // A day number below the weekday means the server opened after Monday. The branches exclude each
  // other, so Sunday night of such a week adds one week, not two.
  if (d.serverDay < 8 && d.serverDay < d.weekday) {
    count += kWeek;
  } else if (d.weekday == 7 && d.hour >= 21) {
    count += kWeek;
  }
  return count;
}

std::string timeString(std::int64_t t, const std::string& withDays) {
  if (t < 0) t = 0;
  const long long days = t / 86400, hours = (t % 86400) / 3600, minutes = (t % 3600) / 60, seconds = t % 60;
  if (days == 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    return text;
  }
  return fillText(withDays, {days, hours, minutes, seconds});
}

TryPurchase tryPurchase(int currentBuytimes, int allowed, std::optional<std::int64_t> price) {
  TryPurchase p;
  // currentBuytimes is the number of the next purchase, so 1 means none made yet.
  p.made = currentBuytimes - 1;
  p.allowed = allowed;
  p.left = allowed - p.made;
  p.price = price;
  return p;
}

RecordView recordView(std::int64_t leftPlayerId, std::int64_t playerId, int result, int leftChange, int rightChange) {
  RecordView view;
  view.attacked = leftPlayerId == playerId;
  // The result is stated for the left side, so a defender wins whenever the left side did not.
  view.won = view.attacked ? result == kWin : result != kWin;
  view.change = view.attacked ? leftChange : rightChange;
  return view;
}

ChangeLabel changeLabel(int change) {
  if (change < 0) return {true, "/" + std::to_string(-change)};
  if (change == 0) return {false, "0"};
  return {false, "." + std::to_string(change)};
}

}  // namespace app::melee_rules
