/*
 * Turns a result detail into one JSON object, writing both camps through the same helper so that
 * their keys and key order stay alike.
 */
#include "fight/ResultDetailJson.h"

#include "fight/JsonWriter.h"

namespace fight {

namespace {

void AppendCamp(JsonWriter& w, const char* key, const CampResult& camp) {
  w.OpenObject(key)
      .Number("damage", camp.damage)
      .Number("heal", camp.heal)
      .Number("hp_percent", camp.hp_percent)
      .Int("dead_count", camp.dead_count)
      .OpenList("team");
  for (const TeamEntry& e : camp.team) {
    w.Item()
        .Int("id", e.id)
        .Number("current_hp", e.current_hp)
        .Number("max_hp", e.max_hp)
        .Number("current_anger", e.current_anger)
        .Close();
  }
  // Closes innermost first: the team list, then the camp object that OpenObject began. Swapping
  // the two would break the nesting.
  w.CloseList().Close();
}

}  // namespace

std::string ResultDetailToJson(const ResultDetail& detail) {
  std::string out;
  {
    JsonWriter w(out);
    w.Open();
    AppendCamp(w, "our", detail.our);
    AppendCamp(w, "peer", detail.peer);
    w.Close();
  }  // the writer hands its text over as it ends
  return out;
}

}  // namespace fight
