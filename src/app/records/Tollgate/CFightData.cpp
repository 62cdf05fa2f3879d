/*
 * Feeds enemy waves into one battle record from two separate sources. Monster waves wait in
 * queued_ and are taken by nextMonsterGroup; stored battles load through setPvPData, which starts
 * from a reset, and go on through nextReplayGroup. Both write peer_heroes and boss, so each new
 * wave replaces the one before it. Story entrants and leavers are kept by wave until
 * checkAdderAndRemover applies them to the sides.
 */
#include "app/records/Tollgate/CFightData.h"

#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyStory.h"
#include "app/records/Tollgate/MonsterGroupData.h"

#include "engine/base/Log.h"

#include "fight/BattleEnums.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace app {

void CFightData::addMonsterGroup(std::int64_t groupId, std::vector<fight::HeroRecord> fighters, int bossPos) {
  queued_.push_back({groupId, std::move(fighters), bossPos});
}

bool CFightData::nextMonsterGroup() {
  current_ = 0;
  peer_heroes.clear();
  boss.reset();
  if (queued_.empty()) return false;
  MonsterWave wave = std::move(queued_.front());
  queued_.pop_front();
  current_ = wave.groupId;
  peer_heroes = std::move(wave.fighters);
  return true;
}

std::vector<std::int64_t> CFightData::queuedMonsterGroups() const {
  std::vector<std::int64_t> ids;
  for (const MonsterWave& wave : queued_) ids.push_back(wave.groupId);
  return ids;
}

void CFightData::setPvPData(std::int64_t replaySeed, SideRecord attacker, std::vector<SideRecord> defenders, int kind,
                            std::optional<int> forceFirst) {
  const double keptSpeed = speed;
  // The reset wipes every other field, the queued monster waves included, so it must come before
  // the first assignment below.
  resetKeepingSpeed(keptSpeed);
  pk_type = kind;
  seed = replaySeed;
  our_heroes = std::move(attacker.heros);
  attacker_player_extra_attr = std::move(attacker.player_extra_attr);
  peer_heroes_voide.assign(std::make_move_iterator(defenders.begin()), std::make_move_iterator(defenders.end()));
  if (!peer_heroes_voide.empty()) {
    peer_heroes = std::move(peer_heroes_voide.front().heros);
    defender_player_extra_attr = std::move(peer_heroes_voide.front().player_extra_attr);
    boss = peer_heroes_voide.front().boss;
    // The first defender wave leaves the list here, so three stored waves leave two for
    // nextReplayGroup.
    peer_heroes_voide.pop_front();
  }
  if (forceFirst) force_first = *forceFirst;
}

bool CFightData::nextReplayGroup() {
  // Only these kinds fight the later stored waves; a tower or world-boss battle is over with its
  // first wave, whatever else the record carries.
  using Kind = Define::PK_TYPE;
  static constexpr Kind kWaveKinds[] = {Kind::Video, Kind::FriendVideo, Kind::PVP, Kind::PVPVideo,
                                        Kind::GuildVideo, Kind::PVPRob, Kind::Rockets};
  if (std::find(std::begin(kWaveKinds), std::end(kWaveKinds), static_cast<Kind>(pk_type)) == std::end(kWaveKinds))
    return false;
  // When no wave is left the current side stays in peer_heroes, whereas nextMonsterGroup empties
  // it first.
  if (peer_heroes_voide.empty()) return false;
  peer_heroes = std::move(peer_heroes_voide.front().heros);
  defender_player_extra_attr = std::move(peer_heroes_voide.front().player_extra_attr);
  // A wave without a boss overwrites the last one's with nothing, so storedWaveMode falls back to
  // fight_type.
  boss = peer_heroes_voide.front().boss;
  peer_heroes_voide.pop_front();
  return true;
}

double CFightData::playableSpeed(double stored, bool testBattle) {
  // A value that matches none of these exactly, such as 1.5 or a NaN, ends at 1.
  if (stored == 1 || stored == 2 || stored == 3) return stored;
  if (stored == 0.5 && testBattle) return stored;
  return 1;
}

