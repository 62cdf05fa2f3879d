/*
 * Holds the rules of the summon reveal: how many rewards fit and in which slots, the souls a draw
 * brings, what its repeat is, and the share line. Draw kinds are told apart by their text; a
 * time-limited draw carries an int instead, which textOf turns into null.
 */
#include "app/records/Call/SummonRevealRules.h"

#include <algorithm>

namespace app::summon_reveal {

namespace {
const std::string* textOf(const CallType& type) { return std::get_if<std::string>(&type); }

// The length of the last UTF-8 character of a non-empty text.
std::size_t lastCharLength(const std::string& text) {
  // Steps back over UTF-8 continuation bytes, so a three-byte comma is removed whole and no broken
  // character stays behind.
  std::size_t n = 1;
  while (n < text.size() && (static_cast<unsigned char>(text[text.size() - n]) & 0xC0) == 0x80) ++n;
  return n;
}
}  // namespace

int shownCount(std::size_t rewards, int markNum) {
  // With markNum 1, slotOf starts at slot 3, so reward 8 takes slot 10 and a ninth would have no
  // place.
  const int room = markNum == 1 ? kSlots - 2 : kSlots;
  return static_cast<int>(std::min<std::size_t>(rewards, static_cast<std::size_t>(room)));
}

int slotOf(int i, int markNum) { return markNum == 1 ? i + 2 : i; }

int soulsOf(const CallType& type) {
  const std::string* text = textOf(type);
  if (!text) return 0;
  if (*text == "DIAMOND_FREE" || *text == "DIAMOND_ONCE") return kSoulsPerDraw;
  if (*text == "DIAMOND_TEN") return 10 * kSoulsPerDraw;
  return 0;
}

CallType repeatOf(const CallType& type) {
  const std::string* text = textOf(type);
  if (text && *text == "DIAMOND_FREE") return std::string("DIAMOND_ONCE");
  return type;
}

bool isDiamondDraw(const CallType& type) { return soulsOf(type) > 0; }

std::string shareText(const DyCall::ShareData& data, const std::string& equipWord, const std::string& heroWord) {
  std::string text = ":";
  if (!data.equipName.empty()) text += equipWord + data.equipName;
  if (!data.heroName.empty()) text += heroWord + data.heroName;
  // Only the leading ":" is there, so there is no comma to drop.
  if (text.size() <= 1) return {};
  text.erase(text.size() - lastCharLength(text));
  return text;
}

}  // namespace app::summon_reveal
