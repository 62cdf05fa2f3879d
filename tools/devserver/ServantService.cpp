/*
 * Handles the requests that wear equipment, advance a servant and raise its star. `handle` parses
 * each one and calls a method that checks everything before it spends goods and changes the held
 * record in PlayerGoods. The parts depend on each other through the `equips` mask: putOn and
 * putOnAll fill it for the current advance, and advanceUp demands it full and empties it. The
 * tables are loaded in the constructor, so row pointers stay valid between calls.
 */
#include "ServantService.h"
#include "ItemIds.h"

#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"
#include "pro_hero.pb.h"

#include <algorithm>

namespace devserver {

ServantService::ServantService(PlayerGoods& goods, const std::string& tablesFolder) : goods_(goods) {
  heroes_ = readTable(tablesFolder, "st_hero");
  advances_ = readTable(tablesFolder, "st_advance");
  heroStars_ = readTable(tablesFolder, "st_hero_star");
  chips_ = readTable(tablesFolder, "st_chip");
  consts_ = readTable(tablesFolder, "st_const_data");
  // The top star follows the table, so added rows raise the limit starUp checks.
  for (const auto& row : heroStars_) topStar_ = std::max(topStar_, static_cast<int>(number(row, "star")));
}

bool ServantService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  switch (cmd) {
    case game_cmd::CPutOnEquip: {
      pro_equip::CPutOnEquip request;
      const int ret = parse(request, body) ? putOn(request.hero_id(), request.pos(), send) : error_message::ERROR_REQ_ID;
      sendRet<pro_equip::SPutOnEquip>(game_cmd::SPutOnEquip, ret, send);
      return true;
    }
    case game_cmd::CPutOnAllEquip: {
      pro_equip::CPutOnAllEquip request;
      pro_equip::SPutOnAllEquip reply;
      int worn = 0;
      reply.set_ret(parse(request, body) ? putOnAll(request.hero_id(), worn, send) : error_message::ERROR_REQ_ID);
      // `worn` is only meaningful on success, so a refusal leaves the field unset.
      if (reply.ret() == error_message::SUCCESS) reply.set_equiped(worn);
      send(game_cmd::SPutOnAllEquip, &reply);
      return true;
    }
    case game_cmd::CAdvance: {
      pro_hero::CAdvance request;
      const int ret = parse(request, body) ? advanceUp(request.hero_id(), send) : error_message::ERROR_REQ_ID;
      sendRet<pro_hero::SAdvance>(game_cmd::SAdvance, ret, send);
      return true;
    }
    case game_cmd::CUpdateHeroStar: {
      pro_hero::CUpdateHeroStar request;
      const int ret = parse(request, body) ? starUp(request.hero_id(), send) : error_message::ERROR_REQ_ID;
      sendRet<pro_hero::SUpdateHeroStar>(game_cmd::SUpdateHeroStar, ret, send);
      return true;
    }
    default: return false;
  }
}

pro_hero::heroProto* ServantService::servant(std::int64_t staticId) {
  const pro_hero::heroProto* found = goods_.servant(staticId);
  return found ? goods_.mutableHero(found->id()) : nullptr;
}

int ServantService::career(std::int64_t staticId) const {
  // An unknown servant gives career 0.
  const nlohmann::json* hero = findRow(heroes_, "config_id", staticId);
  return hero ? static_cast<int>(number(*hero, "career")) : 0;
}

const nlohmann::json* ServantService::advanceRow(const pro_hero::heroProto& s) const {
  // The row is chosen by the servant's career and current advance together; it names the six
  // pieces to wear now and the price of leaving this advance.
  for (const auto& row : advances_)
    if (number(row, "career") == career(s.hero_id()) && number(row, "level") == advance(s)) return &row;
  return nullptr;
}

int ServantService::putOn(std::int64_t staticId, int place, const Send& send) {
  pro_hero::heroProto* s = servant(staticId);
  if (s == nullptr) return error_message::ERROR_REQ_ID;
  // Bit `place` of the mask stands for a worn place and bit 0 is not used: places 1 and 3 worn
  // make 2 + 8 = 10. The range test comes first, so the shift stays within 1 to 6.
  if (place < 1 || place > 6 || (s->equips() & (1 << place)) != 0) return error_message::ERROR_POS;
  const nlohmann::json* row = advanceRow(*s);
  if (row == nullptr) return error_message::CONFIG_ERROR;
  const std::int64_t piece = number(*row, ("prop" + std::to_string(place)).c_str());
  if (goods_.count(PlayerGoods::kEquip, piece) < 1) return error_message::NOT_FIND_EQUIP;
  // The piece is used up when worn, so advanceUp later has only gold to take.
  goods_.add(PlayerGoods::kEquip, piece, -1, send);
  s->set_equips(s->equips() | (1 << place));
  return error_message::SUCCESS;
}

