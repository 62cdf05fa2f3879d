/*
 * Picks the chat text colour by VIP level and keeps a window's list of lines short.
 */
#include "app/records/ChatEx/ChatRules.h"

#include <algorithm>

namespace app {

engine::Color3B vipTalkColor(int vipLevel) {
  if (vipLevel < 5) return {0xff, 0xff, 0xff};
  if (vipLevel <= 8) return {0xb8, 0xee, 0x36};
  if (vipLevel <= 12) return {0x5b, 0xf5, 0xff};
  return {0xf0, 0x79, 0xf8};
}

void appendAcceptedLine(std::vector<pro_chat::chat_message>& list, const pro_chat::chat_message& line) {
  constexpr std::size_t kKeptBeforeDrop = 10;
  // One line goes for each one added, so a list of ten stays at ten; a longer list is not cut back
  // to it.
  if (list.size() >= kKeptBeforeDrop) list.erase(list.begin());
  list.push_back(line);
}

void removeLinesOf(std::vector<pro_chat::chat_message>& list, std::int64_t playerId) {
  // remove_if keeps the order of the remaining lines.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [playerId](const pro_chat::chat_message& line) { return line.player_id() == playerId; }),
             list.end());
}

}  // namespace app
