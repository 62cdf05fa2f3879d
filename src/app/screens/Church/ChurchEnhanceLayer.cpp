/*
 * Shows one career's five enhancement values and runs the cycle of strengthening them. A
 * strengthen request leads to a pending change held by the church record; while it exists, the
 * buttons offer only saving or restoring it. The layer sends requests but handles no reply itself:
 * updateUI has to be called once the shared records have changed. Everything drawn comes from
 * those records, and the layer keeps only the chosen career, the cost type and the button state.
 */
#include "app/screens/Church/ChurchEnhanceLayer.h"
#include "app/screens/Church/ChurchScreenKit.h"

#include "app/base/IconPath.h"
#include "app/base/TextFormat.h"
#include "app/records/Church/ChurchRules.h"
#include "app/records/Church/DyChurch.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/Define.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/roads/ChurchServices.h"
#include "app/screens/Church/ChurchCareerTabs.h"
#include "app/screens/Church/ChurchUniEnhanceLayer.h"
#include "app/screens/kit/Alert.h"
#include "app/screens/kit/ImageAlert.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/ServantUi.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/action/Actions.h"
#include "engine/anim/ArmatureNode.h"
#include "engine/layout/DesignedNode.h"
#include "engine/layout/TimelinePlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ParticleNode.h"

#include "packages/proto/GameCmd.h"
#include "pro_hero.pb.h"

#include <algorithm>

