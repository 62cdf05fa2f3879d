/*
 * Parses JSON text into a BattleReplay message and passes it to storedBattleOf, giving nullopt for
 * empty text, failed parsing or a missing seed.
 */
#include "app/records/Strategy/StrategyReplay.h"

#include "app/records/Tollgate/StoredReplay.h"

#include "pro_battle_record.pb.h"

#include <google/protobuf/util/json_util.h>

#include <string>

namespace app::strategy_replay {

std::optional<StoredBattle> parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  pro_battle_record::BattleReplay replay;
  google::protobuf::util::JsonParseOptions options;
  // Without this, one field name the message does not declare would fail the whole parse.
  options.ignore_unknown_fields = true;
  if (!google::protobuf::util::JsonStringToMessage(std::string(text), &replay, options).ok()) return std::nullopt;
  if (!replay.has_seed()) return std::nullopt;
  return storedBattleOf(replay);
}

}  // namespace app::strategy_replay
