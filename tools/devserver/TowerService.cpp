/*
 * Runs the player's tower climb on the server: entering a chapter, playing or sweeping its floors,
 * and collecting what the climb earned. The handlers share two pieces of state, the protobuf
 * message `tower_`, which is also copied into replies, and `run_`, which holds the running totals
 * and what the latest floors left open. A climb starts in `enter`, goes floor by floor through
 * `execute` or `sweep`, and closes in `endRun`, which folds its stars into the chapter record and
 * clears the run. Chapter chests and the discounted offer can be collected only after `endRun` has
 * opened them, while buffs and hidden chests depend on what a played floor put in `run_`.
 */
#include "TowerService.h"
#include "ItemIds.h"

#include "ServerRules.h"
#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"

#include <algorithm>

namespace devserver {

namespace {
// Matched against the `type` column of st_tower. Both `execute` and `sweep` test for monster and
// chest and treat every other value as a buff floor.
enum FloorType { kMonster = 1, kChest = 2, kBuff = 3 };
// Zero means claimed, so a fresh record has to be set to `kNotYet` explicitly; a field left at
// zero would read as a chest already taken.
enum ChestState { kClaimed = 0, kClaimable = 1, kNotYet = 2 };
// The two function numbers are `function_id` keys of st_vip_function, looked up through `vipValue`
// to cap hidden chests and bought tries.
constexpr int kHideChestFunction = 3;
constexpr int kBoughtTriesFunction = 4;
constexpr int kItemReward = 1;

// Sends both refusals and successes, so `ret` is written last, on whatever the handler has filled
// in by then. It returns void, which lets a handler refuse and leave in one `return answer(...)`.
template <class Reply>
void answer(const Send& send, std::uint32_t cmd, Reply& reply, int ret) {
  reply.set_ret(ret);
  send(cmd, &reply);
}
}  // namespace

TowerService::TowerService(PlayerGoods& goods, const pro_common::VipInfo& vip, const std::string& tablesFolder,
                           const ServerRules& rules, FloorBattle battle, std::function<std::int64_t()> nextSeed)
    : goods_(goods),
      vip_(vip),
      floorTable_(readTable(tablesFolder, "st_tower")),
      chapterTable_(readTable(tablesFolder, "st_tower_chapter")),
      offerTable_(readTable(tablesFolder, "st_tower_chapter_reward")),
      rewardTable_(readTable(tablesFolder, "st_reward")),
      poolTable_(readTable(tablesFolder, "st_reward_pool")),
      vipTable_(readTable(tablesFolder, "st_vip_function")),
      battle_(std::move(battle)),
      nextSeed_(std::move(nextSeed)) {
  // Has to be read before the end of the constructor, where it becomes the first day's remaining
  // tries.
  dailyTries_ = static_cast<int>(rules["tower_tries_a_day"]);
  goldPerStar_ = static_cast<int>(rules["tower_gold_per_star"]);
  // Rule names count from 1 while the array counts from 0: slot 0 reads `tower_buff_1_attr`,
  // `tower_buff_1_value` and `tower_buff_1_stars`. `offerBuffs` uses the same shift for the index
  // it sends.
  for (std::size_t i = 0; i < offers_.size(); ++i) {
    const std::string prefix = "tower_buff_" + std::to_string(i + 1) + "_";
    offers_[i] = {static_cast<int>(rules[prefix + "attr"]), static_cast<int>(rules[prefix + "value"]),
                  static_cast<int>(rules[prefix + "stars"])};
  }
  // Each list holds one price per purchase, indexed by how many were bought before, so the length
  // of a list is also a limit on the purchases.
  const nlohmann::json consts = readTable(tablesFolder, "st_const_data");
  tryPrices_ = constList(consts, "price_brimhold");
  hiddenPrices_ = constList(consts, "price_yincangbaoxiang");
  tower_.set_today_enter_times(0);
  tower_.set_today_buy_enter_times(0);
  // Chapter 0 stands for "no climb under way"; `enter`, `execute`, `sweep` and `finish` all test
  // for it.
  tower_.set_current_chapter(0);
  tower_.set_today_remain_enter_times(dailyTries_);
}

// Unused and bought tries do not carry over: the remainder is set to the daily number, not raised
// by it. With 2 tries a day and 5 left, the new day starts at 2. A climb in progress and the
// chapter records are left as they are.
void TowerService::startDayIfNew() {
  if (!day_.turned()) return;
  tower_.set_today_enter_times(0);
  tower_.set_today_buy_enter_times(0);
  tower_.set_today_remain_enter_times(dailyTries_);
}

bool TowerService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  // Done before the command is looked at, so that even the first request of a new day, including a
  // plain info request, sees the renewed tries.
  startDayIfNew();
  switch (cmd) {
    case game_cmd::CGetTowerInfo: {
      pro_tower::SGetTowerInfo info;
      *info.mutable_tower() = tower_;
      send(game_cmd::SGetTowerInfo, &info);
      return true;
    }
    // The handlers return void, and the comma expression turns each call into `true`. That means
    // the command was recognised, not that it succeeded; a refusal is reported in the reply's
    // `ret`. An unknown command returns false and sends nothing.
    case game_cmd::CEnterTowerChapter: return enter(body, send), true;
    case game_cmd::CBuyTowerCount: return buyTry(send), true;
    case game_cmd::CExcuteTower: return execute(body, send), true;
    case game_cmd::CFastExcuteTower: return sweep(send), true;
    case game_cmd::CFinishTower: return finish(send), true;
    case game_cmd::CChooseTowerBuff: return chooseBuff(body, send), true;
    case game_cmd::COpenTowerHideBox: return openHiddenChest(body, send), true;
    case game_cmd::CGetTowerChapterReward: return claimChapterChest(body, false, send), true;
    case game_cmd::CGetTowerStarReward: return claimChapterChest(body, true, send), true;
    case game_cmd::CBuyTowerReward: return buyOffer(send), true;
    default: return false;
  }
}

