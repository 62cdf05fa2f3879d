/*
 * Runs one picker window in one of five variants, chosen by member_. The constructor copies the
 * host's slots, reads the candidate lists and shows the first tab; rows are either made one a
 * frame for the current list or taken from a pool that is refilled. Row events carry an index into
 * shownEntries(): setChecked edits the working copy, choose picks a single entry. confirm, cancel
 * and choose end in leave(), which calls the host if there is something to hand back and then
 * closes the window.
 */
#include "app/screens/Bag/DecAddPetLayer.h"

#include "app/base/TextFormat.h"
#include "app/records/DataCenter/BagData.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/DyHero.h"
#include "app/records/DataCenter/TeamGrowthCaps.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/screens/Bag/DecompositionScene.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/EquipUIHelper.h"
#include "app/screens/kit/HeadUIHelper.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace app {

namespace {

using IT = Define::Item_Type;
constexpr float kRowStep = 110, kFirstRow = 60, kMinHeight = 340, kSlide = 100, kSlideSeconds = 0.1f;
constexpr float kFrame = 1.0f / 60.0f;

const char* layoutOf(DecPicker member) {
  switch (member) {
    case DecPicker::Pets: return "fenjieqi/fj_jingling";
    case DecPicker::Materials: return "fenjieqi/fj_cailiao";
    case DecPicker::Balls: return "fenjieqi/fj_jinglingqiu";
    case DecPicker::PetRebirth: return "fenjieqi/cs_jingling";
    case DecPicker::TreasureRebirth: return "fenjieqi/cs_baoju";
  }
  return "";
}

// The tab nodes of the tabbed pickers: node, normal picture, pressed picture.
std::vector<std::array<const char*, 3>> tabsOf(DecPicker member) {
  if (member == DecPicker::Pets)
    return {{"Node_checkbox_jingling", "Image_jingling_on", "Image_jingling_pick"}, {"Node_checkbox_jlsp", "Image_jlsp_on", "Image_jlsp_pick"}};
  if (member == DecPicker::Materials)
    return {{"Node_checkbox_tuzhi", "Image_tuzhi_on", "Image_tuzhi_pick"}, {"Node_checkbox_baoshi", "Image_baoshi_on", "Image_baoshi_pick"}};
  return {};
}

// The last case also stands for the rebirth pickers, whose rows hide this text.
const char* yieldLabel(DecPicker member) {
  return member == DecPicker::Materials ? "Color_feather" : member == DecPicker::Balls ? "Morlball_piece" : "pet_coin";
}
const std::string& yieldText(DecPicker member) {
  return member == DecPicker::Pets ? kitText("DEC", "pet_coin") : kitText("playerInfo", yieldLabel(member));
}

engine::CheckBox* checkBox(const UiMap& row) { return dynamic_cast<engine::CheckBox*>(row.find("CheckBox_1")); }
engine::ScrollView* listOf(const UiMap& map) { return dynamic_cast<engine::ScrollView*>(map.find("ScrollView_list")); }

}  // namespace

DecAddPetLayer::DecAddPetLayer(DecompositionScene& host) : DecAddPetLayer(host, DecPicker::Pets) {}

// Does the whole build, so a subclass has to pass its member in and cannot set it afterwards. The
// host is held by reference and must outlive the picker.
DecAddPetLayer::DecAddPetLayer(DecompositionScene& host, DecPicker member) : host_(host), member_(member) {
  buildLayout(layoutOf(member_));
  working_ = host_.slots();
  const auto tabs = tabsOf(member_);
  const int tabCount = std::max<int>(1, static_cast<int>(tabs.size()));
  if (auto* model = kitModel())
    for (int t = 1; t <= tabCount; ++t) lists_.push_back(pickerCandidates(*model, member_, t));
  // Without a model no list was read; padding with empty lists keeps shownEntries() within bounds,
  // since it indexes without a test.
  lists_.resize(static_cast<std::size_t>(tabCount));
  std::vector<ImageCheckBox::TabPair> pairs;
  for (const auto& t : tabs)
    if (auto* node = uimap_.find(t[0])) pairs.push_back(ImageCheckBox::initOneNode(*node, t[1], t[2]));
  if (!pairs.empty()) {
    tabs_ = ImageCheckBox::initGroup(std::move(pairs), [this](int index) { selectTab(index); });
    // tab_ already is 1, so a selectTab(1) raised from here returns at once and draws nothing
    // before the rows exist.
    ImageCheckBox::setSelectIndex(*tabs_, 1);
  }
  onRelease(uimap_.find("Button_yes"), true, [this] { confirm(); });
  onRelease(uimap_.find("Button_no"), true, [this] { cancel(); });
  if (!rowsOneAFrame()) {
    // One pool of rows for the longest list, refilled on a tab change.
    std::size_t longest = 0;
    // With lists of 8 and 3 entries 8 rows are made, still blank; showList fills them, and the
    // second tab uses three and hides five.
    for (const auto& list : lists_) longest = std::max(longest, list.size());
    for (std::size_t i = 0; i < longest; ++i) addRow(i, false);
    openEffect();
  }
  showList();
}

