/*
 * Moves bench records into editor text fields and back. Two tables pair record fields with text
 * fields, and both fill() and the confirm methods walk them, so a field is added in one place.
 * Each editor fills itself on construction; OK builds a record, hands it to BattleBench::set() and
 * closes, while the close button leaves the bench as it was. The fighter editor starts from the
 * stored record, but the master editor starts from an empty one. Both hold the bench by reference,
 * so it must outlive them.
 */
#include "app/application/views/BenchEditors.h"

#include "app/screens/kit/KitData.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include <charconv>

namespace app {

namespace {

// Gives the shortest text that reads back as the same double, so 5.0 shows as "5" and 0.1 as
// "0.1". Opening an editor and confirming it unchanged therefore does not alter a number.
std::string shown(const BattleBench::Value& value) {
  if (auto* text = std::get_if<std::string>(&value)) return *text;
  double number = std::get<double>(value);
  // The shortest form of a double takes at most 24 characters, so the conversion cannot run out of
  // room and its error code can be ignored.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
  (void)ec;
  return std::string(buffer, end);
}

// The slot number is shown even for an empty slot. Without a record the text fields keep what the
// layout gave them, and so does a field the record lacks, apart from level.
void fill(UiMap& map, const BattleBench* bench, int slot, const std::vector<BenchField>& fields) {
  map.at<engine::Text>("Text_pos").setString(std::to_string(slot));
  const BattleBench::Record* record = bench ? bench->record(slot) : nullptr;
  if (!record) return;
  for (const BenchField& entry : fields) {
    auto it = record->find(entry.field);
    if (it != record->end()) map.at<engine::TextField>(entry.textField).setString(shown(it->second));
    // A fighter saved without a level fights at level 1, and says so.
    else if (std::string_view(entry.field) == "level") map.at<engine::TextField>(entry.textField).setString("1");
  }
}

}  // namespace

// The first name is the key written into the record and the bench file, the second the widget in
// the layout. Renaming a key would cut the editor off from the values already saved under the old
// one.
const std::vector<BenchField>& heroEditorFields() {
  static const std::vector<BenchField> fields{
      {"id", "TextField_1"},           {"level", "TextField_level"},        {"hp", "TextField_hp"},
      {"life", "TextField_life"},      {"wuli_attack", "TextField_wuli_attack"}, {"wuli_defend", "TextField_wuli_defend"},
      {"fashu_attack", "TextField_fashu_attack"}, {"fashu_defend", "TextField_fashu_defend"},
      {"speed", "TextField_speed"},    {"baoji", "TextField_baoji"},        {"baoji_level", "TextField_baoji_level"},
      {"mingzhong", "TextField_mingzhong"}, {"shanbi", "TextField_shanbi"}, {"gedand", "TextField_gedang"},
      {"duimoli", "TextField_duimoli"}, {"hurt_addon", "TextField_hurt_addon"}, {"hurt_reduce", "TextField_hurt_reduce"},
      {"twice_action", "TextField_twice_action"}, {"superskill_rate", "TextField_superskill_rate"},
      {"huifu", "TextField_huifu"},    {"nuqi", "TextField_nuqi"},          {"skills", "TextField_skill"},
      {"bigskills", "TextField_bigSkill"}, {"fskill", "TextField_Fskill"}};
  return fields;
}

// Each of these is kept only if it is numeric; see the master editor's confirm.
const std::vector<BenchField>& masterEditorFields() {
  static const std::vector<BenchField> fields{{"masterid", "TextField_master_id"},
                                              {"link", "TextField_link"},
                                              {"lzid", "TextField_lz_id"},
                                              {"lzlv", "TextField_lz_level"}};
  return fields;
}

BattleHeroEditorLayer::BattleHeroEditorLayer(BattleBench& bench, int slot) : bench_(bench), slot_(slot) {
  buildLayout("test/BattleTestHeroEditor");
  fill(uimap_, &bench_, slot_, heroEditorFields());
  onRelease(uimap_.find("Button_ok"), true, [this] { confirm(); });
  onRelease(uimap_.find("Button_close"), true, [this] { close(); });
}

void BattleHeroEditorLayer::confirm() {
  // The slot's record is edited in place: fields the editor does not show (the skill slots the
  // bench fights with) stay as they were.
  const BattleBench::Record* existing = bench_.record(slot_);
  // The record is copied because set() may overwrite or erase the stored one that `existing`
  // points to.
  BattleBench::Record record = existing ? *existing : BattleBench::Record{};
  for (const BenchField& entry : heroEditorFields()) {
    const std::string& text = uimap_.at<engine::TextField>(entry.textField).string();
    // An empty fskill is removed from the record, while other fields left empty are stored as
    // empty texts. For the id that empty text is what makes set() clear the slot.
    if (std::string_view(entry.field) == "fskill" && text.empty()) {
      record.erase(entry.field);
      continue;
    }
    record[entry.field] = BattleBench::typed(entry.field, text);
  }
  // Written after the fields so that the record's position always matches the slot being edited;
  // BattleBench::fighter() reads it in preference to the slot, so 13 here becomes position 3.
  record["pos"] = static_cast<double>(slot_);
  bench_.set(slot_, std::move(record));
  close();
}

BattleMasterEditorLayer::BattleMasterEditorLayer(BattleBench& bench, int slot) : bench_(bench), slot_(slot) {
  buildLayout("test/BattleTestMasterEditor");
  fill(uimap_, &bench_, slot_, masterEditorFields());
  onRelease(uimap_.find("Button_ok"), true, [this] { confirm(); });
  onRelease(uimap_.find("Button_close"), true, [this] { close(); });
}

// The record is built anew, so a text that is not a number drops its field, even if the slot held
// a value before. If that field is masterid, set() empties the slot.
void BattleMasterEditorLayer::confirm() {
  BattleBench::Record record;
  for (const BenchField& entry : masterEditorFields()) {
    BattleBench::Value value = BattleBench::typed(entry.field, uimap_.at<engine::TextField>(entry.textField).string());
    if (std::holds_alternative<double>(value)) record[entry.field] = value;
  }
  bench_.set(slot_, std::move(record));
  close();
}

}  // namespace app
