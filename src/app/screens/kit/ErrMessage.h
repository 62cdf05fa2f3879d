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
// The log of the last battle the client ran, kept by the battle for the desync report.
class LastBattleLog {
 public:
  static void keep(std::string log);
  static const std::string& text();
};

class ErrMessage {
 public:
  static void setHooks(ErrMessageHooks hooks);
  static const ErrMessageHooks& hooks();
  static void show(std::int32_t ret);
};

}  // namespace app
