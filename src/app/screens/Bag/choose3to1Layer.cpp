/*
 * Lets the player pick one reward of a choice prop and set how many props to open. The constructor
 * reads the choices and the owned count, fills the slots and wires the buttons; later taps change
 * only the chosen sub id and the count. The confirm button puts both through a rule check, and
 * only a passing result uses the props and closes the popup. The choice list and the rule check
 * are free functions, so they need no open popup.
 */
#include "app/screens/Bag/choose3to1Layer.h"
#include "app/records/DataCenter/ConstInteger.h"

#include "app/base/IconPath.h"
#include "app/base/TextFormat.h"
#include "app/records/Bag/BagRules.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/BattleRoads.h"
#include "app/roads/Roads.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"
#include "app/screens/kit/tipsItemsLayer.h"

#include "engine/ui/CheckBox.h"

#include <algorithm>

namespace app {

using IT = Define::Item_Type;

namespace choose_one {

// The prop's param1 names the st_reward_choice list to read. An unknown prop gives an empty
// result, which leaves every slot of the popup hidden.
std::vector<Choice> choicesOf(const ConfigData& config, std::int64_t propId) {
  std::vector<Choice> out;
  const Row prop = config.row("st_prop", propId);
  if (!prop) return out;
  const auto rows = config.list("st_reward_choice", prop.integer("param1"));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    Choice c;
    c.sub_id = r.has("sub_id") ? r.whole("sub_id") : static_cast<int>(i + 1);
    c.item_type = static_cast<int>(Define::get_Index_to_Item_Type(r.whole("reward_type")));
    c.item_id = r.integer("item_id");
    c.number = r.integer("number");
    // A number outside 1 to 4 has no slot, so its row is dropped and not moved: a fifth row
    // without a sub_id gets 5 and is left out.
    if (c.sub_id >= 1 && c.sub_id <= choose3to1Layer::kSlots) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Choice& a, const Choice& b) { return a.sub_id < b.sub_id; });
  return out;
}

// The first failing check decides, so a newcomer gift below its level reports the level even when
// nothing is chosen. A level equal to the needed one passes.
Claim claim(bool newcomerGift, int level, int neededLevel, int chosen, std::int64_t count) {
  if (newcomerGift && level < neededLevel) return Claim::LevelTooLow;
  if (chosen == 0) return Claim::NoChoice;
  if (count <= 0) return Claim::Nothing;
  return Claim::Send;
}

}  // namespace choose_one

choose3to1Layer::choose3to1Layer(std::int64_t propId) : propId_(propId) {
  buildLayout("GeneralUIall/3xuan1/3xuan1");
  auto* model = kitModel();
  if (model) {
    rewards_ = choose_one::choicesOf(model->config(), propId_);
    item_number_Max_ = model->bagData().itemNum(propId_, IT::ITEM);
  }
  // Slots are matched by sub id and not by place in the list: with choices 1 and 3, slot 2 stays
  // hidden.
  for (int i = 1; i <= kSlots; ++i) {
    const std::string slot = "FileNode_reward_" + std::to_string(i);
    auto found = std::find_if(rewards_.begin(), rewards_.end(), [i](const choose_one::Choice& c) { return c.sub_id == i; });
    cell::setVisible(uimap_, slot, found != rewards_.end());
    auto* node = uimap_.find(slot);
    if (found == rewards_.end() || !node) continue;
    // The handlers below capture this copy, so they stay valid after the loop's iterator is gone.
    const choose_one::Choice choice = *found;
    UiMap holder = createMap(node->shared_from_this());
    if (auto* cellNode = holder.find("FileNode_1")) {
      UiMap cell = CellHelper::initWithNode(cellNode->shared_from_this());
      ItemData data{static_cast<IT>(choice.item_type), choice.item_id, choice.number};
      CellHelper::setdata(cell, &data);
      onRelease(cell.find("Image_itemIcon"), true, [this, choice] { preview(choice); });
    }
    const Row row = CellHelper::frameReward(choice.item_type, choice.item_id).cfg;
    cell::setText(holder, "Text_jiacheng_N", row.text("desc"));
    cell::setText(holder, "Text_43", row.text("name"));
    cell::setTextColor(holder, "Text_43", kitQualityColor(row.whole("quality")));
    if (auto* box = dynamic_cast<engine::CheckBox*>(holder.find("CheckBox_1"))) {
      box->setSelected(false);
      box->setTouchEnabled(true);
      // The box's own new state is ignored. The choice is worked out from curSeleReward_ and then
      // written to all boxes: a second tap on reward 2 gives 0 and clears the ticks.
      box->addEventListener([this, choice](engine::CheckBox&, engine::CheckBoxEvent) { choose(choose_one::toggle(curSeleReward_, choice.sub_id)); });
      boxes_[choice.sub_id] = box;
    }
  }
  const std::pair<const char*, std::int64_t> steps[] = {{"Button_plus", 1}, {"Button_plus_10", 10}, {"Button_minus", -1}, {"Button_minus_10", -10}};
  for (auto [name, delta] : steps) onRelease(uimap_.find(name), true, [this, delta = delta] { step(delta); });
  onRelease(uimap_.find("Button_recive"), true, [this] { claim(); });
  onRelease(uimap_.find("Button_no"), true, [this] {
    // Closing may release the last owner of the layer, so this pointer keeps it alive until the
    // handler returns.
    auto keep = shared_from_this();
    close();
  });
  showCount();
}

