#pragma once

#include "engine/base/Color.h"

#include "pro_chat.pb.h"

#include <cstdint>
#include <vector>

namespace app {

// The colour of a sender's text by VIP level: below 5 white, 5 to 8 green, 9 to 12 blue, 13 and
// above purple (the barrage uses the same bands).
engine::Color3B vipTalkColor(int vipLevel);

// Appends an accepted line to a live window's list: from 10 lines on the oldest one goes first.
void appendAcceptedLine(std::vector<pro_chat::chat_message>& list, const pro_chat::chat_message& line);

// Removes every line of that player.
void removeLinesOf(std::vector<pro_chat::chat_message>& list, std::int64_t playerId);

}  // namespace app