const nlohmann::json* TowerService::floorRow(int floor) const { return findRow(floorTable_, "config_id", floor); }
const nlohmann::json* TowerService::chapterRow(int chapter) const { return findRow(chapterTable_, "config_id", chapter); }

// Gives 0 for a chapter without a row, which `firstFloor` turns into floor 1.
int TowerService::lastFloor(int chapter) const {
  const nlohmann::json* row = chapterRow(chapter);
  return row ? static_cast<int>(number(*row, "max_tower_id")) : 0;
}

// Floors are numbered through all chapters, so a chapter begins right after the previous one ends.
// If chapter 1 ends at floor 30, chapter 2 starts at 31.
int TowerService::firstFloor(int chapter) const { return chapter <= 1 ? 1 : lastFloor(chapter - 1) + 1; }

// The highest chapter with stars, or the next one once it was climbed to its last floor.
int TowerService::openChapter() const {
  // Chapter 1 is open even to a player without any record.
  int open = 1;
  for (const auto& chapter : tower_.chapter_data())
    if (chapter.chapter_max_star() > 0) open = std::max(open, chapter.tower_chapter_id());
  // Reaching the last floor opens the next chapter only if that chapter has a row, so after the
  // final chapter the answer stays at the final one. For example, with stars in chapter 1 and its
  // record at its last floor, chapter 2 is open.
  for (const auto& chapter : tower_.chapter_data())
    if (chapter.tower_chapter_id() == open && chapter.max_tower_id() == lastFloor(open) && chapterRow(open + 1)) return open + 1;
  return open;
}

// Finds the chapter's record or adds an empty one, so a mere lookup can grow the data sent to the
// client. Callers therefore make sure first that the chapter is a real one.
pro_tower::TowerChapter& TowerService::chapterRecord(int chapter) {
  for (auto& record : *tower_.mutable_chapter_data())
    if (record.tower_chapter_id() == chapter) return record;
  auto* record = tower_.add_chapter_data();
  record->set_tower_chapter_id(chapter);
  record->set_chapter_max_star(0);
  record->set_max_tower_id(0);
  record->set_max_3star_tower_id(0);
  record->set_chapter_award_rewarded(kNotYet);
  record->set_chapter_star_award_rewarded(kNotYet);
  return *record;
}

