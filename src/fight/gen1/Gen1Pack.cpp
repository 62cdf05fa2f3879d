/*
 * Looks up the fields of one battle event and writes events as JSON. PackQueue keeps the packs of
 * the running step in _current and the finished steps in _all. GetFightDatas and Dump both close
 * the running step first, so a pack added after such a call belongs to the next step.
 */
#include "fight/gen1/Gen1Pack.h"

#include "fight/JsonWriter.h"

namespace gen1 {

double Pack::Num(const std::string& name) const {
  for (const auto& [key, value] : fields) {
    if (key != name) continue;
    // A field that holds a list matches neither test, so the search goes on to later fields of the
    // same name.
    if (auto* number = std::get_if<double>(&value)) return *number;
    if (auto* flag = std::get_if<bool>(&value)) return *flag ? 1 : 0;
  }
  return 0;
}

const std::vector<PackTarget>* Pack::Targets(const std::string& name) const {
  for (const auto& [key, value] : fields) {
    // The first field of that name decides: if it holds another type, the answer is null, as for
    // an absent field. The pointer leads into pack.fields, so a later Add can invalidate it.
    if (key == name) return std::get_if<std::vector<PackTarget>>(&value);
  }
  return nullptr;
}

const std::vector<SSkillState>* Pack::States(const std::string& name) const {
  for (const auto& [key, value] : fields) {
    if (key == name) return std::get_if<std::vector<SSkillState>>(&value);
  }
  return nullptr;
}

void PackQueue::NewQueue() {
  // Appending at the end keeps the order of events; a second call in a row finds _current empty
  // and changes nothing.
  _all.insert(_all.end(), _current.begin(), _current.end());
  _current.clear();
}

const std::vector<Pack>& PackQueue::GetFightDatas() {
  NewQueue();
  return _all;
}

void PackQueue::ClearAllData() {
  _current.clear();
  _all.clear();
}

namespace {

void WriteFields(fight::JsonWriter& json, const Pack& pack) {
  for (const auto& [key, value] : pack.fields) {
    if (auto* number = std::get_if<double>(&value)) {
      json.Number(key.c_str(), *number);
    } else if (auto* flag = std::get_if<bool>(&value)) {
      json.Bool(key.c_str(), *flag);
    } else if (auto* targets = std::get_if<std::vector<PackTarget>>(&value)) {
      json.OpenList(key.c_str());
      for (const PackTarget& target : *targets) json.Item().Int("id", target.id).Int("camp", target.camp).Close();
      json.CloseList();
    } else {
      json.OpenList(key.c_str());
      // The last alternative of Value lands here untested; a type added to the variant needs its
      // own branch above, or std::get throws.
      for (const SSkillState& state : std::get<std::vector<SSkillState>>(value)) {
        json.Item().Int("type", state.type).Int("id", state.id).Int("camp", state.camp).Close();
      }
      json.CloseList();
    }
  }
}

}  // namespace

std::string PackJson(const Pack& pack) {
  std::string out;
  {
    fight::JsonWriter json(out);
    json.Open().Int("cmd", pack.cmd).Int("id", pack.id).Int("camp", pack.camp);
    // A SubHp pack reads as cmd, id and camp followed by a nested SubHp object.
    if (pack.body.empty()) {
      WriteFields(json, pack);
    } else {
      json.OpenObject(pack.body.c_str());
      WriteFields(json, pack);
      json.Close();
    }
    json.Close();
  }  // the writer hands its text over as it ends
  return out;
}

std::string PackQueue::Dump() {
  NewQueue();
  std::string out = "[";
  for (std::size_t i = 0; i < _all.size(); ++i) {
    if (i > 0) out += ',';
    out += PackJson(_all[i]);
  }
  out += ']';
  return out;
}

}  // namespace gen1
