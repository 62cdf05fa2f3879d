/*
 * Levels up the selected treasure by feeding it other treasures, with a tab that previews and
 * sends the step and a layer for picking the fodder. The chosen ids sit in seleBJ_, where 0 is a
 * free place; automatic fill, the picker and the delete buttons change it, and update then
 * recomputes the gain, the gold cost and the experience still needed. OnLeveUp tests gold against
 * the cost left by the last update, so a change of the places needs a redraw before sending. The
 * picker edits its own copy, which reaches the tab only on confirm. A successful reply is written
 * to the records, empties the places and redraws.
 */
#include "app/screens/Strengthen/TreasureLevelUpNodes.h"
#include "app/screens/Strengthen/GrowthSelection.h"
#include "app/screens/kit/KitConst.h"

#include "app/base/FastGoIds.h"
#include "app/base/QelEventCenter/QelEvent.h"
#include "app/records/DataCenter/ConfigData.h"
#include "app/records/DataCenter/DyDataManager.h"
#include "app/records/DataCenter/ProtoRecords.h"
#include "app/records/DataCenter/RoleData.h"
#include "app/records/DataCenter/TeamFormationData.h"
#include "app/records/DataCenter/TeamPower.h"
#include "app/records/DataCenter/TreasureData.h"
#include "app/records/QELutil/StrengthenRules.h"
#include "app/screens/Strengthen/FeedSlots.h"
#include "app/screens/Strengthen/KeyUpgradeLayer.h"
#include "app/screens/Strengthen/TreasureTexts.h"
#include "app/screens/kit/CellHelper.h"
#include "app/screens/kit/CellTools.h"
#include "app/screens/kit/EquipUIHelper.h"
#include "app/screens/kit/FastGoHelper.h"
#include "app/screens/kit/GrowthPopups.h"
#include "app/screens/kit/KitData.h"
#include "app/screens/kit/KitRoutes.h"
#include "app/screens/kit/MoveMessage.h"
#include "app/screens/kit/UiBuilder.h"
#include "app/screens/kit/UiKit.h"

#include "engine/scene/Scheduler.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"

#include "packages/proto/ErrorMessage.h"
#include "packages/proto/GameCmd.h"
#include "pro_treasure.pb.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
// From this level on the tab shows its maximum marks and OnLeveUp sends nothing.
constexpr int kCap = TreasureLevelUpRules::kCap;

using growth_selection::selectedTreasure;

// Rounds down, so a fraction of experience or gold is not shown as a whole point.
long long flooredWhole(double v) { return static_cast<long long>(std::floor(v)); }

long long typeOf(const TreasureRecord& treasure) { return kitRow("st_treasure", treasure.treasure_id).integer("type"); }

using growth_selection::drawTreasureBigCell;

template <class Reply>
void listen(WhileShown& handlers, std::uint32_t cmd, upgradeBaojuNode& tab) {
  // Serves both level-up replies, which offer the same accessors. The tab is held by reference,
  // which works because the handlers belong to the tab and onExit clears them. A null reply
  // becomes a failure code, so applyReply reports it and changes nothing.
  handlers.add(kitOnReply(cmd, [&tab](const Reply* reply) {
    if (!reply) return tab.applyReply(error_message::FAILUE, 0, 0, nullptr);
    tab.applyReply(reply->ret(), reply->level(), reply->exp(), reply->has_new_treasure_info() ? &reply->new_treasure_info() : nullptr);
  }));
}
}  // namespace

upgradeBaojuNode::upgradeBaojuNode() {
  setName("upgradeBaojuNode");
  ui_ = UiBuilder::shared().createCellNode("buzhentu/baoju/shengji");
  if (ui_.root()) addChild(ui_.root());
  // Layout names and OnDelete count places from 1, while seleBJ_ counts from 0.
  for (int i = 1; i <= feed::kPlaces; ++i) {
    onRelease(ui_.find(feed::numbered("Button_close_", i)), true, [this, i] { OnDelete(i, true); });
    // Without a selected treasure there is nothing to feed, so the picker stays closed.
    onRelease(ui_.find(feed::numbered("Image_add_", i)), true, [this] {
      if (selectedTreasure(kitModel()).first) openAdd();
    });
  }
  onRelease(ui_.find("Button_tianjia_zd"), true, [this] { onLeftButton(); });
  onRelease(ui_.find("Button_leveup"), true, [this] { onRightButton(); });
  update();
}

