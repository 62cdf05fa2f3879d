/*
 * Serves three requests that grow a treasure by spending other treasures, gold and props. Both
 * feeding requests end in `feed`: the manual one passes the ids it was sent, the automatic one
 * first turns kinds and counts into ids. Refining has its own path and its own choice of
 * materials. Each path finishes its checks before it takes anything, so a refused request leaves
 * lineup and goods as they were. After that come the removals and payments, then the grown
 * treasure, then the reply.
 */
#include "TreasureGrowthService.h"
#include "ItemIds.h"
#include "TableRows.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_treasure.pb.h"

#include <algorithm>
#include <set>

namespace devserver {

namespace {
// The `type` a treasure row must have for automatic feeding; feeding by hand does not look at it.
constexpr int kExpTreasure = 0;

// Sends a reply that carries nothing but its code; the refusals of all three requests go through
// here.
template <class Reply>
void replyRet(const Send& send, std::uint32_t cmd, int ret) {
  Reply reply;
  reply.set_ret(ret);
  send(cmd, &reply);
}

// Level 0 counts like level 1, so a record whose level was never set still passes as a fresh copy.
bool unimproved(const pro_treasure::bjdata& t) { return t.level() <= 1 && t.exp() == 0 && t.refine_level() == 0; }
}  // namespace

// Names the same commands as `handle`; a command added to one belongs in the other too.
bool TreasureGrowthService::serves(std::uint32_t cmd) {
  return cmd == game_cmd::CTreasureUplevel || cmd == game_cmd::CTreasureAutoUplevel || cmd == game_cmd::CTreasureRefine;
}

bool TreasureGrowthService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CTreasureUplevel) uplevel(body, send);
  else if (cmd == game_cmd::CTreasureAutoUplevel) autoUplevel(body, send);
  else if (cmd == game_cmd::CTreasureRefine) refine(body, send);
  else return false;
  return true;
}

// Gives 0 when the tables or the treasure's row are missing; the level exp is then looked up under
// quality 0.
int TreasureGrowthService::quality(const pro_treasure::bjdata& treasure) const {
  const auto* row = tables_ ? tables_->treasure(treasure.treasure_id()) : nullptr;
  return row ? static_cast<int>(GrowthTables::integer(*row, "quality")) : 0;
}

// The sum starts at the row of level 1, not level 2. With a table exp of 100, an own exp of 20,
// level 3 and level rows of 0, 50 and 80, the result is 100 + 20 + 0 + 50 + 80 = 250. A treasure
// without a table row gives 0.
std::int64_t TreasureGrowthService::fodderExp(const pro_treasure::bjdata& treasure) const {
  const auto* row = tables_ ? tables_->treasure(treasure.treasure_id()) : nullptr;
  if (row == nullptr) return 0;
  std::int64_t exp = GrowthTables::integer(*row, "exp") + treasure.exp();
  for (int level = 1; level <= treasure.level(); ++level) exp += tables_->treasureLevelExp(level, quality(treasure));
  return exp;
}

// Level and exp do not matter here, unlike for the copies used in refining: a levelled treasure
// may be eaten and passes its exp on.
bool TreasureGrowthService::edible(const pro_treasure::bjdata& treasure, std::int64_t subjectId) const {
  return treasure.id() != subjectId && treasure.position() == 0 && treasure.refine_level() < 1;
}