// A missing row for the player's VIP level counts as 0, which in `buyTry` and `openHiddenChest`
// means that nothing may be bought.
std::int64_t TowerService::vipValue(int function) const {
  for (const auto& row : vipTable_)
    if (number(row, "function_id") == function && number(row, "vip_level") == vip_.vip_level()) return number(row, "function_value");
  return 0;
}

void TowerService::grant(const std::vector<pro_common::RewardInfo>& rewards, const Send& send) {
  for (const auto& reward : rewards) goods_.give(reward, send);
}

void TowerService::enter(std::string_view body, const Send& send) {
  pro_tower::CEnterTowerChapter msg;
  pro_tower::SEnterTowerChapter reply;
  // Both an unknown chapter and one beyond the highest open chapter are refused before anything is
  // charged.
  if (!parse(msg, body) || !chapterRow(msg.tower_chapter_id()) || msg.tower_chapter_id() > openChapter())
    return answer(send, game_cmd::SEnterTowerChapter, reply, error_message::ERROR_REQ_ID);
  if (tower_.current_chapter() != 0) return answer(send, game_cmd::SEnterTowerChapter, reply, error_message::ERROR_REQ_ID);
  if (tower_.today_remain_enter_times() <= 0) return answer(send, game_cmd::SEnterTowerChapter, reply, error_message::TIME_EXCEED);
  // The try is paid on entry, so a climb lost on its first floor, or given up at once, has still
  // used it.
  tower_.set_today_remain_enter_times(tower_.today_remain_enter_times() - 1);
  tower_.set_today_enter_times(tower_.today_enter_times() + 1);
  tower_.set_current_chapter(msg.tower_chapter_id());
  tower_.set_current_tower(firstFloor(msg.tower_chapter_id()));
  tower_.clear_current_buffs();
  tower_.set_current_star(0);
  tower_.set_current_remain_buff_star(0);
  tower_.set_current_box(0);
  tower_.set_current_hide_box_count(0);
  // Also drops a chest or buff offer that the previous climb's last floor left open.
  run_ = Run();
  answer(send, game_cmd::SEnterTowerChapter, reply, error_message::SUCCESS);
}

void TowerService::buyTry(const Send& send) {
  pro_tower::SBuyTowerCount reply;
  const auto bought = static_cast<std::size_t>(tower_.today_buy_enter_times());
  // Two limits apply, the VIP allowance and the number of listed prices; the second also keeps the
  // index below in range. After two purchases `bought` is 2 and the third price in the list is
  // due.
  if (tower_.today_buy_enter_times() >= vipValue(kBoughtTriesFunction) || bought >= tryPrices_.size())
    return answer(send, game_cmd::SBuyTowerCount, reply, error_message::TIME_EXCEED);
  const std::int64_t price = tryPrices_[bought];
  if (goods_.count(PlayerGoods::kItem, kDiamondItem) < price)
    return answer(send, game_cmd::SBuyTowerCount, reply, error_message::DIAMOND_NOTENOUGH);
  goods_.add(PlayerGoods::kItem, kDiamondItem, -price, send);
  tower_.set_today_buy_enter_times(tower_.today_buy_enter_times() + 1);
  tower_.set_today_remain_enter_times(tower_.today_remain_enter_times() + 1);
  answer(send, game_cmd::SBuyTowerCount, reply, error_message::SUCCESS);
}

// Moves to the next floor only while it belongs to the same chapter, so on a chapter's last floor
// the position stays put until `endRun` clears it. The offers are emptied either way; a caller
// that wants them to outlive the step has to save and restore them.
void TowerService::advance() {
  const int next = tower_.current_tower() + 1;
  const nlohmann::json* here = floorRow(tower_.current_tower());
  const nlohmann::json* after = floorRow(next);
  if (here && after && number(*after, "tower_chapter_id") == number(*here, "tower_chapter_id")) tower_.set_current_tower(next);
  run_.offers.clear();
  run_.bought.clear();
}

