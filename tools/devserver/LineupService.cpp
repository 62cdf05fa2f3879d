/*
 * Keeps the player's lineup slots and treasures and carries out the requests that change them, the
 * slots' gear and the pets' growth. Both messages are copied from the player's data on first use
 * by seed, and from then on the copies here are the ones read and changed. A request passes from
 * handle to one method, which checks it against the tables, the player's level and the goods held
 * before it changes anything, then pays, updates the records and replies. Pets live in the goods
 * store, so they are edited as copies and put back, and their attributes are worked out anew
 * through shape.
 */
#include "LineupService.h"
#include "ItemIds.h"
#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_equip.pb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <set>

namespace devserver {

namespace {

// Slots 1 to 6 fight, with a battle place, gear and treasures; slots 7 to 14 only hold a pet.
constexpr int kBattleSlots = 6;
constexpr int kAllSlots = 14;
constexpr std::int64_t kFirstMadeTreasureId = 700000;  // unique ids of treasures made on the server
// The battle place reserved for the pet in slot 1; freeBattlePlace never gives it to another slot.
constexpr int kMainPlace = 5;
constexpr int kFoodType = 3;  // the battle place of the main pet, which never moves

// For replies that carry nothing but a result code, chiefly refusals. The message type and the
// command must be passed as a matching pair.
template <class Msg>
void answer(const Send& send, std::uint32_t cmd, int ret) {
  Msg msg;
  msg.set_ret(ret);
  send(cmd, &msg);
}

}  // namespace

// Must name the same commands as the chain in handle: one missing here is turned away before the
// chain is reached.
bool LineupService::serves(std::uint32_t cmd) {
  using namespace game_cmd;
  static const std::set<std::uint32_t> requests{CSaveFormation,    CSaveBattleFormationData, CEquipTreasure, CEquipmentEnhance,
                                                CEquipmentAutoEnhance, CHeroUplevel,         CHeroBreakup,
                                                CHeroAutoUplevel};
  return requests.count(cmd) != 0;
}

// Copies the player's data once; later calls return at once, so changes made here are not
// overwritten. If the player has no data for a command, that message stays empty.
void LineupService::seed() {
  if (seeded_) return;
  seeded_ = true;
  auto copy = [this](std::uint32_t cmd, google::protobuf::Message& into) {
    if (auto data = player_.dataReply(cmd)) into.CopyFrom(*data);
  };
  copy(game_cmd::CFormationData, formation_);
  copy(game_cmd::CTreasureData, treasures_);
}

// Hands out a separate copy, which the caller may keep or change without touching the lineup. Null
// means the command asks for data that is not kept here.
std::unique_ptr<google::protobuf::Message> LineupService::dataReply(std::uint32_t cmd) {
  const google::protobuf::Message* kept = nullptr;
  if (cmd == game_cmd::CFormationData) kept = &formation_;
  if (cmd == game_cmd::CTreasureData) kept = &treasures_;
  if (kept == nullptr) return nullptr;
  seed();
  std::unique_ptr<google::protobuf::Message> reply(kept->New());
  reply->CopyFrom(*kept);
  return reply;
}

// Cuts the lineup back to the occupied ones of the first two slots and resets their gear and pets.
// The slots are trimmed first, since the goods store is told which pets to keep before those pets
// are set to level 1.
void LineupService::startNewPlayer() {
  seed();
  constexpr int kNewPlayerSlots = 2;
  auto* slots = formation_.mutable_data();
  std::vector<std::int64_t> kept;
  for (auto slot = slots->begin(); slot != slots->end();) {
    if (slot->position() > kNewPlayerSlots || slot->hero_unique_id() == 0) {
      // Erasing returns the next slot, so the iterator must not be advanced as well, or a slot
      // would be skipped.
      slot = slots->erase(slot);
      continue;
    }
    // The treasures are all dropped below, so no slot may go on naming one.
    slot->set_atk_treasure_unique_id(0);
    slot->set_def_treasure_unique_id(0);
    for (auto& piece : *slot->mutable_equip_info()) {
      piece.set_level(1);
      piece.set_grade(1);
      piece.set_wakeup_level(0);
    }
    kept.push_back(slot->hero_unique_id());
    ++slot;
  }
  treasures_.clear_data();
  goods_.startOver(kept);
  for (const std::int64_t id : kept) {
    auto pet = heroCopy(id);
    // A slot may name a pet that the goods store does not hold; such a pet is passed over.
    if (!pet) continue;
    pet->set_hero_level(1);
    pet->set_hero_exp(0);
    pet->set_breakup_level(0);
    pet->mutable_cultivate_info()->Clear();
    auto* ball = pet->mutable_morlball_info();
    ball->set_level(1);
    ball->set_exp(0);
    ball->set_wakeup_level(0);
    storeHero(*pet);
  }
}

std::int64_t LineupService::addTreasure(int treasureId, const Send& send) {
  seed();
  // The new id is one above the highest held, but at least the first made id: with 12 and 700000
  // held it is 700001, with none it is 700000.
  std::int64_t unique = kFirstMadeTreasureId;
  for (const auto& kept : treasures_.data()) unique = std::max(unique, kept.id() + 1);
  pro_treasure::bjdata* made = treasures_.add_data();
  made->set_id(unique);
  made->set_treasure_id(treasureId);
  // Position 0 means not worn; otherwise it is the slot that wears the treasure.
  made->set_position(0);
  made->set_level(1);
  made->set_exp(0);
  made->set_refine_level(0);
  pro_treasure::SNewTreasureChange changed;
  *changed.add_data() = *made;
  send(game_cmd::SNewTreasureChange, &changed);
  return unique;
}

void LineupService::removeTreasures(const std::vector<std::int64_t>& ids, const Send& send) {
  seed();
  auto* kept = treasures_.mutable_data();
  // Runs from the end, so that deleting an element does not shift those still to be checked. The
  // push names the ids as they were passed in, held or not.
  for (int i = kept->size() - 1; i >= 0; --i)
    if (std::find(ids.begin(), ids.end(), kept->Get(i).id()) != ids.end()) kept->DeleteSubrange(i, 1);
  pro_treasure::SRemoveTreasures push;
  for (std::int64_t id : ids) push.add_ids(id);
  send(game_cmd::SRemoveTreasures, &push);
}

// A row whose pet id is 0 counts as absent, so callers get either an occupied slot or null.
// saveFormation looks for such empty rows itself.
pro_formation::TFData* LineupService::findSlot(int position) {
  seed();
  for (auto& slot : *formation_.mutable_data())
    if (slot.position() == position && slot.hero_unique_id() != 0) return &slot;
  return nullptr;
}

pro_treasure::bjdata* LineupService::findTreasure(std::int64_t uniqueId) {
  seed();
  for (auto& treasure : *treasures_.mutable_data())
    if (treasure.id() == uniqueId) return &treasure;
  return nullptr;
}

const pro_formation::TFData* LineupService::slot(int position) { return findSlot(position); }

// Lists the battle pets in slot order. Empty slots are left out rather than returned as null, so
// an index in the list is not a slot number.
std::vector<const pro_hero::heroProto*> LineupService::pets() {
  std::vector<const pro_hero::heroProto*> held;
  for (int position = 1; position <= 6; ++position)
    if (const pro_formation::TFData* s = findSlot(position); s && s->hero_unique_id() != 0)
      if (const pro_hero::heroProto* pet = goods_.hero(s->hero_unique_id())) held.push_back(pet);
  return held;
}

// Null stands for an empty slot as well as for a piece the slot does not have.
pro_formation::EquipInfo* LineupService::equipOf(int position, int equipType) {
  pro_formation::TFData* target = findSlot(position);
  if (target != nullptr)
    for (auto& entry : *target->mutable_equip_info())
      if (entry.equip_type() == equipType) return &entry;
  return nullptr;
}

// Gives a copy to edit: the stored pet changes only when it is put back, so a request can be
// refused halfway without a trace.
std::optional<pro_hero::heroProto> LineupService::heroCopy(std::int64_t uniqueId) const {
  const pro_hero::heroProto* hero = goods_.hero(uniqueId);
  return hero ? std::optional<pro_hero::heroProto>(*hero) : std::nullopt;
}

// The replies carry the changed pet records, so the stored ones change without a push.
const pro_hero::heroProto& LineupService::storeHero(const pro_hero::heroProto& hero) {
  return goods_.replaceHero(hero, [](std::uint32_t, const google::protobuf::Message*) {});
}

// The hook holds a pointer to this service, so the service must live as long as the goods store
// may call it.
void LineupService::setAttributes(std::shared_ptr<const PetAttributes> attributes) {
  attributes_ = std::move(attributes);
  goods_.setShape([this](pro_hero::heroProto& pet) { shape(pet); });
}

// Recomputes a pet's attributes with the slot it fights in, or with none for a pet outside the six
// battle slots. Until attributes are set, the pet is left as it is.
void LineupService::shape(pro_hero::heroProto& pet) {
  if (!attributes_) return;
  const pro_formation::TFData* battleSlot = nullptr;
  if (pet.position() >= 1 && pet.position() <= kBattleSlots) {
    battleSlot = findSlot(pet.position());
    // The pet's position and the slot's pet id are changed one after the other. Unless both agree,
    // the pet must not be given the gear of a slot that holds another.
    if (battleSlot != nullptr && battleSlot->hero_unique_id() != pet.id()) battleSlot = nullptr;
  }
  attributes_->apply(pet, battleSlot, [this](std::int64_t id) -> const pro_treasure::bjdata* { return findTreasure(id); });
}

// Called after a slot's gear or treasures change. It shapes a copy and compares the serialized
// records, so a pet whose attributes did not move is neither stored nor pushed.
void LineupService::restateSlot(int position, const Send& send) {
  const pro_formation::TFData* standing = findSlot(position);
  auto pet = standing ? heroCopy(standing->hero_unique_id()) : std::nullopt;
  if (!pet) return;
  pro_hero::heroProto shaped = *pet;
  shape(shaped);
  if (shaped.SerializeAsString() != pet->SerializeAsString()) goods_.replaceHero(shaped, send);
}

void LineupService::followPlayerLevel(int level, const Send& send) {
  const auto held = goods_.heroReply();
  for (const auto& pet : held->hero()) {
    // Only the main pet follows the player's level; others rise by being fed. Skipping a pet
    // already at that level avoids a needless push.
    if (!isMainPet(pet) || pet.hero_level() == level) continue;
    pro_hero::heroProto raised = pet;
    raised.set_hero_level(level);
    raised.set_hero_exp(0);
    goods_.replaceHero(raised, send);
  }
}

int LineupService::heroType(const pro_hero::heroProto& hero) const {
  const auto* row = tables_ ? tables_->hero(hero.hero_id()) : nullptr;
  // An unknown kind, or missing tables, gives -1, which saveFormation refuses along with the types
  // above 2.
  return row ? static_cast<int>(GrowthTables::integer(*row, "type")) : -1;
}

// Gold is held as an item, so spending adds a negative amount. The callers check the balance
// before coming here.
void LineupService::spendGold(std::int64_t amount, const Send& send) { goods_.add(PlayerGoods::kItem, kGoldItem, -amount, send); }

// Gives the lowest place not used by an occupied battle slot: with 5, 1 and 2 taken it is 3. An
// empty row is not counted, so its old place can be given out again, and 0 means none is free.
int LineupService::freeBattlePlace() {
  std::set<int> taken;
  for (const auto& slot : formation_.data())
    if (slot.hero_unique_id() != 0 && slot.position() <= kBattleSlots) taken.insert(slot.battle_position());
  for (int place = 1; place <= kBattleSlots; ++place)
    if (place != kMainPlace && taken.count(place) == 0) return place;
  return 0;
}

// True means the command was served, even if its reply is a refusal. Seeding here lets the
// handlers use the lineup directly.
bool LineupService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (!serves(cmd)) return false;
  seed();
  using namespace game_cmd;
  if (cmd == CSaveFormation) saveFormation(body, send);
  if (cmd == CSaveBattleFormationData) saveBattlePlaces(body, send);
  if (cmd == CEquipTreasure) equipTreasure(body, send);
  if (cmd == CEquipmentEnhance) enhance(body, send);
  if (cmd == CEquipmentAutoEnhance) autoEnhance(body, send);
  if (cmd == CHeroUplevel) heroUplevel(body, send);
  if (cmd == CHeroBreakup) heroBreakup(body, send);
  if (cmd == CHeroAutoUplevel) heroAutoUplevel(body, send);
  return true;
}

