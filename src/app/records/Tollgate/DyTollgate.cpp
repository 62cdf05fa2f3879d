/*
 * Answers where a stage lies, whether it is open and what it still offers, from the config tables
 * and the player's records. The first question about the layout builds an index from st_lair that
 * links stages, lairs and chapters. Unlock rules, star counts and chests are worked out on each
 * call from tollgate_data and chapter_data, so a change to a record shows at once. tollgateChange
 * enters a finished run into the records. bind has to come first: an index built without a config
 * is empty and stays so until it is dropped.
 */
#include "app/records/Tollgate/DyTollgate.h"

#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/QELutil/StrengthenRules.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace app {

namespace {

using TT = Define::TollgateType;

// The live numbering of st_tollgate's tollgate_type, which shares its first values with the older
// enum the kind predicates compare with.
constexpr int kMainLine = 1;
// Each recorded run of this type raises elite_tollgate_times, which eliteTriesLeft takes off the
// player's allowance.
constexpr int kElite = 2;
constexpr int kHiddenElite = 3;

// Logs and nothing more. Callers go on to return a neutral value such as 0 or an empty list, often
// in the same statement through the comma operator.
void mistake(const char* question, int id) {
  engine::logError(std::string("stage records: ") + question + " of unknown id " + std::to_string(id));
}

// Keeps the list ascending, which lets the lookups read front() as the first id and back() as the
// last: 5 put into 3, 7 gives 3, 5, 7. A repeated value is kept twice.
void sortedInsert(std::vector<int>& list, int value) { list.insert(std::upper_bound(list.begin(), list.end(), value), value); }

bool typeIs(int type, std::initializer_list<TT> kinds) {
  return std::any_of(kinds.begin(), kinds.end(), [type](TT kind) { return type == static_cast<int>(kind); });
}

}  // namespace

// --- lifecycle

void DyTollgate::bind(const ConfigData& config, const RoleData& role) {
  // Only the addresses are kept, so both objects must outlive their use here. The index is dropped
  // because it came from the former config.
  config_ = &config;
  role_ = &role;
  index_ = {};
}

void DyTollgate::reset() {
  // The two pointers are saved first because assigning a fresh object clears them along with the
  // records. The index goes as well and is rebuilt at the next question.
  const ConfigData* config = config_;
  const RoleData* role = role_;
  *this = DyTollgate();
  config_ = config;
  role_ = role;
}

void DyTollgate::init() {
  index_ = {};
  // Marked as built before the config and the table are checked, so a failed load leaves an empty
  // index and is not tried again on every question.
  index_.built = true;
  if (config_ == nullptr) return;
  const auto table = config_->load("st_lair");
  if (!table) return;
  for (std::size_t i = 0; i < table->rowCount(); ++i) {
    const Row lair = table->row(i);
    const int id = lair.whole("config_id");
    sortedInsert(index_.chapter_lairs[lair.whole("chapter_id")], id);
    std::vector<int> stages;
    const int first = lair.whole("start_tollgate");
    // Stage ids run on from the start: start_tollgate 101 with tollgate_num 3 gives 101, 102 and
    // 103. If two lairs claim a stage, the later row wins in the stage-to-lair map.
    for (int n = 0; n < lair.integer("tollgate_num"); ++n) {
      sortedInsert(stages, first + n);
      index_.tollgates[first + n] = id;
    }
    // A lair with no stages is stored with an empty list, which is why the lookups test for empty
    // as well as for missing.
    index_.lair_tollgates[id] = std::move(stages);
  }
}

const DyTollgate::Index& DyTollgate::index() const {
  // The index is built on first use, even from const methods. The cast is valid only while the
  // object itself is not declared const.
  if (!index_.built) const_cast<DyTollgate*>(this)->init();
  return index_;
}

// Without a bound role the level is 0, so a chapter that asks for level 1 or more stays out of
// reach.
int DyTollgate::playerLevel() const { return role_ != nullptr ? role_->player_info().level : 0; }

int DyTollgate::stageType(int stage) const {
  if (config_ == nullptr) return 0;
  const Row row = config_->row("st_tollgate", stage);
  return row ? row.whole("tollgate_type") : 0;
}

// --- index

std::optional<int> DyTollgate::isTollgateInLair(int stage) const {
  const auto found = index().tollgates.find(stage);
  if (found == index().tollgates.end()) return std::nullopt;
  return found->second;
}

// Same lookup as isTollgateInLair, but an unknown stage is logged. Use the quiet form where a
// stage outside the lairs is an expected answer.
std::optional<int> DyTollgate::getLair(int stage) const {
  auto lair = isTollgateInLair(stage);
  if (!lair) mistake("lair", stage);
  return lair;
}

std::optional<int> DyTollgate::tollgateToChapterId(int stage) const {
  const auto lair = getLair(stage);
  if (!lair) return std::nullopt;
  return getChapter(*lair);
}

