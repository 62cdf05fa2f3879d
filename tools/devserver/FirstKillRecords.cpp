/*
 * Keeps one battle record per stage and answers requests for its summary or its full replay.
 * keepFirst() stores a record under its stage and gives it the next id; describe() hands that id
 * out, and handle() later finds the record by it. Nothing here changes or removes a stored record,
 * so the pointers that ofStage() and byId() return stay valid as long as the object lives.
 */
#include "FirstKillRecords.h"

#include "TableRows.h"

#include "fight/json/HeroRecordJson.h"

#include "common.pb.h"
#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_battle_record.pb.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace devserver {

FirstKillRecords::FirstKillRecords(std::function<std::int64_t()> clock) : clock_(std::move(clock)) {}

// A later battle for the same stage is turned away before anything is stored, so the id and the
// time are used up only by a kept record. Ids start at 1, so a request whose id was left at 0
// matches none.
bool FirstKillRecords::keepFirst(int stage, Killer killer, Battle battle) {
  if (byStage_.count(stage) != 0) return false;
  byStage_[stage] = Record{nextId_++, clock_(), std::move(killer), std::move(battle)};
  return true;
}

const FirstKillRecords::Record* FirstKillRecords::ofStage(int stage) const {
  const auto found = byStage_.find(stage);
  return found == byStage_.end() ? nullptr : &found->second;
}

// The map is ordered by stage, so an id is found by walking through it. Ids are not reused, hence
// at most one record matches.
const FirstKillRecords::Record* FirstKillRecords::byId(std::int64_t id) const {
  for (const auto& [stage, record] : byStage_)
    if (record.id == id) return &record;
  return nullptr;
}

// Without a record the reference is left untouched, so the caller's message shows no first kill.
void FirstKillRecords::describe(int stage, pro_common::ReplayRef& ref) const {
  const Record* record = ofStage(stage);
  if (record == nullptr) return;
  ref.set_tollgate_id(stage);
  ref.set_replay_player_name(record->killer.name);
  ref.set_battle_record_id(record->id);
}

bool FirstKillRecords::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CGetBattleRecordInfo) return answerInfo(body, send), true;
  if (cmd == game_cmd::CGetBattleRecordReplay) return answerReplay(body, send), true;
  return false;
}

void FirstKillRecords::answerInfo(std::string_view body, const Send& send) const {
  pro_battle_record::CGetBattleRecordInfo msg;
  pro_battle_record::SGetBattleRecordInfo answer;
  // A body that cannot be parsed and an id that is not known end in the same refusal.
  const Record* record = parse(msg, body) ? byId(msg.battle_record_id()) : nullptr;
  if (record == nullptr) {
    answer.set_ret(error_message::ERROR_REQ_ID);
    return send(game_cmd::SGetBattleRecordInfo, &answer);
  }
  auto* info = answer.mutable_info();
  info->set_record_id(record->id);
  info->set_timestamp(record->timestamp);
  info->set_attacker_name(record->killer.name);
  info->set_attacker_power(record->killer.power);
  info->set_attacker_hero_configid(record->killer.headHeroId);
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SGetBattleRecordInfo, &answer);
}

// The two sides differ in shape: the attacker is one JSON object with its heroes, the defender an
// array with one such object per wave, in fighting order. Both are sent as JSON text inside the
// protobuf message.
void FirstKillRecords::fillReplay(const Record& record, pro_battle_record::BattleReplay& replay) const {
  const Battle& battle = record.battle;
  replay.set_seed(battle.seed);
  replay.set_result_star(battle.stars);
  // The extra attributes are written as an explicit empty array, since a default JSON value would
  // come out as null.
  nlohmann::json attacker{{"heros", fight::HeroRecordsToJson(battle.our)}, {"player_extra_attr", nlohmann::json::array()}};
  nlohmann::json waves = nlohmann::json::array();
  for (const auto& wave : battle.waves)
    waves.push_back({{"heros", fight::HeroRecordsToJson(wave)}, {"player_extra_attr", nlohmann::json::array()}});
  replay.set_attacker_formation(attacker.dump());
  replay.set_defender_formation(waves.dump());
  replay.set_attacker_power(static_cast<double>(record.killer.power));
  replay.set_defender_power(battle.defenderPower);
  auto* info = replay.mutable_info();
  info->set_attacker_name(record.killer.name);
  info->set_defender_name(battle.defenderName);
  info->set_attacker_hero_configid(record.killer.headHeroId);
}

// Looks the record up as answerInfo() does, but sends the seed and both formations, which are
// needed to play the battle again.
void FirstKillRecords::answerReplay(std::string_view body, const Send& send) const {
  pro_battle_record::CGetBattleRecordReplay msg;
  pro_battle_record::SGetBattleRecordReplay answer;
  const Record* record = parse(msg, body) ? byId(msg.battle_record_id()) : nullptr;
  if (record == nullptr) {
    answer.set_ret(error_message::ERROR_REQ_ID);
    return send(game_cmd::SGetBattleRecordReplay, &answer);
  }
  fillReplay(*record, *answer.mutable_replay());
  answer.set_ret(error_message::SUCCESS);
  send(game_cmd::SGetBattleRecordReplay, &answer);
}

}  // namespace devserver