void upgradeBaojuNode::onEnter() {
  engine::Node::onEnter();
  listen<pro_treasure::STreasureUplevel>(handlers_, game_cmd::STreasureUplevel, *this);
  // The one-key level-up answers like the manual one; the server pushes the removal of the fodder.
  listen<pro_treasure::STreasureAutoUplevel>(handlers_, game_cmd::STreasureAutoUplevel, *this);
}

void upgradeBaojuNode::onExit() {
  handlers_.clear();
  engine::Node::onExit();
}

void upgradeBaojuNode::OnLeft() {
  // The treasure changes first, then the fodder picked for the previous one is dropped, and only
  // then is the tab drawn. Drawing earlier would preview the old fodder on the new treasure.
  switchPlace();
  OnDeleteAll();
  update();
}

// switchPlace takes no direction, so both arrows do the same.
void upgradeBaojuNode::OnRight() { OnLeft(); }

// True while the player is below the level set for the one-key level-up. It decides the roles of
// both buttons: below it, left fills and right levels up; from it on, right opens the one-key
// layer and left takes over the plain level-up.
bool upgradeBaojuNode::isUpgrade() const { return kitPlayerLevel() < kitConstInt("level_yijian"); }

bool upgradeBaojuNode::isAutoAdd() const {
  if (isUpgrade()) return true;
  // From the one-key level on, the left button fills while all places are empty and sends as soon
  // as one is taken.
  return std::all_of(seleBJ_.begin(), seleBJ_.end(), [](std::int64_t id) { return id == 0; });
}

void upgradeBaojuNode::openAdd() { UILayer::show<addupgradeBJLayer>(*this, needExp_); }

void upgradeBaojuNode::CallBackSeleItem(const Places& places) {
  // Replaces the whole set, so a place emptied in the picker becomes empty here too.
  seleBJ_ = places;
  update();
}

void upgradeBaojuNode::OnDelete(int place, bool refresh) {
  // Places count from 1; a number outside the range is ignored.
  if (place < 1 || place > feed::kPlaces) return;
  seleBJ_[place - 1] = 0;
  if (refresh) update();
}

// Does not redraw: each caller runs update afterwards, and until then the preview and cost are
// those of the old fodder.
void upgradeBaojuNode::OnDeleteAll() { seleBJ_.fill(0); }

void upgradeBaojuNode::autoAdd() {
  DyDataManager* model = kitModel();
  const auto [treasure, id] = selectedTreasure(model);
  // With no free place left this returns without a message.
  if (!treasure || std::find(seleBJ_.begin(), seleBJ_.end(), 0) == seleBJ_.end()) return;
  // Works on seleBJ_ itself, so places already filled are part of its input. False means nothing
  // could be added, which the player is told.
  if (!TreasureLevelUpRules(*model).autoAdd(id, seleBJ_)) {
    MoveMessage::show(kitText("longDes", "No_material_can_be_automatically_added"));
    return;
  }
  update();
}

void upgradeBaojuNode::onLeftButton() {
  if (!selectedTreasure(kitModel()).first) return;
  if (isAutoAdd()) return autoAdd();
  OnLeveUp();
}

void upgradeBaojuNode::onRightButton() {
  if (!selectedTreasure(kitModel()).first) return;
  if (isUpgrade()) return OnLeveUp();
  // The callback empties the places, because fodder picked by hand may have been used up by the
  // one-key step.
  KeyUpgradeLayer::show(KeyUpgradeLayer::Variant::Treasure, [this] {
    OnDeleteAll();
    update();
  });
}

