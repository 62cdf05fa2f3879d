/*
 * Builds the dojo's slot list from the server's practice entries and computes what the slots yield
 * and what a pet would become with that exp. The slots and the list of pets in training are kept
 * side by side, so a change of pet has to update both. Exp figures start from rate, which reads
 * the st_training_exp row of the player's level and the column of the slot's level. The rise of a
 * pet then runs over the bars of st_hero_level_config, limited by the player's level.
 */
#include "app/records/Dojo/DojoData.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/ConstInteger.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/HeroData.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/ServantIndex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace app {

namespace {

constexpr std::array<const char*, 5> kColours = {"white", "green", "blue", "purple", "orange"};
constexpr int kConditionPlayerLevel = 1;
constexpr int kConditionVipLevel = 2;

// Level 1 is white and level 5 orange, so level 3 of "frame" gives
// "UI/DojoUI/DojoUI_frame_blue.png"; a level outside 1 to 5 gives an empty path.
std::string levelPicture(const char* kind, int level) {
  if (level < 1 || level > static_cast<int>(kColours.size())) return {};
  return std::string("UI/DojoUI/DojoUI_") + kind + "_" + kColours[static_cast<std::size_t>(level - 1)] + ".png";
}

}  // namespace

int DojoData::playerLevel() const { return model_.roleData().player_info().level; }

void DojoData::reset() {
  practiceItemInfo.clear();
  heroAtPracticeID.clear();
  trainposPrice.clear();
  selectedHeroID.reset();
  practiceItemPos.reset();
}

// Any condition other than the two known ones leaves the slot locked, whatever the levels are.
bool DojoData::mayUnlock(int configId, int level, int vipLevel) const {
  const PriceInfo info = getPriceInfo(configId);
  if (info.condition == kConditionPlayerLevel) return info.arg <= level;
  if (info.condition == kConditionVipLevel) return info.arg <= vipLevel;
  return false;
}

void DojoData::initDojoData(const std::vector<PracticeEntry>& practice) {
  // Clears the old lists first, as everything below appends; the selected pet and position are
  // dropped too.
  reset();
  const int level = playerLevel();
  const int vipLevel = model_.roleData().vip_info().vip_level;
  // Starts with all slot ids and loses those the server names as unlocked; being a set, it yields
  // the rest in id order.
  std::set<int> candidates;
  for (int id = 1; id <= kSlots; ++id) candidates.insert(id);
  for (const PracticeEntry& entry : practice) {
    candidates.erase(entry.config_id);
    if (entry.hero_id != 0 && !isHeroAtPractice(entry.hero_id)) heroAtPracticeID.push_back(entry.hero_id);
    practiceItemInfo.push_back({entry.config_id, entry.hero_id, entry.level, entry.stat_time, TYPE_HASLOCK});
  }
  // Kept apart until the loop ends so that the slots that may be unlocked come before them.
  std::vector<Slot> locked;
  for (int id : candidates) {
    if (mayUnlock(id, level, vipLevel)) practiceItemInfo.push_back({id, 0, 1, 0, TYPE_CANLOCK});
    else locked.push_back({id, 0, 1, 0, TYPE_LOCK});
  }
  practiceItemInfo.insert(practiceItemInfo.end(), locked.begin(), locked.end());
  const ConfigData& config = model_.config();
  // Runs for i from 1 to 4, as the top level has no upgrade. A missing constant adds a 0, so the
  // later prices keep their index.
  for (int i = 1; i < kTopLevel; ++i)
    trainposPrice.push_back(constInteger(config, "train_upgrade" + std::to_string(i)).value_or(0));
}

DojoData::PriceInfo DojoData::getPriceInfo(int configId) const {
  const Row row = model_.config().row("st_trainpos_price", configId);
  return {row.whole("condition"), row.whole("arg"),
          row.whole("price"), row.text("hint")};
}

