#include "app/screens/kit/ErrMessage.h"

#include "app/base/RemoteLog.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/MoveMessage.h"

#include "engine/base/Log.h"

#include "packages/proto/ErrorMessage.h"

namespace app {
namespace {

ErrMessageHooks& installedHooks() {
  static ErrMessageHooks instance;
  return instance;
}

}  // namespace

void ErrMessage::setHooks(ErrMessageHooks newHooks) { installedHooks() = std::move(newHooks); }
const ErrMessageHooks& ErrMessage::hooks() { return installedHooks(); }

namespace {
std::string& lastBattleLog() {
  static std::string log;
  return log;
}
}  // namespace

void LastBattleLog::keep(std::string log) { lastBattleLog() = std::move(log); }
const std::string& LastBattleLog::text() { return lastBattleLog(); }

void ErrMessage::show(std::int32_t ret) {
  const auto* row = packages::proto::error_message_string(ret);
  const std::string key = row != nullptr ? std::string(row->key) : std::string();
  const ErrMessageHooks& h = hooks();

  if (key == "GUILD_NOT_EXIST") {
    Alert::show("", h.guildHasOutText ? h.guildHasOutText() : MoveMessage::retText(ret), Alert::TYPE_OK,
                [](std::optional<bool>) {
                  if (hooks().enterHome) hooks().enterHome();
                });
    return;
  }
  if (key == "NOT_SYNCHRONOUS") {
    engine::logWarning("the server found the client out of step (NOT_SYNCHRONOUS): the box's OK starts over");
    const std::string log = h.battleLog ? h.battleLog() : std::string();
    if (h.uploadBattleLog) h.uploadBattleLog(RemoteLog::compressBattleLog(log));
    Alert::show("", MoveMessage::retText(ret), Alert::TYPE_OK, [](std::optional<bool>) {
      if (hooks().restart) hooks().restart();
    });
    return;
  }
  Alert::show("", MoveMessage::retText(ret));
}

}  // namespace app