// Needs a floor that has a row and a climb in progress, both checked by the callers. The three
// amounts are returned through the reference parameters for the reply, while the totals, the
// records and the gold are booked here.
void TowerService::winFloor(int floor, int stars, int& gold, int& feathers, int& firstFeathers, const Send& send) {
  const nlohmann::json& row = *floorRow(floor);
  const int chapter = tower_.current_chapter();
  const nlohmann::json* chapterRowOf = chapterRow(chapter);
  pro_tower::TowerChapter& record = chapterRecord(chapter);
  gold = goldPerStar_ * stars;
  // The number of stars is part of the column name: 2 stars read `color_feather_2`.
  feathers = chapterRowOf ? static_cast<int>(number(*chapterRowOf, ("color_feather_" + std::to_string(stars)).c_str())) : 0;
  // Must be worked out before the record is raised on the next line, or no floor would count as
  // new. With the record at 4, floor 5 pays its first reward; playing floor 5 again pays 0.
  firstFeathers = floor > record.max_tower_id() ? static_cast<int>(number(row, "first_reward_num")) : 0;
  record.set_max_tower_id(std::max(record.max_tower_id(), floor));
  if (stars == 3) record.set_max_3star_tower_id(std::max(record.max_3star_tower_id(), floor));
  tower_.set_current_star(tower_.current_star() + stars);
  // Earned stars go into two counters: this one is spent on buffs, while `current_star` keeps the
  // full sum that is later compared with the chapter's best.
  tower_.set_current_remain_buff_star(tower_.current_remain_buff_star() + stars);
  run_.gold += gold;
  run_.feathers += feathers + firstFeathers;
  feathers_ += feathers + firstFeathers;
  goods_.add(PlayerGoods::kItem, kGoldItem, gold, send);
}

// Pays the floor's own chest at once and notes the floor in `run_.chestFloor`, which is what
// allows `openHiddenChest` to sell more chests there, counting from zero again.
std::vector<pro_common::RewardInfo> TowerService::openChestFloor(int floor, const Send& send) {
  const nlohmann::json& row = *floorRow(floor);
  std::vector<pro_common::RewardInfo> rewards = rewardList(rewardTable_, number(row, "value_1"));
  grant(rewards, send);
  // Kept as well as granted, because `endRun` lists everything won during the climb in its result.
  run_.rewards.insert(run_.rewards.end(), rewards.begin(), rewards.end());
  run_.chestFloor = floor;
  run_.chestsOpened = 0;
  tower_.set_current_box(1);
  tower_.set_current_hide_box_count(0);
  chapterRecord(tower_.current_chapter()).set_max_tower_id(std::max(chapterRecord(tower_.current_chapter()).max_tower_id(), floor));
  return rewards;
}

// Builds the same configured offers for every buff floor. They are stored in `run_` so that
// `chooseBuff` checks a purchase against the server's own prices and values.
std::vector<pro_tower::NeedChooseBuff> TowerService::offerBuffs(int floor) {
  std::vector<pro_tower::NeedChooseBuff> offers;
  for (std::size_t i = 0; i < offers_.size(); ++i) {
    pro_tower::NeedChooseBuff offer;
    offer.set_buff_idx(static_cast<int>(i) + 1);
    offer.set_need_star(offers_[i].stars);
    offer.mutable_buff()->set_attr_id(offers_[i].attribute);
    offer.mutable_buff()->set_attr_value(offers_[i].value);
    offers.push_back(offer);
  }
  run_.offers = offers;
  run_.bought.clear();
  // A buff floor closes the hidden chests of an earlier chest floor.
  run_.chestFloor = 0;
  chapterRecord(tower_.current_chapter()).set_max_tower_id(std::max(chapterRecord(tower_.current_chapter()).max_tower_id(), floor));
  return offers;
}

