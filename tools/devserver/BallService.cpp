/*
 * Answers the two ball requests by working on a copy of the stored pet and taking goods from the
 * player only after the last check that can refuse. Both paths start with subjectOf, which finds
 * the pet and its ball's row; a refusal sends a reply with an error code and changes nothing. On
 * success the costs are taken first, then the copy replaces the stored pet and goes out whole in
 * the reply. Without tables both requests end in CONFIG_ERROR.
 */
#include "BallService.h"
#include "ItemIds.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_morlball.pb.h"

#include <algorithm>
#include <array>
#include <map>

namespace devserver {

namespace {
constexpr std::array<std::int64_t, 3> kBallExpItems = {10003, 10004, 10005};
}  // namespace

bool BallService::serves(std::uint32_t cmd) { return cmd == game_cmd::CMorlballUplevel || cmd == game_cmd::CMorlballWakeup; }

bool BallService::handle(std::uint32_t cmd, std::string_view body, const Send& send) {
  if (cmd == game_cmd::CMorlballUplevel) uplevel(body, send);
  else if (cmd == game_cmd::CMorlballWakeup) wakeup(body, send);
  else return false;
  return true;
}

// The highest level a ball may have now: the rule's levels per player level times the player's
// level, limited by the tables' last level. With 2 levels per player level, a player of level 30
// and a table maximum of 50 it is min(60, 50) = 50. It reads tables_ without a check, so callers
// test for null first.
int BallService::cap() const {
  return std::min(static_cast<int>(tables_->rules()["ball_levels_per_level"]) * goods_.playerLevel(), tables_->maxBallLevel());
}

// Callers test only ballRow: an unreadable body, an unknown pet and an unknown ball all leave it
// null, and a ballRow that is set implies a pet that is set. msg is filled as a side effect, and
// uplevel reads its materials afterwards.
template <typename Request>
BallService::Subject BallService::subjectOf(Request& msg, std::string_view body) const {
  if (!msg.ParseFromArray(body.data(), static_cast<int>(body.size()))) return {};
  const pro_hero::heroProto* stored = goods_.hero(msg.hero_unique_id());
  if (stored == nullptr) return {};
  return {stored, tables_->ball(stored->morlball_info().morlball_id())};
}

void BallService::uplevel(std::string_view body, const Send& send) {
  pro_morlball::CMorlballUplevel msg;
  pro_morlball::SMorlballUplevel reply;
  auto refuse = [&](int ret) {
    reply.set_ret(ret);
    send(game_cmd::SMorlballUplevel, &reply);
  };
  if (!tables_) return refuse(error_message::CONFIG_ERROR);
  const auto [stored, ballRow] = subjectOf(msg, body);
  if (ballRow == nullptr) return refuse(error_message::ERROR_REQ_ID);
  pro_hero::heroProto pet = *stored;
  auto& ball = *pet.mutable_morlball_info();
  if (ball.level() >= cap()) return refuse(error_message::LEVEL_NOTENOUGH);
  // Counts are summed per item, so a request that lists one item twice, as 3 and 4, is checked
  // against the player's stock as 7 and not as two amounts that would each fit alone.
  std::map<std::int64_t, std::int64_t> eaten;
  std::int64_t exp = 0;
  for (const auto& material : msg.material()) {
    const bool feeds = std::find(kBallExpItems.begin(), kBallExpItems.end(), material.item_id()) != kBallExpItems.end();
    // A negative count would turn the taking below into a gift, so one bad entry refuses the whole
    // request.
    if (!feeds || material.count() <= 0) return refuse(error_message::ERROR_REQ_ID);
    eaten[material.item_id()] += material.count();
    exp += material.count() * tables_->propBallExp(material.item_id());
  }
  for (const auto& [item, count] : eaten)
    if (goods_.count(PlayerGoods::kItem, item) < count) return refuse(error_message::PROP_NOTENOUGH);
  const int aptitude = static_cast<int>(GrowthTables::integer(*ballRow, "aptitude"));
  // The exp that the next level costs at this aptitude. The level asked for is held at the cap
  // because the loop below calls this once more after reaching it.
  const auto need = [&](int level) { return tables_->ballLevelExp(std::min(level + 1, cap()), aptitude); };
  // Nothing fed and not enough exp of its own: nothing to do.
  if (exp == 0 && ball.exp() < need(ball.level())) return refuse(error_message::PROP_NOTENOUGH);
  // Gold is charged for the exp fed now, not for exp the ball already held, so a request without
  // materials that levels from stored exp costs no gold.
  const std::int64_t gold = exp * tables_->rules()["ball_gold_per_exp"];
  if (gold > goods_.count(PlayerGoods::kItem, kGoldItem)) return refuse(error_message::GOLD_NOTENOUGH);
  for (const auto& [item, count] : eaten) goods_.add(PlayerGoods::kItem, item, -count, send);
  if (gold > 0) goods_.add(PlayerGoods::kItem, kGoldItem, -gold, send);
  std::int64_t total = ball.exp() + exp;
  int level = ball.level();
  // Pays for one level at a time until the cap, a price that is not positive, or too little exp.
  // With prices of 100, 150 and 200 and a total of 270, two levels are gained and 20 stays as the
  // ball's exp.
  for (std::int64_t n = need(level); level < cap() && n > 0 && total >= n; n = need(level)) {
    total -= n;
    ++level;
  }
  ball.set_level(level);
  ball.set_exp(total);
  // The reply carries the whole record, so the stored one changes without a push.
  const pro_hero::heroProto& grown = goods_.replaceHero(pet, [](std::uint32_t, const google::protobuf::Message*) {});
  reply.set_ret(error_message::SUCCESS);
  reply.set_level(level);
  reply.set_exp(total);
  *reply.mutable_new_hero() = grown;
  send(game_cmd::SMorlballUplevel, &reply);
}

void BallService::wakeup(std::string_view body, const Send& send) {
  pro_morlball::CMorlballWakeup msg;
  pro_morlball::SMorlballWakeup reply;
  auto refuse = [&](int ret) {
    reply.set_ret(ret);
    send(game_cmd::SMorlballWakeup, &reply);
  };
  if (!tables_) return refuse(error_message::CONFIG_ERROR);
  const auto [stored, ballRow] = subjectOf(msg, body);
  if (ballRow == nullptr) return refuse(error_message::ERROR_REQ_ID);
  pro_hero::heroProto pet = *stored;
  auto& ball = *pet.mutable_morlball_info();
  // The awakening table's rows are the steps: past its last one the ball is fully awake.
  const auto* row = tables_->ballWakeup(ball.wakeup_level() + 1);
  if (row == nullptr) return refuse(error_message::LEVEL_NOTENOUGH);
  const std::int64_t gold = GrowthTables::integer(*row, "need_money");
  const std::int64_t item = GrowthTables::integer(*row, "material_id_1");
  const std::int64_t items = GrowthTables::integer(*row, "material_num_1");
  // The kind of spare ball comes from the ball's own row, the number of them from the awakening
  // row.
  const std::int64_t spare = GrowthTables::integer(*ballRow, "self_material_id");
  const std::int64_t spares = GrowthTables::integer(*row, "self_material_num");
  if (gold > goods_.count(PlayerGoods::kItem, kGoldItem)) return refuse(error_message::GOLD_NOTENOUGH);
  if (goods_.count(PlayerGoods::kItem, item) < items || goods_.count(PlayerGoods::kBall, spare) < spares)
    return refuse(error_message::PROP_NOTENOUGH);
  if (items > 0) goods_.add(PlayerGoods::kItem, item, -items, send);
  if (spares > 0) goods_.add(PlayerGoods::kBall, spare, -spares, send);
  if (gold > 0) goods_.add(PlayerGoods::kItem, kGoldItem, -gold, send);
  ball.set_wakeup_level(ball.wakeup_level() + 1);
  const pro_hero::heroProto& grown = goods_.replaceHero(pet, [](std::uint32_t, const google::protobuf::Message*) {});
  reply.set_ret(error_message::SUCCESS);
  *reply.mutable_new_hero() = grown;
  send(game_cmd::SMorlballWakeup, &reply);
}

}  // namespace devserver