// A pet kind stands at most once in the fourteen slots; the main pet keeps slot 1; food pets
// and the player's own character never stand in a slot.
void LineupService::saveFormation(std::string_view body, const Send& send) {
  pro_formation::CSaveFormation msg;
  pro_formation::SSaveFormation answerMsg;
  auto refuse = [&](int ret) { answer<pro_formation::SSaveFormation>(send, game_cmd::SSaveFormation, ret); };
  if (!parse(msg, body) || msg.position() < 1 || msg.position() > kAllSlots) return refuse(error_message::ERROR_POS);
  if (!tables_) return refuse(error_message::CONFIG_ERROR);
  // The slot's opening level is compared with the player's level, not with the pet's.
  if (tables_->slotOpenLevel(msg.position()) > player_.info.level()) return refuse(error_message::LEVEL_NOTENOUGH);
  auto pet = heroCopy(msg.hero_unique_id());
  // Only an idle pet can be placed; one that already stands in a slot is not moved from there.
  if (!pet || pet->position() != 0) return refuse(error_message::ERROR_REQ_ID);
  const int type = heroType(*pet);
  if (type < 0 || type > 2) return refuse(error_message::ERROR_REQ_ID);
  // Null here means the slot has no pet, whether or not it has a row.
  pro_formation::TFData* target = findSlot(msg.position());
  if (msg.position() == 1 && target != nullptr) return refuse(error_message::ERROR_POS);
  for (const auto& slot : formation_.data()) {
    // The slot being filled is left out of the search, as its pet leaves: a pet may be replaced by
    // another of the same kind.
    if (slot.hero_unique_id() == 0 || (target != nullptr && &slot == target)) continue;
    const auto* standing = goods_.hero(slot.hero_unique_id());
    if (standing != nullptr && standing->hero_id() == pet->hero_id()) return refuse(error_message::ERROR_REQ_ID);
  }
  std::int64_t old = 0;
  if (target == nullptr) {
    target = nullptr;
    // A slot that was emptied keeps its row, and with it its gear, so that row is used again
    // before a new one is added.
    for (auto& slot : *formation_.mutable_data())
      if (slot.position() == msg.position()) target = &slot;
    if (target == nullptr) {
      target = formation_.add_data();
      target->set_position(msg.position());
    }
    // Must run while the row's pet id is still 0, so that the row's former place is not counted as
    // taken.
    if (msg.position() <= kBattleSlots) target->set_battle_position(msg.position() == 1 ? kMainPlace : freeBattlePlace());
    // Gear belongs to the slot and not to the pet. The four starting pieces at level 1 are given
    // only to a row that has none, so enhanced gear is not reset.
    if (msg.position() <= kBattleSlots && target->equip_info_size() == 0)
      for (int type = 1; type <= 4; ++type) {
        auto* equip = target->add_equip_info();
        equip->set_equip_type(type);
        equip->set_level(1);
        equip->set_grade(1);
      }
  } else {
    old = target->hero_unique_id();
    // The leaving pet is put back as idle first, and with position 0 shape finds no slot for it.
    if (auto leaving = heroCopy(old)) {
      leaving->set_position(0);
      goods_.replaceHero(*leaving, send);  // without the slot's gear now
    }
  }
  // The slot must name the new pet before the pet is stored, because shape accepts a slot only
  // when the two ids agree.
  target->set_hero_unique_id(pet->id());
  pet->set_position(msg.position());
  goods_.replaceHero(*pet, send);
  answerMsg.set_ret(error_message::SUCCESS);
  *answerMsg.add_data() = *target;
  answerMsg.set_old_hero_unique_id(old);
  send(game_cmd::SSaveFormation, &answerMsg);
}