// Reads the st_lair row directly and does not need the index.
std::optional<int> DyTollgate::getChapter(int lair) const {
  const Row row = config_ != nullptr ? config_->row("st_lair", lair) : Row();
  if (!row) {
    mistake("chapter", lair);
    return std::nullopt;
  }
  return row.whole("chapter_id");
}

int DyTollgate::getlairstart_tollgate(int lair) const {
  const Row row = config_ != nullptr ? config_->row("st_lair", lair) : Row();
  return row ? row.whole("start_tollgate") : 0;
}

int DyTollgate::getFirstTollgateIdOfLair(int lair) const {
  const auto found = index().lair_tollgates.find(lair);
  if (found == index().lair_tollgates.end() || found->second.empty()) return mistake("first stage", lair), 0;
  return found->second.front();
}

int DyTollgate::getLastTollgateIdOfLair(int lair) const {
  const auto found = index().lair_tollgates.find(lair);
  if (found == index().lair_tollgates.end() || found->second.empty()) return mistake("last stage", lair), 0;
  return found->second.back();
}

int DyTollgate::getFirstLairOfChapter(int chapter) const {
  const auto found = index().chapter_lairs.find(chapter);
  if (found == index().chapter_lairs.end() || found->second.empty()) return mistake("first lair", chapter), 0;
  return found->second.front();
}

// The ids are ascending, so the last one kept is the highest below HIDE_LAIR_BASE. A chapter that
// is unknown or holds only hidden lairs gives 0 without a log line, and hasWinChapter relies on
// that 0.
int DyTollgate::getLastLairOfChapter(int chapter) const {
  const auto found = index().chapter_lairs.find(chapter);
  if (found == index().chapter_lairs.end()) return 0;
  int last = 0;
  for (int lair : found->second)
    if (lair < HIDE_LAIR_BASE) last = lair;
  return last;
}

int DyTollgate::getLastHideLairOfChapter(int chapter) const {
  const auto found = index().chapter_lairs.find(chapter);
  if (found == index().chapter_lairs.end()) return 0;
  int last = 0;
  for (int lair : found->second)
    if (lair >= HIDE_LAIR_BASE) last = lair;
  return last;
}

// Plain arithmetic with no check that the lair exists: for the first chapter, index 0 gives
// HIDE_LAIR_BASE and index 1 gives HIDE_LAIR_BASE + 3.
int DyTollgate::getHideLairOfChapter(int chapter, int index) {
  return HIDE_LAIR_BASE + (chapter - FIRST_CHAPTER_ID) * LAIR_NUM_OF_CHAPTER + index * 3;
}

// Gives one stage per lair, its first, in ascending lair order with hidden lairs at the end. The
// position in the result is therefore the position of the lair, which haveEliteChest uses.
std::vector<int> DyTollgate::getTollgateAll(int chapter) const {
  std::vector<int> firsts;
  const auto found = index().chapter_lairs.find(chapter);
  if (found == index().chapter_lairs.end()) return mistake("stages", chapter), firsts;
  for (int lair : found->second) firsts.push_back(getFirstTollgateIdOfLair(lair));
  return firsts;
}

// Sorted whatever the table order, because isTheLastChapter takes the last element as the final
// chapter.
std::vector<int> DyTollgate::getNormalChapterIds() const {
  std::vector<int> ids;
  const auto table = config_ != nullptr ? config_->load("st_chapter") : nullptr;
  if (!table) return ids;
  for (std::size_t i = 0; i < table->rowCount(); ++i) {
    const int id = table->row(i).whole("config_id");
    if (isNormalChapter(id)) sortedInsert(ids, id);
  }
  return ids;
}

int DyTollgate::IndexToChapterID(int index) const {
  const int maxChapter = config_ != nullptr ? StrengthenRules(*config_, playerLevel()).MaxChapter() : 0;
  // The index counts from 1 and is capped at the highest chapter, itself taken as at least 1: with
  // a maximum of 5, index 8 gives FIRST_CHAPTER_ID + 4.
  return FIRST_CHAPTER_ID + std::min(index, std::max(maxChapter, 1)) - 1;
}

bool DyTollgate::isHideTollgate(int stage) const {
  const auto lair = getLair(stage);
  return lair && isHideLair(*lair);
}

bool DyTollgate::isLastInLair(int stage) const {
  const auto lair = getLair(stage);
  if (!lair || config_ == nullptr) return false;
  const Row row = config_->row("st_lair", *lair);
  // With start 101 and 3 stages the last one is 101 + 3 - 1 = 103.
  return row && stage == row.integer("start_tollgate") + row.integer("tollgate_num") - 1;
}

// Takes a lair, not a stage. Hidden lairs are skipped when the last lair is sought, so a hidden
// one does not count as last.
bool DyTollgate::isLastInChapter(int lair) const {
  const auto chapter = getChapter(lair);
  return chapter && lair == getLastLairOfChapter(*chapter);
}