namespace app {

namespace {

using ServantUi::padded;
using ServantUi::setLabel;
using ServantUi::setShown;

// The cells, their titles, the figures from values() and the columns in kCaps are matched by
// position alone. A change of order in one must be made in all four, or a value would be drawn
// against another's cap.
constexpr const char* kCells[] = {"ProjectNode_life", "ProjectNode_physicAttack", "ProjectNode_magicAttack",
                                  "ProjectNode_physicDefense", "ProjectNode_magicDefense"};
constexpr const char* kTitles[] = {"Text_life", "Text_physicAttack", "Text_magicAttack", "Text_physicDefense",
                                   "Text_magicDefense"};
// Colours of the pending change: the first for zero or a gain, the second for a loss.
constexpr engine::Color3B kPlusColour{124, 252, 0}, kMinusColour{255, 90, 64};
constexpr const char* kSparksMovement = "play";  // the looping movement of both bar effects

using church_screen_kit::services;

using church_screen_kit::churchText;

std::int64_t stones() {
  DyDataManager* data = services().data;
  return data ? ChurchRules::held(*data, Define::Church_Enhance_Item_Id) : 0;
}

using church_screen_kit::playerLevel;

// Without a config the rules are default ones, so callers can pass them on without a test.
ChurchEnhanceRules rules() {
  return services().config ? churchEnhanceRules(*services().config) : ChurchEnhanceRules{};
}

// The row is empty when there is no config, so callers test it before reading a column.
Row growRow(int career, int level) {
  return services().config ? services().config->GetDoubleArray("st_career_growup", career, level) : Row();
}

// The values of a record in cell order: life, physical attack, magic attack, physical defence,
// magic defence.
std::array<std::int64_t, 5> values(const ChurchEnhance& e) { return {e.hp, e.atk, e.ats, e.def, e.adf}; }
constexpr const char* kCaps[] = {"max_hp", "max_atk", "max_ats", "max_def", "max_adf"};

// A bar's effect: the particle node keeps the running state, the sparks armature below it is
// what shows; a stopped effect is hidden so that it leaves no frozen spark on the bar.
void particle(engine::Node* node, bool on) {
  // A missing node and a node of another type both end here, so callers can pass the result of a
  // find directly.
  auto* effect = dynamic_cast<engine::ParticleNode*>(node);
  if (effect == nullptr) return;
  if (on) effect->resetSystem();
  else effect->stopSystem();
  effect->setVisible(on);
  for (const auto& child : effect->children())
    if (auto* sparks = dynamic_cast<engine::ArmatureNode*>(child.get())) {
      if (on) sparks->animation().play(kSparksMovement, 1);
      else sparks->animation().stop();
    }
}

// Asks first, and goes on only after a clear yes: a dialog closed without an answer counts as no.
// The hook in uiKit() may be unset, in which case a yes does nothing.
void openGetWay() {
  Alert::show("", churchText("get_qh_item_str"), Alert::TYPE_YES_NO, [](std::optional<bool> yes) {
    if (yes.value_or(false) && uiKit().openGetWay)
      uiKit().openGetWay(Define::Church_Enhance_Item_Id, static_cast<int>(Define::Reward_Type::RW_PROP));
  });
}

}  // namespace

// The bar shows progress inside the current level, from the previous cap to this one. With caps
// 200 and 500, a value of 350 gives 150 * 100 / 300 = 50. The division drops fractions, so 499
// gives 99 and the bar reaches 100 only at the cap. Values under the previous cap are held at 0,
// and caps that do not rise skip the division and give a full or an empty bar.
int ChurchEnhanceLayer::barPercent(std::int64_t current, std::int64_t max, std::int64_t lastMax) {
  const std::int64_t span = max - lastMax;
  if (span <= 0) return current >= max ? 100 : 0;
  return static_cast<int>(std::clamp<std::int64_t>((current - lastMax) * 100 / span, 0, 100));
}

void ChurchEnhanceLayer::autoFullEnhanceLevel() {
  if (services().ready()) services().church->autoFullEnhanceLevel(rules(), playerLevel());
}

// Settles full levels first, so that the first drawing already shows the result. The stone count
// and the cost mark are not filled here; they wait for updateUI.
ChurchEnhanceLayer::ChurchEnhanceLayer() {
  uimap_ = UiBuilder::shared().createCellNode("ChurchUIall/ChurchUIView_qianghua");
  if (!uimap_.root()) return;
  addChild(uimap_.root());
  autoFullEnhanceLevel();
  tabs_ = makeChurchCareerTabs(uimap_, [this](int career) { updateQHCareer(career); });
  for (int i = 1; i <= 5; ++i) {
    engine::Node* node = uimap_.find(kCells[i - 1]);
    if (node == nullptr) continue;
    UiMap& map = cells_[static_cast<std::size_t>(i - 1)] = createMap(node->shared_from_this());
    // Each cell holds all five titles, and only the one that belongs to its position stays
    // visible.
    for (int t = 0; t < 5; ++t) setShown(map.find(kTitles[t]), t == i - 1);
    // Both effects start switched off: the half one belongs to a save in saveQHTouch, the full one
    // to a value at its cap in setOneQHCell.
    particle(map.find("Particle_half"), false);
    particle(map.find("Particle_full"), false);
  }
  if (auto* costs = dynamic_cast<engine::Widget*>(uimap_.find("Image_baseMap_03"))) costs->setTouchEnabled(true);
  onRelease(uimap_.find("Image_baseMap_03"), true, [this] { toggleCostType(); });
  // If the item has no row in the table, its id serves as the icon's id.
  const Row stone = ChurchServices::current().row("st_prop", Define::Church_Enhance_Item_Id);
  const std::string icon = IconPath::itemIcon(stone ? stone.whole("icon_id") : static_cast<int>(Define::Church_Enhance_Item_Id));
  ServantUi::setImage(uimap_.find("Image_material_icon01"), icon);
  ServantUi::setImage(uimap_.find("Image_material_icon02"), icon);
  onRelease(uimap_.find("Button_strengthen_one"), true, [this] { upgradeQHTouch(1); });
  onRelease(uimap_.find("Button_strengthen_ten"), true, [this] { upgradeQHTouch(10); });
  onRelease(uimap_.find("Button_restore"), true, [this] { cancelQHTouch(); });
  onRelease(uimap_.find("Button_save"), true, [this] { saveQHTouch(); });
  onRelease(uimap_.find("Button_unionStrengthen"), true, [this] {
    getUniEnhanceLayer().show();
  });
  // The selection comes last, because the tab callback draws into cells_, which must be filled by
  // then.
  if (tabs_) tabs_->setSelected(1);
}

// Only switches the choice and its marks; the type takes effect when upgradeQHTouch reads it at
// the next press.
void ChurchEnhanceLayer::toggleCostType() {
  qh_type_ = qh_type_ == QH_TYPE_ONLY_PROP ? QH_TYPE_PROP_DIAMOND : QH_TYPE_ONLY_PROP;
  updateQHType();
}

// Redraws with the career and cost type unchanged. The stone count is written only here, so after
// a change in stones a call to updateQHCareer would not be enough.
void ChurchEnhanceLayer::updateUI() {
  updateQHType();
  updateQHCareer(qh_career_);
  setLabel(uimap_.find("Text_stoneNumber_N"), fillText(churchText("qh_has_stone"), {TextArg(static_cast<long long>(stones()))}));
}

void ChurchEnhanceLayer::updateQHType() {
  setShown(uimap_.find("Image_redPoint_01"), qh_type_ == QH_TYPE_ONLY_PROP);
  setShown(uimap_.find("Image_redPoint_02"), qh_type_ == QH_TYPE_PROP_DIAMOND);
}

// The two pairs of buttons exclude each other, so a pending change must be saved or given up
// before the next strengthening.
void ChurchEnhanceLayer::updateQHState(int state) {
  qh_state_ = state;
  setShown(uimap_.find("Button_strengthen_one"), state == QH_STATE_QH);
  setShown(uimap_.find("Button_strengthen_ten"), state == QH_STATE_QH);
  setShown(uimap_.find("Button_restore"), state == QH_STATE_SAVE);
  setShown(uimap_.find("Button_save"), state == QH_STATE_SAVE);
}

// The state is not remembered per career but found again from the pending record at each call, so
// a change of tab shows the right buttons.
void ChurchEnhanceLayer::updateQHCareer(int career) {
  qh_career_ = career;
  const DyChurch* church = services().church;
  if (church == nullptr) return;
  const ChurchEnhance* pending = church->tempEnhance(career);
  updateQHState(pending ? QH_STATE_SAVE : QH_STATE_QH);
  for (int i = 1; i <= DyChurch::kCareers; ++i)
    setLabel(uimap_.find(padded("Text_level_", i, 2, "")), std::to_string(church->shownLevel(i)));
  const int level = church->shownLevel(career);
  // This level's row gives the caps and the costs; the row before it gives only the lower end of
  // the bars. Where there is none, the bars start from 0.
  const Row row = growRow(career, level), previous = growRow(career, level - 1);
  const auto current = values(church->getEnhance(career));
  const auto change = pending ? std::optional(values(*pending)) : std::nullopt;
  for (int i = 0; i < 5; ++i) {
    const auto index = static_cast<std::size_t>(i);
    setOneQHCell(i + 1, current[index], row ? row.integer(kCaps[i]) : 0,
                 change ? std::optional((*change)[index]) : std::nullopt, previous ? previous.integer(kCaps[i]) : 0);
  }
  setLabel(uimap_.find("Text_material_number01_N"), std::to_string(row ? row.integer("normal_item_need") : 0));
  setLabel(uimap_.find("Text_material_number02_N"), std::to_string(row ? row.integer("diamond_item_need") : 0));
  setLabel(uimap_.find("Text_diamond_number_N"), std::to_string(row ? row.integer("diamond") : 0));
  setLabel(uimap_.find("AtlasLabel_levelNumber"), std::to_string(church->getUniEnhanceLevel()));
}

// A value exactly at its cap hides the pending change and runs the full effect; any other value
// stops that effect, as the same cell serves every career.
void ChurchEnhanceLayer::setOneQHCell(int index, std::int64_t current, std::int64_t max, std::optional<std::int64_t> change,
                                      std::int64_t lastMax) {
  if (index < 1 || index > 5) return;
  UiMap& c = cell(index);
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(c.find("LoadingBar")))
    bar->setPercent(static_cast<float>(barPercent(current, max, lastMax)));
  setLabel(c.find("Text_fenzi_N"), std::to_string(current));
  setLabel(c.find("Text_fenmu_N"), std::to_string(max));
  const bool full = current == max;
  setShown(c.find("Image_loadingBarFull"), full);
  setShown(c.find("Text_full"), full);
  if (full) {
    for (const char* name : {"Text_plus_N", "Text_minus_N", "Text_variableNumber_N", "Image_arrow_green", "Image_arrow_red"})
      setShown(c.find(name), false);
    particle(c.find("Particle_full"), true);
    return;
  }
  particle(c.find("Particle_full"), false);
  // Zero counts as plus for the colour but gets neither sign nor arrow. The sign is a node of its
  // own, so the number is written without it: -12 shows the minus node and "12".
  const bool plus = change && *change >= 0, minus = change && *change < 0;
  setShown(c.find("Text_plus_N"), change && *change > 0);
  setShown(c.find("Text_minus_N"), minus);
  setShown(c.find("Image_arrow_green"), change && *change > 0);
  setShown(c.find("Image_arrow_red"), minus);
  setShown(c.find("Text_variableNumber_N"), change.has_value());
  if (!change) return;
  setLabel(c.find("Text_variableNumber_N"), std::to_string(minus ? -*change : *change));
  ServantUi::setTextColour(c.find("Text_variableNumber_N"), plus ? kPlusColour : kMinusColour);
}