// The battle places must be a rearrangement of the occupied battle slots.
void LineupService::saveBattlePlaces(std::string_view body, const Send& send) {
  pro_formation::CSaveBattleFormationData msg;
  auto done = [&](int ret) { answer<pro_formation::SSaveBattleFormationData>(send, game_cmd::SSaveBattleFormationData, ret); };
  if (!parse(msg, body)) return done(error_message::ERROR_POS);
  std::set<int> places, slots;
  for (const auto& change : msg.data()) {
    // Slot 1 and battle place 5 go together in both directions: slot 1 may not take another place,
    // nor another slot place 5.
    if ((change.position() == 1) != (change.battle_position() == kMainPlace)) return done(error_message::ERROR_POS);
    if (change.battle_position() < 1 || change.battle_position() > kBattleSlots || !findSlot(change.position()) ||
        change.position() > kBattleSlots)
      return done(error_message::ERROR_POS);
    places.insert(change.battle_position());
    slots.insert(change.position());
  }
  // A repeated value makes its set smaller than the list: slots 2 and 3 both sent to place 3 give
  // one place for two changes and are refused.
  if (places.size() != static_cast<std::size_t>(msg.data_size()) || slots.size() != places.size()) return done(error_message::ERROR_POS);
  // Applied only after the whole list has passed, so a refusal never leaves the places half
  // changed.
  for (const auto& change : msg.data()) findSlot(change.position())->set_battle_position(change.battle_position());
  done(error_message::SUCCESS);
}