DojoData::Slot* DojoData::slotOf(int configId) {
  for (Slot& s : practiceItemInfo)
    if (s.config_id == configId) return &s;
  return nullptr;
}

const DojoData::Slot* DojoData::slot(int configId) const {
  for (const Slot& s : practiceItemInfo)
    if (s.config_id == configId) return &s;
  return nullptr;
}

void DojoData::updatePracticeStartTime(int configId, std::int64_t startTime) {
  if (Slot* s = slotOf(configId)) s->start_time = startTime;
}

void DojoData::updatePracticeItemInfo(int configId, std::int64_t heroId, std::int64_t statTime) {
  Slot* s = slotOf(configId);
  if (s == nullptr) return;
  const std::int64_t before = s->hero_id;
  s->hero_id = heroId;
  s->start_time = statTime;
  // The former pet leaves the list before the new one joins, so a slot restarted with the same pet
  // still lists it once. An empty slot had 0, which is not in the list.
  if (auto it = std::find(heroAtPracticeID.begin(), heroAtPracticeID.end(), before); it != heroAtPracticeID.end())
    heroAtPracticeID.erase(it);
  if (heroId != 0) heroAtPracticeID.push_back(heroId);
}

void DojoData::levelUpCallback(int configId, int level) {
  if (Slot* s = slotOf(configId)) s->level = level;
}

void DojoData::markUnlocked(int configId) {
  if (Slot* s = slotOf(configId)) *s = Slot{configId, 0, 1, 0, TYPE_HASLOCK};
}

bool DojoData::isHeroAtPractice(std::int64_t heroId) const {
  return std::find(heroAtPracticeID.begin(), heroAtPracticeID.end(), heroId) != heroAtPracticeID.end();
}

std::optional<int> DojoData::getConfigIDByHeroID(std::int64_t heroId) const {
  for (const Slot& s : practiceItemInfo)
    if (heroId != 0 && s.hero_id == heroId) return s.config_id;
  return std::nullopt;
}

std::optional<std::int64_t> DojoData::getHeroIDByConfigID(int configId) const {
  const Slot* s = slot(configId);
  if (s == nullptr) return std::nullopt;
  // An existing but empty slot answers 0, which differs from the empty optional for an unknown
  // slot.
  return s->hero_id;
}

std::optional<double> DojoData::rate(int slotLevel) const {
  const int level = playerLevel();
  const Row row = model_.config().row("st_training_exp", level);
  const std::string column = "train" + std::to_string(slotLevel);
  if (!row || !row[column].isNumber()) {
    model_.services().logWarning("st_training_exp, role_lv : " + std::to_string(level) + ", practice_lv : " + std::to_string(slotLevel));
    return std::nullopt;
  }
  return row.num(column);
}

double DojoData::getExpByConfigID(int configId, std::int64_t now) const {
  const Slot* s = slot(configId);
  if (s == nullptr || s->hero_id == 0) return 0;
  const auto perUnit = rate(s->level);
  if (!perUnit) return 0;
  const std::int64_t t = now - s->start_time;
  if (t < kPartialSeconds) return 0;
  // The remainder is below 300, so dividing it by 180 adds either 0 or 1: 1000 seconds give 3
  // units with 100 left over, hence 3, while 1100 give 3 with 200 left over, hence 4.
  const std::int64_t units = std::min(kMaxUnits, t / kUnitSeconds + (t % kUnitSeconds) / kPartialSeconds);
  return *perUnit * static_cast<double>(units);
}

// Neither rounds to units nor asks whether a pet is training: a rate of 100 over 60 seconds gives
// 20.
double DojoData::getAddExpByConfigID(int configId, double seconds) const {
  const Slot* s = slot(configId);
  if (s == nullptr) return 0;
  const auto perUnit = rate(s->level);
  return perUnit ? *perUnit * seconds / static_cast<double>(kUnitSeconds) : 0;
}