// Closes the climb and returns its summary. `cleared` says whether the last floor was passed; the
// stars count either way. Callers copy `tower_` into the reply after this call, so the client
// receives the state without a climb.
pro_tower::TowerFinishResult TowerService::endRun(bool cleared) {
  const int chapter = tower_.current_chapter();
  pro_tower::TowerChapter& record = chapterRecord(chapter);
  // Raised before the star chest is checked below, so that a climb which reaches the needed stars
  // opens the chest at once.
  record.set_chapter_max_star(std::max(record.chapter_max_star(), tower_.current_star()));
  const nlohmann::json* row = chapterRow(chapter);
  // Only a chest still marked `kNotYet` becomes claimable; without that test, clearing the chapter
  // again would reopen a chest already claimed.
  if (cleared && record.chapter_award_rewarded() == kNotYet) record.set_chapter_award_rewarded(kClaimable);
  if (row && record.chapter_max_star() >= number(*row, "max_star") && record.chapter_star_award_rewarded() == kNotYet)
    record.set_chapter_star_award_rewarded(kClaimable);
  pro_tower::TowerFinishResult result;
  // The summary has to be taken before the resets below, which wipe both the star count and
  // `run_`.
  result.set_tower_num(run_.floorsDone);
  result.set_star(tower_.current_star());
  result.set_color_feather(run_.feathers);
  result.set_gold(run_.gold);
  for (const auto& reward : run_.rewards) *result.add_rewards() = reward;
  // A run that got anywhere may be followed by the chapter's discounted offer.
  if (run_.floorsDone > 0 && findRow(offerTable_, "config_id", chapter)) {
    // The offer is identified by the chapter number, under which `buyOffer` finds its row. A later
    // climb replaces it and marks it unbought again.
    tower_.mutable_random_reward()->set_random_reward_id(chapter);
    tower_.mutable_random_reward()->set_is_buy(0);
  }
  tower_.set_current_chapter(0);
  tower_.set_current_tower(0);
  tower_.clear_current_buffs();
  tower_.set_current_star(0);
  tower_.set_current_remain_buff_star(0);
  tower_.set_current_box(0);
  tower_.set_current_hide_box_count(0);
  run_ = Run();
  return result;
}

void TowerService::execute(std::string_view body, const Send& send) {
  pro_tower::CExcuteTower msg;
  pro_tower::SExcuteTower reply;
  const int floor = tower_.current_tower();
  const nlohmann::json* row = floorRow(floor);
  if (!parse(msg, body) || tower_.current_chapter() == 0 || !row)
    return answer(send, game_cmd::SExcuteTower, reply, error_message::ERROR_REQ_ID);
  const int type = static_cast<int>(number(*row, "type"));
  // Decided now because `advance` changes the current floor and `endRun` sets the current chapter
  // to 0.
  const bool last = floor == lastFloor(tower_.current_chapter());
  reply.set_type(type);
  if (type == kMonster) {
    // The range matters beyond the rules of play: `winFloor` builds a column name from this
    // number.
    if (msg.star() < 1 || msg.star() > 3) return answer(send, game_cmd::SExcuteTower, reply, error_message::ERROR_NUMBER);
    const std::int64_t seed = nextSeed_();
    const int group = static_cast<int>(number(*row, "value_1"));
    // Without a battle function, or when the battle gives no result, the request ends in
    // `CONFIG_ERROR` and the climb stays on this floor.
    const std::optional<int> earned = battle_ ? battle_(group, seed) : std::nullopt;
    if (!earned) return answer(send, game_cmd::SExcuteTower, reply, error_message::CONFIG_ERROR);
    // The chosen difficulty is worth its number of stars and is won only by a battle that earned
    // at least as many: a team that wins with fallen pets cannot claim three stars by asking.
    const bool won = *earned >= msg.star();
    // The same seed and monster group that decided the battle are returned as its replay.
    reply.mutable_replay()->set_seed(seed);
    reply.mutable_replay()->set_monster_group(group);
    reply.set_win(won ? 1 : 0);
    if (won) {
      int gold = 0, feathers = 0, first = 0;
      // Pays for the stars asked for, not the stars earned: asking for 1 and earning 3 is booked
      // as 1 star.
      winFloor(floor, msg.star(), gold, feathers, first, send);
      reply.set_star(msg.star());
      reply.set_gold(gold);
      reply.set_color_feather(feathers);
      reply.set_feather_crit(0);
      reply.set_first_color_feather(first);
      // Counted before `endRun`, which copies the number into the result and uses it to decide
      // about the offer.
      ++run_.floorsDone;
      advance();
    }
    // A lost battle ends the climb as well, with `endRun(false)`: stars from earlier floors still
    // count for the chapter's best, but the clear chest is not opened.
    if (!won || last) {
      *reply.mutable_result() = endRun(won && last);
      *reply.mutable_tower() = tower_;
    }
    return answer(send, game_cmd::SExcuteTower, reply, error_message::SUCCESS);
  }
  if (type == kChest) {
    for (const auto& reward : openChestFloor(floor, send)) *reply.add_rewards() = reward;
  } else {
    for (const auto& offer : offerBuffs(floor)) *reply.add_need_choose_buffs() = offer;
  }
  ++run_.floorsDone;
  if (last) {
    // The chests and buffs of a last floor can still be settled; the run itself is over.
    const Run settled = run_;
    *reply.mutable_result() = endRun(true);
    *reply.mutable_tower() = tower_;
    // `endRun` has replaced `run_` with a fresh one, so only the open offers and the chest floor
    // are put back; the totals stay at zero.
    run_.offers = settled.offers;
    run_.chestFloor = settled.chestFloor;
  } else {
    // The floor is passed; what it offers stays open until the next floor is played.
    const auto offers = run_.offers;
    const int chest = run_.chestFloor;
    // Empties `run_.offers`, which is why they were copied just before and are restored right
    // after.
    advance();
    run_.offers = offers;
    run_.chestFloor = chest;
  }
  answer(send, game_cmd::SExcuteTower, reply, error_message::SUCCESS);
}