// Puts a treasure on, swaps it for the worn one, or only takes the worn one off when the id is 0.
// Type 1 is the attack treasure and type 2 the defence one.
void LineupService::equipTreasure(std::string_view body, const Send& send) {
  pro_treasure::CEquipTreasure msg;
  auto done = [&](int ret) { answer<pro_treasure::SEquipTreasure>(send, game_cmd::SEquipTreasure, ret); };
  if (!parse(msg, body) || (msg.type() != 1 && msg.type() != 2)) return done(error_message::ERROR_REQ_ID);
  pro_formation::TFData* target = findSlot(msg.position());
  if (target == nullptr || msg.position() > kBattleSlots) return done(error_message::ERROR_POS);
  const bool attack = msg.type() == 1;
  const std::int64_t worn = attack ? target->atk_treasure_unique_id() : target->def_treasure_unique_id();
  pro_treasure::SNewTreasureChange changed;
  if (msg.treasure_unique_id() != 0) {
    pro_treasure::bjdata* treasure = findTreasure(msg.treasure_unique_id());
    const auto* row = treasure && tables_ ? tables_->treasure(treasure->treasure_id()) : nullptr;
    // The treasure's own type must match the place it is meant for; an id not held and a kind not
    // in the tables are refused here too.
    if (row == nullptr || GrowthTables::integer(*row, "type") != msg.type()) return done(error_message::ERROR_REQ_ID);
    // A treasure worn in any slot, including this one, must be taken off before it can be put on.
    if (treasure->position() != 0) return done(error_message::ERROR_REQ_ID);
    treasure->set_position(msg.position());
    *changed.add_data() = *treasure;
  }
  // The worn treasure is freed in the same push that reports the new one, so a swap arrives as one
  // change.
  if (auto* off = worn != 0 ? findTreasure(worn) : nullptr) {
    off->set_position(0);
    *changed.add_data() = *off;
  }
  if (attack) target->set_atk_treasure_unique_id(msg.treasure_unique_id());
  else target->set_def_treasure_unique_id(msg.treasure_unique_id());
  pro_formation::SFormationChange slotChange;
  *slotChange.add_data() = *target;
  send(game_cmd::SFormationChange, &slotChange);
  send(game_cmd::SNewTreasureChange, &changed);
  // Comes after the slot and both treasures are updated, since the pet's attributes are worked out
  // from them.
  restateSlot(msg.position(), send);
  done(error_message::SUCCESS);
}