// The tab group plays the page sound of a tap itself; opening on tab 1 plays none.
void DecAddPetLayer::selectTab(int tab) {
  // Keeps tab_ between 1 and the number of lists, which shownEntries() relies on. Choosing the
  // open tab again does not rebuild the rows.
  if (tab == tab_ || tab < 1 || tab > static_cast<int>(lists_.size())) return;
  tab_ = tab;
  if (auto* list = listOf(uimap_)) list->jumpToTop();
  showList();
}

void DecAddPetLayer::placeRows(std::size_t count) {
  auto* list = listOf(uimap_);
  if (!list) return;
  // 4 rows need 110 * 3 + 120 = 450; 2 rows would need 230 and get the minimum of 340. With count
  // 0 the subtraction is skipped, as it would wrap around.
  const float height = std::max(kRowStep * static_cast<float>(count == 0 ? 0 : count - 1) + 120, kMinHeight);
  list->setInnerContainerSize({list->contentSize().width, height});
  list->jumpToTop();
}

void DecAddPetLayer::showList() {
  const std::size_t count = shownEntries().size();
  // Must come before the rows are placed: their y is measured down from the container height set
  // here.
  placeRows(count);
  // Makes callbacks still waiting from the previous list stale. If the tab changes after 5 of 20
  // rows, the other 15 carry generation 1, find 2 and add nothing.
  ++generation_;
  if (rowsOneAFrame()) {
    for (auto& row : rows_)
      if (row.root()) row.root()->removeFromParent();
    rows_.clear();
    for (std::size_t i = 0; i < count; ++i)
      scheduleOnce([this, i, gen = generation_](float) {
        if (gen == generation_) addRow(i, true);
      }, kFrame * static_cast<float>(i + 1));
    return;
  }
  auto* list = listOf(uimap_);
  const float top = list ? list->innerContainerSize().height : 0;
  // Rows beyond the count are hidden, not removed, so a longer tab can use them again. Positions
  // are set anew because the container height can differ from tab to tab.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (!rows_[i].root()) continue;
    rows_[i].root()->setVisible(i < count);
    rows_[i].root()->setPosition({list ? list->contentSize().width / 2 : 0, top - kFirstRow - kRowStep * static_cast<float>(i)});
    if (i < count) fillRow(rows_[i], i);
  }
}

void DecAddPetLayer::addRow(std::size_t index, bool slide) {
  auto* list = listOf(uimap_);
  if (!list) return;
  // Pets and pet chips share the pet row; materials, balls and treasures the item row.
  const bool petRow = member_ == DecPicker::Pets || member_ == DecPicker::PetRebirth;
  UiMap row = UiBuilder::shared().createCellNode(petRow ? "fenjieqi/jingling" : "fenjieqi/cailiao");
  if (!row.root()) return;
  row.root()->setName("Row_" + std::to_string(index + 1));
  const engine::Vec2 place{list->contentSize().width / 2, list->innerContainerSize().height - kFirstRow - kRowStep * static_cast<float>(index)};
  list->innerContainer().addChild(row.root());
  if (slide) {
    row.root()->setPosition({place.x - kSlide, place.y});
    row.root()->runAction(engine::MoveTo::create(kSlideSeconds, place));
  } else {
    row.root()->setPosition(place);
  }
  cell::setVisible(row, "Button_select", isRebirth());
  // The handlers keep the index and not a reference to the row: rows_ can move its elements as it
  // grows, and a pooled row stands for another entry after a tab change.
  onRelease(row.find("Button_select"), true, [this, index] { choose(index); });
  if (auto* box = checkBox(row)) {
    box->setVisible(!isRebirth());
    box->setTouchEnabled(!isRebirth());
    box->addEventListener([this, index](engine::CheckBox&, engine::CheckBoxEvent event) {
      setChecked(index, event == engine::CheckBoxEvent::Selected);
    });
  }
  // setChecked finds a row by the index of its entry, so rows have to be appended in list order.
  rows_.push_back(row);
  if (slide) fillRow(rows_.back(), index);
}

