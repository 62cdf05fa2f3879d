/*
 * Turns stored pets and monster groups into fighters and runs the battle engine on them.
 * `lineupSide` builds our side, directly or by way of `servantSide` and `stageSide`, while
 * `wavesOf` builds the enemy waves from group ids. `decide` narrows down through `decideGroups`
 * and `decideSides` to `fought`, the one place that calls the engine; `decideReplayed` joins there
 * with the powers filled in. The shared state is the table config and the engine, and `load` hands
 * out an instance only when both are present.
 */
#include "TableStageBattles.h"

#include "StoredSides.h"

#include "app/records/DataCenter/Attr.h"
#include "app/records/DataCenter/AttrFormulas.h"
#include "app/records/Tollgate/CareerRestriction.h"
#include "app/records/Tollgate/MonsterGroupData.h"
#include "fight/BattleEnums.h"
#include "fight/ServerBattle.h"

#include <fstream>
#include <sstream>

namespace devserver {

namespace {

// A battle of our team against the waves, as the server fights it.
fight::ServerBattleInput sidesInput(const std::vector<fight::HeroRecord>& our,
                                    std::vector<std::vector<fight::HeroRecord>> waves, std::int64_t seed, int mode) {
  // The two powers are left unset here; `decideReplayed` adds them afterwards. The engine takes
  // the seed as a double, which is exact for whole numbers up to 2^53.
  fight::ServerBattleInput input;
  input.our = our;
  input.mode = mode;
  input.seed = static_cast<double>(seed);
  input.peer = std::move(waves);
  return input;
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The client's star rule: all pets standing 3, one down 2, more down 1, none standing 0.
std::vector<int> starsOf(const fight::ServerBattleOutcome& run, std::size_t fielded) {
  if (run.result != fight::FIGHTRESULT::WIN || !run.detail) return {};
  const std::size_t standing = run.detail->our.team.size();
  // With 6 fielded, 6 standing gives 3 stars, 5 gives 2 and 4 gives 1.
  const int stars = standing >= fielded ? 3 : standing + 1 == fielded ? 2 : 1;
  std::vector<int> list;
  // The outcome lists the star numbers met, not a count: 2 stars become {1, 2}.
  for (int i = 1; i <= stars; ++i) list.push_back(i);
  return list;
}

}  // namespace

std::unique_ptr<TableStageBattles> TableStageBattles::load(const std::string& tablesFolder,
                                                           std::shared_ptr<const StageBattles> engine, std::string* error) {
  auto battles = std::make_unique<TableStageBattles>();
  const auto result =
      battles->config_.init([&tablesFolder](const std::string& path) { return readFile(tablesFolder + "/" + path); });
  // When both the tables and the engine fail, the table error is the one reported. The half-built
  // instance is dropped on return.
  if (!result.ok || !engine) {
    if (error) *error = result.ok ? "no battle engine tables" : result.error;
    return nullptr;
  }
  battles->engine_ = std::move(engine);
  return battles;
}

std::vector<fight::HeroRecord> TableStageBattles::lineupSide(const SlotOf& slotOf, const HeroOf& heroOf) const {
  std::vector<fight::HeroRecord> side;
  // The loop fixes the order of the fighters in the side; where each stands comes from the slot's
  // battle position further down. Empty slots and pets that `heroOf` does not know are passed
  // over, so the side can be shorter than six.
  for (int position = 1; position <= 6; ++position) {
    const pro_formation::TFData* slot = slotOf(position);
    if (slot == nullptr || slot->hero_unique_id() == 0) continue;
    const pro_hero::heroProto* pet = heroOf(slot->hero_unique_id());
    if (pet == nullptr) continue;
    fight::HeroRecord record;
    // The attribute id indexes `record.attr`, so ids outside 1..COUNT must be dropped before the
    // write. Values add up: two entries of 100 and 20 for the same id give 120.
    for (const auto& attr : pet->attrs())
      if (attr.attr_id() >= 1 && attr.attr_id() <= fight::HEROATTRTYPE::COUNT)
        record.attr[attr.attr_id()] += static_cast<double>(attr.attr_value());
    record.level = pet->hero_level();
    record.hero_id = pet->hero_id();
    record.special = std::vector<int>(pet->special().begin(), pet->special().end());
    // A pet whose row cannot fill the record is left out of the side, and so it is not counted as
    // fielded when the stars are worked out from the side's size.
    if (!app::fillFromHeroRow(config_, record)) continue;
    app::placeFighter(record, slot->battle_position());
    side.push_back(std::move(record));
  }
  return side;
}

std::vector<fight::HeroRecord> TableStageBattles::servantSide(const std::map<int, std::int64_t>& servants,
                                                             const ServantOf& servantOf) const {
  // Dresses the servants up as lineup slots so that `lineupSide` builds them by the same rules as
  // a normal lineup. The pets are held by pointer, so what `servantOf` returns must stay valid
  // until this method ends. A position outside 1..6 gets a slot here, but `lineupSide` never asks
  // for it.
  std::map<int, pro_formation::TFData> slots;
  std::map<std::int64_t, const pro_hero::heroProto*> pets;
  for (const auto& [position, staticId] : servants) {
    // Without a lookup function no servant is known and the side comes out empty.
    const pro_hero::heroProto* pet = servantOf ? servantOf(staticId) : nullptr;
    if (pet == nullptr) continue;
    pro_formation::TFData& slot = slots[position];
    slot.set_position(position);
    slot.set_battle_position(position);
    slot.set_hero_unique_id(pet->id());
    pets[pet->id()] = pet;
  }
  return lineupSide(
      [&slots](int position) -> const pro_formation::TFData* {
        const auto it = slots.find(position);
        return it == slots.end() ? nullptr : &it->second;
      },
      [&pets](std::int64_t id) -> const pro_hero::heroProto* {
        const auto it = pets.find(id);
        return it == pets.end() ? nullptr : it->second;
      });
}

std::vector<fight::HeroRecord> TableStageBattles::stageSide(int stage, const SlotOf& slotOf, const HeroOf& heroOf) const {
  auto side = lineupSide(slotOf, heroOf);
  // The restriction changes finished fighters, so it has to follow the build. The side's size is
  // what the star rule later compares with the pets still standing.
  app::CareerRestriction::restrictSide(side, app::CareerRestriction::careerOfStage(config_, stage),
                                       app::CareerRestriction::skillOf(config_));
  return side;
}

std::optional<StageBattles::Outcome> TableStageBattles::decide(int stage, const std::vector<fight::HeroRecord>& our,
                                                               std::int64_t seed) const {
  const app::Row row = config_.row("st_tollgate", stage);
  if (!row) return std::nullopt;
  return decideGroups(stageGroups(row), our, seed);
}

std::optional<StageBattles::Outcome> TableStageBattles::decideGroups(const std::vector<std::int64_t>& groups,
                                                                     const std::vector<fight::HeroRecord>& our,
                                                                     std::int64_t seed) const {
  auto waves = wavesOf(groups);
  if (!waves) return std::nullopt;
  return decideSides(our, std::move(*waves), seed);
}

std::optional<StageBattles::Outcome> TableStageBattles::decideSides(const std::vector<fight::HeroRecord>& our,
                                                                    std::vector<std::vector<fight::HeroRecord>> waves,
                                                                    std::int64_t seed, int mode) const {
  // A battle needs both sides, so an empty one ends here as "no outcome" and never reaches the
  // engine. A lost battle, by contrast, is an outcome with no stars.
  if (our.empty() || waves.empty()) return std::nullopt;
  return fought(sidesInput(our, std::move(waves), seed, mode), our.size());
}

std::optional<StageBattles::Outcome> TableStageBattles::decideReplayed(const std::vector<fight::HeroRecord>& our,
                                                                       std::vector<std::vector<fight::HeroRecord>> waves,
                                                                       std::int64_t seed, int mode) const {
  if (our.empty() || waves.empty()) return std::nullopt;
  // Has to be read before the next line moves `waves` away. Only the first wave counts: with three
  // waves, the power of the second and third plays no part.
  const double defenderPower = sidePower(waves.front());
  auto input = sidesInput(our, std::move(waves), seed, mode);
  input.attacker_power = sidePower(our);
  input.defender_power = defenderPower;
  return fought(input, our.size());
}

std::optional<StageBattles::Outcome> TableStageBattles::fought(const fight::ServerBattleInput& input, std::size_t ourCount) const {
  // `ourCount` is the number of fighters sent in, the base for the stars. The reward list stays
  // empty, and the damage is 0 when the run carries no detail.
  const fight::ServerBattleOutcome run = fight::RunServerBattleGuarded(engine_->tables(), input);
  return StageBattles::Outcome{run.result, starsOf(run, ourCount), {}, run.detail ? run.detail->our.damage : 0};
}

pro_battle_record::BattleReplay TableStageBattles::sideReplay(const std::vector<fight::HeroRecord>& our,
                                                              const std::vector<fight::HeroRecord>& theirs, std::int64_t seed,
                                                              int stars, const std::string& attackerName,
                                                              const std::string& defenderName) const {
  pro_battle_record::BattleReplay replay;
  replay.set_seed(seed);
  replay.set_result_star(stars);
  replay.set_attacker_formation(attackerText(our));
  replay.set_defender_formation(defenderText({theirs}));
  // These are the same `sidePower` values `decideReplayed` gives the engine. If one place changes
  // its power rule, the other must follow, or the replay may let a different side move first.
  replay.set_attacker_power(sidePower(our));
  replay.set_defender_power(sidePower(theirs));
  auto* info = replay.mutable_info();
  info->set_attacker_name(attackerName);
  info->set_defender_name(defenderName);
  return replay;
}

std::vector<std::int64_t> TableStageBattles::stageGroups(const app::Row& row) const {
  // The order of the columns is the order in which the waves are met. A stage with fewer than
  // three groups holds 0 in the others, which `wavesOf` skips.
  return {row.integer("monster_group1"), row.integer("monster_group2"), row.integer("monster_group3")};
}

std::optional<TableStageBattles::Waves> TableStageBattles::wavesOf(const std::vector<std::int64_t>& groups) const {
  Waves waves;
  for (const std::int64_t group : groups) {
    if (group == 0) continue;
    app::FighterBuild wave = app::MonsterGroupData::getGroup(config_, group);
    // One group that cannot be built voids the whole list, so a stage is never fought with fewer
    // waves than its table names. Groups {7, 0, 9} give two waves, or nothing if 9 fails.
    if (!wave.ok || wave.fighters.empty()) return std::nullopt;
    waves.push_back(std::move(wave.fighters));
  }
  if (waves.empty()) return std::nullopt;
  return waves;
}

std::optional<TableStageBattles::Waves> TableStageBattles::stageWaves(int stage) const {
  const app::Row row = config_.row("st_tollgate", stage);
  if (!row) return std::nullopt;
  return wavesOf(stageGroups(row));
}

double TableStageBattles::sidePower(const std::vector<fight::HeroRecord>& side) const {
  double power = 0;
  for (const fight::HeroRecord& fighter : side) {
    app::Attr attr;
    // Attribute ids count from 1, so index 0 of the record is not read. A fighter without a hero
    // id looks up row 0 for its aptitude.
    for (int id = 1; id <= fight::HEROATTRTYPE::COUNT; ++id) attr.set(id, fighter.attr[static_cast<std::size_t>(id)]);
    power += app::petPower(attr, config_.row("st_hero", fighter.hero_id.value_or(0)).num("aptitude"));
  }
  return power;
}

}  // namespace devserver