int ServantService::putOnAll(std::int64_t staticId, int& worn, const Send& send) {
  pro_hero::heroProto* s = servant(staticId);
  if (s == nullptr) return error_message::ERROR_REQ_ID;
  const nlohmann::json* row = advanceRow(*s);
  if (row == nullptr) return error_message::CONFIG_ERROR;
  int added = 0;
  for (int place = 1; place <= 6; ++place) {
    if ((s->equips() & (1 << place)) != 0) continue;
    const std::int64_t piece = number(*row, ("prop" + std::to_string(place)).c_str());
    // A missing piece is skipped, not refused, so one request wears whatever the player has.
    if (goods_.count(PlayerGoods::kEquip, piece) < 1) continue;
    goods_.add(PlayerGoods::kEquip, piece, -1, send);
    s->set_equips(s->equips() | (1 << place));
    ++added;
  }
  // The whole mask, with the places worn before this request too.
  worn = s->equips();
  // Nothing added is a refusal, also when all six places were already worn.
  return added > 0 ? error_message::SUCCESS : error_message::NOT_FIND_EQUIP;
}

int ServantService::advanceUp(std::int64_t staticId, const Send& send) {
  pro_hero::heroProto* s = servant(staticId);
  if (s == nullptr) return error_message::ERROR_REQ_ID;
  const nlohmann::json* row = advanceRow(*s);
  if (row == nullptr) return error_message::CONFIG_ERROR;
  // kAllWorn is 126 = 2 + 4 + 8 + 16 + 32 + 64, the bits of places 1 to 6.
  if (s->equips() != kAllWorn) return error_message::ERROR_POS;
  const std::int64_t price = number(*row, "price");
  if (goods_.count(PlayerGoods::kItem, kGoldItem) < price) return error_message::GOLD_NOTENOUGH;
  if (number(*row, "next_level") > s->hero_level()) return error_message::LEVEL_NOTENOUGH;
  // Without the constant in the table the top stays 0 and the advance is refused.
  std::int64_t top = 0;
  for (const auto& c : consts_)
    if (c.value("key", "") == "hero_max_advance") top = number(c, "value");
  if (advance(*s) >= top) return error_message::ERROR_NUMBER;
  goods_.add(PlayerGoods::kItem, kGoldItem, -price, send);
  s->set_advance(advance(*s) + 1);
  // The next advance has a row with its own pieces, so its places start empty.
  s->set_equips(0);
  return error_message::SUCCESS;
}

int ServantService::starUp(std::int64_t staticId, const Send& send) {
  pro_hero::heroProto* s = servant(staticId);
  if (s == nullptr) return error_message::ERROR_REQ_ID;
  if (star(*s) >= topStar_) return error_message::ERROR_NUMBER;  // st_hero_star's last star
  const nlohmann::json* chip = nullptr;
  for (const auto& row : chips_)
    if (number(row, "chip_type") == kServantChipType && number(row, "target_id") == staticId) chip = &row;
  // The row of the star to reach holds its price in chips: going from star 2 to 3 reads row 3.
  const nlohmann::json* next = findRow(heroStars_, "star", star(*s) + 1);
  if (chip == nullptr || next == nullptr) return error_message::CONFIG_ERROR;
  const std::int64_t chipId = number(*chip, "config_id"), need = number(*next, "piece");
  if (goods_.count(PlayerGoods::kPetChip, chipId) < need) return error_message::CHIP_NOTENOUGH;
  goods_.add(PlayerGoods::kPetChip, chipId, -need, send);
  // Has to come before the bits below, which are worked out from the new star.
  s->set_star(star(*s) + 1);
  // The new star opens a special in its attack form: bit 2(s - 1) - 1, its pair cleared.
  const int attack = 2 * (star(*s) - 1) - 1;
  // Reaching star 3 gives attack bit 3: value 8 is set and 16 cleared, the pair that
  // ServantGrowthService::changeSpecial switches as special 2.
  s->set_special_change((s->special_change() & ~(1 << (attack + 1))) | (1 << attack));
  return error_message::SUCCESS;
}

}  // namespace devserver