// `exp` is both the gain and the price in gold, so fodder worth 250 costs 250 gold. The subject is
// checked first, then each fodder, then the gold; only then is anything removed.
template <class Reply>
void TreasureGrowthService::feed(std::int64_t subjectId, const std::vector<std::int64_t>& fodder, std::uint32_t replyCmd,
                                 const Send& send) {
  auto refuse = [&](int ret) { replyRet<Reply>(send, replyCmd, ret); };
  if (!tables_) return refuse(error_message::CONFIG_ERROR);
  pro_treasure::bjdata* subject = lineup_.treasure(subjectId);
  if (subject == nullptr || tables_->treasure(subject->treasure_id()) == nullptr) return refuse(error_message::ERROR_REQ_ID);
  // The level table's rows are the levels: with no row for the next one the treasure is at its top.
  if (tables_->treasureLevelExp(subject->level() + 1, quality(*subject)) <= 0) return refuse(error_message::LEVEL_NOTENOUGH);
  if (fodder.empty()) return refuse(error_message::PROP_NOTENOUGH);
  std::int64_t exp = 0;
  std::set<std::int64_t> seen;
  for (std::int64_t id : fodder) {
    const pro_treasure::bjdata* food = lineup_.treasure(id);
    // The set refuses an id named twice, which would otherwise add its exp twice for one treasure
    // removed.
    if (food == nullptr || !edible(*food, subjectId) || !seen.insert(id).second) return refuse(error_message::ERROR_REQ_ID);
    exp += fodderExp(*food);
  }
  if (exp > goods_.count(PlayerGoods::kItem, kGoldItem)) return refuse(error_message::GOLD_NOTENOUGH);
  lineup_.removeTreasures(fodder, send);
  goods_.add(PlayerGoods::kItem, kGoldItem, -exp, send);
  // Looked up again because the removal changed the collection that the earlier pointer leads
  // into.
  subject = lineup_.treasure(subjectId);
  const int q = quality(*subject);
  std::int64_t total = subject->exp() + exp;
  int level = subject->level();
  // Pays for one level after another until the next costs more than is left. At level 1 with 30
  // exp, 200 from fodder and needs of 100 and 120, the total goes 230, 130, 10 and the treasure
  // ends at level 3 with 10 exp. A need of 0 means no further level, so at the top the remainder
  // stays as exp.
  for (std::int64_t need = tables_->treasureLevelExp(level + 1, q); need > 0 && total >= need;
       need = tables_->treasureLevelExp(level + 1, q)) {
    total -= need;
    ++level;
  }
  subject->set_level(level);
  subject->set_exp(total);
  lineup_.restateSlot(subject->position(), send);  // the pet that wears it, if any
  Reply reply;
  reply.set_ret(error_message::SUCCESS);
  reply.set_level(level);
  reply.set_exp(total);
  *reply.mutable_new_treasure_info() = *subject;
  send(replyCmd, &reply);
}

void TreasureGrowthService::uplevel(std::string_view body, const Send& send) {
  pro_treasure::CTreasureUplevel msg;
  if (!parse(msg, body)) return replyRet<pro_treasure::STreasureUplevel>(send, game_cmd::STreasureUplevel, error_message::ERROR_REQ_ID);
  feed<pro_treasure::STreasureUplevel>(msg.treasure_unique_id(), {msg.ids().begin(), msg.ids().end()}, game_cmd::STreasureUplevel, send);
}

// Counts by kind: the exp treasures of each named kind that hold the least exp are eaten first.
void TreasureGrowthService::autoUplevel(std::string_view body, const Send& send) {
  pro_treasure::CTreasureAutoUplevel msg;
  auto refuse = [&](int ret) { replyRet<pro_treasure::STreasureAutoUplevel>(send, game_cmd::STreasureAutoUplevel, ret); };
  // `config_ids` and `numbers` are read in pairs by position, so lists of different length cannot
  // be matched.
  if (!parse(msg, body) || msg.config_ids_size() != msg.numbers_size()) return refuse(error_message::ERROR_REQ_ID);
  if (!tables_) return refuse(error_message::CONFIG_ERROR);
  std::vector<std::int64_t> fodder;
  for (int i = 0; i < msg.config_ids_size(); ++i) {
    const auto* row = tables_->treasure(msg.config_ids(i));
    if (row == nullptr || GrowthTables::integer(*row, "type") != kExpTreasure || msg.numbers(i) <= 0)
      return refuse(error_message::ERROR_REQ_ID);
    // These pointers lead into the lineup's own data. They hold because nothing is removed until
    // `feed` runs, and by then only ids are passed on.
    std::vector<const pro_treasure::bjdata*> kind;
    for (const auto& t : lineup_.treasures().data())
      if (t.treasure_id() == msg.config_ids(i) && edible(t, msg.treasure_unique_id())) kind.push_back(&t);
    if (static_cast<int>(kind.size()) < msg.numbers(i)) return refuse(error_message::PROP_NOTENOUGH);
    // Stable, so treasures of equal exp are eaten in lineup order and the same request picks the
    // same ids.
    std::stable_sort(kind.begin(), kind.end(), [this](const auto* a, const auto* b) { return fodderExp(*a) < fodderExp(*b); });
    // A kind named twice in one request picks the same first ids again, and `feed` then refuses
    // the whole request as a duplicate.
    for (int n = 0; n < msg.numbers(i); ++n) fodder.push_back(kind[n]->id());
  }
  // The subject is checked only in `feed`. Empty lists also get that far and are answered there
  // with PROP_NOTENOUGH if the subject can still grow.
  feed<pro_treasure::STreasureAutoUplevel>(msg.treasure_unique_id(), fodder, game_cmd::STreasureAutoUplevel, send);
}

