#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace app {

// What the result-code display needs of the rest of the client.
struct ErrMessageHooks {
  std::function<std::string()> battleLog;               // the battle log kept for the last battle
  std::function<void(const std::string&)> uploadBattleLog;  // remote log of type 2
  std::function<void()> enterHome;
  std::function<void()> restart;
  std::function<std::string()> guildHasOutText;
};

// Shows the text of a failed reply's result code in a message box. Two codes do more: leaving
// the league returns home after OK; a battle the server computed differently uploads the battle
// log and restarts the client after OK.
class ErrMessage {
 public:
  static void setHooks(ErrMessageHooks hooks);
  static void show(std::int32_t ret);
};

}  // namespace app
