/*
 * Gathers in nextStep what the next awakening asks and what the bag holds, then check weighs that
 * Step against the player's gold. check reads no model, so it judges by the counts held when the
 * Step was made.
 */
#include "app/records/Strengthen/BallWakeupRules.h"

#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/ServerRecords.h"

namespace app {

BallWakeupRules::Step BallWakeupRules::nextStep(const MorlballInfo& ball) const {
  Step step;
  const int next = ball.wakeup_level + 1;
  if (next > kCap) {
    // The needs stay 0 here, so materialsMet would be true; atCap has to be tested first, as check
    // does.
    step.atCap = true;
    return step;
  }
  const ConfigData& config = model_.config();
  const Row row = config.row("st_morlball_wakeup", next);
  const BagData& bag = model_.bagData();
  step.gold = row.integer("need_money");
  step.item.id = row.integer("material_id_1");
  step.item.need = row.integer("material_num_1");
  step.item.held = bag.itemNum(step.item.id, Define::Item_Type::ITEM);
  // The ball's own row names the spare ball, while the awakening row gives only how many.
  step.balls.id = config.row("st_morlball", ball.morlball_id).integer("self_material_id");
  step.balls.type = Define::Item_Type::PET_BALL;
  step.balls.need = row.integer("self_material_num");
  step.balls.held = bag.itemNum(step.balls.id, Define::Item_Type::PET_BALL);
  return step;
}

BallWakeupRules::Verdict BallWakeupRules::check(const Step& step, std::int64_t gold) {
  if (step.atCap) return Verdict::AtCap;
  if (step.gold > gold) return Verdict::GoldShort;
  if (!step.materialsMet()) return Verdict::MaterialShort;
  return Verdict::Allowed;
}

}  // namespace app
