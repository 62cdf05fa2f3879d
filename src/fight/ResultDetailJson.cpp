#include "fight/ResultDetailJson.h"

#include "fight/FightPackJson.h"

namespace fight {

namespace {

void AppendCamp(std::string& out, const CampResult& camp) {
  out += "{\"damage\":";
  AppendNumberJson(out, camp.damage);
  out += ",\"heal\":";
  AppendNumberJson(out, camp.heal);
  out += ",\"hp_percent\":";
  AppendNumberJson(out, camp.hp_percent);
  out += ",\"dead_count\":";
  AppendNumberJson(out, camp.dead_count);
  out += ",\"team\":[";
  for (size_t i = 0; i < camp.team.size(); ++i) {
    const TeamEntry& entry = camp.team[i];
    if (i) out += ',';
    out += "{\"id\":";
    AppendNumberJson(out, entry.id);
    out += ",\"current_hp\":";
    AppendNumberJson(out, entry.current_hp);
    out += ",\"max_hp\":";
    AppendNumberJson(out, entry.max_hp);
    out += ",\"current_anger\":";
    AppendNumberJson(out, entry.current_anger);
    out += '}';
  }
  out += "]}";
}

}  // namespace

std::string ResultDetailToJson(const ResultDetail& detail) {
  std::string out = "{\"our\":";
  AppendCamp(out, detail.our);
  out += ",\"peer\":";
  AppendCamp(out, detail.peer);
  out += '}';
  return out;
}

}  // namespace fight
