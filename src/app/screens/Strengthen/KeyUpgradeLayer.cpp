/*
 * Runs the popup that spends many materials at once on a pet, treasure or ball. show() builds a
 * OneKeyUpgrade plan for the current subject, and the layer keeps it with a chosen count that
 * starts at the plan's maximum. The step buttons change the count, and each change redraws the
 * experience, gold, levels and attribute gains from the plan. Confirming checks the gold, runs the
 * caller's beforeSend hook and sends the request that fits the variant.
 */
#include "app/screens/Strengthen/KeyUpgradeLayer.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/NumberText.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/screens/Strengthen/TreasureTexts.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/GrowthUi.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/UiKit.h"

#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"
#include "pro_morlball.pb.h"
#include "pro_treasure.pb.h"

#include <cmath>
#include <string>

namespace app {

namespace {
using Variant = OneKeyUpgrade::Variant;

std::string n(const char* stem, int i) { return stem + std::to_string(i); }
std::string flooredText(double v) { return std::to_string(static_cast<long long>(std::floor(v))); }

Define::Item_Type cellKind(Variant variant) {
  switch (variant) {
    case Variant::Pet: return Define::Item_Type::PET;
    case Variant::Treasure: return Define::Item_Type::TREASURE;
    case Variant::Ball: return Define::Item_Type::PET_BALL;
  }
  return Define::Item_Type::ITEM;
}

// Text key, in the "Formation" group, of the line that states how many materials are consumed.
const char* consumeKey(Variant variant) {
  switch (variant) {
    case Variant::Pet: return "ConsumeFruitTreeNumber";
    case Variant::Treasure: return "ConsumeBJNumber";
    case Variant::Ball: return "ConsumeJYSNumber";
  }
  return "";
}

std::string subjectName(const OneKeyUpgrade::Subject& s) {
  switch (s.variant) {
    case Variant::Pet: return kitPetName(s.staticId);
    case Variant::Treasure: return kitRow("st_treasure", s.staticId).text("name");
    case Variant::Ball: return kitRow("st_morlball", s.staticId).text("name");
  }
  return {};
}

// One attribute row: its label and value now, and the increase at `after`.
struct AttrRow {
  std::string label;
  double now = 0;
  // Holds the full value at the target level; drawAttributes subtracts now from it to get the
  // increase.
  double after = 0;
  // When set, both values are tenths of a percent and are shown divided by ten with a percent
  // sign.
  bool perMille = false;
};

// Compares the subject at its level and at that level plus `levels`. Pets and balls give three
// rows, treasures two, and zero levels makes both values equal.
std::vector<AttrRow> attributeRows(DyDataManager& model, const OneKeyUpgrade::Subject& s, int levels) {
  std::vector<AttrRow> rows;
  const TeamPower power(model);
  static const char* const kFlat[] = {"attack", "def", "hp"};
  if (s.variant == Variant::Pet) {
    const HeroData* pet = model.dyHero().getHero(s.id);
    // A pet that can't be found is treated as having no breakthrough levels.
    const int breakup = pet ? pet->breakup_level : 0;
    for (int i = 1; i <= 3; ++i)
      rows.push_back({kitText("DEC", kFlat[i - 1]), power.getPetAttr(s.id, s.level, breakup, i), power.getPetAttr(s.id, s.level + levels, breakup, i)});
  } else if (s.variant == Variant::Ball) {
    for (int i = 1; i <= 3; ++i)
      rows.push_back({kitText("DEC", kFlat[i - 1]), power.getBallAttr(s.staticId, s.level, i), power.getBallAttr(s.staticId, s.level + levels, i)});
  } else {
    const Row row = model.config().row("st_treasure", s.staticId);
    const auto type = row.integer("type");
    for (int i = 1; i <= 2; ++i) {
      const double base = row.num(n("attr_value_", i)), growth = row.num(n("attr_up_", i));
      // The base value belongs to level 1, so growth counts from level 2. With base 100 and growth
      // 15.5, level 3 gives 131 and level 4 gives 146.5, floored to 146.
      const auto at = [&](int level) { return std::floor(base + growth * (level - 1)); };
      // A treasure's second attribute is the one marked as tenths of a percent.
      rows.push_back({treasureText::attrName(type, i), at(s.level), at(s.level + levels), i == 2});
    }
  }
  return rows;
}
}  // namespace

// Returns null, opening nothing, when there is no player data or no subject for the variant. The
// hook is kept by the layer and runs only if a request is about to be sent.
std::shared_ptr<KeyUpgradeLayer> KeyUpgradeLayer::show(Variant variant, std::function<void()> beforeSend) {
  DyDataManager* model = kitModel();
  auto subject = model ? OneKeyUpgrade::forVariant(*model, variant) : std::nullopt;
  if (!subject) return nullptr;
  auto popup = UILayer::show<KeyUpgradeLayer>(OneKeyUpgrade(std::move(*subject)), std::move(beforeSend));
  if (popup) popup->openEffect();
  return popup;
}

KeyUpgradeLayer::KeyUpgradeLayer(OneKeyUpgrade plan, std::function<void()> beforeSend)
    : plan_(std::move(plan)), beforeSend_(std::move(beforeSend)) {
  setName("KeyUpgradeLayer");
  buildLayout("buzhentu/leveup_buttonall");
  // Must be set before updateNumber() below, which draws everything from this count.
  nCurSeleNumber_ = plan_.maxCount();
  onRelease(uimap_.find("Button_jian_1"), true, [this] { change(-1); });
  onRelease(uimap_.find("Button_jian_10"), true, [this] { change(-10); });
  onRelease(uimap_.find("Button_jia_1"), true, [this] { change(1); });
  onRelease(uimap_.find("Button_jia_10"), true, [this] { change(10); });
  onRelease(uimap_.find("Button_ok"), true, [this] { onUpgrade(); });
  onRelease(uimap_.find("Button_close"), true, [this] { closeWithEffect(); });
  drawHead();
  updateNumber();
}

// Called once from the constructor, since the plan's subject stays the same while the popup is
// open; only the numbers are redrawn later.
void KeyUpgradeLayer::drawHead() {
  const auto& s = plan_.subject();
  if (engine::Node* head = uimap_.find("FileNode_head")) {
    UiMap cell = CellHelper::initWithNode(head->shared_from_this());
    CellHelper::setCell(cell, static_cast<int>(cellKind(s.variant)), s.staticId, "");
  }
  cell::setText(uimap_, "Text_name_N", fillText(kitText("Formation", "X_LeveL_D"), {subjectName(s), static_cast<long long>(s.level)}));
}

void KeyUpgradeLayer::change(int delta) {
  // The plan's maximum is passed along so that the step can be limited; when the count comes back
  // unchanged, nothing is redrawn.
  const int next = OneKeyUpgrade::stepped(nCurSeleNumber_, delta, plan_.maxCount());
  if (next == nCurSeleNumber_) return;
  nCurSeleNumber_ = next;
  updateNumber();
}

// Every figure here is worked out again from the chosen count, so a change of count needs no other
// bookkeeping.
void KeyUpgradeLayer::updateNumber() {
  const auto& s = plan_.subject();
  cell::setText(uimap_, "Text_number_N", std::to_string(nCurSeleNumber_));
  cell::setText(uimap_, "Text_consume_N", kitText("Formation", consumeKey(s.variant)) + std::to_string(nCurSeleNumber_));
  cell::setText(uimap_, "Text_exp_num_N", flooredText(plan_.expOf(nCurSeleNumber_)));
  const std::int64_t gold = plan_.goldOf(nCurSeleNumber_);
  DyDataManager* model = kitModel();
  cell::setText(uimap_, "Text_gold_num_N", std::to_string(gold));
  cell::setTextColor(uimap_, "Text_gold_num_N", meetColor(model && model->roleData().player_info().gold >= gold));
  // The levels gained feed both the "+n" label and the attribute rows, which keeps the two in
  // agreement.
  const int levels = plan_.levelsGained(nCurSeleNumber_);
  cell::setText(uimap_, "Text_level_up_N", "+" + std::to_string(levels));
  drawAttributes(levels);
}

void KeyUpgradeLayer::drawAttributes(int levels) {
  DyDataManager* model = kitModel();
  const std::vector<AttrRow> rows = model ? attributeRows(*model, plan_.subject(), levels) : std::vector<AttrRow>{};
  for (int i = 1; i <= 3; ++i) {
    // Label pairs beyond the available rows are hidden: the third for a treasure, and all three
    // when there is no model.
    const bool shown = i <= static_cast<int>(rows.size());
    cell::setVisible(uimap_, n("Text_attr_", i), shown);
    cell::setVisible(uimap_, n("Text_attr_up_", i), shown);
    if (!shown) continue;
    const AttrRow& row = rows[i - 1];
    // Tenths of a percent keep their decimal, so 25 becomes 2.5 percent, while flat values are
    // floored to whole numbers.
    const auto value = [&](double v) { return row.perMille ? numberText(v / 10) + "%" : flooredText(v); };
    cell::setText(uimap_, n("Text_attr_", i), row.label + value(row.now));
    cell::setText(uimap_, n("Text_attr_up_", i), "+" + value(row.after - row.now));
  }
}

// The popup closes whatever the outcome. Too little gold opens the ways to get it, and a count of
// zero or an empty material list sends nothing.
void KeyUpgradeLayer::onUpgrade() {
  DyDataManager* model = kitModel();
  const std::int64_t gold = plan_.goldOf(nCurSeleNumber_);
  if (model && gold > model->roleData().player_info().gold) {
    openGetWayForGold();
  } else if (nCurSeleNumber_ > 0 && !plan_.countsOf(nCurSeleNumber_).empty()) {
    // The hook comes first so that the caller can act on the state before the upgrade is
    // requested.
    if (beforeSend_) beforeSend_();
    send();
  }
  closeWithEffect();
}

// Splits the chosen count into material ids and amounts through the plan, then packs them the way
// each variant's message expects.
void KeyUpgradeLayer::send() {
  const auto& s = plan_.subject();
  const auto counts = plan_.countsOf(nCurSeleNumber_);
  switch (s.variant) {
    case Variant::Pet: {
      pro_hero::CHeroAutoUplevel msg;
      msg.set_hero_unique_id(s.id);
      // Ids and amounts travel in two parallel lists, so both must be added in the same pass: 3 of
      // A and 1 of B become ids A, B and numbers 3, 1.
      for (const auto& [config, number] : counts) {
        msg.add_config_ids(config);
        msg.add_numbers(number);
      }
      return kitSend(game_cmd::CHeroAutoUplevel, msg, true);
    }
    case Variant::Treasure: {
      pro_treasure::CTreasureAutoUplevel msg;
      msg.set_treasure_unique_id(s.id);
      for (const auto& [config, number] : counts) {
        msg.add_config_ids(config);
        msg.add_numbers(number);
      }
      return kitSend(game_cmd::CTreasureAutoUplevel, msg, true);
    }
    case Variant::Ball: {
      pro_morlball::CMorlballUplevel msg;
      msg.set_hero_unique_id(s.id);
      // Here each id and its amount share one material entry instead of two lists.
      for (const auto& [item, number] : counts) {
        auto* material = msg.add_material();
        material->set_item_id(item);
        material->set_count(number);
      }
      return kitSend(game_cmd::CMorlballUplevel, msg, true);
    }
  }
}

}  // namespace app
