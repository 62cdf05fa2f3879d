#pragma once

#include "pro_chat.pb.h"

#include <cstdint>
#include <map>
#include <vector>

namespace app {

// The chat lines of the first-generation chat window and the war panel, the world-talk
// cool-down, the player's own talk ban, the players this client reported and the barrage switch.
struct DyChat {
  struct Mute {
    std::int64_t mute_time = 0;  // end of the mute, server epoch seconds
  };

  std::vector<pro_chat::chat_message> chatMessage;  // world lines, oldest first
  std::vector<pro_chat::chat_message> chatGuild;    // association lines
  int chatTime = 0;                                 // seconds left of the world-talk pause
  bool is_show_barrage = false;
  std::int64_t mute_time = 0;                       // end of the own talk ban
  std::map<std::int64_t, Mute> mute_players;
  std::int64_t player_id = 0;                       // the player reported last

  // Copies nine fields of the line (not `hero_id`), with no cap.
  void addChat(const pro_chat::chat_message& msg) { chatMessage.push_back(copyOf(msg)); }
  void addChatGuild(const pro_chat::chat_message& msg) { chatGuild.push_back(copyOf(msg)); }
  // Empties both lists, the cool-down and the barrage switch; the mutes stay.
  void reset() {
    chatMessage.clear();
    chatGuild.clear();
    chatTime = 0;
    is_show_barrage = false;
  }
  // A report of this sender is in force at `now`.
  bool isMuted(std::int64_t playerId, std::int64_t now) const {
    auto it = mute_players.find(playerId);
    return it != mute_players.end() && it->second.mute_time != 0 && now <= it->second.mute_time;
  }

 private:
  static pro_chat::chat_message copyOf(const pro_chat::chat_message& msg) {
    pro_chat::chat_message copy = msg;
    copy.clear_hero_id();
    return copy;
  }
};

}  // namespace app