void upgradeBaojuNode::OnLeveUp() {
  DyDataManager* model = kitModel();
  const auto [treasure, id] = selectedTreasure(model);
  // The cap is tested here as well as in the drawing, so this holds whichever button led here.
  if (!treasure || treasure->level >= kCap) return;
  // One point of fodder experience costs one gold: fodder worth 1200 needs 1200 gold. addExp_ is
  // the value from the last update.
  if (model->roleData().player_info().gold < addExp_) return openGetWayForGold();
  if (std::all_of(seleBJ_.begin(), seleBJ_.end(), [](std::int64_t place) { return place == 0; }))
    return MoveMessage::show(kitText("teamui", "PleaseAddMaterial"));
  // Done before the send, while the record still has the old level; applyReply opens
  // tipsMasterLayer once the new level is in.
  TeamPower(*model).setMasterData(Define::Master::CUR_TYPE_SJ_BJ);
  pro_treasure::CTreasureUplevel msg;
  msg.set_treasure_unique_id(id);
  // Free places are left out: 11, 0, 12 is sent as 11 and 12.
  for (std::int64_t place : seleBJ_)
    if (place != 0) msg.add_ids(place);
  kitSend(game_cmd::CTreasureUplevel, msg, true);
}

void upgradeBaojuNode::applyReply(int ret, int level, std::int64_t exp, const pro_treasure::bjdata* newTreasure) {
  // On an error the places keep their fodder, so the player can try again without picking anew.
  if (ret != error_message::SUCCESS) return kitShowError(ret);
  DyDataManager* model = kitModel();
  // The full record is stored only if the level and experience were accepted and the reply carried
  // one; a null pointer means it did not.
  if (model && model->treasureData().setUplevelTreasure(level, exp) && newTreasure)
    model->treasureData().setData(toProtoTreasure(*newTreasure));
  // Noted before OnDeleteAll below, since lightPlaces has to know which places held fodder.
  std::array<bool, feed::kPlaces> filled{};
  for (int i = 0; i < feed::kPlaces; ++i) filled[i] = seleBJ_[i] != 0;
  feed::lightPlaces(ui_, filled);
  OnDeleteAll();
  // Runs after the records are updated and the places emptied, so it shows the new level with no
  // pending gain.
  update();
  tipsMasterLayer::show();
  kitSound("Effect_shengji");
  kitEvent(QelEvent::RedDot);
  kitShowPowerGain();
}

void upgradeBaojuNode::drawEmpty() {
  cell::setText(ui_, "Text_level_N", kitText("public", "lv") + "0");
  cell::setText(ui_, "Text_gain_N", "");
  cell::setText(ui_, "Text_exp_N", kitText("public", "exp") + "0/0");
  cell::setText(ui_, "Text_des_N", "");
  cell::setText(ui_, "Text_attr_1_N", kitText("DEC", "attack") + "0");
  cell::setText(ui_, "Text_attr_2_N", kitText("DEC", "attack_bonus") + "0%");
  cell::setText(ui_, "Text_attr_up_1_N", "");
  cell::setText(ui_, "Text_attr_up_2_N", "");
  cell::setText(ui_, "Text_gold_num_N", "0");
  cell::setTextColor(ui_, "Text_gold_num_N", meetColor(true));
  ui_.at<engine::LoadingBar>("LoadingBar_exp").setPercent(0);
  // Reset so that no cost or missing experience of an earlier treasure stays behind for the gold
  // test or the picker.
  needExp_ = addExp_ = 0;
}