// Looks up the row of the next step, so a treasure at refine level 0 pays by row 1. Gold, prop and
// copies are all checked before the first of them is taken.
void TreasureGrowthService::refine(std::string_view body, const Send& send) {
  pro_treasure::CTreasureRefine msg;
  auto refuse = [&](int ret) { replyRet<pro_treasure::STreasureRefine>(send, game_cmd::STreasureRefine, ret); };
  if (!parse(msg, body)) return refuse(error_message::ERROR_REQ_ID);
  if (!tables_) return refuse(error_message::CONFIG_ERROR);
  const pro_treasure::bjdata* subject = lineup_.treasure(msg.treasure_unique_id());
  if (subject == nullptr || tables_->treasure(subject->treasure_id()) == nullptr) return refuse(error_message::ERROR_REQ_ID);
  // The refine table's rows are the steps: past its last one the treasure is fully refined.
  const auto* row = tables_->treasureRefine(subject->refine_level() + 1);
  if (row == nullptr) return refuse(error_message::LEVEL_NOTENOUGH);
  const std::int64_t gold = GrowthTables::integer(*row, "need_money");
  // A step the table prices at nothing is a table fault, not a free step.
  if (gold <= 0) return refuse(error_message::CONFIG_ERROR);
  if (gold > goods_.count(PlayerGoods::kItem, kGoldItem)) return refuse(error_message::GOLD_NOTENOUGH);
  const std::int64_t prop = GrowthTables::integer(*row, "material_id_1");
  const std::int64_t props = GrowthTables::integer(*row, "material_num_1");
  const std::int64_t copies = GrowthTables::integer(*row, "self_material_num");
  if (props > 0 && goods_.count(PlayerGoods::kItem, prop) < props) return refuse(error_message::PROP_NOTENOUGH);
  std::vector<std::int64_t> used;
  // Takes the first fitting copies in lineup order and stops collecting at the number needed; a
  // step that needs 0 copies collects none. Worn copies and the subject itself are passed over.
  for (const auto& t : lineup_.treasures().data())
    if (static_cast<std::int64_t>(used.size()) < copies && t.treasure_id() == subject->treasure_id() && t.id() != subject->id() &&
        t.position() == 0 && unimproved(t))
      used.push_back(t.id());
  if (static_cast<std::int64_t>(used.size()) < copies) return refuse(error_message::PROP_NOTENOUGH);
  // The id is kept by value because `subject` points into the collection that the next line may
  // shrink; `grown` is then found through it.
  const std::int64_t subjectId = subject->id();
  if (!used.empty()) lineup_.removeTreasures(used, send);
  if (props > 0) goods_.add(PlayerGoods::kItem, prop, -props, send);
  goods_.add(PlayerGoods::kItem, kGoldItem, -gold, send);
  pro_treasure::bjdata* grown = lineup_.treasure(subjectId);
  grown->set_refine_level(grown->refine_level() + 1);
  lineup_.restateSlot(grown->position(), send);
  pro_treasure::STreasureRefine reply;
  reply.set_ret(error_message::SUCCESS);
  *reply.mutable_new_treasure_info() = *grown;
  send(game_cmd::STreasureRefine, &reply);
}

}  // namespace devserver
