#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "fight/HeroRecord.h"

namespace fight {

// A fighter record from its JSON object (the `herodata` of stored battles). Fields that are
// absent, null or false are not given; the numbers the engine needs (cur_hp, cur_anger, the
// skill ids when given, 34 attr values) must be numbers. Throws BattleDataError on bad data.
HeroRecord HeroRecordFromJson(const nlohmann::json& object);

// A list of records; an absent or null list is an empty camp.
std::vector<HeroRecord> HeroRecordsFromJson(const nlohmann::json& list);

// The JSON object of a record, as HeroRecordFromJson reads it back: fields not given are left out.
nlohmann::json HeroRecordToJson(const HeroRecord& record);
nlohmann::json HeroRecordsToJson(const std::vector<HeroRecord>& records);

}  // namespace fight