double DojoData::bar(std::int64_t heroId, int level) const {
  const ConfigData& config = model_.config();
  const std::int64_t aptitude = config.row("st_hero", heroId).integer("aptitude");
  return config.GetDoubleArray("st_hero_level_config", level, aptitude).num("exp");
}

// Carries the gain over as many levels as it fills. For a player of level 10, a pet at level 9
// with exp 50, bars of 100 and 150 and a gain of 300: 350 fills the first bar, 250 remain at level
// 10, which is the cap, and the result is (10, 149).
std::pair<int, double> DojoData::heroExpUp(std::int64_t heroId, double gain) const {
  const HeroData* pet = ServantIndex::servant(model_, heroId);
  if (pet == nullptr) return {1, gain};
  const int cap = playerLevel();
  int level = pet->level;
  double exp = static_cast<double>(pet->exp) + gain;
  double full = bar(heroId, level);
  // A bar of 0 (no row: the last level of the table) counts as full, so the rise stops there.
  if (full <= 0) return {level, exp};
  // A pet already at the cap cannot enter the loop's rise, so its surplus is cut here.
  if (level >= cap && exp >= full) return {level, full - 1};
  while (exp >= full) {
    // The next bar is read before any exp is taken off, so at the table's last level the pet keeps
    // its level and its whole exp, even above the bar.
    const double next = bar(heroId, level + 1);
    if (next <= 0) return {level, exp};
    exp -= full;
    ++level;
    full = next;
    if (level >= cap && exp >= full) return {level, full - 1};
  }
  return {level, exp};
}

bool DojoData::isHeroExpFull(std::int64_t heroId, double gain) const {
  const HeroData* pet = ServantIndex::servant(model_, heroId);
  // A pet that is not held counts as full.
  if (pet == nullptr) return true;
  int level = pet->level;
  double exp = static_cast<double>(pet->exp);
  if (gain != 0) std::tie(level, exp) = heroExpUp(heroId, gain);
  // The 1 taken off matches the stop in heroExpUp, which leaves a capped pet at its bar minus 1
  // and never at the bar itself.
  return level >= playerLevel() && exp >= bar(heroId, level) - 1;
}

DojoData::HeroInfo DojoData::getPracticeHeroInfo(std::int64_t heroId) const {
  HeroInfo info;
  const Row row = model_.config().row("st_hero", heroId);
  info.name = row.text("name");
  info.icon_id = row.whole("icon_id");
  // A pet not held keeps its name and icon from the config, with the default level 1 and 0
  // percent.
  if (const HeroData* pet = ServantIndex::servant(model_, heroId)) {
    info.level = pet->level;
    const double full = bar(heroId, pet->level);
    info.exp_percent = full > 0 ? std::min(100.0, static_cast<double>(pet->exp) / full * 100) : 100;
  }
  return info;
}

std::string DojoData::getPracticePerhourString(int slotLevel) const {
  const auto perUnit = rate(slotLevel);
  // An hour has 12 units of 5 minutes, and the cast drops the fraction: a rate of 10.7 shows 128.
  // Without a text service the result is empty.
  return model_.services().text ? model_.services().text("dojoui", "exp_string", {std::to_string(static_cast<long long>(perUnit.value_or(0) * 12))})
                                : std::string();
}

// Takes the level being reached, not the present one: 3 shows the hourly exp of level 2 and then
// that of level 3.
std::string DojoData::getLevelUpString(int slotLevel) const {
  const long long before = static_cast<long long>(rate(slotLevel - 1).value_or(0) * 12);
  const long long after = static_cast<long long>(rate(slotLevel).value_or(0) * 12);
  return model_.services().text ? model_.services().text("dojoui", "lv_up_string", {std::to_string(before), std::to_string(after)})
                                : std::string();
}

std::string DojoData::getArmNodeImagePath(int level) { return levelPicture("fazhen", level); }
std::string DojoData::getFrameImagePath(int level) { return levelPicture("frame", level); }

}  // namespace app
