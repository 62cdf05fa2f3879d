/*
 * Reads the mission table once, then tracks which mission the client is on. The constructor fills
 * missions_ and does not touch it afterwards, so current_ can point into it. handle() picks the
 * current mission on request and noteProgress() reports its completion; they share pushedDone_,
 * which keeps a finished mission from being pushed twice.
 */
#include "HelperMissions.h"

#include "TableRows.h"

#include "packages/proto/GameCmd.h"
#include "pro_helper.pb.h"

#include <charconv>

namespace devserver {

namespace {
constexpr int kHighestLevel = 1000;  // above any level the tables reach
}  // namespace

HelperMissions::HelperMissions(const PlayerGoods& goods, const std::string& tablesFolder) : goods_(goods) {
  for (const auto& row : readTable(tablesFolder, "st_helper")) {
    Mission mission;
    mission.id = static_cast<int>(number(row, "config_id"));
    std::string why;
    const std::string text = row.contains("condition") && row["condition"].is_string() ? row["condition"].get<std::string>() : "";
    if (parseCondition(text, mission, &why)) missions_.push_back(mission);
    else refused_.push_back("st_helper " + std::to_string(mission.id) + ": " + why);
  }
}

// Splits at the first space: "pet_level 12" gives the kind "pet_level" and the value "12". Without
// a space the value is empty and the number check refuses it. `why` must not be null, since every
// refusal writes to it.
bool HelperMissions::parseCondition(std::string_view text, Mission& mission, std::string* why) {
  const auto space = text.find(' ');
  const std::string_view kind = text.substr(0, space);
  const std::string_view value = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
  if (kind == "player_level") mission.kind = Mission::Kind::PlayerLevel;
  else if (kind == "pet_level") mission.kind = Mission::Kind::PetLevel;
  else return *why = "condition \"" + std::string(text) + "\" names neither player_level nor pet_level", false;
  int level = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), level);
  // The number must fill the whole value: "12x" stops before the end and " 12" does not start with
  // a digit, so both are refused.
  if (error != std::errc{} || end != value.data() + value.size() || level < 1 || level > kHighestLevel)
    return *why = "condition \"" + std::string(text) + "\" needs a level from 1 to " + std::to_string(kHighestLevel), false;
  mission.level = level;
  return true;
}

bool HelperMissions::met(const Mission& mission) const {
  if (mission.kind == Mission::Kind::PlayerLevel) return goods_.playerLevel() >= mission.level;
  return goods_.highestPetLevel() >= mission.level;
}

const HelperMissions::Mission* HelperMissions::firstUnmet() const {
  for (const Mission& mission : missions_)
    if (!met(mission)) return &mission;
  return missions_.empty() ? nullptr : &missions_.back();
}

bool HelperMissions::handle(std::uint32_t cmd, const Send& send) {
  if (cmd != game_cmd::CGetHelperData) return false;
  current_ = firstUnmet();
  // True here only when every mission is met and firstUnmet() fell back to the last;
  // noteProgress() then has nothing left to push.
  pushedDone_ = current_ != nullptr && met(*current_);
  pro_helper::SGetHelperData answer;
  if (current_ != nullptr) {
    answer.set_current_mission_id(current_->id);
    answer.set_status(pushedDone_ ? 1 : 0);
  }
  send(game_cmd::SGetHelperData, &answer);
  return true;
}

void HelperMissions::noteProgress(const Send& send) {
  // Before the first CGetHelperData current_ is null, so progress made until then is not pushed.
  if (current_ == nullptr || pushedDone_ || !met(*current_)) return;
  pushedDone_ = true;
  pro_helper::SSendHelperChange change;
  change.set_current_mission_id(current_->id);
  change.set_status(1);
  send(game_cmd::SSendHelperChange, &change);
}

}  // namespace devserver