// One level per step, each step priced by the level it reaches; the steps stop at twice the
// player's level, at 200 or when the gold runs out. A step may be critical (one in
// `critOneIn_`): it lifts the piece the rule's levels (2) at the same price, within the cap.
void LineupService::enhance(std::string_view body, const Send& send) {
  pro_equip::CEquipmentEnhance msg;
  pro_equip::SEquipmentEnhance answerMsg;
  auto refuse = [&](int ret) { answer<pro_equip::SEquipmentEnhance>(send, game_cmd::SEquipmentEnhance, ret); };
  if (!tables_) return refuse(error_message::CONFIG_ERROR);
  if (!parse(msg, body) || (msg.enhance_times() != 1 && msg.enhance_times() != 5)) return refuse(error_message::ERROR_NUMBER);
  pro_formation::TFData* target = findSlot(msg.formation_slot());
  pro_formation::EquipInfo* equip = nullptr;
  if (target != nullptr)
    for (auto& entry : *target->mutable_equip_info())
      if (entry.equip_type() == msg.equip_type()) equip = &entry;
  if (equip == nullptr) return refuse(error_message::NOT_FIND_EQUIP);
  const int cap = enhanceCap();
  // Checked before the loop, so that a loop without a step can only mean a lack of gold.
  if (equip->level() >= cap) return refuse(error_message::EQUIP_LEVEL_MAX);
  std::int64_t spent = 0;
  int steps = 0;
  while (steps < msg.enhance_times() && equip->level() < cap) {
    const std::int64_t cost = tables_->enhanceCost(equip->level() + 1);
    // Costs are added up and charged once after the loop, so the balance still shows the full gold
    // here and must cover the sum of the steps. When it does not, the steps already made stand.
    if (spent + cost > player_.info.gold()) break;
    spent += cost;
    // With the chance set to 0 or below, no random number is drawn and no step is critical.
    const bool crit = critOneIn_ > 0 && std::uniform_int_distribution<int>(1, critOneIn_)(random_) == 1;
    // A critical step at level 59 under a cap of 60 gives 60, not 61.
    equip->set_level(std::min(equip->level() + (crit ? static_cast<int>(tables_->rules()["enhance_crit_levels"]) : 1), cap));
    answerMsg.add_result()->set_is_crit(crit ? 1 : 0);
    ++steps;
  }
  if (steps == 0) return refuse(error_message::GOLD_NOTENOUGH);
  spendGold(spent, send);
  restateSlot(msg.formation_slot(), send);
  answerMsg.set_ret(error_message::SUCCESS);
  *answerMsg.mutable_new_equip_info() = *equip;
  send(game_cmd::SEquipmentEnhance, &answerMsg);
}