// Decided by the badge column of the stage's lair, not by position, so every stage of a badge lair
// answers true.
bool DyTollgate::isChapterFinallyTollgate(int stage) const {
  const auto lair = isTollgateInLair(stage);
  if (!lair || config_ == nullptr) return false;
  const Row row = config_->row("st_lair", *lair);
  return row && row.integer("badge") == 1;
}

bool DyTollgate::isTheLastChapter(int chapter) const {
  const auto ids = getNormalChapterIds();
  return !ids.empty() && ids.back() == chapter;
}

bool DyTollgate::isTheLastLair(int lair) const {
  const auto chapter = getChapter(lair);
  return chapter && isLastInChapter(lair) && isTheLastChapter(*chapter);
}

bool DyTollgate::isTheLastTollgate(int stage) const {
  const auto lair = getLair(stage);
  return lair && isLastInLair(stage) && isTheLastLair(*lair);
}

// Within a chapter the next lair is simply the next id, so lair ids must be consecutive there.
// Past the last normal lair the answer is the first lair of the next chapter.
int DyTollgate::nextLairId(int lair) const {
  if (!isLastInChapter(lair)) return lair + 1;
  const auto chapter = getChapter(lair);
  return chapter ? getFirstLairOfChapter(nextChapter(*chapter)) : 0;
}

// Works like nextLairId one level down: in a lair with stages 101 to 103, 102 leads to 103, and
// 103 leads to the first stage of the next lair. An unknown stage counts as not last and gives
// stage + 1.
int DyTollgate::nextTollgateId(int stage) const {
  if (!isLastInLair(stage)) return stage + 1;
  const auto lair = getLair(stage);
  return lair ? getFirstTollgateIdOfLair(nextLairId(*lair)) : 0;
}

// --- stage kinds

bool DyTollgate::isNormalTollgate(int stage) const { return typeIs(stageType(stage), {TT::Normal}); }
bool DyTollgate::isNewPlayerTollgate(int stage) const { return typeIs(stageType(stage), {TT::NewGuide}); }
bool DyTollgate::isGoldTollgate(int stage) const { return stageType(stage) == GOLD_STAGE_TYPE; }
bool DyTollgate::isDailyTollgate(int stage) const {
  const int type = stageType(stage);
  // A range test, so it holds only while the daily types keep consecutive values between these
  // two.
  return type >= static_cast<int>(TT::DailySaber) && type <= static_cast<int>(TT::DailyBerserker);
}
bool DyTollgate::isLegendTollgate(int stage) const { return typeIs(stageType(stage), {TT::Legend}); }
bool DyTollgate::isGuildTollgate(int stage) const { return config_ != nullptr && isGuildTollgate(*config_, stage); }
bool DyTollgate::isWorldBossTollgate(int stage) const {
  const int type = stageType(stage);
  return type >= 16 && type <= 18;
}

// Needs no bound object, only a config, so it can be asked before bind. The member overload passes
// the bound config to it.
bool DyTollgate::isGuildTollgate(const ConfigData& config, int stage) {
  Row row = config.row("st_tollgate", stage);
  return row && typeIs(row.whole("tollgate_type"), {TT::GuildWeek, TT::GuildNormal, TT::GuildBoss});
}

// --- unlock rules and progress

bool DyTollgate::hasWinTollgate(int stage) const { return getTollgateStarNum(stage) > 0; }

// A win on the last stage stands for the whole lair, because canEnterTollgate opens each later
// stage only after a win on the one before.
bool DyTollgate::hasWinLair(int lair) const {
  const auto found = index().lair_tollgates.find(lair);
  return found != index().lair_tollgates.end() && !found->second.empty() && hasWinTollgate(found->second.back());
}

// Hidden lairs do not count, since the last lair is sought among the normal ones. A last lair of 0
// means there is nothing to win and answers false.
bool DyTollgate::hasWinChapter(int chapter) const {
  const int last = getLastLairOfChapter(chapter);
  return last != 0 && hasWinLair(last);
}

bool DyTollgate::canEnterChapter(int chapter) const {
  // These chapters begin their own sequences and have no predecessor to win. Any other chapter
  // depends on id - 1, so ids must be consecutive within a sequence.
  if (chapter == FIRST_CHAPTER_ID || chapter == FIRST_CHAPTER_ELITE_ID || chapter == Legend_Chapter_Id) return true;
  return hasWinChapter(chapter - 1);
}

// A hidden lair depends on its normal counterpart, a first lair on its chapter, and any other on
// the lair with the id before it.
bool DyTollgate::canEnterLair(int lair) const {
  if (isHideLair(lair)) return hasWinLair(getNoramlLairOfHideLair(lair));
  const auto chapter = getChapter(lair);
  if (!chapter) return false;
  if (lair != getFirstLairOfChapter(*chapter)) return hasWinLair(lair - 1);
  return canEnterChapter(*chapter);
}

