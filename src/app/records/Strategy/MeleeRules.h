#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app::melee_rules {

constexpr std::int64_t kWeek = 7 * 86400;

// The server's calendar for the season countdown: its day number (1 on its opening day), the
// weekday (1 Monday .. 7 Sunday) and the time of day.
struct ServerDate {
  int serverDay = 1;
  int weekday = 1;
  int hour = 0, minute = 0, second = 0;
};

// Seconds left in the weekly season, which ends on Sundays at 21:00 server time: to this
// Sunday 20:59:59, or a week more when the server opened after this week's Monday (its first,
// partial week runs on) or when this Sunday's end has passed.
std::int64_t seasonSecondsLeft(const ServerDate& date);

// The countdown text: "%02d:%02d:%02d" without whole days; with days, `withDays` filled with
// days, hours, minutes and seconds.
std::string timeString(std::int64_t seconds, const std::string& withDays);

// The buy dialog's figures: purchases made, allowed by the VIP row and left, and the price of
// the next one (none when the table has no row for it).
struct TryPurchase {
  int made = 0;
  int allowed = 0;
  int left = 0;
  std::optional<std::int64_t> price;
  // Yes on the dialog asks the server only while a purchase is left and priced.
  bool canBuy() const { return allowed >= made + 1 && price.has_value(); }
};
TryPurchase tryPurchase(int currentBuytimes, int allowed, std::optional<std::int64_t> price);

// What a record row shows for the player: attacked (the player is the left side) or defended,
// won, and the change the fight brought to the player.
struct RecordView {
  bool attacked = false;
  bool won = false;
  int change = 0;
};
RecordView recordView(std::int64_t leftPlayerId, std::int64_t playerId, int result, int leftChange, int rightChange);
// The change as the record's labels write it: "/n" on the green label below 0, "0" and ".n"
// on the red one.
struct ChangeLabel {
  bool green = false;
  std::string text;
};
ChangeLabel changeLabel(int change);

}  // namespace app::melee_rules