// Passes the current floor without a battle, at three stars. One request handles one floor, and
// the reply names it because the position has moved on by the time it is sent.
void TowerService::sweep(const Send& send) {
  pro_tower::SFastExcuteTower reply;
  const int chapter = tower_.current_chapter();
  const int floor = tower_.current_tower();
  const nlohmann::json* row = floorRow(floor);
  // The limit is the highest floor won with three stars, and only monster floors raise it. If
  // floor 4 is that mark and floor 5 is a chest, floor 5 has to be played through `execute`.
  if (chapter == 0 || !row || floor > chapterRecord(chapter).max_3star_tower_id())
    return answer(send, game_cmd::SFastExcuteTower, reply, error_message::ERROR_REQ_ID);
  const int type = static_cast<int>(number(*row, "type"));
  const bool last = floor == lastFloor(chapter);
  reply.set_type(type);
  reply.set_current_tower_id(floor);
  if (type == kMonster) {
    int gold = 0, feathers = 0, first = 0;
    winFloor(floor, 3, gold, feathers, first, send);
    reply.set_star(3);
    reply.set_gold(gold);
    reply.set_color_feather(feathers + first);
    reply.set_feather_crit(0);
  } else if (type == kChest) {
    for (const auto& reward : openChestFloor(floor, send)) *reply.add_rewards() = reward;
  } else {
    for (const auto& offer : offerBuffs(floor)) *reply.add_need_choose_buffs() = offer;
  }
  ++run_.floorsDone;
  // Saved before the branches below, since both `endRun` and `advance` clear the offers and
  // `endRun` also clears the chest floor.
  const auto offers = run_.offers;
  const int chest = run_.chestFloor;
  if (last) {
    *reply.mutable_result() = endRun(true);
    *reply.mutable_tower() = tower_;
  } else {
    advance();
  }
  run_.offers = offers;
  run_.chestFloor = chest;
  answer(send, game_cmd::SFastExcuteTower, reply, error_message::SUCCESS);
}

// Gives up the climb. It does not count as clearing the chapter, yet its stars may still raise the
// best result and open the star chest.
void TowerService::finish(const Send& send) {
  pro_tower::SFinishTower reply;
  if (tower_.current_chapter() == 0) return answer(send, game_cmd::SFinishTower, reply, error_message::ERROR_REQ_ID);
  *reply.mutable_result() = endRun(false);
  *reply.mutable_tower() = tower_;
  answer(send, game_cmd::SFinishTower, reply, error_message::SUCCESS);
}