// Raises the lowest piece one level at a time while the gold lasts and a piece is under the cap.
void LineupService::autoEnhance(std::string_view body, const Send& send) {
  pro_equip::CEquipmentAutoEnhance msg;
  pro_equip::SEquipmentAutoEnhance answerMsg;
  auto refuse = [&](int ret) { answer<pro_equip::SEquipmentAutoEnhance>(send, game_cmd::SEquipmentAutoEnhance, ret); };
  if (!tables_) return refuse(error_message::CONFIG_ERROR);
  pro_formation::TFData* target = parse(msg, body) ? findSlot(msg.formation_slot()) : nullptr;
  if (target == nullptr || target->equip_info_size() == 0) return refuse(error_message::NOT_FIND_EQUIP);
  const int cap = enhanceCap();
  std::int64_t spent = 0;
  bool anyBelowCap = false;
  for (;;) {
    pro_formation::EquipInfo* lowest = nullptr;
    // Among equal levels the first piece is raised: levels 3, 1, 2 go to 3, 2, 2, then 3, 3, 2,
    // then 3, 3, 3. Pieces at the cap are left out, and when no piece remains the loop ends.
    for (auto& entry : *target->mutable_equip_info())
      if (entry.level() < cap && (lowest == nullptr || entry.level() < lowest->level())) lowest = &entry;
    if (lowest == nullptr) break;
    anyBelowCap = true;
    const std::int64_t cost = tables_->enhanceCost(lowest->level() + 1);
    // The lowest piece sets the price; if its step cannot be paid, the whole run ends and no other
    // piece is tried.
    if (spent + cost > player_.info.gold()) break;
    spent += cost;
    lowest->set_level(lowest->level() + 1);
  }
  // Tells a slot whose gear is all at the cap from one where the gold was short from the start.
  if (!anyBelowCap) return refuse(error_message::EQUIP_LEVEL_MAX);
  if (spent == 0) return refuse(error_message::GOLD_NOTENOUGH);
  spendGold(spent, send);
  restateSlot(msg.formation_slot(), send);
  answerMsg.set_ret(error_message::SUCCESS);
  for (const auto& entry : target->equip_info()) *answerMsg.add_result() = entry;
  send(game_cmd::SEquipmentAutoEnhance, &answerMsg);
}

// Food pets must be idle, other than the subject, and not the player's own character; their
// experience (one gold each) lifts the subject level by level up to the player's level.
void LineupService::heroUplevel(std::string_view body, const Send& send) {
  pro_hero::CHeroUplevel msg;
  auto refuse = [&](int ret) { answer<pro_hero::SHeroUplevel>(send, game_cmd::SHeroUplevel, ret); };
  if (!tables_) return refuse(error_message::CONFIG_ERROR);
  auto subject = parse(msg, body) ? heroCopy(msg.hero_unique_id()) : std::nullopt;
  if (!subject || tables_->hero(subject->hero_id()) == nullptr) return refuse(error_message::ERROR_REQ_ID);
  // Refused before the food is looked at, so a pet at its cap cannot eat for nothing.
  if (subject->hero_level() >= petCap()) return refuse(error_message::LEVEL_NOTENOUGH);
  std::vector<std::int64_t> eaten;
  for (std::int64_t id : msg.ids()) {
    // One bad id refuses the whole request. A repeated id must be caught, or its experience would
    // be counted twice for one pet.
    const pro_hero::heroProto* food = goods_.hero(id);
    if (food == nullptr || id == subject->id() || food->position() != 0 || isMainPet(*food) ||
        std::count(eaten.begin(), eaten.end(), id) != 0)
      return refuse(error_message::ERROR_REQ_ID);
    eaten.push_back(id);
  }
  // The client drops the food itself when the reply comes.
  feed<pro_hero::SHeroUplevel>(std::move(*subject), eaten, game_cmd::SHeroUplevel, [](std::uint32_t, const google::protobuf::Message*) {}, send);
}

