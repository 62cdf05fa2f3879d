/*
 * Turns the raw texts and ticks of the cheat console into protobuf requests, without sending them.
 * Texts go through number(), and a failed parse skips the setter instead of putting in a zero. The
 * bulk builders return lists, split by item count for equipment and by pet for pets. changeHero()
 * packs its boxes into bit masks.
 */
#include "app/application/views/CheatRequests.h"

#include <charconv>

namespace app::cheat {

namespace {
constexpr int kItemsPerRequest = 10;
constexpr int kFirstSummonedPet = 6200;  // ids from here on are not pets of the handbook
}  // namespace

// Accepts a whole int only: "-5" gives -5, while "3.5", " 7", "+7", an empty text and a value too
// large for int give nothing.
std::optional<int> number(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

pro_cheat::CCheatGenerateItems oneItem(const std::string& index, const std::string& itemId, const std::string& count) {
  pro_cheat::CCheatGenerateItems request;
  auto* item = request.add_items();
  // The range test comes before the cast, so only values the enum knows are set. The item is sent
  // even when its kind stays unset.
  if (auto kind = number(index); kind && pro_cheat::RewardType_IsValid(*kind)) {
    item->set_reward_type(static_cast<pro_cheat::RewardType>(*kind));
  }
  if (auto id = number(itemId)) item->set_item_id(*id);
  if (auto n = number(count)) item->set_number(*n);
  return request;
}

std::vector<pro_cheat::CCheatGenerateItems> allEquipment(const std::vector<int>& equipIds, const std::string& count) {
  std::vector<pro_cheat::CCheatGenerateItems> requests;
  // Parsed once, as the same count goes to each item; if it does not read as a number, the items
  // carry none.
  auto n = number(count);
  for (std::size_t i = 0; i < equipIds.size(); ++i) {
    // A new request is opened at indexes 0, 10, 20 and so on, so 23 ids give requests of 10, 10
    // and 3 items. As index 0 opens the first one, back() is never called on an empty list; with
    // no ids the result is empty.
    if (i % kItemsPerRequest == 0) requests.emplace_back();
    auto* item = requests.back().add_items();
    item->set_reward_type(pro_cheat::ITEM_EQUIP);
    item->set_item_id(equipIds[i]);
    if (n) item->set_number(*n);
  }
  return requests;
}

std::vector<pro_cheat::CCheatNewHero> allPets(const std::vector<int>& petIds, const std::function<bool(int)>& held,
                                              const std::string& star, const std::string& stage) {
  std::vector<pro_cheat::CCheatNewHero> requests;
  for (int id : petIds) {
    // Skipping held pets keeps the list to new ones; an id of 6200 or more is dropped without
    // asking `held`.
    if (id >= kFirstSummonedPet || held(id)) continue;
    auto& request = requests.emplace_back();
    request.set_hero_id(id);
    if (auto s = number(star)) request.set_hero_star(*s);
    if (auto a = number(stage)) request.set_hero_stage(*a);
  }
  return requests;
}

pro_cheat::CCheatUpdateHero changeHero(const HeroChange& change) {
  pro_cheat::CCheatUpdateHero request;
  if (auto id = number(change.id)) request.set_hero_id(*id);
  auto optional = [](const std::string& text, auto setter) {
    if (text.empty()) return;
    if (auto value = number(text)) setter(*value);
  };
  optional(change.level, [&](int v) { request.set_level(v); });
  optional(change.star, [&](int v) { request.set_star(v); });
  optional(change.stage, [&](int v) { request.set_stage(v); });
  optional(change.exp, [&](int v) { request.set_exp(v); });
  optional(change.breakthrough, [&](int v) { request.set_breakthrough(v); });
  // The main tick decides whether the mask is set at all: ticked with no slot chosen sets it to 0,
  // unticked leaves the field alone.
  if (change.equipTicked) {
    int bits = 0;
    for (int slot = 1; slot <= 6; ++slot) {
      // Slot n uses bit n and bit 0 stays unused: slots 1 and 3 give 2 + 8 = 10, all six give 126.
      if (change.slots[slot - 1]) bits += 1 << slot;
    }
    request.set_stage_materialnum(bits);
  }
  if (change.specialTicked) {
    int bits = 0;
    for (int special = 1; special <= 4; ++special) {
      const std::string& form = change.specials[special - 1];
      // Each special owns two neighbouring bits, the odd one for "a" and the even one for "b".
      // Special 1 as "a" and special 3 as "b" give 2 + 64 = 66. Other text, capital letters
      // included, adds no bit.
      if (form == "a") bits += 1 << (2 * special - 1);
      if (form == "b") bits += 1 << (2 * special);
    }
    request.set_change_special(bits);
  }
  return request;
}

pro_hero::CVerifyHeroAttr verifyHero(int petId, const std::vector<double>& attributes) {
  pro_hero::CVerifyHeroAttr request;
  request.set_hero_id(petId);
  for (double value : attributes) request.add_attrs(value);
  // Taking the mutable pointer makes each skill message present in the request, so the three go
  // out with explicit zeros instead of being absent.
  for (auto* skill : {request.mutable_normal_skill(), request.mutable_s_skill(), request.mutable_f_skill()}) {
    skill->set_skill_id(0);
    skill->set_skill_level(0);
  }
  return request;
}

}  // namespace app::cheat