void TowerService::chooseBuff(std::string_view body, const Send& send) {
  pro_tower::CChooseTowerBuff msg;
  pro_tower::SChooseTowerBuff reply;
  if (!parse(msg, body)) return answer(send, game_cmd::SChooseTowerBuff, reply, error_message::ERROR_REQ_ID);
  const auto offer = std::find_if(run_.offers.begin(), run_.offers.end(),
                                  [&](const pro_tower::NeedChooseBuff& o) { return o.buff_idx() == msg.buff_idx(); });
  // The index must name a current offer that has not been taken yet, so the same offer cannot be
  // bought twice by repeating the request.
  if (offer == run_.offers.end() || std::count(run_.bought.begin(), run_.bought.end(), msg.buff_idx()) != 0)
    return answer(send, game_cmd::SChooseTowerBuff, reply, error_message::ERROR_REQ_ID);
  if (tower_.current_remain_buff_star() < offer->need_star())
    return answer(send, game_cmd::SChooseTowerBuff, reply, error_message::ERROR_NUMBER);
  tower_.set_current_remain_buff_star(tower_.current_remain_buff_star() - offer->need_star());
  run_.bought.push_back(msg.buff_idx());
  bool merged = false;
  // Buffs on one attribute are added together rather than listed twice: holding 5 and buying 10 of
  // the same attribute leaves one entry of 15.
  for (auto& buff : *tower_.mutable_current_buffs()) {
    if (buff.attr_id() != offer->buff().attr_id()) continue;
    buff.set_attr_value(buff.attr_value() + offer->buff().attr_value());
    merged = true;
  }
  if (!merged) *tower_.add_current_buffs() = offer->buff();
  reply.set_remain_buff_star(tower_.current_remain_buff_star());
  *reply.mutable_current_buffs() = tower_.current_buffs();
  answer(send, game_cmd::SChooseTowerBuff, reply, error_message::SUCCESS);
}

void TowerService::openHiddenChest(std::string_view body, const Send& send) {
  pro_tower::COpenTowerHideBox msg;
  pro_tower::SOpenTowerHideBox reply;
  if (!parse(msg, body) || run_.chestFloor == 0) return answer(send, game_cmd::SOpenTowerHideBox, reply, error_message::ERROR_REQ_ID);
  // The client has to name the number of the chest it wants next, counting from 1. After two
  // opened chests only 3 is accepted, so a repeated request for chest 2 is refused instead of
  // charged again.
  if (msg.count() != run_.chestsOpened + 1) return answer(send, game_cmd::SOpenTowerHideBox, reply, error_message::ERROR_NUMBER);
  const auto index = static_cast<std::size_t>(run_.chestsOpened);
  // The VIP allowance and the length of the price list both limit the chests, and the second check
  // keeps the price index valid.
  if (run_.chestsOpened >= vipValue(kHideChestFunction) || index >= hiddenPrices_.size())
    return answer(send, game_cmd::SOpenTowerHideBox, reply, error_message::TIME_EXCEED);
  const std::int64_t price = hiddenPrices_[index];
  if (goods_.count(PlayerGoods::kItem, kDiamondItem) < price)
    return answer(send, game_cmd::SOpenTowerHideBox, reply, error_message::DIAMOND_NOTENOUGH);
  std::vector<const nlohmann::json*> pool;
  for (const auto& entry : poolTable_)
    if (number(entry, "pool_id") == number(*floorRow(run_.chestFloor), "value_2")) pool.push_back(&entry);
  // Checked before the diamonds are taken, so a floor whose pool has no rows costs nothing.
  if (pool.empty()) return answer(send, game_cmd::SOpenTowerHideBox, reply, error_message::CONFIG_ERROR);
  goods_.add(PlayerGoods::kItem, kDiamondItem, -price, send);
  chestPrices_.push_back(price);
  // The chests of a floor hold the pool's rows in turn.
  const nlohmann::json& row = *pool[index % pool.size()];
  const auto granted = reward(number(row, "reward_type"), number(row, "item_id"), number(row, "number"));
  goods_.give(granted, send);
  // After a last floor the climb is already over and its summary sent, so a chest opened then is
  // paid out but no longer added to the totals.
  if (tower_.current_chapter() != 0) run_.rewards.push_back(granted);
  ++run_.chestsOpened;
  tower_.set_current_hide_box_count(run_.chestsOpened);
  reply.set_open_count(run_.chestsOpened);
  *reply.add_hide_box_rewards() = granted;
  answer(send, game_cmd::SOpenTowerHideBox, reply, error_message::SUCCESS);
}