void DecAddPetLayer::fillRow(UiMap& row, std::size_t index) {
  const auto& entries = shownEntries();
  if (index >= entries.size()) return;
  const DecomposeSlot& entry = entries[index];
  // A pooled row still carries the icon of its last entry, and the new one would be added beside
  // it.
  if (auto* icon = row.find("Node_icon")) icon->removeAllChildren();
  if (entry.kind == static_cast<int>(IT::TREASURE)) {
    fillTreasure(row, entry);
  } else if (entry.kind == static_cast<int>(IT::PET)) {
    fillPet(row, entry);
  } else {
    fillStack(row, entry);
  }
  auto* model = kitModel();
  cell::setVisible(row, "Text_yield", !isRebirth());
  if (!isRebirth() && model)
    cell::setText(row, "Text_yield", yieldText(member_) + std::to_string(decomposeFigure(*model, entry)));
  // Read from the working copy, so ticks survive a tab change and the host's filled slots show
  // ticked when the picker opens.
  if (auto* box = checkBox(row)) box->setSelected(slotsHold(working_, entry));
}

void DecAddPetLayer::fillPet(UiMap& row, const DecomposeSlot& entry) {
  auto* model = kitModel();
  if (!model) return;
  const auto& heroes = model->dyHero().heroes();
  // entry.id is the key of the held pet, while pet.id below selects its st_hero row. A pet no
  // longer held leaves the row's texts as they are.
  auto found = heroes.find(entry.id);
  if (found == heroes.end()) return;
  const HeroData& pet = found->second;
  if (auto* icon = row.find("Node_icon")) {
    UiMap head = HeadUIHelper::createOneCell();
    if (head.root()) {
      HeadUIHelper::setCell(head, pet.hero_id, false, false, true);
      head.root()->setScale(0.8f);
      icon->addChild(head.root());
    }
  }
  const Row config = model->config().row("st_hero", pet.id);
  std::string name = config.text("name");
  if (pet.breakup_level > 0) name += "+" + std::to_string(pet.breakup_level);
  cell::setText(row, "Text_name", name);
  cell::setTextColor(row, "Text_name", kitQualityColor(config.whole("quality")));
  cell::setText(row, "Text_level", fillText(kitText("public", "public_LV"), {static_cast<long long>(pet.level)}));
  // A pet without this record shows level 1, and the ball level below does the same.
  const long long cultivate = pet.cultivate_info ? pet.cultivate_info->cultivate_level : 1;
  const long long ball = pet.morlball_info ? pet.morlball_info->level : 1;
  cell::setVisible(row, "Text_cultivate", true);
  cell::setVisible(row, "Text_morlball", true);
  cell::setText(row, "Text_cultivate", fillText(kitText("DEC", "cultivate_level"), {cultivate}));
  cell::setText(row, "Text_morlball", fillText(kitText("DEC", "morlball_level"), {ball}));
}

void DecAddPetLayer::fillStack(UiMap& row, const DecomposeSlot& entry) {
  auto* model = kitModel();
  if (!model) return;
  // The count is looked up when the row is filled; an entry not found in the bag shows 0.
  const ItemData* held = model->bagData().getItem(static_cast<IT>(entry.kind), entry.id);
  const std::string count = kitText("DEC", "number") + std::to_string(held ? held->number : 0);
  auto* icon = row.find("Node_icon");
  if (entry.kind == static_cast<int>(IT::PET_CHIP)) {
    // Chips share the pet row: the count stands where a pet shows its level.
    const Row config = model->config().row("st_chip", entry.id);
    UiMap head = HeadUIHelper::createOneCell();
    if (head.root() && icon) {
      HeadUIHelper::setChipCell(head, entry.id, true);
      head.root()->setScale(0.8f);
      icon->addChild(head.root());
    }
    cell::setText(row, "Text_name", config.text("name"));
    cell::setTextColor(row, "Text_name", kitQualityColor(config.whole("quality")));
    cell::setText(row, "Text_level", count);
    cell::setVisible(row, "Text_cultivate", false);
    cell::setVisible(row, "Text_morlball", false);
    return;
  }
  const bool ball = entry.kind == static_cast<int>(IT::PET_BALL);
  const Row config = model->config().row(ball ? "st_morlball" : "st_prop", entry.id);
  // A ball is drawn in a treasure cell.
  UiMap cellMap = ball ? EquipUIHelper::createOneCell(IT::TREASURE) : CellHelper::createOneCell();
  if (cellMap.root() && icon) {
    if (ball) EquipUIHelper::setJLQCellItem(cellMap, entry.id, true);
    else CellHelper::setdata(cellMap, held, false, true);
    cellMap.root()->setScale(0.8f);
    icon->addChild(cellMap.root());
  }
  cell::setVisible(row, "Node_item", true);
  cell::setVisible(row, "Node_baoju", false);
  cell::setText(row, "Text_name", config.text("name"));
  cell::setTextColor(row, "Text_name", kitQualityColor(config.whole("quality")));
  cell::setText(row, "Text_number", count);
  cell::setText(row, "Text_desc", config.text("desc"));
  // Balls never carry the mark; the growth test is not even run for them.
  const bool needed = !ball && TeamGrowthCaps(*model).isNeedMaterial(entry.id);
  cell::setVisible(row, "Text_xuqiu_N", needed);
  if (needed) cell::setText(row, "Text_xuqiu_N", kitText("Decomposition", "needed"));
}