bool DyTollgate::isLairOpen(int lair) const {
  const Row stage = config_ != nullptr ? config_->row("st_tollgate", getFirstTollgateIdOfLair(lair)) : Row();
  if (!stage) return mistake("opening stage", lair), false;
  // A record of the preceding stage is enough, even one without stars. This is looser than
  // hasWinTollgate, which needs at least one star.
  return tollgate_data.count(stage.whole("pre_tollgate_id")) != 0;
}

bool DyTollgate::canEnterTollgate(int stage) const {
  const auto lair = getLair(stage);
  if (!lair) return false;
  // Only the first stage of a lair asks about the lair itself; the others need a win on the stage
  // before. A hidden lair is judged here by isLairOpen, not by canEnterLair.
  if (stage != getlairstart_tollgate(*lair)) return hasWinTollgate(stage - 1);
  if (isHideLair(*lair)) return isLairOpen(*lair);
  return canEnterLair(*lair);
}

// Looks at every row and keeps the highest id, so the table order does not matter. The chapter
// must be unlocked by progress and the player's level must reach enter_level; 0 means none
// qualifies.
int DyTollgate::furthestChapter(bool elite) const {
  int best = 0;
  const auto table = config_ != nullptr ? config_->load("st_chapter") : nullptr;
  if (!table) return 0;
  for (std::size_t i = 0; i < table->rowCount(); ++i) {
    const Row row = table->row(i);
    const int id = row.whole("config_id");
    const bool kind = elite ? isEliteChapter(id) : isNormalChapter(id);
    if (kind && canEnterChapter(id) && playerLevel() >= row.integer("enter_level")) best = std::max(best, id);
  }
  return best;
}

int DyTollgate::getCurtChapter() const { return furthestChapter(false); }
int DyTollgate::getCurtEliteChapter() const { return furthestChapter(true); }

int DyTollgate::getCurtLair(bool isElite) const {
  const int chapter = isElite ? getCurtEliteChapter() : getCurtChapter();
  const auto found = index().chapter_lairs.find(chapter);
  if (found == index().chapter_lairs.end() || found->second.empty()) return mistake("furthest lair", chapter), 0;
  // Starts from the first lair, which is returned even if it cannot be entered. The walk stops at
  // the first closed lair, so an open one behind it is not found.
  int reached = found->second.front();
  for (int lair : found->second) {
    if (!canEnterLair(lair)) break;
    reached = lair;
  }
  return reached;
}

// Walks the stages of the furthest lair in the same way, falling back to its first stage.
int DyTollgate::getCurtTollgate(bool isElite) const {
  const int lair = getCurtLair(isElite);
  const auto found = index().lair_tollgates.find(lair);
  if (found == index().lair_tollgates.end() || found->second.empty()) return 0;
  int reached = found->second.front();
  for (int stage : found->second) {
    if (!canEnterTollgate(stage)) break;
    reached = stage;
  }
  return reached;
}

void DyTollgate::tollgateChange(int id, const std::vector<StarEntry>& stars) {
  if (config_ == nullptr) return;
  if (const Row row = config_->row("st_tollgate", id)) {
    const int type = row.whole("tollgate_type");
    const auto record = tollgate_data.find(id);
    if (record != tollgate_data.end()) {
      // The first clear of a main-line stage is free; every later win uses a try.
      if (!record->second.star.empty() || type != kMainLine) updateTime(id, 1);
      // Only a longer star list replaces the stored one: 2 stars give way to 3, but 3 are not lost
      // to a later run with 1. This must follow the line above, which needs to know whether the
      // stage had stars before this run.
      if (stars.size() > record->second.star.size()) record->second.star = stars;
    } else {
      TollgateRecord fresh;
      fresh.id = id;
      // A first record follows the same rule as above: a main-line stage starts with no try used,
      // any other type with one.
      fresh.times = type == kMainLine ? 0 : 1;
      fresh.star = stars;
      tollgate_data[id] = std::move(fresh);
    }
    if (type == kElite) ++elite_tollgate_times;
  }
  if (config_->row("st_daily_tollgate", id)) {
    const int type = TollgateIDtoType(id);
    const auto daily = DailyTollgateData.find(type);
    if (daily == DailyTollgateData.end()) {
      DailyTollgateData[type] = {type, 2, id};
    } else if (stars.size() == 3 && !isPassDailyTollgate_ID(id)) {
      daily->second.last_finished_tollgate = id;
    } else {
      // With a record present, a run short of three stars or on a stage already passed uses one
      // try. A new three-star clear takes the branch above and uses none.
      --daily->second.remain_times;
    }
  }
}

// Does not create a record: an unknown stage is logged and left alone.
void DyTollgate::updateTime(int stage, int n) {
  const auto record = tollgate_data.find(stage);
  if (record == tollgate_data.end()) return mistake("tries", stage);
  record->second.times += n;
}

// Puts a blank record in place of whatever the stage had. With no stars it is not a win, but
// isLairOpen already accepts it.
void DyTollgate::addZeroStarTollgate(int stage) {
  TollgateRecord fresh;
  fresh.id = stage;
  tollgate_data[stage] = std::move(fresh);
}

