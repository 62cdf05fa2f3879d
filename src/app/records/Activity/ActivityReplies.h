#pragma once

// How the limited-time activities' state replies are written into the activities'
// descriptions (their rows, `rechargeType`) and which rows they add to the hub.
#include "pro_active_doublecard.pb.h"
#include "pro_active_exchange.pb.h"
#include "pro_active_login_addup.pb.h"
#include "pro_active_mission.pb.h"
#include "pro_active_open_server_sprint.pb.h"
#include "pro_active_pay_continue.pb.h"
#include "pro_active_payaddup.pb.h"
#include "pro_active_payonce.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

class ActivityData;

namespace activity {

// A whole number field of a description row; quoted numbers count, anything else is absent.
std::optional<std::int64_t> descriptionNumber(const nlohmann::json& row, std::string_view key);

// Each resets the kind's progress fields in every activity of the kind, writes the reply's
// records (absent message: none) and appends the activities to the shown list.
void applyPayOnce(ActivityData& data, const pro_active_payonce::SPayOnceData* msg);
void applyPayAddup(ActivityData& data, const pro_active_payaddup::SPayAddupData* msg);
void applyExchange(ActivityData& data, const pro_active_exchange::SExchangeData* msg);
void applyPayContinue(ActivityData& data, const pro_active_pay_continue::SPayContinueData* msg);
void applyDoubleCard(ActivityData& data, const pro_active_doublecard::SDoubleCardData* msg);
// One record of the attempt-count reply; a record naming no attempt-count activity writes nothing.
void applyMissionRecord(ActivityData& data, const pro_active_mission::ActiveMissionData& record);
void applySprint(ActivityData& data, const pro_active_open_server_sprint::SOpenServerSprintData& msg);

// Sorts the cumulative-login rows by days and marks each claimed (0), not yet due (1) or
// claimable (2).
void markLoginRows(nlohmann::json& description, const pro_active_login_addup::SLoginAddupData& msg);

// The rank groups of a sprint reply: one list per rank class of the reply, each holding one
// entry per rank span of the description's `rewards` rows of that class, by lowest rank.
nlohmann::json rankGroups(const pro_active_open_server_sprint::SOpenServerSprintData& msg, const nlohmann::json& rewards);

}  // namespace activity
}  // namespace app