// Serves both chapter chests, which differ in message types, state field and reward column. Only
// the message that belongs to the request is parsed, and the chapter number is taken from that
// one.
void TowerService::claimChapterChest(std::string_view body, bool starChest, const Send& send) {
  pro_tower::CGetTowerChapterReward clear;
  pro_tower::CGetTowerStarReward star;
  const bool parsed = starChest ? parse(star, body) : parse(clear, body);
  const int chapter = starChest ? star.tower_chapter_id() : clear.tower_chapter_id();
  const nlohmann::json* row = chapterRow(chapter);
  pro_tower::SGetTowerStarReward starReply;
  pro_tower::SGetTowerChapterReward clearReply;
  auto refuse = [&](int ret) {
    if (starChest) return answer(send, game_cmd::SGetTowerStarReward, starReply, ret);
    answer(send, game_cmd::SGetTowerChapterReward, clearReply, ret);
  };
  // Comes before `chapterRecord`, so an unknown chapter number does not leave an empty record
  // behind.
  if (!parsed || !row) return refuse(error_message::ERROR_REQ_ID);
  pro_tower::TowerChapter& record = chapterRecord(chapter);
  const int state = starChest ? record.chapter_star_award_rewarded() : record.chapter_award_rewarded();
  // A claimed chest gets its own error code; one not yet reached is answered as an invalid
  // request.
  if (state == kClaimed) return refuse(error_message::REWARD_HAS_BEEN_GOT);
  if (state != kClaimable) return refuse(error_message::ERROR_REQ_ID);
  const auto rewards = rewardList(rewardTable_, number(*row, starChest ? "star_reward_id" : "first_reward"));
  grant(rewards, send);
  if (starChest) {
    record.set_chapter_star_award_rewarded(kClaimed);
    for (const auto& r : rewards) *starReply.add_rewards() = r;
    return answer(send, game_cmd::SGetTowerStarReward, starReply, error_message::SUCCESS);
  }
  record.set_chapter_award_rewarded(kClaimed);
  for (const auto& r : rewards) *clearReply.add_rewards() = r;
  answer(send, game_cmd::SGetTowerChapterReward, clearReply, error_message::SUCCESS);
}

void TowerService::buyOffer(const Send& send) {
  pro_tower::SBuyTowerReward reply;
  // The offer stays available after the climb that brought it, until another climb replaces it.
  const nlohmann::json* row = findRow(offerTable_, "config_id", tower_.random_reward().random_reward_id());
  if (!tower_.has_random_reward() || !row) return answer(send, game_cmd::SBuyTowerReward, reply, error_message::ERROR_REQ_ID);
  if (tower_.random_reward().is_buy() != 0) return answer(send, game_cmd::SBuyTowerReward, reply, error_message::REWARD_HAS_BEEN_GOT);
  const std::int64_t price = number(*row, "price");
  const std::int64_t currency = number(*row, "price_type");
  // The price may be in diamonds or another item, as the row's `price_type` says, and the error
  // code for too little follows the currency.
  if (goods_.count(PlayerGoods::kItem, currency) < price)
    return answer(send, game_cmd::SBuyTowerReward, reply, currency == kDiamondItem ? error_message::DIAMOND_NOTENOUGH : error_message::PROP_NOTENOUGH);
  goods_.add(PlayerGoods::kItem, currency, -price, send);
  goods_.give(reward(kItemReward, number(*row, "item_id"), number(*row, "item_num")), send);
  // Keeps the offer in place but marks it bought, so a second request is answered with
  // `REWARD_HAS_BEEN_GOT`.
  tower_.mutable_random_reward()->set_is_buy(1);
  answer(send, game_cmd::SBuyTowerReward, reply, error_message::SUCCESS);
}

}  // namespace devserver