// --- the tutorial chapter

std::vector<int> DyTollgate::getNewPlayerLairs() const {
  const auto found = index().chapter_lairs.find(NEWPLAYER_CHAPTER_ID);
  return found == index().chapter_lairs.end() ? std::vector<int>{} : found->second;
}

int DyTollgate::getFirstNewPlayerTollgateId() const {
  const auto lairs = getNewPlayerLairs();
  return lairs.empty() ? 0 : getlairstart_tollgate(lairs.front());
}

int DyTollgate::getLastNewPlayerTollgateId() const {
  const int lair = getLastLairOfChapter(NEWPLAYER_CHAPTER_ID);
  return lair == 0 ? 0 : getlairstart_tollgate(lair);
}

bool DyTollgate::hasWinFirstNewPlayerTollgate() const { return hasWinTollgate(getFirstNewPlayerTollgateId()); }

// Counts lairs from 1: any stage of the second tutorial lair gives 2. A stage outside the tutorial
// gives 0 without a log line.
int DyTollgate::getIndexOfNewPlayerTollgate(int stage) const {
  const auto lair = isTollgateInLair(stage);
  if (!lair) return 0;
  const auto lairs = getNewPlayerLairs();
  const auto at = std::find(lairs.begin(), lairs.end(), *lair);
  return at == lairs.end() ? 0 : static_cast<int>(at - lairs.begin()) + 1;
}

// --- stars

int DyTollgate::getTollgateStarNum(int stage) const {
  auto it = tollgate_data.find(stage);
  // The number of stars is the length of the star list, so an empty list means not won.
  return it == tollgate_data.end() ? 0 : static_cast<int>(it->second.star.size());
}

std::vector<StarEntry> DyTollgate::getTollgateStar(int stage) const {
  auto it = tollgate_data.find(stage);
  return it == tollgate_data.end() ? std::vector<StarEntry>{} : it->second.star;
}

// Only the last stage of each normal lair counts: three lairs whose last stages hold 3, 2 and 0
// stars give 5.
int DyTollgate::getChapterStarNum(int chapter) const {
  const auto found = index().chapter_lairs.find(chapter);
  if (found == index().chapter_lairs.end()) return mistake("stars", chapter), 0;
  int stars = 0;
  for (int lair : found->second)
    if (!isHideLair(lair)) stars += getTollgateStarNum(getLastTollgateIdOfLair(lair));
  return stars;
}

int DyTollgate::getAllStarNumber() const {
  int stars = 0;
  for (const auto& [chapter, lairs] : index().chapter_lairs) {
    for (int lair : lairs) {
      if (isHideLair(lair)) continue;
      const int last = getLastTollgateIdOfLair(lair);
      // The type test keeps lairs of other stage kinds out of the total, since the loop covers
      // every chapter in the index.
      if (isNormalTollgate(last)) stars += getTollgateStarNum(last);
    }
  }
  return stars;
}

int DyTollgate::getChapterMaxStar(int chapter) const {
  const Row row = config_ != nullptr ? config_->row("st_chapter", chapter) : Row();
  return row ? row.whole("need_star_3") : 0;
}

int DyTollgate::getEliteChapterMaxStar(int chapter) const {
  const Row row = config_ != nullptr ? config_->row("st_chapter", chapter) : Row();
  return row ? row.whole("need_star_1") : 0;
}

// --- star chests

std::vector<int> DyTollgate::getChapterRewardDataIndex(int chapter) const {
  const auto found = chapter_data.find(chapter);
  return found == chapter_data.end() ? std::vector<int>{} : found->second.rewarded_idx;
}

void DyTollgate::setChapterRewardDataIndex(int chapter, int position) {
  // Creates the chapter's record on the first claim. A position is added without a check for
  // repeats, and unsetChapterRewardDataIndex removes every copy of it.
  auto [record, added] = chapter_data.try_emplace(chapter);
  if (added) record->second.chapter_id = chapter;
  record->second.rewarded_idx.push_back(position);
}

void DyTollgate::unsetChapterRewardDataIndex(int chapter, int position) {
  const auto record = chapter_data.find(chapter);
  if (record == chapter_data.end()) return;
  auto& claimed = record->second.rewarded_idx;
  claimed.erase(std::remove(claimed.begin(), claimed.end(), position), claimed.end());
}

// Position 1 to 3 picks the need_star_ column. If need_star_2 is 20, a chapter with 21 stars has
// chest 2 open until position 2 is in the claimed list.
bool DyTollgate::starChestOpen(int chapter, int position) const {
  const Row row = config_ != nullptr ? config_->row("st_chapter", chapter) : Row();
  if (!row) return false;
  const auto claimed = getChapterRewardDataIndex(chapter);
  return getChapterStarNum(chapter) >= row.integer("need_star_" + std::to_string(position)) &&
         std::find(claimed.begin(), claimed.end(), position) == claimed.end();
}

