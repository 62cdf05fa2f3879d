/*
 * Keeps the tower record the server sent and derives from it which chapters are open, which floor
 * comes next and what may be swept. bind must supply the tables first, as the floor rules look
 * floors and chapters up there. setTowerData rebuilds the chapter list and raises the open
 * chapter; resetGoTower starts a run, and addStar, setTowerTimes and the reward methods adjust the
 * local copy between server records. The first-floor and next-floor rules rely on floor ids
 * running on from one chapter to the next.
 */
#include "app/records/Tollgate/TowerData.h"

#include "app/base/Language.h"
#include "app/base/SharedTexts.h"
#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/RoleData.h"

#include <algorithm>

namespace app {

namespace {
// Win conditions of a floor (win_type2).
enum WinKind { kWithinRounds = 1, kHpRate = 2, kDeadMembers = 3, kDefeatAll = 4 };
}  // namespace

void TowerData::bind(const ConfigData& config, const RoleData* role) {
  config_ = &config;
  if (role) role_ = role;
}

void TowerData::reset() {
  // The assignment below also clears both pointers, so they are saved and put back; everything
  // else, the public sweep options included, returns to its default.
  const ConfigData* config = config_;
  const RoleData* role = role_;
  *this = TowerData();
  config_ = config;
  role_ = role;
}

void TowerData::setTowerData(const pro_tower::SGetTowerInfo& message, const ConfigData& config) {
  bind(config);
  setTowerData(message.tower());
}

void TowerData::setTowerData(const pro_tower::TowerInfo& tower) {
  tower_ = tower;
  chapters_.clear();
  const auto table = config_ ? config_->load("st_tower_chapter") : nullptr;
  // Without the table the chapter list stays empty, though the new record is kept and the open and
  // history chapters are left as they were.
  if (!table) return;
  for (std::size_t i = 0; i < table->rowCount(); ++i) {
    TowerChapterRecord record;
    record.tower_chapter_id = table->row(i).whole("config_id");
    chapters_.push_back(record);
  }
  std::sort(chapters_.begin(), chapters_.end(),
            [](const TowerChapterRecord& a, const TowerChapterRecord& b) { return a.tower_chapter_id < b.tower_chapter_id; });
  for (const auto& sent : tower_.chapter_data()) {
    TowerChapterRecord* entry = chapterEntry(sent.tower_chapter_id());
    if (!entry) continue;
    entry->chapter_max_star = sent.chapter_max_star();
    entry->max_tower_id = sent.max_tower_id();
    entry->max_3star_tower_id = sent.max_3star_tower_id();
    entry->chapter_award_rewarded = sent.chapter_award_rewarded();
    entry->chapter_star_award_rewarded = sent.chapter_star_award_rewarded();
    if (sent.chapter_max_star() <= 0) continue;
    if (sent.tower_chapter_id() > hisMaxChater_) {
      hisMaxChater_ = sent.tower_chapter_id();
      hisMaxTollgate_ = sent.max_tower_id();
    }
    curMaxChater_ = std::max(curMaxChater_, sent.tower_chapter_id());
  }
  // A chapter climbed to its last floor opens the next one, never past the last chapter.
  const TowerChapterRecord* top = chapter(curMaxChater_);
  // With chapter 2 open and its max_tower_id at that chapter's last floor, say 20, chapter 3
  // opens. The test against 0 stops a chapter with no progress from matching a missing last floor,
  // which also reads 0. Comparing with the count assumes chapter ids run from 1 without gaps.
  if (top && top->max_tower_id != 0 && top->max_tower_id == getChapterLastTollgateId(curMaxChater_) &&
      curMaxChater_ < chapterCount())
    ++curMaxChater_;
}

void TowerData::resetGoTower(int chapter) {
  tower_.set_current_chapter(chapter);
  // getNextTollgateId returns the first floor only while the current floor is 0; without this line
  // it would step on from the floor of the previous run. The chapter has to be set before, as
  // getCurChapter reads it.
  tower_.set_current_tower(0);
  tower_.set_current_tower(getNextTollgateId());
  tower_.clear_current_buffs();
  tower_.set_current_star(0);
  tower_.set_current_remain_buff_star(0);
  isChallengOver = false;
}

const TowerChapterRecord* TowerData::chapter(int chapter) const {
  for (const auto& entry : chapters_)
    if (entry.tower_chapter_id == chapter) return &entry;
  return nullptr;
}

TowerChapterRecord* TowerData::chapterEntry(int chapter) {
  return const_cast<TowerChapterRecord*>(static_cast<const TowerData*>(this)->chapter(chapter));
}

int TowerData::getCurChapter() const { return isOpenChapter() ? curMaxChater_ : tower_.current_chapter(); }

int TowerData::getChapterFirstTollgateId(int chapter) const {
  if (chapter <= 1) return 1;
  return getChapterLastTollgateId(chapter - 1) + 1;
}

int TowerData::getChapterLastTollgateId(int chapter) const {
  return config_ ? config_->row("st_tower_chapter", chapter).whole("max_tower_id") : 0;
}

int TowerData::getNextTollgateId() const {
  const int current = tower_.current_tower();
  if (current == 0) return getChapterFirstTollgateId(getCurChapter());
  if (!config_) return current;
  const Row here = config_->row("st_tower", current);
  const Row next = config_->row("st_tower", current + 1);
  // The last floor of a chapter returns itself, because the next row belongs to another chapter or
  // does not exist.
  if (here && next && next.integer("tower_chapter_id") == here.integer("tower_chapter_id")) return current + 1;
  return current;
}

bool TowerData::isTheLast() const {
  const int last = getChapterLastTollgateId(getCurChapter());
  // 0 means the last floor is unknown; without the test, a current floor of 0 would match it.
  return last != 0 && tower_.current_tower() == last;
}

bool TowerData::isCanSweeping() const {
  if (isTheLast()) return false;
  const int current = tower_.current_tower();
  const int best = getCurCanSweepingMaxTollgate();
  // With the best three-star floor at 15, floor 14 can be swept and floor 15 cannot, unless it is
  // the chapter's first.
  if (current < best) return true;
  // The first floor of any chapter sweeps when it is the only three-star floor, as the first
  // floor of chapter 1 does.
  return current != 0 && current == best && current == getChapterFirstTollgateId(tower_.current_chapter());
}

int TowerData::getCanSweepingMaxTollgate(int chapter) const {
  const TowerChapterRecord* entry = this->chapter(chapter);
  return entry ? entry->max_3star_tower_id : 0;
}

int TowerData::floorType(int floor) const {
  return config_ ? config_->row("st_tower", floor).whole("type") : 0;
}

int TowerData::floorNumber(int floor) const {
  return config_ ? config_->row("st_tower", floor).whole("tower_id") : 0;
}

void TowerData::setCurConditionsDescribed(const Language& texts) {
  conditionsDescribed_.clear();
  if (!config_) return;
  const Row row = config_->row("st_tower", tower_.current_tower());
  if (!row) return;
  const int kind = row.whole("win_type2");
  const long long value = row.integer("win_value");
  const std::string& text = texts.item("tower", "ConditionsDescribed", kind);
  switch (kind) {
    case kWithinRounds: conditionsDescribed_ = fillText(text, {value}); break;
    // win_value is in tenths of a percent here: 300 shows as 30%, and the division drops a
    // remainder.
    case kHpRate: conditionsDescribed_ = fillText(text, {value / 10}) + "%"; break;
    case kDeadMembers: conditionsDescribed_ = fillText(text, {value + 1}); break;
    case kDefeatAll: conditionsDescribed_ = text; break;
    default: break;
  }
}

void TowerData::addStar(int stars) {
  // Both counters grow together, but setbuff_star later changes only the second, so the run's star
  // total is unaffected by it.
  tower_.set_current_star(tower_.current_star() + stars);
  tower_.set_current_remain_buff_star(tower_.current_remain_buff_star() + stars);
}

int TowerData::getChapterStar(int chapter) const {
  const TowerChapterRecord* entry = this->chapter(chapter);
  return entry ? entry->chapter_max_star : 0;
}

int TowerData::getAllStar() const {
  int total = 0;
  for (const auto& entry : chapters_) total += entry.chapter_max_star;
  return total;
}

int TowerData::getChapterRewardState(int chapter) const {
  const TowerChapterRecord* entry = this->chapter(chapter);
  return entry ? entry->chapter_award_rewarded : -1;
}

int TowerData::getChapterStarRewardState(int chapter) const {
  const TowerChapterRecord* entry = this->chapter(chapter);
  return entry ? entry->chapter_star_award_rewarded : -1;
}

void TowerData::SuccessReceiveChapterReward(int chapter) {
  // Marks the award claimed in the local list only; the next record rebuilds the entry from the
  // server's value.
  if (TowerChapterRecord* entry = chapterEntry(chapter)) entry->chapter_award_rewarded = 0;
}

void TowerData::SuccessReceiveChapterStarReward(int chapter) {
  if (TowerChapterRecord* entry = chapterEntry(chapter)) entry->chapter_star_award_rewarded = 0;
}

int TowerData::getRemainingBuyTimes() const {
  if (!role_) return 0;
  return static_cast<int>(role_->getCurVipFunctionValue(Define::VIP_OpenFunctionType::PassBHT)) - getBuyTimes();
}

std::optional<long long> TowerData::nextTryPrice() const {
  if (!config_) return std::nullopt;
  const std::vector<long long> prices = strToArray(config_->constText("price_brimhold"));
  // The tries already bought index the list: with prices 50 and 100 and one try bought, the next
  // costs 100, and after two there is none. A negative count is raised to 0, since converting it
  // to size_t would give a huge index.
  const std::size_t index = static_cast<std::size_t>(std::max(getBuyTimes(), 0));
  if (index >= prices.size()) return std::nullopt;
  return prices[index];
}

void TowerData::setTowerTimes(int remaining) {
  // Adds one purchase per call, so it belongs once after each bought try; the remaining tries are
  // taken as given.
  tower_.set_today_buy_enter_times(tower_.today_buy_enter_times() + 1);
  tower_.set_today_remain_enter_times(remaining);
}

void TowerData::setAllRewards(const pro_tower::TowerFinishResult& result) {
  const int chapter = tower_.current_chapter();
  curTowerNumber_ = config_ ? config_->row("st_tower_chapter", chapter).whole("tower_num") : 0;
  allRewards_ = result;
  allRewardChapter_ = chapter;
}

}  // namespace app