void DecAddPetLayer::fillTreasure(UiMap& row, const DecomposeSlot& entry) {
  auto* model = kitModel();
  if (!model) return;
  const TreasureData& treasures = model->treasureData();
  // The entry's id finds the held treasure, whose treasure_id then finds the st_treasure row.
  const TreasureRecord* record = treasures.getItem(entry.id);
  if (!record) return;
  if (auto* icon = row.find("Node_icon")) {
    UiMap cellMap = CellHelper::createOneCell();
    if (cellMap.root()) {
      CellHelper::setBaojudata(cellMap, entry.id, false, true);
      cellMap.root()->setScale(0.8f);
      icon->addChild(cellMap.root());
    }
  }
  const Row config = model->config().row("st_treasure", record->treasure_id);
  // The item row has one block for stacks and one for treasures; fillStack switches them the other
  // way.
  cell::setVisible(row, "Node_item", false);
  cell::setVisible(row, "Node_baoju", true);
  cell::setText(row, "Text_bj_name", config.text("name"));
  cell::setTextColor(row, "Text_bj_name", kitQualityColor(config.whole("quality")));
  cell::setText(row, "Text_bj_level", fillText(kitText("public", "public_LV"), {static_cast<long long>(record->level)}));
  cell::setText(row, "Text_bj_attack", kitText("DEC", "attack") + percentText(treasures.getAttack(entry.id)));
  cell::setText(row, "Text_bj_bonus", kitText("DEC", "attack_bonus") + percentText(treasures.getGrowth(entry.id)) + "%");
  cell::setText(row, "Text_bj_refine", kitText("DEC", "refine_levelJ") + std::to_string(record->refine_level));
}

// Changes the working copy only; the host sees nothing before confirm. While rows are still coming
// in, the box may not exist yet, and the slots are changed all the same.
void DecAddPetLayer::setChecked(std::size_t row, bool on) {
  const auto& entries = shownEntries();
  if (row >= entries.size() || isRebirth() || leaving_) return;
  const DecomposeSlot entry = entries[row];
  engine::CheckBox* box = row < rows_.size() ? checkBox(rows_[row]) : nullptr;
  if (!on) {
    uncheckFromSlots(working_, entry);
  } else if (!slotsHold(working_, entry) && !checkIntoSlots(working_, entry)) {
    // A tap has already turned the box on, so a refusal must turn it back. With five slots filled
    // a sixth entry ends here; one already held never reaches checkIntoSlots and so cannot take a
    // second slot.
    if (box) box->setSelected(false);
    MoveMessage::show(kitText("DEC", "SeleAll"));
    return;
  }
  if (box) box->setSelected(on);
}

void DecAddPetLayer::choose(std::size_t row) {
  const auto& entries = shownEntries();
  // addRow wires both the button and the box of a row, so the kind of picker is tested here, as
  // setChecked does for its side.
  if (!isRebirth() || row >= entries.size() || leaving_) return;
  const std::int64_t id = entries[row].id;
  // A single id goes to one overload of CallBackSeleItem, the slots from confirm() to the other.
  leave([this, id] { host_.CallBackSeleItem(id); });
}

void DecAddPetLayer::confirm() {
  if (isRebirth() || leaving_) return;
  leave([this] { host_.CallBackSeleItem(working_); });
}

void DecAddPetLayer::cancel() {
  // An empty function makes leave() skip the host, so its slots stay as they were.
  if (!leaving_) leave({});
}

void DecAddPetLayer::leave(std::function<void()> handBack) {
  // Set first, so that a tap while the window shrinks, or a call made from the host's callback,
  // cannot hand back a second choice.
  leaving_ = true;
  // The host hears the choice before the window starts to shrink.
  if (handBack) handBack();
  closeWithEffect();
}

}  // namespace app