bool DyTollgate::haveStarChest(int chapter) const {
  for (int p = 1; p <= 3; ++p)
    if (starChestOpen(chapter, p)) return true;
  return false;
}

bool DyTollgate::haveStarChestEx(int chapter) const { return starChestOpen(chapter, 1); }

// Marks every chest that is open now as claimed, so a second call finds nothing until more stars
// come in.
void DyTollgate::setStarChest(int chapter) {
  std::vector<int> open;
  for (int p = 1; p <= 3; ++p)
    if (starChestOpen(chapter, p)) open.push_back(p);
  for (int p : open) setChapterRewardDataIndex(chapter, p);
}

void DyTollgate::setAllCanGetStarChest() {
  const int last = getCurtChapter();
  // Covers the normal chapters up to the furthest one the player can enter, stepping by 1 through
  // their ids.
  for (int chapter = FIRST_CHAPTER_ID; last != 0 && chapter <= last; ++chapter) setStarChest(chapter);
}

// Leaves out the given chapter, so a caller can ask whether any other one has a chest waiting.
// Below the level rule of openRedLv the answer is false whatever is open.
bool DyTollgate::haveStarChestAllchapterEx(int chapter) const {
  if (config_ == nullptr || !StrengthenRules(*config_, playerLevel()).openRedLv()) return false;
  const int last = getCurtChapter();
  for (int id = FIRST_CHAPTER_ID; last != 0 && id <= last; ++id)
    if (id != chapter && haveStarChest(id)) return true;
  return false;
}

bool DyTollgate::haveStarChestAllchapter() const { return haveStarChestAllchapterEx(0); }

int DyTollgate::getChapterRewardData(int chapter) const {
  const auto found = chapter_data.find(chapter);
  return found == chapter_data.end() ? 0 : found->second.rewarded;
}

bool DyTollgate::isGetChapterReward(int chapter, int position) const {
  // One bit per position: position 2 tests the bit worth 4. This mask is separate from the
  // rewarded_idx list that the star chests use.
  return (getChapterRewardData(chapter) & (1 << position)) != 0;
}

void DyTollgate::changeChapterReward(int chapter, int position, bool isget) {
  const int mask = getChapterRewardData(chapter);
  ChapterRecord record;
  record.chapter_id = chapter;
  record.rewarded = isget ? (mask | (1 << position)) : (mask ^ (1 << position));
  chapter_data[chapter] = std::move(record);
}

// --- stage chests

DyTollgate::BoxState DyTollgate::getOtherBoxState(int stage) const {
  const Row row = config_ != nullptr ? config_->row("st_tollgate", stage) : Row();
  if (!row || row.integer("extra_reward") == 0) return BOX_NONE;
  const auto record = tollgate_data.find(stage);
  if (record == tollgate_data.end()) return BOX_NOT_YET;
  const int chest = record->second.extra_reward;
  // A value of -1 leaves the answer to the stars: the chest can be taken once the stage has at
  // least one. Otherwise 1 means ready and 0 means taken, which is what setOtherBoxState writes.
  if (chest == -1) return record->second.star.empty() ? BOX_NOT_YET : BOX_CAN_GET;
  if (chest == 1) return BOX_CAN_GET;
  return chest == 0 ? BOX_GOT : BOX_NOT_YET;
}

void DyTollgate::setOtherBoxState(int stage) {
  const auto record = tollgate_data.find(stage);
  if (record != tollgate_data.end()) record->second.extra_reward = 0;
}

// Checks only the first stage of each lair, as that is what getTollgateAll returns.
bool DyTollgate::haveTreasureChest(int chapter) const {
  for (int stage : getTollgateAll(chapter))
    if (getOtherBoxState(stage) == BOX_CAN_GET) return true;
  return false;
}

// True while the chapter's last hidden lair can be entered and its first stage has no stars yet.
bool DyTollgate::haveHiddenTollgate(int chapter) const {
  const int hidden = getLastHideLairOfChapter(chapter);
  if (hidden == 0) return false;
  const int first = getFirstTollgateIdOfLair(hidden);
  return canEnterTollgate(first) && getTollgateStarNum(first) == 0;
}

bool DyTollgate::haveEliteChest() const {
  const int count = config_ != nullptr ? StrengthenRules(*config_, playerLevel()).MaxChapterE() : 0;
  for (int chapter = FIRST_CHAPTER_ELITE_ID; chapter < FIRST_CHAPTER_ELITE_ID + count; ++chapter) {
    // Tested first so that a chapter without lairs is logged once and skipped, before the chest
    // lookups below log it again.
    if (index().chapter_lairs.count(chapter) == 0) {
      mistake("elite chests", chapter);
      continue;
    }
    if (haveTreasureChest(chapter) || haveStarChestEx(chapter)) return true;
    const auto stages = getTollgateAll(chapter);
    // The size test also keeps stages[3] inside the list. The fourth lair's first stage must be
    // won before the hidden stage counts.
    if (stages.size() == 5 && getTollgateStarNum(stages[3]) > 0 && haveHiddenTollgate(chapter)) return true;
  }
  return false;
}