void ChurchEnhanceLayer::upgradeQHTouch(int times) {
  DyChurch* church = services().church;
  DyDataManager* data = services().data;
  if (church == nullptr || data == nullptr) return;
  const ChurchEnhanceRules r = rules();
  // A full level stops the request only at the last level or while the player's own level is too
  // low for the next; otherwise the request still goes out. These tests come before the costs, so
  // nobody is sent to fetch stones that could not be used yet.
  if (church->isEnhanceAllFull(r, qh_career_)) {
    if (church->isEnhanceLevelMax(r, qh_career_)) return MoveMessage::show(churchText("qh_max_level"));
    const int needed = church->nextEnhanceOpenLevel(r, qh_career_);
    if (playerLevel() < needed)
      return MoveMessage::show(fillText(churchText("qh_level_short"), {TextArg(static_cast<long long>(needed))}));
  }
  const Row row = growRow(qh_career_, church->shownLevel(qh_career_));
  if (!row) return;
  pro_hero::CEnhanceChurch request;
  request.set_career(qh_career_);
  request.set_times(times);
  // Costs grow with the number of times: at 3 stones each, ten times need 30. Stones are tested
  // before diamonds in the mixed type. The diamond price is noted in the church record before
  // sending, and set to 0 for the stone type so that no earlier price remains there.
  if (qh_type_ == QH_TYPE_ONLY_PROP) {
    if (stones() < row.integer("normal_item_need") * times) return openGetWay();
    church->current_church_enhance_diamond = 0;
    request.set_cost_type(QH_TYPE_ONLY_PROP);
  } else {
    if (stones() < row.integer("diamond_item_need") * times) return openGetWay();
    const std::int64_t price = row.integer("diamond") * times;
    if (data->roleData().player_info().diamond < price) return ImageAlert::askDiamonds();
    church->current_church_enhance_diamond = price;
    request.set_cost_type(QH_TYPE_PROP_DIAMOND);
  }
  kitSend(game_cmd::CEnhanceChurch, request);
}