void upgradeBaojuNode::drawAttributes(const TreasureRecord& treasure, int gain, bool atCap) {
  const Row row = kitRow("st_treasure", treasure.treasure_id);
  const long long type = typeOf(treasure);
  for (int i = 1; i <= 2; ++i) {
    const std::string n = std::to_string(i);
    const double base = row.num("attr_value_" + n), growth = row.num("attr_up_" + n);
    // Level 1 has the bare base value and each further level adds the growth once. With base 100
    // and growth 20, level 5 gives 100 + 20 * 4 = 180, and a gain of 2 levels gives 220, shown as
    // +40.
    const double now = std::floor(base + growth * (treasure.level - 1));
    // Both values are rounded down before they are subtracted, so the increase matches the numbers
    // on screen. With base 10 and growth 1.5, level 2 shows 11 and level 3 shows 13, hence +2 and
    // not +1.5.
    const double after = std::floor(base + growth * (treasure.level + gain - 1));
    cell::setText(ui_, "Text_attr_" + n + "_N", treasureText::attrLine(type, i, now));
    const std::string up = "Text_attr_up_" + n + "_N";
    // Hidden when the fodder raises no level or the rounded value does not change.
    cell::setVisible(ui_, up, !atCap && after - now > 0);
    cell::setText(ui_, up, "+" + treasureText::attrValue(i, after - now));
  }
}

void upgradeBaojuNode::update() {
  DyDataManager* model = kitModel();
  const auto [treasure, id] = selectedTreasure(model);
  drawTreasureBigCell(ui_, treasure);
  // False without a treasure, so an empty place shows the preview part with the zeros of drawEmpty
  // and not the maximum marks.
  const bool atCap = treasure && treasure->level >= kCap;
  cell::setVisible(ui_, "Node_preview", !atCap);
  for (const char* mark : {"Text_max_N", "Image_max_1", "Image_max_2"}) cell::setVisible(ui_, mark, atCap);
  feed::setBright(ui_, "Button_tianjia_zd", !atCap);
  feed::setBright(ui_, "Button_leveup", !atCap);
  if (!treasure) {
    drawEmpty();
  } else {
    const TreasureLevelUpRules rules(*model);
    const StrengthenRules texts(model->config(), kitPlayerLevel());
    cell::setText(ui_, "Text_des_N",
                  texts.getstrengDes(Define::streng_type::Treasure_SJ, TeamPower(*model).getCurSeleBallMinLv(Define::streng_type::Treasure_SJ)));
    const double fodder = rules.fodderExp(seleBJ_);
    // Whole levels the chosen fodder would bring; drawAttributes uses it for the increase, and 0
    // hides the gain text.
    const int gain = rules.shownGain(*treasure, fodder);
    drawAttributes(*treasure, gain, atCap);
    cell::setText(ui_, "Text_level_N", kitText("public", "lv") + std::to_string(treasure->level));
    if (atCap) {
      // Nothing more to gain: the lines of the level before must not stay.
      cell::setVisible(ui_, "Text_gain_N", false);
      cell::setText(ui_, "Text_exp_N", kitText("public", "exp") + "max/max");
      ui_.at<engine::LoadingBar>("LoadingBar_exp").setPercent(100);
      addExp_ = needExp_ = 0;
    } else {
      // The treasure's exp counts within its current level. With 500 needed and 200 collected, the
      // bar stands at 40 percent and needExp_ becomes 300.
      const double need = rules.nextNeedExp(*treasure, treasure->level);
      cell::setVisible(ui_, "Text_gain_N", gain > 0);
      cell::setText(ui_, "Text_gain_N", "+" + std::to_string(gain));
      cell::setText(ui_, "Text_exp_N", kitText("public", "exp") + std::to_string(treasure->exp) + "/" + std::to_string(flooredWhole(need)));
      ui_.at<engine::LoadingBar>("LoadingBar_exp").setPercent(need > 0 ? static_cast<float>(treasure->exp * 100.0 / need) : 0);
      // The fodder's experience is also the price in gold, so the same number feeds the cost text,
      // its colour and the test in OnLeveUp.
      addExp_ = fodder;
      // Leaves out the fodder already chosen; the picker subtracts that itself.
      needExp_ = need - static_cast<double>(treasure->exp);
      cell::setText(ui_, "Text_gold_num_N", std::to_string(flooredWhole(addExp_)));
      cell::setTextColor(ui_, "Text_gold_num_N", meetColor(model->roleData().player_info().gold >= addExp_));
    }
  }
  // Both captions use the same tests as the button handlers, so the text names what a tap will do.
  // A change to one side has to be made on the other.
  cell::setText(ui_, "Text_leveup", kitText("Formation", isUpgrade() ? "Upgrade" : "KeyUpgrade"));
  cell::setText(ui_, "Text_tianjia_zd", kitText("Formation", isAutoAdd() ? "AutoAdd" : "Upgrade"));
  drawPlaces();
}