// The one-key level-up names the food by kind and count: the server takes that many idle,
// untouched food pets of each kind (never the subject), lowest ids first, and tells the client
// which pets it ate.
void LineupService::heroAutoUplevel(std::string_view body, const Send& send) {
  pro_hero::CHeroAutoUplevel msg;
  auto refuse = [&](int ret) { answer<pro_hero::SHeroAutoUplevel>(send, game_cmd::SHeroAutoUplevel, ret); };
  if (!tables_) return refuse(error_message::CONFIG_ERROR);
  auto subject = parse(msg, body) ? heroCopy(msg.hero_unique_id()) : std::nullopt;
  if (!subject || tables_->hero(subject->hero_id()) == nullptr) return refuse(error_message::ERROR_REQ_ID);
  if (subject->hero_level() >= petCap()) return refuse(error_message::LEVEL_NOTENOUGH);
  // Kinds and counts are two lists read side by side, so they must be of equal length.
  if (msg.config_ids_size() != msg.numbers_size() || msg.config_ids_size() == 0) return refuse(error_message::ERROR_NUMBER);
  const auto owned = goods_.heroReply();
  std::vector<std::int64_t> eaten;
  for (int i = 0; i < msg.config_ids_size(); ++i) {
    const std::int64_t kind = msg.config_ids(i);
    const auto* row = tables_->hero(kind);
    if (row == nullptr || GrowthTables::integer(*row, "type") != kFoodType || msg.numbers(i) <= 0) return refuse(error_message::ERROR_REQ_ID);
    std::int64_t wanted = msg.numbers(i);
    for (const auto& pet : owned->hero()) {
      if (wanted == 0) break;
      // The check against pets already chosen matters when a kind is named twice: the second entry
      // then takes further pets instead of the same ones.
      if (pet.hero_id() != kind || pet.id() == subject->id() || pet.position() != 0 || !PlayerGoods::untouched(pet) ||
          std::count(eaten.begin(), eaten.end(), pet.id()) != 0)
        continue;
      eaten.push_back(pet.id());
      --wanted;
    }
    // Too few pets for one kind refuses the request as a whole; nothing has been removed yet, as
    // the choice is only a list of ids.
    if (wanted > 0) return refuse(error_message::PROP_NOTENOUGH);
  }
  feed<pro_hero::SHeroAutoUplevel>(std::move(*subject), eaten, game_cmd::SHeroAutoUplevel, send, send);
}

// The kind's fixed offer, plus, for kinds with an aptitude, what was fed into the pet: its present
// experience and the needs for levels 0 up to one below its own. With an offer of 100, 5
// experience and level 2, that is 105 plus the needs at levels 0 and 1. The kind must be in the
// tables.
std::int64_t LineupService::foodExp(const pro_hero::heroProto& food) const {
  const auto& row = *tables_->hero(food.hero_id());
  const int aptitude = static_cast<int>(GrowthTables::integer(row, "aptitude"));
  std::int64_t exp = GrowthTables::integer(row, "offer_exp");
  if (aptitude != 0) {
    exp += food.hero_exp();
    for (int level = 1; level <= food.hero_level(); ++level) exp += tables_->levelExp(level - 1, aptitude, false);
  }
  return exp;
}

// The shared end of both level-ups: it prices the food, raises the pet, removes the food and
// replies. The callers have already checked the ids, and only the way removals are announced
// differs between them.
template <class Reply>
void LineupService::feed(pro_hero::heroProto subject, const std::vector<std::int64_t>& eaten, std::uint32_t replyCmd,
                         const Send& removals, const Send& send) {
  Reply answerMsg;
  auto refuse = [&](int ret) { answer<Reply>(send, replyCmd, ret); };
  const int cap = petCap();
  std::int64_t gained = 0;
  // Must be summed before the food is removed, as each pet is read from the goods store.
  for (std::int64_t id : eaten) gained += foodExp(*goods_.hero(id));
  if (gained > player_.info.gold()) return refuse(error_message::GOLD_NOTENOUGH);
  const auto& config = *tables_->hero(subject.hero_id());
  const int aptitude = static_cast<int>(GrowthTables::integer(config, "aptitude"));
  const bool mainPet = subject.position() == 1;
  std::int64_t exp = subject.hero_exp() + gained;
  int level = subject.hero_level();
  // At level 3 with 110 experience and needs of 50, 40 and 60, the pet reaches level 5 with 20
  // left. A need of 0 or less ends the climb, and experience left over at the cap stays on the
  // pet.
  for (std::int64_t need = tables_->levelExp(level, aptitude, mainPet); level < cap && need > 0 && exp >= need;
       need = tables_->levelExp(level, aptitude, mainPet)) {
    exp -= need;
    ++level;
  }
  // Without food a request still succeeds if the experience already stored is enough for a level;
  // otherwise there was nothing to do.
  if (level == subject.hero_level() && gained == 0) return refuse(error_message::PROP_NOTENOUGH);
  subject.set_hero_level(level);
  subject.set_hero_exp(exp);
  // The record that storing gives back replaces the local one, so the reply carries the pet as it
  // is now held.
  subject = storeHero(subject);
  if (!eaten.empty()) goods_.removeHeroes(eaten, removals);
  if (gained > 0) spendGold(gained, send);
  answerMsg.set_ret(error_message::SUCCESS);
  answerMsg.set_level(subject.hero_level());
  answerMsg.set_exp(subject.hero_exp());
  *answerMsg.mutable_new_hero() = subject;
  send(replyCmd, &answerMsg);
}

// The lower of the player's level and the highest level in the tables, so the tables must be
// present.
int LineupService::petCap() const { return std::min(static_cast<int>(player_.info.level()), tables_->playerMaxLevel()); }

// With a rule of 2 and a player at level 30, gear can reach level 60.
int LineupService::enhanceCap() const {
  return static_cast<int>(tables_->rules()["enhance_levels_per_level"]) * static_cast<int>(player_.info.level());
}