// --- tries

int DyTollgate::getTollgateTimes(int stage) const {
  const auto record = tollgate_data.find(stage);
  return record == tollgate_data.end() ? 0 : record->second.times;
}

int DyTollgate::getTollgateResetTimes(int stage) const {
  const auto record = tollgate_data.find(stage);
  return record == tollgate_data.end() ? 0 : record->second.reset_times;
}

// Can go below zero when more runs are recorded than the allowance; getCanPkTimes turns that into
// 0.
int DyTollgate::eliteTriesLeft() const {
  const auto allowed = role_ != nullptr ? role_->getCurVipFunctionValue(Define::VIP_OpenFunctionType::DekaronElite) : 0;
  return static_cast<int>(allowed) - elite_tollgate_times;
}

int DyTollgate::getCanPkTimes(int stage) const {
  const Row row = config_ != nullptr ? config_->row("st_tollgate", stage) : Row();
  if (!row) return mistake("tries left", stage), 0;
  const int type = row.whole("tollgate_type");
  const int stageLeft = row.whole("battle_times") - getTollgateTimes(stage);
  // Plays past the allowance (a record the server sent over it) leave no tries, never fewer.
  if (type == kMainLine) return std::max(0, stageLeft);
  // Elite stages have two limits and the tighter one counts: 3 allowed with 1 played leaves 2, but
  // with 1 elite try left the answer is 1.
  if (type == kElite || type == kHiddenElite) return std::max(0, std::min(stageLeft, eliteTriesLeft()));
  return 0;
}

int DyTollgate::getCanPkNumber(int stage) const {
  const Row row = config_ != nullptr ? config_->row("st_tollgate", stage) : Row();
  if (!row) return mistake("affordable runs", stage), 0;
  const int tries = getCanPkTimes(stage);
  const std::int64_t cost = row.integer("energy");
  // A stage that costs no energy is limited by its tries alone. Leaving here also keeps a zero
  // cost out of the division below.
  if (cost <= 0 || role_ == nullptr) return tries;
  // 50 energy at 6 a run pays for 8 runs, and with 3 tries left the answer is 3. The minimum is
  // taken in 64 bits before narrowing to int.
  return static_cast<int>(std::min<std::int64_t>(role_->player_info().energy / cost, tries));
}

int DyTollgate::getCanPkNumber10(int stage) const { return std::min(getCanPkNumber(stage), 10); }

int DyTollgate::getCanPVPNumber5() const {
  const std::int64_t vigor = role_ != nullptr ? role_->player_info().vigor : 0;
  // Each run costs 2 vigor and the answer stops at 5: 7 vigor gives 3, 12 gives 5.
  return static_cast<int>(std::min<std::int64_t>(vigor / 2, 5));
}

// Gives the stage its tries back by clearing the used count, and counts the reset itself.
void DyTollgate::resetTollgateCallback(int stage) {
  const auto record = tollgate_data.find(stage);
  if (record == tollgate_data.end()) return mistake("reset", stage);
  record->second.times = 0;
  ++record->second.reset_times;
}

void DyTollgate::buyHideTollgateCallback(int stage) {
  const auto record = tollgate_data.find(stage);
  if (record == tollgate_data.end()) return mistake("hidden stage purchase", stage);
  ++buy_hiden_times;
  ++record->second.reset_times;
}

// --- daily stages

int DyTollgate::getDailyCurMaxTollgateID(int type) const {
  const auto daily = DailyTollgateData.find(type);
  if (daily == DailyTollgateData.end() || daily->second.last_finished_tollgate == 0) return conversionDailyTollgateID(type, 1);
  const int last = daily->second.last_finished_tollgate;
  const Row next = config_ != nullptr ? config_->row("st_daily_tollgate", last + 1) : Row();
  // Offers the stage after the last finished one only if it exists and the player's level allows
  // it. With 12 finished and 13 asking for level 40, a level 39 player stays at 12.
  return next && playerLevel() >= next.integer("player_level") ? last + 1 : last;
}

int DyTollgate::getDailyChallengNumber(int type) const {
  const auto daily = DailyTollgateData.find(type);
  // A type without a record has 2 tries, the same number tollgateChange gives a new record.
  return daily == DailyTollgateData.end() ? 2 : daily->second.remain_times;
}

bool DyTollgate::isPassDailyTollgate_ID(int id) const {
  const auto daily = DailyTollgateData.find(TollgateIDtoType(id));
  // One mark per type covers all lower ids: with 14 finished, 12 counts as passed and 15 does not.
  // A mark of 0 means nothing is finished.
  return daily != DailyTollgateData.end() && daily->second.last_finished_tollgate != 0 && daily->second.last_finished_tollgate >= id;
}