void upgradeBaojuNode::drawPlaces() {
  for (int i = 1; i <= feed::kPlaces; ++i) {
    const std::int64_t id = seleBJ_[i - 1];
    feed::drawPlace(ui_, i, id != 0, [id](UiMap& cell) {
      CellHelper::setBaojuCell(cell, id);
      // Hidden after setBaojuCell has filled the cell, so a place shows neither amount nor level.
      cell::setVisible(cell, "AtlasLabel_amount", false);
      cell::setVisible(cell, "Text_qhdj", false);
    });
  }
}

// ---------------------------------------------------------------------------------------------

addupgradeBJLayer::addupgradeBJLayer(upgradeBaojuNode& tab, double needExp)
    : tab_(tab.shared_from_this()), tabNode_(&tab), needExp_(needExp), places_(tab.places()) {
  setName("addupgradeBJLayer");
  buildLayout("buzhentu/morlmon_leve/tianjia");
  cell::setText(uimap_, "Text_empty", kitText("gearGrowth", "noTreasureFodder"));
  onRelease(uimap_.find("Button_yes"), true, [this] { confirm(); });
  // Closing this way drops the layer's copy, and the tab keeps the places it had.
  onRelease(uimap_.find("Button_no"), true, [this] { closeWithEffect(); });
  onRelease(uimap_.find("Button_gain"), true, [] { FastGoHelper::shared().OpenScene(FastGoIds::UI_ID_RobLayer); });
}

void addupgradeBJLayer::onEnter() {
  UILayer::onEnter();
  openEffect();
  // Set before the first addCell is scheduled, because addCell stops at once while this is false.
  open_ = true;
  DyDataManager* model = kitModel();
  const auto [treasure, id] = selectedTreasure(model);
  // The list of ids is taken once per entry and read row by row later, so addCell looks each
  // treasure up again and makes no row if it is gone.
  candidates_ = model && treasure ? TreasureLevelUpRules(*model).pickerCandidates(id) : std::vector<std::int64_t>{};
  // Sized for the whole list at once, although the rows arrive one at a time.
  feed::sizeList(uimap_.at<engine::ScrollView>("ScrollView_3"), static_cast<int>(candidates_.size()));
  rows_.clear();
  cell::setVisible(uimap_, "Node_yincang", candidates_.empty());
  curIndex_ = 0;
  // A weak reference, so a pending call does not keep the layer alive and does nothing once it is
  // destroyed. open_ covers the other case, a layer that still exists but has left the screen.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  engine::scheduler().once(0, [weak, this](float) {
    if (weak.lock()) addCell();
  });
  updateOther();
}

void addupgradeBJLayer::onExit() {
  open_ = false;
  UILayer::onExit();
}