// Sub id 0 means no choice; as choicesOf keeps none below 1, passing 0 unticks every box.
void choose3to1Layer::choose(int subId) {
  curSeleReward_ = subId;
  for (auto& [id, box] : boxes_)
    if (auto* check = dynamic_cast<engine::CheckBox*>(box)) check->setSelected(id == subId);
}

void choose3to1Layer::step(std::int64_t delta) {
  curSeleNumber_ = stepCount(curSeleNumber_, delta, 0, item_number_Max_);
  showCount();
}

void choose3to1Layer::showCount() {
  cell::setText(uimap_, "Text_sale_N", kitText("bag", "use") + ":" + std::to_string(curSeleNumber_));
}

void choose3to1Layer::claim() {
  auto* model = kitModel();
  if (!model) return;
  // A level missing from the constants reads as 0 and holds no one back; a missing gift id matches
  // no prop with a nonzero id.
  const auto needed = constInteger(model->config(), "new_reward_level").value_or(0);
  const bool gift = constInteger(model->config(), "new_reward_id").value_or(0) == propId_;
  switch (choose_one::claim(gift, model->roleData().player_info().level, needed, curSeleReward_, curSeleNumber_)) {
    case choose_one::Claim::LevelTooLow:
      MoveMessage::show(fillText(kitText("public", "pleaseUpgrade20"), {static_cast<long long>(needed)}));
      return;
    case choose_one::Claim::NoChoice: MoveMessage::show(kitText("public", "PleaseChoose")); return;
    case choose_one::Claim::Nothing: return;
    case choose_one::Claim::Send: break;
  }
  // The chosen sub id goes along with the count, so one call opens all the props for the same
  // reward. The popup closes straight after it.
  model->bagData().useProp(propId_, curSeleNumber_, BagData::TYPE_HEROUSE, curSeleReward_);
  auto keep = shared_from_this();
  close();
}

// Opens the view that fits the reward's kind; a kind without a branch here, such as IT::ITEM, does
// nothing when tapped.
void choose3to1Layer::preview(const choose_one::Choice& choice) {
  const auto kind = static_cast<IT>(choice.item_type);
  // The pet reveal and the treasure card belong to other features.
  if (kind == IT::PET) Roads::shared().take(battle_road::PetAppear, PetPresentation{choice.item_id, {}, false});
  else if (kind == IT::TREASURE) Roads::shared().take("RobBaojuInfoLayer", choice.item_id);  // args std::int64_t id
  else if (kind == IT::CHIP || kind == IT::PET_CHIP) tipsItemsLayer::showToRunningScene(choice.item_id, choice.item_type);
}

}  // namespace app
