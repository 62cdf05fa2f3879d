/*
 * Keeps the player's masters in one map by id and carries out the requests that change them.
 * handle() parses a request, a helper checks it against the tables and the goods, and only then
 * are goods spent and the record changed, so a refusal leaves both as they were. The goods' own
 * pushes go out during the helper, before the result code. attach() must come before handle(),
 * while the list, the gift of a master and the lookup work without it.
 */
#include "MasterService.h"
#include "ItemIds.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_item.pb.h"

#include <algorithm>

namespace devserver {

namespace {

// The chip_type in st_chip whose target_id names a master.
constexpr int kMasterChip = 2;

// Builds a record with one curse skill at level 1 for each star, so the skill of star n sits at
// index n - 1. The star-up keeps that match, and the curse upgrade relies on it.
pro_hero::MasterData masterRecord(int id, int level, int star, int curseStar) {
  pro_hero::MasterData m;
  m.set_master_id(id);
  m.set_master_level(level);
  m.set_master_exp(0);
  m.set_master_star(star);
  m.set_normal_skill_level(1);
  m.set_curse_star(curseStar);
  for (int s = 1; s <= star; ++s) m.add_curse_skill_levels(1);
  return m;
}

}  // namespace

MasterService::MasterService(bool samplePlayer) {
  if (!samplePlayer) return;
  for (const auto& m : {masterRecord(1, 30, 3, 2), masterRecord(2, 24, 2, 1), masterRecord(3, 30, 1, 1)})
    masters_[m.master_id()] = m;
}

// Only the address of the goods is kept, so they must outlive this service.
void MasterService::attach(PlayerGoods& goods, const std::string& tablesFolder) {
  goods_ = &goods;
  heroStars_ = readTable(tablesFolder, "st_hero_star");
  masterStars_ = readTable(tablesFolder, "st_master_star");
  learn_ = readTable(tablesFolder, "st_learn");
  chips_ = readTable(tablesFolder, "st_chip");
  consts_ = readTable(tablesFolder, "st_const_data");
}

// Until attach() has run every command is left unclaimed. A body that can't be parsed still gets
// its reply, with ERROR_REQ_ID, and counts as handled.
bool MasterService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (goods_ == nullptr) return false;
  switch (cmd) {
    case game_cmd::CUpdateMasterStar: {
      pro_hero::CUpdateMasterStar request;
      const int ret = parse(request, body) ? upgradeStar(request, send) : error_message::ERROR_REQ_ID;
      sendRet<pro_hero::SUpdateMasterStar>(game_cmd::SUpdateMasterStar, ret, send);
      return true;
    }
    case game_cmd::CUpgradeCurseSkill: {
      pro_hero::CUpgradeCurseSkill request;
      const int ret = parse(request, body) ? upgradeCurse(request, send) : error_message::ERROR_REQ_ID;
      sendRet<pro_hero::SUpgradeCurseSkill>(game_cmd::SUpgradeCurseSkill, ret, send);
      return true;
    }
    case game_cmd::CChooseCurseSkill: {
      pro_hero::CChooseCurseSkill request;
      const int ret = parse(request, body) ? chooseCurse(request) : error_message::ERROR_REQ_ID;
      sendRet<pro_hero::SChooseCurseSkill>(game_cmd::SChooseCurseSkill, ret, send);
      return true;
    }
    // The one command that may be given back as not handled, since the same request also composes
    // other kinds of chips.
    case game_cmd::CComposeChip: return composeChip(body, send);
    default: return false;
  }
}

// The pointer leads into chips_, so it holds only until the tables are read again.
const nlohmann::json* MasterService::masterChip(int masterId) const {
  for (const auto& row : chips_)
    if (number(row, "chip_type") == kMasterChip && number(row, "target_id") == masterId) return &row;
  return nullptr;
}

std::int64_t MasterService::curseSkill(int masterId, int star) const {
  for (const auto& row : masterStars_)
    if (number(row, "master_id") == masterId && number(row, "star") == star) return number(row, "curse_skill");
  return 0;
}

// A master without rows gets 0, which makes upgradeStar() refuse every star-up with ERROR_NUMBER.
int MasterService::topStar(int masterId) const {
  int top = 0;
  for (const auto& row : masterStars_)
    if (number(row, "master_id") == masterId) top = std::max(top, static_cast<int>(number(row, "star")));
  return top;
}

int MasterService::upgradeStar(const pro_hero::CUpdateMasterStar& request, const Send& send) {
  auto it = masters_.find(request.master_id());
  if (it == masters_.end()) return error_message::ERROR_REQ_ID;
  pro_hero::MasterData& m = it->second;
  if (m.master_star() >= topStar(m.master_id())) return error_message::ERROR_NUMBER;
  const nlohmann::json* chip = masterChip(m.master_id());
  // The price stands in the row of the star to be reached: going from 2 to 3 costs the piece of
  // row 3.
  const nlohmann::json* next = findRow(heroStars_, "star", m.master_star() + 1);
  if (chip == nullptr || next == nullptr) return error_message::CONFIG_ERROR;
  const std::int64_t chipId = number(*chip, "config_id"), need = number(*next, "piece");
  if (goods_->count(PlayerGoods::kChip, chipId) < need) return error_message::CHIP_NOTENOUGH;
  goods_->add(PlayerGoods::kChip, chipId, -need, send);
  m.set_master_star(m.master_star() + 1);
  while (m.curse_skill_levels_size() < m.master_star()) m.add_curse_skill_levels(0);
  // The loop above adds empty levels up to the new star, then the newest skill opens at level 1.
  // Going from star 3 to 4, a list of three gets a 0 at index 3, which becomes 1 here.
  m.set_curse_skill_levels(m.master_star() - 1, 1);
  return error_message::SUCCESS;
}