// --- first kills

void DyTollgate::ChangeFirstkill(int stage, const std::string& name, std::int64_t recordId) {
  // A stage without a record gets one here with no stars, so storing a first kill does not make it
  // won for the player.
  auto [it, added] = tollgate_data.try_emplace(stage);
  if (added) it->second.id = stage;
  it->second.replay_player_name = name;
  it->second.battle_record_id = recordId;
}

std::int64_t DyTollgate::getbattle_record_id(int stage) const {
  const auto record = tollgate_data.find(stage);
  return record == tollgate_data.end() ? 0 : record->second.battle_record_id;
}

std::string DyTollgate::getreplay_player_name(int stage) const {
  const auto record = tollgate_data.find(stage);
  // An unknown stage and an empty name both give the same word for none, so the result is never
  // empty.
  if (record == tollgate_data.end() || record->second.replay_player_name.empty()) return "無";
  return record->second.replay_player_name;
}

// --- reward lists

namespace {

int dropQuality(const ConfigData& config, const TollgateDrop& drop) {
  using RT = Define::Reward_Type;
  // An item missing from its table falls back to quality 1, the same as the reward types without a
  // quality table.
  const auto quality = [&](std::string_view table) {
    const Row row = config.row(table, drop.item_id);
    return row ? row.whole("quality") : 1;
  };
  switch (static_cast<RT>(drop.reward_type)) {
    case RT::RW_CHIP: return quality("st_chip");
    case RT::RW_TREASURE: return 5;
    case RT::RW_PROP: return quality("st_prop");
    case RT::RW_EQUIP: return quality("st_equip");
    default: return 1;
  }
}

}  // namespace

std::vector<TollgateDrop> DyTollgate::getTollgateShowRewards(int stage) const {
  std::vector<TollgateDrop> shown;
  const Row row = config_ != nullptr ? config_->row("st_tollgate", stage) : Row();
  if (!row) return mistake("rewards", stage), shown;
  // Before the first win the first_reward list applies, afterwards normal_reward. A value of 0
  // means the stage has no such list.
  const auto list = row.integer(hasWinTollgate(stage) ? "normal_reward" : "first_reward");
  if (list == 0) return shown;
  for (const Row& entry : config_->list("st_reward", list)) {
    const int type = entry.whole("reward_type");
    // Pool rows are not opened here; getTollgateCanGetRewardList does that.
    if (type >= 1 && type <= 7) shown.push_back({type, entry.integer("item_id"), entry.integer("number"), 1});
  }
  return shown;
}

std::vector<TollgateDrop> DyTollgate::getTollgateCanGetRewardList(int stage) const {
  std::vector<TollgateDrop> drops;
  const Row row = config_ != nullptr ? config_->row("st_tollgate", stage) : Row();
  if (!row) return mistake("possible drops", stage), drops;
  const auto list = row.integer(hasWinTollgate(stage) ? "normal_reward" : "first_reward");
  if (list == 0) return drops;
  // The last entry met for an item wins: direct rows first, then the opened pools.
  const auto add = [&drops](TollgateDrop drop) {
    const auto same = std::find_if(drops.begin(), drops.end(), [&](const TollgateDrop& d) {
      // Type and id are compared together, since the ids come from separate tables and the same
      // number may name different items.
      return d.reward_type == drop.reward_type && d.item_id == drop.item_id;
    });
    if (same != drops.end()) *same = drop;
    else drops.push_back(drop);
  };
  std::vector<std::int64_t> pools;
  for (const Row& entry : config_->list("st_reward", list)) {
    const int type = entry.whole("reward_type");
    if (type >= 1 && type <= 7) add({type, entry.integer("item_id"), entry.integer("number"), 1});
    // Pools are set aside and opened after the loop, so their entries override direct rows
    // wherever those stand in the list.
    if (type == 10) pools.push_back(entry.integer("item_id"));
  }
  for (std::int64_t pool : pools)
    for (const Row& entry : config_->list("st_reward_pool", pool))
      add({entry.whole("reward_type"), entry.integer("item_id"), entry.integer("number"), 1});
  // Quality is filled in once the list is final and before the sort, which orders by it.
  for (TollgateDrop& drop : drops) drop.quality = dropQuality(*config_, drop);
  std::stable_sort(drops.begin(), drops.end(), [](const TollgateDrop& a, const TollgateDrop& b) {
    // Lowest quality first, then lowest id: items 30 and 12 of quality 1 and item 7 of quality 5
    // come out as 12, 30, 7.
    return a.quality != b.quality ? a.quality < b.quality : a.item_id < b.item_id;
  });
  return drops;
}

void DyTollgate::setcurrent_star(int n) {
  current_star.clear();
  // Numbers the stars from 1 with the flag off, so 3 gives entries 1, 2 and 3. Zero or less leaves
  // the list empty.
  for (int i = 1; i <= n; ++i) current_star.push_back({i, false});
}

}  // namespace app