void addupgradeBJLayer::addCell() {
  if (!open_ || curIndex_ >= static_cast<int>(candidates_.size())) return;
  DyDataManager* model = kitModel();
  const std::int64_t id = candidates_[curIndex_];
  const TreasureRecord* treasure = model ? model->treasureData().getItem(id) : nullptr;
  UiMap row = UiBuilder::shared().createCellNode("buzhentu/morlmon_leve/Node_cailiao");
  if (row.root() && treasure) {
    feed::placeRow(uimap_.at<engine::ScrollView>("ScrollView_3"), row, curIndex_);
    cell::setVisible(row, "FileNode_head", false);
    cell::setVisible(row, "FileNode_item", true);
    if (engine::Node* icon = row.find("FileNode_item")) {
      UiMap cell = CellHelper::initWithNode(icon->shared_from_this());
      CellHelper::setCell(cell, static_cast<int>(Define::Item_Type::TREASURE), treasure->treasure_id, "", true);
    }
    const Row cfg = kitRow("st_treasure", treasure->treasure_id);
    cell::setText(row, "Text_name_1_N", cfg.text("name"));
    cell::setTextColor(row, "Text_name_1_N", kitQualityColor(cfg.whole("quality")));
    cell::setText(row, "Text_level_1_N", kitText("public", "lv") + std::to_string(treasure->level));
    cell::setText(row, "Text_num_N", kitText("public", "exp") + std::to_string(flooredWhole(model->treasureData().getdataExp(id))));
    auto& box = row.at<engine::CheckBox>("CheckBox_1");
    // Ids already in the places start ticked, so reopening the picker shows the earlier choice.
    box.setSelected(std::find(places_.begin(), places_.end(), id) != places_.end());
    box.addEventListener([this, id](engine::CheckBox& sender, engine::CheckBoxEvent) {
      // The box has ticked itself before this runs, so a refused choice must be unticked by hand.
      if (!toggle(id, sender.isSelected())) sender.setSelected(false);
    });
    rows_.push_back(row);
  }
  // Moves on even if no row was made, otherwise the chain would try the same id forever. One row
  // per scheduled call spreads the building of a long list over time.
  ++curIndex_;
  std::weak_ptr<engine::Node> weak = shared_from_this();
  engine::scheduler().once(0, [weak, this](float) {
    if (weak.lock()) addCell();
  });
}

bool addupgradeBJLayer::toggle(std::int64_t treasureId, bool tick) {
  // Unticking cannot be refused: it frees the id's place and leaves the others where they are.
  if (!tick) {
    for (auto& place : places_)
      if (place == treasureId) place = 0;
    updateOther();
    return true;
  }
  DyDataManager* model = kitModel();
  const auto [treasure, id] = selectedTreasure(model);
  if (!treasure) return false;
  const TreasureLevelUpRules rules(*model);
  // Tests the fodder chosen so far, without the new one. Three levels below the cap, fodder worth
  // two levels still lets another be added, even if that one passes the cap; fodder worth three
  // refuses any more.
  if (treasure->level + rules.addLevels(*treasure, rules.fodderExp(places_)) >= kCap) {
    MoveMessage::show(kitText("DEC", "ExpLimit"));
    return false;
  }
  // Takes the first free place, so a gap left by unticking is filled before later ones.
  auto free = std::find(places_.begin(), places_.end(), 0);
  if (free == places_.end()) {
    MoveMessage::show(kitText("DEC", "SeleAll"));
    return false;
  }
  *free = treasureId;
  updateOther();
  return true;
}

void addupgradeBJLayer::updateOther() {
  DyDataManager* model = kitModel();
  const int chosen = static_cast<int>(std::count_if(places_.begin(), places_.end(), [](std::int64_t id) { return id != 0; }));
  const double exp = model ? TreasureLevelUpRules(*model).fodderExp(places_) : 0;
  cell::setText(uimap_, "Text_xuanze_num_N", kitText("Formation", "HasChosen") + std::to_string(chosen) + "/" + std::to_string(feed::kPlaces));
  cell::setText(uimap_, "Text_huode_N", kitText("Formation", "GainExperience") + std::to_string(flooredWhole(exp)));
  // needExp_ stays as it was when the layer opened, and the chosen fodder is taken off it: 300
  // needed with 120 chosen shows 180, and with 400 chosen it shows 0, not a negative number.
  cell::setText(uimap_, "Text_sj_xuyao_N", kitText("Formation", "ToUpgrade") + std::to_string(flooredWhole(std::max(needExp_ - exp, 0.0))));
}

void addupgradeBJLayer::confirm() {
  // tabNode_ is a plain pointer and may be used only while tab_ shows that the tab still exists;
  // if it is gone, the choice is dropped and the layer just closes.
  if (tab_.lock()) tabNode_->CallBackSeleItem(places_);
  closeWithEffect();
}

}  // namespace app