int MasterService::upgradeCurse(const pro_hero::CUpgradeCurseSkill& request, const Send& send) {
  auto it = masters_.find(request.master_id());
  if (it == masters_.end()) return error_message::ERROR_REQ_ID;
  pro_hero::MasterData& m = it->second;
  const int position = request.curse_star();
  // The second bound is the star count, the third protects the index into the levels below.
  if (position < 1 || position > m.master_star() || position > m.curse_skill_levels_size()) return error_message::ERROR_POS;
  const nlohmann::json* skill = findRow(learn_, "config_id", curseSkill(m.master_id(), position));
  if (skill == nullptr) return error_message::CONFIG_ERROR;
  const int level = m.curse_skill_levels(position - 1);
  // The price grows with the present level: with basic_gold 100 and interval_gold 50, a skill at
  // level 3 costs 100 + 50 * 2 = 200.
  const std::int64_t gold = number(*skill, "basic_gold") + number(*skill, "interval_gold") * (level - 1);
  std::int64_t upgradeItem = 0;
  for (const auto& row : consts_)
    if (row.value("key", "") == "curse_skill_upgrade_prop") upgradeItem = number(row, "value");
  // At least one item is taken, even where the table says 0.
  const std::int64_t items = std::max<std::int64_t>(1, number(*skill, "use_prop_num"));
  if (goods_->count(PlayerGoods::kItem, kGoldItem) < gold) return error_message::GOLD_NOTENOUGH;
  if (goods_->count(PlayerGoods::kItem, upgradeItem) < items) return error_message::PROP_NOTENOUGH;
  const std::int64_t masterLevel = number(*skill, "hero_level") + (level - 1) * number(*skill, "interval_level");
  // Two limits apply: the master's level must reach the one worked out above, and the skill can't
  // pass the player's level. At player level 10 a skill goes from 9 to 10 and then stops.
  if (m.master_level() < masterLevel || level >= goods_->playerLevel()) return error_message::LEVEL_NOTENOUGH;
  goods_->add(PlayerGoods::kItem, kGoldItem, -gold, send);
  goods_->add(PlayerGoods::kItem, upgradeItem, -items, send);
  m.set_curse_skill_levels(position - 1, level + 1);
  return error_message::SUCCESS;
}

int MasterService::chooseCurse(const pro_hero::CChooseCurseSkill& request) {
  auto it = masters_.find(request.master_id());
  if (it == masters_.end()) return error_message::ERROR_REQ_ID;
  pro_hero::MasterData& m = it->second;
  // Choosing the star already in use is refused too, so a success is always a change.
  if (request.star() < 1 || request.star() > m.master_star() || request.star() == m.curse_star()) return error_message::ERROR_POS;
  m.set_curse_star(request.star());
  return error_message::SUCCESS;
}

bool MasterService::composeChip(std::string_view body, const Send& send) {
  pro_item::CComposeChip request;
  // Without a readable chip id there is no telling whose request it is, so it is left unclaimed
  // and no reply is sent.
  if (!parse(request, body)) return false;
  const nlohmann::json* chip = findRow(chips_, "config_id", request.chip_id());
  if (chip == nullptr || number(*chip, "chip_type") != kMasterChip) return false;
  const int masterId = static_cast<int>(number(*chip, "target_id"));
  const std::int64_t need = number(*chip, "use_number");
  int ret = error_message::SUCCESS;
  // A master already held is refused before any chips are taken, since giveMaster() would do
  // nothing for them. A row with no positive use_number counts as too few chips, so it can't give
  // a master for free.
  if (masters_.count(masterId) > 0) ret = error_message::ERROR_REQ_ID;
  else if (need <= 0 || goods_->count(PlayerGoods::kChip, request.chip_id()) < need) ret = error_message::CHIP_NOTENOUGH;
  if (ret == error_message::SUCCESS) {
    goods_->add(PlayerGoods::kChip, request.chip_id(), -need, send);
    // The client gets SNewMaster before the compose reply.
    giveMaster(masterId, 1, send);
  }
  sendRet<pro_item::SComposeChip>(game_cmd::SComposeChip, ret, send);
  return true;
}

void MasterService::pushAll(const Send& send) const {
  pro_hero::SMasterData push;
  // The map sends the masters in rising order of id; with none held the list goes out empty.
  for (const auto& [id, m] : masters_) *push.add_master() = m;
  send(game_cmd::SMasterData, &push);
}

void MasterService::giveMaster(int masterId, int star, const Send& send) {
  if (masters_.count(masterId) > 0) return;
  // A star below 1 is raised to 1, because the chosen curse star is 1 and needs a skill to point
  // at.
  masters_[masterId] = masterRecord(masterId, 1, star < 1 ? 1 : star, 1);
  pro_hero::SNewMaster push;
  *push.add_master() = masters_[masterId];
  send(game_cmd::SNewMaster, &push);
}

// Null when the master isn't held. Map entries stay in place as others are added, so the pointer
// remains good and shows later upgrades.
const pro_hero::MasterData* MasterService::master(int masterId) const {
  auto it = masters_.find(masterId);
  return it == masters_.end() ? nullptr : &it->second;
}

}  // namespace devserver