// Four straight pieces by level: level 12 gives 900, 13 gives 1030, 53 gives 1450 and 60 gives
// 1800. The tests run upward, so each piece relies on the ones before it having failed.
std::int64_t CFightData::getPkGlod(int level) {
  const std::int64_t l = level;
  if (l < 13) return 50 * l + 300;
  if (l < 53) return 10 * (l - 13) + 1030;
  if (l < 60) return 50 * (l - 53) + 1450;
  return 25 * (l - 60) + 1800;
}

int CFightData::getStar(std::optional<int> standing) const {
  if (!standing) return 1;
  // Zero is tested before the side's size: with a single fighter, 0 standing would otherwise equal
  // all - 1 and earn 2 stars.
  if (*standing == 0) return 0;
  const int all = static_cast<int>(our_heroes.size());
  if (*standing == all) return 3;
  if (*standing == all - 1) return 2;
  return 1;
}

const fight::HeroRecord* CFightData::findHero(int position, int camp) const {
  return const_cast<CFightData*>(this)->heroAt(position, camp);
}

// The pointer goes into the side's vector, so a later addMonster to that side may leave it
// dangling. A record without an id never matches.
fight::HeroRecord* CFightData::heroAt(int position, int camp) {
  for (auto& record : sideOf(camp))
    if (record.id && *record.id == position) return &record;
  return nullptr;
}

void CFightData::addMonster(fight::HeroRecord record, int pos, int camp) {
  record.id = pos;
  sideOf(camp).push_back(std::move(record));
}

int CFightData::getStoryCamp(int side) { return side == 0 ? fight::CAMPTYPE::OUR : fight::CAMPTYPE::PEER; }

bool CFightData::addStoryHero(const StoryRow& row, const ConfigData& config, std::string* error) {
  const fight::StoryMark mark{row.apear_scene, row.arg1};
  const int camp = getStoryCamp(row.arg2);
  if (row.story_type == 3) {
    scene_remover[row.apear_scene].push_back({camp, row.arg3, mark});
    return true;
  }
  if (row.story_type != 2) return true;
  StoryEntrant entrant{{}, camp};
  std::string why;
  if (!MonsterGroupData::getMonster(config, row.arg4, row.arg3, entrant.record, why)) {
    if (error) *error = "story " + std::to_string(row.story_id) + ": " + why;
    return false;
  }
  entrant.record.sky = mark;
  scene_adder[row.apear_scene].push_back(std::move(entrant));
  return true;
}

void CFightData::checkAdderAndRemover(int wave) {
  auto sideName = [](int camp) { return std::string(camp == fight::CAMPTYPE::OUR ? "our side" : "the enemy side"); };
  if (auto adders = scene_adder.find(wave); adders != scene_adder.end()) {
    for (const StoryEntrant& entrant : adders->second) {
      const int pos = entrant.record.id.value_or(0);
      if (findHero(pos, entrant.camp)) {
        engine::logWarning("story fighter: position " + std::to_string(pos) + " of " + sideName(entrant.camp) +
                           " is taken; the entrant stays out");
        continue;
      }
      // The entrant is copied and the list keeps it, so applying the same wave twice finds the
      // place taken by the first copy.
      addMonster(entrant.record, pos, entrant.camp);
    }
  }
  // Leavers come after entrants, so a fighter who joined in this wave can be marked too. The mark
  // does not take the record out of its side.
  if (auto removers = scene_remover.find(wave); removers != scene_remover.end()) {
    for (const StoryLeave& leave : removers->second) {
      if (fight::HeroRecord* leaver = heroAt(leave.pos, leave.camp)) leaver->exeunt = leave.exeunt;
      else
        engine::logWarning("story fighter: nobody stands at position " + std::to_string(leave.pos) + " of " +
                           sideName(leave.camp) + " to leave");
    }
  }
}

void CFightData::checkAllAdderAndRemover() {
  for (int wave = 1; wave <= 5; ++wave) checkAdderAndRemover(wave);
}

// HP_PERCENT counts in thousandths: 333 HP with a bonus of 100 is 333 x 1100 / 1000 = 366.3,
// rounded down to 366.
double startingHp(const fight::HeroRecord& record) {
  using fight::HEROATTRTYPE::HP;
  using fight::HEROATTRTYPE::HP_PERCENT;
  return std::floor(record.attr[HP] * (1000 + record.attr[HP_PERCENT]) / 1000);
}

}  // namespace app