// One breakthrough step: the pet's level, the gold, the materials and (but for the main pet)
// untouched copies of the same pet, as the step's table row asks.
void LineupService::heroBreakup(std::string_view body, const Send& send) {
  pro_hero::CHeroBreakup msg;
  pro_hero::SHeroBreakup answerMsg;
  auto refuse = [&](int ret) { answer<pro_hero::SHeroBreakup>(send, game_cmd::SHeroBreakup, ret); };
  if (!tables_) return refuse(error_message::CONFIG_ERROR);
  auto subject = parse(msg, body) ? heroCopy(msg.hero_unique_id()) : std::nullopt;
  const auto* config = subject ? tables_->hero(subject->hero_id()) : nullptr;
  if (config == nullptr) return refuse(error_message::ERROR_REQ_ID);
  const bool mainPet = isMainPet(*subject);
  if (subject->breakup_level() >= tables_->maxBreakup()) return refuse(error_message::EQUIP_LEVEL_MAX);
  // Pets of quality 3 or lower have no breakthrough; the main pet is exempt from this limit.
  if (!mainPet && GrowthTables::integer(*config, "quality") <= 3) return refuse(error_message::ERROR_REQ_ID);
  // The row is chosen by the level to be reached, one above the present, and by the pet's
  // aptitude.
  const auto* step = tables_->breakup(subject->breakup_level() + 1, static_cast<int>(GrowthTables::integer(*config, "aptitude")));
  if (step == nullptr) return refuse(error_message::CONFIG_ERROR);
  // The player's own character stands at the player's level, which its steps ask for.
  const int level = mainPet ? static_cast<int>(player_.info.level()) : subject->hero_level();
  if (GrowthTables::integer(*step, "need_hero_level") > level) return refuse(error_message::LEVEL_NOTENOUGH);
  const std::int64_t gold = GrowthTables::integer(*step, "need_money");
  if (gold > player_.info.gold()) return refuse(error_message::GOLD_NOTENOUGH);
  struct Material {
    int kind;
    std::int64_t id, count;
  };
  // Materials are only noted here and taken after the last check, so a shortage of the third does
  // not cost the first two.
  std::vector<Material> materials;
  static constexpr std::array<std::array<const char*, 3>, 3> kMaterialColumns{{{"material_id_1", "material_num_1", "type_1"},
                                                                                {"material_id_2", "material_num_2", "type_2"},
                                                                                {"material_id_3", "material_num_3", "type_3"}}};
  for (const auto& [idColumn, countColumn, typeColumn] : kMaterialColumns) {
    const std::int64_t id = GrowthTables::integer(*step, idColumn);
    const std::int64_t count = GrowthTables::integer(*step, countColumn);
    // An id or count of 0 marks a column the step does not use.
    if (id == 0 || count == 0) continue;
    const int kind = PlayerGoods::kindOfColumn(GrowthTables::integer(*step, typeColumn));
    if (heldCount(kind, id) < count) return refuse(error_message::PROP_NOTENOUGH);
    materials.push_back({kind, id, count});
  }
  std::vector<std::int64_t> copies;
  if (!mainPet) {
    const auto need = GrowthTables::integer(*step, "self_hero_num");
    const auto owned = goods_.heroReply();
    for (const auto& other : owned->hero()) {
      // Stops as soon as enough copies are found, so no more are used up than the step asks for; a
      // need of 0 takes none.
      if (static_cast<std::int64_t>(copies.size()) >= need) break;
      // A copy must be idle and untouched, which keeps pets in the lineup and pets already raised
      // from being used up.
      if (other.id() != subject->id() && other.hero_id() == subject->hero_id() && other.position() == 0 && PlayerGoods::untouched(other))
        copies.push_back(other.id());
    }
    if (static_cast<std::int64_t>(copies.size()) < need) return refuse(error_message::PROP_NOTENOUGH);
  }
  // From here on nothing is refused: the pet rises first, then the materials, the copies and the
  // gold are taken.
  subject->set_breakup_level(subject->breakup_level() + 1);
  // Kept by value, so the reply does not hang on a reference into the goods store while pets are
  // removed from it.
  const pro_hero::heroProto after = storeHero(*subject);
  for (const Material& m : materials) goods_.add(m.kind, m.id, -m.count, send);
  if (!copies.empty()) goods_.removeHeroes(copies, send);
  if (gold > 0) spendGold(gold, send);
  answerMsg.set_ret(error_message::SUCCESS);
  *answerMsg.mutable_new_hero() = after;
  send(game_cmd::SHeroBreakup, &answerMsg);
}

}  // namespace devserver