// The career is noted apart from qh_career_, which moves when the player changes tab before the
// answer. The values are not changed here; only the effect starts at once, on the cells that gain.
void ChurchEnhanceLayer::saveQHTouch() {
  DyChurch* church = services().church;
  if (church == nullptr) return;
  church->temp_enhance_career = qh_career_;
  pro_hero::CConfirmEnhanceChurch request;
  request.set_career(qh_career_);
  kitSend(game_cmd::CConfirmEnhanceChurch, request);
  const ChurchEnhance* pending = church->tempEnhance(qh_career_);
  if (pending == nullptr) return;
  const auto change = values(*pending);
  for (int i = 0; i < 5; ++i)
    if (change[static_cast<std::size_t>(i)] > 0) particle(cell(i + 1).find("Particle_half"), true);
  // The delayed call holds a weak pointer, so it neither keeps the layer alive nor touches it
  // after its end.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  runAction(engine::Sequence::create(engine::DelayTime::create(kParticleSeconds), engine::CallFunc::create([weak] {
    auto alive = std::static_pointer_cast<ChurchEnhanceLayer>(weak.lock());
    if (!alive) return;
    for (int i = 1; i <= 5; ++i) particle(alive->cell(i).find("Particle_half"), false);
  })));
}

// Only asks for the change to be dropped: the pending record is left alone, and the save and
// restore buttons stay until a redraw finds it gone.
void ChurchEnhanceLayer::cancelQHTouch() {
  DyChurch* church = services().church;
  if (church == nullptr) return;
  church->temp_enhance_career = qh_career_;
  pro_hero::CGiveUpEnhanceChurch request;
  request.set_career(qh_career_);
  kitSend(game_cmd::CGiveUpEnhanceChurch, request);
}

// Created at the first call and then reused. Its parent is chosen at that moment, so the first
// call should come after this layer has been added to its own parent; otherwise it becomes a child
// of this layer.
ChurchUniEnhanceLayer& ChurchEnhanceLayer::getUniEnhanceLayer() {
  if (!uniEnhanceLayer_) {
    // It covers the screen: it stands beside the tab, on the scene, wherever the tab slides.
    uniEnhanceLayer_ = std::make_shared<ChurchUniEnhanceLayer>();
    (parent() != nullptr ? *parent() : static_cast<engine::Node&>(*this)).addChild(uniEnhanceLayer_, 20);
  }
  return *uniEnhanceLayer_;
}

}  // namespace app
